#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "generator/mission_constructor.h"
#include "generator/output_folder.h"

namespace sortiemill {

// Writes missions so that no failure ever leaves half of one behind: stage() writes both files of
// a mission to temporary files in its output folder; commit() renames every staged file into
// place. Whatever was staged and not committed is removed when the object goes, and files of the
// same names stay untouched until commit().
//
// In each output folder the run keeps a mark while it lives (RunMark). The first time it writes
// into a folder it sweeps away what runs that died there left; commit() holds the folder's lock,
// so that two runs writing into one folder replace their files one after the other.
class StagedOutput {
public:
    StagedOutput() = default;
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;
    ~StagedOutput();

    // Throws GenerationError naming the folder when the output folder does not exist, or the file
    // when it cannot be written; RunInterrupted when the run was asked to stop.
    void stage(const GeneratedMission& mission);
    void commit();

private:
    struct StagedFile {
        std::filesystem::path temporary;
        std::filesystem::path target;
        RunMark* run;
    };
    RunMark& run_in(const std::filesystem::path& folder);
    void stage_file(const std::filesystem::path& target, const std::string& bytes);

    // Stable addresses: staged files point at their folder's mark.
    std::vector<std::unique_ptr<RunMark>> runs_;
    std::vector<StagedFile> staged_;
};

}  // namespace sortiemill
