#pragma once

#include <string>
#include <string_view>

#include "data/side.h"

namespace sortiemill::template_names {

// The names of the template groups that the generator takes, the template check requires and the
// preview reads back from a written mission, each spelled once. A name ending in "_" is a prefix
// that a period code, a side or an objective type completes.

// Top-level groups of the joined templates.
inline constexpr std::string_view STATIC = "Static";
inline constexpr std::string_view LOGIC = "Logic";
inline constexpr std::string_view SMOKE = "Smoke";
inline constexpr std::string_view PATROLS = "Patrols";
inline constexpr std::string_view AIRFIELDS = "Airfields";

// Groups of one front period ("Lines_A") and of one objective type ("Objectives_bridge").
inline constexpr std::string_view LINES = "Lines_";
inline constexpr std::string_view HELPERS = "Helpers_";
inline constexpr std::string_view TRANSPORTS = "Transports_";
inline constexpr std::string_view OBJECTIVES = "Objectives_";

// Groups of one side ("Flight_Plan_allied"); the Blue flights and the dogfight AI bombers end in
// their number after the side ("Blue_flight_allied_2", "Bombers_AI_axis_1").
inline constexpr std::string_view FLIGHT_PLAN = "Flight_Plan_";
inline constexpr std::string_view BLUE_FLIGHT = "Blue_flight_";
inline constexpr std::string_view RED_FLIGHT = "Red_flight_";
inline constexpr std::string_view BLUE_SPAWN = "Blue_spawn_";
inline constexpr std::string_view RED_SPAWN = "Red_spawn_";
inline constexpr std::string_view BOMBERS_AI = "Bombers_AI_";

// Subgroups of a period's helper group.
inline constexpr std::string_view HELPERS_AI = "helpers_AI";
inline constexpr std::string_view HELPERS_PATROLS = "helpers_patrols";
inline constexpr std::string_view HELPERS_AIRFIELD = "helpers_airfield_";

// Flights of the "Patrols" group, by side and number ("fighters_allied_2").
inline constexpr std::string_view AI_FIGHTERS = "fighters_";
inline constexpr std::string_view AI_BOMBERS = "bombers_";
inline constexpr std::string_view LONE_FIGHTER = "lonewulf_";
// The patrol points of a side in a period's helper group ("patrol_axis_3").
inline constexpr std::string_view PATROL_POINT = "patrol_";

// The names of one side's numbered members: "patrol_axis_" for PATROL_POINT.
inline std::string side_prefix(std::string_view prefix, Side side) { return side_key(prefix, side) + "_"; }

// A group of one side with its number after the side: "Blue_flight_allied_2".
inline std::string numbered_side_group(std::string_view prefix, Side side, std::string_view number) {
    return side_prefix(prefix, side) + std::string(number);
}

// The dogfight's AI bombers of a side: "Bombers_AI_axis_1".
inline std::string ai_bombers_group(Side side) { return numbered_side_group(BOMBERS_AI, side, "1"); }

}  // namespace sortiemill::template_names
