// The ground of a period: smoke sites, the anti-aircraft pool and the helper points it is
// placed on, transport columns, objective variants and their sites, and the objective markers of
// the Logic group.

#include <algorithm>

#include "data/ground_defence_tables.h"
#include "data/template_names.h"
#include "data/objective_tables.h"
#include "check/template_check_internal.h"
#include "toolkit/joining.h"
#include "toolkit/mission_text.h"

namespace sortiemill::template_check {
namespace {

// This is wording for findings only; the pool's text itself comes from anti_aircraft_pool.
constexpr std::string_view POOL = "the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\")";

// Both sides of the pairing are checked: the helper points that exist, and the smoke subgroups
// that are to stand on them. The helpers are dereferenced without a test, so the caller must have
// made sure they are present.
void check_smoke(const PeriodTemplates& templates, Findings& findings) {
    const std::string& helpers = *templates.helpers;
    // A missing smoke group is reported here, but it does not end the check yet, because the
    // helper points can be judged without it.
    const auto smoke = require_group_in(findings, templates.joined, template_names::SMOKE, "template group", IN_THE_TEMPLATES);
    const long long points = count_of(helpers, "smoke_pos_");
    // Each number from 1 up to the count is looked up by name, so the points must be numbered from
    // 1 without gaps.
    for (long long s = 1; s <= points; ++s)
        require_point(findings, helpers, numbered("smoke_pos_", s), "helper point", describe_helpers(templates));
    if (!smoke) return;
    const long long sites = count_of(*smoke, "smoke_");
    // Spare points are fine, spare subgroups are not: 3 subgroups with 2 points give a finding, 2
    // subgroups with 3 points give none.
    if (sites > points)
        findings.add(describe_template_group(template_names::SMOKE) + " holds " + std::to_string(sites) +
                     " subgroups \"smoke_\" but " + describe_helpers(templates) + " has only " +
                     std::to_string(points) + " points \"smoke_pos_\"");
    for (long long i = 1; i <= sites; ++i)
        require_group_in(findings, *smoke, numbered("smoke_", i), "subgroup", describe_template_group(template_names::SMOKE));
}

// Guns, machine-gun posts and balloons put on random helper points of their side.
void check_random_defences(const PeriodTemplates& templates, Findings& findings, Ground& ground,
                           const std::optional<std::string>& pool) {
    // The helpers must be present here as well, while the pool may be empty, which limits the
    // check to the helper points.
    const std::string& helpers = *templates.helpers;
    for (Side side : BOTH_SIDES) {
        for (const RandomDefenceKind& kind : RANDOM_DEFENCES) {
            const std::string helper_prefix = std::string(kind.helper_prefix) + side_text(side) + "_";
            const std::string pool_prefix = std::string(kind.pool_prefix) + side_text(side) + "_";
            // Both prefixes end in the side and an underscore, so the count covers one side's
            // points of one kind and the names tried below are that prefix plus a number.
            const long long points = count_of(helpers, helper_prefix);
            if (points == 0) continue;  // the generator places none of this kind for the side
            for (long long s = 1; s <= points; ++s) {
                const std::string name = numbered(helper_prefix, s);
                // A point that is found is also handed on in ground.markers under its side. This
                // happens before the pool is tested, so the markers are complete even when there
                // is no pool.
                if (auto pose = require_point(findings, helpers, name, "helper point", describe_helpers(templates)))
                    ground.markers[side].push_back({name, *pose});
            }
            // Without a pool there are no subgroups to compare with the points, but the remaining
            // kinds still have points to check and record.
            if (!pool) continue;
            const long long sites = count_of(*pool, pool_prefix);
            if (sites > points)
                findings.add(std::string(POOL) + " holds " + std::to_string(sites) + " subgroups " +
                             in_quotes(pool_prefix) + " but " + describe_helpers(templates) + " has only " +
                             std::to_string(points) + " points " + in_quotes(helper_prefix));
            // The subgroups are looked up even after a surplus was reported, so one run shows both
            // the wrong count and any gap in the numbering.
            for (long long i = 1; i <= sites; ++i) {
                const std::string name = numbered(pool_prefix, i);
                const auto site = require_group_in(findings, *pool, name, "pool subgroup", POOL);
                // Only a kind placed by its anchor needs the "primary_objective" block inside the
                // subgroup; for other placements its absence is no finding.
                if (site && kind.placement == SitePlacement::anchor_on_point)
                    require_point(findings, *site, "primary_objective", "block", "pool subgroup " + in_quotes(name));
            }
        }
    }
}

// Counts and then looks up each side's columns in the period's own transport group. The group is
// dereferenced untested, so it may be called only when templates.transports is set.
void check_transports(const PeriodTemplates& templates, Findings& findings) {
    const std::string where = "transport group " + in_quotes(std::string(template_names::TRANSPORTS) + templates.period);
    for (Side side : BOTH_SIDES) {
        const std::string prefix = "transport_" + side_text(side);
        const long long columns = count_of(*templates.transports, prefix);
        // Too few columns is a finding of its own; the columns that do exist are still looked up
        // below, and more than the needed number is accepted.
        if (columns < TRANSPORT_COLUMNS_PER_SIDE)
            findings.add(where + " holds " + std::to_string(columns) + " columns " + in_quotes(prefix) + " but " +
                         std::to_string(TRANSPORT_COLUMNS_PER_SIDE) + " are needed for " + side_text(side));
        for (long long m = 1; m <= columns; ++m)
            require_group_in(findings, *templates.transports, numbered(prefix + "_", m), "transport column", where);
    }
}

// Every map icon of a variant is switched on through the first "Enabled = " after its head.
void check_variant_icons(Findings& findings, std::string_view variant, std::string_view where) {
    // The running number serves the message alone, so a maintainer can tell which of several icons
    // lacks the field.
    std::size_t count = 0;
    // The line break in the search text keeps longer names that merely begin with MCU_Icon from
    // matching. Restarting one character after the last match is what moves the loop on to the
    // next icon.
    for (std::size_t at = variant.find("MCU_Icon\n"); at != not_found; at = variant.find("MCU_Icon\n", at + 1)) {
        ++count;
        // The field is searched for within the icon's own block, so an "Enabled = " belonging to a
        // later block cannot hide that this one has none.
        const auto icon = find_block(variant, "MCU_Icon", at);
        if (icon && icon->find("Enabled = ") == not_found)
            findings.add("map icon " + std::to_string(count) + " of " + std::string(where) +
                         " has no field \"Enabled = \"");
    }
}

// Checks one type from the settings for both sides: its briefing texts, the variants in its
// template group, and the helper sites where they can be placed. Sites with a usable target point
// are added to ground.objective_sites.
void check_objective_type(const PeriodTemplates& templates, Findings& findings, Ground& ground, const std::string& type,
                          const std::optional<std::string>& pool) {
    // Where no site of "ships" exists, the generator places "boats" instead.
    const bool no_ship_sites = templates.helpers && templates.helpers->find("objective_ships_") == not_found;
    // From here on two names are in use. For "ships" without ship sites the group, variants and
    // sites are those of "boats", while the briefing texts and the own-ground test still go by
    // "ships". Without helpers nothing is known of the sites, so the name stays as it is.
    const std::string placed = type == "ships" && no_ship_sites ? "boats" : type;
    if (!find_objective_description(type))
        findings.add("objective type " + in_quotes(type) + " of the settings has no situation texts for the briefing");
    const std::string group_name = std::string(template_names::OBJECTIVES) + placed;
    // A missing group only skips the variants below; the helper sites of the type are checked all
    // the same.
    const auto group = require_group_in(findings, templates.joined, group_name, "template group", IN_THE_TEMPLATES);

    for (Side side : BOTH_SIDES) {
        const std::string prefix = "objective_" + placed + "_" + side_text(side);
        if (group) {
            const long long variants = count_of(*group, prefix);
            if (variants == 0)
                findings.add("no variant " + in_quotes(prefix + "_<n>") + " in " + describe_template_group(group_name));
            for (long long n = 1; n <= variants; ++n) {
                const std::string name = numbered(prefix + "_", n);
                const auto variant =
                    require_group_in(findings, *group, name, "variant", describe_template_group(group_name));
                // The blocks inside a variant can be checked only when its subgroup was found; its
                // absence has been reported already.
                if (!variant) continue;
                const std::string where = "variant " + in_quotes(name);
                require_point(findings, *variant, "primary_objective", "block", where);
                // Vehicles need the waypoint "WP1" twice, in the variant here and as a helper
                // point in each site further down.
                if (placed == "vehicles") require_point(findings, *variant, "WP1", "block", where);
                check_variant_icons(findings, *variant, where);
            }
        }
        if (!templates.helpers) continue;
        const long long sites = count_of(*templates.helpers, prefix);
        if (sites == 0)
            findings.add("no helper site " + in_quotes(prefix + "_<n>") + " in " + describe_helpers(templates));
        for (long long d = 1; d <= sites; ++d) {
            const std::string name = numbered(prefix + "_", d);
            const auto site =
                require_group_in(findings, *templates.helpers, name, "helper subgroup", describe_helpers(templates));
            if (!site) continue;
            // A site is recorded only with a position for its target, so every entry added here
            // has a usable one.
            if (auto target = require_point(findings, *site, "primary_target", "helper point", describe_subgroup(name)))
                ground.objective_sites.push_back({placed, side, {name, *target}});
            if (placed == "vehicles") require_point(findings, *site, "WP1", "helper point", describe_subgroup(name));
            // The site may hold a side's first or second objective; one on the side's own ground is
            // defended by its own guns.
            const bool own = on_own_ground(type);
            // Each of the two names is completed with the side and an underscore, so every site is
            // checked against two sets of defences.
            for (const std::string_view defences : {own ? OWN_SITE_DEFENCES : TARGET_DEFENCES,
                                                    own ? OWN_SITE_DEFENCES_2 : TARGET_DEFENCES_2})
                check_site_defences(findings, *site, name, std::string(defences) + side_text(side) + "_", pool);
        }
    }
}

// These markers belong to the Logic group and not to an objective type, so one pass over both
// sides is enough.
void check_objective_markers(const PeriodTemplates& templates, Findings& findings) {
    const auto logic = require_group_in(findings, templates.joined, template_names::LOGIC, "template group", IN_THE_TEMPLATES);
    if (!logic) return;
    const std::string where = describe_template_group(template_names::LOGIC);
    for (Side side : BOTH_SIDES) {
        require_field_after(findings, *logic, "patrol_objective_" + side_text(side), "Random = ", where);
        require_field_after(findings, *logic, "attack_objective_" + side_text(side), "Random = ", where);
        require_field_after(findings, *logic, "objective_total_" + side_text(side), "Counter = ", where);
        // The index found is not used; the call is made for the failure it may raise, which
        // attempt turns into a finding so that the other side is still checked.
        findings.attempt([&] { find_icon_index(templates.labels, *logic, "Objective_" + side_text(side)); },
                         "objective icon of " + where);
    }
}

}  // namespace

// The order follows what each check depends on: pool groups and transports need no helpers and
// come first, then everything that dereferences the helpers.
void check_ground_defences(const PeriodTemplates& templates, Findings& findings, Ground& ground) {
    for (std::string_view pool : {"AAA_allied", "AAA_axis"})
        require_group_in(findings, templates.joined, pool, "template group", IN_THE_TEMPLATES);
    if (templates.transports) check_transports(templates, findings);
    if (!templates.helpers) return;
    check_smoke(templates, findings);
    check_random_defences(templates, findings, ground, anti_aircraft_pool(templates));
}

// Runs the type check once per distinct type, with one pool shared by all of them, and the marker
// check once at the end.
void check_objectives(const PeriodTemplates& templates, Findings& findings, Ground& ground) {
    const auto pool = anti_aircraft_pool(templates);
    std::vector<std::string> done;
    for (const std::string& type : templates.objective_types) {
        // The settings may name a type more than once. For "ships", "vehicles", "ships" the third
        // entry is skipped; otherwise its findings and its recorded sites would appear twice.
        if (std::find(done.begin(), done.end(), type) != done.end()) continue;
        done.push_back(type);
        check_objective_type(templates, findings, ground, type, pool);
    }
    check_objective_markers(templates, findings);
}

}  // namespace sortiemill::template_check
