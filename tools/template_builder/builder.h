#pragma once

#include <filesystem>
#include <vector>

namespace sortiemill::builder {

// Builds every template: the map template of each "*.json" source in `sources` (in name order)
// (with what tools/reference_import wrote for it to `sources`/reference/<same name>, where that file
// is there) and the generic template, and writes them into `output` (mission texts with CR LF, labels in
// UTF-16 with a byte-order mark). Returns the paths written. Throws GenerationError naming the
// source or file that failed; a folder that does not exist is an error.
std::vector<std::filesystem::path> build_templates(const std::filesystem::path& sources,
                                                   const std::filesystem::path& output);

}  // namespace sortiemill::builder
