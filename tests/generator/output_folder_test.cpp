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

using test::names_in;

// A link at `link` to `target`; false where the system lets nobody without special rights make
// one (Windows).
bool plant_link(const std::filesystem::path& target, const std::filesystem::path& link) {
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return !error;
}

TEST(OutputFolderLock, SecondHolderWaitsThenNamesTheLockAndTheLockFileGoesWithTheLock) {
    TempDir dir;
    const Folder folder(dir.path());
    {
        const OutputFolderLock first(folder);
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{std::string(OUTPUT_LOCK_NAME)});
        const std::string message =
            test::error_of([&] { OutputFolderLock second(folder, std::chrono::milliseconds(100)); });
        EXPECT_THAT(message, HasSubstr("another run is writing into the folder \"" + dir.path().string() + "\""));
        EXPECT_THAT(message, HasSubstr((dir.path() / OUTPUT_LOCK_NAME).string()));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
    // Free again: taken at once, also over a lock file that a killed run left behind.
    test::write_bytes(dir.path() / OUTPUT_LOCK_NAME, "");
    { const OutputFolderLock again(folder, std::chrono::milliseconds(0)); }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A link planted at the lock's name, leading to a file that does not exist yet: the lock is not
// taken through it, and nothing is made where it leads.
TEST(OutputFolderLock, NeverFollowsALinkAtItsName) {
    TempDir dir;
    const auto folder_path = dir.path() / "missions";
    std::filesystem::create_directories(folder_path);
    const auto outside = dir.path() / "elsewhere.txt";
    if (!plant_link(outside, folder_path / OUTPUT_LOCK_NAME)) GTEST_SKIP() << "no links on this system";
#ifdef _WIN32
    // Windows holds the link itself, which leads nowhere it could write.
    { const OutputFolderLock lock(Folder(folder_path), std::chrono::milliseconds(0)); }
#else
    const std::string message =
        test::error_of([&] { const OutputFolderLock lock(Folder(folder_path), std::chrono::milliseconds(0)); });
    EXPECT_THAT(message, HasSubstr((folder_path / OUTPUT_LOCK_NAME).string()));
    EXPECT_THAT(message, HasSubstr("link"));
#endif
    EXPECT_FALSE(std::filesystem::exists(outside));
}

// A run's commit waits while another run holds the folder, and then puts its files in place: two
// runs never interleave the replacement of a mission and its labels.
TEST(OutputFolderLock, CommitWaitsWhileAnotherRunHoldsTheFolder) {
    TempDir dir;
    test::write_bytes(dir.path() / "m.mission", "old");
    StagedOutput output;
    output.stage({dir.path() / "m.mission", dir.path() / "m.eng", "new\n", "1:new\n", {}});

    const Folder folder(dir.path());
    std::optional<OutputFolderLock> other(std::in_place, folder);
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

// Someone who sees the run's mark appear plants links at the run's next temporary names, leading
// to files outside the folder: the run passes those names over, the files outside stay as they
// were, and what takes the mission's place is the run's own file.
TEST(StagedOutputInAHostileFolder, LinksPlantedAtTheNextTemporaryNamesArePassedOver) {
    TempDir dir;
    const auto folder = dir.path() / "missions";
    std::filesystem::create_directories(folder);
    StagedOutput output;
    output.stage({folder / "a.mission", folder / "a.eng", "a\n", "1:a\n", {}});
    std::string run;
    for (const auto& name : names_in(folder))
        if (name.ends_with(".run")) run = name.substr(0, name.size() - 4);
    ASSERT_FALSE(run.empty());

    std::vector<std::filesystem::path> outside;
    for (int n = 3; n <= 6; ++n) {
        outside.push_back(dir.path() / ("precious-" + std::to_string(n)));
        test::write_bytes(outside.back(), "precious");
        if (!plant_link(outside.back(), folder / (run + "-" + std::to_string(n) + ".tmp")))
            GTEST_SKIP() << "no links on this system";
    }
    output.stage({folder / "b.mission", folder / "b.eng", "b\n", "1:b\n", {}});
    output.commit();

    for (const auto& file : outside) EXPECT_EQ(test::read_bytes(file), "precious") << file;
    for (const char* name : {"a.mission", "a.eng", "b.mission", "b.eng"})
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / name))) << name;
    EXPECT_EQ(read_mission_file(folder / "b.mission"), "b\n");
    EXPECT_EQ(read_labels_file(folder / "b.eng"), "1:b\n");
}

// Mission m and its labels, old and new, and a dead run's journal of replacing both, in the folder
// state the run leaves when it dies after `renames` of its four renames (both old files aside,
// then both new files in place), with or without the journal's closing "done".
struct InterruptedCommit {
    static constexpr const char* RUN = "00000000000000d1";
    TempDir dir;
    std::filesystem::path at(const std::string& name) const { return dir.path() / name; }
    static std::string file(int n, const char* extension) {
        return std::string("~sortiemill-") + RUN + "-" + std::to_string(n) + extension;
    }

    InterruptedCommit(int renames, bool done) {
        const std::vector<Replacement> replacements{{file(1, ".tmp"), file(3, ".old"), "m.mission"},
                                                    {file(2, ".tmp"), file(4, ".old"), "m.eng"}};
        test::write_bytes(at(std::string("~sortiemill-") + RUN + ".run"), CommitJournal{replacements, done}.text());
        test::write_bytes(at("m.mission"), "old mission");
        test::write_bytes(at("m.eng"), "old labels");
        test::write_bytes(at(file(1, ".tmp")), "new mission");
        test::write_bytes(at(file(2, ".tmp")), "new labels");
        const std::pair<std::string, std::string> steps[] = {{"m.mission", file(3, ".old")},
                                                             {"m.eng", file(4, ".old")},
                                                             {file(1, ".tmp"), "m.mission"},
                                                             {file(2, ".tmp"), "m.eng"}};
        for (int i = 0; i < renames; ++i) std::filesystem::rename(at(steps[i].first), at(steps[i].second));
    }
};

// A run killed (or a machine that lost power) between the renames of a mission and its labels:
// the sweep never lets the pair come from two runs. Unfinished, both old files come back; once
// the journal says every new file is in place, both new files stay.
TEST(SweepDeadRuns, APairInterruptedBetweenItsRenamesComesBackWhole) {
    for (int renames = 0; renames <= 4; ++renames) {
        for (const bool done : {false, true}) {
            if (done && renames < 4) continue;  // "done" is written only after the last rename
            SCOPED_TRACE("renames " + std::to_string(renames) + (done ? ", done" : ""));
            InterruptedCommit folder_state(renames, done);
            Folder folder(folder_state.dir.path());
            const SweepReport report = sweep_dead_runs(folder);
            EXPECT_EQ(names_in(folder_state.dir.path()), (std::set<std::string>{"m.eng", "m.mission"}));
            const std::string made = done ? "new" : "old";
            EXPECT_EQ(test::read_bytes(folder_state.at("m.mission")), made + " mission");
            EXPECT_EQ(test::read_bytes(folder_state.at("m.eng")), made + " labels");
            EXPECT_TRUE(report.notes.empty()) << report.notes.front();
        }
    }
}

// A commit that put a new pair where there was none: killed halfway, neither new file stays.
TEST(SweepDeadRuns, ANewPairInterruptedHalfwayGoesWhole) {
    TempDir dir;
    const std::string run = "~sortiemill-00000000000000d2";
    const std::vector<Replacement> replacements{{run + "-1.tmp", std::nullopt, "n.mission"},
                                                {run + "-2.tmp", std::nullopt, "n.eng"}};
    test::write_bytes(dir.path() / (run + ".run"), CommitJournal{replacements, false}.text());
    test::write_bytes(dir.path() / "n.mission", "new mission, put in place");
    test::write_bytes(dir.path() / (run + "-2.tmp"), "new labels, not yet");
    test::write_bytes(dir.path() / "other.mission", "not the run's");
    Folder folder(dir.path());
    EXPECT_EQ(sweep_dead_runs(folder).changed, 2u);
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"other.mission"});
}

// What dead runs leave goes; a live run's files, and files that only look like ours, stay.
TEST(SweepDeadRuns, RemovesDeadRunsFilesAndLeavesTheRest) {
    TempDir dir;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        test::write_bytes(dir.path() / name, bytes);
    };
    // A run killed before its commit, whose journal's last line was cut short: nothing of it counts.
    const std::string dead = "~sortiemill-00000000000000d1";
    write(dead + ".run", dead + "-1.tmp - m.mission\n" + dead + "-2.tmp " + dead + "-");
    write(dead + "-1.tmp", "new m");
    write(dead + "-2.tmp", "new n");
    write("n.mission", "old n");
    // A run whose mark went before its last file did.
    write("~sortiemill-00000000000000e2-1.tmp", "orphan");
    // A live run.
    RunMark live(dir.path());
    const auto live_file = live.next_file(RunMark::FileKind::temporary);
    test::write_bytes(dir.path() / live_file, "live");
    const auto live_aside = live.next_file(RunMark::FileKind::aside);
    test::write_bytes(dir.path() / live_aside, "live old");
    // Not ours, or not quite our names.
    const std::vector<std::string> others{"~sortiemill-notes.txt", "m.tmp", "~sortiemill-0123-1.tmp",
                                          "~sortiemill-000000000000ABCD-1.tmp", "~sortiemill-00000000000000d1-x.tmp",
                                          "~sortiemill-00000000000000d1-1.tmp.txt"};
    for (const auto& name : others) write(name, "keep");

    Folder folder(dir.path());
    const SweepReport report = sweep_dead_runs(folder);
    EXPECT_EQ(report.changed, 3u);
    EXPECT_TRUE(report.notes.empty()) << report.notes.front();

    std::set<std::string> expected(others.begin(), others.end());
    expected.insert({"n.mission", live_file.string(), live_aside.string(), "~sortiemill-" + live.run() + ".run"});
    EXPECT_EQ(names_in(dir.path()), expected);
    EXPECT_EQ(test::read_bytes(dir.path() / "n.mission"), "old n");
    EXPECT_EQ(test::read_bytes(dir.path() / live_file), "live");
}

// A mark that names anything but its own run's files, or targets outside the folder or among our
// own names, is not a dead run's journal: the sweep leaves it and everything it names alone, and
// says so. A live run's old file that a forged mark names stays where the live run put it.
TEST(SweepDeadRuns, AForgedMarkIsLeftAloneWithANote) {
    const std::string forger = "~sortiemill-00000000000000f0";
    const std::string live_old = "~sortiemill-00000000000000a1-2.old";
    const std::vector<std::string> forged_lines{
        forger + "-1.tmp " + live_old + " m.mission",          // another run's old file
        "~sortiemill-00000000000000a1-1.tmp - m.mission",      // another run's new file
        forger + "-1.tmp " + forger + "-2.old ../outside.mission",  // out of the folder
        forger + "-1.tmp - ~sortiemill.lock",                  // our own lock
        forger + "-1.tmp - " + live_old,                       // a run file as a target
        forger + "-3.old " + forger + "-2.old m.mission",     // kinds swapped
        forger + "-1.tmp " + forger + "-2.old",                // a field missing
        "done",                                                // anything after "done"
    };
    for (std::size_t i = 0; i < forged_lines.size(); ++i) {
        SCOPED_TRACE(forged_lines[i]);
        TempDir dir;
        const std::string journal = i + 1 == forged_lines.size() ? "done\n" + forger + "-1.tmp - m.mission\n"
                                                                 : forged_lines[i] + "\n";
        test::write_bytes(dir.path() / (forger + ".run"), journal);
        test::write_bytes(dir.path() / (forger + "-1.tmp"), "forged");
        test::write_bytes(dir.path() / (forger + "-2.old"), "forged old");
        Folder folder(dir.path());
        const auto live_mark =
            HeldFile::try_hold(folder, "~sortiemill-00000000000000a1.run", HeldFile::Open::create_new);
        test::write_bytes(dir.path() / live_old, "live run's old m");
        test::write_bytes(dir.path() / "m.mission", "live run's new m");
        const auto before = names_in(dir.path());

        const SweepReport report = sweep_dead_runs(folder);
        EXPECT_EQ(report.changed, 0u);
        EXPECT_EQ(names_in(dir.path()), before);
        EXPECT_EQ(test::read_bytes(dir.path() / live_old), "live run's old m");
        EXPECT_EQ(test::read_bytes(dir.path() / "m.mission"), "live run's new m");
        EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "outside.mission"));
        ASSERT_EQ(report.notes.size(), 1u);
        EXPECT_THAT(report.notes.front(), HasSubstr("the mark \"" + (dir.path() / (forger + ".run")).string() +
                                                    "\" was left as it is"));
        EXPECT_THAT(report.notes.front(), HasSubstr("line "));
    }
}

// An old file that a run which ended moved aside, and that no mark lists, is not removed (it may
// be the only copy of a mission) but reported, at every sweep until someone looks at it.
TEST(SweepDeadRuns, ADeadRunsOldFileThatNoMarkListsIsReported) {
    TempDir dir;
    const std::string old_file = "~sortiemill-00000000000000e3-4.old";
    test::write_bytes(dir.path() / old_file, "the only copy of an old mission");
    Folder folder(dir.path());
    for (int sweep = 0; sweep < 2; ++sweep) {
        const SweepReport report = sweep_dead_runs(folder);
        EXPECT_EQ(report.changed, 0u);
        ASSERT_EQ(report.notes.size(), 1u);
        EXPECT_EQ(report.notes.front(), "the old file \"" + (dir.path() / old_file).string() +
                                            "\" was moved aside by a run that ended, and no mark tells where "
                                            "it belongs; it was left as it is");
    }
    EXPECT_EQ(test::read_bytes(dir.path() / old_file), "the only copy of an old mission");
}

TEST(RunMark, NamesAreShortOwnAndTheMarkGoesWithTheRun) {
    TempDir dir;
    std::string mark_name;
    {
        RunMark run(dir.path());
        EXPECT_EQ(run.run().size(), 16u);
        mark_name = "~sortiemill-" + run.run() + ".run";
        EXPECT_EQ(run.next_file(RunMark::FileKind::temporary).string(), "~sortiemill-" + run.run() + "-1.tmp");
        EXPECT_EQ(run.next_file(RunMark::FileKind::aside).string(), "~sortiemill-" + run.run() + "-2.old");
        EXPECT_NE(RunMark(dir.path()).run(), run.run());
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{mark_name});
        Folder folder(dir.path());
        EXPECT_EQ(sweep_dead_runs(folder).changed, 0u) << "a held mark is a live run";
        EXPECT_EQ(names_in(dir.path()), std::set<std::string>{mark_name});
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// A journal that a run wrote reads back the same; a last line cut short does not count.
TEST(CommitJournal, ReadsBackWhatARunWrote) {
    const std::string run = "0123456789abcdef";
    const std::string prefix = "~sortiemill-" + run;
    const CommitJournal written{{{prefix + "-1.tmp", prefix + "-3.old", "Mission with blanks.mission"},
                                 {prefix + "-2.tmp", std::nullopt, "Mission with blanks.eng"}},
                                true};
    std::string fault;
    const auto read = CommitJournal::read(written.text(), run, fault);
    ASSERT_TRUE(read) << fault;
    EXPECT_TRUE(read->done);
    ASSERT_EQ(read->replacements.size(), 2u);
    EXPECT_EQ(read->replacements[0].target, "Mission with blanks.mission");
    EXPECT_EQ(read->replacements[0].aside, std::filesystem::path(prefix + "-3.old"));
    EXPECT_FALSE(read->replacements[1].aside);

    const auto cut = CommitJournal::read(written.text().substr(0, written.text().size() - 3), run, fault);
    ASSERT_TRUE(cut);
    EXPECT_FALSE(cut->done);
    EXPECT_EQ(cut->replacements.size(), 2u);
}

}  // namespace
}  // namespace sortiemill
