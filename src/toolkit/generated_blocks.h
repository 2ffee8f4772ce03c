#pragma once

#include <array>
#include <span>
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

// The height of an airfield's plane entry when no other is given, in metres.
inline constexpr long long DEFAULT_SPAWN_ALTITUDE = 1500;

// The group with its first plane list replaced by one entry per plane id, in order.
// `start_in_air` is "0" (in the air), "1" (on the runway) or "2" (parked); `altitudes`, when given,
// holds the height of each entry ("Altitude", where an air spawn starts) in the order of the plane
// ids, otherwise every entry has DEFAULT_SPAWN_ALTITUDE. Throws GenerationError when the group
// holds no plane list or the altitudes do not match the plane ids.
std::string create_airfield_planes(std::string_view group, const std::vector<std::string>& plane_ids,
                                   std::string_view start_in_air, std::span<const long long> altitudes = {});

// Every plane script ("LuaScripts\WorldObjects\Planes\<id>.txt") that the plane lists ("Planes"
// sub-blocks of airfields) in the text offer, sorted, each once.
std::vector<std::string> offered_plane_scripts(std::string_view text);

// The Options block with one line `MultiplayerPlaneConfig = "<script>";` per script after its
// PlayerConfig line, where the editor writes them. Unchanged without a PlayerConfig line.
std::string add_multiplayer_plane_configs(std::string_view options, const std::vector<std::string>& scripts);

// The group with the taxi chart of the airfield block after the first `name` replaced by the first
// chart ("Chart" sub-block) of `source`, indented as the airfield's own. The chart is taken as it
// stands: it must be in the frame of an airfield block at the same pose. Unchanged when `source`
// holds no chart or the airfield has none to replace.
std::string copy_airfield_chart(std::string_view group, std::string_view name, std::string_view source);

}  // namespace sortiemill
