#include "generator/mission_output.h"

#include <random>
#include <system_error>

#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

// A name beside the target that no other run picks: the target's name, a marker and a random
// number from the system (never from the generation's random source, whose draws stay untouched).
std::filesystem::path temporary_beside(const std::filesystem::path& target) {
    static std::random_device device;
    std::filesystem::path temporary;
    do {
        temporary = target;
        temporary += ".~sortiemill-" + std::to_string(device());
    } while (std::filesystem::exists(temporary));
    return temporary;
}

}  // namespace

StagedOutput::~StagedOutput() {
    for (const auto& file : staged_) {
        std::error_code ignored;
        std::filesystem::remove(file.temporary, ignored);
    }
}

void StagedOutput::stage_file(const std::filesystem::path& target, const std::string& bytes) {
    const auto folder = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw GenerationError("output folder \"" + folder.string() + "\" does not exist");
    const auto temporary = temporary_beside(target);
    staged_.push_back({temporary, target});
    write_file_bytes(temporary, bytes);
}

void StagedOutput::stage(const GeneratedMission& mission) {
    stage_file(mission.mission_file, to_crlf(mission.mission_text));
    stage_file(mission.labels_file, encode_labels(mission.labels_text));
}

// Puts every staged file in place, or none. On Windows a file that another program holds open
// (the game's server keeps its running mission open) cannot be replaced, so the old files are first
// moved aside one by one: when one of them cannot be, those already moved go back and nothing has
// changed. Only then do the new files take their places, and the old ones go.
void StagedOutput::commit() {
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
        const auto aside = temporary_beside(file.target);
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
