#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/settings.h"
#include "data/settings_vocabulary.h"

namespace sortiemill::cli {

struct GenerateOptions {
    std::filesystem::path config{std::string(CONFIG_FILE)};
    std::optional<std::string> templates;
    std::optional<std::string> game_dir;
    std::optional<std::string> name;
    std::string date;
    std::optional<std::uint64_t> seed;
    std::optional<int> count;
    // Writes <name>.svg and <name>.txt of every mission of the run into this folder (never one of
    // the game's) and prints each summary after the paths written.
    std::optional<std::filesystem::path> preview;
    // Settings for this run only, over the settings file (which is never changed).
    std::optional<std::string> map;
    std::optional<std::string> period;
    std::optional<std::string> game_type;
    std::optional<std::string> side;      // "allies", "axis" or "both"
    std::vector<std::string> set;         // "KEY=VALUE", a key of MISSION or DEFAULT
    // One JSON document on the output for the whole run; progress and notes go to the error stream.
    bool json = false;
    // A rotation NAME_1 ... NAME_N (N: --count, default 2) for a server that holds one of them
    // open: a mission whose old file cannot be replaced keeps its old files, with a note.
    std::optional<std::string> rotate;
};

// The missions a rotation has when --count does not say.
inline constexpr int ROTATION_MISSIONS = 2;

// Sets the options' choices on `settings`, each checked as the settings file's value is; a
// refusal names the option, the value and what is allowed.
void apply_choices(const GenerateOptions& options, Settings& settings);

// Generates one mission, or `count` missions named NAME_1 ... NAME_N with consecutive seeds. Every
// mission is built and staged before any is put in place, so a failure writes nothing. Throws
// GenerationError; a preview folder inside the game folder is refused before anything is written.
// Progress goes to `out`, or with --json to `err` while `out` gets the JSON document.
void generate(const GenerateOptions& options, std::ostream& out, std::ostream& err);

}  // namespace sortiemill::cli
