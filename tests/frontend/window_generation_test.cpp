// Missions made through the window with the real generator, as this program links it: every game
// type, and in single missions every player slot on both sides. The core's own tests link the
// generator alone and cannot see a fault that only the window's link has.

#include <algorithm>
#include <regex>

#include <QPushButton>

#include "data/planes.h"
#include "data/settings_vocabulary.h"
#include "frontend/action_frame.h"
#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/map_frame.h"
#include "frontend/window_test_support.h"
#include "toolkit/text_io.h"

namespace sortiemill::gui::test {
namespace {

namespace fs = std::filesystem;

// An aircraft of a written mission that the player flies: its name and its type's script.
struct PlayerAircraft {
    std::string name;
    std::string script;
};

// Every aircraft block with AI level 0, in mission order.
std::vector<PlayerAircraft> player_aircraft(const std::string& mission) {
    static const std::regex plane_block(R"re(Plane\s*\{([^{}]*)\})re");
    static const std::regex name(R"re(Name = "([^"]*)";)re");
    static const std::regex script(R"re(Script = "([^"]*)";)re");
    std::vector<PlayerAircraft> found;
    for (auto block = std::sregex_iterator(mission.begin(), mission.end(), plane_block); block != std::sregex_iterator();
         ++block) {
        const std::string body = (*block)[1];
        if (body.find("AILevel = 0;") == std::string::npos) continue;
        std::smatch name_match, script_match;
        std::regex_search(body, name_match, name);
        std::regex_search(body, script_match, script);
        found.push_back({name_match[1], script_match[1]});
    }
    return found;
}

class WindowGenerationTest : public WindowTest {
protected:
    // The shipped settings and templates, with this test's game folder and the given game type.
    void open_with_shipped_settings(GameType game_type) {
        for (const GameTypeInfo& type : GAME_TYPES) fs::create_directories(native_path(game() + std::string(type.output_folder)));
        IniFile settings = IniFile::read(source_dir() / "config.ini");
        settings.set("DEFAULT", "il2_path", game());
        settings.set("DEFAULT", "template_path", (source_dir() / "template").string() + "/");
        settings.set("DEFAULT", "version_url", "http://127.0.0.1:9/version.txt");
        settings.set("DEFAULT", "mission_name", "WindowMission");
        settings.set("MISSION", "game_type", std::string(game_type_name(game_type)));
        // Fixed flight sizes and scenarios, so that every slot names one aircraft of its own.
        for (const std::string side : {"allied", "axis"}) {
            settings.set("MISSION", "scenario_" + side, "2");
            settings.set("MISSION", "bomber_count_" + side, "4");
            settings.set("MISSION", "fighter_count_" + side, "3");
        }
        write_settings(settings);
        WindowServices real;
        open_window(real.generate);
    }

    std::string game() const {
        std::string text = (folder() / "game").string();
        std::replace(text.begin(), text.end(), '/', '\\');
        return text;
    }

    // Creates the mission and returns its text; the window must report success.
    std::string create_mission(GameType game_type, std::string* progress_text) {
        CapturedOutput progress;
        WindowTest::create_mission();
        EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors.front().detail.toStdString();
        EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission has been created!"});
        *progress_text = progress.text();
        const fs::path mission =
            native_path(game() + std::string(game_type_info(game_type).output_folder) + "WindowMission.mission");
        EXPECT_TRUE(fs::exists(mission));
        EXPECT_TRUE(fs::exists(fs::path(mission).replace_extension(".eng")));
        return fs::exists(mission) ? read_bytes(mission) : std::string();
    }
};

TEST_F(WindowGenerationTest, EverySlotOfASingleMissionGivesThePlayerOneAircraftOfTheChosenType) {
    const struct {
        const char* button;
        const char* side;
    } sides[] = {{"side_1", "allied"}, {"side_2", "axis"}};
    // Four Blue aircraft and three Red ones: the last of each is "Blue 4" and "Red 3".
    const std::pair<std::string_view, std::string_view> expected_names[] = {
        {"Blue leader", "Blue 1"}, {"Blue 2nd", "Blue 2"}, {"Blue last", "Blue 4"},
        {"Red leader", "Red 1"},   {"Red 2nd", "Red 2"},   {"Red last", "Red 3"}};
    ASSERT_EQ(std::size(expected_names), PLAYER_SLOTS.size());

    for (const auto& side : sides) {
        for (const auto& [slot, aircraft_name] : expected_names) {
            SCOPED_TRACE(std::string(side.side) + ", " + std::string(slot));
            open_with_shipped_settings(GameType::single);
            click(find("game_type_single"));
            click(find(side.button));
            find<ChoiceMenu>("player_slot")->choose(std::string(slot));

            const ConfigureFrame::Values& panel = window().map_frame->configure_frame(side.side)->values();
            const bool blue = slot.starts_with("Blue");
            const std::string_view plane_id = require_plane_id(blue ? panel.bomber_type : panel.fighter_type);

            std::string progress;
            const std::string mission = create_mission(GameType::single, &progress);
            EXPECT_NE(progress.find("Player plane:  " + std::string(aircraft_name) + "\n"), std::string::npos)
                << progress;
            const std::vector<PlayerAircraft> flown = player_aircraft(mission);
            ASSERT_EQ(flown.size(), 1u);
            EXPECT_EQ(flown[0].name, aircraft_name);
            EXPECT_EQ(flown[0].script, "LuaScripts\\WorldObjects\\Planes\\" + std::string(plane_id) + ".txt");
            dialogs->infos.clear();
        }
    }
}

TEST_F(WindowGenerationTest, CooperativeAndDogfightMissionsLeaveEveryAircraftToItsPilotOrTheAi) {
    for (const GameType game_type : {GameType::cooperative, GameType::dogfight}) {
        SCOPED_TRACE(std::string(game_type_name(game_type)));
        open_with_shipped_settings(game_type);
        std::string progress;
        const std::string mission = create_mission(game_type, &progress);
        EXPECT_NE(mission.find("MissionType = " + std::to_string(game_type_info(game_type).mission_type) + ";"),
                  std::string::npos);
        EXPECT_TRUE(player_aircraft(mission).empty());
        EXPECT_EQ(progress.find("Player plane:"), std::string::npos);
        dialogs->infos.clear();
    }
}

}  // namespace
}  // namespace sortiemill::gui::test
