// The "Transports_" group of a front period: each side's transport columns on their routes, each a
// group "transport_<side>_<n>" that starts at the mission's begin and drives, steams or sails its
// route once. A column on the water, ships at sea or boats on a river, waits for its "ship_timer",
// which the generator stops in winter.

#include <algorithm>
#include <cmath>

#include "template_builder/assets.h"
#include "template_builder/map_parts.h"

namespace sortiemill::builder {
namespace {

struct Movement {
    int speed;  // km/h
    int area;   // m
    double spacing;
};

constexpr Movement ROAD{40, 50, 30};
constexpr Movement RAIL{50, 100, 0};
constexpr Movement WATER{15, 200, 200};
constexpr int ON_ROAD_COLUMN = 4;

// A place on a route: the point `distance` metres along it from its start (its end at most),
// facing along the route there, and the first route point that lies ahead of it.
struct RoutePlace {
    Pose pose;
    std::size_t ahead = 1;
};
RoutePlace along_route(const std::vector<MapPoint>& route, double distance) {
    for (std::size_t k = 1; k < route.size(); ++k) {
        const double dx = route[k].x - route[k - 1].x;
        const double dz = route[k].z - route[k - 1].z;
        const double length = std::hypot(dx, dz);
        if (distance < length || k + 1 == route.size()) {
            const double t = length > 0 ? std::min(distance, length) / length : 0;
            Pose pose = pose_of(route[k - 1]);
            pose.x += t * dx;
            pose.z += t * dz;
            pose.yaw = heading(route[k - 1], route[k]);
            return {pose, k};
        }
        distance -= length;
    }
    return {pose_of(route.front()), 1};
}

// The route's waypoints "leg <k>" from route point `first` on, each sending the column on to the
// next.
void add_route(const TransportColumn& column, std::size_t first, int leader, const Movement& movement,
               const std::vector<int>& legs, std::vector<Node>& members) {
    for (std::size_t k = 0; k < legs.size(); ++k) {
        const MapPoint& at = column.route[first + k];
        Pose pose = pose_of(at);
        pose.yaw = heading(column.route[first + k - 1], at);
        std::vector<int> next;
        if (k + 1 < legs.size()) next.push_back(legs[k + 1]);
        members.push_back(waypoint({legs[k], "leg " + std::to_string(k + 1), pose, next, {leader}}, movement.area,
                                   movement.speed, 0));
    }
}

Node column_group(MapContext& c, Side side, int number, const TransportColumn& column) {
    const int index = c.ids.next();
    const Equipment& e = equipment_of(side);
    const int country = country_of(side);
    const bool afloat = column.kind == "ships" || column.kind == "boats";
    const Movement movement = column.kind == "train" ? RAIL : afloat ? WATER : ROAD;

    std::vector<const Asset*> units;
    if (column.kind == "vehicles") units = {&e.truck, &e.truck, &e.second_truck, &e.aa_truck};
    if (column.kind == "ships") units = {&e.cargo_ship, &e.escort_ship};
    if (column.kind == "boats") units = {&e.river_cargo, &e.river_escort};
    // The units stand one behind the other on the route itself, the last one at its start, so that
    // a column on a bending road starts on the road.
    auto place = [&](std::size_t i) {
        const std::size_t behind = units.empty() ? 0 : units.size() - 1 - i;
        return along_route(column.route, movement.spacing * static_cast<double>(behind));
    };
    const RoutePlace head = place(0);
    const Pose start = head.pose;

    std::vector<Node> members;
    int leader = 0;
    if (column.kind == "train") {
        const int locomotive = c.ids.next();
        leader = c.ids.next();
        members.push_back(train({"train", locomotive, leader, start}, e.locomotive, country, e.carriages));
        members.push_back(entity({leader, "train entity", start, {}, {}}, locomotive));
    }
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int object = c.ids.next();
        const int object_entity = c.ids.next();
        const Pose pose = place(i).pose;
        const ObjectBase base{afloat ? "ship" : "truck", object, object_entity, pose};
        members.push_back(afloat ? ship(base, *units[i], country) : vehicle(base, *units[i], country));
        std::vector<int> follow;
        if (i > 0) follow.push_back(leader);
        members.push_back(entity({object_entity, "entity", pose, follow, {}}, object));
        if (i == 0) leader = object_entity;
    }

    std::vector<int> legs;
    for (std::size_t k = head.ahead; k < column.route.size(); ++k) legs.push_back(c.ids.next());
    const int begin = c.ids.next();
    const Pose near = offset(start, 0, 60);
    std::vector<int> first{legs.front()};
    if (column.kind == "vehicles") {
        const int order = c.ids.next();
        members.push_back(formation({order, "column", offset(near, 0, 20), {}, {leader}}, ON_ROAD_COLUMN, 1));
        first.push_back(order);
    }
    if (afloat) {
        const int ship_timer = c.ids.next();
        members.push_back(timer({ship_timer, "ship_timer", offset(near, 0, 20), {legs.front()}, {}}, 1, 100));
        first = {ship_timer};
    }
    members.push_back(mission_begin({begin, "begin", near, first, {}}));
    add_route(column, head.ahead, leader, movement, legs, members);
    return group_node("transport_" + std::string(side_name(side)) + "_" + std::to_string(number), index,
                      std::move(members));
}

}  // namespace

Node transports_group(MapContext& c, const Period& p) {
    const int index = c.ids.next();
    std::vector<Node> members;
    for (const Side side : BOTH_SIDES)
        for (std::size_t n = 0; n < p.columns[side].size(); ++n)
            members.push_back(column_group(c, side, static_cast<int>(n + 1), p.columns[side][n]));
    return group_node("Transports_" + p.code, index, std::move(members));
}

}  // namespace sortiemill::builder
