/*
 * Turns one mission file into a picture and a text summary on disk, then prints where both went
 * and the summary itself.
 */
#include "cli/preview_command.h"

#include <ostream>

#include "preview/mission_preview.h"

namespace sortiemill::cli {

void preview(const PreviewOptions& options, std::ostream& out) {
    const MissionPreview preview = preview_mission_file(options.mission);
    const auto written = write_preview(options.out, options.mission.stem().string(), preview);
    // The first path written is the picture's, the second the summary's.
    out << "Picture written: " << written[0].string() << "\n"
        << "Summary written: " << written[1].string() << "\n\n"
        << preview.summary;
}

}  // namespace sortiemill::cli
