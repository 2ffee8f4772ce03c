#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "frontend/user_dialogs.h"
#include "generator/mission_constructor.h"
#include "generator/random_source.h"
#include "preview/mission_preview.h"

namespace sortiemill::gui {

// A mission the window's generation wrote: its two files, and its preview when there is one.
struct CreatedMission {
    std::filesystem::path mission_file;
    std::filesystem::path labels_file;
    std::optional<MissionPreview> preview;
};

// Runs one generation: the mission name and the template folder, as GenerateMission takes them,
// with progress lines on `progress`. It runs on a worker thread, where stop_if_interrupted()
// answers the window's Cancel (RunCancelled).
using GenerateFunction = std::function<CreatedMission(const std::string& mission_name,
                                                      const std::string& template_folder, std::ostream& progress)>;

// The window's generation: what GenerateMission does (the settings file in the working directory,
// the date from it, the mission written into the game's folder), with a seed drawn from the system
// that the preview shows.
CreatedMission generate_with_preview(const std::string& mission_name, const std::string& template_folder,
                                     std::ostream& progress);

// A path as the system writes it (backslashes on Windows), for the user to read.
QString shown_path(const std::filesystem::path& path);

// What the window uses of the world around it. The defaults are the real ones; tests replace
// them to answer the dialogs and to stand in for the generator.
struct WindowServices {
    std::shared_ptr<UserDialogs> dialogs = std::make_shared<QtDialogs>();
    // The date is left to the settings file.
    GenerateFunction generate = generate_with_preview;
    // How long the start-up waits for the published version.
    std::chrono::milliseconds version_timeout{3000};
};

}  // namespace sortiemill::gui
