#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// `mission_fp`: the side's "Flight_Plan_<side>" group, the source of its route icons.
void take_flight_plan_group(GenerationState& state, Side side);

// The Blue flight's route (patrol, strike, or the dogfight bombers' route through every
// objective), its attack orders, and the route's map icons with their labels.
void lay_out_route(GenerationState& state, Side side);

// `WP_2`, `WP_3` and `WP_4` of the side, for the lone wolves.
void record_route_points(GenerationState& state, Side side);

// The side's icons chained into a closed loop and appended to `mission_icons`; the detection
// point and zone of the Blue flight.
void chain_icons_and_place_detection(GenerationState& state, Side side);

}  // namespace sortiemill
