// The "Lines_" and "Helpers_" groups of a front period.

#include <algorithm>

#include "template_builder/airfield_layout.h"
#include "template_builder/map_parts.h"
#include "template_builder/map_template.h"

namespace sortiemill::builder {
namespace {

// Defences around a site or an airfield, spread evenly at 120 degrees from each other.
constexpr int SITE_DEFENCES = 3;
// Line type of a front icon that has a successor.
constexpr int FRONT_LINE_TYPE = 13;

std::string numbered(std::string_view prefix, std::size_t n) { return std::string(prefix) + std::to_string(n); }

// Every point the period uses, so that the cropping box takes them all in.
std::vector<MapPoint> period_points(const Period& p) {
    // Collects from every list of the period. A new kind of point must be added here too, or it
    // may fall outside the box that lines_group() marks.
    std::vector<MapPoint> points;
    auto add = [&](const std::vector<MapPoint>& more) { points.insert(points.end(), more.begin(), more.end()); };
    for (const auto& front : p.fronts) add(front);
    add(p.smoke);
    for (const Side side : BOTH_SIDES) {
        for (const NamedAirfield& field : p.airfields[side]) points.push_back(field.at);
        add(p.aaa[side]);
        add(p.mg[side]);
        add(p.balloons[side]);
        add(p.patrols[side]);
        for (const auto& [name, where] : p.ai[side]) points.push_back(where);
        for (const TransportColumn& column : p.columns[side]) add(column.route);
        for (const ObjectiveSites& type : p.objectives)
            for (const ObjectiveSite& site : type.sites[side]) {
                points.push_back(site.at);
                // The goal of a column can lie far from its site, so it counts as a point of its
                // own.
                if (site.to) points.push_back(*site.to);
            }
    }
    return points;
}

// Makes both the points of a front line and the hidden corner markers, which differ in `visible`
// and in having no successor.
Node front_icon(MapContext& c, int index, const MapPoint& at, std::vector<int> next, bool visible) {
    const int name = c.labels.add("");
    const int description = c.labels.add("");
    // Has to be worked out before `next` is moved into the icon below. An icon without a
    // successor, such as the last of a front, gets line type 0.
    const IconLook look{0, 255, 0, 0, next.empty() ? 0 : FRONT_LINE_TYPE};
    const std::vector<int> coalitions = visible ? std::vector<int>{0, 1, 2, 3, 4} : std::vector<int>{0};
    return icon({index, "", Pose{at.x, 0, at.z, 0}, std::move(next), {}}, visible, name, description, look,
                coalitions);
}

// Points of an objective site: its anchor, the defences around it and a column's goal.
Node site_group(MapContext& c, const std::string& name, const ObjectiveSite& site) {
    const int index = c.ids.next();
    const Pose at = pose_of(site.at);
    std::vector<Node> members{helper_point(c, "primary_target", at)};
    for (int k = 0; k < SITE_DEFENCES; ++k) {
        Pose bearing = at;
        // The bearings are 60, 180 and 300 degrees from the anchor's yaw, so "AAA_2" stands
        // straight behind it and none stands straight ahead.
        bearing.yaw = at.yaw + 60.0 + 120.0 * k;
        members.push_back(helper_point(c, numbered("AAA_", k + 1), offset(bearing, SITE_DEFENCE_DISTANCE, 0)));
    }
    if (site.to) {
        Pose goal = pose_of(*site.to);
        // The goal's own yaw is replaced by the direction of travel from the site.
        goal.yaw = heading(site.at, *site.to);
        members.push_back(helper_point(c, "WP1", goal));
    }
    return group_node(name, index, std::move(members));
}

// Points of an airfield: its reference point "wp_0", the front of the take-off grid on the runway,
// the two parking lines beside it, the defences around it, and "spawn_chart", an airfield block at
// "blue_flight" whose taxi chart the generator gives the dogfight spawn it puts there.
Node airfield_group(MapContext& c, const std::string& name, const NamedAirfield& field) {
    const int index = c.ids.next();
    const Pose centre = pose_of(field.at);
    const AirfieldLayout layout = airfield_layout(field);
    std::vector<Node> members{helper_point(c, "wp_0", centre), helper_point(c, "blue_flight", layout.first_line),
                              helper_point(c, "red_flight", layout.second_line),
                              helper_point(c, "flight_takeoff", layout.take_off)};
    for (int k = 0; k < SITE_DEFENCES; ++k) {
        Pose bearing = centre;
        // Gives 45, 165 and 285 degrees from the airfield's yaw, which keeps the defences off the
        // line straight ahead and straight behind.
        bearing.yaw = centre.yaw + 45.0 + 120.0 * k;
        members.push_back(helper_point(c, numbered("AAA_", k + 1), offset(bearing, AIRFIELD_DEFENCE_DISTANCE, 0)));
    }
    // The block and its chart are given the same pose, the one "blue_flight" has; change them
    // together, or the chart no longer fits the place.
    members.push_back(airfield({"spawn_chart", c.ids.next(), 0, layout.first_line}, 0, {},
                               local_chart(layout.chart, layout.first_line), false));
    return group_node(name, index, std::move(members));
}

// "bombers_1" of a side becomes the point "bombers_<side>_1".
std::string ai_point_name(const std::string& key, Side side) {
    // Cuts at the last underscore, so a key with several keeps its front part whole: "a_b_1"
    // becomes "a_b_<side>_1". A key without one gets the side at its end.
    const std::size_t cut = key.rfind('_');
    if (cut == std::string::npos) return key + "_" + std::string(side_name(side));
    return key.substr(0, cut) + "_" + std::string(side_name(side)) + key.substr(cut);
}

}  // namespace

// Draws each front as a chain of icons and then marks the box around the period's points with four
// hidden ones.
Node lines_group(MapContext& c, const MapSource& source, const Period& p) {
    const int index = c.ids.next();
    std::vector<Node> members;
    for (const auto& front : p.fronts) {
        std::vector<int> icons;
        // All indices of a front are drawn first, since each icon names the one after it.
        for (std::size_t i = 0; i < front.size(); ++i) icons.push_back(c.ids.next());
        for (std::size_t i = 0; i < front.size(); ++i) {
            std::vector<int> next;
            // The last icon names no successor, so a front ends there and is not joined to the
            // next one.
            if (i + 1 < front.size()) next.push_back(icons[i + 1]);
            members.push_back(front_icon(c, icons[i], front[i], std::move(next), true));
        }
    }
    // Hidden markers at the corners of the box around everything the period uses.
    const std::vector<MapPoint> points = period_points(p);
    // These are iterators into `points`, which must hold at least one point and stay unchanged
    // while they are in use.
    auto [x_low, x_high] = std::minmax_element(points.begin(), points.end(),
                                               [](const MapPoint& a, const MapPoint& b) { return a.x < b.x; });
    auto [z_low, z_high] = std::minmax_element(points.begin(), points.end(),
                                               [](const MapPoint& a, const MapPoint& b) { return a.z < b.z; });
    // The margin widens the box, but never past the map: a lowest x smaller than the margin gives
    // 0, and the upper edges stop at the map's extent.
    const double x_min = std::max(0.0, x_low->x - FRONT_BOX_MARGIN);
    const double x_max = std::min(source.extent_x, x_high->x + FRONT_BOX_MARGIN);
    const double z_min = std::max(0.0, z_low->z - FRONT_BOX_MARGIN);
    const double z_max = std::min(source.extent_z, z_high->z + FRONT_BOX_MARGIN);
    // The corners run around the box in order. They have no successors, so no line is drawn
    // between them.
    for (const auto& [x, z] : {std::pair{x_min, z_min}, {x_min, z_max}, {x_max, z_max}, {x_max, z_min}})
        members.push_back(front_icon(c, c.ids.next(), MapPoint{x, z}, {}, false));
    return group_node("Lines_" + p.code, index, std::move(members));
}

// Writes the points by kind, with names whose numbers start at 1 and follow the order in the
// source. Reordering a list there therefore renames its points.
Node helpers_group(MapContext& c, const Period& p) {
    const int index = c.ids.next();
    std::vector<Node> m;
    for (std::size_t n = 0; n < p.smoke.size(); ++n)
        m.push_back(helper_point(c, numbered("smoke_pos_", n + 1), pose_of(p.smoke[n])));
    for (const Side side : BOTH_SIDES) {
        const std::string name(side_name(side));
        // Pairs a name prefix with a pointer to its list, so that one loop serves all three kinds
        // without copying the points.
        const std::pair<std::string, const std::vector<MapPoint>*> kinds[] = {
            {"AAA_" + name + "_", &p.aaa[side]},
            {"MG_" + name + "_", &p.mg[side]},
            {"Balloon_" + name + "_", &p.balloons[side]}};
        for (const auto& [prefix, list] : kinds)
            for (std::size_t n = 0; n < list->size(); ++n)
                m.push_back(helper_point(c, numbered(prefix, n + 1), pose_of((*list)[n])));
    }
    // Numbers start again for each type and side, so the second train site of a side ends in "_2"
    // whatever other sites there are.
    for (const ObjectiveSites& type : p.objectives)
        for (const Side side : BOTH_SIDES)
            for (std::size_t n = 0; n < type.sites[side].size(); ++n)
                m.push_back(site_group(
                    c, numbered("objective_" + type.type + "_" + std::string(side_name(side)) + "_", n + 1),
                    type.sites[side][n]));
    // Airfield i gets code i. The two lists are matched by position alone, so each side needs an
    // airfield for every code, in the same order.
    for (const Side side : BOTH_SIDES)
        for (std::size_t i = 0; i < AIRFIELD_CODES.size(); ++i)
            m.push_back(airfield_group(
                c, "helpers_airfield_" + std::string(side_name(side)) + "_" + std::string(AIRFIELD_CODES[i]),
                p.airfields[side][i]));
    // Drawn before the points inside, so the group's index is lower than those of its members.
    const int patrols = c.ids.next();
    std::vector<Node> patrol_points;
    for (const Side side : BOTH_SIDES)
        for (std::size_t n = 0; n < p.patrols[side].size(); ++n)
            patrol_points.push_back(helper_point(c, numbered("patrol_" + std::string(side_name(side)) + "_", n + 1),
                                                 pose_of(p.patrols[side][n])));
    m.push_back(group_node("helpers_patrols", patrols, std::move(patrol_points)));
    const int ai = c.ids.next();
    std::vector<Node> ai_points;
    for (const Side side : BOTH_SIDES)
        for (const auto& [key, where] : p.ai[side]) {
            Pose start = pose_of(where);
            // A height of 0 counts as not given and is replaced by the default; any other height
            // is kept.
            if (start.y == 0) start.y = AI_START_HEIGHT;
            ai_points.push_back(helper_point(c, ai_point_name(key, side), start));
        }
    m.push_back(group_node("helpers_AI", ai, std::move(ai_points)));
    return group_node("Helpers_" + p.code, index, std::move(m));
}

}  // namespace sortiemill::builder
