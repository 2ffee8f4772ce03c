#include "support/cli_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "data/ini.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::TempDir;

using test::Cli;
using test::run_cli;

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

TEST_F(GenerateCommand, BadArgumentsPrintErrorAndExitOne) {
    // Seeds that do not fit 64 bits would wrap around to another seed; unknown words are errors
    // with the same prefix and status as every other failure.
    const std::vector<std::vector<std::string>> cases{
        arguments({"--seed", "-1"}),
        arguments({"--seed", "18446744073709551616"}),
        arguments({"--seed", "12x"}),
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
