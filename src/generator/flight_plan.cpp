/*
 * Plans the route of a side's Blue flight and writes it into the mission text. The layout for a
 * patrol, a strike or a dogfight reads the start and target positions from the group texts, has
 * the six route points computed from a shape and random draws, and leaves them with the distances
 * in the shared state. Recording the points, chaining the icons and placing the detection point
 * read that state, so they must follow the layout of the same side and precede that of the next,
 * which overwrites the points. The flight plan group must be taken before icons are built from it.
 */
#include "generator/flight_plan.h"
#include "data/template_names.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/flight_plan_tables.h"
#include "data/planes.h"
#include "generator/route_icons.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

// These scenarios share one layout; outside a dogfight, a scenario that is neither here nor a
// patrol is refused by `lay_out_route`.
constexpr std::array<Scenario, 3> STRIKE_SCENARIOS{Scenario::bombing, Scenario::attack, Scenario::transport};
// The side sign d of a route: which way its departure turns.
constexpr std::array<int, 2> ROUTE_SIDES{+1, -1};
// The dogfight AI bombers attack ground targets only.
constexpr int DOGFIGHT_ATTACK_GROUND = 0;
constexpr int DOGFIGHT_ATTACK_GTARGETS = 1;

// The flight for messages, by the Name of its group: `flight group "Blue_flight_allied_2"`.
std::string describe_flight(std::string_view flight, Side side) {
    // Without a "Name = " field there is no group name to print, so the message falls back on the
    // side.
    if (flight.find("Name = ") == not_found) return "the Blue flight of side " + in_quotes(side_name(side));
    return "flight group " + group_name(flight);
}

std::string describe_objective(Side side, std::size_t number) {
    return "objective " + std::to_string(number) + " of side " + in_quotes(side_name(side));
}

// The text with the first `old_text` after the first `marker` replaced by `new_text`, exactly
// those characters: whatever follows (such as the field's ";") stays. A missing marker or old
// text would put the new text in the wrong place, so either is an error.
std::string overwrite_after(std::string_view text, std::string_view marker, std::string_view old_text,
                            std::string_view new_text, std::string_view where) {
    const std::size_t at = text.find(marker);
    if (at == not_found)
        throw GenerationError("marker " + in_quotes(marker) + " not found in " + std::string(where));
    // Searching from the marker leaves the same default text in earlier blocks untouched.
    const std::size_t hit = text.find(old_text, at);
    if (hit == not_found)
        throw GenerationError(in_quotes(old_text) + " not found after " + in_quotes(marker) + " in " +
                              std::string(where));
    std::string result;
    result.reserve(text.size() + new_text.size());
    result.append(text.substr(0, hit)).append(new_text).append(text.substr(hit + old_text.size()));
    return result;
}

// No ";" is added, because `overwrite_after` keeps the one that already follows the old value.
std::string field(std::string_view name, int value) {
    return std::string(name) + " = " + std::to_string(value);
}

// ---- Route geometry ---------------------------------------------------------------------------

// The ground part of the unit vector from `from` to `to`, and their distance (with the height).
struct Course {
    Position ground;
    double distance = 0;
};

// The ground part is cut from the full unit vector, so it is shorter than 1 when the course
// climbs: an offset of 3000 along x and 4000 in height has distance 5000 and ground part 0.6.
// Lengths multiplied by it shrink accordingly.
Course course_between(const Position& from, const Position& to, std::string_view to_name,
                      std::string_view where) {
    const Position offset = to - from;
    const double distance = offset.mag();
    // Two equal points have no unit vector, so this must be caught before `norm` is called.
    if (distance == 0)
        throw GenerationError(std::string(to_name) + " of " + std::string(where) + " lies on wp_0 (" +
                              format_fixed(from.x, 3) + ", " + format_fixed(from.y, 3) + ", " +
                              format_fixed(from.z, 3) + "): the route has no direction");
    const Position unit = offset.norm();
    return {Position(unit.x, 0, unit.z), distance};
}

// `ground` turned by `degrees` about the origin.
Position turned(const Position& ground, double degrees) {
    return Position(ground.x, 0, ground.z).rotate(Position(0, 0, 0, 0, degrees, 0));
}

Position scaled(double factor, const Position& v) { return Position(factor, factor, factor) * v; }

double draw_whole(RandomSource& random, DrawRange range) {
    // A fixed range takes nothing from the random source, so it does not shift the draws that
    // follow.
    if (range.is_fixed()) return range.low;
    return static_cast<double>(random.between(range.low, range.high));
}

// The sign `d` is shared by all turns of a route, so -1 mirrors the whole route: a drawn 30
// degrees with turn side +1 becomes -30.
double draw_turn(RandomSource& random, const RouteLeg& leg, int d) {
    return leg.turn_side * d * draw_whole(random, leg.turn);
}

struct RoutePoints {
    std::array<Position, 6> wp{};
    double length = 0;  // wp_0 to wp_3
};

// The six points of a route from wp_0 to wp_3 in `shape`; `patrol_end` is wp_4 where the shape
// has no turn-away leg. The random numbers are drawn in the order that RouteShape gives.
RoutePoints lay_out_points(RandomSource& random, const RouteShape& shape, const Position& wp0,
                           const Position& wp3, const std::optional<Position>& patrol_end,
                           std::string_view where) {
    const Course route = course_between(wp0, wp3, "the target point (wp_3)", where);
    // `patrol_end` must be set when the shape homes towards wp_4 or has no turn-away leg. The
    // strike and dogfight layouts pass none, so their shapes must have a turn-away leg and must
    // not home towards wp_4.
    const Course homing = shape.homing_towards_wp4
                              ? course_between(wp0, *patrol_end, "the second patrol point (wp_4)", where)
                              : route;

    // Each draw is a statement of its own, because C++ leaves the order of evaluation inside most
    // expressions open. Another order would give other routes from the same random sequence.
    const int d = random.choice(std::span<const int>(ROUTE_SIDES));
    const double approach_whole = draw_whole(random, shape.approach.distance);
    const double turn_away_whole = shape.turn_away ? draw_whole(random, shape.turn_away->distance) : 0;
    const double departure_whole = draw_whole(random, shape.departure.distance);
    const double homing_whole = draw_whole(random, shape.homing.distance);
    const double a1 = draw_turn(random, shape.departure, d);
    const double a2 = draw_turn(random, shape.approach, d);
    const double a4 = shape.turn_away ? draw_turn(random, *shape.turn_away, d) : 0;
    const double a5 = draw_turn(random, shape.homing, d);

    const double m = route.distance;
    RoutePoints points;
    points.length = m;
    auto& wp = points.wp;
    wp[0] = wp0;
    wp[3] = wp3;
    // A leg is its drawn length plus a share of the route: 2000 drawn and 0.1 per metre on a route
    // of 50000 give 7000, applied to the turned ground vector. That vector has no height, so wp_1
    // keeps the height of wp_0.
    wp[1] = wp0 + scaled(departure_whole + shape.departure.per_metre * m, turned(route.ground, a1));
    // The offset is subtracted, so with a turn of 0 and a positive length wp_2 lies short of the
    // target on the side of wp_0, while a turn near 180 degrees would put it beyond. The height
    // stays that of wp_3.
    wp[2] = wp3 - scaled(approach_whole + shape.approach.per_metre * m, turned(route.ground, a2));
    if (shape.turn_away)
        wp[4] = wp3 - scaled(turn_away_whole + shape.turn_away->per_metre * m, turned(route.ground, a4));
    else
        wp[4] = *patrol_end;
    wp[5] = wp0 + scaled(homing_whole + shape.homing.per_metre * homing.distance, turned(homing.ground, a5));
    // The last point takes the height halfway between start and target, such as 1500 for 500 and
    // 2500, whatever course the homing leg followed.
    wp[5].y = wp0.y + (wp3.y - wp0.y) / 2;
    return points;
}

// The loop a flight flies from wp_0 over wp_1 .. wp_5 back to wp_0, in metres.
double loop_length(const std::array<Position, 6>& wp) {
    // The closing leg from wp_5 to wp_0 comes first, and the loop adds the other five.
    double length = (wp[0] - wp[5]).mag();
    for (std::size_t i = 1; i < wp.size(); ++i) length += (wp[i] - wp[i - 1]).mag();
    return length;
}

// The height `point` keeps, lowered to what the Blue flight's type can reach (a type the catalogue
// lacks has been refused when the flight was built).
Position within_reach(Position point, const GenerationState& state) {
    if (const PlaneRow* plane = find_plane(state.plane_blue)) point.y = std::min(point.y, route_ceiling(*plane));
    return point;
}

// ---- Patrol and strike routes -----------------------------------------------------------------

// Writes the six route points into the Blue flight and builds one icon per waypoint.
void write_route_and_icons(GenerationState& state, Side side, const std::array<RouteIcon, 6>& icons) {
    // Icons left from the side before would otherwise be chained and written together with this
    // side's. `state.wp` must already hold the new route when this runs.
    state.icons.clear();
    state.icon_search_position = 0;
    std::string& flight = state.mission_blue_flight[side];
    for (std::size_t i = 0; i < icons.size(); ++i) {
        flight = set_coords(flight, state.wp[i], "wp_" + std::to_string(i));
        // Some icons mark the centre of the objective instead of their waypoint; the waypoint
        // block in the flight gets its own position either way.
        const Position& at = icons[i].at_objective_centre ? state.pos_group : state.wp[i];
        add_route_icon(state, side, icons[i], at.x, at.z, ROUTE_ICON_LINE_TYPE);
    }
}

// A patrol point of the helper group: x, z and height (plus `altitude_target`) from the pose
// fields after the first occurrence of its name; no angles.
Position patrol_point(const GenerationState& state, const std::string& name) {
    const std::string where = state.describe_helper_group();
    const std::size_t at = state.helper_group.find(name);
    if (at == not_found) throw GenerationError("patrol point " + in_quotes(name) + " not found in " + where);
    const auto value = [&](std::string_view marker) {
        // The first four characters of the marker name the field in messages: "XPos = " gives
        // "XPos".
        const std::string what = std::string(marker.substr(0, 4)) + " of patrol point " + in_quotes(name);
        // The error is thrown again with the helper group added, since the parser knows nothing of
        // where the text came from.
        try {
            return parse_decimal(find_substr(state.helper_group, marker, ";", at), what);
        } catch (const GenerationError& error) {
            throw GenerationError(what + " in " + where + ": " + error.what());
        }
    };
    return Position(value("XPos = "), value("YPos = ") + state.altitude_target, value("ZPos = "));
}

// Chooses two different patrol points as wp_3 and wp_4. If `L_main` of the other side is set, the
// point nearest to it becomes wp_3 and wp_4 is drawn from the rest; otherwise both are drawn.
void lay_out_patrol_route(GenerationState& state, Side side) {
    const std::string prefix = template_names::side_prefix(template_names::PATROL_POINT, side);
    const std::string helpers = state.describe_helper_group();
    // The count of name prefixes is also taken as the highest point number, so the names must run
    // from 1 without a gap and the prefix may stand nowhere else in the helper group.
    const auto count = static_cast<std::int64_t>(count_occurrences(state.helper_group, prefix));
    if (count < 2)
        throw GenerationError("side " + in_quotes(side_name(side)) + " patrols between two points, but " +
                              helpers + " holds " + std::to_string(count) + " patrol point" +
                              (count == 1 ? "" : "s") + " " + in_quotes(prefix + "<n>"));
    const std::string patrols = state.helper_subgroup(template_names::HELPERS_PATROLS);
    const auto name = [&](std::int64_t n) { return prefix + std::to_string(n); };
    const auto pose = [&](std::int64_t n) {
        return require_coords(patrols, name(n), "patrol point", "helper subgroup \"helpers_patrols\"");
    };

    std::int64_t first = 1;
    std::int64_t second = 2;
    if (const std::optional<Position>& enemy = state.L_main[state.other_side]) {
        double nearest = std::numeric_limits<double>::infinity();
        for (std::int64_t n = 1; n <= count; ++n) {
            const double distance = (pose(n) - *enemy).mag();
            // The strict comparison gives a tie to the lower number: distances 900, 400 and 400
            // choose point 2.
            if (distance < nearest) {
                nearest = distance;
                first = n;
            }
        }
        std::vector<std::int64_t> others;
        for (std::int64_t n = 1; n <= count; ++n)
            if (n != first) others.push_back(n);
        // At least two points were required above, so the list to draw from is not empty.
        second = state.random.choice(others);
    } else {
        // The drawn values serve directly as point numbers, so they must differ and lie between 1
        // and `count`.
        const std::vector<std::int64_t> drawn = state.random.sample(count, 2);
        first = drawn[0];
        second = drawn[1];
        // Recording the first point lets a later patrol layout of the other side choose the point
        // nearest to it.
        state.L_main[side] = pose(first);
    }

    const Position wp3 = within_reach(patrol_point(state, name(first)), state);
    const Position wp4 = within_reach(patrol_point(state, name(second)), state);
    const std::string& flight = state.mission_blue_flight[side];
    const std::string where = describe_flight(flight, side);
    Position wp0 = require_coords(flight, "wp_0", "waypoint", where);
    // The start height replaces the one in the template and is written back with the other points.
    wp0.y = ROUTE_START_HEIGHT;

    const RoutePoints points = lay_out_points(state.random, PATROL_ROUTE, wp0, wp3, wp4, where);
    state.wp = points.wp;
    state.d_tgt = points.length;
    // Back from wp_4 to wp_3 and on to wp_4 again, once for each cycle after the first.
    state.route_length = loop_length(points.wp) + 2.0 * (PATROL_CYCLES - 1) * (wp4 - wp3).mag();
    write_route_and_icons(state, side, PATROL_ROUTE_ICONS);
}

// Every field must still hold the default text searched for here, or the call ends in an error.
// Each step works on the result of the one before, and since every search starts again at its
// marker, the fields may stand in any order after it.
std::string write_attack_orders(std::string_view flight, const AttackOrders& orders, std::string_view where) {
    std::string result =
        overwrite_after(flight, "attack_timer", "Time = 0", field("Time", orders.time), where);
    result = overwrite_after(result, "wp_3", "AttackAir = 0", field("AttackAir", orders.attack_air), where);
    result = overwrite_after(result, "wp_3", "AttackGround = 0", field("AttackGround", orders.attack_ground),
                             where);
    result = overwrite_after(result, "wp_3", "AttackGTargets = 0",
                             field("AttackGTargets", orders.attack_gtargets), where);
    return overwrite_after(result, "wp_3", "AttackArea = 500", field("AttackArea", orders.attack_area),
                           where);
}

void lay_out_strike_route(GenerationState& state, Side side) {
    std::string& flight = state.mission_blue_flight[side];
    const std::string where = describe_flight(flight, side);
    // A strike heads for the side's first objective, stored at index 0 but counted as 1 in
    // messages.
    Position wp3 = require_coords(state.mission_objective[side][0], "primary_objective", "block",
                                  describe_objective(side, 1));
    wp3.y += state.altitude_target;
    // Without attack orders for this scenario and objective type, the flight keeps the values of
    // its template.
    if (const auto orders = attack_orders(state.scenario[side], state.objective_type)) {
        if (orders->raise_to_bombing_height) wp3.y = std::max(wp3.y, BOMBING_MIN_TARGET_HEIGHT);
        flight = write_attack_orders(flight, *orders, where);
    }
    // The ceiling comes after the target altitude and the bombing minimum, so it has the last
    // word: a minimum of 2000 with a ceiling of 1800 ends at 1800. Limiting earlier would let the
    // later steps lift the point out of reach again.
    wp3 = within_reach(wp3, state);
    Position wp0 = require_coords(flight, "wp_0", "waypoint", where);
    wp0.y = ROUTE_START_HEIGHT;

    const RoutePoints points = lay_out_points(state.random, STRIKE_ROUTE, wp0, wp3, std::nullopt, where);
    state.wp = points.wp;
    state.d_tgt = points.length;
    state.route_length = loop_length(points.wp);
    write_route_and_icons(state, side, STRIKE_ROUTE_ICONS);
}

// ---- Dogfight bombers -------------------------------------------------------------------------

void lay_out_dogfight_route(GenerationState& state, Side side) {
    std::string& flight = state.mission_blue_flight[side];
    const std::string where = describe_flight(flight, side);
    // A negative number is raised to 0 before the cast, which would otherwise turn it into a huge
    // unsigned count.
    const auto count = static_cast<std::size_t>(std::max(state.nobj[side], 0));
    // The count must fit both arrays, because the loop below indexes the objectives and their
    // types with it.
    if (count == 0 || count > state.mission_objective[side].size() || count > state.objective_types.size())
        throw GenerationError("the AI bombers of side " + in_quotes(side_name(side)) + " need " +
                              std::to_string(state.nobj[side]) + " objectives, but " +
                              std::to_string(state.objective_types.size()) + " objective types are chosen");
    // Here wp_0 keeps the height it has in the template, unlike in the patrol and strike layouts.
    const Position wp0 = require_coords(flight, "wp_0", "waypoint", where);

    std::vector<Position> objective_legs;  // wp_2 .. wp_4 of each objective in turn
    for (std::size_t n = 1; n <= count; ++n) {
        Position wp3 = require_coords(state.mission_objective[side][n - 1], "primary_objective", "block",
                                      describe_objective(side, n));
        wp3.y += state.altitude_target;
        wp3 = within_reach(wp3, state);
        // Waypoints 2 to 4 exist once for each objective and carry its number, such as "wp_3_2"
        // for the second; wp_0, wp_1 and wp_5 are shared and have no suffix.
        const std::string suffix = "_" + std::to_string(n);
        const std::string marker = "wp_3" + suffix;
        const int area = attack_area(state.objective_types[n - 1]);
        flight = overwrite_after(flight, marker, "AttackGround = 0",
                                 field("AttackGround", DOGFIGHT_ATTACK_GROUND), where);
        flight = overwrite_after(flight, marker, "AttackGTargets = 0",
                                 field("AttackGTargets", DOGFIGHT_ATTACK_GTARGETS), where);
        flight = overwrite_after(flight, marker, "AttackArea = 500", field("AttackArea", area), where);

        // Every objective gets a layout with its own draws, starting again from wp_0.
        const RoutePoints points = lay_out_points(state.random, DOGFIGHT_BOMBER_ROUTE, wp0, wp3, std::nullopt,
                                                  where + " towards " + describe_objective(side, n));
        // Each pass overwrites these, so after the loop the points and the target distance are
        // those of the last objective.
        state.wp = points.wp;
        state.d_tgt = points.length;
        for (const int i : {2, 3, 4}) objective_legs.push_back(points.wp[static_cast<std::size_t>(i)]);
        for (const int i : {2, 3, 4})
            flight =
                set_coords(flight, state.wp[static_cast<std::size_t>(i)], "wp_" + std::to_string(i) + suffix);
    }
    // The shared points come from the last objective's layout, so wp_1 and wp_5 follow its draws.
    for (const int i : {0, 1, 5})
        flight = set_coords(flight, state.wp[static_cast<std::size_t>(i)], "wp_" + std::to_string(i));
    flight = replace_all(flight, "StartInAir = 2;", "StartInAir = 0;");
    // wp_0, wp_1, the legs of every objective, wp_5 and back to wp_0.
    Position last_point = wp0;
    // The length follows the order of flight: two objectives make nine legs, one to wp_1, three
    // for each objective, one to wp_5 and one back to wp_0.
    double length = 0;
    const auto fly_to = [&](const Position& point) {
        length += (point - last_point).mag();
        last_point = point;
    };
    fly_to(state.wp[1]);
    for (const Position& point : objective_legs) fly_to(point);
    fly_to(state.wp[5]);
    fly_to(wp0);
    state.route_length = length;
}

}  // namespace

void take_flight_plan_group(GenerationState& state, Side side) {
    state.mission_fp =
        state.template_group(side_key(template_names::FLIGHT_PLAN, side), "the joined template");
    // The search for icons starts again from the beginning, because a position reached in the
    // other side's group means nothing in this text.
    state.icon_search_position = 0;
}

void lay_out_route(GenerationState& state, Side side) {
    const Scenario scenario = state.scenario[side];
    // The game type is tested first, so in a dogfight the scenario of the side plays no part.
    if (state.game_type == GameType::dogfight) {
        lay_out_dogfight_route(state, side);
    } else if (scenario == Scenario::patrol) {
        lay_out_patrol_route(state, side);
    } else if (std::ranges::find(STRIKE_SCENARIOS, scenario) != STRIKE_SCENARIOS.end()) {
        lay_out_strike_route(state, side);
    } else {
        throw GenerationError("side " + in_quotes(side_name(side)) + " has scenario " +
                              scenario_code_text(scenario) + ", for which no route is laid out");
    }
}

// After a dogfight layout these are the points of the last objective, since `state.wp` holds no
// others.
void record_route_points(GenerationState& state, Side side) {
    state.WP_2[side] = state.wp[2];
    state.WP_3[side] = state.wp[3];
    state.WP_4[side] = state.wp[4];
}

void chain_icons_and_place_detection(GenerationState& state, Side side) {
    std::vector<MCU_Icon>& icons = state.icons;
    for (std::size_t k = 0; k < icons.size(); ++k) {
        // The six route icons form the loop, so the sixth must point back to the first even when
        // an air start icon follows. With seven icons the targets run 0 to 1 and so on up to 4 to
        // 5, then 5 to 0, and icon 6 has none.
        if (k == 5) {
            icons[k].targets = {icons[0].index};
        } else if (k == 6) {
            state.out << "Writing icons\n";  // the air start icon ends the chain: it targets nothing
        } else if (k + 1 < icons.size()) {
            icons[k].targets = {icons[k + 1].index};
        }
        // The text is produced after the targets are set, so that it includes them.
        state.mission_icons += icons[k].text();
    }

    const std::array<Position, 2> candidates{state.wp[2], state.wp[3]};
    // An air start takes wp_3 without a draw; any other start draws between wp_2 and wp_3, which
    // moves the random sequence on by one choice before the percentage below.
    const Position point = state.plane_start[side] == START_IN_AIR
                               ? state.wp[3]
                               : state.random.choice(std::span<const Position>(candidates));
    std::string& flight = state.mission_blue_flight[side];
    flight = set_coords(flight, point, "FlightDetected");
    const auto percent = state.random.between(DETECTION_ZONE_PERCENT.low, DETECTION_ZONE_PERCENT.high);
    // The zone is a share of the distance to the target, rounded down to whole units: 20 percent
    // of 45678 is 9135.6 and gives 9135.
    const auto zone = static_cast<long long>(std::floor(static_cast<double>(percent) * state.d_tgt / 100.0));
    // The search starts at the detection point's name, so "Zone = " fields before it keep their
    // values.
    flight =
        replace_substr(flight, "Zone = ", ";", std::to_string(zone), flight.find("FlightDetected"), false);
}

}  // namespace sortiemill
