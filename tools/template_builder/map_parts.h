#pragma once

#include <string_view>

#include "template_builder/editor_blocks.h"
#include "template_builder/map_source.h"

namespace sortiemill::builder {

// What the pieces of a map template share: one index counter and the labels, which start after
// the placeholders 0 to 2 of the Options block.
struct MapContext {
    IndexCounter ids{1};
    LabelTable labels{3};
};

inline Pose pose_of(const MapPoint& point) { return Pose{point.x, point.y, point.z, point.yaw}; }
// Heading from `from` to `to` in [0, 360), 0 north, 90 east.
double heading(const MapPoint& from, const MapPoint& to);

// A helper point: a named waypoint that only lends its name and pose to the generator.
Node helper_point(MapContext& context, std::string_view name, const Pose& pose);

// The groups of one front period.
Node lines_group(MapContext& context, const MapSource& source, const Period& period);
Node helpers_group(MapContext& context, const Period& period);
Node transports_group(MapContext& context, const Period& period);

}  // namespace sortiemill::builder
