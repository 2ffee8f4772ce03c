#pragma once

#include <vector>

#include "template_builder/editor_blocks.h"
#include "template_builder/map_source.h"

namespace sortiemill::builder {

// Where the aircraft of an airfield start, worked out from its runway: the real runway of its taxi
// chart (the chart's first two runway points, turned to run along the field's heading), or, for a
// field without a chart, a runway of ASSUMED_RUNWAY_LENGTH that begins at the field's reference
// point and runs along its heading.
struct Runway {
    MapPoint start;  // the threshold the aircraft take off from
    double heading = 0;
    double length = 0;
};
inline constexpr double ASSUMED_RUNWAY_LENGTH = 700;  // shorter than any charted runway of the maps
Runway runway_of(const NamedAirfield& field);

// The last aircraft of a runway start stands this far from the threshold.
inline constexpr double RUNWAY_END_MARGIN = 30;
// How far behind the take-off point the runway grid of the generator reaches at most: both player
// flights at full strength with the widest formation spacing of the aircraft catalogue.
double runway_grid_depth();

struct AirfieldLayout {
    Runway runway;
    Pose take_off;          // "flight_takeoff": the grid's front on the centre line, along the runway
    Pose first_line;        // "blue_flight": the Red flight's parking line and the dogfight spawns
    Pose second_line;       // "red_flight": the Blue flight's parking line
    std::vector<ChartMark> chart;  // the real chart, or one built on the same runway
};
// Parking lines start beside the runway, within its length, at least PARKING_MIN_ASIDE from its
// centre line, and run away from it (the generator lines aircraft up to the right of a point's
// heading). A chart's parking points serve where it has two; otherwise the lines stand
// PARKING_ASIDE to the right of the runway.
inline constexpr double PARKING_END_MARGIN = 40;
inline constexpr double PARKING_MIN_ASIDE = 50;
inline constexpr double PARKING_ASIDE = 120;
AirfieldLayout airfield_layout(const NamedAirfield& field);

// A chart in the editor's frame of an airfield block at `frame`: metres along its heading (X) and
// to the right of it (Y).
std::vector<ChartPoint> local_chart(const std::vector<ChartMark>& chart, const Pose& frame);

}  // namespace sortiemill::builder
