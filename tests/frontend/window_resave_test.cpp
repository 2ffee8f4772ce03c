// "Create Mission" with the game's resaver, driven through the real window offscreen: the resaver
// is the stand-in of fake_resaver.cpp, which works, fails, writes nothing, hangs or is slow.

#include <array>
#include <chrono>
#include <set>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "frontend/game_window_test.h"

namespace sortiemill::gui::test {
namespace {

using WindowResaveTest = GameWindowTest;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// Old language files of the mission beside its folder's labels file, as an earlier resave left them.
void write_old_language_files(const fs::path& output) {
    fs::create_directories(output);
    for (const char* ending : {".chs", ".ger", ".spa", ".rus"})
        write_bytes(output / (std::string("TestMission") + ending), "old");
}

TEST_F(WindowResaveTest, AWorkingResaverRunsOnTheMissionInItsGameTypeFolder) {
    const struct {
        const char* game_type;
        fs::path folder;
        bool no_mission;
    } cases[] = {
        {"single", fs::path("data") / "Missions", false},
        {"cooperative", fs::path("data") / "Multiplayer" / "Cooperative", true},
        {"dogfight", fs::path("data") / "Multiplayer" / "Dogfight", false},
        {"dogfight", fs::path("data") / "Multiplayer" / "Dogfight", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.game_type) + (c.no_mission ? ", text mission deleted" : ", text mission kept"));
        fs::remove_all(game_);
        const fs::path record = install_fake_resaver("works");
        const fs::path output = game_ / c.folder;
        write_old_language_files(output);
        start_with_game(true, c.no_mission, c.game_type);

        CapturedOutput console;
        create_mission();
        EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors[0].detail.toStdString();
        ASSERT_EQ(dialogs->created.size(), 1u);
        EXPECT_EQ(dialogs->created[0].text, "Mission has been created!");
        QStringList written{shown(output / "TestMission.eng"), shown(output / "TestMission.msbin")};
        if (!c.no_mission) written.prepend(shown(output / "TestMission.mission"));
        EXPECT_EQ(dialogs->created[0].files, written);
        dialogs->created.clear();
        dialogs->infos.clear();

        const std::string expected_record = (game_ / "bin" / "resaver").string() + "\n-t\n-d\n" +
                                            (game_ / "data").string() + "\n-f\n" +
                                            (output / "TestMission.mission").string() + "\n";
        EXPECT_EQ(read_bytes(record), expected_record);
        EXPECT_EQ(read_bytes(output / "TestMission.msbin"), "msbin");
        for (const char* ending : {".chs", ".ger", ".spa", ".rus"}) {
            EXPECT_FALSE(fs::exists(output / (std::string("TestMission") + ending))) << ending;
            EXPECT_NE(console.text().find("Deleting language file: " + (output / "TestMission").string() + ending),
                      std::string::npos);
        }
        EXPECT_TRUE(fs::exists(output / "TestMission.eng"));  // the labels file is the generator's
        EXPECT_EQ(fs::exists(output / "TestMission.mission"), !c.no_mission);
        std::set<std::string> expected{"TestMission.eng", "TestMission.msbin"};
        if (!c.no_mission) expected.insert("TestMission.mission");
        EXPECT_EQ(names_in(output), expected);  // nothing set aside is left behind
        expect_button_restored();
    }
}

// The mission is never lost: a resaver that fails, writes nothing, runs past its time limit or
// cannot be started leaves the text mission, its labels and the old language files as they were,
// even with "no_mission = 1", and the error box gives the reason, the resaver's own words, the
// kept files and what to try.
TEST_F(WindowResaveTest, AResaverThatDoesNotWriteTheMsbinLosesNothing) {
    const struct {
        const char* name;
        const char* mode;  // of the stand-in resaver; none: no resaver, or one that cannot run
        bool unrunnable;
        const char* reason;
        const char* said;
    } cases[] = {
        {"fails", "fails", false, "the resaver ended with exit status 2.",
         "The resaver said:\nfake resaver: fails\nERROR: cannot load mission: unknown block"},
        {"writes nothing", "silent", false, "the resaver ended without writing \"", "The resaver said:\nfake resaver: silent"},
        {"hangs", "hangs", false, "the resaver did not finish within 1 seconds and was ended.",
         "The resaver said:\nfake resaver: hangs"},
        {"no resaver folder", nullptr, false, "could not start the resaver \"", "The resaver printed nothing."},
        {"a program that cannot run", nullptr, true, "could not start the resaver \"", "The resaver printed nothing."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(game_);
        if (c.mode != nullptr) install_fake_resaver(c.mode);
        if (c.unrunnable) {
            fs::create_directories(game_ / "bin" / "resaver");
            write_bytes(game_ / "bin" / "resaver" / "MissionResaver.exe", "not a program");
        }
        const fs::path output = output_folder("cooperative");
        write_old_language_files(output);
        start_with_game(true, true, "cooperative", {}, [](IniFile& settings) {
            settings.set("DEFAULT", "resaver_time_limit", "1");
        });
        CapturedOutput console;
        create_mission();

        ASSERT_EQ(dialogs->errors.size(), 1u);
        const FakeDialogs::Message& error = dialogs->errors[0];
        EXPECT_EQ(error.text, "Could not re-save mission in .msbin!");
        EXPECT_TRUE(error.detail.startsWith(c.reason)) << error.detail.toStdString();
        EXPECT_TRUE(error.detail.endsWith(c.said)) << error.detail.toStdString();
        EXPECT_TRUE(error.advice.startsWith("The mission was kept as it was written:\n" +
                                            shown(output / "TestMission.mission") + "\n" +
                                            shown(output / "TestMission.eng") + "\n\nTry: "))
            << error.advice.toStdString();
        EXPECT_TRUE(dialogs->created.empty());
        dialogs->errors.clear();

        EXPECT_EQ(read_bytes(output / "TestMission.mission"), "# mission\n");
        EXPECT_EQ(read_bytes(output / "TestMission.eng"), "labels");
        EXPECT_FALSE(fs::exists(output / "TestMission.msbin"));
        for (const char* ending : {".chs", ".ger", ".spa", ".rus"})
            EXPECT_EQ(read_bytes(output / (std::string("TestMission") + ending)), "old") << ending;
        EXPECT_EQ(console.text().find("Deleting"), std::string::npos) << console.text();
        expect_button_restored();
    }
}

// An old ".msbin" of the same name is no proof: the resaver must write it in this run.
TEST_F(WindowResaveTest, AnOldMsbinDoesNotCountAsWritten) {
    install_fake_resaver("silent");
    const fs::path output = output_folder("cooperative");
    fs::create_directories(output);
    write_bytes(output / "TestMission.msbin", "an earlier mission");
    fs::last_write_time(output / "TestMission.msbin", fs::file_time_type::clock::now() - std::chrono::hours(1));
    start_with_game(true, true);
    create_mission();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_TRUE(dialogs->errors[0].detail.startsWith("the resaver ended without writing \""));
    EXPECT_EQ(read_bytes(output / "TestMission.mission"), "# mission\n");
    EXPECT_EQ(read_bytes(output / "TestMission.msbin"), "an earlier mission");
}

// While the resaver runs the window answers: a panel click is taken at once, the step and the
// resaver's output show, and Cancel ends the resaver and keeps the mission.
TEST_F(WindowResaveTest, TheWindowAnswersWhileTheResaverRunsAndCancelKeepsTheMission) {
    install_fake_resaver("slow");
    start_with_game(true, true);
    click(mission_button());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().action_frame->progress_text->text().contains("fake resaver"); },
                                10000));
    EXPECT_EQ(window().action_frame->progress_text->text(), "Re-saving with the game's resaver: fake resaver: slow");
    EXPECT_EQ(mission_button()->text(), "Re-saving...");
    EXPECT_FALSE(mission_button()->isEnabled());
    EXPECT_FALSE(window().action_frame->set_folder->isEnabled());
    EXPECT_TRUE(window().action_frame->progress_row->isVisible());

    click(find("map_Moscow"));
    EXPECT_EQ(window().map_frame->values().mission_map, "Moscow");
    EXPECT_TRUE(window().action_frame->busy()) << "the resaver ended before the click was answered";
    wait_until_done();
    EXPECT_TRUE(dialogs->errors.empty());
    ASSERT_EQ(dialogs->created.size(), 1u);
    const fs::path output = output_folder("cooperative");
    EXPECT_EQ(read_bytes(output / "TestMission.msbin"), "msbin");
    EXPECT_FALSE(fs::exists(output / "TestMission.mission"));

    // The same run cancelled: the resaver is ended, the mission kept.
    install_fake_resaver("hangs");
    click(mission_button());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window().action_frame->progress_text->text().contains("fake resaver"); },
                                10000));
    click(window().action_frame->cancel);
    wait_until_done();
    EXPECT_TRUE(dialogs->errors.empty());
    ASSERT_EQ(dialogs->infos.size(), 2u);
    EXPECT_EQ(dialogs->infos[1], "Re-saving cancelled. The mission was kept as it was written:\n" +
                                     shown(output / "TestMission.mission") + "\n" + shown(output / "TestMission.eng"));
    EXPECT_EQ(read_bytes(output / "TestMission.mission"), "# mission\n");
    expect_button_restored();
}

}  // namespace
}  // namespace sortiemill::gui::test
