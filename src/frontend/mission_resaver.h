#pragma once

#include <iosfwd>
#include <string>

namespace sortiemill {

// The game folder's sub-folder, written the game's way, into which the generator writes a
// mission of `game_type`: "\data\Missions\", "\data\Multiplayer\Cooperative\" or
// "\data\Multiplayer\Dogfight\".
std::string mission_folder(const std::string& game_type);

// What the game's resaver needs to know about a mission just written.
struct ResaveRequest {
    std::string il2_path;  // the game folder, with backslashes
    std::string game_type;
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

}  // namespace sortiemill
