#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortiemill::preview_text {

// Views into a mission text for reading it without copying: the blocks of one level of nesting
// and the fields of a block. Every function reads what is there; nothing throws.

// One block: its type ("Group", "Plane") and its whole text from the type to the closing brace.
struct Piece {
    std::string_view type;
    std::string_view text;
};

// The blocks at the outermost level of `text`, in order.
std::vector<Piece> outer_blocks(std::string_view text);
// The blocks directly inside the block `piece`.
std::vector<Piece> members(const Piece& piece);

// The value of the block's first field `name` (`Name = "x";` gives x without the quotes); nothing
// when the block has no such field. A field of a nested block counts too, but the editor writes a
// block's own fields before its nested blocks.
std::optional<std::string_view> field(std::string_view block, std::string_view name);
std::optional<double> number_field(std::string_view block, std::string_view name);

// The name of a group block, or the empty view.
std::string_view name_of(const Piece& piece);

}  // namespace sortiemill::preview_text
