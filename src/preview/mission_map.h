#pragma once

#include <string>

#include "preview/map_drawing.h"
#include "preview/mission_facts.h"

namespace sortiemill {

// Where the picture puts the map: a point of the map (x north, z east) lands at
// (left + (z - z_min) * scale, top + (x_max - x) * scale) in the picture, north up.
struct MapProjection {
    double z_min = 0;
    double x_max = 0;
    double scale = 1;  // picture units per metre
    double left = 0;
    double top = 0;
    double width = 0;  // of the map area, in picture units
    double height = 0;

    double picture_x(GroundPoint at) const { return left + (at.z - z_min) * scale; }
    double picture_y(GroundPoint at) const { return top + (x_max - at.x) * scale; }
};

// The area of the map the mission uses (routes, objectives, airfields it flies from, AI flights),
// with a margin, fitted into the picture's map area.
MapProjection map_projection(const MissionFacts& facts);

// The mission's map picture as a drawing: the area with a scale bar and north arrow, the
// front line, the railways, rivers and roads of the transport columns, the airfields of both sides
// with names, the objectives with names (the enemy's only when they are shown to the enemy), the
// player routes with numbered waypoints and the take-off airfield, AI patrol areas and bomber
// routes, dogfight spawns, and a legend; labels inside the map area, off markers, route lines and
// each other where a spot within a short leader line is free. Every objective is a group of class
// "objective" and every waypoint one of class "waypoint", each with its circle or square centred
// where the projection puts it.
Drawing mission_drawing(const MissionFacts& facts);
// The same picture as an SVG document.
std::string mission_map_svg(const MissionFacts& facts);

}  // namespace sortiemill
