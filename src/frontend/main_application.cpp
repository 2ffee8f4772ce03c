/*
 * Assembles the main window and keeps its size matched to its content. The header, the scrolling
 * panels, the action row and the status row stand in one column. When rows fold or unfold,
 * PanelScroller notices the content's layout request and updates its own geometry, which leads to
 * a layout request at the window, whose event handler then computes a new fitted size. A resize
 * from outside to another size ends this following.
 */
#include "frontend/main_application.h"

#include <QBoxLayout>
#include <QEvent>
#include <QIcon>
#include <QPalette>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>

#include "toolkit/text_io.h"

namespace sortiemill::gui {
namespace {

// Warm paper tones that sit well beside the slate and khaki of the banners.
QPalette window_palette(QPalette palette) {
    // Roles not set here keep the colours of the palette passed in.
    palette.setColor(QPalette::Window, QColor(0xea, 0xe7, 0xdb));
    palette.setColor(QPalette::Button, QColor(0xe4, 0xe0, 0xd0));
    palette.setColor(QPalette::Base, QColor(0xfb, 0xfa, 0xf5));
    palette.setColor(QPalette::AlternateBase, QColor(0xf2, 0xef, 0xe4));
    palette.setColor(QPalette::Highlight, QColor(0x5d, 0x68, 0x47));
    palette.setColor(QPalette::HighlightedText, QColor(0xf6, 0xf2, 0xe2));
    return palette;
}

}  // namespace

PanelScroller::PanelScroller(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    // Lets the content grow with the viewport, without which the stretch above the panels would
    // have no extra height to take.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QSize PanelScroller::sizeHint() const {
    if (widget() == nullptr) return QScrollArea::sizeHint();
    // The content's full wish is passed on, because QScrollArea limits its own hint and the window
    // would then open smaller than its panels need.
    return widget()->sizeHint();
}

// Sees the content's events only because the MainApplication constructor installs it as a filter
// there. It only watches: the base class decides whether the event goes on.
bool PanelScroller::eventFilter(QObject* watched, QEvent* event) {
    // Rows folded or unfolded change what the content would like: tell the window.
    if (watched == widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}

MainApplication::MainApplication(WindowServices services_in)
    : services(std::move(services_in)), mission_config(this) {
    setPalette(window_palette(palette()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    header_frame = new HeaderFrame(this);
    column->addWidget(header_frame);

    panels = new PanelScroller(this);
    panels->setObjectName("panels");
    auto* content = new QWidget(panels);
    content->setObjectName("panel_content");
    content->setAutoFillBackground(false);
    auto* panel_column = new QVBoxLayout(content);
    panel_column->setContentsMargins(0, 0, 0, 0);
    panel_column->setSpacing(0);
    // Extra height goes above the panels: in a tall window they sit at the bottom.
    panel_column->addStretch(1);

    map_frame = new MapFrame(this);
    auto* map_padding = new QHBoxLayout;
    map_padding->setContentsMargins(10, 0, 10, 0);
    map_padding->addWidget(map_frame);
    panel_column->addLayout(map_padding);

    weather_frame = new WeatherFrame(this);
    auto* weather_padding = new QHBoxLayout;
    weather_padding->setContentsMargins(12, 0, 12, 0);
    weather_padding->addWidget(weather_frame);
    panel_column->addLayout(weather_padding);
    // Called after the content has its layout, as QScrollArea requires for the content to show
    // properly.
    panels->setWidget(content);
    panels->viewport()->setAutoFillBackground(false);
    content->installEventFilter(panels);
    column->addWidget(panels, 1);

    status_frame = new StatusFrame(this);
    action_frame = new ActionFrame(this);
    auto* action_padding = new QHBoxLayout;
    action_padding->setContentsMargins(5, 5, 5, 5);
    action_padding->addWidget(action_frame);
    column->addLayout(action_padding);
    column->addWidget(status_frame);

    setMinimumSize(745, 447);
    setMaximumSize(1080, 1080);
    setWindowIcon(QIcon(QString::fromStdString(native_path(".\\media\\zeticon.ico").string())));
    setWindowTitle(QStringLiteral("IL2 Great Battles Sortiemill v") + QString::fromStdString(mission_config.version));
    // Brings the layout up to date before its size hint is read. fitted_size_ is then stored
    // before the resize, so that resizeEvent compares with the new size.
    column->activate();
    fitted_size_ = fitted_size();
    resize(fitted_size_);
}

QSize MainApplication::fitted_size() const {
    QSize size = sizeHint().boundedTo(maximumSize());
    // A window taller or wider than the screen would hide its buttons: the panels scroll instead.
    if (const QScreen* shown_on = screen()) {
        const QSize room = shown_on->availableGeometry().size();
        // A height that must be cut brings up a vertical scroll bar, which takes width from the
        // panels. If the screen has room, the window widens by that much: 800 becomes 816 for a
        // bar of 16.
        if (size.height() > room.height() && size.width() + panels->verticalScrollBar()->sizeHint().width() <= room.width())
            size.rwidth() += panels->verticalScrollBar()->sizeHint().width();
        size = size.boundedTo(room);
    }
    // The minimum is applied last, so it wins even on a screen smaller than 745 by 447.
    return size.expandedTo(minimumSize());
}

bool MainApplication::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Folded or unfolded rows change the content's size: follow it like a window that was
    // never resized by hand.
    if (event->type() == QEvent::LayoutRequest && follows_content_ && !isMaximized() && !isFullScreen()) {
        fitted_size_ = fitted_size();
        // Resizes only on a real change, so a layout request that leaves the fitted size the same
        // causes no further work.
        if (size() != fitted_size_) resize(fitted_size_);
    }
    return handled;
}

void MainApplication::resizeEvent(QResizeEvent* event) {
    // Spontaneous events come from the window system, while the resize calls here are not
    // spontaneous. A system event that merely reports the fitted size does not count as a resize
    // by hand.
    if (event->spontaneous() && event->size() != fitted_size_) follows_content_ = false;
    QWidget::resizeEvent(event);
}

}  // namespace sortiemill::gui
