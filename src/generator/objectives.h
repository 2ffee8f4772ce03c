#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// Each side's scenario (configured or drawn) and the order in which the sides are processed.
void resolve_scenarios(GenerationState& state);

// Opening of a side's pass: country code, patrol switches of the logic, number of objectives.
void open_side_pass(GenerationState& state, Side side);

// Objective types, their variants placed on helper sites with their defences, and the side's
// objective icon moved in the logic.
void place_objectives(GenerationState& state, Side side);

// The side's situation and orders for the briefing, its target altitude and `wp_target`.
void write_situation_and_altitude(GenerationState& state, Side side);

// When enemy objectives are visible, switches on the map icons of every placed objective.
void reveal_objective_icons(GenerationState& state);

}  // namespace sortiemill
