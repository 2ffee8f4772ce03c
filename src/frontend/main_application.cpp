#include "frontend/main_application.h"

#include <QBoxLayout>
#include <QIcon>
#include <QPalette>
#include <QResizeEvent>

#include "toolkit/text_io.h"

namespace sortiemill::gui {
namespace {

// Warm paper tones that sit well beside the slate and khaki of the banners.
QPalette window_palette(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(0xea, 0xe7, 0xdb));
    palette.setColor(QPalette::Button, QColor(0xe4, 0xe0, 0xd0));
    palette.setColor(QPalette::Base, QColor(0xfb, 0xfa, 0xf5));
    palette.setColor(QPalette::AlternateBase, QColor(0xf2, 0xef, 0xe4));
    palette.setColor(QPalette::Highlight, QColor(0x5d, 0x68, 0x47));
    palette.setColor(QPalette::HighlightedText, QColor(0xf6, 0xf2, 0xe2));
    return palette;
}

}  // namespace

MainApplication::MainApplication(WindowServices services_in)
    : services(std::move(services_in)), mission_config(this) {
    setPalette(window_palette(palette()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Extra height goes above the panels: in a tall window they sit at the bottom.
    column->addStretch(1);

    header_frame = new HeaderFrame(this);
    column->addWidget(header_frame, 0, Qt::AlignLeft);

    map_frame = new MapFrame(this);
    auto* map_padding = new QHBoxLayout;
    map_padding->setContentsMargins(10, 0, 10, 0);
    map_padding->addWidget(map_frame, 0, Qt::AlignLeft);
    column->addLayout(map_padding);

    weather_frame = new WeatherFrame(this);
    auto* weather_padding = new QHBoxLayout;
    weather_padding->setContentsMargins(12, 0, 12, 0);
    weather_padding->addWidget(weather_frame, 0, Qt::AlignLeft);
    column->addLayout(weather_padding);

    status_frame = new StatusFrame(this);
    action_frame = new ActionFrame(this);
    auto* action_padding = new QHBoxLayout;
    action_padding->setContentsMargins(5, 5, 5, 5);
    action_padding->addWidget(action_frame, 0, Qt::AlignHCenter);
    column->addLayout(action_padding);
    column->addWidget(status_frame);

    setMinimumSize(745, 447);
    setMaximumSize(1080, 1080);
    setWindowIcon(QIcon(QString::fromStdString(native_path(".\\media\\zeticon.ico").string())));
    setWindowTitle(QStringLiteral("IL2 Great Battles Sortiemill v") + QString::fromStdString(mission_config.version));
    column->activate();
    fitted_size_ = sizeHint().boundedTo(maximumSize()).expandedTo(minimumSize());
    resize(fitted_size_);
}

bool MainApplication::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Folded or unfolded rows change the content's size: follow it like a window that was
    // never resized by hand.
    if (event->type() == QEvent::LayoutRequest && follows_content_ && !isMaximized() && !isFullScreen()) {
        fitted_size_ = sizeHint().boundedTo(maximumSize()).expandedTo(minimumSize());
        if (size() != fitted_size_) resize(fitted_size_);
    }
    return handled;
}

void MainApplication::resizeEvent(QResizeEvent* event) {
    if (event->spontaneous() && event->size() != fitted_size_) follows_content_ = false;
    QWidget::resizeEvent(event);
}

}  // namespace sortiemill::gui
