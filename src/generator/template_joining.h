#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// Removes the map template's scenery outside the box of the front lines (`mission_lines`).
void crop_to_front(GenerationState& state);

// Renumbers the generic template and its labels above the map template's indices and label
// numbers and joins them: `mission_template` becomes the cropped map template, the renumbered
// generic template and the footer; `labels` the map labels and the renumbered generic labels.
void join_templates(GenerationState& state);

}  // namespace sortiemill
