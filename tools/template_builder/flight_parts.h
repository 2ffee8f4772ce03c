#pragma once

#include <string_view>
#include <vector>

#include "template_builder/generic_context.h"

namespace sortiemill::builder {

// Pieces shared by the flight groups of the generic template.

// Aircraft in each Blue and Red player flight: the most a flight can start with, since the
// generator only deletes aircraft. The airfields' take-off points leave room for this many.
inline constexpr int PLAYER_FLIGHT_SIZE = 10;

// Aircraft "<prefix>1" .. "<prefix><count>" in ascending order, each followed by its entity (the
// entity's Index stands right before its MisObjID line). The followers' entities follow the
// leader's, so the flight flies as one; the leader's entity carries `leader_reports`.
struct Aircraft {
    std::vector<Node> members;
    int leader_entity = 0;
};
Aircraft aircraft_blocks(GenericContext& context, std::string_view prefix, int count, const PlaneSetup& setup,
                         const Pose& first, double row_spacing, const std::vector<Report>& leader_reports = {});

// The detection of a flight on its way: a polling loop checks whether the leader is inside the
// zone "FlightDetected" (placed and sized by the generator on the route) and, once it is, warns
// the other side through the Logic. The zone is the flight group's last block with a "Zone" field.
struct Detection {
    int poll = 0;
    int repeat = 0;
    int stop = 0;
    int zone = 0;
};
Detection allocate_detection(GenericContext& context);
void add_detection(GenericContext& context, const Detection& detection, Side side, int leader_entity,
                   const Pose& where, std::vector<Node>& members);

// The speed a flight of `plane_id` is asked on its waypoints: the type's cruise speed in the
// aircraft catalogue, which the generator writes again once it has chosen the type.
int cruise_speed_of(std::string_view plane_id);

// Every flight's waypoints and commands act on the leader's entity.
inline McuBase order(int index, std::string_view name, const Pose& pose, std::vector<int> targets, int leader) {
    return McuBase{index, std::string(name), pose, std::move(targets), {leader}};
}
inline McuBase trigger(int index, std::string_view name, const Pose& pose, std::vector<int> targets) {
    return McuBase{index, std::string(name), pose, std::move(targets), {}};
}

}  // namespace sortiemill::builder
