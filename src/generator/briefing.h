#pragma once

#include <string>

#include "generator/generation_state.h"

namespace sortiemill {

inline constexpr std::string_view MISSION_AUTHOR = "Tavrek";

// Country codes and equipment of the chosen nationalities in the assembled `mission`, and the
// coalitions of the first world war theatre.
void convert_nationalities(GenerationState& state);

// The HTML briefing from the date, weather, objectives and flights of the generation.
std::string compose_briefing(const GenerationState& state);

// `mission_description`, and the "<name>", "<description>" and "<author>" placeholders of `labels`.
void write_briefing(GenerationState& state);

}  // namespace sortiemill
