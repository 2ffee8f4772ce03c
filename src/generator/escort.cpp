/*
 * Ties Red Flight's cover order to Blue Flight's leader and sets the cover timer from the sortie's
 * length. In a dogfight, or without red aircraft or a blue leader, the red text stays unchanged.
 */
#include "generator/escort.h"

#include <cmath>
#include <string>

#include "data/flight_plan_tables.h"
#include "generator/flight_aircraft.h"

namespace sortiemill {

void order_escort(GenerationState& state, Side side) {
    std::string& red = state.mission_red_flight[side];
    if (state.game_type == GameType::dogfight || count_aircraft(red) == 0) return;
    const auto blue_leader = leader_entity(state.mission_blue_flight[side], BLUE_AIRCRAFT);
    if (!blue_leader) return;
    red = set_field_after(red, ESCORT_COVER_ORDER, "Targets = ", "[" + *blue_leader + "]");
    // Rounded up to whole seconds: 1800.2 becomes 1801.
    const auto seconds = static_cast<long long>(std::ceil(state.sortie_seconds[side]));
    red = set_field_after(red, ESCORT_COVER_TIMER, "Time = ", std::to_string(seconds));
}

}  // namespace sortiemill
