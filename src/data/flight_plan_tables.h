#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "data/scenarios.h"
#include "data/table_lookup.h"

namespace sortiemill {

// The route of a Blue flight and how it is drawn on the map: the shape of its six waypoints, the
// attack orders at the target, the icons and labels of the route, and the size of the zone that
// detects the flight.

// Height of the route's first waypoint, and the lowest target height of a bombing run (balloons
// excepted), in metres.
inline constexpr double ROUTE_START_HEIGHT = 800.0;
inline constexpr double BOMBING_MIN_TARGET_HEIGHT = 1500.0;

// One leg of a route shape. The leg's distance is `distance` plus `per_metre` times the length of
// the route (wp_0 to wp_3); its direction is the route's ground direction turned by `turn`
// degrees, on the side `turn_side` times the route's side sign d (drawn +1 or -1 once per route).
// A fixed range (both ends equal) is taken as it is and not drawn; a turn of {0, 0} is straight.
struct RouteLeg {
    DrawRange distance;
    double per_metre;
    DrawRange turn;
    int turn_side;
};

// The legs of a route: wp_1 from wp_0 (departure), wp_2 back from wp_3 (approach), wp_4 back from
// wp_3 (turn away; none where wp_4 is the second patrol point) and wp_5 from wp_0 (homing). When
// `homing_towards_wp4` is set, the homing leg's direction and length are those from wp_0 to wp_4
// instead of wp_0 to wp_3. The random numbers are drawn in this order: d, the distance of the
// approach, the distance of the turn away, then the turns of departure, approach, turn away and
// homing, each only where the shape has one to draw.
struct RouteShape {
    RouteLeg departure;
    RouteLeg approach;
    std::optional<RouteLeg> turn_away;
    RouteLeg homing;
    bool homing_towards_wp4;
};

inline constexpr RouteShape PATROL_ROUTE{
    {{3000, 3000}, 0.08, {15, 35}, +1},
    {{5000, 8000}, 0.1, {20, 45}, -1},
    std::nullopt,
    {{3000, 3000}, 0.1, {20, 50}, -1},
    true,
};
inline constexpr RouteShape STRIKE_ROUTE{
    {{3000, 3000}, 0.1, {15, 35}, +1},
    {{4000, 6000}, 0.1, {35, 50}, -1},
    RouteLeg{{2000, 6000}, 0.25, {15, 35}, +1},
    {{3000, 3000}, 0.06, {20, 60}, -1},
    false,
};
// Dogfight AI bombers: straight out and straight home, laid out once per objective.
inline constexpr RouteShape DOGFIGHT_BOMBER_ROUTE{
    {{5000, 5000}, 0.0, {0, 0}, +1},
    {{3000, 6000}, 0.1, {30, 45}, -1},
    RouteLeg{{3000, 6000}, 0.1, {15, 35}, +1},
    {{3000, 3000}, 0.0, {0, 0}, +1},
    false,
};

// Attack orders at the target: the attack timer's time and the fields of waypoint wp_3.
// `raise_to_bombing_height` lifts wp_3 to BOMBING_MIN_TARGET_HEIGHT when it lies lower.
struct AttackOrders {
    int time;
    int attack_air;
    int attack_ground;
    int attack_gtargets;
    int attack_area;
    bool raise_to_bombing_height;
};

// Attack areas, in metres: wide for targets spread over the ground, narrow for the rest.
inline constexpr int ATTACK_AREA = 500;
inline constexpr int WIDE_ATTACK_AREA = 5000;
inline constexpr std::array<std::string_view, 2> WIDE_AREA_TARGETS{"ships", "vehicles"};

// A rule of the attack orders: matches a scenario (or any) and one of two target types (or any,
// when both are empty). A rule without orders means the flight gets none.
struct AttackOrderRule {
    std::optional<Scenario> scenario;
    std::array<std::string_view, 2> target_types;
    std::optional<AttackOrders> orders;
};

// Tried from the top; the first rule that matches decides.
inline constexpr std::array<AttackOrderRule, 5> ATTACK_ORDERS{{
    {Scenario::transport, {}, std::nullopt},
    {std::nullopt, {"balloon", ""}, AttackOrders{600, 1, 0, 0, ATTACK_AREA, false}},
    {Scenario::bombing, {}, AttackOrders{400, 0, 1, 0, ATTACK_AREA, true}},
    {Scenario::attack, WIDE_AREA_TARGETS, AttackOrders{700, 0, 0, 1, WIDE_ATTACK_AREA, false}},
    {Scenario::attack, {}, AttackOrders{700, 0, 0, 1, ATTACK_AREA, false}},
}};

// The orders of the first rule matching `scenario` and `target_type`; nothing when that rule
// gives none (transport) or no rule matches (patrol).
std::optional<AttackOrders> attack_orders(Scenario scenario, std::string_view target_type);

// The attack area for `target_type`: WIDE_ATTACK_AREA for WIDE_AREA_TARGETS, else ATTACK_AREA.
// The dogfight AI bombers attack ground targets (AttackGTargets 1) with this area.
int attack_area(std::string_view target_type);

// An icon of the route on the players' map, with its two labels. An icon `at_objective_centre`
// stands at the centre of the primary objective's helper site instead of at its waypoint.
struct RouteIcon {
    std::string_view name_label;
    std::string_view desc_label;
    int icon_id;
    bool at_objective_centre;
};

// Icons of waypoints wp_0 to wp_5, by waypoint number.
inline constexpr std::array<RouteIcon, 6> PATROL_ROUTE_ICONS{{
    {"Start", "Take-off and land here", 904, false},
    {"WP 1", "Waypoint", 901, false},
    {"WP 2", "Waypoint", 901, false},
    {"Patrol", "Cycle between the waypoints", 201, false},
    {"Patrol", "Cycle between the waypoints", 201, false},
    {"WP 5", "Waypoint", 901, false},
}};
inline constexpr std::array<RouteIcon, 6> STRIKE_ROUTE_ICONS{{
    {"Airfield", "Landing site", 904, false},
    {"WP 1", "Waypoint", 901, false},
    {"WP 2", "Waypoint", 901, false},
    {"Primary", "", 0, true},
    {"WP 4", "Waypoint", 901, false},
    {"WP 5", "Waypoint", 901, false},
}};
inline constexpr int ROUTE_ICON_LINE_TYPE = 14;

// A patrol flies from wp_3 to wp_4 this many times, turning back to wp_3 in between, before it
// heads home over wp_5.
inline constexpr int PATROL_CYCLES = 3;
// A speed in km/h over the same in m/s.
inline constexpr double KMH_PER_METRE_PER_SECOND = 3.6;
// Seconds a Blue flight waits after the mission begins before it asks for the runway.
inline constexpr double TAKE_OFF_WAIT_SECONDS = 60;

// The escort: the Red flight's cover order, whose target the generator sets to the Blue flight's
// leader, and the timer that ends the cover and sends the escort home, which the generator sets
// to the Blue flight's planned sortie.
inline constexpr std::string_view ESCORT_COVER_ORDER = "cover_blue";
inline constexpr std::string_view ESCORT_COVER_TIMER = "cover_time";

// The flight-detection zone: this share, in per cent, of the distance from wp_0 to wp_3.
inline constexpr DrawRange DETECTION_ZONE_PERCENT{5, 50};

}  // namespace sortiemill
