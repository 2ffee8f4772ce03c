// Where the points of a period lie: inside the map, and on the right side of the front.
//
// A side's ground is told from the points that the contract puts on it: its airfields and its
// random defence and patrol points. Where the "Lines_" group draws the front, a point lies on the
// side of the nearest drawn line that those points show to be a side's ground. Where it draws
// none, a point lies on the ground of the side whose nearest such point is nearer (an airfield
// measured without its own point). Objective sites must lie on the ground of the side their
// flights attack (a "resupply" site on the ground of the side that flies to it), airfields on
// their own side's.

#include <cmath>
#include <limits>

#include "check/template_check_internal.h"
#include "data/template_names.h"
#include "data/objective_tables.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill::template_check {
namespace {

constexpr std::string_view XPOS = "XPos = ", ZPOS = "ZPos = ";

std::string metres(double value) { return format_fixed(value, 0); }

// The type name and Name of the block whose field stands at `at`.
std::string describe_block_at(std::string_view group, std::size_t at) {
    const BlockAt block = block_at(group, at);
    if (block.brace == not_found || block.type.empty()) return "a block";
    return std::string(block.type) + (block.name ? " " + in_quotes(*block.name) : std::string());
}

void check_group_extent(std::string_view group, std::string_view where, const MapExtent& extent, Findings& findings) {
    for (std::size_t at = group.find(XPOS); at != not_found; at = group.find(XPOS, at + XPOS.size())) {
        const std::size_t z_at = group.find(ZPOS, at);
        if (z_at == not_found) return;
        double x = 0, z = 0;
        const bool read = findings.attempt(
            [&] {
                x = parse_decimal(find_substr(group, XPOS, ";", at), "XPos");
                z = parse_decimal(find_substr(group, ZPOS, ";", z_at), "ZPos");
            },
            std::string(where));
        if (!read || (x >= 0 && x <= extent.x_max && z >= 0 && z <= extent.z_max)) continue;
        findings.add(std::string(where) + ": " + describe_block_at(group, at) + " at XPos " + format_fixed(x, 3) +
                     ", ZPos " + format_fixed(z, 3) + " lies outside the map (XPos 0 to " + metres(extent.x_max) +
                     ", ZPos 0 to " + metres(extent.z_max) + ")");
    }
}

struct Nearest {
    const NamedPoint* point = nullptr;
    double distance = std::numeric_limits<double>::infinity();
};

Nearest nearest(const std::vector<NamedPoint>& points, const Position& to, std::string_view leave_out = {}) {
    Nearest best;
    for (const NamedPoint& point : points) {
        if (point.name == leave_out) continue;
        const double distance = std::hypot(point.pose.x - to.x, point.pose.z - to.z);
        if (distance < best.distance) best = {&point, distance};
    }
    return best;
}

std::string ground_of(Side side) { return side_text(side) + " ground"; }

std::string near_text(const Nearest& nearest) {
    return in_quotes(nearest.point->name) + " at " + metres(nearest.distance) + " m";
}

}  // namespace

void check_extent(const PeriodTemplates& templates, const MapExtent& extent, Findings& findings) {
    if (templates.helpers) check_group_extent(*templates.helpers, describe_helpers(templates), extent, findings);
    if (templates.transports)
        check_group_extent(*templates.transports, "transport group " + in_quotes(std::string(template_names::TRANSPORTS) + templates.period),
                           extent, findings);
    if (templates.lines)
        check_group_extent(*templates.lines, "front-line group " + in_quotes(std::string(template_names::LINES) + templates.period), extent,
                           findings);
}

void check_sides(const PeriodTemplates& templates, const Ground& ground, Findings& findings) {
    for (Side side : BOTH_SIDES)
        if (ground.markers[side].empty())
            return findings.add("the sides' ground cannot be told apart: side " + in_quotes(side_text(side)) +
                                " has no airfield, random defence or patrol point");
    DrawnFront front = templates.lines ? DrawnFront::read(*templates.lines) : DrawnFront();
    PerSide<std::vector<Position>> markers;
    for (Side side : BOTH_SIDES)
        for (const NamedPoint& marker : ground.markers[side]) markers[side].push_back(marker.pose);
    front.calibrate(markers);
    const std::string lines_name = std::string(template_names::LINES) + templates.period;

    // Whose ground `point` lies on, and what shows it; `leave_out` is the point's own marker.
    const auto judge = [&](const Position& point, Side owner, std::string_view leave_out) {
        if (const auto placement = front.side_of(point))
            return std::pair{placement->side, "on the " + side_text(placement->side) + " side of the front drawn by " +
                                                  in_quotes(lines_name) + ", " + metres(placement->distance) +
                                                  " m from it"};
        const Nearest own = nearest(ground.markers[owner], point, leave_out);
        const Nearest other = nearest(ground.markers[opposite(owner)], point);
        const Side lies_on = !own.point || other.distance < own.distance ? opposite(owner) : owner;
        const Nearest& near = lies_on == owner ? own : other;
        const Nearest& far = lies_on == owner ? other : own;
        std::string evidence = "nearest " + side_text(lies_on) + " point " + near_text(near);
        if (far.point) evidence += ", nearest " + side_text(opposite(lies_on)) + " point " + near_text(far);
        return std::pair{lies_on, evidence};
    };

    for (const Ground::Site& site : ground.objective_sites) {
        const bool resupply = on_own_ground(site.type);
        const Side belongs_to = resupply ? site.side : opposite(site.side);
        const auto [lies_on, evidence] = judge(site.target.pose, site.side, "");
        if (lies_on == belongs_to) continue;
        findings.add(describe_subgroup(site.target.name) + ": its \"primary_target\" lies on " + ground_of(lies_on) +
                     " (" + evidence + "); " +
                     (resupply
                          ? "a resupply site belongs on the ground of the side that flies to it"
                          : "the targets of " + side_text(site.side) + " flights belong on " + ground_of(belongs_to)));
    }
    // The side's guns, machine-gun posts and balloons, placed on these points with its country,
    // stand on its own ground wherever the drawn front decides it.
    for (Side side : BOTH_SIDES) {
        for (const NamedPoint& marker : ground.markers[side]) {
            const bool defence = marker.name.starts_with("AAA_") || marker.name.starts_with("MG_") ||
                                 marker.name.starts_with("Balloon_");
            const auto placement = defence ? front.side_of(marker.pose) : std::nullopt;
            if (!placement || placement->side == side) continue;
            findings.add("helper point " + in_quotes(marker.name) + " of " + describe_helpers(templates) + " lies on " +
                         ground_of(placement->side) + " (on the " + side_text(placement->side) +
                         " side of the front drawn by " + in_quotes(lines_name) + ", " +
                         metres(placement->distance) + " m from it); the " + side_text(side) +
                         " defences placed there belong on their own side's ground");
        }
    }
    for (Side side : BOTH_SIDES) {
        for (const NamedPoint& airfield : ground.airfields[side]) {
            const auto [lies_on, evidence] = judge(airfield.pose, side, airfield.name);
            if (lies_on == side) continue;
            findings.add(describe_subgroup(airfield.name) + ": its \"wp_0\" lies on " + ground_of(lies_on) + " (" +
                         evidence + "); an airfield belongs on its own side's ground");
        }
    }
}

}  // namespace sortiemill::template_check
