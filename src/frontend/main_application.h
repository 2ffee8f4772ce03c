#pragma once

#include <QScrollArea>
#include <QWidget>

#include "frontend/action_frame.h"
#include "frontend/header_frame.h"
#include "frontend/map_frame.h"
#include "frontend/mission_config.h"
#include "frontend/status_frame.h"
#include "frontend/weather_frame.h"
#include "frontend/window_services.h"

namespace sortiemill::gui {

// The panels' scroll area: as large as its content would like to be, so that the window fits its
// content where the screen has room, and scrolling where it has not.
class PanelScroller : public QScrollArea {
    Q_OBJECT

public:
    explicit PanelScroller(QWidget* parent);
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The program's one window: the banner, the map and mode panel with the two side panels, the
// weather panel, the action row and the status bar, built from "config.ini" in the working
// directory. The panels scroll when the window is too small for them; the banner and the panels
// stretch with the window. Closing it saves nothing; a mission still being made is cancelled.
class MainApplication : public QWidget {
    Q_OBJECT

public:
    // Builds the window. Throws GenerationError naming what is missing when the settings file
    // cannot be read or lacks what the window needs.
    explicit MainApplication(WindowServices services = {});

    WindowServices services;
    MissionConfig mission_config;
    HeaderFrame* header_frame = nullptr;
    MapFrame* map_frame = nullptr;
    WeatherFrame* weather_frame = nullptr;
    StatusFrame* status_frame = nullptr;
    ActionFrame* action_frame = nullptr;
    PanelScroller* panels = nullptr;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The size that shows the whole content, within the window's limits and the screen.
    QSize fitted_size() const;

    // Until the user resizes the window, it follows its content as rows fold and unfold.
    bool follows_content_ = true;
    QSize fitted_size_;
};

}  // namespace sortiemill::gui
