#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/mission_facts.h"

namespace sortiemill {

// One leg of a route, from one of its points to the next.
struct FlownLeg {
    std::size_t from = 0;  // indices into the route
    std::size_t to = 0;
    double metres = 0;        // on the ground
    double heading = 0;       // degrees clockwise from north, 0 up to 360
    double speed_kmh = 0;     // the speed the flight holds on it
    double hours_at_end = 0;  // flying time from the route's first point to the leg's end
};

// The legs of a route and its figures: its length on the ground and the flying times.
struct RouteFigures {
    std::vector<FlownLeg> legs;
    double length_km = 0;
    std::optional<double> hours_to_target;  // to the route's first target point, when it has one
    double hours_total = 0;
};

// The figures of a flight's route. A leg is flown at the speed its end point sets; a point that
// sets none (an attack command, the landing) is reached at the type's cruise speed from the
// catalogue, or else at the speed of the leg before. Nothing for a route of fewer than two points
// or a leg without any speed.
std::optional<RouteFigures> route_figures(const FlightFacts& flight);

// The heading from `from` to `to` in degrees clockwise from north, 0 up to 360 (x north, z east).
double heading_degrees(GroundPoint from, GroundPoint to);

// The name a point is shown by: "wp_3", "Take-off Marinovka", "Air start", "Landing Marinovka".
// `airfield` names the airfield of a take-off or landing, when known.
std::string point_title(const RoutePoint& point, const std::optional<std::string>& airfield);

}  // namespace sortiemill
