/*
 * Writes the input to a settings file, builds a mission from it in memory and runs the labels and
 * mission checks on the result. A refusal by build_mission ends the run quietly; once a mission
 * exists, any problem found in it becomes a PropertyFailure. The labels are checked first because
 * the mission check needs their numbers.
 */
#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "check/labels_check.h"
#include "check/mission_check.h"
#include "generator/mission_constructor.h"
#include "harnesses.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::fuzz {
namespace {

// A folder of this process for the settings file, removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        // The random suffix keeps fuzzing processes that run side by side out of each other's
        // settings file.
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / ("sortiemill-fuzz-" + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace

void generation_from_settings(std::string_view input) {
    // One folder serves all calls in the process, and each call overwrites the settings file of
    // the one before.
    static const ScratchFolder scratch;
    const std::filesystem::path settings = scratch.path() / "config.ini";
    write_file_bytes(settings, input);

    GenerationRequest request;
    request.settings = Settings::read(settings);
    request.mission_name = "Fuzz";
    request.template_folder = std::string(SORTIEMILL_FIXTURES_DIR) + "/";
    request.output_folder = scratch.path();
    request.created_at = "2026-12-15 12:00";
    // The fixed seed makes the input the only thing that varies, so a saved failure can be
    // replayed.
    RandomSource random(1);
    std::ostringstream progress;
    GeneratedMission mission;
    try {
        mission = build_mission(request, random, progress);
    } catch (const GenerationError&) {
        return;
    }

    std::string labels_bytes;
    try {
        labels_bytes = encode_labels(mission.labels_text);
    } catch (const GenerationError& error) {
        throw PropertyFailure(std::string("an accepted settings file gives labels that cannot be written: ") +
                              error.what());
    }
    const LabelsCheck labels = check_labels(labels_bytes, "Fuzz.eng");
    // The message is built even when the check holds, so front() needs the guard against an empty
    // list. The numbers must be present before they are dereferenced below.
    require(labels.problems.empty() && labels.numbers.has_value(),
            "an accepted settings file gives a faulty labels file: " +
                (labels.problems.empty() ? std::string("no label numbers") : labels.problems.front().message));
    const MissionCheck check = check_mission(to_crlf(mission.mission_text), LabelNumbers{*labels.numbers, "Fuzz.eng"});
    require(check.problems.empty(), "an accepted settings file gives a mission that validate refuses: " +
                                        (check.problems.empty() ? std::string() : describe(check.problems.front())));
}

}  // namespace sortiemill::fuzz
