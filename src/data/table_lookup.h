#pragma once

#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace sortiemill {

// One row of a small lookup table: a name spelled exactly as the settings or the templates spell
// it, and the value it stands for. Tables of these keep their rows in menu or rule order.
template <typename Value>
struct Named {
    std::string_view name;
    Value value;
};

using NamedNumber = Named<int>;
using NamedText = Named<std::string_view>;

// Inclusive bounds of a whole number drawn at random: both ends can come up. A range whose ends
// are equal is a fixed value; callers take it as it is and draw nothing for it.
struct DrawRange {
    int low;
    int high;

    constexpr bool is_fixed() const { return low == high; }
    friend constexpr bool operator==(const DrawRange&, const DrawRange&) = default;
};

// The value of the row named exactly `name` (case and blanks count), or nothing.
template <typename Table>
constexpr auto find_named(const Table& table, std::string_view name)
    -> std::optional<decltype(std::begin(table)->value)> {
    for (const auto& row : table)
        if (row.name == name) return row.value;
    return std::nullopt;
}

// Throws GenerationError: `what` (for example: the setting "fighter_skill_allied") has the
// value `name`, which is none of `expected`.
[[noreturn]] void throw_unknown_name(std::string_view what, std::string_view name,
                                     const std::vector<std::string_view>& expected);

// The value of the row named exactly `name`; a name the table lacks throws GenerationError that
// names `what`, the value found and the names the table holds.
template <typename Table>
auto require_named(const Table& table, std::string_view name, std::string_view what) {
    if (auto value = find_named(table, name)) return *value;
    std::vector<std::string_view> expected;
    for (const auto& row : table) expected.push_back(row.name);
    throw_unknown_name(what, name, expected);
}

}  // namespace sortiemill
