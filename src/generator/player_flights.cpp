/*
 * Builds a side's two flights, Blue for the sortie and Red from the fighters, by editing the text
 * of template groups held in GenerationState. It starts from the scenario, target altitude and
 * payload type already in the state; build_player_flights then picks aircraft and airfield, and
 * takes, trims, moves and equips the groups. Cruise speed, fuel and winter skins are written by
 * separate calls that reuse the aircraft or airfield it left behind. Those fields are not kept per
 * side, so one side's calls have to be finished before the other's begin, while
 * offer_dogfight_planes needs both sides built.
 */
#include "generator/player_flights.h"
#include "data/template_names.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/flight_plan_tables.h"
#include "data/planes.h"
#include "data/player_flight_tables.h"
#include "generator/flight_aircraft.h"
#include "generator/ground_defences.h"
#include "generator/mission_settings.h"
#include "toolkit/generated_blocks.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

constexpr std::string_view JOINED_TEMPLATE = "the joined template";

// The aircraft lists by role. The map's lists serve the flights; the spawn airfields of a
// dogfight use the "Custom" lists unless historical aircraft are asked for.
const SettingsKey& list_key(Role role) {
    switch (role) {
        case Role::fighters: return settings_keys::FIGHTERS;
        case Role::bombers: return settings_keys::BOMBERS;
        case Role::attackers: return settings_keys::ATTACKERS;
        case Role::transports: return settings_keys::TRANSPORTS;
    }
    throw GenerationError("unknown aircraft role");
}

const std::vector<std::string>& aircraft_list(const GenerationState& state, Role role, Side side,
                                              bool custom) {
    switch (role) {
        case Role::fighters: return custom ? state.fighters_all_custom[side] : state.fighters_all[side];
        case Role::bombers: return custom ? state.bombers_all_custom[side] : state.bombers_all[side];
        case Role::attackers: return custom ? state.attackers_all_custom[side] : state.attackers_all[side];
        case Role::transports: return custom ? state.transports_all_custom[side] : state.transports_all[side];
    }
    throw GenerationError("unknown aircraft role");
}

// The row of the side's scenario, which resolve_scenarios left one that has a flight.
const ScenarioInfo& flown_scenario(const GenerationState& state, Side side) {
    // All three optional fields are checked here, so callers dereference role, aircraft_key and
    // count_key without a test of their own.
    const ScenarioInfo& scenario = scenario_info(state.scenario[side]);
    if (!scenario.role || !scenario.aircraft_key || !scenario.count_key)
        throw GenerationError("side " + in_quotes(side_name(side)) + " has scenario " +
                              std::to_string(scenario.code) + ", which has no Blue flight");
    return scenario;
}

// A random plane id of the map's list of `role` for the side.
std::string draw_plane(GenerationState& state, Role role, Side side, std::string_view flight) {
    const std::vector<std::string>& list = aircraft_list(state, role, side, false);
    if (list.empty())
        throw GenerationError("no aircraft to draw for the " + std::string(flight) + " of " +
                              in_quotes(side_name(side)) + ": the aircraft list " +
                              in_quotes(list_key(role).spelled(side)) +
                              " of map section [" + state.mission_map + "] is empty");
    return state.random.choice(list);
}

// The plane id of a configured choice: "Any" draws from the map's list of the role.
std::string configured_plane(GenerationState& state, const std::string& choice, Role role, Side side,
                             const KeyAt& key, std::string_view flight) {
    // The setting holds a display name while the rest of the code works with plane ids, so
    // plane_index translates it. An unknown name stops the generation with a message describing
    // the key it was read from.
    if (choice == ANY_AIRCRAFT) return draw_plane(state, role, side, flight);
    const auto id = plane_index(choice);
    if (!id)
        throw GenerationError(state.settings.describe(key) + " names the aircraft " + in_quotes(choice) +
                              ", which is not a display name of the aircraft catalogue");
    return std::string(*id);
}

// The aircraft types of both flights, the Blue one drawn first.
void choose_aircraft(GenerationState& state, Side side) {
    const ScenarioInfo& scenario = flown_scenario(state, side);
    // A configured side keeps the chosen text next to the resolved id, because
    // build_dogfight_spawns offers a whole list for "Any" and a single type otherwise. A random
    // side does not read the two settings and records "Any", so its dogfight airfields get the
    // whole lists.
    if (!state.random_config[side]) {
        const KeyAt blue_key{*scenario.aircraft_key, side};
        state.plane_blue_c = state.settings.text(blue_key);
        state.plane_blue = configured_plane(state, state.plane_blue_c, *scenario.role, side, blue_key, "Blue flight");
        const KeyAt red_key{settings_keys::FIGHTER_TYPE, side};
        state.plane_red_c = state.settings.text(red_key);
        state.plane_red =
            configured_plane(state, state.plane_red_c, Role::fighters, side, red_key, "Red flight");
    } else {
        state.plane_blue = draw_plane(state, *scenario.role, side, "Blue flight");
        state.plane_red = draw_plane(state, Role::fighters, side, "Red flight");
        state.plane_blue_c = std::string(ANY_AIRCRAFT);
        state.plane_red_c = std::string(ANY_AIRCRAFT);
    }
    state.plane_name_blue[side] = std::string(require_plane(state.plane_blue).display_name);
    state.plane_name_red[side] = std::string(require_plane(state.plane_red).display_name);
    state.out << "Blue Flight plane type: " << state.plane_name_blue[side]
              << " , Red Flight plane type: " << state.plane_name_red[side] << '\n';
}

Position helper_point(std::string_view subgroup, std::string_view point) {
    return required_pose(subgroup, point, "helper point");
}

// The two spawn airfields of a dogfight with their defences and aircraft lists, and the
// AI bombers as the Blue flight.
void build_dogfight_spawns(GenerationState& state, Side side) {
    const std::string side_text(side_name(side));
    const DogfightAirfields* airfields = nullptr;
    // The suffix is the side's start location; its row names the two airfields, one for each
    // spawn.
    for (const DogfightAirfields& row : DOGFIGHT_AIRFIELDS)
        if (row.suffix == state.airfield_suffix) airfields = &row;
    if (!airfields)
        throw GenerationError("no dogfight airfields for the suffix " + in_quotes(state.airfield_suffix));

    state.helpers_airfield =
        state.helper_subgroup(std::string(template_names::HELPERS_AIRFIELD) + side_text + std::string(airfields->blue_spawn));
    fill_AAA_sites(state, state.helpers_airfield, "airfield2_" + side_text + "_");
    std::string blue_spawn =
        state.template_group(std::string(template_names::BLUE_SPAWN) + side_text, JOINED_TEMPLATE);
    blue_spawn = set_required_coords(blue_spawn, helper_point(state.helpers_airfield, "blue_flight"),
                                     "Blue Flight", "airfield");
    blue_spawn = copy_airfield_chart(blue_spawn, "Blue Flight", state.helpers_airfield);

    // The Red airfield's helpers stay local, so state.helpers_airfield goes on naming the Blue
    // one. The spawn point is looked up as "blue_flight" in this subgroup too.
    const std::string red_helpers =
        state.helper_subgroup(std::string(template_names::HELPERS_AIRFIELD) + side_text + std::string(airfields->red_spawn));
    fill_AAA_sites(state, red_helpers, "airfield_" + side_text + "_");
    std::string red_spawn = state.template_group(std::string(template_names::RED_SPAWN) + side_text, JOINED_TEMPLATE);
    red_spawn =
        set_required_coords(red_spawn, helper_point(red_helpers, "blue_flight"), "Red Flight", "airfield");
    red_spawn = copy_airfield_chart(red_spawn, "Red Flight", red_helpers);

    // The spawn list of a transport side is its bombers.
    const Role role = *flown_scenario(state, side).role;
    const Role blue_role = role == Role::transports ? Role::bombers : role;
    const bool custom = !state.historical;
    const std::string_view start_mode = state.plane_start[side] == START_IN_AIR      ? DOGFIGHT_SPAWN_IN_AIR
                                        : state.plane_start[side] == START_ON_RUNWAY ? DOGFIGHT_SPAWN_ON_RUNWAY
                                                                                     : DOGFIGHT_SPAWN_PARKED;
    // With a named aircraft the spawn offers that single type, already resolved to its id by
    // choose_aircraft.
    const std::vector<std::string> blue_planes = state.plane_blue_c == ANY_AIRCRAFT
                                                     ? aircraft_list(state, blue_role, side, custom)
                                                     : std::vector<std::string>{state.plane_blue};
    const std::vector<std::string> red_planes = state.plane_red_c == ANY_AIRCRAFT
                                                    ? aircraft_list(state, Role::fighters, side, custom)
                                                    : std::vector<std::string>{state.plane_red};
    // An air spawn starts at the side's altitude, as high as each type can reach.
    const auto altitudes = [&](const std::vector<std::string>& planes) {
        std::vector<long long> heights;
        if (start_mode != DOGFIGHT_SPAWN_IN_AIR) return heights;
        // For a target of 5000 and a type whose ceiling is 4200.4 the height is 4200, while a type
        // that climbs higher than the target starts at 5000. The heights follow the order of the
        // planes, one for each.
        for (const std::string& plane : planes)
            heights.push_back(std::llround(std::min(state.altitude_target, route_ceiling(require_plane(plane)))));
        return heights;
    };
    state.mission_blue_spawn[side] =
        create_airfield_planes(blue_spawn, blue_planes, start_mode, altitudes(blue_planes));
    state.mission_red_spawn[side] = create_airfield_planes(red_spawn, red_planes, start_mode, altitudes(red_planes));

    // Taken whether or not AI bombers are wanted; set_fuel_and_drop_flights empties the text when
    // they are not.
    state.mission_blue_flight[side] =
        state.template_group(template_names::ai_bombers_group(side), JOINED_TEMPLATE);
}

// The side's airfield with its defences, and the Blue flight of the scenario.
void take_airfield_and_blue_flight(GenerationState& state, Side side) {
    const std::string side_text(side_name(side));
    // A random side replaces the configured suffix that build_player_flights stored. This has to
    // precede the lookup of the helpers, and the fuel multiplier later follows the new suffix too.
    if (state.random_config[side])
        state.airfield_suffix =
            std::string(state.random.choice(std::span<const std::string_view>(AIRFIELD_SUFFIXES)));
    state.helpers_airfield =
        state.helper_subgroup(std::string(template_names::HELPERS_AIRFIELD) + side_text + "_" + state.airfield_suffix);
    fill_AAA_sites(state, state.helpers_airfield, "airfield_" + side_text + "_");
    state.mission_blue_flight[side] =
        state.template_group(blue_flight_group(side, flown_scenario(state, side).value), JOINED_TEMPLATE);
}

// The Red flight; a configured side sets the skill of its escort.
void take_red_flight(GenerationState& state, Side side) {
    std::string red =
        state.template_group(side_key(template_names::RED_FLIGHT, side), JOINED_TEMPLATE);
    // A random side keeps the skill level written in the template.
    if (!state.random_config[side]) {
        const int level = state.settings.choice({settings_keys::FIGHTER_SKILL, side}, FIGHTER_SKILLS).value;
        red = replace_substr(red, "AILevel = ", ";", std::to_string(level), 0, false);
    }
    state.mission_red_flight[side] = std::move(red);
}

// Nobody starts in the flights of a side that no player flies, and its objective logic
// is switched off.
void switch_off_unflown_side(GenerationState& state, Side side) {
    // When side_c is allied, the axis side is the unflown one, and the reverse; any other value
    // leaves both sides on.
    const bool unflown =
        (side == Side::allied && state.side_c == SidesFlown::axis) || (side == Side::axis && state.side_c == SidesFlown::allied);
    if (!unflown) return;
    for (std::string* flight : {&state.mission_blue_flight[side], &state.mission_red_flight[side]})
        *flight = replace_all(*flight, "CoopStart = 1", "CoopStart = 0");
    state.mission_logic = set_field_after(
        state.mission_logic, side_key("objective_switch_", side), "Random = ", "0");
}

// The counts of both flights, and their surplus aircraft removed.
void trim_flights(GenerationState& state, Side side) {
    state.fighter_count[side] = state.settings.whole_in({settings_keys::FIGHTER_COUNT, side});
    if (!state.random_config[side]) {
        state.bomber_count[side] =
            state.settings.whole_in({*flown_scenario(state, side).count_key, side});
    } else {
        // The upper bound is the last index, so a table of 8 rows is drawn from with 0 to 7. One
        // row fixes both counts together, which keeps them to a combination the table lists.
        const FlightCounts& counts = RANDOM_FLIGHT_COUNTS[static_cast<std::size_t>(
            state.random.between(0, static_cast<std::int64_t>(RANDOM_FLIGHT_COUNTS.size()) - 1))];
        state.bomber_count[side] = counts.blue;
        state.fighter_count[side] = counts.red;
    }
    // The stored counts are needed after the trimming: set_single_player picks the player's
    // aircraft by them, and set_fuel_and_drop_flights empties a Red flight whose count is zero.
    state.mission_blue_flight[side] =
        delete_surplus_aircraft(state.mission_blue_flight[side], BLUE_AIRCRAFT, state.bomber_count[side]);
    state.mission_red_flight[side] =
        delete_surplus_aircraft(state.mission_red_flight[side], RED_AIRCRAFT, state.fighter_count[side]);
}

// In a single mission nobody starts as a cooperative player; on the player's side the
// aircraft of the player's slot is flown by the player (AI level 0).
void set_single_player(GenerationState& state, Side side) {
    // Done before the return below, so that the side without the player loses its cooperative
    // starts as well.
    for (std::string* flight : {&state.mission_blue_flight[side], &state.mission_red_flight[side]})
        *flight = replace_all(*flight, "CoopStart = 1", "CoopStart = 0");
    const bool player_side =
        (side == Side::allied && state.side_c == SidesFlown::allied) || (side == Side::axis && state.side_c == SidesFlown::axis);
    if (!player_side) return;

    const long long blue_count = state.bomber_count[side];
    const long long red_count = state.fighter_count[side];
    const auto slot = std::ranges::find(PLAYER_SLOTS, state.player_slot, &PlayerSlot::name);
    // refuse must not return, since the line after it reads through slot.
    if (slot == PLAYER_SLOTS.end())
        state.settings.refuse(settings_keys::PLAYER_SLOT, state.player_slot, row_names(PLAYER_SLOTS));
    std::string name = player_aircraft_name(*slot, static_cast<int>(blue_count), static_cast<int>(red_count));
    // A flight of fewer than two aircraft has at most its number 1 to offer, so that one is taken.
    // With no Red aircraft at all the player moves to the Blue flight: a Red slot with four Blue
    // and zero Red aircraft ends as Blue number 1.
    if (name.starts_with(BLUE_AIRCRAFT) && blue_count < 2) name = std::string(BLUE_AIRCRAFT) + "1";
    if (name.starts_with(RED_AIRCRAFT) && red_count < 2)
        name = std::string(red_count == 0 ? BLUE_AIRCRAFT : RED_AIRCRAFT) + "1";
    for (std::string* flight : {&state.mission_blue_flight[side], &state.mission_red_flight[side]}) {
        const std::size_t at = flight->find(name);
        // The search for the level starts at the aircraft's name, so the levels of the aircraft
        // before it are kept.
        if (at != not_found && at > 0) *flight = replace_substr(*flight, "AILevel = ", ";", "0", at);
    }
    state.out << "Player plane:  " << name << '\n';
}

// Both flights to their airfield, or the AI bombers of a dogfight to their start point.
void move_to_start(GenerationState& state, Side side) {
    std::string& blue = state.mission_blue_flight[side];
    // The AI bombers of a dogfight start at a helper point instead of an airfield, so their first
    // waypoint "wp_0" is what gets aligned. The Red flight is not moved here, as
    // set_fuel_and_drop_flights empties it in a dogfight.
    if (state.game_type == GameType::dogfight) {
        const std::string point = template_names::numbered_side_group(template_names::AI_BOMBERS, side, "1");
        const Position target = helper_point(state.helper_subgroup(template_names::HELPERS_AI), point);
        const Position start = required_pose(blue, "wp_0", "waypoint");
        blue = move_group(blue, target - start, target);
        return;
    }
    // Each flight is shifted by the difference between the airfield's "wp_0" and its own landing
    // waypoint. With the landing waypoint at x 1000 and the target at x 4500, the shift is 3500
    // along x. Both flights therefore end up with their landing waypoints on the same spot, even
    // if their templates lie apart.
    const Position target = helper_point(state.helpers_airfield, "wp_0");
    blue = move_group(blue, target - required_pose(blue, "land_waypoint", "waypoint"));
    std::string& red = state.mission_red_flight[side];
    red = move_group(red, target - required_pose(red, "land_waypoint", "waypoint"));
}

// A skin of the type for the side's country.
std::string country_skin(std::string_view flight, std::string_view plane, std::string_view country) {
    // Without a skin for the country the text stays unchanged, and its empty Skin fields can still
    // be filled by apply_winter_skins.
    const auto skin = require_plane(plane).skins.find(country);
    if (!skin) return std::string(flight);
    return replace_all(flight, "Skin = \"\"", "Skin = \"" + std::string(*skin) + "\"");
}

// The payload of the Blue flight for the sortie.
std::string blue_payload(const GenerationState& state, std::string_view flight, Side side) {
    const Scenario scenario = state.scenario[side];
    // These two scenarios take the payload from the aircraft's catalogue row and the payload type,
    // so choose_payload_type has to run before build_player_flights.
    if (scenario == Scenario::bombing || scenario == Scenario::attack) {
        return write_payload(flight, payload_for(require_plane(state.plane_blue), state.payload_type));
    }
    // This transport type is set through its WMMask instead of a payload number. It returns here,
    // so an entry for it in TRANSPORT_PAYLOAD would not be read.
    if (scenario == Scenario::transport && state.plane_blue == JU52_TRANSPORT_PLANE)
        return replace_all(flight, "WMMask = 1;", "WMMask = " + std::string(JU52_TRANSPORT_WMMASK) + ";");
    // A type without an entry in the table keeps the template's payload, as do the flights of the
    // remaining scenarios.
    if (scenario == Scenario::transport)
        if (const auto id = find_named(TRANSPORT_PAYLOAD, state.plane_blue))
            return replace_all(flight, "PayloadId = 0;", "PayloadId = " + std::string(*id) + ";");
    return std::string(flight);
}

std::string winter_skin(std::string_view flight, std::string_view plane) {
    const std::string path = std::string(plane) + "\\" + std::string(plane) + "_skin_01.dds";
    return replace_all(flight, "Skin = \"\"", "Skin = \"" + path + "\"");
}

}  // namespace

void choose_payload_type(GenerationState& state, Side side) {
    state.payload_type = state.scenario[side] == Scenario::attack ? 1 : 2;
}

// The order of the steps matters. Aircraft come first because the dogfight airfields list them;
// the airfield step leaves the helpers that move_to_start aims at and the Blue group that the
// later steps edit; and trimming settles the counts from which set_single_player finds the
// player's aircraft.
void build_player_flights(GenerationState& state, Side side) {
    choose_aircraft(state, side);
    state.airfield_suffix =
        std::string(state.settings.choice({settings_keys::START_LOCATION, side}, START_LOCATIONS).value);
    const bool dogfight = state.game_type == GameType::dogfight;
    if (dogfight)
        build_dogfight_spawns(state, side);
    else
        take_airfield_and_blue_flight(state, side);
    state.out << "Airfield for " << side_name(side) << ": " << state.airfield_suffix << '\n';

    take_red_flight(state, side);
    switch_off_unflown_side(state, side);
    trim_flights(state, side);
    if (state.game_type == GameType::single) set_single_player(state, side);
    move_to_start(state, side);

    std::string& blue = state.mission_blue_flight[side];
    std::string& red = state.mission_red_flight[side];
    // The type goes first, then the skins and the payload chosen for that type, so that these edit
    // the text the swap has produced.
    blue = swap_aircraft_type(blue, state.plane_blue);
    red = swap_aircraft_type(red, state.plane_red);
    blue = country_skin(blue, state.plane_blue, state.country_flight[side]);
    red = country_skin(red, state.plane_red, state.country_flight[side]);
    blue = blue_payload(state, blue, side);
}

void set_cruise_speed(GenerationState& state, Side side) {
    const int blue_speed = require_plane(state.plane_blue).cruise_speed;
    const int red_speed = require_plane(state.plane_red).cruise_speed;
    state.mission_blue_flight[side] =
        replace_substr(state.mission_blue_flight[side], "Speed = ", ";", std::to_string(blue_speed), 0, false);
    state.mission_red_flight[side] =
        replace_substr(state.mission_red_flight[side], "Speed = ", ";", std::to_string(red_speed), 0, false);
    // Dividing by the constant turns km/h into metres per second: at 360 km/h that is 100, so a
    // route of 60000 metres adds 600 seconds to the take-off wait. The Blue speed alone counts,
    // and route_length has to be set for this side beforehand.
    state.sortie_seconds[side] = TAKE_OFF_WAIT_SECONDS + state.route_length / (blue_speed / KMH_PER_METRE_PER_SECOND);
}

void set_fuel_and_drop_flights(GenerationState& state, Side side) {
    const double multiplier = require_named(FUEL_MULTIPLIER, state.airfield_suffix, "the airfield suffix");
    const double start = state.plane_start[side] == START_IN_AIR ? AIR_START_FUEL : 1.0;
    // A plane with fuel 0.5 at an airfield with multiplier 1.2 gets "0.60" for a start on the
    // ground; an air start scales this by AIR_START_FUEL as well.
    const auto fuel = [&](std::string_view plane) {
        return format_fixed(require_plane(plane).fuel * multiplier * start, 2);
    };
    std::string& blue = state.mission_blue_flight[side];
    std::string& red = state.mission_red_flight[side];
    blue = replace_substr(blue, "Fuel = ", ";", fuel(state.plane_blue), 0, false);
    red = replace_substr(red, "Fuel = ", ";", fuel(state.plane_red), 0, false);

    const bool dogfight = state.game_type == GameType::dogfight;
    // An empty text stands for no flight. A dogfight drops Red whatever its count, as its fighters
    // are offered at the spawn airfields, and keeps Blue only as AI bombers.
    if (state.fighter_count[side] == 0 || dogfight) red.clear();
    if (dogfight && !state.ai_bombers) blue.clear();
}

void apply_winter_skins(GenerationState& state, Side side) {
    // Country skins written earlier stay, because winter_skin fills only empty Skin fields; this
    // call therefore has to come after build_player_flights.
    if (state.season != "winter") return;
    state.mission_blue_flight[side] = winter_skin(state.mission_blue_flight[side], state.plane_blue);
    state.mission_red_flight[side] = winter_skin(state.mission_red_flight[side], state.plane_red);
}

void offer_dogfight_planes(GenerationState& state) {
    std::string spawns;
    // Joined before the plane scripts are extracted, so that one list covers the spawns of both
    // sides; build_player_flights has to have run for each side by then.
    for (const Side side : BOTH_SIDES) spawns += state.mission_blue_spawn[side] + state.mission_red_spawn[side];
    state.mission_options = add_multiplayer_plane_configs(state.mission_options, offered_plane_scripts(spawns));
}

}  // namespace sortiemill
