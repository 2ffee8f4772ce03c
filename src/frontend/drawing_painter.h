#pragma once

#include <QImage>

#include "preview/map_drawing.h"

class QPainter;

namespace sortiemill::gui {

// Paints the preview's drawing with QPainter in the drawing's own units: the same picture the SVG
// writer serialises. The caller sets the painter's transform to place and scale it.
void paint_drawing(QPainter& painter, const Drawing& drawing);

// The drawing as an image, `scale` pixels per unit of the drawing.
QImage drawing_image(const Drawing& drawing, double scale = 1);

}  // namespace sortiemill::gui
