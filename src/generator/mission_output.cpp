#include "generator/mission_output.h"

#include <algorithm>
#include <system_error>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/text_io.h"

namespace sortiemill {

StagedOutput::~StagedOutput() {
    for (const auto& file : staged_) {
        std::error_code ignored;
        std::filesystem::remove(file.temporary, ignored);
    }
}

RunMark& StagedOutput::run_in(const std::filesystem::path& folder) {
    for (const auto& run : runs_)
        if (run->folder() == folder) return *run;
    auto run = std::make_unique<RunMark>(folder);
    {
        const OutputFolderLock lock(folder);
        sweep_dead_runs(folder);
    }
    return *runs_.emplace_back(std::move(run));
}

void StagedOutput::stage_file(const std::filesystem::path& target, const std::string& bytes) {
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw GenerationError("output folder \"" + folder.string() + "\" does not exist");
    RunMark& run = run_in(folder);
    // A short name of its own rather than one made from the target's: a mission name as long as
    // the file system allows must not fail because its temporary name is longer.
    const auto temporary = run.next_file(RunMark::FileKind::temporary);
    staged_.push_back({temporary, target, &run});
    write_file_bytes(temporary, bytes);
}

void StagedOutput::stage(const GeneratedMission& mission) {
    stop_if_interrupted();
    stage_file(mission.mission_file, to_crlf(mission.mission_text));
    stage_file(mission.labels_file, encode_labels(mission.labels_text));
}

// Puts every staged file in place, or none, holding the lock of every folder written to (taken in
// the order of their names, so that two runs never wait for each other's second folder). On
// Windows a file that another program holds open (the game's server keeps its running mission
// open) cannot be replaced, so the old files are first moved aside one by one: when one of them
// cannot be, those already moved go back and nothing has changed. Only then do the new files take
// their places, and the old ones go. The run's mark lists every old file moved aside, so that if
// the run dies halfway the next run puts them back.
void StagedOutput::commit() {
    stop_if_interrupted();
    std::vector<std::filesystem::path> folders;
    for (const auto& run : runs_) folders.push_back(run->folder());
    std::sort(folders.begin(), folders.end());
    std::vector<OutputFolderLock> locks;
    locks.reserve(folders.size());
    for (const auto& folder : folders) locks.emplace_back(folder);

    struct Replaced {
        std::filesystem::path target;
        std::filesystem::path aside;
    };
    std::vector<Replaced> replaced;
    const auto restore = [&replaced] {
        for (const auto& file : replaced) {
            std::error_code ignored;
            std::filesystem::rename(file.aside, file.target, ignored);
        }
    };
    for (const auto& file : staged_) {
        std::error_code error;
        const auto status = std::filesystem::symlink_status(file.target, error);
        if (!std::filesystem::exists(status)) continue;
        if (!std::filesystem::is_regular_file(status)) {
            restore();
            throw GenerationError("cannot replace \"" + file.target.string() +
                                  "\": it is not a file; no file was changed");
        }
        const auto aside = file.run->next_file(RunMark::FileKind::aside);
        try {
            file.run->note_moved_aside(aside, file.target);
        } catch (const GenerationError&) {
            restore();
            throw;
        }
        std::filesystem::rename(file.target, aside, error);
        if (error) {
            restore();
            throw GenerationError("cannot replace \"" + file.target.string() + "\" (is it open in another program, " +
                                  "such as a game server running this mission?): " + error.message() +
                                  "; no file was changed");
        }
        replaced.push_back({file.target, aside});
    }
    for (auto& file : staged_) {
        std::error_code error;
        std::filesystem::rename(file.temporary, file.target, error);
        if (error) {
            for (const auto& placed : staged_) {
                if (&placed == &file) break;
                std::error_code ignored;
                std::filesystem::remove(placed.target, ignored);
            }
            restore();
            throw GenerationError("cannot write \"" + file.target.string() + "\": " + error.message() +
                                  "; no file was changed");
        }
    }
    for (auto& file : staged_) file.temporary.clear();
    staged_.clear();
    for (const auto& file : replaced) {
        std::error_code ignored;
        std::filesystem::remove(file.aside, ignored);
    }
}

}  // namespace sortiemill
