/*
 * Runs the validate command on generated, handmade and reference missions and compares its exit
 * status and output, as plain text and as JSON. Several tests take a mission that passes, make one
 * small edit and expect exactly one problem at a known line. Problems in a mission are printed to
 * standard output with status 1, while a call that names a folder is refused on standard error
 * with standard output left empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/cli_run.h"
#include "support/fixture_run.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using test::Cli;
using test::run_cli;

// Every mission the generator writes passes, even strictly: it is indented two spaces per level.
TEST(ValidateCommand, GeneratedMissionPasses) {
    test::FixtureRun run;
    const GeneratedMission mission = run.generate(7);
    const Cli result = run_cli({"validate", "--strict", mission.mission_file.string()});
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_EQ(result.out, "OK: " + mission.mission_file.string() + "\n");

    // A label number the labels lack is one problem, printed with its line.
    std::string text = read_mission_file(mission.mission_file);
    // 11 is the length of "LCName = 0;", so just that text is swapped and the line numbering stays
    // as it was. If the text were not found, replace would throw std::out_of_range and the test
    // would fail at once.
    text.replace(text.find("LCName = 0;"), 11, "LCName = 99999;");  // on line 5
    write_mission_file(mission.mission_file, text);
    const Cli broken = run_cli({"validate", mission.mission_file.string(), mission.labels_file.string()});
    EXPECT_EQ(broken.status, 1);
    EXPECT_THAT(broken.out, StartsWith("line 5: LCName 99999 has no line in the labels file \"" +
                                       mission.labels_file.string() + "\"\n"));
    // The leading newline makes the count a line of its own, and a single problem takes the
    // singular word.
    EXPECT_THAT(broken.out, EndsWith("\n1 problem\n"));
}

TEST(ValidateCommand, JsonListsEveryProblemWithItsLine) {
    test::FixtureRun run;
    const GeneratedMission mission = run.generate(7);
    // No labels file is passed, yet the report must name the generated one, so the command has to
    // locate it from the mission's path.
    const Cli clean = run_cli({"validate", "--json", mission.mission_file.string()});
    EXPECT_EQ(clean.status, 0) << clean.out;
    // parse throws on anything besides one JSON document, so this also checks that no plain text
    // notes are mixed into the output.
    const auto ok = nlohmann::ordered_json::parse(clean.out);
    EXPECT_EQ(ok.at("ok"), true);
    EXPECT_EQ(ok.at("mission"), mission.mission_file.string());
    EXPECT_EQ(ok.at("labels"), mission.labels_file.string());
    EXPECT_TRUE(ok.at("problems").empty());

    std::string text = read_mission_file(mission.mission_file);
    text.replace(text.find("LCName = 0;"), 11, "LCName = 99999;");  // on line 5
    write_mission_file(mission.mission_file, text);
    const Cli broken = run_cli({"validate", "--json", mission.mission_file.string()});
    EXPECT_EQ(broken.status, 1);
    const auto found = nlohmann::ordered_json::parse(broken.out);
    EXPECT_EQ(found.at("ok"), false);
    EXPECT_EQ(found.at("problem_count"), 1);
    // Has to stop the test on a mismatch, because the next lines index the first element.
    ASSERT_EQ(found.at("problems").size(), 1u);
    EXPECT_EQ(found.at("problems")[0].at("line"), 5);
    EXPECT_EQ(found.at("problems")[0].at("message"),
              "LCName 99999 has no line in the labels file \"" + mission.labels_file.string() + "\"");
}

// A file with a problem on every line prints the first thousand and the count of the rest.
TEST(ValidateCommand, APathologicalFilePrintsTheFirstThousandProblemsAndTheCount) {
    const test::TempDir dir;
    std::string text = "# Mission File Version = 1.0;\n\n";
    for (int i = 0; i < 1500; ++i) text += "}\n";
    text += "\n# end of file";
    const auto mission = dir.path() / "broken.mission";
    write_mission_file(mission, text);
    const Cli result = run_cli({"validate", mission.string()});
    EXPECT_EQ(result.status, 1);
    std::vector<std::string> lines;
    std::istringstream out(result.out);
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    // The expected layout is 1000 problem lines, one line for the rest and one for the total, 1002
    // in all. The assertion guards the fixed indexes used below.
    ASSERT_GT(lines.size(), 1001u) << result.out.substr(0, 2000);
    // stoul reads the leading digits and stops at the space. The total is taken from the output
    // because the file may have problems beyond its 1500 braces; a total of 1501, for example,
    // requires "... 501 more problems not shown".
    const std::size_t total = std::stoul(lines.back());
    EXPECT_GE(total, 1500u);
    EXPECT_EQ(lines.back(), std::to_string(total) + " problems");
    EXPECT_EQ(lines[1000], "... " + std::to_string(total - 1000) + " more problems not shown");
    EXPECT_TRUE(std::all_of(lines.begin(), lines.begin() + 1000,
                            [](const std::string& line) { return line.starts_with("line "); }));
}

TEST(ValidateCommand, StrictCountsIndentationAsProblems) {
    SORTIEMILL_REQUIRE_SHARED();
    const test::TempDir dir;
    const auto source = test::shared_dir() / "reference" / "missions" / "moscow_autumn" / "me262.Mission";
    std::string text = read_mission_file(source);
    const std::string field = "  LCDesc = 1;";  // on line 6
    // The field text already starts with two spaces, so one more gives the three that the messages
    // report. Nothing but whitespace changes, which leaves indentation as the sole finding.
    text.replace(text.find(field), field.size(), " " + field);
    write_mission_file(dir.path() / "me262.Mission", text);
    // The labels go beside the mission under the same stem, since the calls below name only the
    // mission. The exact comparison would fail if a note about missing labels were printed.
    std::filesystem::copy_file(source.parent_path() / "me262.eng", dir.path() / "me262.eng");
    const std::string mission = (dir.path() / "me262.Mission").string();

    // Without --strict the indentation is only a note, printed before the OK line, and the status
    // stays 0.
    const Cli lenient = run_cli({"validate", mission});
    EXPECT_EQ(lenient.status, 0);
    EXPECT_EQ(lenient.out,
              "note: 1 line is not indented two spaces per nesting level, the first: line 6: indented by 3 spaces "
              "instead of 2\nOK: " +
                  mission + "\n");

    // With --strict the same finding becomes a counted problem, and both the note and the OK line
    // disappear.
    const Cli strict = run_cli({"validate", "--strict", mission});
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "line 6: indented by 3 spaces instead of 2\n1 problem\n");
}

TEST(ValidateCommand, MissingFileIsAProblemAndAMissingArgumentAnError) {
    const test::TempDir dir;
    const Cli absent = run_cli({"validate", (dir.path() / "absent.mission").string()});
    EXPECT_EQ(absent.status, 1);
    EXPECT_THAT(absent.out, HasSubstr("absent.mission"));
    EXPECT_THAT(absent.out, HasSubstr("note: no labels file given"));

    // Only a nonzero status is required here, so the test does not depend on which code a missing
    // argument gives.
    EXPECT_NE(run_cli({"validate"}).status, 0);

    // A folder given for the mission or its labels is a wrong call, refused as an error.
    for (const std::vector<std::string>& call :
         {std::vector<std::string>{"validate", dir.path().string()},
          std::vector<std::string>{"validate", (dir.path() / "absent.mission").string(), dir.path().string()}}) {
        // In the second call the mission is absent as well, yet only the labels folder is
        // reported, so folders must be refused before a missing mission is listed as a problem.
        const Cli folder = run_cli(call);
        EXPECT_EQ(folder.status, 1);
        EXPECT_EQ(folder.out, "");
        EXPECT_EQ(folder.err, "error: cannot validate \"" + dir.path().string() + "\": it is a folder, not a file\n");
    }
}

}  // namespace
}  // namespace sortiemill
