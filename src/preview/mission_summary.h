#pragma once

#include <optional>
#include <string>
#include <vector>

#include "preview/mission_facts.h"

namespace sortiemill {

// The figures of a player route wp_0 .. wp_5 flown as a closed loop back to wp_0: its length on the
// ground and the flying times from the speed each waypoint sets for the leg that ends there.
struct RouteFigures {
    double length_km = 0;
    double hours_to_target = 0;  // wp_0 to wp_3
    double hours_total = 0;      // the whole loop
};
// Nothing without wp_0 to wp_3, or with a leg that has no speed.
std::optional<RouteFigures> route_figures(const std::vector<RoutePoint>& route);

// Plain, short text: map, period, date, time and weather; per side flown its scenario, flight,
// escort, objectives with their distances from the take-off airfield, route and times, and the
// enemy fighters to expect; the seed. Lines end in LF.
std::string mission_summary(const MissionFacts& facts);

}  // namespace sortiemill
