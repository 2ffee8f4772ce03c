/*
 * Runs the check-templates command through run_cli and checks its exit status and the exact text
 * it prints. The fixture class builds a valid argument list for the Stalingrad map, and each test
 * either runs it as it is or changes its last value or the template folder first. Template
 * problems are expected on the normal output with a closing count, while a wrong option value or a
 * missing folder is expected as one "error: " line on the error stream.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "support/cli_run.h"
#include "support/test_paths.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::AnyOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

using test::Cli;
using test::run_cli;

// std::getline drops the line ends, so a final newline adds no empty element, but a blank line in
// the middle would count as a line.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CheckTemplatesCommand : public ::testing::Test {
protected:
    // The map name has to stay last: a test replaces it through args.back().
    std::vector<std::string> arguments(const std::string& folder) const {
        return {"check-templates", "--config",  (test::fixtures_dir() / "config.ini").string(), "--templates", folder,
                "--map",           "Stalingrad"};
    }
    test::TempDir dir;
};

TEST_F(CheckTemplatesCommand, FixtureTemplatesPassForEveryPeriodChecked) {
    const Cli result = run_cli(arguments(test::fixtures_dir().string()));
    EXPECT_EQ(result.status, 0) << result.out;
    EXPECT_THAT(result.out, HasSubstr("note: Stalingrad C"));
    // The leading newline makes the OK text a whole line of its own, after at least one other
    // line.
    EXPECT_THAT(result.out, EndsWith("\nOK: Stalingrad A, Stalingrad B\n"));
}

// Each side's resupply sites traded for the other's: every one lies on the enemy's ground.
TEST_F(CheckTemplatesCommand, PrintsEachProblemWithMapAndPeriodAndExitsOne) {
    for (const char* file : {"FixtureMap.eng", "CoopTemplate_GENERIC.group", "CoopTemplate_GENERIC.eng"})
        std::filesystem::copy_file(test::fixtures_dir() / file, dir.path() / file);
    const std::string map = read_mission_file(test::fixtures_dir() / "FixtureMap.mission");
    // The swap goes through the interim name "resupply_x_". Replacing allied with axis directly
    // would merge both sides, and the second replacement would then turn them all into allied.
    write_mission_file(dir.path() / "FixtureMap.mission",
                       replace_all(replace_all(replace_all(map, "resupply_allied_", "resupply_x_"), "resupply_axis_",
                                               "resupply_allied_"),
                                   "resupply_x_", "resupply_axis_"));

    const Cli result = run_cli(arguments(dir.path().string()));
    EXPECT_EQ(result.status, 1);
    const auto lines = lines_of(result.out);
    // Eight problems, the note and the count make ten lines. This must be an ASSERT, since the
    // checks below index up to lines[9].
    ASSERT_EQ(lines.size(), 10u) << result.out;
    for (std::size_t i = 0; i < 8; ++i)
        EXPECT_THAT(lines[i], AnyOf(StartsWith("Stalingrad A: helper subgroup \"objective_resupply_"),
                                    StartsWith("Stalingrad B: helper subgroup \"objective_resupply_")))
            << i;
    EXPECT_THAT(lines[8], HasSubstr("note: Stalingrad C"));
    EXPECT_EQ(lines[9], "8 problems");
}

TEST_F(CheckTemplatesCommand, UnknownMapIsAnError) {
    auto args = arguments(test::fixtures_dir().string());
    args.back() = "Atlantis";
    const Cli result = run_cli(args);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "error: the option --map has the value \"Atlantis\"; allowed: \"Moscow\", \"Stalingrad\", "
                          "\"Kuban\", \"Rhineland\", \"Arras\"\n");
}

// A reference folder of editor missions: one that is not there is an error that names it; one
// without a mission of the map's landscape holds nothing against the templates.
TEST_F(CheckTemplatesCommand, ReferenceFolderIsReadOrNamed) {
    auto args = arguments(test::fixtures_dir().string());
    args.insert(args.end(), {"--reference", (dir.path() / "absent").string()});
    const Cli missing = run_cli(args);
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "error: reference folder \"" + (dir.path() / "absent").string() + "\" does not exist\n");

    // The last argument is now the value of --reference, so this swaps the absent folder for the
    // existing, still empty one.
    args.back() = dir.path().string();
    const Cli empty = run_cli(args);
    EXPECT_EQ(empty.status, 0) << empty.out << empty.err;
    EXPECT_THAT(empty.out, EndsWith("\nOK: Stalingrad A, Stalingrad B\n"));
}

}  // namespace
}  // namespace sortiemill
