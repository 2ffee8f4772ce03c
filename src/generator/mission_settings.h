#pragma once

#include <string>
#include <string_view>

#include "generator/generation_state.h"

namespace sortiemill {

// Takes the settings the whole generation needs into the state: the game folder and the output
// folder for the game type, the map and its template name, the game type and flags, the start and
// altitude choices, the map's objective types and the sixteen aircraft lists.
// The same in two steps: everything but the aircraft lists, then the lists.
void read_mission_settings(GenerationState& state);
void read_mission_choices(GenerationState& state);
void read_aircraft_lists(GenerationState& state);

// The mission date (the request's or the settings'), its month and day. A date that is not of the
// form dd.mm.yyyy or does not exist is refused naming the settings key, or `argument_source` for
// a date argument.
void read_mission_date(GenerationState& state, const std::string& date_argument, const std::string& argument_source);

// The front period: the saved code when the map offers it, otherwise the map's period for the
// month of the mission date.
void resolve_period(GenerationState& state);

}  // namespace sortiemill
