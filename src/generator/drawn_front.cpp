/*
 * Reads the front line's icons and links into segments, groups connected segments into lines, and
 * tells on whose ground a point lies. The order of calls is read, then calibrate, then side_of:
 * reading leaves each line undecided, and calibration lets known points vote on which sign of a
 * line means allied ground. Both calibrate and side_of rest on nearest, which finds the closest
 * segment and the point's sign relative to its direction.
 */
#include "generator/drawn_front.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <unordered_map>

#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

struct Vector2 {
    double x, z;
};

Vector2 between(double from_x, double from_z, double to_x, double to_z) { return {to_x - from_x, to_z - from_z}; }

// A zero vector stays zero instead of dividing by its length, so two icons on the same spot add no
// direction.
Vector2 unit(Vector2 v) {
    const double length = std::hypot(v.x, v.z);
    return length == 0 ? Vector2{0, 0} : Vector2{v.x / length, v.z / length};
}

// The sign tells on which side of a the vector b points: for a = (1, 0), b = (0, 1) gives 1 and b
// = (0, -1) gives -1.
double cross(Vector2 a, Vector2 b) { return a.x * b.z - a.z * b.x; }

// The type name a member block's text begins with, past any line breaks.
std::string_view type_of(std::string_view member) {
    const std::size_t begin = member.find_first_not_of("\n ");
    // A blank member yields an empty name, which matches no type and is therefore skipped by the
    // reader.
    if (begin == std::string_view::npos) return {};
    return member.substr(begin, member.find('\n', begin) - begin);
}

std::vector<long long> targets_of(std::string_view icon) {
    std::vector<long long> targets;
    std::string list = find_substr(icon, "Targets = [", "]");
    // For "3,7" the first pass parses "3" and moves to position 2, the second finds no comma and
    // parses "7" up to the end. An empty list gives no targets.
    for (std::size_t begin = 0; begin < list.size();) {
        std::size_t end = list.find(',', begin);
        if (end == std::string::npos) end = list.size();
        targets.push_back(parse_whole(std::string_view(list).substr(begin, end - begin), "Targets"));
        begin = end + 1;
    }
    return targets;
}

}  // namespace

DrawnFront DrawnFront::read(std::string_view lines_group) {
    DrawnFront front;
    std::unordered_map<long long, std::size_t> by_index;
    std::vector<std::vector<long long>> links;
    try {
        const auto members = group2block(lines_group);
        if (!members) return front;
        for (const std::string& member : *members) {
            if (type_of(member) != "MCU_Icon") continue;
            const Block block(member);
            // The map holds the icon's position in icons_, taken before the push, and links grows
            // in step with icons_, so one position serves both. If an Index repeats, emplace keeps
            // the first icon for it.
            by_index.emplace(parse_whole(find_substr(member, "Index = ", ";"), "Index"), front.icons_.size());
            front.icons_.push_back({block.x, block.z, {}, {}});
            links.push_back(targets_of(member));
        }
    } catch (const GenerationError&) {
        return DrawnFront();  // an unreadable group draws nothing that can be trusted
    }

    // Segments, and the lines they form (icons joined by segments, found by union-find).
    std::vector<std::size_t> root(front.icons_.size());
    std::iota(root.begin(), root.end(), 0);
    // Follows the parents up to the icon that is its own root, shortening the path on the way so
    // that later searches in long chains stay quick.
    const auto find = [&](std::size_t i) {
        while (root[i] != i) i = root[i] = root[root[i]];
        return i;
    };
    // Links are resolved only after all icons are read, because an icon may name one that comes
    // later.
    for (std::size_t from = 0; from < links.size(); ++from) {
        for (long long target : links[from]) {
            const auto to = by_index.find(target);
            // Targets that are not icons of this group, and links of an icon to itself, draw
            // nothing.
            if (to == by_index.end() || to->second == from) continue;
            front.segments_.push_back({from, to->second, 0});
            front.icons_[from].next.push_back(to->second);
            front.icons_[to->second].previous.push_back(from);
            root[find(from)] = find(to->second);
        }
    }
    std::unordered_map<std::size_t, std::size_t> line_of_root;
    for (Segment& segment : front.segments_)
        segment.line = line_of_root.emplace(find(segment.from), line_of_root.size()).first->second;
    front.allied_side_.assign(line_of_root.size(), 0);
    return front;
}

// The result points into segments_, and its segment is null only when there are no segments.
DrawnFront::Nearest DrawnFront::nearest(const Position& point) const {
    Nearest best;
    for (const Segment& segment : segments_) {
        const Icon& a = icons_[segment.from];
        const Icon& b = icons_[segment.to];
        const Vector2 along = between(a.x, a.z, b.x, b.z);
        const double length2 = along.x * along.x + along.z * along.z;
        double t = length2 == 0 ? 0 : ((point.x - a.x) * along.x + (point.z - a.z) * along.z) / length2;
        // Clamping keeps the nearest spot on the segment. From (0, 0) to (10, 0), the point (12,
        // 3) gives t = 1.2, which becomes 1, so the distance is measured from the end (10, 0).
        t = std::clamp(t, 0.0, 1.0);
        const double x = a.x + t * along.x, z = a.z + t * along.z;
        const double distance = std::hypot(point.x - x, point.z - z);
        // On equal distance the earlier segment stays.
        if (best.segment && distance >= best.distance) continue;

        // At a corner of the line the direction is that of both segments meeting there, so that
        // a point outside the corner is sided like the points beside either segment.
        Vector2 direction = unit(along);
        const auto add_neighbours = [&](const Icon& corner, const std::vector<std::size_t>& others, bool incoming) {
            for (std::size_t other : others) {
                const Icon& o = icons_[other];
                const Vector2 d =
                    unit(incoming ? between(o.x, o.z, corner.x, corner.z) : between(corner.x, corner.z, o.x, o.z));
                direction = {direction.x + d.x, direction.z + d.z};
            }
        };
        // Clamping yields exactly 0 or 1 beyond the ends, so the comparison is reliable. Where (0,
        // 0) to (10, 0) continues to (10, 10), the point (12, 0) has a cross product of 0 with the
        // first segment alone, but -2 with the summed direction (1, 1).
        if (t == 0) add_neighbours(a, a.previous, true);
        if (t == 1) add_neighbours(b, b.next, false);
        const double side = cross(direction, between(x, z, point.x, point.z));
        best = {&segment, distance, side > 0 ? 1 : side < 0 ? -1 : 0};
    }
    return best;
}

void DrawnFront::calibrate(const PerSide<std::vector<Position>>& markers) {
    // An axis marker votes with its sign reversed, so an allied point at +1 and an axis point at
    // -1 both add 1. Votes start from zero on each call, and a tie leaves the line undecided.
    std::vector<long long> votes(allied_side_.size(), 0);  // > 0: the allied ground lies to the left
    for (Side side : BOTH_SIDES) {
        for (const Position& marker : markers[side]) {
            const Nearest near = nearest(marker);
            if (near.segment) votes[near.segment->line] += side == Side::allied ? near.sign : -near.sign;
        }
    }
    for (std::size_t line = 0; line < votes.size(); ++line)
        allied_side_[line] = votes[line] > 0 ? 1 : votes[line] < 0 ? -1 : 0;
}

std::optional<DrawnFront::Placement> DrawnFront::side_of(const Position& point) const {
    const Nearest near = nearest(point);
    // A point exactly on the line has sign 0 and belongs to neither side.
    if (!near.segment || near.sign == 0 || allied_side_[near.segment->line] == 0) return std::nullopt;
    return Placement{near.sign == allied_side_[near.segment->line] ? Side::allied : Side::axis, near.distance};
}

std::vector<DrawnFront::Stroke> DrawnFront::strokes() const {
    std::vector<Stroke> strokes;
    strokes.reserve(segments_.size());
    for (const Segment& segment : segments_)
        strokes.push_back({icons_[segment.from].x, icons_[segment.from].z, icons_[segment.to].x, icons_[segment.to].z});
    return strokes;
}

}  // namespace sortiemill
