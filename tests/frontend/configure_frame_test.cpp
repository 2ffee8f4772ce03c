/*
 * Drives one side's settings panel through its buttons and menus, and checks that the values it
 * holds, the texts its menus show and the keys saved to the file agree. Panels live in the open
 * window, so open_window() comes before panel() and menu(). A test that needs other settings edits
 * window_settings() and passes the result to write_settings() before it opens the window. Clicks
 * on maps, scenarios and the banner then change the lines and entries, and
 * mission_config.write_config() puts the values in the file, where saved() reads them.
 */
#include <QPushButton>

#include "data/settings_vocabulary.h"
#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/map_frame.h"
#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

using Lines = std::vector<int>;
using Texts = std::vector<std::string>;

// Holds no widget pointers: a map click can replace the side panels, so the helpers look a panel
// up anew at each call.
class ConfigureFrameTest : public WindowTest {
protected:
    // Needs a built panel: configure_frame() returns null after a rebuild that failed, and the
    // result is dereferenced here.
    ConfigureFrame& panel(const char* side) { return *window().map_frame->configure_frame(side); }
    ChoiceMenu* menu(const char* side, int line, const char* name) {
        return find<ChoiceMenu>(name, find<QWidget>(QStringLiteral("line_%1").arg(line), &panel(side)));
    }
    // Keeps the order in which findChildren() returns the buttons, and the callers compare that
    // order too.
    Texts scenario_buttons(const char* side) {
        Texts names;
        for (QPushButton* button : panel(side).findChildren<QPushButton*>(QRegularExpression("^scenario_")))
            names.push_back(button->text().toStdString());
        return names;
    }
};

// The five maps run in one window, so leftovers of the map before would show up: Stalingrad must
// gain "Transport" after Moscow, and Arras must lose it again after Rhineland.
TEST_F(ConfigureFrameTest, ScenarioButtonsFollowTheMap) {
    open_window();
    const Texts without_transport{"Random", "Patrol", "Bombing", "Attack"};
    const Texts with_transport{"Random", "Patrol", "Bombing", "Attack", "Transport"};
    const struct {
        const char* map;
        // A reference to one of the two lists above, not a copy, so those lists must outlive the
        // table.
        const Texts& buttons;
    } cases[] = {{"Moscow", without_transport},
                 {"Stalingrad", with_transport},
                 {"Kuban", with_transport},
                 {"Rhineland", with_transport},
                 {"Arras", without_transport}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        click(find(QStringLiteral("map_") + c.map));
        EXPECT_EQ(scenario_buttons("allied"), c.buttons);
        EXPECT_EQ(scenario_buttons("axis"), c.buttons);
    }
}

// Walks through the scenarios of the allied panel by code. There is no row for 4, a code that is
// not offered even on a map with transport.
TEST_F(ConfigureFrameTest, EachScenarioShowsItsLinesInOrder) {
    open_window();
    const struct {
        int scenario;
        Lines lines;
        Texts transport_targets;
    } cases[] = {
        {0, {3, 6}, {"bridge", "train", "vehicles", "any target"}},
        {1, {4, 2, 3, 6}, {"bridge", "train", "vehicles", "any target"}},
        {2, {1, 2, 3, 6}, {"bridge", "train", "vehicles", "any target"}},
        {3, {5, 2, 3, 6}, {"bridge", "train", "vehicles", "any target"}},
        {5, {7, 2, 3, 6}, {"resupply", "rescue"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scenario);
        click(find(QStringLiteral("scenario_%1").arg(c.scenario), &panel("allied")));
        EXPECT_EQ(scenario_code(panel("allied").values().scenario), c.scenario);
        EXPECT_EQ(panel("allied").shown_lines(), c.lines);
        for (int line = 1; line <= 7; ++line) {
            const bool shown = std::find(c.lines.begin(), c.lines.end(), line) != c.lines.end();
            EXPECT_EQ(find<QWidget>(QStringLiteral("line_%1").arg(line), &panel("allied"))->isVisible(), shown) << line;
        }
        EXPECT_EQ(menu("allied", 7, "mission_target")->entries(), c.transport_targets);
        // A scenario click sets the target to the first entry of its list: "resupply" for scenario
        // 5, "bridge" for the others.
        EXPECT_EQ(panel("allied").values().mission_target, c.transport_targets.front());
        // The bombing and attack lines always offer the aircraft targets.
        EXPECT_EQ(menu("allied", 1, "mission_target")->entries(), cases[0].transport_targets);
        EXPECT_EQ(menu("allied", 5, "mission_target")->entries(), cases[0].transport_targets);
    }
}

// Covers three kinds of unusable code: one the map lacks (5 on Moscow and Arras), one without a
// button (4 on Kuban) and one that is no number ("x"). The rows with 5 on Stalingrad and 0 on
// Rhineland show that a usable code is kept.
TEST_F(ConfigureFrameTest, ASavedScenarioTheMapLacksComesBackAsPatrol) {
    const struct {
        const char* map;
        const char* saved;
        int shown;
    } cases[] = {{"Moscow", "5", 1},  {"Arras", "5", 1},     {"Stalingrad", "5", 5},
                 {"Kuban", "4", 1},   {"Kuban", "x", 1},     {"Rhineland", "0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " with " + c.saved);
        // Starts from the base settings in each round, so that nothing saved by the case before
        // leaks into this one.
        IniFile settings = window_settings();
        settings.set("MISSION", "map", c.map);
        settings.set("MISSION", "scenario_axis", c.saved);
        write_settings(settings);
        open_window();
        EXPECT_EQ(scenario_code(panel("axis").values().scenario), c.shown);
        EXPECT_TRUE(find(QStringLiteral("scenario_%1").arg(c.shown), &panel("axis"))->isChecked());
        window().mission_config.write_config();
        // Saving stores the scenario shown, not the one read: Moscow with "5" leaves "1" in the
        // file.
        EXPECT_EQ(saved("MISSION", "scenario_axis"), std::to_string(c.shown));
    }
}

// The reset hangs on the click, not on a change of scenario: a second click on the chosen button
// must discard the choices made in between.
TEST_F(ConfigureFrameTest, ChoosingAScenarioResetsTheAircraftTypesAndTheTarget) {
    open_window();
    ConfigureFrame& axis = panel("axis");
    click(find("scenario_2", &axis));
    // These choices differ from what the reset gives, so the checks after the second click cannot
    // pass by chance.
    menu("axis", 1, "bomber_type")->choose("Ju 88 A-4");
    menu("axis", 1, "mission_target")->choose("train");
    menu("axis", 2, "fighter_type")->choose("Bf 109 G-2");
    EXPECT_EQ(axis.values().bomber_type, "Ju 88 A-4");
    click(find("scenario_2", &axis));  // the one already chosen
    EXPECT_EQ(axis.values().bomber_type, "He 111 H-6");
    EXPECT_EQ(axis.values().fighter_type, "Bf 109 F-4");
    EXPECT_EQ(axis.values().escort_type, "Bf 109 F-4");
    EXPECT_EQ(axis.values().attacker_type, "Ju 87 D-3");
    EXPECT_EQ(axis.values().transport_type, "Ju 52/3m");
    EXPECT_EQ(axis.values().mission_target, "bridge");
    // The menu has to be reset together with the value behind it, or the panel would show one
    // aircraft and save another.
    EXPECT_EQ(menu("axis", 1, "bomber_type")->shown_value(), "He 111 H-6");
}

// "Any" closes each aircraft list, so a side without bombers on a map still has one entry, and the
// value falls on it.
TEST_F(ConfigureFrameTest, AnEmptyAircraftListOffersOnlyAny) {
    open_window();
    click(find("map_Kuban"));
    EXPECT_EQ(panel("axis").lists().bombers, Texts{"Any"});
    EXPECT_EQ(menu("axis", 1, "bomber_type")->entries(), Texts{"Any"});
    EXPECT_EQ(panel("axis").values().bomber_type, "Any");
    // The inner parentheses keep the comma between the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(menu("axis", 2, "fighter_type")->entries(), (Texts{"Bf 109 G-4", "Any"}));
}

TEST_F(ConfigureFrameTest, TheBannerFoldsAndUnfoldsTheLinesOfTheCurrentScenario) {
    open_window();
    ConfigureFrame& allied = panel("allied");
    click(find("banner", &allied));
    // Folding empties the list of shown lines but leaves the scenario buttons in place, so a
    // scenario can still be chosen while folded.
    EXPECT_TRUE(allied.shown_lines().empty());
    EXPECT_FALSE(allied.lines_shown());
    EXPECT_TRUE(find("scenario_2", &allied)->isVisible());
    click(find("banner", &allied));
    // Unfolding brings back the lines of Bombing, the scenario the allied panel started with, so
    // folding did not lose the choice.
    EXPECT_EQ(allied.shown_lines(), (Lines{1, 2, 3, 6}));
    EXPECT_TRUE(allied.lines_shown());
    click(find("banner", &allied));
    click(find("scenario_0", &allied));  // a scenario click unfolds the lines again
    EXPECT_EQ(allied.shown_lines(), (Lines{3, 6}));
    EXPECT_TRUE(allied.lines_shown());
}

// Neither text is an entry: the fighter counts end at 10, and "very high" is no altitude row. The
// panel must carry such texts through a save unchanged.
TEST_F(ConfigureFrameTest, AHandEditedValueStaysShownAndSavedUntilAnEntryIsPicked) {
    IniFile settings = window_settings();
    settings.set("MISSION", "fighter_count_allied", "12");
    settings.set("MISSION", "plane_altitude_allied", "very high");
    write_settings(settings);
    open_window();
    ChoiceMenu* count = menu("allied", 2, "fighter_count");
    EXPECT_EQ(count->shown_value(), "12");
    // No entry is selected; the text shown comes from the value alone.
    EXPECT_EQ(count->currentIndex(), -1);
    EXPECT_EQ(menu("allied", 3, "plane_altitude")->shown_value(), "very high");
    window().mission_config.write_config();
    EXPECT_EQ(saved("MISSION", "fighter_count_allied"), "12");
    EXPECT_EQ(saved("MISSION", "plane_altitude_allied"), "very high");

    count->choose("10");
    window().mission_config.write_config();
    EXPECT_EQ(saved("MISSION", "fighter_count_allied"), "10");
    // The list still runs from 0 to 10, so showing "12" did not add it as an entry.
    EXPECT_EQ(count->entries().front(), "0");
    EXPECT_EQ(count->entries().back(), "10");
}

TEST_F(ConfigureFrameTest, LinesShareOneBomberCountAndOneTarget) {
    open_window();
    menu("allied", 5, "bomber_count")->choose("9");
    menu("allied", 5, "mission_target")->choose("train");
    EXPECT_EQ(panel("allied").values().bomber_count, "9");
    for (int line : {1, 7}) {
        SCOPED_TRACE(line);
        EXPECT_EQ(menu("allied", line, "bomber_count")->shown_value(), "9");
    }
    EXPECT_EQ(menu("allied", 1, "mission_target")->shown_value(), "train");
    // The escort line's fighter and the patrol line's fighter are separate values.
    menu("allied", 4, "escort_type")->choose("Yak-1 Series 69");
    // Chosen after the escort and with another aircraft: if the two shared a value, the escort
    // would now read "La-5 Series 8".
    menu("allied", 2, "fighter_type")->choose("La-5 Series 8");
    EXPECT_EQ(panel("allied").values().escort_type, "Yak-1 Series 69");
    EXPECT_EQ(menu("allied", 4, "escort_type")->shown_value(), "Yak-1 Series 69");
}

// The file says "Russia" and "Italy": a theatre that offers the saved country starts with it,
// another with its first country.
TEST_F(ConfigureFrameTest, TheCountryStartsAtTheSavedOneWhereTheTheatreOffersIt) {
    open_window();
    const struct {
        const char* map;
        Texts allied;
        Texts axis;
        const char* allied_country;
        const char* axis_country;
    } cases[] = {{"Stalingrad", {"Russia"}, {"Germany", "Italy"}, "Russia", "Italy"},
                 {"Rhineland", {"United States", "Great Britain"}, {"Germany", "Italy"}, "United States", "Italy"},
                 {"Arras", {"Great Britain WW1", "France WW1"}, {"Germany WW1"}, "Great Britain WW1", "Germany WW1"}};
    // "Italy" is the second axis entry, so a panel that ignored the file would start with
    // "Germany" and fail. Rhineland lacks "Russia" and falls back to "United States"; Arras lacks
    // both saved countries.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.map);
        click(find(QStringLiteral("map_") + c.map));
        EXPECT_EQ(menu("allied", 6, "country")->entries(), c.allied);
        EXPECT_EQ(menu("axis", 6, "country")->entries(), c.axis);
        EXPECT_EQ(panel("allied").values().country, c.allied_country);
        EXPECT_EQ(panel("axis").values().country, c.axis_country);
    }
}

// A new panel shows the saved aircraft types and target where its menus offer them, the first
// entries elsewhere; a scenario click still starts them afresh.
TEST_F(ConfigureFrameTest, ANewPanelShowsTheSavedAircraftAndTargetItsMenusOffer) {
    IniFile settings = window_settings();
    // Bombing takes the aircraft targets, which include "any target"; the Transport list, resupply
    // and rescue, would not offer it.
    settings.set("MISSION", "scenario_axis", "2");
    write_settings(settings);
    open_window();
    // A reference into the present panel, not to be used after the click on "historical" below,
    // which rebuilds the panels.
    const ConfigureFrame::Values& axis = panel("axis").values();
    EXPECT_EQ(axis.fighter_type, "Bf 109 G-2");
    // Tells a saved value from a reset one: after a scenario click the escort would be "Bf 109
    // F-4" and the attacker "Ju 87 D-3".
    EXPECT_EQ(axis.escort_type, "Any");
    EXPECT_EQ(axis.bomber_type, "He 111 H-6");
    EXPECT_EQ(axis.attacker_type, "Any");
    EXPECT_EQ(axis.transport_type, "Ju 52/3m");
    EXPECT_EQ(axis.mission_target, "any target");
    EXPECT_EQ(menu("axis", 1, "mission_target")->shown_value(), "any target");
    const ConfigureFrame::Values& allied = panel("allied").values();
    EXPECT_EQ(allied.fighter_type, "La-5 Series 8");
    EXPECT_EQ(allied.mission_target, "bridge");
    // Saved "Bf 109 G-2" is not in the "Custom" list: the first entry instead.
    click(find("historical"));
    EXPECT_EQ(panel("axis").values().fighter_type, "Bf 109 E-7");
}

TEST_F(ConfigureFrameTest, CountsAndSkillsComeFromTheFileAndTheFixedListsAreComplete) {
    open_window();
    const ConfigureFrame::Values& axis = panel("axis").values();
    EXPECT_EQ(axis.fighter_count, "0");
    EXPECT_EQ(axis.escort_count, "8");
    EXPECT_EQ(axis.bomber_count, "3");
    EXPECT_EQ(axis.start_location, "close to");
    EXPECT_EQ(axis.fighter_skill, "veteran");
    EXPECT_EQ(axis.intercept_chance, "high");
    EXPECT_EQ(axis.plane_start, "on the ramp");
    EXPECT_EQ(axis.plane_altitude, "high");
    EXPECT_EQ(axis.AAA_gunner, "dangerous");
    // The menus offer exactly what the generator reads: the rows of the same tables.
    const Texts escort_counts = menu("axis", 4, "escort_count")->entries();
    // An assertion that ends the test, because front() and back() are undefined on an empty
    // vector.
    ASSERT_EQ(escort_counts.size(), 10u);
    EXPECT_EQ(escort_counts.front(), std::to_string(BLUE_FLIGHT_COUNTS.low));
    EXPECT_EQ(escort_counts.back(), std::to_string(BLUE_FLIGHT_COUNTS.high));
    const Texts fighter_counts = menu("axis", 2, "fighter_count")->entries();
    // One entry more than the escort menu. Both menus belong to the axis panel though their tables
    // are named RED and BLUE, so the colour does not tell the sides apart.
    ASSERT_EQ(fighter_counts.size(), 11u);
    EXPECT_EQ(fighter_counts.front(), std::to_string(RED_FLIGHT_COUNTS.low));
    // Compares whole lists in table order: a row that is added, dropped or moved in the table must
    // do the same in the menu.
    EXPECT_EQ(menu("axis", 2, "fighter_skill")->entries(), row_names(FIGHTER_SKILLS));
    EXPECT_EQ(menu("axis", 3, "plane_start")->entries(), row_names(PLANE_STARTS));
    EXPECT_EQ(menu("axis", 3, "start_location")->entries(), row_names(START_LOCATIONS));
    EXPECT_EQ(menu("axis", 3, "plane_altitude")->entries(), row_names(ALTITUDE_BASES));
    EXPECT_EQ(menu("axis", 6, "intercept_chance")->entries(), row_names(INTERCEPT_CHANCES));
    EXPECT_EQ(menu("axis", 6, "AAA_gunner")->entries(), row_names(AAA_GUNNER_LEVELS));
}

}  // namespace
}  // namespace sortiemill::gui::test
