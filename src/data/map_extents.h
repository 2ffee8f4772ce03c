#pragma once

#include <array>
#include <string_view>

namespace sortiemill {

// The ground each map covers, in metres of the mission frame: x runs north from 0 to `x_max`,
// z east from 0 to `z_max`. Every point a template places lies inside it.
struct MapExtent {
    std::string_view map;
    double x_max;
    double z_max;
};

// One row per map of MAPS, by map name.
inline constexpr std::array<MapExtent, 5> MAP_EXTENTS{{
    {"Moscow", 281600, 281600},
    {"Stalingrad", 230400, 358400},
    {"Kuban", 358400, 460800},
    {"Rhineland", 384000, 460800},
    {"Arras", 166400, 166400},
}};

// The extent of the map named exactly `map`, or null.
constexpr const MapExtent* find_map_extent(std::string_view map) {
    for (const MapExtent& extent : MAP_EXTENTS)
        if (extent.map == map) return &extent;
    return nullptr;
}

}  // namespace sortiemill
