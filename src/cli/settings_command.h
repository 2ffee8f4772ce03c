#pragma once

#include <filesystem>
#include <iosfwd>

namespace sortiemill::cli {

struct SettingsOptions {
    std::filesystem::path config{"config.ini"};
};

// Prints every key of the settings file from the key table: its section, what it means, the
// values it allows (with the names the window shows) and its value in the given file. Throws
// GenerationError when the file cannot be read.
void print_settings(const SettingsOptions& options, std::ostream& out);

}  // namespace sortiemill::cli
