// The routes and the AI traffic of a period: the icon blocks and labels of each side's flight
// plan, the patrol points, the AI flights of the group "Patrols" and their start points.

#include <algorithm>
#include <array>

#include "data/flight_plan_tables.h"
#include "data/template_names.h"
#include "generator/flight_plan.h"
#include "generator/route_icons.h"
#include "check/template_check_internal.h"
#include "toolkit/mission_text.h"

namespace sortiemill::template_check {
namespace {

// The route's six icons and the air start's seventh.
constexpr std::size_t FLIGHT_PLAN_ICONS = STRIKE_ROUTE_ICONS.size() + 1;

struct AiFlight {
    std::string_view kind;
    int number;
};
// Each side needs all four, so two sides make eight flights in total.
constexpr std::array<AiFlight, 4> AI_FLIGHTS{{{"fighters", 1}, {"fighters", 2}, {"bombers", 1}, {"lonewulf", 1}}};

// The same name serves for the flight's group in "Patrols" and for its start point among the
// helpers, so both lookups must build it here. The entry {"fighters", 2} gives "fighters_", the
// side's text and "_2".
std::string ai_flight_name(const AiFlight& flight, Side side) {
    return std::string(flight.kind) + "_" + side_text(side) + "_" + std::to_string(flight.number);
}

// The icon blocks taken in route order exactly as the generator takes them, and their labels.
void check_flight_plan(const PeriodTemplates& templates, Findings& findings, Side side) {
    // Works on a copy, because taking the group and its icons changes the state and `prepared` is
    // shared with the other checks. `prepared` must be set.
    GenerationState state = *templates.prepared;
    if (!findings.attempt([&] { take_flight_plan_group(state, side); })) return;
    const std::string name = std::string(template_names::FLIGHT_PLAN) + side_text(side);
    const std::string& plan = state.mission_fp;
    // A head is the word with a line break right after it; any other use adds to mentions alone.
    // Seven blocks and one name containing the word give 7 against 8, which is reported.
    const long long heads = count_of(plan, "MCU_Icon\n"), mentions = count_of(plan, "MCU_Icon");
    if (heads != mentions)
        findings.add(describe_template_group(name) + " holds \"MCU_Icon\" " + std::to_string(mentions) +
                     " times but only " + std::to_string(heads) +
                     " icon blocks: the text may stand only as their heads");

    for (std::size_t k = 1; k <= FLIGHT_PLAN_ICONS; ++k) {
        FlightPlanIcon icon;
        // The blocks are taken one after another from the same state, so a failure ends the loop
        // instead of repeating for the icons that remain.
        if (!findings.attempt([&] { icon = next_flight_plan_icon(state, side); })) break;
        const std::string what = "icon block " + std::to_string(k) + " of " + describe_template_group(name);
        // Only the success of the call matters here. Name and description are tried separately, so
        // that a fault in one does not hide a fault in the other.
        findings.attempt([&] { set_label(templates.labels, icon.lcname, "", "LCName of " + what); });
        findings.attempt([&] { set_label(templates.labels, icon.lcdesc, "", "LCDesc of " + what); });
        // Each block taken leaves one more entry in the state that the next call receives.
        state.icons.emplace_back();
    }
}

// The patrol points of a side: at least two, each found in the helper group (whose fields the AI
// flights read) and in "helpers_patrols" (where a route measures them). Returns their number.
long long check_patrol_points(const PeriodTemplates& templates, Findings& findings, Ground& ground, Side side,
                              const std::optional<std::string>& patrol_group) {
    const std::string prefix = template_names::side_prefix(template_names::PATROL_POINT, side);
    // The helpers must be present, which the caller tests. The count sets the numbers asked for
    // below, so a gap in the numbering shows up as a missing point.
    const long long points = count_of(*templates.helpers, prefix);
    if (points < 2)
        findings.add(describe_helpers(templates) + " has " + std::to_string(points) + " patrol points " +
                     in_quotes(prefix) + "; a patrol needs at least two");
    for (long long n = 1; n <= points; ++n) {
        const std::string name = numbered(prefix, n);
        // Only points with a readable pose become markers of the side's ground, which the check of
        // the sides relies on.
        if (auto pose = require_point(findings, *templates.helpers, name, "helper point", describe_helpers(templates)))
            ground.markers[side].push_back({name, *pose});
        // A missing subgroup was reported by the caller, so its points are not reported one by
        // one.
        if (patrol_group)
            require_point(findings, *patrol_group, name, "helper point", describe_subgroup(template_names::HELPERS_PATROLS));
    }
    return points;
}

// `patrol_points` is empty when the period has no helper group; the waypoints are then not
// compared with the patrol points.
void check_ai_flight(Findings& findings, std::string_view patrols, const AiFlight& ai, Side side,
                     std::optional<long long> patrol_points) {
    const std::string name = ai_flight_name(ai, side);
    const auto flight = require_group_in(findings, patrols, name, "flight group", describe_template_group(template_names::PATROLS));
    if (!flight) return;
    const std::string where = describe_template_group(name);
    static constexpr std::array<std::string_view, 1> FIELDS{"Skin = \"\""};
    // Fields are matched as text together with their values, so a bomber block with "PayloadId =
    // 3" is reported as lacking "PayloadId = 0".
    static constexpr std::array<std::string_view, 3> BOMBER_FIELDS{"Skin = \"\"", "PayloadId = 0", "WMMask = 1"};
    if (ai.kind == "bombers")
        check_flight_aircraft(findings, *flight, name, "Plane_", BOMBER_FIELDS);
    else
        check_flight_aircraft(findings, *flight, name, "Plane_", FIELDS);
    if (flight->find("Speed = ") == not_found) findings.add(where + " has no field \"Speed = \"");

    const long long waypoints = count_of(*flight, "Area_");
    if (waypoints < 2)
        findings.add(where + " has " + std::to_string(waypoints) +
                     " waypoints \"Area_\"; an AI flight needs at least two");
    for (long long k = 1; k <= waypoints; ++k)
        require_point(findings, *flight, numbered("Area_", k), "waypoint", where);
    // Equal numbers pass; five waypoints against four patrol points are reported.
    if (patrol_points && waypoints > *patrol_points)
        findings.add(where + " has " + std::to_string(waypoints) + " waypoints \"Area_\" but side " +
                     in_quotes(side_text(side)) + " has only " + std::to_string(*patrol_points) + " patrol points");
    // Every such block is followed by the "Random = " field that sets the chance.
    for (std::string_view marker : {"intercept_random", "Switch_1"}) {
        // Looking from the last marker is enough: a field that follows it also follows every
        // earlier one. A flight without the marker passes.
        const std::size_t last = flight->rfind(marker);
        if (last != not_found && flight->find("Random = ", last) == not_found)
            findings.add("no field \"Random = \" after the last " + in_quotes(marker) + " in " + where);
    }
}

}  // namespace

// The flight plans come from the prepared state and are checked even when the helpers or the
// "Patrols" group are missing. The groups are fetched once, before the loop over the sides, and
// each missing one gives a single finding and switches off the checks that read it.
void check_flight_plans_and_patrols(const PeriodTemplates& templates, Findings& findings, Ground& ground) {
    for (Side side : BOTH_SIDES) check_flight_plan(templates, findings, side);

    std::optional<std::string> patrol_group, ai_group;
    if (templates.helpers) {
        patrol_group = require_group_in(findings, *templates.helpers, template_names::HELPERS_PATROLS, "helper subgroup",
                                        describe_helpers(templates));
        ai_group = require_group_in(findings, *templates.helpers, template_names::HELPERS_AI, "helper subgroup",
                                    describe_helpers(templates));
    }
    const auto patrols = require_group_in(findings, templates.joined, template_names::PATROLS, "template group", IN_THE_TEMPLATES);
    for (Side side : BOTH_SIDES) {
        // Stays empty without helpers, which differs from a count of 0: zero points would make
        // every flight with waypoints look too long.
        std::optional<long long> points;
        if (templates.helpers) points = check_patrol_points(templates, findings, ground, side, patrol_group);
        for (const AiFlight& ai : AI_FLIGHTS) {
            if (patrols) check_ai_flight(findings, *patrols, ai, side, points);
            // Independent of the flight group, so a start point is required even when the flight
            // itself is missing.
            if (ai_group)
                require_point(findings, *ai_group, ai_flight_name(ai, side), "helper point",
                              describe_subgroup(template_names::HELPERS_AI));
        }
    }
}

}  // namespace sortiemill::template_check
