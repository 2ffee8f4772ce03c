#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortiemill {

// Text offsets are 0-based positions in a mission text. `not_found` stands for a search that
// failed; it is what std::string_view::find returns, so search results can be passed on directly.
inline constexpr std::size_t not_found = std::string_view::npos;

// A mission is indented with blanks, this many per nesting level: a block's type name and braces
// stand in one column, its entries one level further in.
inline constexpr std::size_t INDENT_STEP = 2;

// Offset of the "}" that closes a block whose content starts at `from` (just after its "{"),
// counting every brace with a depth of 1 at `from`; not_found when the braces never balance.
std::size_t closing_brace(std::string_view text, std::size_t from);

// Offset of the "{" that opens the innermost block holding offset `at` (the block whose content
// `at` lies in, a brace at `at` itself not counted); not_found when `at` stands in no block.
std::size_t opening_brace(std::string_view text, std::size_t at);

// The innermost block holding offset `at`, for messages: where its "{" stands (not_found when `at`
// stands in no block), its type name (the line above the brace, without its indent) and its Name
// when that stands in the block before `at`.
struct BlockAt {
    std::size_t brace = not_found;
    std::string_view type;
    std::optional<std::string_view> name;
};
BlockAt block_at(std::string_view text, std::size_t at);

// The value after the first `start_marker` at or after `start`, up to the next `end_marker`.
// An empty text gives the empty text. A missing start marker, a start of not_found or a missing
// end marker throws GenerationError naming the marker.
std::string find_substr(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker, std::size_t start = 0);

// Replaces the value after the first `start_marker` at or after `start` (up to the next
// `end_marker`) by `replacement`; with `single` false, every such value from `start` on. Both
// markers remain. A missing marker or a start of not_found leaves the text unchanged.
std::string replace_substr(std::string_view text, std::string_view start_marker,
                           std::string_view end_marker, std::string_view replacement,
                           std::size_t start = 0, bool single = true);

// The group whose Name line is exactly `name` (two blanks or more before "Name"), rebuilt as
// "Group\n{\n" ... "}\n\n" for the top level: a group nested in another comes out with the
// blanks of its depth taken from the start of every line, so that it is indented two spaces per
// level wherever it is written.
std::optional<std::string> find_group(std::string_view text, std::string_view name);

// The group whose Name line's "Name = \"" stands at `name_at` in `text`, as find_group gives it
// (the blanks before `name_at` tell the group's depth). Throws GenerationError naming `name` when
// the group has no closing brace.
std::string group_at(std::string_view text, std::size_t name_at, std::string_view name);

// The first block of type `type_name` at or after `start`, as "Type\n{" ... "}\n\n".
std::optional<std::string> find_block(std::string_view text, std::string_view type_name,
                                      std::size_t start = 0);

// The member blocks of a group text as find_group gives it; not found when it has none.
std::optional<std::vector<std::string>> group2block(std::string_view group);

// The text without the block whose Index is `index`, with the empty line after it. Throws
// GenerationError when no block has that index.
std::string delete_block(std::string_view text, std::string_view index);

// Required forms for the template contract: they throw GenerationError whose message names the
// missing group or block and `where` it was looked for (for example: the map template "x.mission").
std::string require_group(std::string_view text, std::string_view name, std::string_view where);
std::string require_block(std::string_view text, std::string_view type_name, std::string_view where,
                          std::size_t start = 0);
std::vector<std::string> require_members(std::string_view group, std::string_view group_name);

// Every occurrence of `key` replaced by `replacement`, in one pass.
std::string replace_all(std::string_view text, std::string_view key, std::string_view replacement);

// Number of occurrences of `fragment` in `text` (non-overlapping, in one pass).
std::size_t count_occurrences(std::string_view text, std::string_view fragment);

}  // namespace sortiemill
