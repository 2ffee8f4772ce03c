#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/mission_layout.h"
#include "check/mission_problem.h"

namespace sortiemill {

// What the flights of a written mission are told to do, read from the orders that fire: from each
// mission begin along the Targets of the MCUs (an activation or deactivation fires nothing, a
// timer that never fires, Random 0, passes nothing on), from a command to what its object's
// entity reports on finishing it, and from every entity event.
// - An escort, the aircraft "Red 1", has a cover order (MCU_CMD_Cover) that fires and targets the
//   leader of its side's Blue flight, the one aircraft "Blue 1" of the same country (a template,
//   with several Blue flights a side, is not judged).
// - An attack order with a time limit (a timer fired with it that sends the flight back to its
//   route) can be reached within that time at the type's cruise speed, from the waypoint that
//   fires it or else from every waypoint of the flight.
// - A waypoint asks no aircraft of the catalogue more than its cruise speed, and lies no higher
//   than the type reaches on a route (route_ceiling). Types the catalogue lacks are not judged.
class FlightCheck : public LayoutListener {
public:
    void field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) override;
    // Appends the problems found to `problems`; `blocks` as the scan returned them.
    void resolve(const std::vector<LayoutBlock>& blocks, std::vector<MissionProblem>& problems) const;

private:
    struct Facts {
        std::string name, script;
        long long index = 0, link = 0, mis_obj_id = 0, cmd_id = 0, tar_id = 0, country = 0;
        double x = 0, y = 0, z = 0, speed = 0, radius = 0, time = 0;
        int random = 100;
        std::vector<long long> targets, objects;
        std::size_t index_line = 0;
    };

    std::vector<Facts> facts_;
};

}  // namespace sortiemill
