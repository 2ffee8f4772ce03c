#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// The Red flight escorts its side's Blue flight: its cover order (ESCORT_COVER_ORDER) targets the
// Blue flight's leader, whoever flies either flight, and its cover timer (ESCORT_COVER_TIMER) lasts
// the Blue flight's planned sortie, so that the escort turns home when the Blue flight does. It
// runs after the cruise speed has given the sortie; a dogfight has no escort.
void order_escort(GenerationState& state, Side side);

}  // namespace sortiemill
