#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "frontend/user_dialogs.h"
#include "generator/mission_constructor.h"

namespace sortiemill::gui {

// Runs one generation: the mission name and the template folder, as GenerateMission takes them.
using GenerateFunction = std::function<void(const std::string& mission_name, const std::string& template_folder)>;

// What the window uses of the world around it. The defaults are the real ones; tests replace
// them to answer the dialogs and to stand in for the generator.
struct WindowServices {
    std::shared_ptr<UserDialogs> dialogs = std::make_shared<QtDialogs>();
    // The date is left to the settings file.
    GenerateFunction generate = [](const std::string& mission_name, const std::string& template_folder) {
        GenerateMission(mission_name, template_folder);
    };
    // How long the start-up waits for the published version.
    std::chrono::milliseconds version_timeout{3000};
};

}  // namespace sortiemill::gui
