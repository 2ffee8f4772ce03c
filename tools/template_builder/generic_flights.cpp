// The player flights of the generic template: the three Blue flights of a side (patrol, strike,
// transport) and its Red escort flight.
//
// A flight stands around its "land_waypoint", the landing order at the local origin, which the
// generator puts on the airfield. The Red flight takes off first; the Blue flight waits for its
// take-off timer and then for the runway: "check_bomber_present" is moved onto the place of the
// last Red aircraft, and while an aircraft still stands there the take-off is held back and tried
// again. With an air start, "Airspawn" fires, sends the flight on along its route and cancels the
// take-off.
//
// The Red flight escorts the Blue flight: once it has taken off and climbed out (or at once with
// an air start) its cover order puts it on the Blue flight's leader, which the generator makes the
// order's target, until the cover timer, which the generator sets to the Blue flight's sortie,
// sends it home.

#include "data/flight_plan_tables.h"
#include "template_builder/assets.h"
#include "template_builder/flight_parts.h"
#include "toolkit/generation_error.h"

namespace sortiemill::builder {
namespace {

constexpr int TOOK_OFF = 3;
constexpr double RECHECK_WAIT = 10;
// Until the generator sets it to the Blue flight's sortie.
constexpr double COVER_TIME = 1200;
// The runway check looks this far around the last Red aircraft; until the generator moves it, it
// stands well away from the airfield, where it finds nothing.
constexpr int RUNWAY_CHECK_RADIUS = 15;
constexpr double RUNWAY_CHECK_AWAY = 5000;

Pose local(double x, double z, double y = 0) { return Pose{x, y, z, 0}; }

// The take-off of a flight: the order, the cancellation by an air start and the indices that the
// leader's report and the mission begin need.
struct TakeOff {
    int begin, timer, check, busy, recheck, reopen, retry, go, command, airspawn, cancel;
};

TakeOff allocate_take_off(GenericContext& c) {
    TakeOff t{};
    for (int* index : {&t.begin, &t.timer, &t.check, &t.busy, &t.recheck, &t.reopen, &t.retry, &t.go, &t.command,
                       &t.airspawn, &t.cancel})
        *index = c.ids.next();
    return t;
}

// The Blue flight's wait for a clear runway, then the take-off order.
void add_blue_take_off(const TakeOff& t, Side side, int leader, int after_air_start, int detection_poll,
                       std::vector<Node>& m) {
    m.push_back(mission_begin(trigger(t.begin, "begin", local(20, -60), {t.timer, t.airspawn, detection_poll})));
    m.push_back(timer(trigger(t.timer, "take_off_timer", local(40, -60), {t.check, t.go}), TAKE_OFF_WAIT_SECONDS));
    m.push_back(
        check_zone(trigger(t.check, "check_bomber_present", local(-RUNWAY_CHECK_AWAY, 0), {t.busy, t.recheck}),
                   {RUNWAY_CHECK_RADIUS, true, true, coalitions_of(side), {}}));
    m.push_back(deactivate(trigger(t.busy, "runway busy", local(60, -80), {t.go})));
    m.push_back(timer(trigger(t.recheck, "wait for the runway", local(60, -100), {t.reopen, t.retry}), RECHECK_WAIT));
    m.push_back(activate(trigger(t.reopen, "runway free again", local(80, -100), {t.go})));
    m.push_back(timer(trigger(t.retry, "look at the runway again", local(80, -80), {t.check, t.go}), 2));
    m.push_back(timer(trigger(t.go, "take off now", local(60, -60), {t.command}), 3));
    m.push_back(take_off(order(t.command, "take off", local(80, -60), {}, leader)));
    m.push_back(timer(trigger(t.airspawn, "Airspawn", local(20, -80), {after_air_start, t.cancel}), 1, 0));
    m.push_back(deactivate(trigger(t.cancel, "air start without take-off", local(40, -80), {t.timer})));
}

std::string plane_for(Side side, int scenario_group) {
    const Equipment& e = equipment_of(side);
    switch (scenario_group) {
        case 1:
            return e.fighter;
        case 2:
            return e.bomber;
        case 5:
            return e.transport;
    }
    throw GenerationError("no Blue flight for scenario group " + std::to_string(scenario_group));
}

}  // namespace

Node blue_flight(GenericContext& c, Side side, int scenario_group) {
    const int group = c.ids.next();
    const TakeOff t = allocate_take_off(c);
    int wp[6];
    for (int& index : wp) index = c.ids.next();
    const int land_order = c.ids.next();
    const int attack_timer = scenario_group == 2 ? c.ids.next() : 0;
    const int patrol_count = scenario_group == 1 ? c.ids.next() : 0;
    const int patrol_turn = scenario_group == 1 ? c.ids.next() : 0;
    const int patrol_end = scenario_group == 1 ? c.ids.next() : 0;
    const Detection detection = allocate_detection(c);

    const bool fighters = scenario_group == 1;
    const PlaneSetup setup{plane_for(side, scenario_group), country_of(side), 2, 1, 2, 1};
    Aircraft aircraft = aircraft_blocks(c, "Blue ", PLAYER_FLIGHT_SIZE, setup, local(-150, 40), fighters ? 20 : 30,
                                        {{TOOK_OFF, t.command, wp[1]}});
    const int leader = aircraft.leader_entity;
    std::vector<Node> m = std::move(aircraft.members);
    add_blue_take_off(t, side, leader, wp[2], detection.poll, m);

    // The route; fighters engage what they meet, the others only defend themselves.
    const int priority = fighters ? 0 : 1;
    auto route_point = [&](int i, std::vector<int> next) {
        m.push_back(
            waypoint(order(wp[i], "wp_" + std::to_string(i), local(2000.0 * i, 500, 800), std::move(next), leader),
                     i == 0 ? 2000 : 1000, cruise_speed_of(setup.plane_id), priority));
    };
    route_point(0, {land_order});
    route_point(1, {wp[2]});
    if (scenario_group == 2) {
        route_point(2, {wp[3], attack_timer});
        // The attack order itself stands at the target: its fields follow the name "wp_3".
        m.push_back(attack_area(order(wp[3], "wp_3", local(6000, 500, 800), {}, leader), AttackOrders{}));
        m.push_back(timer(trigger(attack_timer, "attack_timer", local(6000, 600), {wp[4]}), 0));
        route_point(4, {wp[5]});
    } else if (scenario_group == 1) {
        // Patrol between wp_3 and wp_4 three times, then head home.
        route_point(2, {wp[3]});
        route_point(3, {wp[4]});
        route_point(4, {patrol_count, patrol_turn});
        m.push_back(
            counter(trigger(patrol_count, "patrol cycles", local(8000, 600), {patrol_end, wp[5]}), PATROL_CYCLES));
        m.push_back(timer(trigger(patrol_turn, "turn back", local(8000, 700), {wp[3]}), 1));
        m.push_back(deactivate(trigger(patrol_end, "end of patrol", local(8000, 800), {patrol_turn})));
    } else {
        route_point(2, {wp[3]});
        route_point(3, {wp[4]});
        route_point(4, {wp[5]});
    }
    route_point(5, {wp[0]});
    m.push_back(land(order(land_order, "land_waypoint", local(0, 0), {}, leader)));
    add_detection(c, detection, side, leader, local(4000, 500, 800), m);
    return group_node("Blue_flight_" + side_text(side) + "_" + std::to_string(scenario_group), group, std::move(m));
}

// The escort: it takes off first, climbs out beside the airfield and covers the Blue flight until
// the cover timer sends it home; with an air start it cancels its take-off and covers at once.
Node red_flight(GenericContext& c, Side side) {
    const int group = c.ids.next();
    const int begin = c.ids.next();
    const int delay = c.ids.next();
    const int command = c.ids.next();
    const int climb = c.ids.next();
    const int cover_order = c.ids.next();
    const int cover_time = c.ids.next();
    const int land_order = c.ids.next();
    const int airspawn = c.ids.next();
    const int cancel = c.ids.next();

    const PlaneSetup setup{equipment_of(side).fighter, country_of(side), 2, 1, 2, 1};
    Aircraft aircraft =
        aircraft_blocks(c, "Red ", PLAYER_FLIGHT_SIZE, setup, local(-100, 40), 20, {{TOOK_OFF, command, climb}});
    const int leader = aircraft.leader_entity;
    std::vector<Node> m = std::move(aircraft.members);
    m.push_back(mission_begin(trigger(begin, "begin", local(20, -120), {delay, airspawn})));
    m.push_back(timer(trigger(delay, "take-off delay", local(40, -120), {command}), 5));
    m.push_back(take_off(order(command, "take off", local(60, -120), {}, leader)));
    m.push_back(
        waypoint(order(climb, "climb out", local(3000, 0, 1500), {cover_order, cover_time}, leader), 1000,
                 cruise_speed_of(setup.plane_id), 0));
    // The order's Targets name the covered aircraft, not blocks to fire.
    m.push_back(cover(order(cover_order, ESCORT_COVER_ORDER, local(3000, 100, 1500), {}, leader)));
    m.push_back(timer(trigger(cover_time, ESCORT_COVER_TIMER, local(3000, 200), {land_order}), COVER_TIME));
    m.push_back(land(order(land_order, "land_waypoint", local(0, 0), {}, leader)));
    m.push_back(timer(trigger(airspawn, "Airspawn", local(20, -140), {cancel, cover_order, cover_time}), 1, 0));
    m.push_back(deactivate(trigger(cancel, "air start without take-off", local(40, -140), {delay})));
    return group_node("Red_flight_" + side_text(side), group, std::move(m));
}

}  // namespace sortiemill::builder
