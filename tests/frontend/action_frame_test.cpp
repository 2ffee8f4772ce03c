#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QTest>
#include <gmock/gmock.h>

#include <vector>

#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/mission_resaver.h"
#include "frontend/preview_dialog.h"
#include "frontend/window_test_support.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::gui::test {
namespace {

namespace fs = std::filesystem;

// The game folder as the settings hold it: the native path with backslashes (the window's own
// conversion of a chosen folder).
std::string game_style(const fs::path& path) {
    std::string text = path.string();
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

class ActionFrameTest : public WindowTest {
protected:
    QPushButton* mission_button() { return window().action_frame->mission; }

    // Settings with a game folder, the resave flags and the game type.
    void start_with_game(bool create_msbin, bool no_mission, const std::string& game_type = "cooperative",
                         GenerateFunction generate = {}) {
        fs::create_directories(game_ / "data");
        IniFile settings = window_settings();
        settings.set("DEFAULT", "il2_path", game_style(game_));
        settings.set("DEFAULT", "create_msbin", create_msbin ? "1" : "0");
        settings.set("DEFAULT", "no_mission", no_mission ? "1" : "0");
        settings.set("MISSION", "game_type", game_type);
        write_settings(settings);
        open_window(generate ? std::move(generate) : writes_mission());
    }

    // A stand-in generator that writes the text mission where the real one would, and checks the
    // button while it runs.
    GenerateFunction writes_mission() {
        return [this](const std::string& mission_name,
                      const std::string& template_folder) -> std::optional<MissionPreview> {
            ++generations;
            EXPECT_EQ(template_folder, ".\\template\\");
            EXPECT_EQ(mission_button()->text(), "Generating...");
            EXPECT_FALSE(mission_button()->isEnabled());
            const GameType game_type = window().map_frame->values().game_type;
            const fs::path folder =
                native_path(game_style(game_) + std::string(game_type_info(game_type).output_folder));
            fs::create_directories(folder);
            write_bytes(folder / (mission_name + ".mission"), "# mission\n");
            return MissionPreview{"Mission: " + mission_name + "\n", "<svg/>"};
        };
    }

    // A resaver that records its working folder and arguments, one a line (fake_resaver.cpp).
    fs::path install_fake_resaver() {
        const fs::path resaver_folder = game_ / "bin" / "resaver";
        fs::create_directories(resaver_folder);
        const fs::path record = folder() / "resaver_record.txt";
        fs::copy_file(SORTIEMILL_FAKE_RESAVER, resaver_folder / "MissionResaver.exe");
        qputenv("SORTIEMILL_RESAVER_RECORD", QByteArray::fromStdString(record.string()));
        return record;
    }

    void expect_button_restored() {
        EXPECT_EQ(mission_button()->text(), "Create Mission");
        EXPECT_TRUE(mission_button()->isEnabled());
    }

    // Outside ASCII, as many players' folders are: held as UTF-8, a native path through UTF-16 on Windows.
    fs::path game_ = folder() / path_from_utf8("IL-2 \u0412\u0435\u043B\u0438\u043A\u0438\u0435 \u0431\u0438\u0442\u0432\u044B");
};

TEST_F(ActionFrameTest, MissionNamesWithBlanksAreTakenAndFileNameCharactersRefusedWithTheBell) {
    open_window();
    QPushButton* name_button = window().action_frame->button_commit;
    EXPECT_EQ(name_button->text(), "Mission Name:  TestMission");

    dialogs->texts = {QString("Dawn Patrol  2")};
    click(name_button);
    ASSERT_EQ(dialogs->prompts.size(), 1u);
    EXPECT_EQ(dialogs->prompts[0][0], "Change Mission Name ");
    EXPECT_EQ(dialogs->prompts[0][1], "Enter new name:" + QString(27, ' '));
    EXPECT_EQ(dialogs->prompts[0][2], "TestMission");
    EXPECT_EQ(window().mission_config.mission_name, "Dawn Patrol  2");
    EXPECT_EQ(name_button->text(), "Mission Name:  Dawn Patrol  2");

    // Characters a file name cannot carry, and blanks at the start or end or control characters,
    // which the settings file could not keep.
    std::vector<QString> refused_names;
    for (const char refused : std::string_view("/\\<>;:\"|?*.,'")) refused_names.push_back(QString("Raid") + QChar(refused) + "1");
    for (const char* name : {" Raid", "Raid ", "Raid\t1", "Raid\n1"}) refused_names.push_back(QString(name));
    for (const QString& refused : refused_names) {
        SCOPED_TRACE(refused.toStdString());
        const int bells = dialogs->bells;
        dialogs->texts = {refused};
        CapturedOutput output;
        click(name_button);
        EXPECT_EQ(dialogs->bells, bells + 1);
        EXPECT_EQ(output.text(), "Syntax error!\n");
        EXPECT_EQ(window().mission_config.mission_name, "Dawn Patrol  2");
        EXPECT_EQ(name_button->text(), "Mission Name:  Dawn Patrol  2");
    }

    for (const std::optional<QString>& nothing : {std::optional<QString>(), std::optional<QString>("")}) {
        dialogs->texts = {nothing};
        click(name_button);
        EXPECT_EQ(window().mission_config.mission_name, "Dawn Patrol  2");
    }
    EXPECT_EQ(saved("DEFAULT", "mission_name"), "TestMission");  // the name reaches the file at the next save
}

TEST_F(ActionFrameTest, ChoosingTheGameFolderShowsItAndSavesEveryChoice) {
    open_window();
    const std::string before = read_bytes(folder() / "config.ini");
    click(window().action_frame->set_folder);  // cancelled
    EXPECT_EQ(read_bytes(folder() / "config.ini"), before);
    EXPECT_EQ(window().status_frame->status->text(), "IL2 game folder: ");

    click(find("map_Moscow"));
    dialogs->directories = {QString("/games/IL-2 Great Battles")};
    click(window().action_frame->set_folder);
    EXPECT_EQ(window().mission_config.il2_path, "\\games\\IL-2 Great Battles");
    EXPECT_EQ(window().status_frame->status->text(), "IL2 game folder: \\games\\IL-2 Great Battles");
    EXPECT_EQ(saved("DEFAULT", "il2_path"), "\\games\\IL-2 Great Battles");
    EXPECT_EQ(saved("MISSION", "map"), "Moscow");

    // A folder name outside ASCII is held and saved as UTF-8.
    dialogs->directories = {QString::fromUtf8("/\u0438\u0433\u0440\u044B/IL-2")};
    click(window().action_frame->set_folder);
    EXPECT_EQ(window().mission_config.il2_path, "\\\u0438\u0433\u0440\u044B\\IL-2");
    EXPECT_NE(read_bytes(folder() / "config.ini").find("il2_path = \\\u0438\u0433\u0440\u044B\\IL-2\r\n"),
              std::string::npos);
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(ActionFrameTest, WithoutAGameFolderNothingIsSavedOrGenerated) {
    open_window();
    click(find("map_Arras"));
    const std::string before = read_bytes(folder() / "config.ini");
    click(mission_button());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "No IL2 game folder set!");
    EXPECT_EQ(read_bytes(folder() / "config.ini"), before);
    EXPECT_EQ(generations, 0);
    expect_button_restored();
}

TEST_F(ActionFrameTest, AFailedGenerationShowsItsReasonAsDetail) {
    start_with_game(false, false, "cooperative", [this](const std::string&, const std::string&) -> std::optional<MissionPreview> {
        ++generations;
        throw GenerationError("template group \"Lines_B\" not found in the map template \"Kuban.mission\"");
    });
    click(find("map_Kuban"));
    click(mission_button());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "Could not generate mission!");
    EXPECT_EQ(dialogs->errors[0].detail, "template group \"Lines_B\" not found in the map template \"Kuban.mission\"");
    EXPECT_TRUE(dialogs->infos.empty());
    EXPECT_EQ(saved("MISSION", "map"), "Kuban");  // the settings were saved before generating
    expect_button_restored();
}

TEST_F(ActionFrameTest, TheRealGeneratorsFailureReachesTheErrorBox) {
    fs::create_directories(game_ / "data" / "Multiplayer" / "Cooperative");
    IniFile settings = window_settings();
    settings.set("DEFAULT", "il2_path", game_style(game_));
    settings.set("DEFAULT", "template_path", ".\\no templates here\\");
    write_settings(settings);
    WindowServices real;
    open_window(real.generate);
    CapturedOutput progress;
    click(mission_button());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "Could not generate mission!");
    EXPECT_TRUE(dialogs->errors[0].detail.contains("StalingradTemplate")) << dialogs->errors[0].detail.toStdString();
    EXPECT_TRUE(fs::is_empty(game_ / "data" / "Multiplayer" / "Cooperative"));
    expect_button_restored();
}

TEST_F(ActionFrameTest, TheRealGeneratorWritesTheMissionIntoTheGameFolder) {
    const fs::path output = game_ / "data" / "Multiplayer" / "Cooperative";
    fs::create_directories(output);
    IniFile settings = IniFile::read(fixtures_dir() / "config.ini");
    settings.set("DEFAULT", "il2_path", game_style(game_));
    settings.set("DEFAULT", "template_path", fixtures_dir().string() + "/");
    settings.set("DEFAULT", "version_url", "http://127.0.0.1:9/version.txt");
    write_settings(settings);
    WindowServices real;
    open_window(real.generate);
    click(find("scenario_3", window().map_frame->configure_frame("allied")));
    CapturedOutput progress;
    click(mission_button());
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors[0].detail.toStdString();
    EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission has been created!"});
    EXPECT_TRUE(fs::exists(output / "FixtureMission.mission"));
    EXPECT_TRUE(fs::exists(output / "FixtureMission.eng"));
    EXPECT_EQ(saved("MISSION", "scenario_allied"), "3");
    expect_button_restored();

    // The box offers the mission's picture and summary, and the preview dialog draws both.
    ASSERT_EQ(dialogs->previews.size(), 1u);
    ASSERT_TRUE(dialogs->previews[0].has_value());
    const MissionPreview& preview = *dialogs->previews[0];
    EXPECT_THAT(preview.summary, testing::HasSubstr("Allies: Attack"));
    EXPECT_THAT(preview.summary, testing::HasSubstr("\nSeed: "));  // the seed the window drew
    EXPECT_THAT(preview.summary, testing::Not(testing::HasSubstr("not recorded")));
    PreviewDialog dialog(preview, &window());
    EXPECT_TRUE(dialog.picture->renderer()->isValid());
    EXPECT_GT(dialog.picture->renderer()->defaultSize().width(), 500);
    EXPECT_EQ(dialog.summary->toPlainText().toStdString(), preview.summary);
}

TEST_F(ActionFrameTest, WithoutResavingTheMissionIsReportedCreated) {
    start_with_game(false, true);
    click(mission_button());
    EXPECT_EQ(generations, 1);
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission has been created!"});
    ASSERT_EQ(dialogs->previews.size(), 1u);
    EXPECT_EQ(dialogs->previews[0]->summary, "Mission: TestMission\n");
    EXPECT_TRUE(fs::exists(game_ / "data" / "Multiplayer" / "Cooperative" / "TestMission.mission"));
    expect_button_restored();
}

TEST_F(ActionFrameTest, CtrlEnterCreatesTheMissionAsTheButtonDoes) {
    start_with_game(false, true);
    QWidget* anywhere = find("map_Moscow");
    QTest::keyClick(anywhere, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(generations, 1);
    QTest::keyClick(anywhere, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(generations, 2);
    EXPECT_EQ(dialogs->infos, std::vector<QString>(2, "Mission has been created!"));
    // Not while the button is out of use.
    mission_button()->setEnabled(false);
    QTest::keyClick(anywhere, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(generations, 2);
}

TEST_F(ActionFrameTest, TheResaverRunsOnTheMissionInItsGameTypeFolder) {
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
        const fs::path record = install_fake_resaver();
        const fs::path output = game_ / c.folder;
        fs::create_directories(output);
        for (const char* ending : {".chs", ".ger", ".spa", ".eng"})
            write_bytes(output / (std::string("TestMission") + ending), "old");
        start_with_game(true, c.no_mission, c.game_type);

        CapturedOutput console;
        click(mission_button());
        EXPECT_TRUE(dialogs->errors.empty());
        ASSERT_EQ(dialogs->infos.size(), 1u);
        EXPECT_EQ(dialogs->infos[0], "Mission has been created!");  // the resaver's exit status 3 is not examined
        dialogs->infos.clear();

        const std::string expected_record = (game_ / "bin" / "resaver").string() + "\n-t\n-d\n" +
                                            (game_ / "data").string() + "\n-f\n" +
                                            (output / "TestMission.mission").string() + "\n";
        EXPECT_EQ(read_bytes(record), expected_record);
        for (const char* ending : {".chs", ".ger", ".spa"}) {
            EXPECT_FALSE(fs::exists(output / (std::string("TestMission") + ending))) << ending;
            EXPECT_NE(console.text().find("Deleting language file: " + (output / "TestMission").string() + ending),
                      std::string::npos);
        }
        EXPECT_TRUE(fs::exists(output / "TestMission.eng"));  // the labels file is the generator's
        EXPECT_EQ(fs::exists(output / "TestMission.mission"), !c.no_mission);
        expect_button_restored();
    }
}

TEST_F(ActionFrameTest, AResaverThatCannotStartIsReported) {
    const struct {
        const char* name;
        void (*install)(const fs::path& resaver_folder);
    } cases[] = {
        {"no resaver folder", [](const fs::path&) {}},
        {"no program", [](const fs::path& resaver_folder) { fs::create_directories(resaver_folder); }},
        {"a program that cannot run", [](const fs::path& resaver_folder) {
             fs::create_directories(resaver_folder);
             write_bytes(resaver_folder / "MissionResaver.exe", "not a program");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(game_);
        c.install(game_ / "bin" / "resaver");
        const fs::path output = game_ / "data" / "Multiplayer" / "Cooperative";
        fs::create_directories(output);
        write_bytes(output / "TestMission.rus", "old");
        start_with_game(true, true);
        CapturedOutput console;
        click(mission_button());
        ASSERT_EQ(dialogs->errors.size(), 1u);
        EXPECT_EQ(dialogs->errors[0].text, "Could not re-save mission in .msbin!");
        EXPECT_TRUE(dialogs->infos.empty());
        dialogs->errors.clear();
        EXPECT_FALSE(fs::exists(output / "TestMission.rus"));  // deleted before the failure
        EXPECT_TRUE(fs::exists(output / "TestMission.mission"));  // the resaver never ran: the mission stays
        expect_button_restored();
    }
}

TEST_F(ActionFrameTest, TheBannerOpensTheDownloadPage) {
    open_window();
    click(find("banner", window().header_frame));
    EXPECT_EQ(dialogs->urls, std::vector<QString>{"https://example.invalid/download"});
}

}  // namespace
}  // namespace sortiemill::gui::test
