#pragma once

#include <span>
#include <string_view>

namespace sortiemill {

// A town or city of a map, to name the things near it by.
struct MapPlace {
    std::string_view map;   // "Stalingrad"
    std::string_view name;  // UTF-8
    double x;               // metres north
    double z;               // metres east
};

// The towns and cities of every map, sorted by map and name (map_places.cpp, made by
// tools/place_table).
std::span<const MapPlace> map_places();

}  // namespace sortiemill
