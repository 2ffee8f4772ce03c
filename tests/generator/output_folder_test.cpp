#include "generator/output_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "generator/mission_output.h"
#include "support/checks.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::TempDir;

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

TEST(OutputFolderLock, SecondHolderWaitsThenNamesTheLockAndTheLockFileGoesWithTheLock) {
    TempDir dir;
    {
        const OutputFolderLock first(dir.path());
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{std::string(OUTPUT_LOCK_NAME)});
        const std::string message =
            test::error_of([&] { OutputFolderLock second(dir.path(), std::chrono::milliseconds(100)); });
        EXPECT_THAT(message, HasSubstr("another run is writing into the folder \"" + dir.path().string() + "\""));
        EXPECT_THAT(message, HasSubstr((dir.path() / OUTPUT_LOCK_NAME).string()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // Free again: taken at once, also over a lock file that a killed run left behind.
    test::write_bytes(dir.path() / OUTPUT_LOCK_NAME, "");
    { const OutputFolderLock again(dir.path(), std::chrono::milliseconds(0)); }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A run's commit waits while another run holds the folder, and then puts its files in place: two
// runs never interleave the replacement of a mission and its labels.
TEST(OutputFolderLock, CommitWaitsWhileAnotherRunHoldsTheFolder) {
    TempDir dir;
    test::write_bytes(dir.path() / "m.mission", "old");
    StagedOutput output;
    output.stage({dir.path() / "m.mission", dir.path() / "m.eng", "new\n", "1:new\n", {}});

    std::optional<OutputFolderLock> other(std::in_place, dir.path());
    std::atomic<bool> committed{false};
    std::string failure;
    std::thread committer([&] {
        try {
            output.commit();
            committed = true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(committed);
    EXPECT_EQ(test::read_bytes(dir.path() / "m.mission"), "old");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "m.eng"));
    other.reset();
    committer.join();
    EXPECT_TRUE(committed) << failure;
    EXPECT_EQ(read_mission_file(dir.path() / "m.mission"), "new\n");
    EXPECT_EQ(read_labels_file(dir.path() / "m.eng"), "1:new\n");
}

// What dead runs leave goes; a live run's files, and files that only look like ours, stay.
TEST(SweepDeadRuns, RemovesDeadRunsFilesPutsBackTheirOldFilesAndLeavesTheRest) {
    TempDir dir;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        test::write_bytes(dir.path() / name, bytes);
    };
    // A run killed while replacing m and n: the old m lies aside with nothing in its place, the
    // new n is in place; and one of its new files never got there.
    const std::string dead = "~sortiemill-00000000000000d1";
    write(dead + ".run", dead + "-3.old m.mission\n" + dead + "-4.old n.mission\n" + dead +
                             "-5.old ../outside.mission\n");
    write(dead + "-1.tmp", "new m");
    write(dead + "-3.old", "old m");
    write(dead + "-4.old", "old n");
    write(dead + "-5.old", "not to be moved out of the folder");
    write("n.mission", "new n");
    // A run whose mark went before its last file did.
    write("~sortiemill-00000000000000e2-1.tmp", "orphan");
    // A live run.
    RunMark live(dir.path());
    const auto live_file = live.next_file(RunMark::FileKind::temporary);
    test::write_bytes(live_file, "live");
    // Not ours, or not quite our names.
    const std::vector<std::string> others{"~sortiemill-notes.txt", "m.tmp", "~sortiemill-0123-1.tmp",
                                          "~sortiemill-000000000000ABCD-1.tmp", "~sortiemill-00000000000000d1-x.tmp",
                                          "~sortiemill-00000000000000d1-1.tmp.txt"};
    for (const auto& name : others) write(name, "keep");

    EXPECT_EQ(sweep_dead_runs(dir.path()), 4u);

    std::set<std::string> expected(others.begin(), others.end());
    expected.insert({"m.mission", "n.mission", dead + "-5.old", live_file.filename().string(),
                     "~sortiemill-" + live.run() + ".run"});
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(test::read_bytes(dir.path() / "m.mission"), "old m");
    EXPECT_EQ(test::read_bytes(dir.path() / "n.mission"), "new n");
    EXPECT_EQ(test::read_bytes(live_file), "live");
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "outside.mission"));
}

TEST(RunMark, NamesAreShortOwnAndTheMarkGoesWithTheRun) {
    TempDir dir;
    std::string mark_name;
    {
        RunMark run(dir.path());
        EXPECT_EQ(run.run().size(), 16u);
        mark_name = "~sortiemill-" + run.run() + ".run";
        EXPECT_EQ(run.next_file(RunMark::FileKind::temporary).filename().string(), "~sortiemill-" + run.run() + "-1.tmp");
        EXPECT_EQ(run.next_file(RunMark::FileKind::aside).filename().string(), "~sortiemill-" + run.run() + "-2.old");
        EXPECT_NE(RunMark(dir.path()).run(), run.run());
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{mark_name});
        EXPECT_EQ(sweep_dead_runs(dir.path()), 0u) << "a held mark is a live run";
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{mark_name});
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace sortiemill
