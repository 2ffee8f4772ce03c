#pragma once

#include <string>

#include "generator/generation_state.h"

namespace sortiemill {

inline constexpr std::string_view MISSION_HEADER = "# Mission File Version = 1.0;\n\n";
inline constexpr std::string_view MISSION_FOOTER = "\n# end of file";

// The mission text: header, Options, the flights, spawns, AI flights, defences, objectives,
// airfields, transports, logic, smoke, static objects, front lines, route icons and footer, in
// this fixed order, every allied piece before the matching axis piece.
std::string assemble_mission(const GenerationState& state);

}  // namespace sortiemill
