#include "preview/mission_preview.h"

#include <system_error>

#include "preview/mission_facts.h"
#include "preview/mission_map.h"
#include "preview/mission_summary.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

MissionPreview preview_of(const MissionFacts& facts) { return {mission_summary(facts), mission_map_svg(facts)}; }

}  // namespace

MissionPreview preview_mission(const GeneratedMission& mission) {
    return preview_of(read_mission_facts(mission.mission_text, mission.labels_text, &mission.record));
}

MissionPreview preview_mission_file(const std::filesystem::path& mission_file) {
    const std::string mission = read_mission_file(mission_file);
    std::filesystem::path labels_file = mission_file;
    labels_file.replace_extension(".eng");
    std::error_code error;
    const std::string labels = std::filesystem::is_regular_file(labels_file, error) ? read_labels_file(labels_file) : "";
    MissionFacts facts = read_mission_facts(mission, labels);
    if (facts.mission_name.empty()) facts.mission_name = mission_file.stem().string();
    return preview_of(facts);
}

std::vector<PreviewFile> preview_files(const std::filesystem::path& folder, const std::string& name,
                                       const MissionPreview& preview) {
    return {{folder / path_from_utf8(name + ".svg"), preview.picture},
            {folder / path_from_utf8(name + ".txt"), to_crlf(preview.summary)}};
}

void make_preview_folder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw GenerationError("cannot make the preview folder \"" + folder.string() + "\": " + error.message());
}

std::vector<std::filesystem::path> write_preview(const std::filesystem::path& folder, const std::string& name,
                                                 const MissionPreview& preview) {
    make_preview_folder(folder);
    std::vector<std::filesystem::path> written;
    for (const auto& file : preview_files(folder, name, preview)) {
        write_file_bytes(file.path, file.bytes);
        written.push_back(file.path);
    }
    return written;
}

}  // namespace sortiemill
