/*
 * Runs the command line's generate and preview commands against a temporary folder and checks exit
 * status, printed text and the files left on disk. The fixture lays out a config file and an empty
 * mission folder, and its helper builds generate calls that point at both. The previews folder is
 * deliberately left uncreated during setup, so its absence after a call shows that nothing was
 * written there.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "data/ini.h"
#include "support/cli_run.h"
#include "support/test_paths.h"
#include "support/xml_reader.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::run_cli;

class PreviewCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates the whole chain of parent folders too. It has to exist before the refusal test,
        // because is_empty throws on a missing path.
        std::filesystem::create_directories(coop());
        IniFile::read(test::fixtures_dir() / "config.ini").write(config());
    }
    std::filesystem::path config() const { return dir.path() / "config.ini"; }
    std::filesystem::path game() const { return dir.path() / "game"; }
    std::filesystem::path coop() const { return game() / "data" / "Multiplayer" / "Cooperative"; }
    std::filesystem::path previews() const { return dir.path() / "previews"; }
    // The extra arguments follow the common ones, so a test passes only what it varies, such as
    // seed, name or preview folder.
    std::vector<std::string> generate(std::vector<std::string> extra) const {
        std::vector<std::string> all{"generate", "--config", config().string(), "--templates",
                                     test::fixtures_dir().string(), "--game-dir", game().string()};
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    }
    // GoogleTest builds a new fixture object for every test, so each one starts with its own
    // folder.
    test::TempDir dir;
};

TEST_F(PreviewCommands, GenerateWritesAPictureAndSummaryPerMissionAndPrintsTheSummariesAfterThePaths) {
    const test::Cli result =
        run_cli(generate({"--seed", "5", "--count", "2", "--name", "Run", "--preview", previews().string()}));
    ASSERT_EQ(result.status, 0) << result.err;
    for (const char* name : {"Run_1", "Run_2"}) {
        const auto picture = previews() / (std::string(name) + ".svg");
        const auto summary = previews() / (std::string(name) + ".txt");
        ASSERT_TRUE(std::filesystem::exists(picture)) << name;
        EXPECT_NO_THROW(test::parse_xml(test::read_bytes(picture))) << name;
        // The summary file ends its lines with CRLF, while the same line on standard output is
        // matched below with a bare newline.
        EXPECT_THAT(test::read_bytes(summary), HasSubstr("Mission: " + std::string(name) + "\r\n"));
        // Nothing of the preview goes into the game's folder.
        EXPECT_FALSE(std::filesystem::exists(coop() / (std::string(name) + ".svg")));
    }
    // Offsets into the output stand for print order: Run_1's summary text has to start beyond the
    // line that names its summary file.
    const std::size_t paths = result.out.find("Summary written: " + (previews() / "Run_1.txt").string());
    const std::size_t summary = result.out.find("Mission: Run_1\n");
    ASSERT_NE(paths, std::string::npos) << result.out;
    EXPECT_GT(summary, result.out.find("Mission written: ")) << result.out;
    EXPECT_GT(summary, paths) << result.out;
    EXPECT_THAT(result.out, HasSubstr("Seed: 6\n"));  // the second mission's seed, in its summary
}

TEST_F(PreviewCommands, APreviewFolderInsideTheGameFolderIsRefusedAndNothingIsWritten) {
    const test::Cli result =
        run_cli(generate({"--seed", "5", "--name", "Run", "--preview", (game() / "data" / "previews").string()}));
    EXPECT_EQ(result.status, 1);
    EXPECT_THAT(result.err, HasSubstr("lies in the game folder"));
    // Setup created this folder empty, so finding it still empty shows the refusal left no mission
    // behind.
    EXPECT_TRUE(std::filesystem::is_empty(coop()));
    EXPECT_FALSE(std::filesystem::exists(game() / "data" / "previews"));
}

TEST_F(PreviewCommands, PreviewDrawsAnExistingMissionAsFarAsItTells) {
    ASSERT_EQ(run_cli(generate({"--seed", "9", "--name", "Old"})).status, 0);
    // No config is passed here: the summary has to come from the mission file, which is why the
    // seed is reported as not recorded.
    const test::Cli result = run_cli({"preview", (coop() / "Old.mission").string(), "--out", previews().string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_THAT(result.out, HasSubstr("Picture written: " + (previews() / "Old.svg").string()));
    EXPECT_THAT(result.out, HasSubstr("Map: Stalingrad, front aug 42 - sep 42 (period A)"));
    EXPECT_THAT(result.out, HasSubstr("Seed: not recorded in the mission"));
    EXPECT_NO_THROW(test::parse_xml(test::read_bytes(previews() / "Old.svg")));

    const test::Cli missing = run_cli({"preview", (coop() / "None.mission").string(), "--out", previews().string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_THAT(missing.err, HasSubstr("None.mission"));
}

TEST_F(PreviewCommands, AFileThatIsNoMissionIsRefusedNamingTheFileAndTheFault) {
    const struct {
        const char* name;
        std::string bytes;
        const char* fault;
    } cases[] = {
        {"config.ini", test::read_bytes(config()), "its first line is \"[DEFAULT]\", not \"# Mission File Version = 1.0;\""},
        {"empty.mission", "", "it is empty"},
        {"headless.mission", "Options\r\n{\r\n  Time = 9:0:0;\r\n}\r\n", "its first line is \"Options\""},
        {"bare.mission", "# Mission File Version = 1.0;\r\n\r\n# end of file", "it holds no \"Options\" block"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.path() / c.name;
        // The config.ini case uses the file setup already wrote, so only the other three are
        // created here.
        if (file != config()) test::write_bytes(file, c.bytes);
        const test::Cli result = run_cli({"preview", file.string(), "--out", previews().string()});
        EXPECT_EQ(result.status, 1);
        EXPECT_THAT(result.err, HasSubstr("\"" + file.string() + "\" is not a mission file: "));
        EXPECT_THAT(result.err, HasSubstr(c.fault));
        // No case may create the folder, so the check stays meaningful on every pass of the loop.
        EXPECT_FALSE(std::filesystem::exists(previews()));
    }
}

}  // namespace
}  // namespace sortiemill
