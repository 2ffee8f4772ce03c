// The ground truth of a period's templates: bridge targets beside the bridges that stand, and,
// against the editor's own missions of the map, airfields on their real runways and the editor's
// bridges under the ways of the transport columns.

#include <algorithm>
#include <cmath>
#include <limits>

#include "check/ground_facts.h"
#include "check/template_check_internal.h"
#include "toolkit/block.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill::template_check {
namespace {

struct Point {
    double x, z;
};

// Projects p onto the line from a to b and clamps the position t to 0..1, so a point beyond an end
// is measured to that end. With a (0, 0), b (100, 0) and p (130, 40), t is 1.3 before the clamp
// and 1 after it, and the distance is hypot(30, 40) = 50.
double segment_distance(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double length2 = dx * dx + dz * dz;
    // A segment whose ends coincide takes t = 0 and is measured as the point a; the division would
    // otherwise be 0 / 0.
    const double t = length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / length2, 0.0, 1.0);
    return std::hypot(p.x - a.x - t * dx, p.z - a.z - t * dz);
}

double runway_distance(Point p, const ChartedRunway& runway) {
    return segment_distance(p, {runway.x0, runway.z0}, {runway.x1, runway.z1});
}

// Rounds to whole metres for messages only. An offset of 30.4 breaks a limit of 30 and still reads
// "30 m".
std::string metres(double value) { return std::to_string(std::lround(value)) + " m"; }

// Takes the first Name in the block, or an empty string when there is none.
std::string name_of(std::string_view block) {
    constexpr std::string_view marker = "Name = \"";
    const std::size_t at = block.find(marker);
    if (at == std::string_view::npos) return {};
    const std::size_t end = block.find('"', at + marker.size());
    return std::string(block.substr(at + marker.size(), end - at - marker.size()));
}

// The first word of a block, "Vehicle" for a block that opens with that word and a line break. The
// result is a view into `block`, which must outlive it.
std::string_view type_of(std::string_view block) {
    const std::size_t start = block.find_first_not_of(" \r\n");
    if (start == std::string_view::npos) return {};
    const std::size_t end = block.find_first_of(" \r\n", start);
    return block.substr(start, end - start);
}

void check_bridge_targets(const Ground& ground, const std::vector<StandingBridge>& standing, Findings& findings) {
    for (const Ground::Site& site : ground.objective_sites) {
        if (site.type != "bridge") continue;
        const Position& at = site.target.pose;
        for (const StandingBridge& bridge : standing) {
            const double apart = std::hypot(bridge.x - at.x, bridge.z - at.z);
            // The limit itself passes: 30.0 m apart is accepted, 29.9 m is reported. Height plays
            // no part, as only x and z are measured.
            if (apart >= BRIDGE_TARGET_CLEARANCE) continue;
            findings.add(describe_subgroup(site.target.name) + ": its \"primary_target\" stands " +
                         format_fixed(apart, 1) + " m" +
                         " from the bridge \"" + bridge.model +
                         "\" of the \"Static\" group: the bridge target would stand inside a standing bridge");
        }
    }
}

// Real runways near the middle of the template's runway are the candidates, and the one with the
// smallest offset is judged. An airfield without a candidate passes unreported.
void check_runways(const std::vector<ChartedRunway>& runways, const std::vector<const GroundFacts*>& reference,
                   Findings& findings) {
    for (const ChartedRunway& runway : runways) {
        const Point start{runway.x0, runway.z0}, end{runway.x1, runway.z1};
        const Point middle{(runway.x0 + runway.x1) / 2, (runway.z0 + runway.z1) / 2};
        double best = std::numeric_limits<double>::infinity();
        const ChartedRunway* nearest = nullptr;
        const GroundFacts* from = nullptr;
        for (const GroundFacts* mission : reference)
            for (const ChartedRunway& real : mission->runways) {
                if (runway_distance(middle, real) > REAL_RUNWAY_REACH) continue;
                // The worse of the two ends counts, so a runway that crosses the real one at an
                // angle is caught although its middle fits. Ends 10 m and 45 m away give an offset
                // of 45, over the limit of 30. Which end is called the start makes no difference.
                const double offset = std::max(runway_distance(start, real), runway_distance(end, real));
                // On a tie the earlier runway stays, so the message follows the order of the
                // reference missions.
                if (offset < best) best = offset, nearest = &real, from = mission;
            }
        if (nearest && best > RUNWAY_OFFSET)
            findings.add("airfield \"" + runway.airfield + "\" of the \"Airfields\" group: its runway lies " +
                         metres(best) + " from the real runway of \"" + nearest->airfield + "\" in " +
                         in_quotes(from->source) + ", which lies within " + metres(REAL_RUNWAY_REACH));
    }
}

// The way of each column on land: its first unit, then its waypoints in order.
void check_crossings(std::string_view transports, const std::vector<StandingBridge>& standing,
                     const std::vector<const GroundFacts*>& reference, Findings& findings) {
    // Numbers run from 1 on each side and stop at the first one missing: with groups 1, 2 and 4,
    // the fourth is not looked at.
    std::vector<std::string> columns;
    for (const Side side : BOTH_SIDES)
        for (long long n = 1;; ++n) {
            auto column = find_group(transports, numbered("transport_" + side_text(side) + "_", n));
            if (!column) break;
            columns.push_back(std::move(*column));
        }
    for (const std::string& column : columns) {
        const auto members = group2block(column);
        if (!members) continue;
        std::vector<Point> way;
        // A single ship anywhere in the column drops the whole column, so the way is judged only
        // after all members are read.
        bool afloat = false, started = false;
        for (const std::string& member : *members) {
            const std::string_view type = type_of(member);
            afloat = afloat || type == "Ship";
            // Only the first vehicle or train gives a point, and only if no waypoint came before
            // it; the others travel the same way. Two vehicles followed by two waypoints give
            // three points and so two legs.
            if ((!started && (type == "Vehicle" || type == "Train")) || type == "MCU_Waypoint") {
                const Block block(member);
                way.push_back({block.x, block.z});
                started = true;
            }
        }
        if (afloat) continue;
        // Each pair of neighbouring points is one leg; a way of fewer than two points has none. A
        // bridge near a bend can match two legs, but the equal messages are kept once by Findings.
        for (std::size_t k = 1; k < way.size(); ++k)
            for (const GroundFacts* mission : reference)
                for (const StandingBridge& bridge : mission->bridges) {
                    if (segment_distance({bridge.x, bridge.z}, way[k - 1], way[k]) > CROSSING_REACH) continue;
                    // Only the position is compared, so a bridge of another model at the same
                    // place will do.
                    const bool there = std::ranges::any_of(standing, [&](const StandingBridge& b) {
                        return std::hypot(b.x - bridge.x, b.z - bridge.z) <= CROSSING_REACH;
                    });
                    if (!there)
                        findings.add("column \"" + name_of(column) + "\" passes the bridge \"" + bridge.model +
                                     "\" of " + in_quotes(mission->source) + " at x " + metres(bridge.x) + ", z " +
                                     metres(bridge.z) + ", but the \"Static\" group holds no bridge within " +
                                     metres(CROSSING_REACH) + " of it");
                }
    }
}

}  // namespace

// The bridge targets need only the templates themselves, so they are checked before the reference
// missions are narrowed to this map and the function may return.
void check_ground_truth(const PeriodTemplates& templates, const Ground& ground,
                        const std::vector<GroundFacts>& reference, Findings& findings) {
    if (!templates.prepared) return;
    const GenerationState& state = *templates.prepared;
    const std::vector<StandingBridge> standing = read_ground_facts(state.mission_static).bridges;
    check_bridge_targets(ground, standing, findings);

    const std::string landscape = read_ground_facts(state.mission_options).landscape;
    // Holds pointers into `reference`, used only during this call. Templates without a landscape
    // match no mission, so two empty names do not count as the same map.
    std::vector<const GroundFacts*> same_map;
    for (const GroundFacts& mission : reference)
        if (!landscape.empty() && mission.landscape == landscape) same_map.push_back(&mission);
    if (same_map.empty()) return;
    check_runways(read_ground_facts(state.mission_airfields).runways, same_map, findings);
    check_crossings(state.transport_groups, standing, same_map, findings);
}

}  // namespace sortiemill::template_check
