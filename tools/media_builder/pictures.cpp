/*
 * Draws the header, the panel banners and the icon with code alone, from shapes, gradients and
 * text. Each public function makes a transparent image, sets the painter's quality hints, lays a
 * ground and then paints its motif on top, so later calls cover earlier ones. The helpers take the
 * painter and the area to fill, and most leave their pen and brush set; each therefore chooses its
 * own before it draws. Sizes are mostly fractions of the area, with some fixed pixel margins tuned
 * to the sizes in use.
 */
#include "pictures.h"

#include <cmath>
#include <numbers>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "aircraft.h"
#include "media_style.h"

namespace sortiemill::media {
namespace {

QImage blank(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is blended onto it.
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Slate ground with the faint squares of a navigation chart.
void paint_chart_ground(QPainter& painter, QRectF area, qreal grid) {
    QLinearGradient ground(area.topLeft(), area.bottomLeft());
    ground.setColorAt(0, SLATE_LIGHT);
    ground.setColorAt(1, SLATE_DARK);
    painter.fillRect(area, ground);
    painter.setPen(QPen(GRID, 1));
    // Lines start half a cell in, so none lies on the left or top edge. With a grid of 24 and a
    // width of 820 they run at 12, 36 and so on up to 804.
    for (qreal x = area.left() + grid / 2; x < area.right(); x += grid)
        painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
    for (qreal y = area.top() + grid / 2; y < area.bottom(); y += grid)
        painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
}

// The aircraft outline centred at `centre`, `span` wide, turned `heading` degrees clockwise from
// nose up.
void paint_aircraft(QPainter& painter, QPointF centre, qreal span, qreal heading, const QBrush& fill,
                    const QPen& outline = Qt::NoPen) {
    // Save and restore keep the transform, pen and brush from leaking into the caller's later
    // drawing.
    painter.save();
    // The calls read in reverse for a point of the outline: it is scaled, then turned about the
    // aircraft's own origin, then moved to the centre. Another order would swing the aircraft
    // around the picture's corner or scale its position.
    painter.translate(centre);
    painter.rotate(heading);
    // The outline is drawn on a scale of 100 units, so a span of 30 gives a factor of 0.3. A pen
    // passed as outline is scaled by the same factor.
    painter.scale(span / 100.0, span / 100.0);
    painter.setPen(outline);
    painter.setBrush(fill);
    painter.drawPath(aircraft_outline());
    painter.restore();
}

QPainterPath star_path(QPointF centre, qreal outer, qreal inner) {
    QPainterPath star;
    // Ten corners at steps of 36 degrees alternate between the outer and the inner radius, which
    // gives five points. The start at -90 degrees puts the first tip at the top, because y grows
    // downwards.
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
        if (i == 0)
            star.moveTo(point);
        else
            star.lineTo(point);
    }
    star.closeSubpath();
    return star;
}

// Width is split into ten units around base, the middle of the underside. The shape reaches from
// 4.8 units left to 5 units right and rises 5.4 units; the outer puffs dip 0.4 units below base.
QPainterPath cloud_path(QPointF base, qreal width) {
    const qreal unit = width / 10;
    QPainterPath cloud;
    cloud.addEllipse(QPointF(base.x() - 2.6 * unit, base.y() - 1.4 * unit), 2.2 * unit, 1.8 * unit);
    cloud.addEllipse(QPointF(base.x() + 0.2 * unit, base.y() - 2.6 * unit), 3.0 * unit, 2.8 * unit);
    cloud.addEllipse(QPointF(base.x() + 2.9 * unit, base.y() - 1.3 * unit), 2.1 * unit, 1.7 * unit);
    cloud.addRoundedRect(QRectF(base.x() - 4.8 * unit, base.y() - 1.8 * unit, 9.6 * unit, 1.8 * unit), 0.9 * unit,
                         0.9 * unit);
    // With winding fill the overlaps of the puffs stay solid, and simplified() drops the inner
    // edges, so a pen traces only the outside of the cloud.
    cloud.setFillRule(Qt::WindingFill);
    return cloud.simplified();
}

// A dashed route with waypoint rings through `points`.
void paint_route(QPainter& painter, const QList<QPointF>& points, const QColor& colour, qreal width) {
    QPen dashes(colour, width, Qt::DashLine, Qt::RoundCap);
    // Dash lengths are multiples of the pen width: three widths drawn, two and a half left out.
    dashes.setDashPattern({3, 2.5});
    painter.setPen(dashes);
    painter.setBrush(Qt::NoBrush);
    // Starts at the second point, so an empty list or a single point draws no line.
    for (qsizetype i = 1; i < points.size(); ++i) painter.drawLine(points[i - 1], points[i]);
    // A solid pen for the rings; with the dashed one they would break up. The brush is still off,
    // so the rings stay open.
    painter.setPen(QPen(colour, width));
    for (const QPointF& point : points) painter.drawEllipse(point, width * 2.2, width * 2.2);
}

void paint_caption(QPainter& painter, QRectF area, const QString& text) {
    painter.setPen(KHAKI);
    painter.setFont(type_face(11, true, 1.2));
    // Aligned to the bottom of the area, so the caller sets the baseline through the area's lower
    // edge.
    painter.drawText(area, Qt::AlignHCenter | Qt::AlignBottom, text);
}

void paint_maps(QPainter& painter, QRectF art) {
    // A map folded in three, with a route across it and a target pin.
    const qreal panel = art.width() / 3;
    for (int i = 0; i < 3; ++i) {
        // The middle leaf sits 3 pixels lower and is darker, which suggests the folds. All leaves
        // are 3 pixels shorter than the area, so the lowered one still ends at its bottom edge.
        const QRectF leaf(art.left() + i * panel, art.top() + (i % 2 == 0 ? 0 : 3), panel, art.height() - 3);
        painter.fillRect(leaf, i % 2 == 0 ? KHAKI : KHAKI_DARK);
    }
    // A river winding across the folds.
    QPainterPath river(QPointF(art.left(), art.top() + art.height() * 0.3));
    river.cubicTo(QPointF(art.left() + panel, art.top() + art.height() * 0.1),
                  QPointF(art.left() + 1.6 * panel, art.top() + art.height() * 0.75),
                  QPointF(art.right(), art.top() + art.height() * 0.55));
    painter.setPen(QPen(RIVER, 2));
    // The river is an open curve; a brush would fill the space between the curve and its chord.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(river);
    paint_route(painter,
                {QPointF(art.left() + 6, art.bottom() - 7), QPointF(art.left() + panel + 4, art.center().y() + 2),
                 QPointF(art.right() - 7, art.top() + 7)},
                SIGNAL_RED, 1.3);
}

void paint_mode(QPainter& painter, QRectF art) {
    // A flight of three in formation.
    const qreal span = art.height() * 0.62;
    // The leader's centre lies half a span below the top, so its nose stays inside the area. On an
    // 84 by 62 banner the span is about 23.6 pixels, and the wingmen sit about 22.4 pixels to each
    // side.
    paint_aircraft(painter, QPointF(art.center().x(), art.top() + span * 0.5), span, 0, KHAKI);
    paint_aircraft(painter, QPointF(art.center().x() - span * 0.95, art.top() + span * 1.05), span, 0, KHAKI_DARK);
    paint_aircraft(painter, QPointF(art.center().x() + span * 0.95, art.top() + span * 1.05), span, 0, KHAKI_DARK);
}

void paint_allies(QPainter& painter, QRectF art) {
    const qreal radius = art.height() / 2;
    const QPointF centre = art.center();
    painter.setPen(QPen(KHAKI, 2));
    painter.setBrush(SLATE_DARK);
    painter.drawEllipse(centre, radius, radius);
    // The rim pen must go, or the star would get a khaki outline as well.
    painter.setPen(Qt::NoPen);
    painter.setBrush(PAPER);
    painter.drawPath(star_path(centre, radius * 0.82, radius * 0.33));
}

void paint_axis(QPainter& painter, QRectF art) {
    // A straight cross: black arms edged in white.
    const qreal size = art.height();
    const QPointF centre = art.center();
    const qreal arm = size * 0.2;
    QPainterPath cross;
    cross.addRect(QRectF(centre.x() - size / 2, centre.y() - arm / 2, size, arm));
    cross.addRect(QRectF(centre.x() - arm / 2, centre.y() - size / 2, arm, size));
    // Joins the two bars into one outline. Drawn as separate rectangles, their white edges would
    // cross in the middle of the cross.
    cross.setFillRule(Qt::WindingFill);
    cross = cross.simplified();
    // The pen is centred on the outline, so half its width lies outside the bars: about 1.7 pixels
    // at a size of 38.
    painter.setPen(QPen(PAPER, size * 0.09, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(QColor(0x14, 0x16, 0x16));
    painter.drawPath(cross);
}

void paint_weather(QPainter& painter, QRectF art) {
    const QPointF sun(art.center().x() + art.width() * 0.12, art.top() + art.height() * 0.42);
    const qreal radius = art.height() * 0.23;
    painter.setPen(QPen(KHAKI, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Eight rays, 45 degrees apart, run from 1.35 to 1.75 radii and so leave a gap around the
    // disc.
    for (int i = 0; i < 8; ++i) {
        const qreal angle = i * std::numbers::pi / 4;
        painter.drawLine(QPointF(sun.x() + std::cos(angle) * radius * 1.35, sun.y() + std::sin(angle) * radius * 1.35),
                         QPointF(sun.x() + std::cos(angle) * radius * 1.75, sun.y() + std::sin(angle) * radius * 1.75));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(KHAKI);
    painter.drawEllipse(sun, radius, radius);
    painter.setPen(QPen(SLATE_DARK, 1.5));
    painter.setBrush(PAPER);
    // Painted last so that the cloud covers the lower left of the sun; its base is one pixel above
    // the area's bottom.
    painter.drawPath(cloud_path(QPointF(art.center().x() - art.width() * 0.08, art.bottom() - 1), art.width() * 0.62));
}

}  // namespace

// Everything but the right-hand part is the same in both versions, so the two images can be
// swapped without the emblem or title moving.
QImage draw_header(QSize size, bool new_version) {
    QImage image = blank(size);
    QPainter painter(&image);
    prepare(painter);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    paint_chart_ground(painter, area, 24);

    // Emblem: a khaki roundel with the aircraft.
    const qreal height = area.height();
    // Measured from the height alone, so a wider header does not stretch the emblem. At a height
    // of 96 the centre is (52.8, 48) and the radius about 36.5.
    const QPointF emblem(height * 0.55, height * 0.5);
    const qreal radius = height * 0.38;
    painter.setPen(QPen(KHAKI_DARK, 2));
    painter.setBrush(KHAKI);
    painter.drawEllipse(emblem, radius, radius);
    painter.setPen(QPen(SLATE_DARK, 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(emblem, radius - 4, radius - 4);
    paint_aircraft(painter, emblem, radius * 1.45, 35, SLATE_DARK);

    // Name and purpose.
    const qreal text_left = emblem.x() + radius + height * 0.25;
    painter.setPen(KHAKI);
    // The cast drops the fraction: at a height of 96 the title is 34 pixels high, from 34.56.
    painter.setFont(type_face(static_cast<int>(height * 0.36), true, 3));
    painter.drawText(QRectF(text_left, height * 0.1, area.width(), height * 0.46), Qt::AlignLeft | Qt::AlignBottom,
                     QStringLiteral("SORTIEMILL"));
    painter.setPen(PAPER);
    painter.setFont(type_face(static_cast<int>(height * 0.15), false, 0.6));
    painter.drawText(QRectF(text_left + 2, height * 0.6, area.width(), height * 0.3), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Mission generator for IL2 Great Battles"));

    // On the right a flight of three on its route, or the notice of a newer version.
    const qreal right = area.width();
    if (!new_version) {
        // Heading up and to the right; the wingmen sit behind the leader on either side.
        const qreal span = height * 0.27;
        const qreal heading = 72;
        // Unit vector of the heading, clockwise from up with y growing downwards. For 72 degrees
        // it is about (0.95, -0.31), to the right and slightly up.
        const QPointF ahead(std::sin(heading * std::numbers::pi / 180), -std::cos(heading * std::numbers::pi / 180));
        // The heading turned a quarter clockwise, which points to the aircraft's right side.
        // Together the two vectors let positions be given in spans whatever the heading.
        const QPointF beside(-ahead.y(), ahead.x());
        const QPointF lead(right - 70, height * 0.42);
        // The route ends 2.4 spans behind the leader, short of the wingmen, who fly one span
        // behind.
        paint_route(painter, {QPointF(right - 380, height * 0.8), QPointF(right - 255, height * 0.7),
                              lead - ahead * span * 2.4},
                    KHAKI_DARK, 1.4);
        paint_aircraft(painter, lead, span, heading, KHAKI);
        paint_aircraft(painter, lead - ahead * span * 1.0 + beside * span * 1.05, span, heading, KHAKI.darker(115));
        paint_aircraft(painter, lead - ahead * span * 1.0 - beside * span * 1.05, span, heading, KHAKI.darker(115));
    } else {
        // The box is 300 pixels wide and ends 26 pixels before the right edge.
        const QRectF notice(right - 326, height * 0.2, 300, height * 0.6);
        painter.setPen(QPen(PAPER, 1.5));
        painter.setBrush(SIGNAL_RED);
        painter.drawRoundedRect(notice, 4, 4);
        painter.setPen(PAPER);
        painter.setFont(type_face(static_cast<int>(height * 0.15), true, 1.2));
        // The box is split at half height, with 4 pixels kept free at the outer edge of each half.
        // At a height of 96 each line gets 24.8 pixels, so the two lines sit evenly about the
        // middle.
        painter.drawText(notice.adjusted(0, 4, 0, -notice.height() / 2), Qt::AlignCenter,
                         QStringLiteral("NEW VERSION AVAILABLE"));
        painter.setFont(type_face(static_cast<int>(height * 0.13), false, 0.5));
        painter.drawText(notice.adjusted(0, notice.height() / 2, 0, -4), Qt::AlignCenter,
                         QStringLiteral("Click here to download it"));
    }

    // Drawn last so that the strip covers the ends of the grid lines.
    painter.fillRect(QRectF(0, area.height() - 3, area.width(), 3), KHAKI_DARK);
    return image;
}

QImage draw_panel_banner(PanelBanner banner, QSize size) {
    QImage image = blank(size);
    QPainter painter(&image);
    prepare(painter);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    paint_chart_ground(painter, area, 12);
    // Leaves 18 pixels under the drawing for the caption. A banner of 84 by 62 gives a drawing
    // area of 50.4 by 38 pixels that starts at (16.8, 6).
    const QRectF art(area.width() * 0.2, 6, area.width() * 0.6, area.height() - 24);
    const QRectF caption = area.adjusted(0, 0, 0, -4);
    // There is no default case: a new banner value needs its own case here, or it yields only the
    // chart ground.
    switch (banner) {
        case PanelBanner::maps:
            paint_maps(painter, art);
            paint_caption(painter, caption, QStringLiteral("MAP"));
            break;
        case PanelBanner::mode:
            paint_mode(painter, art);
            paint_caption(painter, caption, QStringLiteral("MODE"));
            break;
        case PanelBanner::allies:
            paint_allies(painter, art);
            paint_caption(painter, caption, QStringLiteral("ALLIES"));
            break;
        case PanelBanner::axis:
            paint_axis(painter, art);
            paint_caption(painter, caption, QStringLiteral("AXIS"));
            break;
        case PanelBanner::weather:
            paint_weather(painter, art);
            paint_caption(painter, caption, QStringLiteral("WEATHER"));
            break;
    }
    return image;
}

QImage draw_icon(int pixels) {
    QImage image = blank(QSize(pixels, pixels));
    QPainter painter(&image);
    prepare(painter);
    const qreal size = pixels;
    const QPointF centre(size / 2, size / 2);
    // Small icons keep only the roundel and the aircraft; the rim would blur.
    painter.setPen(pixels >= 32 ? QPen(KHAKI_DARK, size / 24) : Qt::NoPen);
    QRadialGradient ground(centre, size / 2);
    ground.setColorAt(0, SLATE_LIGHT);
    ground.setColorAt(1, SLATE_DARK);
    painter.setBrush(ground);
    // The rim pen is centred on the circle, so the radius shrinks to keep the rim inside the
    // image. At 32 pixels it is 15.2, and half the 1.33 pixel pen brings the edge to about 15.9 of
    // 16.
    const qreal radius = size / 2 - (pixels >= 32 ? size / 40 : 0);
    painter.drawEllipse(centre, radius, radius);
    // Uses the same heading as the header's emblem, so the two match.
    paint_aircraft(painter, centre, size * 0.86, 35, KHAKI);
    return image;
}

}  // namespace sortiemill::media
