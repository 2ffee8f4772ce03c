/*
 * Builds the parts that flight groups share: aircraft paired with entities, and a timer loop that
 * tests a zone for the leader. Blocks refer to each other by Index, so indices are drawn from the
 * shared counter before the blocks that name them are built. The leader's entity from
 * aircraft_blocks is what add_detection needs.
 */
#include "template_builder/flight_parts.h"

#include "data/planes.h"

namespace sortiemill::builder {
namespace {

constexpr double DETECTION_POLL_SECONDS = 30;
constexpr int DETECTION_ZONE = 5000;

}  // namespace

Aircraft aircraft_blocks(GenericContext& c, std::string_view prefix, int count, const PlaneSetup& setup,
                         const Pose& first, double row_spacing, const std::vector<Report>& leader_reports) {
    Aircraft aircraft;
    for (int n = 1; n <= count; ++n) {
        const int index = c.ids.next();
        const int entity_index = c.ids.next();
        // Two columns, the leader at the head of the left one.
        Pose pose = first;
        // Integer division picks the row, the remainder the column: with spacing 20, aircraft 5
        // gets x - 40, z + 0. The shift ignores the heading of `first`.
        pose.x -= row_spacing * ((n - 1) / 2);
        pose.z += row_spacing * ((n - 1) % 2);
        aircraft.members.push_back(
            plane({std::string(prefix) + std::to_string(n), index, entity_index, pose}, setup));
        std::vector<int> follow;
        // Still 0 on the first pass, hence the guard.
        if (n > 1) follow.push_back(aircraft.leader_entity);
        aircraft.members.push_back(entity({entity_index, "entity", pose, follow, {}}, index, {},
                                          n == 1 ? leader_reports : std::vector<Report>{}));
        if (n == 1) aircraft.leader_entity = entity_index;
    }
    return aircraft;
}

int cruise_speed_of(std::string_view plane_id) { return require_plane(plane_id).cruise_speed; }

// Separate from add_detection so that the caller's mission begin can target `poll`, without which
// the loop never starts.
Detection allocate_detection(GenericContext& c) {
    Detection d;
    d.poll = c.ids.next();
    d.repeat = c.ids.next();
    d.stop = c.ids.next();
    d.zone = c.ids.next();
    return d;
}

void add_detection(GenericContext& c, const Detection& d, Side side, int leader_entity, const Pose& where,
                   std::vector<Node>& members) {
    Pose near = where;
    near.x -= 100;
    members.push_back(
        timer(trigger(d.poll, "watch for the flight", near, {d.zone, d.repeat}), DETECTION_POLL_SECONDS));
    near.z -= 100;
    // Closes the loop: 30 seconds in `poll` plus 1 here, about 31 per check.
    members.push_back(timer(trigger(d.repeat, "watch again", near, {d.poll}), 1));
    near.x -= 100;
    // Either timer may be pending when the zone fires, so both are stopped.
    members.push_back(deactivate(trigger(d.stop, "stop watching", near, {d.poll, d.repeat})));
    members.push_back(
        check_zone(McuBase{d.zone, "FlightDetected", where, {d.stop, c.flight_detected[side]}, {leader_entity}},
                   {DETECTION_ZONE, true, true, {}, {}}));
}

}  // namespace sortiemill::builder
