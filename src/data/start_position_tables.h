#pragma once

#include <array>
#include <string_view>

#include "data/flight_plan_tables.h"
#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// How the aircraft of a side's player flights stand at the start: the start modes the settings
// offer, the spacing of the runway grid and the distances of an air start.

// Runway grid, in metres, from the type's formation spacing d: rows are d apart for the Blue
// flight and d + RED_ROW_EXTRA for the Red flight, the two aircraft of a pair stand
// PAIR_OFFSET_FACTOR times d either side of the centre line, and the Blue rows begin
// FLIGHT_GAP behind the last Red row, or FLIGHT_GAP_AFTER_ODD behind it when the Red flight has
// an odd number of aircraft.
inline constexpr double RED_ROW_EXTRA = 2.0;
inline constexpr double PAIR_OFFSET_FACTOR = 0.375;
inline constexpr double FLIGHT_GAP = 8.0;
inline constexpr double FLIGHT_GAP_AFTER_ODD = 18.0;

// The take-off timer of the Blue flight when it need not wait for parked escorts, in seconds.
inline constexpr int SHORT_TAKE_OFF_TIMER = 5;

// Air start: aircraft n (from 1) of a flight stands `first` + `step` * (n - 1) behind wp_2 along
// the track from wp_1, the Red escort further back than the Blue flight.
struct AirStartLine {
    double first;
    double step;
};
inline constexpr AirStartLine AIR_START_BLUE{6000.0, 110.0};
inline constexpr AirStartLine AIR_START_RED{6800.0, 100.0};

// The chance, in per cent, written after "Airspawn" in both flights of an air start.
inline constexpr int AIR_SPAWN_CHANCE = 100;

// The seventh route icon of an air start, at the last Blue aircraft.
inline constexpr RouteIcon AIR_START_ICON{"Air Start", "", 905, false};
inline constexpr int AIR_START_ICON_LINE_TYPE = 0;

}  // namespace sortiemill
