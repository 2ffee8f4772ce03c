#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/held_file.h"

namespace sortiemill {

// The files a run keeps in an output folder besides the missions, all named so that they are
// recognised as ours and told apart by run:
//   ~sortiemill.lock              the folder's lock (OutputFolderLock)
//   ~sortiemill-<run>.run         the run's mark, held while the run lives; it lists the old files
//                                 the run moved aside, a line "<.old file> <file's name>" each
//   ~sortiemill-<run>-<n>.tmp     a file the run wrote and has not yet put in place
//   ~sortiemill-<run>-<n>.old     an old file the run moved aside while replacing it
// <run> is 16 hexadecimal digits drawn from the system's random device, <n> a decimal number.
inline constexpr std::string_view OUTPUT_LOCK_NAME = "~sortiemill.lock";

// The lock of an output folder. A run holds it while it replaces its files there and while it
// sweeps what dead runs left, so two runs writing into one folder take turns and the files of a
// mission always come from one run. The lock file goes with the lock.
class OutputFolderLock {
public:
    static constexpr std::chrono::seconds PATIENCE{30};

    // Waits for the lock at most `patience`, stopping early when the run is interrupted. Throws
    // GenerationError naming the lock file when another run holds it all that time.
    explicit OutputFolderLock(const std::filesystem::path& folder,
                              std::chrono::milliseconds patience = PATIENCE);
    OutputFolderLock(OutputFolderLock&&) noexcept = default;
    OutputFolderLock& operator=(OutputFolderLock&&) noexcept = default;
    ~OutputFolderLock();

private:
    std::optional<HeldFile> file_;
};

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

    const std::filesystem::path& folder() const { return folder_; }
    const std::string& run() const { return run_; }
    // What a file of the run is for: written and not yet in place (".tmp"), or an old file moved
    // aside (".old").
    enum class FileKind { temporary, aside };
    // A fresh name for a file of the run.
    std::filesystem::path next_file(FileKind kind);
    // Notes in the mark that the old file `target` now lies at `aside` (a name from next_file),
    // so that a sweep after the run's death can put it back.
    void note_moved_aside(const std::filesystem::path& aside, const std::filesystem::path& target);

private:
    std::filesystem::path folder_;
    std::string run_;
    std::size_t files_ = 0;
    std::optional<HeldFile> mark_;
};

// Clears what runs that are no longer alive left in `folder`: their temporary files go, and an old
// file that one of them had moved aside goes back to its place when no file took that place
// (otherwise it goes too). Files of live runs and files that are not ours stay. Call it while
// holding the folder's lock. Returns the number of files removed or put back.
std::size_t sweep_dead_runs(const std::filesystem::path& folder);

}  // namespace sortiemill
