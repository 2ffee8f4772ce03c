#include "generator/mission_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <sstream>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

#include "support/checks.h"
#include "support/test_paths.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

using test::read_bytes;
using test::TempDir;

GeneratedMission mission_in(const std::filesystem::path& folder, std::string labels = "1:label\n") {
    return {folder / "m.mission", folder / "m.eng", "Options\n{\n}\n", std::move(labels), {}};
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

// A mission whose path fits the system's limit is written, although the run's own names in its
// folder are longer than the mission's and a path made of them would not fit.
TEST(StagedOutput, AMissionPathThatFitsIsWrittenWhateverTheLengthOfTheRunsNames) {
#ifdef _WIN32
    constexpr std::size_t LIMIT = 259;  // MAX_PATH without its terminating zero
#else
    constexpr std::size_t LIMIT = 4095;  // PATH_MAX without its terminating zero
#endif
    TempDir dir;
    std::filesystem::path folder = dir.path();
    const std::size_t wanted = LIMIT - std::string("/m.mission").size() - 1;
    while (folder.string().size() + 1 < wanted) {
        const std::size_t room = wanted - folder.string().size() - 1;
        folder /= std::string(std::min<std::size_t>(room, 200), 'd');
    }
    std::filesystem::create_directories(folder);
    ASSERT_GT((folder / "~sortiemill-0123456789abcdef.run").string().size(), LIMIT);
    {
        StagedOutput output;
        output.stage(mission_in(folder));
        output.commit();
    }
    EXPECT_EQ(read_bytes(folder / "m.mission"), "Options\r\n{\r\n}\r\n");
    EXPECT_EQ(files_in(folder), 2u);
}

// Two missions, m and n, over old files of both names.
struct OldFilesAndBatch {
    TempDir dir;
    std::optional<StagedOutput> output;
    OldFilesAndBatch() {
        output.emplace();
        for (const char* name : {"m.mission", "m.eng", "n.mission"})
            test::write_bytes(dir.path() / name, std::string("old ") + name);
        output->stage(mission_in(dir.path()));
        auto second = mission_in(dir.path());
        second.mission_file = dir.path() / "n.mission";
        second.labels_file = dir.path() / "n.eng";
        output->stage(second);
    }
    void expect_old_files() const {
        for (const char* name : {"m.mission", "m.eng", "n.mission"})
            EXPECT_EQ(read_bytes(dir.path() / name), std::string("old ") + name) << name;
    }
    // Mission n, held open, got no new labels; once the run ends, nothing of it stays beside the
    // three files.
    void expect_n_unchanged_and_nothing_left() {
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "n.eng"));
        output.reset();
        EXPECT_EQ(files_in(dir.path()), 3u);
    }
};

// A target that cannot be replaced, met after others could have been: every old file stays.
TEST(StagedOutput, CommitThatCannotReplaceOneTargetChangesNothing) {
    OldFilesAndBatch batch;
    std::filesystem::create_directories(batch.dir.path() / "n.eng" / "inside");
    const std::string message = test::error_of([&] { batch.output->commit(); });
    EXPECT_THAT(message, ::testing::HasSubstr((batch.dir.path() / "n.eng").string()));
    EXPECT_THAT(message, ::testing::HasSubstr("no file was changed"));
    batch.expect_old_files();
    EXPECT_TRUE(std::filesystem::is_directory(batch.dir.path() / "n.eng" / "inside"));
    batch.output.reset();  // no temporary file stays behind
    EXPECT_EQ(files_in(batch.dir.path()), 4u);
}

#ifdef _WIN32
// A file another program holds open, as the game's server holds the mission it runs.
class HeldOpen {
public:
    explicit HeldOpen(const std::filesystem::path& file)
        : handle_(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    ~HeldOpen() {
        if (held()) CloseHandle(handle_);
    }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};
#endif

// The game's server keeps the mission it runs open; Windows then refuses to replace the file.
TEST(StagedOutput, FileHeldOpenByAnotherProgramIsNamedAndNothingChanges) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to replace a file another program holds open";
#else
    OldFilesAndBatch batch;
    const std::filesystem::path held = batch.dir.path() / "n.mission";
    std::optional<HeldOpen> server(std::in_place, held);
    ASSERT_TRUE(server->held());
    const std::string message = test::error_of([&] { batch.output->commit(); });
    server.reset();
    EXPECT_THAT(message, ::testing::HasSubstr("\"" + held.string() + "\""));
    EXPECT_THAT(message, ::testing::HasSubstr("open in another program"));
    batch.expect_old_files();
    batch.expect_n_unchanged_and_nothing_left();
#endif
}

// A rotation goes ahead past a mission whose file is held open: that mission keeps both its old
// files (its first file, moved aside already, goes back), the others are replaced, and nothing of
// the run stays behind. Where no system refuses to move a held file, the move is made to fail.
TEST(StagedOutput, AMissionThatCannotBeMovedAsideKeepsBothOldFilesAndTheOthersAreReplaced) {
    TempDir dir;
    for (const char* name : {"m.mission", "m.eng", "n.mission"})
        test::write_bytes(dir.path() / name, std::string("old ") + name);
    std::ostringstream notes;
    std::optional<StagedOutput> output(std::in_place, &notes);
    const auto held = dir.path() / "m.eng";
    output->move_aside_with([&](Folder& folder, const std::filesystem::path& from, const std::filesystem::path& to,
                               std::error_code& error) {
        if (from == held.filename())
            error = std::make_error_code(std::errc::permission_denied);
        else
            folder.rename(from, to, error);
    });
    EXPECT_EQ(output->stage(mission_in(dir.path())), 0u);
    auto second = mission_in(dir.path());
    second.mission_file = dir.path() / "n.mission";
    second.labels_file = dir.path() / "n.eng";
    EXPECT_EQ(output->stage(second), 1u);

    EXPECT_EQ(output->commit(StagedOutput::HeldFiles::keep), std::set<std::size_t>{0});
    for (const char* name : {"m.mission", "m.eng"})
        EXPECT_EQ(read_bytes(dir.path() / name), std::string("old ") + name) << name;
    EXPECT_EQ(read_bytes(dir.path() / "n.mission"), "Options\r\n{\r\n}\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "n.eng"));
    EXPECT_THAT(notes.str(), ::testing::StartsWith("note: \"" + held.string() + "\" is open in another program"));
    EXPECT_THAT(notes.str(), ::testing::HasSubstr("the mission keeps its old files"));
    output.reset();  // the run's mark goes with it; nothing else of the run stays
    EXPECT_EQ(files_in(dir.path()), 4u);

    // Without a rotation the same file fails the whole commit.
    StagedOutput strict;
    strict.stage(mission_in(dir.path()));
    strict.move_aside_with([&](Folder&, const std::filesystem::path&, const std::filesystem::path&,
                               std::error_code& error) { error = std::make_error_code(std::errc::permission_denied); });
    EXPECT_THAT(test::error_of([&] { strict.commit(); }), ::testing::HasSubstr("no file was changed"));
    EXPECT_EQ(read_bytes(dir.path() / "m.mission"), "old m.mission");
}

// The same with a file really held open by another program on Windows.
TEST(StagedOutput, RotationPastAFileHeldOpenByAnotherProgram) {
#ifndef _WIN32
    GTEST_SKIP() << "only Windows refuses to replace a file another program holds open";
#else
    OldFilesAndBatch batch;
    const std::filesystem::path held = batch.dir.path() / "n.mission";
    std::optional<HeldOpen> server(std::in_place, held);
    ASSERT_TRUE(server->held());
    const std::set<std::size_t> kept = batch.output->commit(StagedOutput::HeldFiles::keep);
    server.reset();
    EXPECT_EQ(kept, std::set<std::size_t>{1});
    EXPECT_EQ(read_bytes(batch.dir.path() / "m.mission"), "Options\r\n{\r\n}\r\n");
    EXPECT_EQ(read_bytes(held), "old n.mission");
    batch.expect_n_unchanged_and_nothing_left();
#endif
}

}  // namespace
}  // namespace sortiemill
