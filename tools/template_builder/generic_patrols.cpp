// The AI patrol flights ("Patrols") and the flight plan icons of each side.

#include "data/ai_traffic_tables.h"
#include "template_builder/assets.h"
#include "template_builder/flight_parts.h"

namespace sortiemill::builder {
namespace {

// Enough aircraft for every size of the AI flight table, and no more patrol waypoints than any
// map has patrol points.
constexpr int PATROL_AIRCRAFT = 6;
constexpr int PATROL_WAYPOINTS = 3;
constexpr int INTERCEPT_DISTANCE = 8000;
constexpr int SWEEP_RADIUS = 15000;
constexpr double SWEEP_SECONDS = 600;
constexpr double POLL_SECONDS = 20;
constexpr int TEMPLATE_CHANCE = 50;
constexpr int ROUTE_ICONS = 7;
constexpr double BOMBING_SECONDS = 1200;
constexpr int TARGET_ATTACKED = 2;

Pose local(double x, double z) { return Pose{x, 0, z, 0}; }

std::string area(int k) { return std::string(AI_WAYPOINT_PREFIX) + std::to_string(k); }

// Fighters patrol Area_1 .. Area_3 in a loop. Each time round, "Switch_1" may send them on a sweep
// for enemy aircraft; and once enemy aircraft come near the leader, "intercept_random" may do the
// same. Both chances are the other side's enemy air activity, which the generator writes.
void fighter_logic(GenericContext& c, Side side, int leader, int speed, int chance, const std::vector<int>& areas,
                   int begin, std::vector<Node>& m) {
    const int poll = c.ids.next();
    const int poll_again = c.ids.next();
    const int near = c.ids.next();
    const int stop = c.ids.next();
    const int intercept = c.ids.next();
    const int sweep_switch = c.ids.next();
    const int sweep = c.ids.next();
    const int sweep_time = c.ids.next();
    m.push_back(mission_begin(trigger(begin, "begin", local(-100, -100), {areas.front(), poll})));
    for (std::size_t k = 0; k < areas.size(); ++k) {
        std::vector<int> next{areas[(k + 1) % areas.size()]};
        if (k + 1 == areas.size()) next.push_back(sweep_switch);
        m.push_back(waypoint(order(areas[k], area(static_cast<int>(k) + 1), local(40.0 * k, -60), next, leader),
                             2000, speed, 0));
    }
    m.push_back(timer(trigger(poll, "look out", local(-120, -80), {near, poll_again}), POLL_SECONDS));
    m.push_back(timer(trigger(poll_again, "look out again", local(-140, -80), {poll}), 1));
    m.push_back(proximity(McuBase{near, "enemy near", local(-120, -60), {intercept, stop}, {leader}},
                          {INTERCEPT_DISTANCE, true, true, coalitions_of(opposite(side)), {}}));
    m.push_back(deactivate(trigger(stop, "stop looking out", local(-140, -60), {poll, poll_again})));
    m.push_back(timer(trigger(intercept, AI_INTERCEPT_CHANCE, local(-120, -40), {sweep, sweep_time}), 1, chance));
    m.push_back(timer(trigger(sweep_switch, AI_SWEEP_CHANCE, local(-100, -40), {sweep, sweep_time}), 1, chance));
    m.push_back(attack_area(order(sweep, AI_SWEEP_ORDER, local(-80, -40), {}, leader),
                            AttackOrders{0, 1, 0, SWEEP_RADIUS, SWEEP_SECONDS, 1}));
    m.push_back(timer(trigger(sweep_time, AI_SWEEP_END, local(-60, -40), {areas.front()}), SWEEP_SECONDS));
}

// Bombers fly Area_1, attack at Area_2 (which the generator puts on the side's objective) and come
// home over Area_3 once the leader reports the attack done, or after a while in any case.
void bomber_logic(GenericContext& c, int leader, int speed, const std::vector<int>& areas, int begin, int bombing,
                  std::vector<Node>& m) {
    const int land_order = c.ids.next();
    m.push_back(mission_begin(trigger(begin, "begin", local(-100, -100), {areas[0]})));
    m.push_back(waypoint(order(areas[0], area(1), local(0, -60), {areas[1], bombing}, leader), 2000, speed, 2));
    m.push_back(attack_area(order(areas[1], area(AI_BOMBING_WAYPOINT), local(40, -60), {}, leader),
                            AttackOrders{1, 0, 0, 500, BOMBING_SECONDS, 2}));
    m.push_back(timer(trigger(bombing, AI_BOMBING_END, local(60, -60), {areas[2]}), BOMBING_SECONDS));
    m.push_back(waypoint(order(areas[2], area(3), local(80, -60), {land_order}, leader), 2000, speed, 1));
    m.push_back(land(order(land_order, "land", local(100, -60), {}, leader)));
}

Node ai_flight(GenericContext& c, Side side, std::string_view kind) {
    const int group = c.ids.next();
    const int begin = c.ids.next();
    std::vector<int> areas;
    for (int k = 0; k < PATROL_WAYPOINTS; ++k) areas.push_back(c.ids.next());
    const Equipment& e = equipment_of(side);
    const bool bombers = kind == "bombers";
    const int bombing = bombers ? c.ids.next() : 0;
    const PlaneSetup setup{bombers ? e.bomber : e.fighter, country_of(side), bombers ? 2 : 3, 0, 0, 1};
    std::vector<Report> reports;
    if (bombers) reports.push_back({TARGET_ATTACKED, areas[1], areas[2]});
    Aircraft aircraft = aircraft_blocks(c, "Plane_", PATROL_AIRCRAFT, setup, local(0, 0), 40, reports);
    std::vector<Node> m = std::move(aircraft.members);
    if (bombers)
        bomber_logic(c, aircraft.leader_entity, cruise_speed_of(setup.plane_id), areas, begin, bombing, m);
    else
        fighter_logic(c, side, aircraft.leader_entity, cruise_speed_of(setup.plane_id),
                      kind == "lonewulf" ? 100 : TEMPLATE_CHANCE, areas, begin, m);
    const std::string number = kind == "fighters2" ? "2" : "1";
    const std::string name = (kind == "fighters2" ? std::string("fighters") : std::string(kind));
    return group_node(name + "_" + side_text(side) + "_" + number, group, std::move(m));
}

}  // namespace

Node patrols_group(GenericContext& c) {
    const int index = c.ids.next();
    std::vector<Node> members;
    for (const Side side : BOTH_SIDES)
        for (const std::string_view kind : {"fighters", "fighters2", "bombers", "lonewulf"})
            members.push_back(ai_flight(c, side, kind));
    return group_node("Patrols", index, std::move(members));
}

// Seven route icons: the six waypoints of the route, closed into a loop, and the air start.
Node flight_plan_group(GenericContext& c, Side side) {
    const int index = c.ids.next();
    std::vector<int> icons;
    for (int k = 0; k < ROUTE_ICONS; ++k) icons.push_back(c.ids.next());
    std::vector<Node> members;
    for (int k = 0; k < ROUTE_ICONS; ++k) {
        std::vector<int> next;
        if (k < 5) next.push_back(icons[static_cast<std::size_t>(k + 1)]);
        if (k == 5) next.push_back(icons[0]);
        const int name = c.labels.add("WP " + std::to_string(k));
        const int description = c.labels.add("Waypoint");
        members.push_back(icon(trigger(icons[static_cast<std::size_t>(k)], "", local(1000.0 * k, 0), next), true,
                               name, description, IconLook{901, 255, 0, 0, k < 6 ? 14 : 0}, {coalition_of(side)}));
    }
    return group_node("Flight_Plan_" + side_text(side), index, std::move(members));
}

}  // namespace sortiemill::builder
