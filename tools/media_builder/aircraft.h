#pragma once

#include <QPainterPath>

namespace sortiemill::media {

// A single-engine fighter seen from above, nose up, filling the square from (-50, -50) to
// (50, 50): fuselage, tapered wings, tailplane and fin, as one closed outline.
QPainterPath aircraft_outline();

}  // namespace sortiemill::media
