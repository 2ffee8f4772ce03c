/*
 * Builds the date and weather panel and keeps its choices in values_, which the constructor copies
 * from the mission configuration. Data flows from values_ to the widgets in fill_from_values and
 * follow_map, and back through the handlers set up in connect_signals. The date is held twice, as
 * one text and as three parts, and whichever side changes has to update the other. Separately from
 * values_, show_ remembers whether the weather line is unfolded, while the random mode hides the
 * line whatever show_ says.
 */
#include "frontend/weather_frame.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "data/maps.h"
#include "data/settings_vocabulary.h"
#include "data/weather_tables.h"
#include "frontend/choice_menu.h"
#include "frontend/main_application.h"
#include "frontend/widget_kit.h"

namespace sortiemill::gui {
namespace {

// Numbers below ten get a leading zero, so numbers(1, 12) runs from "01" to "12" and its entries
// match the two-character parts cut out of a date text.
std::vector<std::string> numbers(int first, int last) {
    std::vector<std::string> result;
    for (int n = first; n <= last; ++n) result.push_back((n < 10 ? "0" : "") + std::to_string(n));
    return result;
}

// Characters `first` to `first + count - 1` (counted from 1) of `text`; shorter when it ends first.
std::string characters(const std::string& text, std::size_t first, std::size_t count) {
    // The size test comes first because substr throws when the start lies beyond the end. For
    // "05.09.1943", first 4 and count 2 start at index 3 and give "09"; an empty date gives an
    // empty part.
    return first - 1 < text.size() ? text.substr(first - 1, count) : std::string();
}

ChoiceMenu* make_menu(int chars, const char* name, const std::vector<std::string>& entries, QWidget* parent) {
    auto* menu = new ChoiceMenu(chars, parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->set_entries(entries);
    return menu;
}

}  // namespace

WeatherFrame::WeatherFrame(MainApplication* parent) : QFrame(parent) {
    const MissionConfig& config = parent->mission_config;
    values_.weather = config.weather_c;
    values_.mission_date = config.date_c;
    values_.date_day = characters(config.date_c, 1, 2);
    values_.date_month = characters(config.date_c, 4, 2);
    values_.date_year = characters(config.date_c, 7, 4);
    values_.mission_time = config.mission_time_c;
    values_.mission_wind = config.mission_wind_c;
    values_.mission_cloud = config.mission_cloud_c;
    values_.mission_rain = config.mission_rain_c;

    // The widgets must exist before their signals are connected, and both come before the saved
    // values are shown.
    create_widgets();
    connect_signals();
    // The saved date stays as it is until the map or a date menu changes it.
    if (const MapInfo* map = find_map(config.mission_map)) year_menu_->set_entries(war_years(*map));
    // Runs after the year menu has its entries. On a map that find_map does not know, that menu is
    // still without entries here.
    fill_from_values();
    // Hides the line without touching show_, so line_wanted() still answers true for a panel that
    // opens in random mode.
    if (values_.weather == 0) line_w_->hide();
}

// The map's years replace the menu's entries first, then the date is moved if needed, and last the
// three menus are brought in line with the parts.
void WeatherFrame::follow_map(const MapInfo& map) {
    year_menu_->set_entries(war_years(map));
    const std::string date = date_in_war(map, values_.mission_date);
    // Only a date that was moved is cut into parts again; the text and the parts change together,
    // so they stay in step.
    if (date != values_.mission_date) {
        values_.mission_date = date;
        values_.date_day = characters(date, 1, 2);
        values_.date_month = characters(date, 4, 2);
        values_.date_year = characters(date, 7, 4);
    }
    // Shown again even when the date stayed the same, because the year menu has just been given
    // new entries.
    day_menu_->show_value(values_.date_day);
    month_menu_->show_value(values_.date_month);
    year_menu_->show_value(values_.date_year);
}

void WeatherFrame::create_widgets() {
    // The block is a local helper: its widgets, group and layouts belong to this frame through
    // their Qt parents and outlive it, so keeping plain pointers is enough. The ids 0 and 1 are
    // the numbers stored in values_.weather.
    ToggleBlock block(this, make_column(this), ".\\media\\weather.png", "Choose weather:",
                      {{"Random", "weather_0", 0}, {"Configure", "weather_1", 1}}, 12);
    banner_ = block.banner;
    banner_->setObjectName("banner");
    weather_group_ = block.group;
    QWidget* row = block.row_widget;
    day_menu_ = make_menu(2, "date_day", numbers(1, 30), row);
    month_menu_ = make_menu(2, "date_month", numbers(1, 12), row);
    // Follows the map's war (follow_map).
    year_menu_ = make_menu(4, "date_year", {}, row);
    for (QWidget* element : std::initializer_list<QWidget*>{make_label("   Date: ", row), day_menu_, make_label(".", row),
                                                            month_menu_, make_label(".", row), year_menu_})
        block.add_to_row(element);
    QBoxLayout* column = block.column;

    line_w_ = new QWidget(this);
    line_w_->setObjectName("line_w");
    auto* line = make_row(line_w_);
    line->setContentsMargins(20, 0, 20, 0);
    time_menu_ = make_menu(12, "mission_time", row_names(MISSION_TIMES), line_w_);
    wind_menu_ = make_menu(8, "mission_wind", row_names(MISSION_WINDS), line_w_);
    cloud_menu_ = make_menu(13, "mission_cloud", row_names(MISSION_CLOUDS), line_w_);
    rain_box_ = new QCheckBox("Rain/Snow", line_w_);
    rain_box_->setObjectName("mission_rain");
    line->addWidget(make_label("It is ", line_w_));
    line->addWidget(time_menu_);
    line->addWidget(make_label("The winds are ", line_w_));
    line->addWidget(wind_menu_);
    line->addWidget(make_label(" with ", line_w_));
    line->addWidget(cloud_menu_);
    line->addWidget(rain_box_);
    line->addStretch(1);
    column->addWidget(line_w_);
    column->addStretch(1);
}

void WeatherFrame::connect_signals() {
    connect(banner_, &QPushButton::clicked, this, &WeatherFrame::toggle_lines);
    // idClicked comes from the user's clicks and not from setChecked, so fill_from_values does not
    // run this handler.
    connect(weather_group_, &QButtonGroup::idClicked, this, [this](int mode) {
        // Stored before the line is shown, since show_lines reads the mode and does nothing while
        // it is 0.
        values_.weather = mode;
        if (mode == 0)
            hide_lines();
        else
            show_lines();
    });
    connect(day_menu_, &ChoiceMenu::chosen, this, [this](const std::string& day) {
        // The part is stored before the call because update_date builds the date from the stored
        // parts and ignores its argument.
        values_.date_day = day;
        update_date(day);
    });
    connect(month_menu_, &ChoiceMenu::chosen, this, [this](const std::string& month) {
        values_.date_month = month;
        update_date(month);
    });
    connect(year_menu_, &ChoiceMenu::chosen, this, [this](const std::string& year) {
        values_.date_year = year;
        update_date(year);
    });
    connect(time_menu_, &ChoiceMenu::chosen, this, [this](const std::string& time) { values_.mission_time = time; });
    connect(wind_menu_, &ChoiceMenu::chosen, this, [this](const std::string& wind) { values_.mission_wind = wind; });
    connect(cloud_menu_, &ChoiceMenu::chosen, this,
            [this](const std::string& cloud) { values_.mission_cloud = cloud; });
    connect(rain_box_, &QCheckBox::clicked, this, [this](bool checked) { values_.mission_rain = checked; });
}

void WeatherFrame::fill_from_values() {
    // button() returns null for an id the group does not have, so an unknown saved mode leaves
    // both buttons unchecked.
    if (QAbstractButton* mode = weather_group_->button(values_.weather)) mode->setChecked(true);
    day_menu_->show_value(values_.date_day);
    month_menu_->show_value(values_.date_month);
    year_menu_->show_value(values_.date_year);
    time_menu_->show_value(values_.mission_time);
    wind_menu_->show_value(values_.mission_wind);
    cloud_menu_->show_value(values_.mission_cloud);
    rain_box_->setChecked(values_.mission_rain);
}

void WeatherFrame::update_date(const std::string&) {
    // Joins the parts in the layout the constructor cuts at characters 1, 4 and 7: "05", "09" and
    // "1943" become "05.09.1943".
    values_.mission_date = values_.date_day + "." + values_.date_month + "." + values_.date_year;
}

// Leaves show_ as it is, so hiding the line for the random mode does not count as folding it.
void WeatherFrame::hide_lines() { line_w_->hide(); }

void WeatherFrame::show_lines() {
    // In random mode the line stays hidden and show_ keeps its value.
    if (values_.weather == 0) return;
    line_w_->show();
    show_ = true;
}

// Decides by show_ and not by whether the line is visible. In random mode a click therefore
// changes only the remembered state: true becomes false, the next click makes it true again, and
// the line stays hidden throughout.
void WeatherFrame::toggle_lines() {
    if (show_) {
        hide_lines();
        show_ = false;
    } else {
        show_lines();
        // Needed besides the assignment in show_lines, which returns before reaching it in random
        // mode.
        show_ = true;
    }
}

}  // namespace sortiemill::gui
