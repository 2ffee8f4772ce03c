#pragma once

#include <string>
#include <string_view>

namespace sortiemill {

// The rule a mission name keeps, as every face states it: the name becomes the name of the
// mission's files in the game's folder and is kept in the settings file.
inline constexpr std::string_view MISSION_NAME_RULE =
    "a file name of valid UTF-8 without control characters, without a blank at its start or end and "
    "without any of / \\ < > ; : \" | ? * . , ' (so it carries no file ending), other than the device "
    "names CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9";

// Whether `name` keeps MISSION_NAME_RULE. Such a name cannot lead out of the folder, Windows can
// give a file that name, and the settings file keeps it as it is.
bool is_valid_mission_name(std::string_view name);

// Throws GenerationError in the one refusal form, `source` naming where the name came from, when
// `name` breaks MISSION_NAME_RULE.
void check_mission_name(std::string_view name, std::string_view source);

}  // namespace sortiemill
