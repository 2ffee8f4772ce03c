#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "generator/mission_constructor.h"
#include "preview/map_drawing.h"

namespace sortiemill {

// A mission's summary (plain text, LF line ends) and map picture, as a drawing and as the SVG
// document that serialises it.
struct MissionPreview {
    std::string summary;
    std::string picture;
    Drawing drawing;
};

// The preview of a mission just generated, from its texts and the generation's record.
MissionPreview preview_mission(const GeneratedMission& mission);
// The preview of a mission file of ours, as far as the mission tells: the labels file beside it
// (the same stem and ".eng") completes it when it is there. Throws GenerationError naming the file
// when it cannot be read or is no mission (no mission header or no "Options" block).
MissionPreview preview_mission_file(const std::filesystem::path& mission_file);

// The files of a preview: `<name>.svg` and `<name>.txt` in `folder`, with their bytes.
struct PreviewFile {
    std::filesystem::path path;
    std::string bytes;
};
std::vector<PreviewFile> preview_files(const std::filesystem::path& folder, const std::string& name,
                                       const MissionPreview& preview);
// Makes the folder for previews when it is missing; throws GenerationError naming it when it
// cannot be made (a file of that name, no right to write there).
void make_preview_folder(const std::filesystem::path& folder);

// Writes the preview's files into `folder`, which is made when missing; returns the two paths.
// Throws GenerationError naming the file that cannot be written.
std::vector<std::filesystem::path> write_preview(const std::filesystem::path& folder, const std::string& name,
                                                 const MissionPreview& preview);

}  // namespace sortiemill
