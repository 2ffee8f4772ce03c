#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sortiemill {

// A map icon written from scratch; text() gives its block in the game's layout.
struct MCU_Icon {
    std::string index;
    std::vector<std::string> targets;  // only the first one is written
    int icon_id = 0;
    std::string coals;                 // the Coalitions value with its brackets, e.g. "[1]"
    double x = 0;
    double z = 0;
    std::string lcname;
    std::string lcdesc;
    int ltype = 14;
    std::array<int, 3> color{100, 0, 0};

    std::string text() const;
};

// The group with its first plane list replaced by one entry per plane id, in order.
// `start_in_air` is "0" or "2". Throws GenerationError when the group holds no plane list.
std::string create_airfield_planes(std::string_view group, const std::vector<std::string>& plane_ids,
                                   std::string_view start_in_air);

}  // namespace sortiemill
