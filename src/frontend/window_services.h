#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "frontend/user_dialogs.h"
#include "generator/mission_constructor.h"
#include "generator/random_source.h"
#include "preview/mission_preview.h"

namespace sortiemill::gui {

// Runs one generation: the mission name and the template folder, as GenerateMission takes them.
// Returns the mission's preview, when there is one to show.
using GenerateFunction =
    std::function<std::optional<MissionPreview>(const std::string& mission_name, const std::string& template_folder)>;

// The window's generation: what GenerateMission does (the settings file in the working directory,
// the date from it, progress on standard output, the mission written into the game's folder),
// with a seed drawn from the system that the preview shows.
std::optional<MissionPreview> generate_with_preview(const std::string& mission_name, const std::string& template_folder);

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
