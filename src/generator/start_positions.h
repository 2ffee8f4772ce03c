#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// Lines up the side's aircraft on the runway, parks them on the ramp or strings them out in the
// air, as the side's start setting says; an air start adds the "Air Start" icon.
void place_start_positions(GenerationState& state, Side side);

}  // namespace sortiemill
