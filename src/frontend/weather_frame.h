#pragma once

#include <string>

#include <QFrame>

class QButtonGroup;
class QCheckBox;
class QPushButton;

namespace sortiemill {
struct MapInfo;
}

namespace sortiemill::gui {

class ChoiceMenu;
class MainApplication;

// The panel below the map panel: the mission date, and whether the time of day and the weather
// are drawn at random by the generator or configured on the weather line.
class WeatherFrame : public QFrame {
    Q_OBJECT

public:
    // The panel's choices, saved into the MISSION section.
    struct Values {
        int weather = 0;  // 0 random, 1 configured
        std::string mission_date;  // changes only when a date menu is used
        std::string date_day;
        std::string date_month;
        std::string date_year;
        std::string mission_time;
        std::string mission_wind;
        std::string mission_cloud;
        bool mission_rain = false;
        bool operator==(const Values&) const = default;
    };

    explicit WeatherFrame(MainApplication* parent);

    const Values& values() const { return values_; }
    // Whether the weather line is meant to be shown.
    bool line_wanted() const { return show_; }

    // Offers the years of the map's war and moves the date into that war when it lies outside
    // (date_in_war), as the map panel asks when the map changes.
    void follow_map(const MapInfo& map);

    // Rebuilds the date from the three date menus; `entry` is the entry just chosen, unused.
    void update_date(const std::string& entry);
    void hide_lines();
    void show_lines();
    // Folds or unfolds the weather line (the weather banner).
    void toggle_lines();

private:
    void create_widgets();
    void connect_signals();
    void fill_from_values();

    Values values_;
    bool show_ = true;

    QPushButton* banner_ = nullptr;
    QButtonGroup* weather_group_ = nullptr;
    ChoiceMenu* day_menu_ = nullptr;
    ChoiceMenu* month_menu_ = nullptr;
    ChoiceMenu* year_menu_ = nullptr;
    QWidget* line_w_ = nullptr;
    ChoiceMenu* time_menu_ = nullptr;
    ChoiceMenu* wind_menu_ = nullptr;
    ChoiceMenu* cloud_menu_ = nullptr;
    QCheckBox* rain_box_ = nullptr;
};

}  // namespace sortiemill::gui
