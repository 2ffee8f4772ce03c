#pragma once

#include <optional>

#include <QPointF>
#include <QWidget>

#include "preview/map_drawing.h"

namespace sortiemill::gui {

// The preview's drawing in a widget: fitted into it with its aspect kept, zoomed with the wheel
// (about the pointer) or zoom_by, panned by dragging, fitted again by a double click or fit().
class MapView : public QWidget {
    Q_OBJECT

public:
    explicit MapView(Drawing drawing, QWidget* parent = nullptr);

    const Drawing& drawing() const { return drawing_; }
    double zoom() const { return zoom_; }  // 1 when the whole drawing fits
    // Zooms by `factor` keeping the drawing's point under `at` (widget pixels) where it is.
    void zoom_by(double factor, QPointF at);
    void zoom_by(double factor) { zoom_by(factor, rect().center()); }
    void fit();
    // Where a point of the drawing lands in the widget.
    QPointF widget_point(double x, double y) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    double scale() const;  // widget pixels per unit of the drawing
    QPointF origin() const;  // where the drawing's top-left corner lands

    Drawing drawing_;
    double zoom_ = 1;
    QPointF pan_;  // widget pixels the drawing is moved by from its centred place
    std::optional<QPointF> drag_from_;
};

}  // namespace sortiemill::gui
