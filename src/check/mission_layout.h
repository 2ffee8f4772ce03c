#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "check/mission_check.h"

namespace sortiemill {

// The layout scan behind check_mission: one pass over the lines of a mission file that checks
// the header, the footer, the line ends, the braces, the form of the lines and their
// indentation, and hands every field of every block to a listener.

inline constexpr std::size_t NO_BLOCK = static_cast<std::size_t>(-1);

// A block or sub-block as the scan met it: its type name, the line of that name and the block
// that encloses it (NO_BLOCK at the top level). Blocks are numbered in the order they open.
struct LayoutBlock {
    std::string_view type;
    std::size_t line;
    std::size_t parent;
};

class LayoutListener {
public:
    virtual ~LayoutListener() = default;
    // A "Key = value;" line of block number `block`, with the value between " = " and ";".
    virtual void field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) = 0;
};

// Scans the file bytes, appends the faults of the layout to `problems` and the lines not indented
// two spaces per nesting level to `indentation`, and returns the blocks. Braces are matched by
// counting; the indentation only hints where a missing or extra brace lies.
std::vector<LayoutBlock> scan_mission_layout(std::string_view bytes, std::vector<MissionProblem>& problems,
                                             std::vector<MissionProblem>& indentation, LayoutListener& listener);

}  // namespace sortiemill
