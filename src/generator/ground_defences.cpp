/*
 * Builds the mission's smoke, anti-aircraft and transport texts by cutting numbered subgroups out
 * of template text and, except for transports, moving them onto named helper points.
 * place_ground_defences has to run before fill_AAA_sites, because it builds the pool
 * `mission_AAA_all` and empties `mission_AAA`, to which both then append. Names are counted by
 * prefix and then looked up as prefix plus a number from 1, so the numbering in the templates must
 * have no gaps. Random choices come from the state's shared source, so changing the order of draws
 * changes what a given seed produces. Too few points or subgroups end the generation with a
 * GenerationError.
 */
#include "generator/ground_defences.h"
#include "data/template_names.h"
#include "data/settings_keys.h"

#include <string>

#include "data/ground_defence_tables.h"
#include "generator/mission_settings.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

constexpr std::string_view JOINED_TEMPLATE = "the joined template";
constexpr std::string_view POOL = "the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\")";

// `helper group "Helpers_B"`, or a plain description before the period is known.
std::string helper_group_where(const GenerationState& state) {
    if (state.period.empty()) return "the helper group";
    return "helper group " + in_quotes(std::string(template_names::HELPERS) + state.period);
}

// Serves error texts only, so an empty period gives a plain phrase instead of a group name with
// its ending missing.
std::string transport_group_where(const GenerationState& state) {
    if (state.period.empty()) return "the transport group";
    return "transport group " + in_quotes(std::string(template_names::TRANSPORTS) + state.period);
}

// Turns an empty search result into an error naming both the subgroup and the text searched, so
// callers can use the returned text unchecked.
std::string require_subgroup(std::string_view text, std::string_view name, std::string_view where) {
    auto group = find_group(text, name);
    if (!group) throw GenerationError("subgroup " + in_quotes(name) + " not found in " + std::string(where));
    return std::move(*group);
}

// Offset of the first occurrence of a helper point's name; a point the text lacks is an error.
std::size_t require_point(std::string_view text, std::string_view name, std::string_view where) {
    const std::size_t at = text.find(name);
    if (at == not_found)
        throw GenerationError("helper point " + in_quotes(name) + " not found in " + std::string(where));
    return at;
}

// The offset is dropped: require_point is called first only so that a missing point is reported
// with its name and place before get_coords reads it.
Position point_pose(std::string_view text, std::string_view name, std::string_view where) {
    require_point(text, name, where);
    return get_coords(text, name);
}

// A position field's value as the helper point writes it, read after the point's name.
std::string point_field(std::string_view helper_group, std::size_t point_at, std::string_view marker,
                        std::string_view point_name) {
    try {
        // The search starts at the point's name, so fields of blocks written earlier in the helper
        // group are passed over. The value stays text and is never rounded through a number.
        return find_substr(helper_group, marker, ";", point_at);
    } catch (const GenerationError& error) {
        // find_substr is given only the marker and the offset, so the point's name is added here
        // for the message.
        throw GenerationError(std::string(error.what()) + " after helper point " + in_quotes(point_name));
    }
}

// The pool group of a side with every object at a rewritten level moved to the gunners' level.
std::string apply_gunner_level(const GenerationState& state, std::string pool, Side side) {
    const int level = state.settings.choice({settings_keys::AAA_GUNNERS, side}, AAA_GUNNER_LEVELS).value;
    const std::string target = "AILevel = " + std::to_string(level);
    // Only the levels listed in REWRITTEN_AAA_LEVELS change; objects at other levels keep theirs.
    // With a chosen level of 3 each listed field becomes "AILevel = 3", and a listed level equal
    // to the target is replaced by the same text.
    for (std::string_view level_field : REWRITTEN_AAA_LEVELS) pool = replace_all(pool, level_field, target);
    return pool;
}

// One kind of defence of one side put on helper points drawn without repetition.
void place_random_defences(GenerationState& state, Side side, const RandomDefenceKind& kind) {
    const std::string side_suffix = std::string(side_name(side)) + "_";
    const std::string helper_prefix = std::string(kind.helper_prefix) + side_suffix;
    const std::string pool_prefix = std::string(kind.pool_prefix) + side_suffix;
    const std::string where = helper_group_where(state);

    const auto points = static_cast<long long>(count_occurrences(state.helper_group, helper_prefix));
    // A helper group without points for this kind and side gets none of these defences. This must
    // precede the comparison below, which would otherwise refuse any pool that holds such sites.
    if (points == 0) return;
    const auto sites = static_cast<long long>(count_occurrences(state.mission_AAA_all, pool_prefix));
    // Every pool site of the kind is placed, each on a point of its own, so spare points are fine
    // but spare sites are not.
    if (sites > points)
        throw GenerationError("the anti-aircraft pool holds " + std::to_string(sites) + " subgroups " +
                              in_quotes(pool_prefix) + " but " + where + " has only " +
                              std::to_string(points) + " points " + in_quotes(helper_prefix));

    // With 8 points and 3 sites, three different point numbers are drawn; sites 1, 2 and 3 take
    // them in turn and five points stay empty.
    const auto drawn = state.random.sample(points, sites);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const std::string name = numbered(pool_prefix, static_cast<long long>(i) + 1);
        const std::string site = require_subgroup(state.mission_AAA_all, name, POOL);
        const Position point = point_pose(state.helper_group, numbered(helper_prefix, drawn[i]), where);
        if (kind.placement == SitePlacement::centre_on_point) {
            state.mission_AAA += position_group(site, point);
            continue;
        }
        if (site.find("primary_objective") == std::string::npos)
            throw GenerationError("block \"primary_objective\" not found in balloon subgroup " +
                                  in_quotes(name));
        // The site is shifted by the distance from its "primary_objective" block to the point, so
        // that block is the anchor rather than the group as a whole. An anchor at X 100 and a
        // point at X 1000 give a shift of 900 in X.
        const Position anchor = get_coords(site, "primary_objective");
        state.mission_AAA += move_group(site, point - anchor, point);
    }
}

}  // namespace

std::string create_simple_sites(RandomSource& random, const GroupIndex& template_groups,
                                std::string_view helper_group, std::string_view group_name,
                                std::string_view object_name, std::string_view site_name) {
    const std::string group = template_groups.require(group_name, JOINED_TEMPLATE);
    const std::string group_where = "template group " + in_quotes(group_name);
    const auto objects = static_cast<long long>(count_occurrences(group, object_name));
    const auto points = static_cast<long long>(count_occurrences(helper_group, site_name));
    // Each object needs its own point, so this is checked before drawing; 4 objects and 3 points
    // are refused.
    if (objects > points)
        throw GenerationError(group_where + " holds " + std::to_string(objects) + " subgroups " +
                              in_quotes(object_name) + " but the helper group has only " +
                              std::to_string(points) + " points " + in_quotes(site_name));

    std::string result;
    const auto drawn = random.sample(points, objects);
    // Objects are taken in number order and only the points are random, so every object of the
    // group appears once in the result.
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        std::string site =
            require_subgroup(group, numbered(object_name, static_cast<long long>(i) + 1), group_where);
        const std::string point = numbered(site_name, drawn[i]);
        const std::size_t point_at = require_point(helper_group, point, "the helper group");
        // Every block of the site stands on the point, its coordinates copied as written.
        for (std::string_view marker : {"XPos = ", "YPos = ", "ZPos = "})
            site = replace_substr(site, marker, ";", point_field(helper_group, point_at, marker, point), 0,
                                  false);
        result += site;
    }
    return result;
}

void place_ground_defences(GenerationState& state) {
    // Smoke draws from the random source before the guns do; moving this call would change the gun
    // positions for the same seed.
    state.mission_smoke = create_simple_sites(state.random, state.template_groups(), state.helper_group,
                                              template_names::SMOKE, "smoke_", "smoke_pos_");

    for (Side side : BOTH_SIDES)
        state.AAA_all[side] =
            state.template_group(side_key("AAA_", side), JOINED_TEMPLATE);
    // The levels are set while the sides are still separate texts, since each side has its own
    // setting and the replacement covers the whole text it is given. The field is moved into the
    // call, which reads nothing but the settings from the state.
    for (Side side : BOTH_SIDES)
        state.AAA_all[side] = apply_gunner_level(state, std::move(state.AAA_all[side]), side);
    state.mission_AAA_all = state.AAA_all.allied + state.AAA_all.axis;
    // Everything after this appends to `mission_AAA`, so it has to start empty.
    state.mission_AAA.clear();

    for (Side side : BOTH_SIDES)
        for (const RandomDefenceKind& kind : RANDOM_DEFENCES) place_random_defences(state, side, kind);
}

// Here the points decide the number, the reverse of the random defences: with 3 points and 5 pool
// subgroups, subgroups 1 to 3 are placed and 4 and 5 are left out. Nothing is drawn, and the pool
// is not used up, so another call with the same prefix places the same subgroups again.
void fill_AAA_sites(GenerationState& state, std::string_view site_group, std::string_view prefix) {
    const std::string site_where = "helper subgroup " + group_name(site_group);
    // Every occurrence of "AAA_" in the site group counts as a point, so no other name or text in
    // it may contain these letters; an extra one would make the loop look for a point that does
    // not exist.
    const auto points = static_cast<long long>(count_occurrences(site_group, "AAA_"));
    const auto sites = static_cast<long long>(count_occurrences(state.mission_AAA_all, prefix));
    if (points > sites)
        throw GenerationError(site_where + " has " + std::to_string(points) +
                              " points \"AAA_\" but the anti-aircraft pool holds only " +
                              std::to_string(sites) + " subgroups " + in_quotes(prefix));

    for (long long j = 1; j <= points; ++j) {
        const Position point = point_pose(site_group, numbered("AAA_", j), site_where);
        const std::string site = require_subgroup(state.mission_AAA_all, numbered(prefix, j), POOL);
        state.mission_AAA += position_group(site, point);
    }
}

void add_transports(GenerationState& state, Side side) {
    const std::string column_prefix = side_key("transport_", side);
    const std::string where = transport_group_where(state);
    const auto columns = static_cast<long long>(count_occurrences(state.transport_groups, column_prefix));
    // Columns are drawn without repetition, so fewer than needed cannot be made up by using one
    // twice.
    if (columns < TRANSPORT_COLUMNS_PER_SIDE)
        throw GenerationError(
            where + " holds " + std::to_string(columns) + " columns " + in_quotes(column_prefix) + " but " +
            std::to_string(TRANSPORT_COLUMNS_PER_SIDE) + " are needed for " + std::string(side_name(side)));

    // The columns are copied without being moved, so they stay where the template puts them.
    for (long long number : state.random.sample(columns, TRANSPORT_COLUMNS_PER_SIDE)) {
        std::string column =
            require_subgroup(state.transport_groups, numbered(column_prefix + "_", number), where);
        // The waters freeze in winter: a column's ship timer gets a chance of 0, so its ships stay.
        if (state.season == "winter") {
            const std::size_t timer = column.find("ship_timer");
            // The search begins at the timer's name, so "Random = " fields of earlier blocks keep
            // their values. A column without a ship timer passes through unchanged.
            if (timer != std::string::npos) column = replace_substr(column, "Random = ", ";", "0", timer);
        }
        // Appending lets the passes of both sides collect their columns in one text.
        state.mission_transports += column;
    }
}

}  // namespace sortiemill
