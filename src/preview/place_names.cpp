/*
 * Names a thing by the nearest place that has a name, with compass_point giving the direction from
 * that place to the thing.
 */
#include "preview/place_names.h"

#include <array>
#include <cctype>
#include <cmath>
#include <numbers>

namespace sortiemill {
namespace {

// Closer than this, a thing stands at the place.
constexpr double AT_THE_PLACE = 2000;

}  // namespace

std::string_view compass_point(GroundPoint from, GroundPoint to) {
    static constexpr std::array<std::string_view, 8> POINTS{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    // With east as the first argument and north as the second, 0 is north and angles grow
    // clockwise.
    double bearing = std::atan2(to.z - from.z, to.x - from.x) * 180 / std::numbers::pi;
    if (bearing < 0) bearing += 360;
    // Rounds to the nearest eighth: 350 degrees is 7.8 steps, rounds to 8 and wraps to 0, "N".
    return POINTS[static_cast<std::size_t>(std::lround(bearing / 45)) % POINTS.size()];
}

std::string place_name(std::string_view kind, GroundPoint at, const std::vector<NamedPlace>& places) {
    std::string name(kind);
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    const NamedPlace* nearest = nullptr;
    // The strict comparison keeps the earlier of two equally near places.
    for (const NamedPlace& place : places)
        if (!place.name.empty() && (!nearest || ground_distance(place.at, at) < ground_distance(nearest->at, at)))
            nearest = &place;
    if (!nearest) return name;
    const double distance = ground_distance(nearest->at, at);
    if (distance < AT_THE_PLACE) return name + " at " + nearest->name;
    return name + " " + std::to_string(std::lround(distance / 1000)) + " km " +
           std::string(compass_point(nearest->at, at)) + " of " + nearest->name;
}

}  // namespace sortiemill
