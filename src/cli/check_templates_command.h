#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

#include "data/settings_vocabulary.h"

namespace sortiemill::cli {

struct CheckTemplatesOptions {
    std::filesystem::path config{std::string(CONFIG_FILE)};
    std::optional<std::string> templates;  // default: the settings' template_path
    std::optional<std::string> map;        // default: every map
    std::optional<std::filesystem::path> reference;  // editor-saved missions to hold the templates against
};

// Checks the template contract for every map (or one) and every period its settings name, prints
// each problem as "<map> <period>: <what>", the notes, and then "<N> problems" or "OK: " and the
// maps and periods checked. Returns the exit status: 1 when there is any problem, 0 otherwise.
// Throws GenerationError when the settings cannot be read or the map is unknown.
int check_templates(const CheckTemplatesOptions& options, std::ostream& out);

}  // namespace sortiemill::cli
