/*
 * Computes a route's legs in one pass over its points, adding up distance and flying time as it
 * goes, and supplies the titles that points are shown by. Speed carries over from leg to leg, so
 * the points must be taken in order.
 */
#include "preview/route_legs.h"

#include <cmath>
#include <numbers>

namespace sortiemill {

double heading_degrees(GroundPoint from, GroundPoint to) {
    double degrees = std::atan2(to.z - from.z, to.x - from.x) * 180 / std::numbers::pi;
    if (degrees < 0) degrees += 360;
    // Adding 360 to a tiny negative angle can round to exactly 360, which is brought back to 0.
    return degrees >= 360 ? degrees - 360 : degrees;
}

std::optional<RouteFigures> route_figures(const FlightFacts& flight) {
    const std::vector<RoutePoint>& route = flight.route;
    if (route.size() < 2) return std::nullopt;
    RouteFigures figures;
    double metres = 0;
    double speed = 0;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const RoutePoint& from = route[i - 1];
        const RoutePoint& to = route[i];
        if (to.speed_kmh > 0) speed = to.speed_kmh;
        else if (flight.cruise_speed_kmh > 0) speed = flight.cruise_speed_kmh;
        if (speed <= 0) return std::nullopt;
        FlownLeg leg;
        leg.from = i - 1;
        leg.to = i;
        leg.metres = ground_distance(from.at, to.at);
        leg.heading = heading_degrees(from.at, to.at);
        leg.speed_kmh = speed;
        // The speed is above zero by the check before, so the division holds: 30 km at 300 km/h
        // adds 0.1 hours.
        figures.hours_total += leg.metres / 1000 / speed;
        leg.hours_at_end = figures.hours_total;
        metres += leg.metres;
        // Only the first target sets this; later ones leave it alone.
        if (to.kind == RoutePoint::Kind::target && !figures.hours_to_target) figures.hours_to_target = figures.hours_total;
        figures.legs.push_back(leg);
    }
    figures.length_km = metres / 1000;
    return figures;
}

std::string point_title(const RoutePoint& point, const std::optional<std::string>& airfield) {
    const std::string at = airfield ? " " + *airfield : std::string();
    // Waypoints and targets leave the switch and are shown by their own name.
    switch (point.kind) {
        case RoutePoint::Kind::take_off: return "Take-off" + at;
        case RoutePoint::Kind::air_start: return "Air start";
        case RoutePoint::Kind::landing: return "Landing" + at;
        case RoutePoint::Kind::waypoint:
        case RoutePoint::Kind::target: break;
    }
    return point.name;
}

}  // namespace sortiemill
