/*
 * Opens the real window on a prepared config.ini, makes choices through its widgets and compares
 * the saved file or the shown values with what was chosen. Settings must be written before
 * open_window, which reads them while the window is built and throws GenerationError when they are
 * unusable. Choices reach the file only through write_config, so the tests save before they read
 * it back, and a panel rebuilt from the file loses what was not saved.
 */
#include <map>

#include <QCheckBox>
#include <QPushButton>

#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/window_test_support.h"
#include "toolkit/generation_error.h"

namespace sortiemill::gui::test {
namespace {

using Entries = std::map<std::string, std::string>;

// Collects one section into a sorted map, so two sections compare equal whatever the order of
// their entries. A section that is absent gives an empty map, and a repeated key keeps its last
// value.
Entries entries_of(const IniFile& file, std::string_view section) {
    Entries entries;
    for (const IniFile::Section& s : file.sections())
        if (s.name() == section)
            for (const IniFile::Entry& entry : s.entries()) entries[entry.key] = entry.value;
    return entries;
}

class MissionConfigTest : public WindowTest {
protected:
    // Narrows the search in steps, because both sides have the same line names and several lines
    // have menus of the same name: side frame first, then the line, then the menu. For example,
    // ("allied", 7, "bomber_count") looks in the allied frame for line_7 and in that for
    // bomber_count. The frame is looked up on each call, so no pointer is kept across a rebuild.
    ChoiceMenu* menu(const char* side, int line, const char* name) {
        return find<ChoiceMenu>(name, find<QWidget>(QStringLiteral("line_%1").arg(line),
                                                    window().map_frame->configure_frame(side)));
    }
};

TEST_F(MissionConfigTest, LoadConfigReadsTheFieldsTheWindowStartsFrom) {
    IniFile settings = window_settings();
    settings.set("DEFAULT", "create_msbin", "1");
    settings.set("MISSION", "weather", "1");
    settings.set("MISSION", "ai_bombers", "True");
    settings.set("MISSION", "historical", "true");  // only "True" counts
    write_settings(settings);
    const MissionConfig& config = open_window().mission_config;
    EXPECT_EQ(config.mission_name, "TestMission");
    EXPECT_EQ(config.version, "1.0");
    EXPECT_EQ(config.template_path, ".\\template\\");
    EXPECT_TRUE(config.msbin);
    EXPECT_FALSE(config.no_mission);
    EXPECT_EQ(config.mission_map, "Stalingrad");
    EXPECT_EQ(config.game_type_c, GameType::cooperative);
    EXPECT_FALSE(config.historical_c);
    EXPECT_TRUE(config.ai_bombers_c);
    EXPECT_EQ(config.side_c, SidesFlown::both);
    EXPECT_EQ(config.weather_c, 1);
    EXPECT_EQ(config.date_c, "15.08.1942");
    EXPECT_EQ(config.mission_cloud_c, "few clouds");
    EXPECT_EQ(window().windowTitle(), "IL2 Great Battles Sortiemill v1.0");
}

TEST_F(MissionConfigTest, WriteConfigSavesEveryPanelChoiceAndKeepsEverythingElse) {
    open_window();
    // Taken after the window has opened and before any choice, so a later difference comes from
    // the clicks and the save.
    const IniFile before = saved_settings();

    // The map comes first because clicking it rebuilds the side panels from the file; side choices
    // made earlier and not saved would be lost.
    click(find("map_Rhineland"));
    click(find("front_B"));
    click(find("game_type_single"));
    click(find("side_2"));
    find<ChoiceMenu>("player_slot")->choose("Red last");
    click(find("historical"));
    click(find("ai_flights"));
    click(find("ai_bombers"));
    click(find("enemy_objective_visible"));
    click(find("weather_1", window().weather_frame));
    // Only the day is chosen. The expected date is 02.09.1944, although the window starts from
    // 15.08.1942, so month and year have already moved with the clicks above.
    find<ChoiceMenu>("date_day")->choose("02");
    find<ChoiceMenu>("mission_time")->choose("dawn");
    find<ChoiceMenu>("mission_wind")->choose("moderate");
    find<ChoiceMenu>("mission_cloud")->choose("heavy clouds");
    click(find<QCheckBox>("mission_rain"));
    // Set on the configuration itself rather than through a widget. It is saved under DEFAULT, not
    // with the panel choices under MISSION.
    window().mission_config.mission_name = "Evening Raid";

    ConfigureFrame* allied = window().map_frame->configure_frame("allied");
    click(find("scenario_5", allied));
    menu("allied", 7, "transport_type")->choose("U-2 vs");
    menu("allied", 7, "mission_target")->choose("resupply");
    // The count on the transport line has no key of its own: the 7 chosen here is expected as
    // bomber_count_allied.
    menu("allied", 7, "bomber_count")->choose("7");
    menu("allied", 2, "fighter_type")->choose("Yak-1 Series 69");
    menu("allied", 2, "fighter_skill")->choose("rookie");
    menu("allied", 2, "fighter_count")->choose("10");
    menu("allied", 3, "plane_start")->choose("in the air");
    menu("allied", 3, "start_location")->choose("far behind");
    menu("allied", 3, "plane_altitude")->choose("low");
    menu("allied", 6, "country")->choose("Great Britain");
    menu("allied", 6, "intercept_chance")->choose("low");
    menu("allied", 6, "AAA_gunner")->choose("harmless");
    ConfigureFrame* axis = window().map_frame->configure_frame("axis");
    click(find("scenario_1", axis));
    // Only the scenario and the escort are changed for the axis, so its other expected values are
    // the ones the panel shows by itself for the new map and front.
    menu("axis", 4, "escort_count")->choose("5");
    menu("axis", 4, "escort_type")->choose("Any");

    window().mission_config.write_config();
    const IniFile after = saved_settings();

    // Lists the whole section. The maps are compared for equality, so a key that is extra fails
    // the test just as a missing or wrong one does. A new key saved under MISSION has to be added
    // here.
    const Entries expected_mission{
        {"map", "Rhineland"}, {"period", "B"}, {"game_type", "single"}, {"historical", "False"},
        {"enemy_objective_visible", "True"}, {"ai_flights", "True"}, {"ai_bombers", "True"},
        {"player_slot", "Red last"}, {"side", "2"}, {"weather", "1"}, {"date", "02.09.1944"},
        {"mission_time", "dawn"}, {"mission_wind", "moderate"}, {"mission_cloud", "heavy clouds"},
        {"mission_rain", "True"},
        {"country_allied", "Great Britain"}, {"scenario_allied", "5"}, {"fighter_type_allied", "Yak-1 Series 69"},
        {"escort_type_allied", "LaGG-3 Series 29"}, {"bomber_type_allied", "Pe-2 Series 35"},
        {"attacker_type_allied", "IL-2 AM-38 (41)"}, {"transport_type_allied", "U-2 vs"},
        {"fighter_count_allied", "10"}, {"escort_count_allied", "2"}, {"bomber_count_allied", "7"},
        {"start_location_allied", "far behind"}, {"fighter_skill_allied", "rookie"},
        {"mission_target_allied", "resupply"}, {"intercept_chance_allied", "low"},
        {"plane_start_allied", "in the air"}, {"plane_altitude_allied", "low"}, {"aaa_gunners_allied", "harmless"},
        {"country_axis", "Italy"}, {"scenario_axis", "1"}, {"fighter_type_axis", "Bf 109 E-7"},
        {"escort_type_axis", "Any"}, {"bomber_type_axis", "He 111 H-16"}, {"attacker_type_axis", "Hs 129 B-2"},
        {"transport_type_axis", "Ju 52/3m"}, {"fighter_count_axis", "0"}, {"escort_count_axis", "5"},
        {"bomber_count_axis", "3"}, {"start_location_axis", "close to"}, {"fighter_skill_axis", "veteran"},
        {"mission_target_axis", "bridge"}, {"intercept_chance_axis", "high"}, {"plane_start_axis", "on the ramp"},
        {"plane_altitude_axis", "high"}, {"aaa_gunners_axis", "dangerous"},
    };
    EXPECT_EQ(entries_of(after, "MISSION"), expected_mission);

    // The expected section is the earlier one with a single entry replaced, which shows that
    // saving leaves the other DEFAULT entries alone.
    Entries expected_default = entries_of(before, "DEFAULT");
    expected_default["mission_name"] = "Evening Raid";
    EXPECT_EQ(entries_of(after, "DEFAULT"), expected_default);

    std::vector<std::string> section_names;
    for (const IniFile::Section& section : after.sections()) section_names.push_back(section.name());
    // A vector keeps the order, so this fails on a section that is lost, added or moved.
    EXPECT_EQ(section_names, (std::vector<std::string>{"DEFAULT", "MISSION", "Moscow", "Stalingrad", "Kuban",
                                                       "Rhineland", "Arras", "Custom", "Notes"}));
    for (const char* untouched : {"Moscow", "Stalingrad", "Kuban", "Rhineland", "Arras", "Custom", "Notes"}) {
        SCOPED_TRACE(untouched);
        EXPECT_EQ(entries_of(after, untouched), entries_of(before, untouched));
    }
    // Entries keep the order they were read in; comments are not written back.
    const std::string text = read_bytes(folder() / "config.ini");
    // Searches the whole text, so the check also needs settings whose values hold no semicolon.
    EXPECT_EQ(text.find(';'), std::string::npos);
    EXPECT_LT(text.find("version_url = "), text.find("template_path = "));
    EXPECT_LT(text.find("mission_rain = "), text.find("country_allied = "));
}

TEST_F(MissionConfigTest, BothSidesAreSavedAsZero) {
    open_window();
    // The window starts with both sides chosen. Going to side_1 first makes the click on side_0 a
    // real change, so the saved 0 comes from that click.
    click(find("side_1"));
    click(find("side_0"));
    window().mission_config.write_config();
    EXPECT_EQ(saved("MISSION", "side"), "0");
}

TEST_F(MissionConfigTest, ARebuildReadsTheFileAsLastSaved) {
    open_window();
    menu("allied", 2, "fighter_count")->choose("9");
    window().mission_config.write_config();
    // This choice is deliberately left unsaved. Clicking the map again, even though it is the
    // current one, rebuilds the panel from the file, which still holds 9, and the 1 disappears.
    menu("allied", 2, "fighter_count")->choose("1");
    click(find("map_Stalingrad"));
    EXPECT_EQ(window().map_frame->configure_frame("allied")->values().fighter_count, "9");

    // A change made to the file by hand is seen by the next rebuild.
    IniFile edited = saved_settings();
    edited.set("MISSION", "aaa_gunners_axis", "harmless");
    // The list names a single aircraft, so the rebuilt panel can show no other fighter, whatever
    // type was saved before.
    edited.set("Stalingrad", "fighters_axis", R"({"Bf 109 G-2": "bf109g2"})");
    write_settings(edited);
    click(find("map_Stalingrad"));
    EXPECT_EQ(window().map_frame->configure_frame("axis")->values().AAA_gunner, "harmless");
    EXPECT_EQ(window().map_frame->configure_frame("axis")->values().fighter_type, "Bf 109 G-2");
}

TEST_F(MissionConfigTest, StartFailsNamingWhatTheSettingsLack) {
    const struct {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing. Each one
        // spoils the settings it is given in place.
        void (*change)(IniFile&);
        // Text the error message must contain, punctuation included: a missing key is named in
        // double quotes, a missing section in square brackets.
        const char* named;
    } cases[] = {
        {"a DEFAULT key", [](IniFile& s) { s = without(s, "DEFAULT", "version_url"); }, "\"version_url\""},
        {"a MISSION key", [](IniFile& s) { s = without(s, "MISSION", "mission_cloud"); }, "\"mission_cloud\""},
        {"a side key", [](IniFile& s) { s = without(s, "MISSION", "aaa_gunners_axis"); }, "\"aaa_gunners_axis\""},
        {"the map's section", [](IniFile& s) { s = without(s, "Stalingrad", ""); }, "[Stalingrad]"},
        {"the Custom section", [](IniFile& s) {
             s = without(s, "Custom", "");
             // Historical is switched off together with the removal, so the missing section is
             // expected to matter to a window opened with it off.
             s.set("MISSION", "historical", "False");
         }, "[Custom]"},
        {"a weather that is no number", [](IniFile& s) { s.set("MISSION", "weather", "sunny"); }, "weather"},
        {"a resave flag that is no 0 or 1", [](IniFile& s) { s.set("DEFAULT", "create_msbin", "yes"); },
         "create_msbin"},
        {"an unknown map", [](IniFile& s) { s.set("MISSION", "map", "Berlin"); }, "Berlin"},
        {"an unreadable aircraft list", [](IniFile& s) { s.set("Stalingrad", "bombers_axis", "{\"He 111"); },
         "bombers_axis"},
        {"an empty transport target list", [](IniFile& s) { s.set("Stalingrad", "targets_transports", "[]"); },
         "targets_transports"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from fresh settings, so the damage done by one does not reach the next.
        IniFile settings = window_settings();
        c.change(settings);
        write_settings(settings);
        try {
            open_window();
            // Records the failure without leaving the test, so the remaining cases still run. An
            // exception of another type is not caught here and ends the loop.
            ADD_FAILURE() << "the window opened";
        } catch (const GenerationError& error) {
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
        }
    }
}

TEST_F(MissionConfigTest, StartFailsWithoutASettingsFile) {
    std::filesystem::remove(folder() / "config.ini");
    EXPECT_THROW(open_window(), GenerationError);
}

}  // namespace
}  // namespace sortiemill::gui::test
