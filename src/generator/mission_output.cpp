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

void StagedOutput::commit() {
    for (auto& file : staged_) {
        std::error_code error;
        std::filesystem::rename(file.temporary, file.target, error);
        if (error)
            throw GenerationError("cannot write \"" + file.target.string() + "\": " + error.message());
        file.temporary.clear();
    }
    staged_.clear();
}

}  // namespace sortiemill
