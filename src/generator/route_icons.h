#pragma once

#include <string>
#include <string_view>

#include "data/flight_plan_tables.h"
#include "generator/generation_state.h"

namespace sortiemill {

// The map icons of a Blue flight's route are not written from the template: each one takes over
// the index, the label numbers and the coalitions of the next icon block of the side's
// "Flight_Plan_<side>" group (`mission_fp`), and its two labels are rewritten in `labels`.

// The fields of one icon block of the flight plan group, as the block writes them.
struct FlightPlanIcon {
    std::string index;
    std::string lcname;
    std::string lcdesc;
    std::string coalitions;
};

// The next icon block of `state.mission_fp`: the block at the first "MCU_Icon" at or after
// `state.icon_search_position`, which then moves 10 characters past that "MCU_Icon". Throws
// GenerationError naming the side's group and the icon's place in the route (counted from
// `state.icons`) when no icon block is left, or a field of the block is missing.
FlightPlanIcon next_flight_plan_icon(GenerationState& state, Side side);

// `labels` with the text of label `number` (the line that begins right after a line break with
// the number and ":") replaced, up to the end of that line, by `text`. Throws GenerationError
// naming the label and `what` uses it when no such line exists.
std::string set_label(std::string_view labels, std::string_view number, std::string_view text,
                      std::string_view what);

// Takes the next icon block of the flight plan group, writes the icon's name and description
// labels, and appends the icon at (x, z) to `state.icons` with the target list [0], the default
// colour and `line_type`.
void add_route_icon(GenerationState& state, Side side, const RouteIcon& icon, double x, double z,
                    int line_type);

}  // namespace sortiemill
