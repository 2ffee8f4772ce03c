// The dogfight groups: a flight of AI bombers that attacks the side's three objectives in turn,
// and the two spawn airfields of the side whose plane lists the generator writes.

#include "template_builder/assets.h"
#include "template_builder/flight_parts.h"

namespace sortiemill::builder {
namespace {

constexpr int FLIGHT_SIZE = 10;
constexpr int DOGFIGHT_OBJECTIVES = 3;
constexpr double BOMB_RUN_SECONDS = 300;

Pose local(double x, double z, double y = 0) { return Pose{x, y, z, 0}; }

// Parking, taxiway and runway of a spawn airfield, in metres along its heading.
const std::vector<ChartPoint>& spawn_chart() {
    static const std::vector<ChartPoint> chart{{0, 0, 0}, {1, 40, 0}, {1, 80, 0}, {2, 120, 0}, {2, 1320, 0}};
    return chart;
}

}  // namespace

// The bombers start in the air at "wp_0" (the generator sets them in the air and moves "wp_0" onto
// the side's bomber point), fly wp_1, then wp_2_<n>, the attack "wp_3_<n>" and wp_4_<n> for each
// objective, and come home over wp_5 and wp_0.
Node dogfight_bombers(GenericContext& c, Side side) {
    const int group = c.ids.next();
    const int begin = c.ids.next();
    const int wp_0 = c.ids.next();
    const int wp_1 = c.ids.next();
    const int wp_5 = c.ids.next();
    const int land_order = c.ids.next();
    int run[DOGFIGHT_OBJECTIVES][4];  // wp_2, wp_3 (the attack), bombing time, wp_4
    for (auto& leg : run)
        for (int& index : leg) index = c.ids.next();
    const Detection detection = allocate_detection(c);

    const PlaneSetup setup{equipment_of(side).bomber, country_of(side), 2, 1, 2, 1};
    Aircraft aircraft = aircraft_blocks(c, "Blue ", FLIGHT_SIZE, setup, local(-60, -40), 40);
    const int leader = aircraft.leader_entity;
    const int speed = cruise_speed_of(setup.plane_id);
    std::vector<Node> m = std::move(aircraft.members);

    m.push_back(mission_begin(trigger(begin, "begin", local(-100, -100), {wp_1, detection.poll})));
    m.push_back(waypoint(order(wp_0, "wp_0", local(0, 0), {land_order}, leader), 2000, speed, 1));
    m.push_back(waypoint(order(wp_1, "wp_1", local(5000, 0), {run[0][0]}, leader), 1000, speed, 1));
    for (int n = 0; n < DOGFIGHT_OBJECTIVES; ++n) {
        const std::string number = "_" + std::to_string(n + 1);
        const int next = n + 1 < DOGFIGHT_OBJECTIVES ? run[n + 1][0] : wp_5;
        const double x = 10000.0 + 8000.0 * n;
        m.push_back(waypoint(order(run[n][0], "wp_2" + number, local(x, 2000), {run[n][1], run[n][2]}, leader), 1000,
                             speed, 1));
        m.push_back(attack_area(order(run[n][1], "wp_3" + number, local(x + 3000, 2000), {}, leader),
                                AttackOrders{0, 0, 0, 500, BOMB_RUN_SECONDS, 2}));
        m.push_back(
            timer(trigger(run[n][2], "bombing run" + number, local(x + 3000, 2100), {run[n][3]}), BOMB_RUN_SECONDS));
        m.push_back(waypoint(order(run[n][3], "wp_4" + number, local(x + 5000, 2000), {next}, leader), 1000, speed, 1));
    }
    m.push_back(waypoint(order(wp_5, "wp_5", local(3000, 0), {wp_0}, leader), 1000, speed, 1));
    m.push_back(land(order(land_order, "land", local(0, 100), {}, leader)));
    add_detection(c, detection, side, leader, local(12000, 2000), m);
    return group_node("Bombers_AI_" + side_text(side) + "_1", group, std::move(m));
}

// A spawn airfield "Blue Flight" or "Red Flight". Its plane list, the first "Planes" of the group,
// offers the flight's default type until the generator writes the allowed types.
Node spawn_group(GenericContext& c, Side side, bool blue) {
    const int group = c.ids.next();
    const int field = c.ids.next();
    const int field_entity = c.ids.next();
    const Equipment& e = equipment_of(side);
    const Pose pose = local(0, 0);
    std::vector<Node> m;
    m.push_back(airfield({blue ? "Blue Flight" : "Red Flight", field, field_entity, pose}, country_of(side),
                         {blue ? e.bomber : e.fighter}, spawn_chart(), true));
    m.push_back(entity(trigger(field_entity, "airfield entity", pose, {}), field));
    return group_node((blue ? "Blue_spawn_" : "Red_spawn_") + side_text(side), group, std::move(m));
}

}  // namespace sortiemill::builder
