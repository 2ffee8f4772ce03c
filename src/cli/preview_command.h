#pragma once

#include <filesystem>
#include <iosfwd>

namespace sortiemill::cli {

struct PreviewOptions {
    std::filesystem::path mission;
    std::filesystem::path out{"."};  // the folder the picture and the summary go to
};

// Draws the picture and writes the summary of an existing mission as far as the mission (and its
// labels file beside it) tells: <stem>.svg and <stem>.txt in the output folder; prints the paths
// and then the summary. Throws GenerationError when the mission cannot be read or the files
// cannot be written.
void preview(const PreviewOptions& options, std::ostream& out);

}  // namespace sortiemill::cli
