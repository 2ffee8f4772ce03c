/*
 * Drives the window's action area through real clicks and keys, with answers to dialogs set in
 * advance and their messages recorded. The tests cover renaming the mission, choosing the game
 * folder, and creating a mission with either a simple generator or the real one. They check what
 * the user is told, what reaches the settings file and the output folder, and that the button is
 * restored after success, failure or cancelling. For the cancel test, a progress stream holds the
 * generator at a known line so that the click comes at a fixed point.
 */
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gmock/gmock.h>

#include <future>
#include <streambuf>
#include <vector>

#include "frontend/choice_menu.h"
#include "frontend/configure_frame.h"
#include "frontend/game_window_test.h"
#include "frontend/map_view.h"
#include "frontend/preview_dialog.h"
#include "generator/mission_name.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::gui::test {
namespace {

using ActionFrameTest = GameWindowTest;

TEST_F(ActionFrameTest, MissionNamesWithBlanksAreTakenAndRefusedNamesAreToldTheRule) {
    open_window();
    QPushButton* name_button = window().action_frame->button_commit;
    EXPECT_EQ(name_button->text(), "Mission Name:  TestMission");

    // The answer must be in place before the click, because the click itself opens the prompt. The
    // two blanks inside the name must survive as typed.
    dialogs->texts = {QString("Dawn Patrol  2")};
    click(name_button);
    ASSERT_EQ(dialogs->prompts.size(), 1u);
    EXPECT_EQ(dialogs->prompts[0][0], "Change Mission Name ");
    EXPECT_EQ(dialogs->prompts[0][1], "Enter new name:" + QString(27, ' '));
    EXPECT_EQ(dialogs->prompts[0][2], "TestMission");
    EXPECT_EQ(window().mission_config.mission_name, "Dawn Patrol  2");
    EXPECT_EQ(name_button->text(), "Mission Name:  Dawn Patrol  2");

    // A long name widens the button rather than being cut.
    const QString long_name(60, QChar('W'));
    dialogs->texts = {long_name};
    click(name_button);
    EXPECT_GE(name_button->width(), name_button->fontMetrics().horizontalAdvance(name_button->text()));

    // Characters a file name cannot carry or the settings file would take for something else,
    // blanks at the start or end, control characters and device names: the command line's rule.
    std::vector<QString> refused_names;
    // The character goes in the middle of the name, so a refusal is due to the character itself
    // and not to the rule about the start or end.
    for (const char refused : std::string_view("/\\<>;:\"|?*.,'")) refused_names.push_back(QString("Raid") + QChar(refused) + "1");
    for (const char* name : {" Raid", "Raid ", "Raid\t1", "Raid\n1", "CON", "lpt1"}) refused_names.push_back(QString(name));
    for (const QString& refused : refused_names) {
        SCOPED_TRACE(refused.toStdString());
        // Cleared on each pass so that the count of one below belongs to this name alone.
        dialogs->errors.clear();
        dialogs->texts = {refused};
        CapturedOutput output;
        click(name_button);
        EXPECT_EQ(output.text(), "Syntax error!\n");
        ASSERT_EQ(dialogs->errors.size(), 1u);
        EXPECT_EQ(dialogs->errors[0].text, "Mission name refused!");
        EXPECT_EQ(dialogs->errors[0].detail, "\"" + refused + "\" cannot be a mission name. A mission name must be " +
                                                 QString::fromUtf8(MISSION_NAME_RULE.data()) + ".");
        // A refused name leaves the last accepted one in place.
        EXPECT_EQ(window().mission_config.mission_name, long_name.toStdString());
    }

    // No value is a cancelled prompt and "" is an empty answer; both keep the name.
    for (const std::optional<QString>& nothing : {std::optional<QString>(), std::optional<QString>("")}) {
        dialogs->texts = {nothing};
        click(name_button);
        EXPECT_EQ(window().mission_config.mission_name, long_name.toStdString());
    }
    EXPECT_EQ(saved("DEFAULT", "mission_name"), "TestMission");  // the name reaches the file at the next save
}

TEST_F(ActionFrameTest, ChoosingTheGameFolderShowsItAndSavesEveryChoice) {
    open_window();
    const std::string before = read_bytes(folder() / "config.ini");
    // No folder has been set as the answer, so the dialog returns nothing and the file must keep
    // its bytes.
    click(window().action_frame->set_folder);  // cancelled
    EXPECT_EQ(read_bytes(folder() / "config.ini"), before);
    EXPECT_EQ(window().status_frame->status->text(), "IL2 game folder: ");

    // The map is chosen before the folder and not yet saved, so finding it in the file later shows
    // that choosing a folder saves the other settings too.
    click(find("map_Moscow"));
    dialogs->directories = {QString("/games/IL-2 Great Battles")};
    click(window().action_frame->set_folder);
    // The setting holds backslashes whatever the system, while the status bar uses the system's
    // own separators.
    EXPECT_EQ(window().mission_config.il2_path, "\\games\\IL-2 Great Battles");
    // The status bar writes the folder as the system does.
    EXPECT_EQ(window().status_frame->status->text(),
              "IL2 game folder: " + QDir::toNativeSeparators("/games/IL-2 Great Battles"));
    EXPECT_EQ(saved("DEFAULT", "il2_path"), "\\games\\IL-2 Great Battles");
    EXPECT_EQ(saved("MISSION", "map"), "Moscow");

    // A folder name outside ASCII is held and saved as UTF-8.
    dialogs->directories = {QString::fromUtf8("/\u0438\u0433\u0440\u044B/IL-2")};
    click(window().action_frame->set_folder);
    EXPECT_EQ(window().mission_config.il2_path, "\\\u0438\u0433\u0440\u044B\\IL-2");
    // The raw bytes are searched, which checks the encoding and the line ending as well as the
    // value.
    EXPECT_NE(read_bytes(folder() / "config.ini").find("il2_path = \\\u0438\u0433\u0440\u044B\\IL-2\r\n"),
              std::string::npos);
    EXPECT_TRUE(dialogs->errors.empty());
}

TEST_F(ActionFrameTest, WithoutAGameFolderNothingIsSavedOrGenerated) {
    open_window();
    // This unsaved choice makes the check meaningful: a save would now change the file.
    click(find("map_Arras"));
    const std::string before = read_bytes(folder() / "config.ini");
    click(mission_button());
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "No IL2 game folder set!");
    EXPECT_EQ(read_bytes(folder() / "config.ini"), before);
    EXPECT_EQ(generations, 0);
    expect_button_restored();
}

TEST_F(ActionFrameTest, AFailedGenerationShowsItsReasonInTheMainText) {
    // This generator counts the call and then throws, so the text in the error box can be compared
    // with the exception's message word for word.
    start_with_game(false, false, "cooperative",
                    [this](const std::string&, const std::string&, std::ostream&) -> CreatedMission {
                        ++generations;
                        throw GenerationError(
                            "template group \"Lines_B\" not found in the map template \"Kuban.mission\"");
                    });
    click(find("map_Kuban"));
    create_mission();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "Could not generate mission!");
    EXPECT_EQ(dialogs->errors[0].detail, "template group \"Lines_B\" not found in the map template \"Kuban.mission\"");
    EXPECT_TRUE(dialogs->infos.empty());
    EXPECT_EQ(saved("MISSION", "map"), "Kuban");  // the settings were saved before generating
    expect_button_restored();
}

TEST_F(ActionFrameTest, TheRealGeneratorsFailureReachesTheErrorBox) {
    // The output folder exists, which leaves the missing template folder set below as the cause of
    // the failure.
    fs::create_directories(game_ / "data" / "Multiplayer" / "Cooperative");
    IniFile settings = window_settings();
    settings.set("DEFAULT", "il2_path", game_style(game_));
    settings.set("DEFAULT", "template_path", ".\\no templates here\\");
    write_settings(settings);
    // Default services supply the real generate function, which is handed to the window in place
    // of a test function.
    WindowServices real;
    open_window(real.generate);
    CapturedOutput progress;
    create_mission();
    ASSERT_EQ(dialogs->errors.size(), 1u);
    EXPECT_EQ(dialogs->errors[0].text, "Could not generate mission!");
    EXPECT_TRUE(dialogs->errors[0].detail.contains("StalingradTemplate")) << dialogs->errors[0].detail.toStdString();
    // A failed run must not leave a partial mission behind.
    EXPECT_TRUE(fs::is_empty(game_ / "data" / "Multiplayer" / "Cooperative"));
    expect_button_restored();
}

TEST_F(ActionFrameTest, TheRealGeneratorWritesTheMissionIntoTheGameFolder) {
    const fs::path output = game_ / "data" / "Multiplayer" / "Cooperative";
    fs::create_directories(output);
    IniFile settings = IniFile::read(fixtures_dir() / "config.ini");
    settings.set("DEFAULT", "il2_path", game_style(game_));
    settings.set("DEFAULT", "template_path", fixtures_dir().string() + "/");
    // The version address points at the local machine, so the test needs no network.
    settings.set("DEFAULT", "version_url", "http://127.0.0.1:9/version.txt");
    write_settings(settings);
    WindowServices real;
    open_window(real.generate);
    // The lookup is limited to the allied frame, and the choice is checked in the saved settings
    // further down.
    click(find("scenario_3", window().map_frame->configure_frame("allied")));
    CapturedOutput progress;
    create_mission();
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // error to index.
    EXPECT_TRUE(dialogs->errors.empty()) << dialogs->errors[0].detail.toStdString();
    EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission has been created!"});
    EXPECT_TRUE(fs::exists(output / "FixtureMission.mission"));
    EXPECT_TRUE(fs::exists(output / "FixtureMission.eng"));
    EXPECT_EQ(saved("MISSION", "scenario_allied"), "3");
    expect_button_restored();

    // The box names the files written with their full paths, and their folder.
    ASSERT_EQ(dialogs->created.size(), 1u);
    EXPECT_EQ(dialogs->created[0].files,
              QStringList({shown(output / "FixtureMission.mission"), shown(output / "FixtureMission.eng")}));
    EXPECT_EQ(dialogs->created[0].folder, shown(output));
    // It offers the mission's picture and summary, and the preview dialog draws both.
    ASSERT_TRUE(dialogs->created[0].preview.has_value());
    const MissionPreview& preview = *dialogs->created[0].preview;
    EXPECT_THAT(preview.summary, testing::HasSubstr("Allies: Attack"));
    EXPECT_THAT(preview.summary, testing::HasSubstr("\nSeed: "));  // the seed the window drew
    // Together with the line before, this requires a seed that was actually recorded, not just the
    // label.
    EXPECT_THAT(preview.summary, testing::Not(testing::HasSubstr("not recorded")));
    PreviewDialog dialog(preview, &window());
    EXPECT_GT(dialog.picture->drawing().width, 500);
    EXPECT_FALSE(dialog.picture->drawing().groups.empty());
    EXPECT_EQ(dialog.summary->toPlainText().toStdString(), preview.summary);
}

// A progress stream that holds the generation at the first line holding `marker` until `resume`
// is ready, after telling `reached`.
class PausingRelay : public std::streambuf {
public:
    // The stream and the promise are held by reference and must outlive the relay. The future is
    // shared, so the relay can keep its own copy.
    PausingRelay(std::ostream& out, std::string marker, std::promise<void>& reached, std::shared_future<void> resume)
        : out_(out), marker_(std::move(marker)), reached_(reached), resume_(std::move(resume)) {}

protected:
    // No put area is set, so each character written arrives here. It is passed on before any
    // waiting, which means the marker line has already reached the window when the generation
    // stops.
    int_type overflow(int_type c) override {
        out_.put(traits_type::to_char_type(c));
        line_ += traits_type::to_char_type(c);
        if (c == '\n') {
            // The pause happens once; a second set_value on the same promise would throw.
            if (!paused_ && line_.find(marker_) != std::string::npos) {
                paused_ = true;
                // Telling the test must come before waiting, or both sides would wait for each
                // other.
                reached_.set_value();
                // Blocks the thread that writes the progress, so the window's event loop has to
                // run on a different one.
                resume_.wait();
            }
            // Starting afresh at each line end keeps the marker from matching across two lines.
            line_.clear();
        }
        return c;
    }

private:
    std::ostream& out_;
    std::string marker_;
    std::promise<void>& reached_;
    std::shared_future<void> resume_;
    // Collects the current line, because characters come one by one and the marker can be tested
    // only once the line is complete.
    std::string line_;
    bool paused_ = false;
};

TEST_F(ActionFrameTest, AGenerationCancelledMidwayWritesNothing) {
    const fs::path output = game_ / "data" / "Multiplayer" / "Cooperative";
    fs::create_directories(output);
    // An older mission under the same name lets the test tell "not written" from "written and then
    // removed".
    write_bytes(output / "FixtureMission.mission", "the mission before");
    IniFile settings = IniFile::read(fixtures_dir() / "config.ini");
    settings.set("DEFAULT", "il2_path", game_style(game_));
    settings.set("DEFAULT", "template_path", fixtures_dir().string() + "/");
    settings.set("DEFAULT", "version_url", "http://127.0.0.1:9/version.txt");
    write_settings(settings);

    // The real generation, held once the templates are joined until Cancel has been pressed.
    std::promise<void> reached;
    std::promise<void> cancelled;
    // Shared because the relay takes a copyable future, while a plain one can only be moved.
    std::shared_future<void> resume = cancelled.get_future().share();
    // The lambda refers to the promises of this test body, so the test must wait for the
    // generation to finish before it returns.
    open_window([&](const std::string& name, const std::string& templates, std::ostream& progress) {
        PausingRelay relay(progress, "Reindexing labels done", reached, resume);
        std::ostream pausing(&relay);
        return generate_with_preview(name, templates, pausing);
    });
    CapturedOutput console;
    click(mission_button());
    // Taking the future after the click loses nothing: if the marker has already been reached, the
    // future is ready at once.
    std::future<void> at_marker = reached.get_future();
    // qWaitFor keeps handling window events while it polls, and the zero wait asks without
    // blocking. After 30 seconds the test gives up.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return at_marker.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }, 30000));
    settle();
    EXPECT_EQ(window().action_frame->progress_text->text(), "Generating the mission: Reindexing labels done...");
    // Cancel is pressed while the generator is still held. Releasing it first would let it finish
    // before the request arrived.
    click(window().action_frame->cancel);
    cancelled.set_value();
    wait_until_done();

    EXPECT_TRUE(dialogs->errors.empty());
    // Cancelling is reported as information, not as an error.
    EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission generation cancelled: no mission file was written or changed."});
    std::vector<std::string> left;
    // Listing the whole folder also catches a stray text file or temporary file, which a check of
    // the mission file alone would miss.
    for (const fs::directory_entry& entry : fs::directory_iterator(output)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"FixtureMission.mission"});
    EXPECT_EQ(read_bytes(output / "FixtureMission.mission"), "the mission before");
    expect_button_restored();
}

TEST_F(ActionFrameTest, WithoutResavingTheMissionIsReportedCreated) {
    start_with_game(false, true);
    create_mission();
    EXPECT_EQ(generations, 1);
    EXPECT_TRUE(dialogs->errors.empty());
    EXPECT_EQ(dialogs->infos, std::vector<QString>{"Mission has been created!"});
    ASSERT_EQ(dialogs->created.size(), 1u);
    // The summary given by the generator must reach the dialog unchanged.
    EXPECT_EQ(dialogs->created[0].preview->summary, "Mission: TestMission\n");
    const fs::path output = output_folder("cooperative");
    EXPECT_EQ(dialogs->created[0].files,
              QStringList({shown(output / "TestMission.mission"), shown(output / "TestMission.eng")}));
    EXPECT_TRUE(fs::exists(output / "TestMission.mission"));  // no_mission counts only after a resave
    expect_button_restored();
}

TEST_F(ActionFrameTest, CtrlEnterCreatesTheMissionAsTheButtonDoes) {
    start_with_game(false, true);
    // The keys go to a map button and not to the mission button, which shows that the shortcut
    // works wherever the focus is.
    QWidget* anywhere = find("map_Moscow");
    QTest::keyClick(anywhere, Qt::Key_Return, Qt::ControlModifier);
    wait_until_done();
    EXPECT_EQ(generations, 1);
    // The Enter key of the number pad is a key of its own in Qt and carries the keypad modifier,
    // so it needs a separate check.
    QTest::keyClick(anywhere, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier);
    wait_until_done();
    EXPECT_EQ(generations, 2);
    EXPECT_EQ(dialogs->infos, std::vector<QString>(2, "Mission has been created!"));
    // Not while the button is out of use.
    mission_button()->setEnabled(false);
    QTest::keyClick(anywhere, Qt::Key_Return, Qt::ControlModifier);
    wait_until_done();
    EXPECT_EQ(generations, 2);
}

TEST_F(ActionFrameTest, TheBannerOpensTheDownloadPage) {
    open_window();
    click(find("banner", window().header_frame));
    // The address is recorded by the test's dialogs, so the check compares it without a browser.
    EXPECT_EQ(dialogs->urls, std::vector<QString>{"https://example.invalid/download"});
}

}  // namespace
}  // namespace sortiemill::gui::test
