/*
 * Joins the text pieces held by the generation state into one mission string. The pieces are first
 * listed as views in their output order, then their sizes are summed so that the text is copied
 * into a buffer reserved once.
 */
#include "generator/assembly.h"

#include <vector>

namespace sortiemill {

std::string assemble_mission(const GenerationState& state) {
    std::vector<std::string_view> pieces{MISSION_HEADER, state.mission_options};
    const auto both = [&](const PerSide<std::string>& piece) {
        pieces.push_back(piece.allied);
        pieces.push_back(piece.axis);
    };
    both(state.mission_blue_flight);
    both(state.mission_blue_spawn);
    both(state.mission_red_flight);
    both(state.mission_red_spawn);
    both(state.mission_patrols);
    both(state.mission_lonewulf);
    pieces.push_back(state.mission_AAA);
    // Slots from nobj onwards are left out, so a side with a count of 0 adds no objective.
    for (Side side : BOTH_SIDES)
        for (int i = 0; i < state.nobj[side]; ++i) pieces.push_back(state.mission_objective[side][i]);
    pieces.insert(pieces.end(), {state.mission_airfields, state.mission_transports, state.mission_logic,
                                 state.mission_smoke, state.mission_static, state.mission_lines,
                                 state.mission_icons, MISSION_FOOTER});

    std::size_t size = 0;
    for (auto piece : pieces) size += piece.size();
    std::string mission;
    mission.reserve(size);
    for (auto piece : pieces) mission.append(piece);
    return mission;
}

}  // namespace sortiemill
