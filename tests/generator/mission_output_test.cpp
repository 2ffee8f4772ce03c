#include "generator/mission_output.h"

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

using test::read_bytes;
using test::TempDir;

GeneratedMission mission_in(const std::filesystem::path& folder, std::string labels = "1:label\n") {
    return {folder / "m.mission", folder / "m.eng", "Options\n{\n}\n", std::move(labels)};
}

std::size_t files_in(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

TEST(StagedOutput, NothingReplacedBeforeCommit) {
    TempDir dir;
    test::write_bytes(dir.path() / "m.mission", "old");
    {
        StagedOutput output;
        output.stage(mission_in(dir.path()));
        EXPECT_EQ(read_bytes(dir.path() / "m.mission"), "old");
        output.commit();
    }
    EXPECT_EQ(read_bytes(dir.path() / "m.mission"), "Options\r\n{\r\n}\r\n");
    EXPECT_EQ(read_bytes(dir.path() / "m.eng"), std::string("\xFF\xFE""1\0:\0l\0a\0b\0e\0l\0\r\0\n\0", 20));
    EXPECT_EQ(files_in(dir.path()), 2u);
}

// A labels text that cannot be written fails after the mission file was staged: the earlier
// files stay as they were and no temporary file is left behind.
TEST(StagedOutput, FailureWhileWritingLabelsLeavesEarlierFilesUntouched) {
    TempDir dir;
    test::write_bytes(dir.path() / "m.mission", "old mission");
    test::write_bytes(dir.path() / "m.eng", "old labels");
    {
        StagedOutput output;
        EXPECT_THROW(output.stage(mission_in(dir.path(), "1:bad \xE9 byte\n")), GenerationError);
    }
    EXPECT_EQ(read_bytes(dir.path() / "m.mission"), "old mission");
    EXPECT_EQ(read_bytes(dir.path() / "m.eng"), "old labels");
    EXPECT_EQ(files_in(dir.path()), 2u);
}

TEST(StagedOutput, UncommittedBatchLeavesNothing) {
    TempDir dir;
    {
        StagedOutput output;
        output.stage(mission_in(dir.path()));
        auto second = mission_in(dir.path());
        second.mission_file = dir.path() / "n.mission";
        second.labels_file = dir.path() / "n.eng";
        output.stage(second);
    }
    EXPECT_EQ(files_in(dir.path()), 0u);
}

}  // namespace
}  // namespace sortiemill
