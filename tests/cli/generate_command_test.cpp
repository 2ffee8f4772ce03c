#include "support/cli_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <streambuf>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "cli/cli_app.h"
#include "data/ini.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::TempDir;

using test::Cli;
using test::run_cli;

// Output that raises `signal` once the text written to it holds `trigger`: the signal arrives in
// the middle of a batch, at a point the test chooses.
class SignalOnText : public std::streambuf {
public:
    SignalOnText(std::string trigger, int signal) : trigger_(std::move(trigger)), signal_(signal) {}
    const std::string& text() const { return text_; }

protected:
    int overflow(int c) override {
        if (c != traits_type::eof()) xsputn(reinterpret_cast<const char*>(&c), 1);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        text_.append(s, static_cast<std::size_t>(n));
        if (!raised_ && text_.find(trigger_) != std::string::npos) {
            raised_ = true;
            std::raise(signal_);
        }
        return n;
    }

private:
    std::string trigger_;
    int signal_;
    bool raised_ = false;
    std::string text_;
};

using test::names_in;

class GenerateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(game() / "data" / "Multiplayer" / "Cooperative");
        IniFile::read(test::fixtures_dir() / "config.ini").write(config());
    }
    std::filesystem::path config() const { return dir.path() / "config.ini"; }
    std::filesystem::path game() const { return dir.path() / "game"; }
    std::filesystem::path coop() const { return game() / "data" / "Multiplayer" / "Cooperative"; }
    std::vector<std::string> arguments(std::vector<std::string> extra) const {
        std::vector<std::string> all{"generate", "--config", config().string(), "--templates",
                                     test::fixtures_dir().string(), "--game-dir", game().string()};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    TempDir dir;
};

TEST_F(GenerateCommand, PrintsSeedProgressAndPathsAndWritesTheMission) {
    const Cli result = run_cli(arguments({"--seed", "42", "--name", "Demo"}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_TRUE(result.out.starts_with("Seed: 42\n")) << result.out;
    EXPECT_THAT(result.out, HasSubstr("*** Generating new mission ***"));
    EXPECT_THAT(result.out, HasSubstr("Mission written: " + (coop() / "Demo.mission").string() + "\n"));
    EXPECT_THAT(result.out, HasSubstr("Labels written: " + (coop() / "Demo.eng").string() + "\n"));
    EXPECT_TRUE(std::filesystem::exists(coop() / "Demo.mission"));

    // The printed seed makes the mission again.
    const std::string first = test::read_bytes(coop() / "Demo.mission");
    ASSERT_EQ(run_cli(arguments({"--seed", "42", "--name", "Demo"})).status, 0);
    EXPECT_EQ(test::read_bytes(coop() / "Demo.mission"), first);
}

TEST_F(GenerateCommand, DrawnSeedIsPrinted) {
    const Cli result = run_cli(arguments({}));
    ASSERT_EQ(result.status, 0) << result.err;
    // The first line is "Seed: " and the number (matched by hand: the regular expressions of
    // GoogleTest on Windows know no character classes or groups).
    const std::string first_line = result.out.substr(0, result.out.find('\n'));
    ASSERT_LT(first_line.size(), result.out.size()) << result.out;
    ASSERT_TRUE(first_line.starts_with("Seed: ")) << result.out;
    const std::string number = first_line.substr(6);
    EXPECT_FALSE(number.empty());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << number;
    EXPECT_TRUE(std::filesystem::exists(coop() / "FixtureMission.mission")) << "name from the settings";
}

TEST_F(GenerateCommand, CountWritesNumberedMissionsWithConsecutiveSeeds) {
    const Cli batch = run_cli(arguments({"--seed", "100", "--count", "3", "--name", "Batch"}));
    ASSERT_EQ(batch.status, 0) << batch.err;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_THAT(batch.out, HasSubstr("Seed: " + std::to_string(99 + i) + "\n"));
        EXPECT_TRUE(std::filesystem::exists(coop() / ("Batch_" + std::to_string(i) + ".mission")));
    }
    // Mission 2 of the batch is the single mission of seed 101.
    ASSERT_EQ(run_cli(arguments({"--seed", "101", "--name", "Single"})).status, 0);
    EXPECT_EQ(test::read_bytes(coop() / "Batch_2.mission"), test::read_bytes(coop() / "Single.mission"));
}

// With --json the output is one JSON document of what was written, the progress goes to the error
// stream, and the document agrees with the files and the summaries written.
TEST_F(GenerateCommand, JsonNamesEveryMissionsFilesSeedAndChoicesAndProgressGoesToTheErrorStream) {
    const auto previews = dir.path() / "previews";
    const Cli result =
        run_cli(arguments({"--json", "--seed", "40", "--count", "2", "--name", "J", "--preview", previews.string()}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("Seed: 41\n"));
    EXPECT_THAT(result.err, HasSubstr("*** Generating new mission ***"));
    EXPECT_THAT(result.err, HasSubstr("Mission written: " + (coop() / "J_2.mission").string() + "\n"));
    const auto document = nlohmann::ordered_json::parse(result.out);  // nothing else on the output
    const auto& missions = document.at("missions");
    ASSERT_EQ(missions.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const auto& mission = missions[static_cast<std::size_t>(i)];
        const std::string name = "J_" + std::to_string(i + 1);
        EXPECT_EQ(mission.at("name"), name);
        EXPECT_EQ(mission.at("written"), true);
        EXPECT_EQ(mission.at("seed"), 40 + i);
        EXPECT_EQ(mission.at("files").at("mission"), (coop() / (name + ".mission")).string());
        EXPECT_EQ(mission.at("files").at("labels"), (coop() / (name + ".eng")).string());
        EXPECT_EQ(mission.at("files").at("summary"), (previews / (name + ".txt")).string());
        EXPECT_TRUE(std::filesystem::exists(mission.at("files").at("mission").get<std::string>()));
        EXPECT_TRUE(std::filesystem::exists(mission.at("files").at("picture").get<std::string>()));
        EXPECT_EQ(mission.at("map"), "Stalingrad");
        EXPECT_EQ(mission.at("game_type"), "cooperative");
        const std::string summary = test::read_bytes(previews / (name + ".txt"));
        EXPECT_THAT(summary, HasSubstr("(period " + mission.at("period").get<std::string>() + ")"));
        EXPECT_THAT(summary, HasSubstr("Date: " + mission.at("date").get<std::string>() + ", " +
                                       mission.at("time").get<std::string>() + "\r\n"));
        const auto& sides = mission.at("preview").at("sides");
        ASSERT_FALSE(sides.empty()) << mission.dump(2);
        for (const auto& side : sides) {
            EXPECT_GT(side.at("route_km").get<double>(), 0.0) << side.dump();
            EXPECT_GT(side.at("minutes_total").get<int>(), 0) << side.dump();
            EXPECT_GT(side.at("count").get<int>(), 0) << side.dump();
        }
    }
    EXPECT_EQ(missions[0].at("date"), "15.08.1942");
}

// A rotation writes NAME_1 ... NAME_N (two unless --count says), and writes them again in place.
TEST_F(GenerateCommand, RotationWritesItsNumberedMissions) {
    ASSERT_EQ(run_cli(arguments({"--rotate", "Rot", "--seed", "3"})).status, 0);
    EXPECT_EQ(names_in(coop()), (std::set<std::string>{"Rot_1.eng", "Rot_1.mission", "Rot_2.eng", "Rot_2.mission"}));
    const std::string first = test::read_bytes(coop() / "Rot_1.mission");
    const Cli again = run_cli(arguments({"--rotate", "Rot", "--count", "3", "--seed", "4", "--json"}));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(names_in(coop()).size(), 6u);
    EXPECT_NE(test::read_bytes(coop() / "Rot_1.mission"), first);
    EXPECT_EQ(nlohmann::ordered_json::parse(again.out).at("missions").size(), 3u);

    const Cli both = run_cli(arguments({"--rotate", "Rot", "--name", "Other"}));
    EXPECT_EQ(both.status, 1);
    EXPECT_THAT(both.err, HasSubstr("error: "));
    const Cli bad = run_cli(arguments({"--rotate", "Bad:Name"}));
    EXPECT_EQ(bad.status, 1);
    EXPECT_THAT(bad.err, HasSubstr("--rotate"));
    EXPECT_EQ(names_in(coop()).size(), 6u);
}

TEST_F(GenerateCommand, BadArgumentsPrintErrorAndExitOne) {
    // Seeds that do not fit 64 bits would wrap around to another seed; unknown words are errors
    // with the same prefix and status as every other failure.
    const std::vector<std::vector<std::string>> cases{
        arguments({"--seed", "-1"}),
        arguments({"--seed", "18446744073709551616"}),
        arguments({"--seed", "12x"}),
        arguments({"--seed", "18446744073709551615", "--count", "2"}),
        arguments({"--bogus"}),
        {"frobnicate"},
        {},
    };
    for (const auto& call : cases) {
        const Cli result = run_cli(call);
        SCOPED_TRACE(result.err);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, ::testing::StartsWith("error: "));
        EXPECT_TRUE(std::filesystem::is_empty(coop()));
    }
    EXPECT_THAT(run_cli(arguments({"--seed", "-1"})).err,
                HasSubstr("the seed must be a whole number from 0 to 18446744073709551615, not \"-1\""));
    EXPECT_EQ(run_cli({"--help"}).status, 0);
}

TEST_F(GenerateCommand, FailurePrintsErrorExitsOneAndWritesNothing) {
    const Cli result = run_cli(arguments({"--seed", "1", "--date", "31.02.1942", "--count", "2"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, ::testing::StartsWith("error: "));
    EXPECT_THAT(result.err, HasSubstr("\"31.02\""));
    EXPECT_TRUE(std::filesystem::is_empty(coop()));

    const Cli missing = run_cli({"generate", "--config", (dir.path() / "absent.ini").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("absent.ini"));
}

// A mission chosen on the command line: the options and --set override the settings file for this
// run only, names as the window shows them are taken in any case, and the file stays as it was.
TEST_F(GenerateCommand, ChoicesOnTheCommandLineOverrideTheFileForThisRunOnly) {
    std::filesystem::create_directories(game() / "data" / "Missions");
    const std::string settings_before = test::read_bytes(config());
    const Cli result = run_cli(arguments({"--seed", "3", "--name", "Chosen", "--game-type", "Single", "--side", "axis",
                                          "--set", "scenario_axis=bombing", "--set", "plane_start_axis=In the air",
                                          "--set", "fighter_count_axis=2"}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Game type: single\n"));
    EXPECT_TRUE(std::filesystem::exists(game() / "data" / "Missions" / "Chosen.mission"));
    EXPECT_TRUE(std::filesystem::is_empty(coop()));
    EXPECT_EQ(test::read_bytes(config()), settings_before);
}

TEST_F(GenerateCommand, RefusedChoicesNameTheOptionTheValueAndWhatIsAllowed) {
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {{"--set", "no_such_key=3"}, {"--set", "no_such_key", "sortiemill-cli settings"}},
        {{"--set", "scenario_axis=Dive"}, {"--set scenario_axis", "\"Dive\"", "\"2\" (Bombing)"}},
        {{"--set", "fighter_count_allied=11"}, {"--set fighter_count_allied", "\"11\"", "0 to 10"}},
        {{"--set", "scenario_axis"}, {"--set", "KEY=VALUE"}},
        {{"--game-type", "duel"}, {"--game-type", "\"duel\"", "\"dogfight\""}},
        {{"--side", "red"}, {"--side", "\"red\"", "\"allies\""}},
        {{"--map", "Narnia"}, {"--map", "\"Narnia\"", "\"Kuban\""}},
    };
    for (const Case& c : cases) {
        const Cli result = run_cli(arguments(c.options));
        SCOPED_TRACE(c.options.front() + " " + c.options.back() + ": " + result.err);
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, ::testing::StartsWith("error: "));
        for (const std::string& part : c.named) EXPECT_THAT(result.err, HasSubstr(part));
        EXPECT_TRUE(std::filesystem::is_empty(coop()));
    }
}

// Values of the settings file that are none of what the key allows: refused in the one form,
// naming the key, its section, the file, the value and what is allowed; nothing is written.
TEST_F(GenerateCommand, UnknownValuesInTheFileNameTheirKeyAndFile) {
    struct Case {
        std::string section, key, value, refusal;
    };
    const Case cases[] = {
        {"MISSION", "map", "Narnia",
         "settings key \"map\" in section [MISSION] of " + config().string() +
             " has the value \"Narnia\"; allowed: \"Moscow\", \"Stalingrad\", \"Kuban\", \"Rhineland\", \"Arras\""},
        {"Stalingrad", "fighters_allied", R"({"Yak-1 Series 69": "yak1s69", "Mystery": "mystery1"})",
         "an entry of settings key \"fighters_allied\" in section [Stalingrad] of " + config().string() +
             " has the value \"mystery1\"; allowed: the plane ids of the aircraft catalogue"},
    };
    const IniFile shipped = IniFile::read(config());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        IniFile file = shipped;
        file.set(c.section, c.key, c.value);
        file.write(config());
        const Cli result = run_cli(arguments({}));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, "error: " + c.refusal + "\n");
        EXPECT_TRUE(std::filesystem::is_empty(coop()));
    }
}

// Values the generation takes as something else are accepted, as the settings file's are, with a
// note that says what they were taken as.
TEST_F(GenerateCommand, AValueThatFallsBackIsNoted) {
    const Cli result = run_cli(arguments({"--seed", "5", "--period", "Z", "--set", "weather=5"}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("note: settings key \"period\" in section [MISSION] of " + config().string() +
                                      " has the value \"Z\", which Stalingrad lacks; taken as \"X\" (by the mission "
                                      "date)\n"));
    EXPECT_THAT(result.out, HasSubstr("note: settings key \"weather\" in section [MISSION] of " + config().string() +
                                      " has the value \"5\"; taken as \"1\" (the weather set)\n"));
}

// A value given on the command line is refused naming the option, in the settings' message form.
TEST_F(GenerateCommand, RefusedValuesNameTheOption) {
    const std::vector<std::string> base{"generate", "--config", config().string(), "--templates",
                                        test::fixtures_dir().string()};
    const auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> all = base;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {with({"--game-dir", ""}),
         "error: the option --game-dir has the value \"\"; allowed: the game's main folder, which must exist\n"},
        {with({"--game-dir", game().string(), "--date", "15.13.1942"}),
         "error: the option --date has the value \"15.13.1942\"; allowed: a date dd.mm.yyyy that exists; date "
         "\"15.13\": month 13 does not exist (expected 1 to 12)\n"},
        {with({"--game-dir", game().string(), "--name", "two\nlines"}),
         "error: the option --name has the value \"two\\nlines\"; allowed: a file name of valid UTF-8 without "
         "control characters, without a blank at its start or end and without any of / \\ < > ; : \" | ? * . , ' "
         "(so it carries no file ending), other than the device names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to "
         "LPT9\n"},
    };
    for (const auto& [call, message] : cases) {
        const Cli result = run_cli(call);
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.err, message);
    }
    EXPECT_TRUE(std::filesystem::is_empty(coop()));
}

// Temporary files have short names of their own: a mission name as long as the file system takes
// is written, although a temporary name made by appending to it would be too long.
TEST_F(GenerateCommand, ALongNameThatFitsTheFileSystemIsWritten) {
    std::size_t length = 255 - std::string(".mission").size();
#ifdef _WIN32
    length = std::min(length, 259 - (coop().string().size() + 1) - std::string(".mission").size());
#endif
    const std::string name(length, 'n');
    const Cli result = run_cli(arguments({"--seed", "1", "--name", name}));
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(names_in(coop()), (std::set<std::string>{name + ".eng", name + ".mission"}));
}

// Ctrl-C or SIGTERM during a batch: the run stops before its next mission, removes the files it
// had staged (and its mark) and exits with 128 + the signal's number.
TEST_F(GenerateCommand, InterruptedBatchRemovesItsFilesAndExitsWithTheSignal) {
    std::vector<std::pair<int, int>> signals{{SIGINT, 130}, {SIGTERM, 143}};
#ifndef _WIN32
    // A closed terminal, and a closed output pipe (`generate ... | head -1`), stop it the same way.
    signals.insert(signals.end(), {{SIGHUP, 129}, {SIGPIPE, 141}});
#endif
    for (const auto& [signal, status] : signals) {
        SCOPED_TRACE(signal);
        SignalOnText buffer("Seed: 3\n", signal);
        std::ostream out(&buffer);
        std::ostringstream err;
        EXPECT_EQ(cli::run(arguments({"--seed", "1", "--count", "5", "--name", "Batch"}), out, err), status);
        EXPECT_THAT(err.str(), ::testing::StartsWith("error: interrupted by "));
        EXPECT_THAT(buffer.text(), ::testing::Not(HasSubstr("Seed: 4")));
        EXPECT_TRUE(std::filesystem::is_empty(coop())) << *names_in(coop()).begin();
    }
    // The handlers are gone with the run: the next one is not taken for interrupted.
    EXPECT_EQ(run_cli(arguments({"--seed", "1", "--name", "After"})).status, 0);
}

// A preview that cannot be written (its folder is a file) fails the run before the first mission is
// put in place: the old missions stay, nothing new is left, and no folder is made.
TEST_F(GenerateCommand, APreviewThatCannotBeWrittenLeavesEveryMissionAsItWas) {
    ASSERT_EQ(run_cli(arguments({"--seed", "1", "--name", "Kept"})).status, 0);
    const std::string mission = test::read_bytes(coop() / "Kept.mission");
    const std::string labels = test::read_bytes(coop() / "Kept.eng");
    test::write_bytes(dir.path() / "previews", "a file, not a folder");
    for (const auto& preview : {dir.path() / "previews", dir.path() / "previews" / "deeper"}) {
        SCOPED_TRACE(preview.string());
        const Cli failed = run_cli(arguments({"--seed", "2", "--name", "Kept", "--preview", preview.string()}));
        EXPECT_EQ(failed.status, 1);
        EXPECT_THAT(failed.err, ::testing::StartsWith("error: cannot make the preview folder \"" + preview.string()));
        EXPECT_EQ(test::read_bytes(coop() / "Kept.mission"), mission);
        EXPECT_EQ(test::read_bytes(coop() / "Kept.eng"), labels);
        EXPECT_EQ(names_in(coop()), (std::set<std::string>{"Kept.eng", "Kept.mission"}));
        EXPECT_EQ(test::read_bytes(dir.path() / "previews"), "a file, not a folder");
    }
    // A preview folder that the run makes goes again when the run fails after making it (here the
    // labels' name is taken by a folder, found when the files are put in place).
    const auto made = dir.path() / "made" / "previews";
    std::filesystem::create_directories(coop() / "Other.eng");
    const Cli blocked = run_cli(arguments({"--seed", "2", "--name", "Other", "--preview", made.string()}));
    EXPECT_EQ(blocked.status, 1);
    EXPECT_THAT(blocked.err, HasSubstr("it is not a file; no file was changed"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "made"));
    EXPECT_EQ(names_in(coop()), (std::set<std::string>{"Kept.eng", "Kept.mission", "Other.eng"}));
    std::filesystem::remove(coop() / "Other.eng");
    // And with a folder it can write, previews and missions are written together.
    const Cli written = run_cli(arguments({"--seed", "2", "--name", "Kept", "--preview", made.string()}));
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(names_in(made), (std::set<std::string>{"Kept.svg", "Kept.txt"}));
    EXPECT_NE(test::read_bytes(coop() / "Kept.mission"), mission);
}

// What the sweep leaves alone is said once in the run's output, and the run goes on.
TEST_F(GenerateCommand, MarksAndOldFilesTheSweepLeavesAloneAreNotedOnce) {
    const std::string forged = "~sortiemill-00000000000000f0.run";
    test::write_bytes(coop() / forged, "~sortiemill-00000000000000a1-1.tmp - Demo.mission\n");
    test::write_bytes(coop() / "~sortiemill-00000000000000e3-2.old", "an old mission");
    const Cli result = run_cli(arguments({"--seed", "1", "--name", "Demo"}));
    ASSERT_EQ(result.status, 0) << result.err;
    const std::string mark_note = "note: the mark \"" + (coop() / forged).string() + "\" was left as it is";
    const std::size_t first = result.out.find(mark_note);
    ASSERT_NE(first, std::string::npos) << result.out;
    EXPECT_EQ(result.out.find(mark_note, first + 1), std::string::npos) << "noted twice";
    EXPECT_THAT(result.out, HasSubstr("note: the old file \"" +
                                      (coop() / "~sortiemill-00000000000000e3-2.old").string() + "\""));
    EXPECT_EQ(names_in(coop()), (std::set<std::string>{"Demo.eng", "Demo.mission", forged,
                                                       "~sortiemill-00000000000000e3-2.old"}));
}

// A run killed outright cannot clean up; the next run into the same folder sweeps what it left.
TEST_F(GenerateCommand, FilesOfARunKilledOutrightAreSweptByTheNextRun) {
#ifdef _WIN32
    GTEST_SKIP() << "no fork on Windows; the sweep itself is tested in SweepDeadRuns";
#else
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        SignalOnText buffer("Seed: 3\n", SIGKILL);
        std::ostream out(&buffer);
        std::ostringstream err;
        cli::run(arguments({"--seed", "1", "--count", "5", "--name", "Batch"}), out, err);
        _exit(0);
    }
    int wait_status = 0;
    ASSERT_EQ(waitpid(child, &wait_status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(wait_status) && WTERMSIG(wait_status) == SIGKILL) << wait_status;
    const auto left = names_in(coop());
    EXPECT_EQ(left.size(), 5u) << "two missions staged and the run's mark";
    for (const auto& name : left) EXPECT_TRUE(name.starts_with("~sortiemill-")) << name;

    const Cli next = run_cli(arguments({"--seed", "9", "--name", "Next"}));
    ASSERT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(names_in(coop()), (std::set<std::string>{"Next.eng", "Next.mission"}));
#endif
}

// Folder names are UTF-8 text on every system: a Cyrillic and a Latin-1 game folder, given on the
// command line and in the settings file (which also holds the settings file's own folder name).
TEST_F(GenerateCommand, GameFoldersOutsideAsciiOnTheCommandLineAndInTheSettings) {
    for (const std::string name : {"\u0418\u0433\u0440\u044B", "Spiele Gr\u00F6\u00DFe"}) {
        const std::filesystem::path folder = dir.path() / path_from_utf8(name) / "IL-2";
        const std::filesystem::path coop_folder = folder / "data" / "Multiplayer" / "Cooperative";
        std::filesystem::create_directories(coop_folder);
        const std::string folder_text = folder.string();
        ASSERT_NE(folder_text.find(name), std::string::npos) << "a path gives its name back as UTF-8";

        const Cli given = run_cli({"generate", "--config", config().string(), "--templates",
                                   test::fixtures_dir().string(), "--game-dir", folder_text, "--name", "Given"});
        ASSERT_EQ(given.status, 0) << name << ": " << given.err;
        EXPECT_THAT(given.out, HasSubstr("Mission written: " + (coop_folder / "Given.mission").string()));
        EXPECT_TRUE(std::filesystem::exists(coop_folder / "Given.mission")) << name;

        IniFile settings = IniFile::read(config());
        settings.set("DEFAULT", "il2_path", folder_text);
        const std::filesystem::path settings_file = folder / path_from_utf8(name + ".ini");
        settings.write(settings_file);
        const Cli from_settings = run_cli({"generate", "--config", settings_file.string(), "--templates",
                                           test::fixtures_dir().string(), "--name", "FromSettings"});
        ASSERT_EQ(from_settings.status, 0) << name << ": " << from_settings.err;
        EXPECT_TRUE(std::filesystem::exists(coop_folder / "FromSettings.mission")) << name;
    }
}

}  // namespace
}  // namespace sortiemill
