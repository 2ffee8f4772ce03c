/*
 * Turns a drawing's shapes into QPainter calls, either on a painter the caller supplies or on a
 * new image. The small helpers convert the drawing's colours, pens, brushes and text styles to
 * Qt's types, and paint_shape uses them for one shape at a time. Groups and shapes are painted in
 * stored order, so later ones cover earlier ones.
 */
#include "frontend/drawing_painter.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace sortiemill::gui {
namespace {

QColor qt_colour(Colour colour, double opacity = 1) {
    QColor result(colour.red, colour.green, colour.blue);
    result.setAlphaF(static_cast<float>(opacity));
    return result;
}

QPen qt_pen(const std::optional<Pen>& pen) {
    if (!pen) return Qt::NoPen;
    QPen result(qt_colour(pen->colour), pen->width);
    result.setJoinStyle(Qt::RoundJoin);
    result.setCapStyle(Qt::FlatCap);
    // The width is a divisor below, so a pen of width 0 stays solid. With width 2, dashes of 6 and
    // 3 become 3 and 1.5.
    if (!pen->dashes.empty() && pen->width > 0) {
        // Qt counts dashes in pen widths; the drawing counts them in its own units, as SVG does.
        QList<qreal> pattern;
        for (double dash : pen->dashes) pattern.append(dash / pen->width);
        // Qt expects pairs of dash and gap. An odd list is repeated once, as in SVG: 5, 3, 2
        // becomes 5, 3, 2, 5, 3, 2.
        if (pattern.size() % 2 != 0) pattern.append(pattern);
        result.setDashPattern(pattern);
    }
    return result;
}

QBrush qt_brush(const std::optional<Brush>& brush) {
    if (!brush) return Qt::NoBrush;
    return QBrush(qt_colour(brush->colour, brush->opacity));
}

QFont text_font(const TextStyle& style) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // Qt needs a pixel size above zero, so a size of 0.3, which rounds to 0, becomes 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(style.size))));
    font.setBold(style.bold);
    return font;
}

void paint_shape(QPainter& painter, const Shape& shape) {
    // The text and circle branches read points[0] without a further check.
    if (shape.points.empty()) return;
    if (shape.kind == Shape::Kind::text) {
        const TextStyle& style = shape.text_style;
        QPainterPath path;
        path.addText(QPointF(shape.points[0].x, shape.points[0].y), text_font(style), QString::fromStdString(shape.text));
        // The halo is stroked before the fill. Its width of 3 is centred on the outline, so 1.5
        // units remain visible outside each letter.
        if (style.halo) painter.strokePath(path, QPen(qt_colour(*style.halo), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.fillPath(path, qt_colour(style.colour));
        return;
    }
    painter.setPen(qt_pen(shape.pen));
    painter.setBrush(qt_brush(shape.brush));
    switch (shape.kind) {
        case Shape::Kind::path: {
            QPolygonF polygon;
            for (const DrawPoint& point : shape.points) polygon << QPointF(point.x, point.y);
            if (shape.closed) painter.drawPolygon(polygon);
            else painter.drawPolyline(polygon);
            break;
        }
        case Shape::Kind::rectangle:
            // The two points are opposite corners; with another number of points nothing is drawn.
            if (shape.points.size() == 2)
                painter.drawRect(QRectF(QPointF(shape.points[0].x, shape.points[0].y),
                                        QPointF(shape.points[1].x, shape.points[1].y)));
            break;
        case Shape::Kind::circle:
            painter.drawEllipse(QPointF(shape.points[0].x, shape.points[0].y), shape.radius, shape.radius);
            break;
        case Shape::Kind::text: break;
    }
}

}  // namespace

void paint_drawing(QPainter& painter, const Drawing& drawing) {
    // Paired with restore below, so the caller gets back its own pen, brush and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), qt_colour(drawing.background));
    for (const DrawingGroup& group : drawing.groups)
        for (const Shape& shape : group.shapes) paint_shape(painter, shape);
    painter.restore();
}

QImage drawing_image(const Drawing& drawing, double scale) {
    // Rounded up so that a fraction of a pixel is not cut off: 10.2 units at scale 1.5 give 16
    // pixels. The minimum of 1 avoids a null image, which cannot be painted on.
    const QSize size(std::max(1, static_cast<int>(std::ceil(drawing.width * scale))),
                     std::max(1, static_cast<int>(std::ceil(drawing.height * scale))));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and rounding up can leave a thin edge that the
    // drawing's background does not cover fully.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    paint_drawing(painter, drawing);
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

}  // namespace sortiemill::gui
