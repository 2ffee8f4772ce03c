#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/folder.h"
#include "toolkit/held_file.h"

namespace sortiemill {

// The files a run keeps in an output folder besides the missions, all named so that they are
// recognised as ours and told apart by run:
//   ~sortiemill.lock              the folder's lock (OutputFolderLock)
//   ~sortiemill-<run>.run         the run's mark, held while the run lives; when the run puts its
//                                 files in place it holds the run's commit journal (CommitJournal)
//   ~sortiemill-<run>-<n>.tmp     a file the run wrote and has not yet put in place
//   ~sortiemill-<run>-<n>.old     an old file the run moved aside while replacing it
// <run> is 16 hexadecimal digits drawn from the system's random device, <n> a decimal number.
inline constexpr std::string_view OUTPUT_LOCK_NAME = "~sortiemill.lock";

// The lock of an output folder. A run holds it while it replaces its files there and while it
// sweeps what dead runs left, so two runs writing into one folder take turns and the files of a
// mission always come from one run. The lock file goes with the lock; a link at its name is
// never followed.
class OutputFolderLock {
public:
    static constexpr std::chrono::seconds PATIENCE{30};

    // Waits for the lock at most `patience`, stopping early when the run is interrupted. Throws
    // GenerationError naming the lock file when another run holds it all that time.
    explicit OutputFolderLock(const Folder& folder, std::chrono::milliseconds patience = PATIENCE);
    OutputFolderLock(OutputFolderLock&&) noexcept = default;
    OutputFolderLock& operator=(OutputFolderLock&&) noexcept = default;
    ~OutputFolderLock();

private:
    std::optional<HeldFile> file_;
};

// One file that a commit puts in place, by its names in the folder: the new file the run wrote,
// the name its old file moves to (none when there was no old file) and the file's own name.
struct Replacement {
    std::filesystem::path temporary;
    std::optional<std::filesystem::path> aside;
    std::filesystem::path target;
};

// What a run's mark records of its commit, written and flushed to the disk before the first
// rename: a line "<.tmp> <.old or -> <target>" for every file, then "done" once every new file is
// in place and flushed. It is all a sweep needs to make the folder whole after the run's death:
// without "done" every target gets its old file back (or loses the new file where there was none),
// with it only the old files go. A file of a name is never decided apart from the others.
struct CommitJournal {
    std::vector<Replacement> replacements;
    bool done = false;

    std::string text() const;
    // The journal in a dead run's mark. Every file it names must be a file of `run` and every
    // target a plain name of the folder that is not one of ours; otherwise nothing, with `fault`
    // saying which line broke the rule. A last line cut short (a run killed while writing it)
    // does not count.
    static std::optional<CommitJournal> read(std::string_view text, std::string_view run, std::string& fault);
};

// Makes a folder whole again after a commit that did not finish, as far as it got, file by file:
// an old file moved aside goes back to its name (over the new file, if that was put there), and a
// new file where there was no old one goes. Returns the number of files changed.
std::size_t roll_back(Folder& folder, const std::vector<Replacement>& replacements);

// A run's mark in one output folder, and the names of the run's files there.
class RunMark {
public:
    // Makes and holds a mark under a new run name. Throws GenerationError naming the file when
    // the folder cannot be written.
    explicit RunMark(const std::filesystem::path& folder);
    RunMark(RunMark&&) noexcept = default;
    RunMark& operator=(RunMark&&) noexcept = default;
    // The mark goes; files of the run still there stay for a later sweep.
    ~RunMark();

    Folder& folder() { return folder_; }
    const Folder& folder() const { return folder_; }
    const std::string& run() const { return run_; }
    // What a file of the run is for: written and not yet in place (".tmp"), or an old file moved
    // aside (".old").
    enum class FileKind { temporary, aside };
    // A fresh name for a file of the run (a name only, in the run's folder).
    std::filesystem::path next_file(FileKind kind);

    // Writes the journal of the run's commit into the mark and flushes it, the new files and the
    // folder to the disk. Throws GenerationError naming the mark.
    void begin_commit(std::vector<Replacement> replacements);
    const std::vector<Replacement>& replacements() const { return journal_.replacements; }
    // Notes that every new file is in place, once the folder is flushed.
    void end_commit();

private:
    Folder folder_;
    std::string run_;
    std::size_t files_ = 0;
    std::optional<HeldFile> mark_;
    CommitJournal journal_;
};

// What a sweep did and what it saw but left alone.
struct SweepReport {
    std::size_t changed = 0;  // files removed or put back
    std::vector<std::string> notes;
};

// Clears what runs that are no longer alive left in `folder`: their temporary files go, and a
// commit one of them left unfinished is rolled back as its journal says (finished: its old files
// go). Files of live runs and files that are not ours stay. A mark that is not provably a dead run
// of this user's, naming only its own run's files, is left as it is with a note, and so is an old
// file of a dead run that no mark lists. Call it while holding the folder's lock.
SweepReport sweep_dead_runs(Folder& folder);

}  // namespace sortiemill
