#pragma once

#include <array>
#include <string>
#include <string_view>

namespace sortiemill {

// The two sides of a mission; "allied" always comes first where both are listed.
enum class Side { allied, axis };

inline constexpr std::array<Side, 2> BOTH_SIDES{Side::allied, Side::axis};

constexpr std::string_view side_name(Side side) { return side == Side::allied ? "allied" : "axis"; }
// The side named `name` ("allied" or "axis"); anything else is the Axis.
constexpr Side side_named(std::string_view name) { return name == side_name(Side::allied) ? Side::allied : Side::axis; }
constexpr Side opposite(Side side) { return side == Side::allied ? Side::axis : Side::allied; }

// A per-side name: `prefix` followed by the side, as settings keys and template names end in it
// ("fighter_type_" gives "fighter_type_allied", "Flight_Plan_" gives "Flight_Plan_axis").
inline std::string side_key(std::string_view prefix, Side side) {
    return std::string(prefix) + std::string(side_name(side));
}

// One value per side, indexed by side.
template <typename T>
struct PerSide {
    T allied{};
    T axis{};

    T& operator[](Side side) { return side == Side::allied ? allied : axis; }
    const T& operator[](Side side) const { return side == Side::allied ? allied : axis; }
};

}  // namespace sortiemill
