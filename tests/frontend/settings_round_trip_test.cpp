// Every choice the window offers survives a save and a reading back unchanged, and every one is a
// value the generator takes. The choices are made through the real widgets.

#include <map>
#include <sstream>

#include <QCheckBox>
#include <QPushButton>

#include "data/maps.h"
#include "data/side.h"
#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/map_frame.h"
#include "frontend/window_test_support.h"
#include "generator/mission_constructor.h"
#include "generator/random_source.h"
#include "toolkit/generation_error.h"

namespace sortiemill::gui::test {
namespace {

// The settings key prefix each side panel menu is saved under (the side follows).
const std::map<QString, std::string> SIDE_MENU_KEYS{
    {"bomber_count", "bomber_count_"},     {"bomber_type", "bomber_type_"},
    {"mission_target", "mission_target_"}, {"fighter_type", "fighter_type_"},
    {"fighter_skill", "fighter_skill_"},   {"fighter_count", "fighter_count_"},
    {"plane_start", "plane_start_"},       {"start_location", "start_location_"},
    {"plane_altitude", "plane_altitude_"}, {"escort_count", "escort_count_"},
    {"escort_type", "escort_type_"},       {"attacker_type", "attacker_type_"},
    {"country", "country_"},               {"intercept_chance", "intercept_chance_"},
    {"AAA_gunner", "aaa_gunners_"},        {"transport_type", "transport_type_"},
};

// Opens the window on the settings from the source tree and offers shortcuts for the panels,
// buttons and boxes the tests work through. Values are checked against the file after
// write_config, not against what the widgets report, so a choice that shows correctly but is saved
// wrongly is still found. The panels belong to the current map, so a test clicks the map first and
// looks up its widgets afterwards.
class SettingsRoundTripTest : public WindowTest {
protected:
    // The shipped settings, with a game folder.
    void open_with_shipped_settings() {
        IniFile settings = IniFile::read(source_dir() / "config.ini");
        settings.set("DEFAULT", "il2_path", "C:\\Games\\IL-2");
        // A loopback address keeps any version lookup on this machine, so the tests do not depend
        // on an outside server.
        settings.set("DEFAULT", "version_url", "http://127.0.0.1:9/version.txt");
        write_settings(settings);
        open_window();
    }
    ConfigureFrame* panel(Side side) { return window().map_frame->configure_frame(side_name(side)); }
    // Gathers the buttons at any depth below the widget whose object name starts with the prefix.
    // The prefix goes into a regular expression as it is, so it must not hold special characters.
    // The result is empty when nothing matches, while callers take its front, its back or a
    // remainder by its size, so they need at least one match.
    std::vector<QAbstractButton*> buttons(const QString& prefix, QWidget* within) {
        std::vector<QAbstractButton*> found;
        for (QAbstractButton* button : within->findChildren<QAbstractButton*>(QRegularExpression("^" + prefix)))
            found.push_back(button);
        return found;
    }
    void set_box(const char* name, bool checked) {
        auto* box = find<QCheckBox>(name);
        // A click toggles the box, so it is sent only when the state differs; otherwise it would
        // undo the wanted state. Clicking also emits the clicked signal, which setChecked would
        // not.
        if (box->isChecked() != checked) click(box);
    }
    // What the file reads back after a save.
    std::string saved_after_save(std::string_view section, std::string_view key) {
        // Writes the whole configuration each time and then reads one key from the file.
        window().mission_config.write_config();
        return saved(section, key);
    }
};

// Each entry of each menu, on every map (the transport line's targets in the Transport
// scenario): saved under its key as it is shown.
TEST_F(SettingsRoundTripTest, EveryMenuEntryIsSavedAsChosen) {
    open_with_shipped_settings();
    for (const MapInfo& map : MAPS) {
        click(find(QStringLiteral("map_") + QString::fromUtf8(map.name.data())));
        for (const Side side : BOTH_SIDES) {
            // Chooses and saves each entry of the given menus in turn. It reads side from the loop
            // around it to complete the key: AAA_gunner on the allied side becomes
            // aaa_gunners_allied.
            const auto walk = [&](const QList<ChoiceMenu*>& menus) {
                for (ChoiceMenu* menu : menus) {
                    // The lookup throws for a menu that has no row in SIDE_MENU_KEYS, so a menu
                    // added to the side panels needs a row there or this test fails.
                    const std::string key = SIDE_MENU_KEYS.at(menu->objectName()) + std::string(side_name(side));
                    for (const std::string& entry : menu->entries()) {
                        SCOPED_TRACE(std::string(map.name) + " " + key + " = " + entry);
                        menu->choose(entry);
                        // A failure here leaves only the lambda, not the test: the rest of this
                        // panel's menus are skipped and the next panel is still walked.
                        ASSERT_EQ(saved_after_save("MISSION", key), entry);
                    }
                }
            };
            walk(panel(side)->findChildren<ChoiceMenu*>());
            if (offers_scenario(map, Scenario::transport)) {
                click(find(QStringLiteral("scenario_%1").arg(scenario_code(Scenario::transport)), panel(side)));
                walk({find<ChoiceMenu>("mission_target", find<QWidget>("line_7", panel(side)))});
            }
        }
    }
    // These menus lie outside the side panels and are saved under their own object names, so no
    // prefix table or side is needed.
    for (const char* name : {"player_slot", "mission_time", "mission_wind", "mission_cloud"}) {
        auto* menu = find<ChoiceMenu>(name);
        for (const std::string& entry : menu->entries()) {
            SCOPED_TRACE(std::string(name) + " = " + entry);
            menu->choose(entry);
            EXPECT_EQ(saved_after_save("MISSION", name), entry);
        }
    }
    // The date menus make one key together.
    for (const char* name : {"date_day", "date_month", "date_year"})
        for (const std::string& entry : find<ChoiceMenu>(name)->entries()) {
            find<ChoiceMenu>(name)->choose(entry);
            const WeatherFrame::Values& weather = window().weather_frame->values();
            // Expects day, month and year joined by dots, as in 15.08.1942. The parts are taken
            // from the frame after the choice, because each menu supplies just one of them.
            EXPECT_EQ(saved_after_save("MISSION", "date"),
                      weather.date_day + "." + weather.date_month + "." + weather.date_year);
        }
}

// Every panel set away from its first entries, saved, and read back by a new window: the new window
// shows every choice as it was, "any target", the aircraft types, the country and the front included.
TEST_F(SettingsRoundTripTest, AWindowOpenedOnTheSavedFileShowsEveryChoiceAsItWas) {
    for (const MapInfo& map : MAPS) {
        for (const bool historical : {false, true}) {
            SCOPED_TRACE(std::string(map.name) + (historical ? ", historical" : ""));
            // Writes the shipped settings again on each pass, so what the previous map saved does
            // not carry over.
            open_with_shipped_settings();
            click(find(QStringLiteral("map_") + QString::fromUtf8(map.name.data())));
            set_box("historical", historical);
            click(buttons("front_", window().map_frame).front());
            click(find("game_type_single"));
            click(find("side_2"));
            find<ChoiceMenu>("player_slot")->choose("Red 2nd");
            set_box("ai_flights", true);
            set_box("enemy_objective_visible", true);
            for (const Side side : BOTH_SIDES) {
                // The scenario is clicked before the menus are set, so the target saved for the
                // side is the one that belongs to this scenario.
                click(buttons("scenario_", panel(side)).back());
                // The last entry of every menu ("any target" is the last target of the strike lines).
                for (ChoiceMenu* menu : panel(side)->findChildren<ChoiceMenu*>()) menu->choose(menu->entries().back());
            }
            click(find("weather_1", window().weather_frame));
            for (const char* name : {"date_day", "date_month", "date_year", "mission_time", "mission_wind",
                                     "mission_cloud"})
                find<ChoiceMenu>(name)->choose(find<ChoiceMenu>(name)->entries().back());
            set_box("mission_rain", true);
            window().mission_config.write_config();

            // These are copies, not references. The next open_window makes window() and panel()
            // stand for the new window, and the old values must outlast that change.
            const MapFrame::Values map_values = window().map_frame->values();
            const WeatherFrame::Values weather_values = window().weather_frame->values();
            const ConfigureFrame::Values allied = panel(Side::allied)->values();
            const ConfigureFrame::Values axis = panel(Side::axis)->values();
            // When the map's last scenario is Transport, the click above selected it, and its
            // target list need not end in "any target".
            if (map.scenarios.back() != Scenario::transport) {
                EXPECT_EQ(allied.mission_target, "any target");
            }

            // No settings are written before this call, so the new window starts from the file the
            // first one saved.
            open_window();
            EXPECT_EQ(window().map_frame->values(), map_values);
            EXPECT_EQ(window().weather_frame->values(), weather_values);
            EXPECT_EQ(panel(Side::allied)->values(), allied);
            EXPECT_EQ(panel(Side::axis)->values(), axis);
            // Checks the text the menu displays as well as the value the panel reports, since the
            // two could differ.
            EXPECT_EQ(find<ChoiceMenu>("mission_target", find<QWidget>("line_1", panel(Side::allied)))->shown_value(),
                      allied.mission_target);
        }
    }
}

// Combinations of the window's choices that together use every value each menu and button row
// offers, each saved and handed to the generator with the shipped templates: it takes them all.
// (The date is the settings' own: the generator judges a date against the calendar and the map.)
TEST_F(SettingsRoundTripTest, EveryOfferedValueIsAcceptedByTheGenerator) {
    // Opened once for all combinations, so choices carry on from one pass to the next unless they
    // are set again. The date is never chosen here.
    open_with_shipped_settings();
    int combinations = 0;
    for (const MapInfo& map : MAPS) {
        for (const bool historical : {false, true}) {
            click(find(QStringLiteral("map_") + QString::fromUtf8(map.name.data())));
            set_box("historical", historical);
            // The number of passes is at least twice the number of game types, and grows to the
            // longest menu in either side panel, so that counting k up to it reaches each entry of
            // that menu.
            std::size_t widest = GAME_TYPES.size() * 2;
            for (const Side side : BOTH_SIDES)
                for (ChoiceMenu* menu : panel(side)->findChildren<ChoiceMenu*>())
                    widest = std::max(widest, menu->entries().size());
            for (std::size_t k = 0; k < widest; ++k) {
                // Wraps k round a list of any length, so short lists repeat while long ones are
                // still being worked through: with 3 entries, k = 7 picks index 1. The count must
                // not be zero, since the remainder would be undefined.
                const auto pick = [k](std::size_t count) { return static_cast<qsizetype>(k % count); };
                const GameTypeInfo& game_type = GAME_TYPES[k % GAME_TYPES.size()];
                SCOPED_TRACE(std::string(map.name) + (historical ? ", historical, " : ", ") +
                             std::string(game_type.name) + ", combination " + std::to_string(k));
                click(find(QStringLiteral("game_type_") + QString::fromUtf8(game_type.name.data())));
                std::vector<QAbstractButton*> sides;
                // Which side buttons are enabled is read after the game type has been clicked.
                // Disabled ones are left out because Qt ignores a click on them, and the pass
                // would then run with the side chosen earlier.
                for (QAbstractButton* button : buttons("side_", window().map_frame))
                    if (button->isEnabled()) sides.push_back(button);
                click(sides[static_cast<std::size_t>(pick(sides.size()))]);
                auto* slot = find<ChoiceMenu>("player_slot");
                slot->choose(slot->entries()[static_cast<std::size_t>(pick(slot->entries().size()))]);
                const std::vector<QAbstractButton*> fronts = buttons("front_", window().map_frame);
                click(fronts[static_cast<std::size_t>(pick(fronts.size()))]);
                set_box("ai_flights", k % 2 == 0);
                // Switches in pairs while ai_flights alternates, so four passes meet all four
                // combinations: k = 0 has both on, 1 only the bombers, 2 only the flights, 3
                // neither. The next box follows a cycle of three and so drifts against these two.
                set_box("ai_bombers", k % 4 < 2);
                set_box("enemy_objective_visible", k % 3 == 0);
                for (const Side side : BOTH_SIDES) {
                    const std::vector<QAbstractButton*> scenarios = buttons("scenario_", panel(side));
                    click(scenarios[static_cast<std::size_t>(pick(scenarios.size()))]);
                    for (ChoiceMenu* menu : panel(side)->findChildren<ChoiceMenu*>()) {
                        const std::vector<std::string> entries = menu->entries();
                        menu->choose(entries[static_cast<std::size_t>(pick(entries.size()))]);
                    }
                }
                click(find(QStringLiteral("weather_%1").arg(k % 2), window().weather_frame));
                for (const char* name : {"mission_time", "mission_wind", "mission_cloud"}) {
                    const std::vector<std::string> entries = find<ChoiceMenu>(name)->entries();
                    find<ChoiceMenu>(name)->choose(entries[static_cast<std::size_t>(pick(entries.size()))]);
                }
                // Follows the same parity as the weather button, so rain is always combined with
                // weather_1 and dry weather with weather_0.
                set_box("mission_rain", k % 2 == 1);
                window().mission_config.write_config();

                GenerationRequest request;
                request.settings = Settings::read(std::string(CONFIG_FILE));  // as the window saved it
                request.mission_name = "RoundTrip";
                // The folder is given with a closing separator, as the template path in the
                // settings is.
                request.template_folder = (source_dir() / "template").string() + "/";
                request.output_folder = folder();
                // The seed is the combination's number, which the trace prints, so a failing
                // mission can be built again with the same draws.
                RandomSource random(k);
                std::ostringstream progress;
                try {
                    build_mission(request, random, progress);
                } catch (const GenerationError& error) {
                    // Reports the refusal and goes on, so one run lists each combination the
                    // generator rejects, with its trace.
                    ADD_FAILURE() << error.what();
                }
                ++combinations;
            }
        }
    }
    // Guards against loops that pass because they hardly ran. Each map is gone through twice, with
    // historical off and on, so an average of five combinations for each round is enough.
    EXPECT_GE(combinations, 10 * static_cast<int>(MAPS.size()));
}

}  // namespace
}  // namespace sortiemill::gui::test
