/*
 * Cuts a mission text into blocks and fields without copying it. outer_blocks pairs each opening
 * brace with its closing one, members applies the same to the inside of a block, and field looks
 * up one value in a block's text. The results are views into the caller's text, which must outlive
 * them.
 */
#include "preview/mission_text_reading.h"

#include <charconv>

#include "toolkit/mission_text.h"
#include "toolkit/text_scan.h"

namespace sortiemill::preview_text {

std::vector<Piece> outer_blocks(std::string_view text) {
    std::vector<Piece> pieces;
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t brace = text.find('{', position);
        if (brace == std::string_view::npos) break;
        // The search starts behind the opening brace. A block that is never closed ends the scan,
        // and the blocks found before it are still returned.
        const std::size_t close = closing_brace(text, brace + 1);
        if (close == not_found) break;
        // The type stands on the line before the brace (or before it on the same line).
        std::size_t type_end = brace;
        while (type_end > position && (text[type_end - 1] == ' ' || text[type_end - 1] == '\n' ||
                                       text[type_end - 1] == '\r' || text[type_end - 1] == '\t'))
            --type_end;
        std::size_t type_begin = text.rfind('\n', type_end == 0 ? 0 : type_end - 1);
        // A line break found before `position` belongs to the block already taken, so the type
        // then begins at `position` instead.
        type_begin = type_begin == std::string_view::npos || type_begin < position ? position : type_begin + 1;
        pieces.push_back({trim(text.substr(type_begin, type_end - type_begin)),
                          text.substr(type_begin, close + 1 - type_begin)});
        position = close + 1;
    }
    return pieces;
}

std::vector<Piece> members(const Piece& piece) {
    const std::size_t open = piece.text.find('{');
    // Even an empty block has two braces; anything shorter would make the length taken below wrap
    // around. The last character is dropped as the closing brace, which is how outer_blocks ends a
    // piece.
    if (open == std::string_view::npos || piece.text.size() < open + 2) return {};
    return outer_blocks(piece.text.substr(open + 1, piece.text.size() - open - 2));
}

std::optional<std::string_view> field(std::string_view block, std::string_view name) {
    // The name as a whole word at the start of its line: " Name = " never matches "LCName = ".
    std::size_t at = 0;
    while ((at = block.find(name, at)) != std::string_view::npos) {
        const bool starts_word = at == 0 || block[at - 1] == ' ' || block[at - 1] == '\n' || block[at - 1] == '\t';
        const std::size_t after = at + name.size();
        if (starts_word && block.substr(after, 3) == " = ") {
            const std::size_t begin = after + 3;
            const std::size_t end = block.find(';', begin);
            if (end == std::string_view::npos) return std::nullopt;
            std::string_view value = block.substr(begin, end - begin);
            // The length check keeps a single quote mark from serving as both the opening and the
            // closing one.
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
                value = value.substr(1, value.size() - 2);
            return value;
        }
        at = after;
    }
    return std::nullopt;
}

std::optional<double> number_field(std::string_view block, std::string_view name) {
    const auto value = field(block, name);
    if (!value) return std::nullopt;
    const std::string_view text = trim(*value);
    double number = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be a number: "12.5" is read, "12.5 m" gives nothing. The trim above
    // matters because from_chars skips no leading blanks.
    if (fault != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string_view name_of(const Piece& piece) {
    const std::size_t open = piece.text.find('{');
    if (open == std::string_view::npos) return {};
    // The group's own Name comes before its first member.
    const std::string_view own = piece.text.substr(open + 1);
    // With no inner block this is npos, and substr then takes the whole text.
    const std::size_t inner = own.find('{');
    return field(own.substr(0, inner), "Name").value_or(std::string_view());
}

}  // namespace sortiemill::preview_text
