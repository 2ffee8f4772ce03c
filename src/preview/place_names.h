#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/mission_facts.h"

namespace sortiemill {

// A place to name the things near it by: a town of the map, or an airfield.
struct NamedPlace {
    std::string name;
    GroundPoint at;
};

// The compass direction from `from` to `to` in eight points: "N", "NE", ... (x points north,
// z east).
std::string_view compass_point(GroundPoint from, GroundPoint to);

// A thing of `kind` at `at`, named by the nearest named place: "Ammo dump at Kalach" within
// 2 km, otherwise "Ammo dump 12 km NE of Kalach"; just "Ammo dump" without a named place.
std::string place_name(std::string_view kind, GroundPoint at, const std::vector<NamedPlace>& places);

}  // namespace sortiemill
