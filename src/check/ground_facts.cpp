/*
 * Reads the ground of one mission text, or of the mission files below a folder, into GroundFacts.
 * The layout scan hands the fields to a PlayCheck, which is then asked for the height map, runways
 * and bridges; landscape_of cuts the landscape name out of the height map's path.
 */
#include "check/ground_facts.h"

#include <algorithm>
#include <cctype>
#include <system_error>

#include "check/mission_layout.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {

GroundFacts read_ground_facts(std::string_view mission_text) {
    PlayCheck scan;
    std::vector<MissionProblem> ignored, indentation;
    // The scan has to come before the return: its field calls fill `scan`, and runways and bridges
    // need the block list it gives back.
    const std::vector<LayoutBlock> blocks = scan_mission_layout(mission_text, ignored, indentation, scan);
    return {"", landscape_of(scan.height_map()), scan.runways(blocks), scan.bridges(blocks)};
}

std::string landscape_of(std::string_view height_map) {
    constexpr std::string_view marker = "LANDSCAPE_";
    const std::size_t at = height_map.find(marker);
    if (at == std::string_view::npos) return {};
    std::string_view name = height_map.substr(at + marker.size());
    const std::size_t end = name.find_first_of("_\\/");
    // A name that nothing ends counts as no name: "LANDSCAPE_Stalin" alone gives an empty result.
    if (end == std::string_view::npos) return {};
    return std::string(name.substr(0, end));
}

std::vector<GroundFacts> read_reference_ground(const std::filesystem::path& folder) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw GenerationError("reference folder \"" + folder.string() + "\" does not exist");
    std::vector<std::filesystem::path> files;
    for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
         !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
        std::string extension = entry->path().extension().string();
        std::ranges::transform(extension, extension.begin(), [](unsigned char c) { return std::tolower(c); });
        if (entry->is_regular_file() && extension == ".mission") files.push_back(entry->path());
    }
    // A failed open or increment ends the loop early, so without this test a partial list would
    // pass for the whole folder.
    if (error) throw GenerationError("reference folder \"" + folder.string() + "\" cannot be read: " + error.message());
    // Directory iteration has no defined order; sorting gives the same result on each run.
    std::ranges::sort(files);
    std::vector<GroundFacts> result;
    for (const auto& file : files) {
        GroundFacts facts = read_ground_facts(read_file_bytes(file));
        facts.source = file.lexically_relative(folder).generic_string();
        result.push_back(std::move(facts));
    }
    return result;
}

}  // namespace sortiemill
