#pragma once

#include <span>
#include <string>
#include <string_view>

#include "generator/generation_state.h"

namespace sortiemill {

// One AI flight cut from the template group "Patrols": "<flight_prefix><flight_number>" with a
// type drawn from `plane_set`, placed towards the patrol points, its "Area_" waypoints on patrol
// points at `altitude`, trimmed to `keep` aircraft, with skins and cruise speed.
std::string create_AI_flight(GenerationState& state, const GroupIndex& template_groups,
                             std::string_view helper_group, std::string_view flight_prefix,
                             std::string_view patrol_prefix, std::span<const std::string> plane_set,
                             std::string_view country_code, double altitude, int flight_number, long long keep);

// The side's strength class, and when AI flights are on its patrol flights and intercept chance.
void add_ai_patrols(GenerationState& state, Side side);

// After both passes: a lone fighter near the enemy's route for each side whose strength class is 0.
void add_lone_wolves(GenerationState& state);

}  // namespace sortiemill
