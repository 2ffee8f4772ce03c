#pragma once

#include <filesystem>
#include <iosfwd>
#include <functional>
#include <memory>
#include <set>
#include <system_error>
#include <string>
#include <string_view>
#include <vector>

#include "generator/mission_constructor.h"
#include "generator/output_folder.h"

namespace sortiemill {

// Writes missions so that no failure ever leaves half of one behind: stage() writes both files of
// a mission to new temporary files in its output folder, flushed to the disk; commit() renames
// every staged file into place. Whatever was staged and not committed is removed when the object
// goes, and files of the same names stay untouched until commit().
//
// In each output folder the run keeps a mark while it lives (RunMark). The first time it writes
// into a folder it sweeps away what runs that died there left, and commit() sweeps again holding
// the folder's lock, so that two runs writing into one folder replace their files one after the
// other and a commit that a dead run left unfinished is rolled back before the next one starts.
class StagedOutput {
public:
    // Notes of the sweeps (marks and old files left alone) go to `notes` as "note: ..." lines.
    explicit StagedOutput(std::ostream* notes = nullptr) : notes_(notes) {}
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;
    ~StagedOutput();

    // Throws GenerationError naming the folder when the output folder does not exist, or the file
    // when it cannot be written; RunInterrupted when the run was asked to stop. Returns the
    // mission's number in this output (0, 1, ...): its files are put in place or kept together.
    std::size_t stage(const GeneratedMission& mission);
    // Any other file that is to take its place together with the missions (a preview), with the
    // mission it belongs to, when it belongs to one.
    void stage_file(const std::filesystem::path& target, std::string_view bytes,
                    std::optional<std::size_t> mission = std::nullopt);

    // What commit() does when an old file cannot be moved aside (on Windows: another program, such
    // as a game server running the mission, holds it open).
    enum class HeldFiles {
        fail,  // nothing changes, and commit() throws GenerationError naming the file
        keep,  // the mission keeps its old files, both of them, with a note; the others go ahead
    };
    // Puts the staged files in place. Returns the numbers of the missions kept as they were.
    std::set<std::size_t> commit(HeldFiles held = HeldFiles::fail);

    // How an old file is moved aside from its name, in place of the folder's rename; for tests
    // that make a file held open where no system refuses to move it.
    using MoveAside = std::function<void(Folder& folder, const std::filesystem::path& from,
                                         const std::filesystem::path& to, std::error_code& error)>;
    void move_aside_with(MoveAside move) { move_aside_ = std::move(move); }

private:
    struct StagedFile {
        std::filesystem::path temporary;  // names in the run's folder
        std::filesystem::path target;
        RunMark* run;
        std::optional<std::size_t> mission;
    };
    RunMark& run_in(const std::filesystem::path& folder);
    void report(const SweepReport& sweep);
    // Puts back what the commit changed so far in every folder.
    void roll_back_all();

    std::ostream* notes_;
    std::set<std::string> noted_;  // each note once, though the folder is swept again at commit()
    // Stable addresses: staged files point at their folder's mark.
    std::vector<std::unique_ptr<RunMark>> runs_;
    std::vector<StagedFile> staged_;
    std::size_t missions_ = 0;
    MoveAside move_aside_;
};

}  // namespace sortiemill
