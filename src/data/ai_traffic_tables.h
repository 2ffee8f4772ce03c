#pragma once

#include <array>
#include <string_view>

#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// Computer-flown traffic: the sizes of each side's two AI flights, how readily they intercept,
// the heights they fly at and where a lone fighter lies in wait.

// The sizes of a side's first and second AI flight, by the number drawn for the side from
// AI_AMOUNT_SET (its index in this table).
struct AiFlightSizes {
    int first;
    int second;
};

inline constexpr std::array<AiFlightSizes, 5> AI_FLIGHT_SIZES{{
    {4, 3},
    {3, 5},
    {4, 4},
    {5, 3},
    {6, 2},
}};
inline constexpr DrawRange AI_AMOUNT_SET{0, static_cast<int>(AI_FLIGHT_SIZES.size()) - 1};

// Height offset added to an AI flight's altitude (metres), drawn afresh at each use: flights
// below AI_LOW_ALTITUDE stay above it, higher ones may also dip below.
inline constexpr double AI_LOW_ALTITUDE = 2000.0;
inline constexpr DrawRange AI_HEIGHT_OFFSET_LOW{250, 750};
inline constexpr DrawRange AI_HEIGHT_OFFSET_HIGH{-250, 750};

// An AI flight starts this share of the way from its helper point to its second patrol point.
inline constexpr double AI_START_FRACTION = 0.4;

// The lone wolf: a single fighter for a side whose amount set is LONE_WOLF_AMOUNT_SET, lying on
// the enemy's route LONE_WOLF_ROUTE_PERCENT of the way along a leg, raised above it.
inline constexpr int LONE_WOLF_AMOUNT_SET = 0;
inline constexpr DrawRange LONE_WOLF_ROUTE_PERCENT{25, 75};
inline constexpr double LONE_WOLF_RAISE = 1250.0;
inline constexpr double LONE_WOLF_RAISE_WW1 = 750.0;
// Re-centred on that point, the lone wolf's waypoints may reach past the map's edge; the flight
// is then shifted back until every block lies this far inside the map.
inline constexpr double LONE_WOLF_MAP_MARGIN = 5000.0;

// Names in the AI flights of the templates: the builder makes them, the generator finds them.
inline constexpr std::string_view AI_WAYPOINT_PREFIX = "Area_";  // Area_1, Area_2, ...
// The bombers attack at this waypoint (an attack order), the "bombing run" timer fired with it
// sending them on home whatever became of the attack.
inline constexpr int AI_BOMBING_WAYPOINT = 2;
inline constexpr std::string_view AI_BOMBING_END = "bombing run";
// The fighters' attack order over the area where the enemy is expected, fired by one of two
// timers (each time round the patrol, and when the enemy comes near); the "back to the patrol"
// timer fired with it ends it.
inline constexpr std::string_view AI_SWEEP_ORDER = "sweep";
inline constexpr std::string_view AI_SWEEP_END = "back to the patrol";
inline constexpr std::string_view AI_SWEEP_CHANCE = "Switch_1";
inline constexpr std::string_view AI_INTERCEPT_CHANCE = "intercept_random";

}  // namespace sortiemill
