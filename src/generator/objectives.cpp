/*
 * Chooses each side's scenario and objectives, places them on the map and writes the orders that
 * go with them. resolve_scenarios runs once and fixes which side goes first; for each side
 * open_side_pass then sets the number of objectives, place_objectives builds their text, and
 * write_situation_and_altitude reads the result. The sides are linked through the state: they draw
 * from one shrinking list of objective types, and the second side's main objective is put near the
 * first side's. Every draw comes from state.random, so adding or reordering one changes what a
 * seed produces.
 */
#include "generator/objectives.h"
#include "data/template_names.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/maps.h"
#include "data/objective_tables.h"
#include "data/settings.h"
#include "generator/ground_defences.h"
#include "generator/mission_settings.h"
#include "toolkit/generation_error.h"
#include "toolkit/joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

// `count` distinct objective types drawn from the map's list in draw order.
std::vector<std::string> draw_types(GenerationState& state, Side side, int count) {
    // The list is shared by both sides and drawing does not shrink it, so the second side may draw
    // a type the first already has. Only a configured target is taken out, in
    // choose_objective_types().
    const std::vector<std::string>& list = state.objective_types_map;
    // Tested before sampling, since distinct types cannot be drawn from a list shorter than the
    // count. The message lists what is left because the list may already have lost a target of
    // either side.
    if (list.size() < static_cast<std::size_t>(count)) {
        std::string left;
        for (const std::string& type : list) left += (left.empty() ? "" : ", ") + in_quotes(type);
        throw GenerationError("side " + in_quotes(side_name(side)) + " needs " + std::to_string(count) +
                              " objective types, but the target types of map " +
                              in_quotes(state.mission_map) +
                              " (\"targets_aircraft\") have only " + std::to_string(list.size()) +
                              " left after the configured targets were removed: " +
                              (left.empty() ? "none" : left));
    }
    std::vector<std::string> types;
    // The drawn numbers count from 1, hence the step down: a drawn 1 is list[0].
    for (const std::int64_t drawn : state.random.sample(static_cast<std::int64_t>(list.size()), count))
        types.push_back(list[static_cast<std::size_t>(drawn - 1)]);
    return types;
}

// The side's configured target, which must be one the side panel offers: an objective type of the
// map's "targets_aircraft", "any target", or a name of its "targets_transports".
std::string configured_target(const GenerationState& state, Side side) {
    const Settings& settings = state.settings;
    const KeyAt key{settings_keys::MISSION_TARGET, side};
    const std::string& target = settings.text(key);
    // Read afresh from the settings and not from state.objective_types_map: the first side's pass
    // may have erased its target there, and the second side may still ask for the same one.
    std::vector<std::string> allowed = settings.json_list({settings_keys::TARGETS_AIRCRAFT, state.mission_map});
    allowed.emplace_back(ANY_TARGET);
    if (std::ranges::find(allowed, target) != allowed.end()) return target;
    // Only a target outside those reads the transport targets, which a map may leave out.
    for (std::string& transport : settings.json_list({settings_keys::TARGETS_TRANSPORTS, state.mission_map}))
        allowed.push_back(std::move(transport));
    if (std::ranges::find(allowed, target) != allowed.end()) return target;
    // There is no return after this call, so refuse() must throw.
    settings.refuse(key, target, allowed);
}

// The side's objective types; a configured target leaves the map's list for good and takes the
// first place unless it is "any target".
std::vector<std::string> choose_objective_types(GenerationState& state, Side side) {
    const int count = state.nobj[side];
    // A random or patrolling side does not look at its configured target, which therefore stays in
    // the list for the other side.
    if (state.random_config[side] || state.scenario[side] == Scenario::patrol)
        return draw_types(state, side, count);
    const std::string target = configured_target(state, side);
    auto& list = state.objective_types_map;
    // "Any target", a transport target, or a type the other side has already taken out is normally
    // not in the list, and then nothing is erased.
    if (auto found = std::ranges::find(list, target); found != list.end()) list.erase(found);
    // A full count is drawn even when the first type is then replaced. With types a, b, c, d,
    // target b and a count of 2, the draw is from a, c, d; if it gives d, a the result is b, a and
    // d is dropped. Erasing b first is what keeps it from appearing twice.
    std::vector<std::string> types = draw_types(state, side, count);
    if (target != ANY_TARGET && !types.empty()) types.front() = target;
    return types;
}

// The site number nearest to `target` by its "primary_target" point; the lowest number wins a tie.
std::int64_t nearest_site(const GenerationState& state, std::string_view site_prefix,
                          std::int64_t site_count, const Position& target) {
    // The caller must have made sure that there is at least one site, because 1 is returned when
    // the loop does not run. Sites have to be numbered from 1 without gaps.
    std::int64_t nearest = 1;
    double best = std::numeric_limits<double>::infinity();
    for (std::int64_t d = 1; d <= site_count; ++d) {
        const std::string name = std::string(site_prefix) + "_" + std::to_string(d);
        const std::string site = state.helper_subgroup(name);
        const Position point =
            require_coords(site, "primary_target", "helper point", "helper subgroup " + in_quotes(name));
        const double distance = (point - target).mag();
        if (distance < best) {
            best = distance;
            nearest = d;
        }
    }
    return nearest;
}

// Puts objective `i` of the side (type `type`) on a helper site and sets up what hangs on it.
void place_objective(GenerationState& state, Side side, std::size_t i, std::string type) {
    // Falls back to boats when the helper group has no ship sites. Only this call's copy of the
    // type changes, and every name below is built from it, so the change has to come first.
    if (type == "ships" && state.helper_group.find("objective_ships_") == not_found) type = "boats";
    state.out << "Objective type: " << type << '\n';

    const std::string group_name = std::string(template_names::OBJECTIVES) + type;
    const std::string group = state.template_group(group_name, "the joined template");
    const std::string prefix = side_key("objective_" + type + "_", side);

    // Variants are counted by how often their prefix occurs in the text. Three occurrences mean
    // that _1, _2 and _3 must exist, so templates have to number them without gaps and use the
    // prefix nowhere else in the group; otherwise a draw can ask for a variant that is not there.
    const auto variant_count = static_cast<std::int64_t>(count_occurrences(group, prefix));
    if (variant_count == 0)
        throw GenerationError("no variant " + in_quotes(prefix + "_<n>") + " in template group " +
                              in_quotes(group_name) + " of the joined template");
    const std::string variant_name = prefix + "_" + std::to_string(state.random.between(1, variant_count));
    const std::string variant =
        require_group(group, variant_name, "template group " + in_quotes(group_name));
    state.out << "Objective id: " << variant_name << '\n';

    // The same counting rule holds for the helper sites: numbered from 1, the prefix once for
    // each.
    const auto site_count = static_cast<std::int64_t>(count_occurrences(state.helper_group, prefix));
    if (site_count == 0)
        throw GenerationError("no helper site " + in_quotes(prefix + "_<n>") + " in " +
                              state.describe_helper_group());
    const std::optional<Position>& enemy_main = state.L_main[opposite(side)];
    // The other side's main target is known only in the second side's pass, so the first side
    // draws its site and the second takes the nearest one. Choosing the nearest uses up no random
    // number. Secondary objectives are drawn in both passes.
    const std::int64_t site_number = i == 0 && enemy_main
                                         ? nearest_site(state, prefix, site_count, *enemy_main)
                                         : state.random.between(1, site_count);
    const std::string site_name = prefix + "_" + std::to_string(site_number);
    const std::string site = state.helper_subgroup(site_name);
    state.out << "Objective location index:  " << site_number << '\n';

    const std::string in_site = "helper subgroup " + in_quotes(site_name);
    const std::string in_variant =
        "variant " + in_quotes(variant_name) + " of template group " + in_quotes(group_name);
    const Position target = require_coords(site, "primary_target", "helper point", in_site);
    const Position anchor = require_coords(variant, "primary_objective", "block", in_variant);
    // The shift carries the variant's "primary_objective" block onto the site's "primary_target"
    // point: with the block at x 1000 and the point at x 5000, x grows by 4000 throughout the
    // group.
    std::string placed = move_group(variant, target - anchor, target);

    // Vehicles start from a helper point of their own. This has to follow the move, which would
    // shift the waypoint away from that point again.
    if (type == "vehicles") {
        const Position start = require_coords(site, "WP1", "helper point", in_site);
        if (placed.find("WP1") == not_found)
            throw GenerationError("block \"WP1\" not found in " + in_variant);
        placed = set_coords(placed, start, "WP1");
    }
    state.mission_objective[side][i] = std::move(placed);

    // The first objective is the main one: it alone sets L_main, which the other side's pass
    // reads, and moves the side's icon. The first two get anti-aircraft sites, each from its own
    // name range; later ones get none here.
    if (i == 0) {
        // The icon goes to the coordinates of the site group itself, while L_main holds the
        // "primary_target" point within it.
        state.pos_group = get_group_coords(site);
        state.L_main[side] = target;
        const std::string icon_label = side_key("Objective_", side);
        std::string icon_index;
        try {
            // The icon is found through its label text, and the index found then serves as the
            // name by which set_coords() finds its block.
            icon_index = find_icon_index(state.labels, state.mission_logic, icon_label);
        } catch (const GenerationError& error) {
            throw GenerationError("objective icon of the Logic group: " + std::string(error.what()));
        }
        state.mission_logic = set_coords(state.mission_logic, state.pos_group, icon_index);
        // Type is the one after the fallback to boats, so the defences suit what was really
        // placed.
        const std::string_view defences = on_own_ground(type) ? OWN_SITE_DEFENCES : TARGET_DEFENCES;
        fill_AAA_sites(state, site, side_key(std::string(defences), side) + "_");
    } else if (i == 1) {
        const std::string_view defences = on_own_ground(type) ? OWN_SITE_DEFENCES_2 : TARGET_DEFENCES_2;
        fill_AAA_sites(state, site, side_key(std::string(defences), side) + "_");
    }
}

// The text with the first "Enabled = " value after every "MCU_Icon" set to "1". Each search for
// the next icon goes on 10 characters past the previous one. An icon without a field of its own
// shares the next icon's field, which is then found once and rewritten once, so the text is
// scanned and built in one pass.
std::string enable_icons(std::string_view text) {
    constexpr std::string_view icon = "MCU_Icon";
    constexpr std::string_view field = "Enabled = ";
    std::string result;
    result.reserve(text.size());
    std::size_t kept = 0;           // text before this offset is already in the result
    std::size_t value = not_found;  // the field found for the previous icon
    for (std::size_t at = text.find(icon); at != not_found;
         at = at + 10 < text.size() ? text.find(icon, at + 10) : not_found) {
        // The last field found is searched for again only once the icon has passed it. This keeps
        // the work linear in the length of the text, even with many icons in front of one field.
        if (value == not_found || value < at) value = text.find(field, at);
        // No field after this icon means none after any later icon either, so the search can end.
        if (value == not_found) break;
        if (value < kept) continue;  // already rewritten for an earlier icon
        const std::size_t begin = value + field.size();
        const std::size_t end = text.find(';', begin);
        if (end == not_found) break;
        // Copies up to and including "Enabled = ", adds the new value and goes on from the
        // semicolon. With the field at offset 100 and the value "0", begin is 110 and end is 111:
        // the character at 110 is dropped and kept becomes 111.
        result.append(text.substr(kept, begin - kept)).append("1");
        kept = end;
    }
    // Adds the untouched rest, which is the whole text when no icon was found.
    result.append(text.substr(kept));
    return result;
}

}  // namespace

void resolve_scenarios(GenerationState& state) {
    const MapInfo& map = require_map(state.mission_map);
    std::string offered;
    // The map's scenarios that a random choice may yield; a scenario can be offered by the map
    // without being drawn.
    std::vector<Scenario> drawable;
    for (const Scenario scenario : map.scenarios) {
        offered += (offered.empty() ? "" : ", ") + scenario_code_text(scenario);
        if (scenario_info(scenario).drawn) drawable.push_back(scenario);
    }
    state.out << "Scenarios in this map [" << offered << "]\n";

    for (const Side side : BOTH_SIDES) {
        const KeyAt key{settings_keys::SCENARIO, side};
        const long long code = state.settings.whole(key);
        const std::optional<Scenario> chosen = find_scenario(code);
        // A known code is not enough: the scenario must also be one that can be generated. The
        // refusal lists the codes of the whole table, not just those of this map.
        if (!chosen || !scenario_info(*chosen).generated) {
            std::vector<std::string> allowed;
            for (const ScenarioInfo& scenario : SCENARIOS)
                if (scenario.generated) allowed.push_back(std::to_string(scenario.code));
            state.settings.refuse(key, state.settings.text(key), allowed);
        }
        state.random_config[side] = *chosen == Scenario::random;
        if (state.random_config[side]) {
            if (drawable.empty())
                throw GenerationError(state.settings.describe(key) + " asks for a random scenario, but map " +
                                      in_quotes(map.name) + " offers none to draw");
            state.scenario[side] = state.random.choice(drawable);
            // A random scenario on either side sets both plane choices, not just that side's own.
            state.plane_blue_c = ANY_AIRCRAFT;
            state.plane_red_c = ANY_AIRCRAFT;
        } else {
            state.scenario[side] = *chosen;
        }
        // Cleared for both sides before any placing, so that a target found by place_objective()
        // is one of this generation.
        state.L_main[side].reset();
    }

    // A patrolling Allied side goes second so that it patrols near the Axis target.
    const bool allied_first = state.scenario[Side::allied] != Scenario::patrol;
    // Only the Allied scenario decides: if it is a patrol the Axis goes first, even when the Axis
    // patrols too.
    state.side_first = allied_first ? Side::allied : Side::axis;
    state.side_second = opposite(state.side_first);
}

// Must run before place_objectives(), which takes the number of objectives from nobj. The theatre
// has to be resolved already, because the country code is looked up in it.
void open_side_pass(GenerationState& state, Side side) {
    const std::string side_text(side_name(side));
    state.other_side = opposite(side);

    const KeyAt country_key{settings_keys::COUNTRY, side};
    const std::string& country = state.settings.text(country_key);
    const std::string_view code =
        require_country_code(side_text, state.theatre, country, state.settings.describe(country_key));
    state.country_flight[side] = std::string(code);
    state.out << "Country: " << code << " (" << country << ")\n";

    std::string& logic = state.mission_logic;
    if (state.scenario[side] == Scenario::patrol) {
        // Gives the patrol branch of the mission logic a chance of 100 and the attack branch 0.
        // Each call looks up its own offset in the current text, since the replacement before it
        // may have changed the length; an offset kept from earlier could point to the wrong place.
        logic = replace_substr(logic, "Random = ", ";", "100", logic.find("patrol_objective_" + side_text));
        logic = replace_substr(logic, "Random = ", ";", "0", logic.find("attack_objective_" + side_text));
    }
    if (state.game_type == GameType::dogfight) {
        state.nobj[side] = OBJECTIVES_PER_SIDE_DOGFIGHT;
        // The counter in the mission logic must agree with nobj, or the total would not match the
        // objectives placed.
        logic = replace_substr(logic, "Counter = ", ";", std::to_string(OBJECTIVES_PER_SIDE_DOGFIGHT),
                               logic.find("objective_total_" + side_text));
    } else {
        state.nobj[side] = OBJECTIVES_PER_SIDE;
    }

    state.out << "Scenario " << side_text << " : " << scenario_code(state.scenario[side]) << '\n';
    state.out << "Time of day: " << state.time_new << '\n';
    state.out << "Number of objectives: " << state.nobj[side] << '\n';
}

void place_objectives(GenerationState& state, Side side) {
    state.objective_types = choose_objective_types(state, side);
    for (std::size_t i = 0; i < state.objective_types.size(); ++i)
        place_objective(state, side, i, state.objective_types[i]);
    // The first type stands for the side in the orders text. It is taken from the chosen list, so
    // the fallback from ships to boats does not show in it.
    state.objective_type = state.objective_types.empty() ? "" : state.objective_types.front();
}

// Needs place_objectives() to have run for the same side, since it reads objective_type and the
// first placed objective.
void write_situation_and_altitude(GenerationState& state, Side side) {
    const bool patrol = state.scenario[side] == Scenario::patrol;
    const std::string& type = state.objective_type;
    // A patrol is described as such whatever objective was placed; the type matters only for the
    // other scenarios.
    const ObjectiveDescription& description = require_objective_description(patrol ? "patrol" : type);
    const std::string_view situation =
        state.random.choice(std::span<const std::string_view>(description.situations));
    std::string text = "<b>Situation: </b>" + std::string(situation) + "<br><b>Your orders: </b>";
    if (patrol)
        text += "Patrol the lines between the two waypoints indicated on the map.<br>";
    else
        text += "Complete the " + type +
                " objective as marked on the map. A secondary objective is also shown on the map.<br>";
    state.mission_objective_desc[side] = std::move(text);

    const int base = state.settings.choice({settings_keys::PLANE_ALTITUDE, side}, ALTITUDE_BASES).value;
    const auto extra = state.random.between(ALTITUDE_EXTRA.low, ALTITUDE_EXTRA.high);
    const double factor = state.theatre == THEATRE_WW1 ? ALTITUDE_FACTOR_WW1 : ALTITUDE_FACTOR;
    // The factor scales the random extra as well as the base: a base of 2000, an extra of 300 and
    // a factor of 0.5 would give 1150.
    state.altitude_target = static_cast<double>(base + extra) * factor;

    // Read back from the placed text, so that the waypoint lies where the objective was moved to.
    // Only its height is then replaced by the flight altitude.
    state.wp_target = require_coords(state.mission_objective[side][0], "primary_objective", "block",
                                     "the placed primary objective of side " + in_quotes(side_name(side)));
    state.wp_target.y = state.altitude_target;
}

// Belongs after both sides are placed, because place_objective() overwrites the texts changed
// here. Running it again changes nothing more.
void reveal_objective_icons(GenerationState& state) {
    if (!state.enemy_objective_visible) return;
    for (const Side side : BOTH_SIDES) {
        // A negative count is raised to 0 before the cast, which would turn it into a huge number;
        // the size then caps it, so a count of 2 with 5 slots handles the first 2.
        const auto count = std::min<std::size_t>(static_cast<std::size_t>(std::max(state.nobj[side], 0)),
                                                 state.mission_objective[side].size());
        for (std::size_t k = 0; k < count; ++k)
            state.mission_objective[side][k] = enable_icons(state.mission_objective[side][k]);
    }
}

}  // namespace sortiemill
