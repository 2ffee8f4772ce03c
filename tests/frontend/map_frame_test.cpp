/*
 * Checks how the map frame's controls set its values and when it builds the two side panels anew.
 * A click on a map, a game type or "historical", or unfolding the mode banner, rebuilds the panels
 * from the settings file, so choices made in them but not saved are lost. Widgets inside a panel
 * must therefore be looked up again after such a click. The frame's own values, such as side and
 * front, stay across a rebuild unless a game type rule overrides them, and reach the file through
 * mission_config.write_config().
 */
#include <QCheckBox>
#include <QPushButton>

#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/map_frame.h"
#include "frontend/window_test_support.h"

namespace sortiemill::gui::test {
namespace {

class MapFrameTest : public WindowTest {
protected:
    // Writes the two keys over the base settings and opens the window on them, so a loop can call
    // it once per case without carrying over earlier clicks.
    void start_with(const std::string& game_type, const std::string& side) {
        IniFile settings = window_settings();
        settings.set("MISSION", "game_type", game_type);
        settings.set("MISSION", "side", side);
        write_settings(settings);
        open_window();
    }
    const MapFrame::Values& values() { return window().map_frame->values(); }
    // Only for panels that exist; the test of a failed rebuild asks configure_frame() itself,
    // because it expects null.
    ConfigureFrame& panel(const char* side) { return *window().map_frame->configure_frame(side); }
    // Returns a list rather than one name, so that no checked front and several checked at once
    // can both be told from the normal single one.
    std::vector<std::string> checked_fronts() {
        std::vector<std::string> checked;
        for (QPushButton* button : window().map_frame->findChildren<QPushButton*>(QRegularExpression("^front_")))
            if (button->isChecked()) checked.push_back(button->objectName().toStdString());
        return checked;
    }
};

// Single player cannot fly "Both", so 0 becomes 1 while 1 and 2 stay. Cooperative keeps the side
// it gets. Dogfight forces 0 and locks the other two. The player slot is enabled in single player
// only.
TEST_F(MapFrameTest, GameTypeRulesSetTheSideAndWhichSideControlsAreEnabled) {
    struct Case {
        const char* start_game_type;
        const char* start_side;
        const char* clicked;  // game type button, or null
        // The side in force at the end, also the number in the button's name: 0 both, 1 Allies, 2
        // Axis.
        int side;
        bool allies, axis, both, slot;
    };
    const Case cases[] = {
        {"single", "0", nullptr, 1, true, true, false, true},  // a saved "Both" starts as Allies
        {"single", "2", nullptr, 2, true, true, false, true},
        {"cooperative", "0", nullptr, 0, true, true, true, false},
        {"dogfight", "1", nullptr, 0, false, false, true, false},
        {"dogfight", "0", "game_type_single", 1, true, true, false, true},
        {"dogfight", "0", "game_type_cooperative", 0, true, true, true, false},
        {"cooperative", "2", "game_type_single", 2, true, true, false, true},
        {"cooperative", "2", "game_type_dogfight", 0, false, false, true, false},
        {"single", "1", "game_type_cooperative", 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start_game_type) + " side " + c.start_side + " then " +
                     (c.clicked ? c.clicked : "nothing"));
        start_with(c.start_game_type, c.start_side);
        // Without a click the rules are tested on the saved file alone; with one, on the switch
        // from one game type to another.
        if (c.clicked) click(find(c.clicked));
        EXPECT_EQ(static_cast<int>(values().side), c.side);
        // The button must move with the value when a rule changes the side, as from 2 to 0 on the
        // click for dogfight.
        EXPECT_TRUE(find(QStringLiteral("side_%1").arg(c.side))->isChecked());
        EXPECT_EQ(find("side_1")->isEnabled(), c.allies);
        EXPECT_EQ(find("side_2")->isEnabled(), c.axis);
        EXPECT_EQ(find("side_0")->isEnabled(), c.both);
        EXPECT_EQ(find<ChoiceMenu>("player_slot")->isEnabled(), c.slot);
        // The game type is never locked, or there would be no way out of dogfight, where the side
        // is fixed.
        for (const char* game_type : {"game_type_single", "game_type_cooperative", "game_type_dogfight"})
            EXPECT_TRUE(find(game_type)->isEnabled());
    }
}

TEST_F(MapFrameTest, DogfightOffersEachSideOnlyTheAttackScenario) {
    start_with("dogfight", "0");
    for (const char* side : {"allied", "axis"}) {
        SCOPED_TRACE(side);
        ConfigureFrame& frame = panel(side);
        const auto buttons = frame.findChildren<QPushButton*>(QRegularExpression("^scenario_"));
        // Has to stop the test on failure, since the next line reads the first button.
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "Attack");
        EXPECT_EQ(frame.values().scenario, Scenario::attack);
        // The same lines, in the same order, as the Attack scenario shows elsewhere.
        EXPECT_EQ(frame.shown_lines(), (std::vector<int>{5, 2, 3, 6}));
    }
}

// Treats a missing code in two ways: on opening the window it is replaced by "X", but on a change
// of map it is kept with no button checked.
TEST_F(MapFrameTest, TheFrontStartsAtTheSavedCodeAndKeepsItsCodeAcrossMaps) {
    // A saved code the map lacks starts "By mission date".
    IniFile settings = window_settings();
    // Arras has no period "C", so this pair cannot be shown as saved.
    settings.set("MISSION", "map", "Arras");
    settings.set("MISSION", "period", "C");
    write_settings(settings);
    open_window();
    EXPECT_EQ(values().mission_period, "X");
    EXPECT_EQ(checked_fronts(), std::vector<std::string>{"front_X"});

    // Puts the base settings back, so the rest of the test starts on a front its map offers.
    write_settings(window_settings());
    open_window();
    EXPECT_EQ(values().mission_period, "A");  // as the file says
    EXPECT_EQ(checked_fronts(), std::vector<std::string>{"front_A"});

    click(find("map_Kuban"));
    click(find("front_C"));
    EXPECT_EQ(values().mission_period, "C");
    // Rhineland also has a "C" but under another label: the selection follows the code, not the
    // text on the button.
    click(find("map_Rhineland"));
    EXPECT_EQ(find("front_C")->text(), "Battle of the Bulge");
    EXPECT_EQ(checked_fronts(), std::vector<std::string>{"front_C"});

    click(find("map_Arras"));  // no period "C" here
    EXPECT_TRUE(checked_fronts().empty());
    // The code outlives a map that lacks it, so going on to a map with a "C" could select it
    // again.
    EXPECT_EQ(values().mission_period, "C");
    window().mission_config.write_config();
    // Saves the very pair this test began with, which a new window would open as "X".
    EXPECT_EQ(saved("MISSION", "period"), "C");
    EXPECT_EQ(saved("MISSION", "map"), "Arras");
}

TEST_F(MapFrameTest, FrontButtonsFollowTheMapInTableOrder) {
    open_window();
    click(find("map_Rhineland"));
    std::vector<std::string> labels;
    // Also proves that the buttons of the map before are gone, as any left over would add labels
    // to the list.
    for (QPushButton* button : window().map_frame->findChildren<QPushButton*>(QRegularExpression("^front_")))
        labels.push_back(button->text().toStdString());
    EXPECT_EQ(labels, (std::vector<std::string>{"sep 44 - nov 44", "Battle of the Bulge", "feb 45 - mar 45",
                                                "By mission date"}));
}

// Choosing what is already chosen counts as a rebuild too: the first two buttons change neither
// the map nor the game type, yet the count must fall back.
TEST_F(MapFrameTest, EveryRebuildTakesTheSidePanelsBackToTheSavedFile) {
    open_window();
    ChoiceMenu* count = find<ChoiceMenu>("fighter_count", find<QWidget>("line_2", &panel("allied")));
    count->choose("9");
    EXPECT_EQ(panel("allied").values().fighter_count, "9");
    const struct {
        const char* name;
        const char* button;
    } rebuilds[] = {{"the chosen map again", "map_Stalingrad"}, {"the chosen game type again", "game_type_cooperative"},
                    {"Historical planes", "historical"}};
    for (const auto& rebuild : rebuilds) {
        SCOPED_TRACE(rebuild.name);
        // Looked up again in each round, because the click at the end of the round before may have
        // destroyed the menu.
        count = find<ChoiceMenu>("fighter_count", find<QWidget>("line_2", &panel("allied")));
        // Sets 9 anew, since the last rebuild left 4; without this the check below would pass even
        // if the click did nothing.
        count->choose("9");
        click(find(rebuild.button));
        // The count in the file, where the unsaved 9 never arrived.
        EXPECT_EQ(panel("allied").values().fighter_count, "4");
    }
}

TEST_F(MapFrameTest, HistoricalPlanesSwitchBothPanelsBetweenMapAndCustomLists) {
    open_window();
    // The historical option is on at the start, so these are the lists of the map; the click below
    // switches both sides to the "Custom" ones.
    EXPECT_EQ(panel("allied").lists().fighters, (std::vector<std::string>{"Yak-1 Series 69", "La-5 Series 8", "Any"}));
    EXPECT_EQ(panel("axis").lists().bombers, (std::vector<std::string>{"He 111 H-6", "Ju 88 A-4", "Any"}));
    click(find("historical"));
    EXPECT_FALSE(values().historical);
    EXPECT_EQ(panel("allied").lists().fighters,
              (std::vector<std::string>{"LaGG-3 Series 29", "Yak-1 Series 69", "Any"}));
    EXPECT_EQ(panel("axis").lists().bombers, (std::vector<std::string>{"He 111 H-16", "Any"}));
    // The saved "La-5 Series 8" is not in the custom list, so the value moves to its first entry.
    EXPECT_EQ(panel("allied").values().fighter_type, "LaGG-3 Series 29");
}

TEST_F(MapFrameTest, ModeBannerFoldsTheSideAndOptionRowsWithoutChangingTheirValues) {
    open_window();
    // Both values are changed before folding, so that keeping them can be told from falling back
    // to the saved ones.
    click(find("side_2"));
    click(find("ai_flights"));
    click(find("mode_banner"));
    // isHidden() asks for the row's own state; isVisible() would also be false if a parent were
    // not shown.
    EXPECT_TRUE(find<QWidget>("side_row")->isHidden());
    EXPECT_TRUE(find<QWidget>("options_row")->isHidden());
    EXPECT_FALSE(window().map_frame->rows_shown());
    EXPECT_EQ(values().side, SidesFlown::axis);
    EXPECT_TRUE(values().ai_flights);

    ConfigureFrame* before = &panel("allied");
    // Set while the rows are folded, so it is the unfolding click that takes 9 back to 4. The old
    // panel is not touched after that click.
    before->findChild<ChoiceMenu*>("fighter_count")->choose("9");
    click(find("mode_banner"));
    EXPECT_FALSE(find<QWidget>("side_row")->isHidden());
    EXPECT_FALSE(find<QWidget>("options_row")->isHidden());
    EXPECT_TRUE(window().map_frame->rows_shown());
    EXPECT_EQ(panel("allied").values().fighter_count, "4");  // unfolding rebuilds the side panels
}

TEST_F(MapFrameTest, MapsBannerChangesNothing) {
    open_window();
    // Kept for its address: the same panel after the click means that this banner, unlike the mode
    // banner, causes no rebuild.
    const ConfigureFrame* allied = &panel("allied");
    click(find("maps_banner"));
    EXPECT_EQ(&panel("allied"), allied);
    EXPECT_EQ(values().mission_map, "Stalingrad");
    EXPECT_TRUE(window().map_frame->rows_shown());
}

TEST_F(MapFrameTest, OptionBoxesAndSlotMenuSetTheirValues) {
    open_window();
    // Comes first because the slot menu is enabled in single player only.
    click(find("game_type_single"));
    click(find("ai_bombers"));
    click(find("enemy_objective_visible"));
    find<ChoiceMenu>("player_slot")->choose("Red 2nd");
    EXPECT_TRUE(values().ai_bombers);
    EXPECT_TRUE(values().enemy_objective_visible);
    // The box that was not clicked stays off, so the options do not share a value.
    EXPECT_FALSE(values().ai_flights);
    EXPECT_EQ(values().player_slot, "Red 2nd");
    EXPECT_EQ(values().game_type, GameType::single);
}

TEST_F(MapFrameTest, ARebuildThatCannotReadTheSettingsIsReportedAndSavesNoSideKeys) {
    open_window();
    // Done after the window has opened, so the start succeeds and the first read to fail is the
    // one behind the map click.
    write_settings(without(saved_settings(), "Kuban", ""));

    click(find("map_Kuban"));
    // One report for the whole rebuild, not one per side. It must stop the test on failure, as the
    // next line reads the first error.
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].text.contains("[Kuban]")) << dialogs->errors[0].text.toStdString();
    // Both panels are gone, rather than left showing the map before.
    EXPECT_EQ(window().map_frame->configure_frame("allied"), nullptr);
    EXPECT_EQ(window().map_frame->configure_frame("axis"), nullptr);

    window().mission_config.write_config();
    // The frame's own keys are still saved, so the new map reaches the file. The side keys have no
    // panel to supply them and keep what the file held: "5" and "Italy".
    EXPECT_EQ(saved("MISSION", "map"), "Kuban");
    EXPECT_EQ(saved("MISSION", "scenario_axis"), "5");
    EXPECT_EQ(saved("MISSION", "country_axis"), "Italy");
}

}  // namespace
}  // namespace sortiemill::gui::test
