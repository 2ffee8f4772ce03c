/*
 * Writes a mission and a labels file for each map source, then the generic template, which needs
 * no source. Each map is written before the next one is read, so an exception leaves the files of
 * earlier maps in place. The returned paths stand in the order of writing.
 */
#include "template_builder/builder.h"

#include <algorithm>
#include <system_error>

#include "data/maps.h"
#include "template_builder/generic_template.h"
#include "template_builder/map_template.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::builder {
namespace {

const std::filesystem::path REFERENCE_FOLDER = "reference";

// With an error_code, a folder that cannot be examined counts as missing instead of raising a
// filesystem_error, so both cases end in the same GenerationError.
void require_folder(const std::filesystem::path& folder, std::string_view what) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw GenerationError(std::string(what) + " folder \"" + folder.string() + "\" does not exist");
}

void write(const std::filesystem::path& output, const std::string& base, std::string_view mission_extension,
           const TemplateFiles& files, std::vector<std::filesystem::path>& written) {
    // The extension is appended rather than replaced, so a dot inside `base` survives.
    const std::filesystem::path mission = output / (base + std::string(mission_extension));
    const std::filesystem::path labels = output / (base + ".eng");
    write_mission_file(mission, files.mission);
    write_labels_file(labels, files.labels);
    written.push_back(mission);
    written.push_back(labels);
}

}  // namespace

std::vector<std::filesystem::path> build_templates(const std::filesystem::path& sources,
                                                   const std::filesystem::path& output) {
    require_folder(sources, "sources");
    require_folder(output, "output");
    std::vector<std::filesystem::path> source_files;
    // The iterator does not descend into subfolders, so the .json files under REFERENCE_FOLDER are
    // not taken for maps.
    for (const auto& entry : std::filesystem::directory_iterator(sources))
        if (entry.is_regular_file() && entry.path().extension() == ".json") source_files.push_back(entry.path());
    // Directory order is unspecified; sorting makes every run go through the maps alike.
    std::sort(source_files.begin(), source_files.end());

    std::vector<std::filesystem::path> written;
    for (const std::filesystem::path& file : source_files) {
        const std::string name = file.filename().string();
        const std::string text = read_file_bytes(file);
        // What tools/reference_import took from the editor's missions of the map, where it wrote any.
        const std::filesystem::path reference = sources / REFERENCE_FOLDER / file.filename();
        // The reference is optional: if it is absent, the map is built from its source alone. Both
        // files have the same name, so the reference is passed on with its folder in front.
        std::error_code error;
        const MapTemplate map =
            std::filesystem::is_regular_file(reference, error)
                ? build_map_template(SourceText{text, name},
                                     SourceText{read_file_bytes(reference), (REFERENCE_FOLDER / file.filename()).string()})
                : build_map_template(text, name);
        write(output, map.name, ".mission", map.files, written);
    }
    write(output, std::string(GENERIC_TEMPLATE), ".group", build_generic_template(), written);
    return written;
}

}  // namespace sortiemill::builder
