#pragma once

#include <iosfwd>
#include <string>

#include "data/settings_vocabulary.h"

namespace sortiemill::gui {

// What the game's resaver needs to know about a mission just written.
struct ResaveRequest {
    std::string il2_path;  // the game folder, with backslashes
    GameType game_type = GameType::single;
    std::string mission_name;
    bool delete_text_mission = false;
};

// Re-saves a written mission in the game's binary format: deletes the mission's old language
// files, runs "MissionResaver.exe" from the game's "\bin\resaver" folder on it and waits for its
// end, and, when asked, deletes the text mission. Each step is announced on `console`. The
// resaver's own result is not examined. Throws GenerationError naming the step that failed
// (a file that cannot be deleted, a resaver that cannot be started); the steps after it are not
// taken.
void resave_mission(const ResaveRequest& request, std::ostream& console);

}  // namespace sortiemill::gui
