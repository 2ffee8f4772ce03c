#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings.h"
#include "data/settings_vocabulary.h"

#include "generator/mission_record.h"
#include "generator/random_source.h"

namespace sortiemill {

// How messages name a date given to the generation rather than read from the settings.
inline constexpr std::string_view DATE_ARGUMENT = "the date argument";

// One request for a mission, built alike by the window, the command line and the tests.
struct GenerationRequest {
    // The settings of the run, read once by the caller (a batch shares them); a caller may set
    // values on them for this run only.
    Settings settings;
    std::string mission_name;
    // Folder of the template files as the settings write it (".\template\"): file names are
    // appended to it directly.
    std::string template_folder;
    // "dd.mm.yyyy"; empty takes the settings' MISSION date.
    std::string date;
    // How messages name where the mission name and a given date came from ("the option --name").
    // An empty mission_name_source names the settings key DEFAULT mission_name, which the window
    // saves before it generates.
    std::string mission_name_source;
    std::string date_source{DATE_ARGUMENT};
    // Replaces the settings' game folder (DEFAULT il2_path) for this run only.
    std::optional<std::string> game_folder;
    // Replaces the game-type folder under the game folder: the files go straight here.
    std::optional<std::filesystem::path> output_folder;
    // The creation time the briefing shows ("%Y-%m-%d %H:%M"); empty takes the local clock. Fixing
    // it makes a seed give the same labels file byte for byte.
    std::string created_at;
};

// A finished mission held in memory, with the files it is meant for.
struct GeneratedMission {
    std::filesystem::path mission_file;
    std::filesystem::path labels_file;
    std::string mission_text;  // LF line ends, 8-bit
    std::string labels_text;   // UTF-8, LF line ends
    MissionRecord record;      // what the generation knows beyond the text, for the preview
};

// The stages that build_mission runs once the settings are read (read_mission_settings), for
// callers that rehearse a generation without writing it. prepare_templates takes the date (empty:
// the settings' date; messages name a date given as `date_source`), reads the templates, resolves
// the period and cuts and joins the templates; run_stages then builds the mission and labels into
// `state.mission` and `state.labels`. Given a TemplateCache, prepare_templates reads and joins
// through it, so that missions made one after another share that work.
struct GenerationState;
class TemplateCache;
void prepare_templates(GenerationState& state, const std::string& date,
                       const std::string& date_source = std::string(DATE_ARGUMENT));
void prepare_templates(GenerationState& state, const std::string& date, const std::string& date_source,
                       TemplateCache& templates);
void run_stages(GenerationState& state);

// Runs every stage and returns the mission without writing anything.
GeneratedMission build_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress);
// The same for one mission of a batch: `templates` is shared by the batch's missions, so each
// template file is read once and each map and period joined once for all of them.
GeneratedMission build_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress,
                               TemplateCache& templates);

// Builds the mission and writes its two files; returns what was written.
GeneratedMission generate_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress);

// The window's entry: reads "config.ini" in the working directory, takes the process-wide random
// source, prints progress to standard output and writes the mission into the game's folder.
void GenerateMission(const std::string& mission_name, const std::string& template_folder,
                     const std::string& date = "");

}  // namespace sortiemill
