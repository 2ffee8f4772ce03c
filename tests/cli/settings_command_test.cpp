// `sortiemill-cli settings` prints the key table with the values of a settings file; the README's
// settings reference is its output for the shipped file, word for word.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/cli_run.h"
#include "support/test_paths.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;

test::Cli settings_of_shipped_file() {
    return test::run_cli({"settings", "--config", (test::source_dir() / "config.ini").string()});
}

TEST(SettingsCommandTest, ListsEveryKeyWithItsMeaningChoicesAndValue) {
    const test::Cli cli = settings_of_shipped_file();
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_THAT(cli.out, HasSubstr("[MISSION] scenario_allied, scenario_axis: the side's task\n"
                                   "  allowed: \"0\" (Random), \"1\" (Patrol), \"2\" (Bombing), \"3\" (Attack), "
                                   "\"4\" (Skirmish), \"5\" (Transport)\n"
                                   "  config.ini: scenario_allied = 3 (Attack)\n"
                                   "  config.ini: scenario_axis = 2 (Bombing)\n"));
    EXPECT_THAT(cli.out, HasSubstr("[DEFAULT] resaver_time_limit: "));
    EXPECT_THAT(cli.out, HasSubstr("  when missing: 120\n"));
    EXPECT_THAT(cli.out, HasSubstr("[MISSION] game_type: single mission, cooperative or dogfight\n"
                                   "  allowed: \"single\" (Single Mission), \"cooperative\" (Cooperative), "
                                   "\"dogfight\" (Dogfight)\n"
                                   "  config.ini: game_type = cooperative (Cooperative)\n"));
    // A map key shows the chosen map's section, an aircraft list the Custom one too.
    EXPECT_THAT(cli.out, HasSubstr("  config.ini [Stalingrad]: theatre = WW2_EAST\n"));
    EXPECT_THAT(cli.out, HasSubstr("  config.ini [Custom]: transports_axis = {"));
}

TEST(SettingsCommandTest, TheReadmeReferenceIsTheCommandsOutputForTheShippedFile) {
    const test::Cli cli = settings_of_shipped_file();
    ASSERT_EQ(cli.status, 0) << cli.err;
    EXPECT_THAT(test::read_bytes(test::source_dir() / "README.md"), HasSubstr("```text\n" + cli.out + "```\n"));
}

TEST(SettingsCommandTest, AMissingFileIsRefusedByName) {
    test::TempDir dir;
    const test::Cli cli = test::run_cli({"settings", "--config", (dir.path() / "none.ini").string()});
    EXPECT_EQ(cli.status, 1);
    EXPECT_THAT(cli.err, HasSubstr("none.ini"));
    EXPECT_TRUE(cli.out.empty());
}

}  // namespace
}  // namespace sortiemill
