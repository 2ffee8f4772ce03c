/*
 * Builds a mission's preview, a summary with a map picture, from a freshly generated mission or
 * from a file on disk, and can write it to a folder. Both sources are read into MissionFacts and
 * then share preview_of, so they are drawn alike. Only the file source is checked first, and
 * refusals are thrown as GenerationError.
 */
#include "preview/mission_preview.h"

#include <algorithm>
#include <system_error>

#include "preview/mission_facts.h"
#include "preview/mission_map.h"
#include "preview/mission_summary.h"
#include "preview/mission_text_reading.h"
#include "preview/svg_writer.h"
#include "generator/assembly.h"
#include "toolkit/names.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

MissionPreview preview_of(const MissionFacts& facts) {
    Drawing drawing = mission_drawing(facts);
    // The SVG text must be made before the drawing is moved into the result.
    std::string picture = drawing_svg(drawing);
    return {mission_summary(facts), std::move(picture), std::move(drawing)};
}

// A file that is no mission would preview as an empty map: it is refused, naming what is wrong.
void require_mission_text(std::string_view text, const std::filesystem::path& file) {
    const std::string_view header = MISSION_HEADER.substr(0, MISSION_HEADER.find('\n'));
    const std::string what = "\"" + file.string() + "\" is not a mission file: ";
    if (text.empty()) throw GenerationError(what + "it is empty");
    if (!text.starts_with(header)) {
        std::string_view first = text.substr(0, text.find('\n'));
        // Keeps the message short when the file is one huge line or not text at all.
        if (first.size() > 60) first = first.substr(0, 60);
        throw GenerationError(what + "its first line is " + in_quotes(first) + ", not " + in_quotes(header));
    }
    // The header alone is not enough: one outer block must have the type "Options".
    const auto blocks = preview_text::outer_blocks(text);
    if (std::none_of(blocks.begin(), blocks.end(), [](const preview_text::Piece& piece) { return piece.type == "Options"; }))
        throw GenerationError(what + "it holds no \"Options\" block");
}

}  // namespace

// The generation record is passed along here; a mission read from a file has none to pass.
MissionPreview preview_mission(const GeneratedMission& mission) {
    return preview_of(read_mission_facts(mission.mission_text, mission.labels_text, &mission.record));
}

MissionPreview preview_mission_file(const std::filesystem::path& mission_file) {
    const std::string mission = read_mission_file(mission_file);
    require_mission_text(mission, mission_file);
    std::filesystem::path labels_file = mission_file;
    // Labels are looked for beside the mission under the same stem: raid.txt leads to raid.eng. If
    // that is no regular file, or the test itself fails, the labels are empty text and the preview
    // goes on.
    labels_file.replace_extension(".eng");
    std::error_code error;
    const std::string labels = std::filesystem::is_regular_file(labels_file, error) ? read_labels_file(labels_file) : "";
    MissionFacts facts = read_mission_facts(mission, labels);
    if (facts.mission_name.empty()) facts.mission_name = mission_file.stem().string();
    return preview_of(facts);
}

std::vector<PreviewFile> preview_files(const std::filesystem::path& folder, const std::string& name,
                                       const MissionPreview& preview) {
    // Only pairs paths with contents and writes nothing. The summary gets CRLF line ends; the
    // picture stays as it is.
    return {{folder / path_from_utf8(name + ".svg"), preview.picture},
            {folder / path_from_utf8(name + ".txt"), to_crlf(preview.summary)}};
}

void make_preview_folder(const std::filesystem::path& folder) {
    std::error_code error;
    // A folder that already exists is no error, so repeated previews can share one.
    std::filesystem::create_directories(folder, error);
    if (error) throw GenerationError("cannot make the preview folder \"" + folder.string() + "\": " + error.message());
}

std::vector<std::filesystem::path> write_preview(const std::filesystem::path& folder, const std::string& name,
                                                 const MissionPreview& preview) {
    make_preview_folder(folder);
    std::vector<std::filesystem::path> written;
    // If a write throws, files written before it stay in the folder and no list is returned.
    for (const auto& file : preview_files(folder, name, preview)) {
        write_file_bytes(file.path, file.bytes);
        written.push_back(file.path);
    }
    return written;
}

}  // namespace sortiemill
