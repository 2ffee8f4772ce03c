#pragma once

#include <filesystem>
#include <vector>

#include "generator/mission_constructor.h"

namespace sortiemill {

// Writes missions so that no failure ever leaves half of one behind: stage() writes both files of
// a mission to temporary files in its output folder; commit() renames every staged file into
// place. Whatever was staged and not committed is removed when the object goes, and files of the
// same names stay untouched until commit().
class StagedOutput {
public:
    StagedOutput() = default;
    StagedOutput(const StagedOutput&) = delete;
    StagedOutput& operator=(const StagedOutput&) = delete;
    ~StagedOutput();

    // Throws GenerationError naming the folder when the output folder does not exist, or the file
    // when it cannot be written.
    void stage(const GeneratedMission& mission);
    void commit();

private:
    struct StagedFile {
        std::filesystem::path temporary;
        std::filesystem::path target;
    };
    void stage_file(const std::filesystem::path& target, const std::string& bytes);

    std::vector<StagedFile> staged_;
};

}  // namespace sortiemill
