/*
 * Runs one generation from the saved settings and returns the written files with a preview when
 * one could be made. Errors in reading the settings or generating reach the caller; a standard
 * exception from the preview only adds a progress line. A second function turns a path into text
 * for display.
 */
#include "frontend/window_services.h"

#include <exception>
#include <ostream>
#include <system_error>

#include <QDir>

namespace sortiemill::gui {

CreatedMission generate_with_preview(const std::string& mission_name, const std::string& template_folder,
                                     std::ostream& progress) {
    GenerationRequest request;
    request.settings = Settings::read(std::string(CONFIG_FILE));  // as the window saved it just now
    request.mission_name = mission_name;
    request.template_folder = template_folder;
    const std::uint64_t seed = RandomSource::system_seed();
    RandomSource random(seed);
    GeneratedMission mission = generate_mission(request, random, progress);
    // Recorded before the mission goes to preview_mission, so that the preview can show the seed.
    mission.record.seed = seed;
    CreatedMission created{mission.mission_file, mission.labels_file, std::nullopt};
    // The mission is written: a preview that cannot be made only leaves the preview out.
    try {
        created.preview = preview_mission(mission);
    } catch (const std::exception& error) {
        progress << "No preview: " << error.what() << std::endl;
    }
    return created;
}

QString shown_path(const std::filesystem::path& path) {
    // With an error code absolute() reports failure instead of throwing, and the path is then
    // shown as it was given.
    std::error_code unknown;
    const std::filesystem::path full = std::filesystem::absolute(path, unknown);
    return QDir::toNativeSeparators(QString::fromStdU16String((unknown ? path : full).u16string()));
}

}  // namespace sortiemill::gui
