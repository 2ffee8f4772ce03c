#pragma once

#include <array>
#include <string>
#include <string_view>

#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// The player flights of each side: which airfield they start from, how skilled the escort is, how
// many aircraft a side with random choices gets, which aircraft the single player flies, the
// payloads of transports and the fuel they carry.

// The suffixes a side with random choices draws its airfield from.
inline constexpr std::array<std::string_view, 3> AIRFIELD_SUFFIXES{"01", "02", "03"};

// Dogfight spawn airfields by the start location's suffix: the helper groups the Blue and Red
// spawns use are "helpers_airfield_<side>" followed by these texts.
struct DogfightAirfields {
    std::string_view suffix;
    std::string_view blue_spawn;
    std::string_view red_spawn;
};

inline constexpr std::array<DogfightAirfields, 3> DOGFIGHT_AIRFIELDS{{
    {"03", "_03", "_02"},
    {"02", "_03", "_01"},
    {"01", "_02", "_01"},
}};

// Start mode of the aircraft in a dogfight spawn list, as the side's start setting says: in the
// air (at the side's target altitude), on the runway, or parked.
inline constexpr std::string_view DOGFIGHT_SPAWN_IN_AIR = "0";
inline constexpr std::string_view DOGFIGHT_SPAWN_ON_RUNWAY = "1";
inline constexpr std::string_view DOGFIGHT_SPAWN_PARKED = "2";

// Flight sizes of a side with random choices, drawn by index: pairs 4 and 4 come up twice as
// often as each other pair.
struct FlightCounts {
    int blue;
    int red;
};

inline constexpr std::array<FlightCounts, 6> RANDOM_FLIGHT_COUNTS{{
    {2, 6},
    {3, 5},
    {4, 4},
    {4, 4},
    {5, 3},
    {6, 2},
}};

// The aircraft name `slot` gives ("Blue 2", or "Red 4" for "Red last" with four Red aircraft).
// The adjustments for flights of fewer than two aircraft are the caller's.
std::string player_aircraft_name(const PlayerSlot& slot, int blue_count, int red_count);

// PayloadId of a transport sortie's Blue flight for these types; other transports keep the
// template's payload.
inline constexpr std::array<NamedText, 4> TRANSPORT_PAYLOAD{{
    {"ju88a4", "12"},
    {"he111h16", "13"},
    {"he111h6", "13"},
    {"a20b", "6"},
}};

// The Ju 52 carries its cargo through its WMMask instead.
inline constexpr std::string_view JU52_TRANSPORT_PLANE = "ju523mg4e";
inline constexpr std::string_view JU52_TRANSPORT_WMMASK = "11";

// Fuel: the type's fuel fraction times the airfield's multiplier, and times AIR_START_FUEL for a
// flight that starts in the air; written with two decimals.
inline constexpr std::array<Named<double>, 3> FUEL_MULTIPLIER{{
    {"01", 1.0},
    {"02", 1.0},
    {"03", 1.0},
}};
inline constexpr double AIR_START_FUEL = 0.8;

}  // namespace sortiemill
