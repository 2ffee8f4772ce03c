/*
 * Shows a drawing that can be zoomed and panned. The view is held as a zoom factor relative to the
 * fitted size and a pan in widget pixels; scale and origin derive the rest from the current widget
 * size, so resizing needs no bookkeeping. Painting, widget_point and zoom_by share those two
 * functions and therefore agree on where a point lies.
 */
#include "frontend/map_view.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "frontend/drawing_painter.h"

namespace sortiemill::gui {
namespace {

constexpr double MOST_ZOOM = 12;
constexpr double WHEEL_STEP = 1.25;  // per notch of the wheel

}  // namespace

MapView::MapView(Drawing drawing, QWidget* parent) : QWidget(parent), drawing_(std::move(drawing)) {
    setObjectName(QStringLiteral("preview_picture"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
    setToolTip(QStringLiteral("Wheel to zoom, drag to move, double-click to fit"));
}

double MapView::scale() const {
    // A drawing without area cannot be fitted; 1 avoids dividing by zero.
    if (drawing_.width <= 0 || drawing_.height <= 0) return 1;
    return std::min(width() / drawing_.width, height() / drawing_.height) * zoom_;
}

QPointF MapView::origin() const {
    const double s = scale();
    return QPointF((width() - drawing_.width * s) / 2, (height() - drawing_.height * s) / 2) + pan_;
}

QPointF MapView::widget_point(double x, double y) const { return origin() + QPointF(x, y) * scale(); }

// Solves for the pan that keeps the point under the pointer fixed. With an 800 by 600 drawing in a
// 400 by 300 widget, doubling at (100, 100) takes the scale from 0.5 to 1; the point is (200,
// 200), the centred origin (-200, -150), and the pan becomes (100, 50).
void MapView::zoom_by(double factor, QPointF at) {
    const double s = scale();
    const QPointF under = (at - origin()) / s;  // the drawing's point under `at`
    zoom_ = std::clamp(zoom_ * factor, 1.0, MOST_ZOOM);
    // The clamp yields exactly 1 at the lower limit, where the drawing is centred again.
    if (zoom_ == 1) {
        pan_ = {};
    } else {
        const double now = scale();
        const QPointF centred((width() - drawing_.width * now) / 2, (height() - drawing_.height * now) / 2);
        pan_ = at - under * now - centred;
    }
    update();
}

void MapView::fit() {
    zoom_ = 1;
    pan_ = {};
    update();
}

QSize MapView::sizeHint() const {
    return QSize(static_cast<int>(drawing_.width), static_cast<int>(drawing_.height));
}

QSize MapView::minimumSizeHint() const { return QSize(240, 180); }

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.translate(origin());
    const double s = scale();
    painter.scale(s, s);
    paint_drawing(painter, drawing_);
}

void MapView::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 per notch of a common wheel; finer devices give fractions, and a negative
    // value zooms out.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) zoom_by(std::pow(WHEEL_STEP, notches), event->position());
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    drag_from_ = event->position();
    setCursor(Qt::ClosedHandCursor);
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_from_) return;
    // Adds just the movement since the last event, so drag_from_ must advance each time.
    pan_ += event->position() - *drag_from_;
    drag_from_ = event->position();
    update();
}

void MapView::mouseReleaseEvent(QMouseEvent*) {
    drag_from_.reset();
    setCursor(Qt::OpenHandCursor);
}

void MapView::mouseDoubleClickEvent(QMouseEvent*) { fit(); }

}  // namespace sortiemill::gui
