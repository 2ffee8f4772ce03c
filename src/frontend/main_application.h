#pragma once

#include <QWidget>

#include "frontend/action_frame.h"
#include "frontend/header_frame.h"
#include "frontend/map_frame.h"
#include "frontend/mission_config.h"
#include "frontend/status_frame.h"
#include "frontend/weather_frame.h"
#include "frontend/window_services.h"

namespace sortiemill::gui {

// The program's one window: the banner, the map and mode panel with the two side panels, the
// weather panel, the action row and the status bar, built from "config.ini" in the working
// directory. Closing it saves nothing.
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

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Until the user resizes the window, it follows its content as rows fold and unfold.
    bool follows_content_ = true;
    QSize fitted_size_;
};

}  // namespace sortiemill::gui
