/*
 * Drives the weather panel of a real window: its mode buttons, its foldable line, the date menus
 * and the values it saves. A test writes a settings file, opens the window on it, clicks or
 * chooses in the widgets, and then reads the panel's values or the settings written by
 * write_config. The date tests also cover the link to the map panel, because a map click can
 * change the date and the years on offer.
 */
#include <QCheckBox>
#include <QPushButton>

#include "frontend/choice_menu.h"
#include "frontend/weather_frame.h"
#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

class WeatherFrameTest : public WindowTest {
protected:
    // The settings must be on disk before the window opens, because the tests check what the panel
    // makes of saved values. The default date lies within the years offered for the map these
    // settings start with.
    void start_with_mode(const char* weather, const char* date = "15.08.1942") {
        IniFile settings = window_settings();
        settings.set("MISSION", "weather", weather);
        settings.set("MISSION", "date", date);
        write_settings(settings);
        open_window();
    }
    const WeatherFrame& frame() { return *window().weather_frame; }
    // Qt reports a widget as visible only if its parents are too, so this needs a window that is
    // shown.
    bool line_shown() { return find<QWidget>("line_w")->isVisible(); }
};

// Two states are at work: the mode, and whether the line is wanted. The line shows only in mode 1
// while wanted. The banner flips the wish in both modes, "Configure" sets it, and "Random" leaves
// it alone: after "banner", "weather_0" the wish is still false.
TEST_F(WeatherFrameTest, TheWeatherLineFollowsTheModeAndTheBanner) {
    // Clicks, in order: "Random", "Configure" or the banner.
    const struct {
        const char* saved_mode;
        std::vector<const char*> clicks;
        bool line_shown;
        bool show;
    } cases[] = {
        {"0", {}, false, true},
        {"1", {}, true, true},
        {"1", {"weather_0"}, false, true},
        {"0", {"weather_1"}, true, true},
        {"1", {"banner"}, false, false},
        {"1", {"banner", "banner"}, true, true},
        {"0", {"banner"}, false, false},
        {"0", {"banner", "banner"}, false, true},  // Random: the banner changes nothing visible
        {"1", {"banner", "weather_1"}, true, true},  // folded away, "Configure" shows it again
        {"1", {"banner", "weather_0"}, false, false},
        {"1", {"weather_0", "banner", "banner", "weather_1"}, true, true},
    };
    for (const auto& c : cases) {
        std::string trace = std::string("saved mode ") + c.saved_mode + ", clicks:";
        for (const char* name : c.clicks) trace += std::string(" ") + name;
        SCOPED_TRACE(trace);
        start_with_mode(c.saved_mode);
        // The search is limited to the weather frame because the header frame has a widget named
        // "banner" as well.
        for (const char* name : c.clicks) click(find(name, window().weather_frame));
        EXPECT_EQ(line_shown(), c.line_shown);
        EXPECT_EQ(frame().line_wanted(), c.show);
    }
}

TEST_F(WeatherFrameTest, TheDateKeepsItsSavedTextUntilADateMenuIsUsed) {
    // This date does not exist, and neither its day nor its year is among the menu entries, yet
    // the menus must show it and saving must not alter it.
    start_with_mode("0", "31.02.1940");
    EXPECT_EQ(find<ChoiceMenu>("date_day")->shown_value(), "31");
    EXPECT_EQ(find<ChoiceMenu>("date_year")->shown_value(), "1940");
    window().mission_config.write_config();
    EXPECT_EQ(saved("MISSION", "date"), "31.02.1940");

    find<ChoiceMenu>("date_month")->choose("03");
    // One choice rebuilds the date from all three menus: the new month 03 joins the day 31 and the
    // year 1940 still shown.
    EXPECT_EQ(frame().values().mission_date, "31.03.1940");
    find<ChoiceMenu>("date_day")->choose("30");
    find<ChoiceMenu>("date_year")->choose("1943");
    window().mission_config.write_config();
    EXPECT_EQ(saved("MISSION", "date"), "30.03.1943");
}

TEST_F(WeatherFrameTest, TheDateMenusOfferThirtyDaysTwelveMonthsAndTheYearsOfTheMapsWar) {
    start_with_mode("0");
    const std::vector<std::string> days = find<ChoiceMenu>("date_day")->entries();
    ASSERT_EQ(days.size(), 30u);
    EXPECT_EQ(days.front(), "01");
    EXPECT_EQ(days.back(), "30");
    const std::vector<std::string> months = find<ChoiceMenu>("date_month")->entries();
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months.front(), "01");
    // The years depend on the chosen map, so this list changes if the test settings start with
    // another one.
    EXPECT_EQ(find<ChoiceMenu>("date_year")->entries(), (std::vector<std::string>{"1942", "1943"}));  // Stalingrad
    EXPECT_EQ(find<ChoiceMenu>("mission_time")->entries(),
              (std::vector<std::string>{"dawn", "early morning", "late morning", "noon", "early afternoon",
                                        "late afternoon", "dusk", "midnight", "dead of night"}));
    EXPECT_EQ(find<ChoiceMenu>("mission_wind")->entries(), (std::vector<std::string>{"light", "moderate", "strong"}));
    EXPECT_EQ(find<ChoiceMenu>("mission_cloud")->entries(),
              (std::vector<std::string>{"no clouds", "few clouds", "medium clouds", "heavy clouds", "overcast"}));
}

// A map click moves a date outside the map's war to the nearest month of one of its periods and
// offers the war's years; a date inside it stays.
TEST_F(WeatherFrameTest, AMapClickKeepsTheDateInTheMapsWar) {
    struct Case {
        const char* saved;
        const char* map;
        const char* date;
        std::vector<std::string> years;
    };
    // The month counts, not just the year: Moscow offers 1942, but December 1942 moves back to
    // July. The day is kept, even 31, which the day menu does not offer.
    const Case cases[] = {
        {"15.08.1942", "map_Arras", "15.06.1918", {"1918"}},
        {"31.12.1942", "map_Moscow", "31.07.1942", {"1941", "1942"}},
        {"20.04.1943", "map_Kuban", "20.04.1943", {"1943"}},
        {"31.12.1944", "map_Rhineland", "31.12.1944", {"1944", "1945"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.saved) + " " + c.map);
        start_with_mode("0", c.saved);
        click(find(c.map));
        EXPECT_EQ(frame().values().mission_date, c.date);
        EXPECT_EQ(find<ChoiceMenu>("date_year")->entries(), c.years);
        // In "15.06.1918" the first six characters are day, month and dots, so the rest is the
        // year.
        EXPECT_EQ(find<ChoiceMenu>("date_year")->shown_value(), std::string(c.date).substr(6));
        window().mission_config.write_config();
        EXPECT_EQ(saved("MISSION", "date"), c.date);
    }
}

TEST_F(WeatherFrameTest, TimeWindCloudsAndRainAreSavedInBothModes) {
    for (const char* mode : {"weather_0", "weather_1"}) {
        SCOPED_TRACE(mode);
        // Starting in mode 1 keeps the line open while the values are chosen, whichever mode is
        // clicked afterwards.
        start_with_mode("1");
        find<ChoiceMenu>("mission_time")->choose("dusk");
        find<ChoiceMenu>("mission_wind")->choose("strong");
        find<ChoiceMenu>("mission_cloud")->choose("overcast");
        // A click toggles the box, so the "True" expected below relies on rain being off in the
        // starting settings.
        click(find<QCheckBox>("mission_rain"));
        // The mode is clicked last, to show that hiding the line with "Random" does not drop the
        // values just chosen.
        click(find(mode, window().weather_frame));
        window().mission_config.write_config();
        EXPECT_EQ(saved("MISSION", "weather"), mode == std::string("weather_0") ? "0" : "1");
        EXPECT_EQ(saved("MISSION", "mission_time"), "dusk");
        EXPECT_EQ(saved("MISSION", "mission_wind"), "strong");
        EXPECT_EQ(saved("MISSION", "mission_cloud"), "overcast");
        EXPECT_EQ(saved("MISSION", "mission_rain"), "True");
    }
}

}  // namespace
}  // namespace sortiemill::gui::test
