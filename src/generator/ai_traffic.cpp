/*
 * Writes the computer-flown flights of a mission by editing copies of template groups as text.
 * create_AI_flight does the work common to them: aircraft type, route, number of aircraft, skins
 * and speed. add_ai_patrols joins two such flights for one side, and add_lone_wolves places a
 * single aircraft on the enemy's route. add_ai_patrols must have run for both sides first, because
 * it draws the amount_set that add_lone_wolves reads. The random numbers come from state.random,
 * so an added or reordered draw changes what the same seed produces.
 */
#include "generator/ai_traffic.h"
#include "data/template_names.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "data/ai_traffic_tables.h"
#include "data/map_extents.h"
#include "data/planes.h"
#include "generator/flight_aircraft.h"
#include "generator/mission_settings.h"
#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

constexpr std::string_view PATROLS_GROUP = template_names::PATROLS;
constexpr std::string_view AI_HELPERS = template_names::HELPERS_AI;
constexpr std::string_view SCRIPT_MARKER = "WorldObjects\\Planes\\";
constexpr std::string_view EMPTY_SKIN = "Skin = \"\"";
using template_names::side_prefix;

const std::string SWEEP_ORDER = in_quotes(AI_SWEEP_ORDER);


std::string describe_flight(std::string_view name) { return "AI flight " + in_quotes(name); }

// The height added to an AI flight's altitude, drawn afresh at each use.
double height_offset(RandomSource& random, double altitude) {
    // An altitude equal to AI_LOW_ALTITUDE already takes the high range.
    const DrawRange range = altitude < AI_LOW_ALTITUDE ? AI_HEIGHT_OFFSET_LOW : AI_HEIGHT_OFFSET_HIGH;
    return static_cast<double>(random.between(range.low, range.high));
}

// A patrol point's position fields as the helper group writes them, read after the first
// occurrence of its name.
struct PatrolPoint {
    // Kept as text so that XPos and ZPos can be copied into a waypoint exactly as the helper group
    // has them; callers parse them where they need numbers.
    std::string x, y, z;
};

PatrolPoint read_patrol_point(std::string_view helper_group, std::string_view name,
                              std::string_view where) {
    const std::size_t at = helper_group.find(name);
    if (at == not_found)
        throw GenerationError("helper point " + in_quotes(name) + " not found in " + std::string(where));
    auto field = [&](std::string_view marker) {
        try {
            // Searching from the name onwards yields the first such field after it, so each of the
            // three is found whatever their order. The error is rethrown with the point's name,
            // without which the user could not tell which point lacks the field.
            return find_substr(helper_group, marker, ";", at);
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " after helper point " + in_quotes(name) +
                                  " in " + std::string(where));
        }
    };
    return {field("XPos = "), field("YPos = "), field("ZPos = ")};
}


// Every first `field` value after an occurrence of `name` set to `value`, in one pass. Names
// that share the next field (no field between them) rewrite it once.
std::string set_field_after_each(std::string_view text, std::string_view name, std::string_view field,
                                 std::string_view value) {
    std::string result;
    result.reserve(text.size());
    std::size_t kept = 0;
    // The search goes on behind the value just written, so new text is not scanned again. In "A A
    // Random = 10;" the first A leads to the field and the second is passed over with it, so the
    // value is written once.
    for (std::size_t at = text.find(name); at != not_found; at = text.find(name, kept)) {
        const std::size_t marker = text.find(field, at + name.size());
        // With no further field, or no closing semicolon, the rest of the text is kept unchanged.
        if (marker == not_found) break;
        const std::size_t begin = marker + field.size();
        const std::size_t end = text.find(';', begin);
        if (end == not_found) break;
        result.append(text.substr(kept, begin - kept)).append(value);
        kept = end;
    }
    result.append(text.substr(kept));
    return result;
}

// An AI flight's attack order ends when a timer fired with it runs out; that timer counts from the
// moment the order fires, wherever the flight then is. Both the timer and the order get the time
// the flight needs to reach the order's area at its cruise speed from the farthest of the
// waypoints `from` (those it may be at when the order fires) on top of their own, so that every
// attack order the plan reaches is flown. Unchanged when the flight has no such order or every
// waypoint lies within reach of the area.
std::string allow_time_to_reach(std::string flight, const PlaneRow& plane, std::string_view order,
                                std::string_view end_timer, const std::vector<std::string>& from) {
    // The quotes belong to the search text: "Area_1" in quotes does not match inside "Area_10".
    const std::string order_name = in_quotes(order);
    const std::string timer_name = in_quotes(end_timer);
    // A cruise speed of zero or less would make the division below meaningless, so such a plane
    // keeps its times.
    if (flight.find(order_name) == not_found || flight.find(timer_name) == not_found || plane.cruise_speed <= 0)
        return flight;
    const std::string where = "AI flight with the order " + order_name;
    const Position area = require_coords(flight, order_name, "attack order", where);
    const double radius =
        parse_decimal(find_substr(flight, "AttackArea = ", ";", flight.find(order_name)), "AttackArea of " + where);
    double farthest = 0;
    for (const std::string& name : from)
        if (flight.find(in_quotes(name)) != not_found) {
            const Position point = get_coords(flight, in_quotes(name));
            // Distance over the ground; height is left out. Names the flight does not contain have
            // been skipped.
            farthest = std::max(farthest, std::hypot(point.x - area.x, point.z - area.z));
        }
    if (farthest <= radius) return flight;
    // Dividing by 3.6 turns km/h into m/s. With the farthest waypoint 40000 away, a radius of 5000
    // and a cruise speed of 360, the way takes 35000 / 100 = 350 seconds, and a Time of 60 becomes
    // 410.
    const double way_seconds = std::ceil((farthest - radius) / (plane.cruise_speed / 3.6));
    for (const std::string& name : {timer_name, order_name}) {
        // Looked up afresh in each round, because the first replacement can change the length of
        // the text and move what follows.
        const std::size_t at = flight.find(name);
        const double time = parse_decimal(find_substr(flight, "Time = ", ";", at), "Time of " + name);
        flight = replace_substr(flight, "Time = ", ";", std::to_string(std::llround(time + way_seconds)), at);
    }
    return flight;
}

// The names of the flight's waypoints, Area_1 .. Area_<count>.
std::vector<std::string> waypoint_names(std::string_view flight) {
    // Takes the count as the highest number, so the waypoints have to be numbered from 1 without
    // gaps. A name that does not occur is passed over by allow_time_to_reach.
    std::vector<std::string> names;
    const auto count = static_cast<long long>(count_occurrences(flight, AI_WAYPOINT_PREFIX));
    for (long long k = 1; k <= count; ++k) names.push_back(numbered(AI_WAYPOINT_PREFIX, k));
    return names;
}

// The flight's sweep with the time to reach it from any of its waypoints, once the flight is in
// its place.
std::string with_time_to_sweep(const std::string& flight) {
    // The plane is read back from the script path, so this gives the right speed only after
    // create_AI_flight has put in the chosen type.
    return allow_time_to_reach(flight, require_plane(find_substr(flight, SCRIPT_MARKER, ".txt")), AI_SWEEP_ORDER,
                               AI_SWEEP_END, waypoint_names(flight));
}

// Point `fraction` of the way from `from` to `to`, all three coordinates.
Position between_points(const Position& from, const Position& to, double fraction) {
    // Fraction 0 gives `from` and 1 gives `to`. The angles are not interpolated and keep their
    // defaults, so a caller that needs a heading sets it afterwards.
    return {from.x + fraction * (to.x - from.x), from.y + fraction * (to.y - from.y),
            from.z + fraction * (to.z - from.z)};
}

}  // namespace

// Takes the numbered flight out of the patrols group and edits the copy in steps, leaving the
// template as it is. `keep` is the largest number of aircraft that remain. The plane is drawn
// first, then the patrol points, then the start height and one height for each waypoint. A flight
// without waypoints skips the route and stays where the template has it.
std::string create_AI_flight(GenerationState& state, const GroupIndex& template_groups,
                             std::string_view helper_group, std::string_view flight_prefix,
                             std::string_view patrol_prefix, std::span<const std::string> plane_set,
                             std::string_view country_code, double altitude, int flight_number,
                             long long keep) {
    const std::string flight_name = numbered(flight_prefix, flight_number);
    const std::string patrols = template_groups.require(PATROLS_GROUP, "the joined template");
    std::string flight =
        require_group(patrols, flight_name, "template group " + in_quotes(PATROLS_GROUP));
    const auto np = static_cast<std::int64_t>(count_occurrences(helper_group, patrol_prefix));
    const std::string helpers_where = state.describe_helper_group();

    // Aircraft type.
    if (plane_set.empty())
        throw GenerationError("no aircraft to choose from for " + describe_flight(flight_name));
    const std::string plane_id = state.random.choice(plane_set);
    const PlaneRow& plane = require_plane(plane_id);
    std::string template_type;
    try {
        template_type = find_substr(flight, SCRIPT_MARKER, ".txt");
    } catch (const GenerationError& error) {
        throw GenerationError("aircraft script path of " + describe_flight(flight_name) + ": " + error.what());
    }
    // An empty type would leave the replacement below with nothing to search for.
    if (template_type.empty())
        throw GenerationError("empty plane id in the script path of " + describe_flight(flight_name));
    // Replaces the old id wherever it occurs in the flight, not just in the script path, so that
    // other paths containing it follow the new type.
    flight = replace_all(flight, template_type, plane_id);

    // Start point and waypoints on patrol points.
    const auto nw = static_cast<std::int64_t>(count_occurrences(flight, AI_WAYPOINT_PREFIX));
    if (nw > 0) {
        // Two are needed because the start point below is aimed at the second drawn patrol point.
        if (nw < 2)
            throw GenerationError(describe_flight(flight_name) +
                                  " has only one waypoint \"Area_\"; it needs at least two");
        // The draw takes nw of the np patrol points, so there must be at least as many points as
        // waypoints.
        if (nw > np)
            throw GenerationError(describe_flight(flight_name) + " has " + std::to_string(nw) +
                                  " waypoints \"Area_\" but " + helpers_where + " has only " +
                                  std::to_string(np) + " patrol points " + in_quotes(patrol_prefix));
        const std::vector<std::int64_t> drawn = state.random.sample(np, nw);

        const std::string ai_helpers = require_helper_subgroup(helper_group, AI_HELPERS, helpers_where);
        if (ai_helpers.find(flight_name) == not_found)
            throw GenerationError("helper point " + in_quotes(flight_name) + " not found in helper subgroup " +
                                  in_quotes(AI_HELPERS));
        const Position s = get_coords(ai_helpers, flight_name);

        const std::string second_name = numbered(patrol_prefix, drawn[1]);
        const PatrolPoint second = read_patrol_point(helper_group, second_name, helpers_where);
        const double qx = parse_decimal(second.x, "XPos of helper point " + in_quotes(second_name));
        const double qz = parse_decimal(second.z, "ZPos of helper point " + in_quotes(second_name));
        const double ceiling = route_ceiling(plane);
        // The start height is the altitude plus an offset, without the patrol point's own YPos
        // that the waypoints add. Both are limited by the ceiling of the plane's route.
        const double qy = std::min(altitude + height_offset(state.random, altitude), ceiling);
        // The flight starts on the straight line from its own helper point to its second waypoint
        // and keeps the helper point's angles. If the fraction were 0.5, an x of 10000 and a qx of
        // 30000 would give 20000.
        const Position start{s.x + AI_START_FRACTION * (qx - s.x), qy, s.z + AI_START_FRACTION * (qz - s.z),
                             s.rx, s.ry, s.rz};
        // The whole group is placed before the waypoints get their coordinates; done later, the
        // move would carry them off their patrol points.
        flight = position_group(flight, start);

        Position middle{0, 0, 0};  // of the patrol's waypoints
        for (std::int64_t k = 1; k <= nw; ++k) {
            const std::string point_name = numbered(patrol_prefix, drawn[static_cast<std::size_t>(k - 1)]);
            const PatrolPoint point = read_patrol_point(helper_group, point_name, helpers_where);
            const double height =
                std::min(parse_decimal(point.y, "YPos of helper point " + in_quotes(point_name)) + altitude +
                             height_offset(state.random, altitude),
                         ceiling);
            middle.x += parse_decimal(point.x, "XPos of helper point " + in_quotes(point_name)) / nw;
            middle.z += parse_decimal(point.z, "ZPos of helper point " + in_quotes(point_name)) / nw;
            // Adds the height cut to a whole number, as it is written below, so the mean fits the
            // waypoints in the file: 1500.7 and 2100.2 give (1500 + 2100) / 2 = 1800.
            middle.y += std::trunc(height) / nw;
            const std::string waypoint = numbered(AI_WAYPOINT_PREFIX, k);
            const std::size_t at = flight.find(waypoint);
            if (at == not_found)
                throw GenerationError("waypoint " + in_quotes(waypoint) + " not found in " +
                                      describe_flight(flight_name));
            // The replacements start at the waypoint's name and so reach the first fields behind
            // it. XPos and ZPos are copied as text, which avoids rounding; only the height is
            // computed.
            flight = replace_substr(flight, "XPos = ", ";", point.x, at);
            flight = replace_substr(flight, "YPos = ", ";",
                                    std::to_string(static_cast<long long>(std::trunc(height))), at);
            flight = replace_substr(flight, "ZPos = ", ";", point.z, at);
        }
        // Centres the sweep on the mean of the drawn waypoints. Templates without a sweep order
        // are left alone.
        if (flight.find(SWEEP_ORDER) != not_found) flight = set_coords(flight, middle, SWEEP_ORDER);
    }

    // Surplus aircraft.
    const auto available = static_cast<long long>(count_occurrences(flight, "Plane_"));
    // Counts on from the last aircraft to keep: of four with keep 2, Plane_3 and Plane_4 go.
    // Taking the smaller number means that a keep above the number available deletes nothing.
    for (long long i = std::min(keep, available) + 1; i <= available; ++i)
        flight = delete_aircraft(flight, numbered("Plane_", i),
                                 "aircraft " + in_quotes(numbered("Plane_", i)) + " of " + describe_flight(flight_name));

    // Skins: the country's own, else in winter the type's winter skin.
    if (const auto skin = plane.skins.find(country_code))
        flight = replace_all(flight, EMPTY_SKIN, "Skin = \"" + std::string(*skin) + "\"");
    // Only skins that are still empty match, so a skin filled in for the country is not
    // overwritten.
    if (state.season == "winter")
        flight = replace_all(flight, EMPTY_SKIN, "Skin = \"" + plane_id + "\\" + plane_id + "_skin_01.dds\"");

    return replace_substr(flight, "Speed = ", ";", std::to_string(plane.cruise_speed), 0, false);
}

// Makes two flights for the side and stores their joined text. The first is a fighter flight; the
// second is a bomber flight in the patrol scenario and otherwise fighter flight number 2. The
// drawn amount sets how many aircraft each keeps.
void add_ai_patrols(GenerationState& state, Side side) {
    const long long amount = state.random.between(AI_AMOUNT_SET.low, AI_AMOUNT_SET.high);
    // Drawn and stored before the switch is tested, so amount_set is filled and the random
    // sequence moves on by this draw even when AI flights are off.
    state.amount_set[side] = amount;
    // The amount is used directly as an index, so the range in AI_AMOUNT_SET must stay within the
    // rows of AI_FLIGHT_SIZES.
    const AiFlightSizes sizes = AI_FLIGHT_SIZES[static_cast<std::size_t>(amount)];
    if (!state.ai_flights) return;

    const std::string fighters = side_prefix(template_names::AI_FIGHTERS, side);
    const std::string patrol_points = side_prefix(template_names::PATROL_POINT, side);
    const std::string& country = state.country_flight[side];
    std::string patrols = with_time_to_sweep(create_AI_flight(state, state.template_groups(), state.helper_group,
                                                              fighters, patrol_points, state.fighters_all[side],
                                                              country, state.altitude_target, 1, sizes.first));
    if (state.scenario[side] == Scenario::patrol) {
        std::string bombers = create_AI_flight(state, state.template_groups(), state.helper_group,
                                               side_prefix(template_names::AI_BOMBERS, side), patrol_points,
                                               state.bombers_all[side], country, state.altitude_target, 1,
                                               sizes.second);
        // create_AI_flight picks the bomber at random and returns only text, so the type is read
        // back from it to choose the matching payload and speed.
        const std::string plane_id = find_substr(bombers, SCRIPT_MARKER, ".txt");
        bombers = write_payload(bombers, payload_for(require_plane(plane_id), state.payload_type));
        const std::string attack_waypoint = numbered(AI_WAYPOINT_PREFIX, AI_BOMBING_WAYPOINT);
        // The attack is moved onto the target before the time is worked out, because
        // allow_time_to_reach measures the way to these coordinates.
        bombers = set_coords(bombers, state.wp_target, attack_waypoint);
        // The waypoint before the attack fires it.
        patrols += allow_time_to_reach(bombers, require_plane(plane_id), attack_waypoint, AI_BOMBING_END,
                                       {numbered(AI_WAYPOINT_PREFIX, AI_BOMBING_WAYPOINT - 1)});
    } else {
        patrols += with_time_to_sweep(create_AI_flight(state, state.template_groups(), state.helper_group, fighters,
                                                       patrol_points, state.fighters_all[side], country,
                                                       state.altitude_target, 2, sizes.second));
    }

    // How readily they intercept is the other side's setting.
    const int chance = state.settings.choice({settings_keys::INTERCEPT_CHANCE, opposite(side)}, INTERCEPT_CHANCES).value;
    const std::string chance_text = std::to_string(chance);
    // Works on the joined text, so both flights get the chance in one pass; the second pass writes
    // the same number after the sweep's marker.
    patrols = set_field_after_each(patrols, AI_INTERCEPT_CHANCE, "Random = ", chance_text);
    state.mission_patrols[side] = set_field_after_each(patrols, AI_SWEEP_CHANCE, "Random = ", chance_text);
}

namespace {

// The group shifted on the ground by the least that puts every member block at least `margin`
// inside the map (unchanged on a map without a known extent, or one it already fits).
std::string keep_inside_map(const std::string& group, std::string_view map, double margin) {
    const MapExtent* extent = find_map_extent(map);
    // A group that group2block cannot split into members is returned unchanged.
    const auto members = group2block(group);
    if (!extent || !members) return group;
    double x_low = extent->x_max, x_high = 0, z_low = extent->z_max, z_high = 0;
    for (const std::string& member : *members) {
        const Block block(member);
        x_low = std::min(x_low, block.x);
        x_high = std::max(x_high, block.x);
        z_low = std::min(z_low, block.z);
        z_high = std::max(z_high, block.z);
    }
    // The move along one axis. With size 100000 and margin 5000, a group from 2000 to 30000 moves
    // by +3000, and one from 60000 to 97000 by -2000. A group too wide for the room stops at the
    // low margin: from 6000 to 99000, the larger of -4000 and -1000 gives -1000.
    const auto shift = [margin](double low, double high, double size) {
        if (low < margin) return margin - low;
        if (high > size - margin) return std::max(size - margin - high, margin - low);
        return 0.0;
    };
    // Only x and z are set, so the height stays as it is.
    Position offset;
    offset.x = shift(x_low, x_high, extent->x_max);
    offset.z = shift(z_low, z_high, extent->z_max);
    return offset == Position{} ? group : move_group(group, offset);
}

}  // namespace

// Gives a side a single fighter when add_ai_patrols drew LONE_WOLF_AMOUNT_SET for it. The fighter
// is built like a patrol flight, then moved as a whole to a point on the enemy's route, so the
// patrol points serve only to shape its own route.
void add_lone_wolves(GenerationState& state) {
    if (!state.ai_flights) return;
    for (const Side side : BOTH_SIDES) {
        if (state.amount_set[side] != LONE_WOLF_AMOUNT_SET) continue;
        const Side enemy = opposite(side);
        // Turns the drawn percentage into a fraction, 40 into 0.4, which is used on both legs of
        // the enemy's route.
        const double dm =
            static_cast<double>(state.random.between(LONE_WOLF_ROUTE_PERCENT.low, LONE_WOLF_ROUTE_PERCENT.high)) /
            100.0;
        const std::string flight =
            create_AI_flight(state, state.template_groups(), state.helper_group, side_prefix(template_names::LONE_FIGHTER, side),
                             side_prefix(template_names::PATROL_POINT, side), state.fighters_all[side], state.country_flight[side],
                             state.altitude_target, 1, 1);

        const Position& wp2 = state.WP_2[enemy];
        const Position& wp3 = state.WP_3[enemy];
        const Position& wp4 = state.WP_4[enemy];
        // Three places to wait: part of the way from the second to the third waypoint, the third
        // itself, and the same part of the way from there to the fourth.
        std::array<Position, 3> candidates{between_points(wp2, wp3, dm), wp3, between_points(wp3, wp4, dm)};
        // The two points in between carry no angles of their own, so the candidates share those of
        // the third waypoint.
        for (Position& candidate : candidates) {
            candidate.rx = wp3.rx;
            candidate.ry = wp3.ry;
            candidate.rz = wp3.rz;
        }
        Position point = state.random.choice(std::span<const Position>(candidates));
        point.y += state.theatre == THEATRE_WW1 ? LONE_WOLF_RAISE_WW1 : LONE_WOLF_RAISE;
        // The limit comes after the raise, so the added height cannot lift the fighter above what
        // its drawn plane may fly on a route.
        point.y = std::min(point.y, route_ceiling(require_plane(find_substr(flight, SCRIPT_MARKER, ".txt"))));
        // It waits on the enemy's route and sweeps where the enemy flight passes.
        std::string placed = position_group(flight, point);
        // Set after the group is placed, so the sweep lies exactly on the chosen point.
        if (placed.find(SWEEP_ORDER) != not_found) placed = set_coords(placed, point, SWEEP_ORDER);
        // The time is worked out before the shift into the map. That stays right because the shift
        // moves the waypoints and the sweep by the same amount and leaves the distances between
        // them unchanged.
        state.mission_lonewulf[side] =
            keep_inside_map(with_time_to_sweep(placed), state.mission_map, LONE_WOLF_MAP_MARGIN);
    }
}

}  // namespace sortiemill
