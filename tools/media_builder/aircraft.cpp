/*
 * Builds the aircraft silhouette by mirroring half outlines about x = 0 and uniting fuselage,
 * spinner, wings and tailplane into one path.
 */
#include "aircraft.h"

#include <QPolygonF>

namespace sortiemill::media {
namespace {

// Points of the right half, from the nose down to the tail; the left half mirrors them.
QPolygonF mirrored(std::initializer_list<QPointF> right_half) {
    QPolygonF outline;
    for (const QPointF& point : right_half) outline << point;
    // Walks back up from the tail. Points on the axis are skipped so they do not appear twice: the
    // nine wing points give 16 corners.
    for (auto point = std::rbegin(right_half); point != std::rend(right_half); ++point)
        if (point->x() != 0) outline << QPointF(-point->x(), point->y());
    return outline;
}

}  // namespace

QPainterPath aircraft_outline() {
    QPainterPath fuselage;
    fuselage.addPolygon(mirrored({{0, -47}, {3.5, -45}, {5.5, -38}, {6, -20}, {5.5, 0}, {3.5, 22}, {2, 42}, {0, 43}}));
    QPainterPath spinner;
    // Reaches y = -49, two units ahead of the fuselage nose.
    spinner.addEllipse(QPointF(0, -46), 2.2, 3);
    QPainterPath wings;
    wings.addPolygon(mirrored(
        {{0, -16}, {20, -14}, {42, -10}, {47, -8.5}, {48.5, -6}, {47, -3}, {40, -2}, {20, 1}, {0, 4}}));
    QPainterPath tailplane;
    tailplane.addPolygon(mirrored({{0, 30}, {9, 32}, {16, 34.5}, {17, 37}, {15.5, 39.5}, {8, 40}, {0, 41}}));
    QPainterPath outline = fuselage.united(spinner).united(wings).united(tailplane);
    outline.setFillRule(Qt::WindingFill);
    return outline.simplified();
}

}  // namespace sortiemill::media
