#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_lookup.h"

namespace sortiemill {

// The words of the settings file, each spelled once: the file and its sections, and every closed
// list a key chooses from, as a table from the spelling to what it stands for. The generator reads
// them through Settings::choice (one message form for a value that is not in the list), and the
// window builds its menus from the same tables.

inline constexpr std::string_view CONFIG_FILE = "config.ini";
inline constexpr std::string_view SECTION_DEFAULT = "DEFAULT";
inline constexpr std::string_view SECTION_MISSION = "MISSION";
inline constexpr std::string_view SECTION_CUSTOM = "Custom";

// Flags of the MISSION section.
inline constexpr std::string_view TRUE_TEXT = "True";
inline constexpr std::string_view FALSE_TEXT = "False";
inline constexpr std::array<Named<bool>, 2> FLAGS{{{TRUE_TEXT, true}, {FALSE_TEXT, false}}};
inline constexpr std::string_view flag_text(bool value) { return value ? TRUE_TEXT : FALSE_TEXT; }

// Switches of the DEFAULT section (whether the window resaves, and deletes the .mission then).
inline constexpr std::array<Named<bool>, 2> SWITCHES{{{"1", true}, {"0", false}}};

// How many seconds the window lets the game's resaver run before it ends it. The key came after
// the others: a settings file without it gets the default.
inline constexpr DrawRange RESAVER_TIME_LIMITS{1, 86400};
inline constexpr int DEFAULT_RESAVER_TIME_LIMIT = 120;

// The theatres a map section names; the country menus are keyed by them.
inline constexpr std::array<std::string_view, 3> THEATRES{"WW2_EAST", "WW2_WEST", "WW1"};
inline constexpr std::string_view THEATRE_WW1 = "WW1";

// Game types: the setting, the button, the output folder under the game folder and the mission
// type the Options block gets (the templates hold 1).
enum class GameType { single, cooperative, dogfight };

struct GameTypeInfo {
    std::string_view name;
    GameType value;
    std::string_view button;
    std::string_view output_folder;
    int mission_type;
};

inline constexpr std::array<GameTypeInfo, 3> GAME_TYPES{{
    {"single", GameType::single, "Single Mission", "\\data\\Missions\\", 0},
    {"cooperative", GameType::cooperative, "Cooperative", "\\data\\Multiplayer\\Cooperative\\", 1},
    {"dogfight", GameType::dogfight, "Dogfight", "\\data\\Multiplayer\\Dogfight\\", 2},
}};

const GameTypeInfo& game_type_info(GameType type);
inline std::string_view game_type_name(GameType type) { return game_type_info(type).name; }

// The sides people fly: the setting, the value the window holds, the button and the word of the
// command line's --side.
enum class SidesFlown { both = 0, allied = 1, axis = 2 };

struct SidesFlownInfo {
    std::string_view name;
    SidesFlown value;
    std::string_view button;
    std::string_view option;
};

inline constexpr std::array<SidesFlownInfo, 3> SIDES_FLOWN{{
    {"1", SidesFlown::allied, "Allies", "allies"},
    {"2", SidesFlown::axis, "Axis", "axis"},
    {"0", SidesFlown::both, "Both", "both"},
}};

// Flight sizes the settings and the window's menus allow: the Blue flight and the Red escort
// (where 0 drops the escort).
inline constexpr DrawRange BLUE_FLIGHT_COUNTS{1, 10};
inline constexpr DrawRange RED_FLIGHT_COUNTS{0, 10};

// The aircraft menus end in this choice, which lets the generator draw the type.
inline constexpr std::string_view ANY_AIRCRAFT = "Any";

// AI level of the Red flight by the settings' fighter skill.
inline constexpr std::array<NamedNumber, 3> FIGHTER_SKILLS{{
    {"rookie", 1},
    {"regular", 2},
    {"veteran", 3},
}};

// Airfield suffix by the settings' start location.
inline constexpr std::array<NamedText, 3> START_LOCATIONS{{
    {"close to", "01"},
    {"not far behind", "02"},
    {"far behind", "03"},
}};

// How the aircraft start, with the start field ("StartInAir") each start mode gives them. The
// templates hold the parked value 2, which the ramp start keeps.
inline constexpr std::string_view START_ON_RUNWAY = "on the runway";
inline constexpr std::string_view START_ON_RAMP = "on the ramp";
inline constexpr std::string_view START_IN_AIR = "in the air";
inline constexpr std::array<NamedNumber, 3> PLANE_STARTS{{
    {START_ON_RUNWAY, 1},
    {START_ON_RAMP, 2},
    {START_IN_AIR, 0},
}};

// Target altitude: the base of the settings' altitude band plus a whole number drawn from
// ALTITUDE_EXTRA, times the theatre's factor. WW2 ranges so are 720-1200, 2880-3360 and
// 5200-5680 metres; WW1 ranges 450-750, 1800-2100 and 3250-3550.
inline constexpr std::array<NamedNumber, 3> ALTITUDE_BASES{{
    {"low", 450},
    {"medium", 1800},
    {"high", 3250},
}};

// Chance, in per cent, that a side's AI flights intercept, by the other side's enemy air
// activity setting.
inline constexpr std::array<NamedNumber, 3> INTERCEPT_CHANCES{{
    {"low", 0},
    {"medium", 50},
    {"high", 100},
}};

// The AI level that the settings' enemy AAA words give to a side's pool. Every object of the pool
// at one of REWRITTEN_AAA_LEVELS (in this order) takes the chosen level; level 3 and others stay.
inline constexpr std::array<NamedNumber, 3> AAA_GUNNER_LEVELS{{
    {"harmless", 1},
    {"competent", 2},
    {"dangerous", 3},
}};

// The times of day the user can choose, in menu order, each with its bracket: the number of
// sixths of the daylight after sunrise ("dawn" 0, "dusk" 6). The last two are night times with
// a fixed clock time (NIGHT_TIMES) and their brackets are unused.
inline constexpr std::array<NamedNumber, 9> MISSION_TIMES{{
    {"dawn", 0},
    {"early morning", 1},
    {"late morning", 2},
    {"noon", 3},
    {"early afternoon", 4},
    {"late afternoon", 5},
    {"dusk", 6},
    {"midnight", 7},
    {"dead of night", 8},
}};

// Configured weather: the settings' cloud words give the cloud type, the wind words the wind
// speed in metres per second. The weather panel offers them in this order.
inline constexpr std::array<NamedNumber, 5> MISSION_CLOUDS{{
    {"no clouds", 0},
    {"few clouds", 1},
    {"medium clouds", 2},
    {"heavy clouds", 3},
    {"overcast", 4},
}};
inline constexpr std::array<NamedNumber, 3> MISSION_WINDS{{
    {"light", 2},
    {"moderate", 6},
    {"strong", 10},
}};

// The player's aircraft in a single mission by the settings' player slot: the flight's aircraft
// name prefix and the aircraft number, 0 standing for the last aircraft of that flight.
struct PlayerSlot {
    std::string_view name;
    std::string_view aircraft_prefix;
    int number;
};

inline constexpr std::array<PlayerSlot, 6> PLAYER_SLOTS{{
    {"Blue leader", "Blue ", 1},
    {"Blue 2nd", "Blue ", 2},
    {"Blue last", "Blue ", 0},
    {"Red leader", "Red ", 1},
    {"Red 2nd", "Red ", 2},
    {"Red last", "Red ", 0},
}};

// The spellings of a table's rows in table order: the menu a window shows for it.
template <typename Table>
std::vector<std::string> row_names(const Table& table) {
    std::vector<std::string> names;
    for (const auto& row : table) names.emplace_back(row.name);
    return names;
}

}  // namespace sortiemill
