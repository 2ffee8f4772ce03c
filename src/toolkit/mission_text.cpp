#include "toolkit/mission_text.h"

#include <algorithm>

#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "toolkit/text_scan.h"

namespace sortiemill {

std::size_t closing_brace(std::string_view text, std::size_t from) {
    long long depth = 1;
    for (std::size_t i = from; i < text.size(); ++i) {
        if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}' && --depth == 0) {
            return i;
        }
    }
    return not_found;
}

std::size_t opening_brace(std::string_view text, std::size_t at) {
    long long depth = 0;
    for (std::size_t i = std::min(at, text.size()); i-- > 0;) {
        if (text[i] == '}') {
            ++depth;
        } else if (text[i] == '{' && depth-- == 0) {
            return i;
        }
    }
    return not_found;
}

BlockAt block_at(std::string_view text, std::size_t at) {
    BlockAt block;
    block.brace = opening_brace(text, at);
    if (block.brace == not_found) return block;
    const std::size_t type_end = block.brace == 0 ? not_found : text.rfind('\n', block.brace - 1);
    if (type_end != not_found) {
        const std::size_t type_begin = type_end == 0 ? 0 : text.rfind('\n', type_end - 1) + 1;
        block.type = text.substr(type_begin, type_end - type_begin);
        block.type.remove_prefix(std::min(block.type.find_first_not_of(' '), block.type.size()));
    }
    const std::size_t name = text.substr(0, at).find("Name = \"", block.brace);
    if (name != not_found) {
        const std::size_t begin = name + 8;
        const std::size_t end = text.find('"', begin);
        if (end != not_found && end < at) block.name = text.substr(begin, end - begin);
    }
    return block;
}

namespace {

// Offset at which a member's text begins, relative to `rest` (the group text after the last
// member taken). The line above the brace line is the type-name line; the member starts right
// after the line break that ends the line above it, unless that line break is the first
// character of `rest`, in which case the member starts at the beginning of `rest`.
std::size_t member_start(std::string_view rest, std::size_t opening) {
    const std::size_t type_line_end = opening == 0 ? not_found : rest.rfind('\n', opening - 1);
    if (type_line_end == not_found || type_line_end == 0) return 0;
    const std::size_t above = rest.rfind('\n', type_line_end - 1);
    if (above == not_found || above == 0) return 0;
    return above + 1;
}

// Refuses the group whose member after the first `taken` ones, the block whose "{" stands at
// `opening` in `rest`, has no Index line.
[[noreturn]] void refuse_member_without_index(std::string_view group, std::size_t taken, std::string_view rest,
                                              std::size_t opening) {
    const BlockAt member = block_at(rest, opening + 1);
    const std::string type = member.type.empty() ? "block without a type name" : std::string(member.type) + " block";
    throw GenerationError("group " + group_name(group) + ": its member " + std::to_string(taken + 1) + ", the " +
                          type + ", has no Index line; every member block of a group needs one");
}

}  // namespace

std::string find_substr(std::string_view text, std::string_view start_marker,
                        std::string_view end_marker, std::size_t start) {
    if (text.empty()) return {};
    if (start == not_found)
        throw GenerationError("start marker " + in_quotes(start_marker) +
                              " searched from an offset that was not found");
    const std::size_t marker = text.find(start_marker, start);
    if (marker == not_found)
        throw GenerationError("start marker " + in_quotes(start_marker) + " not found");
    const std::size_t value = marker + start_marker.size();
    const std::size_t end = text.find(end_marker, value);
    if (end == not_found)
        throw GenerationError("end marker " + in_quotes(end_marker) + " not found after " +
                              in_quotes(start_marker));
    return std::string(text.substr(value, end - value));
}

std::string replace_substr(std::string_view text, std::string_view start_marker,
                           std::string_view end_marker, std::string_view replacement,
                           std::size_t start, bool single) {
    std::string result;
    result.reserve(text.size() + replacement.size());
    std::size_t kept_from = 0;  // start of the span of `text` not yet copied to `result`
    std::size_t search_from = start;
    while (search_from != not_found) {
        const std::size_t marker = text.find(start_marker, search_from);
        if (marker == not_found) break;
        const std::size_t value = marker + start_marker.size();
        const std::size_t end = text.find(end_marker, value);
        // A value without its end marker is a rewrite whose marker is missing: left as it is.
        if (end == not_found) break;
        result.append(text.substr(kept_from, value - kept_from)).append(replacement);
        kept_from = end;
        // An empty start marker found where its previous value ended would repeat forever.
        if (single || end == search_from) break;
        search_from = end;
    }
    result.append(text.substr(kept_from));
    return result;
}

std::string group_at(std::string_view text, std::size_t name_at, std::string_view name) {
    // The Name line stands one level in from the group's own column, the column of its type name
    // and braces; every line of the group loses the blanks of that column, so that the group comes
    // out at the top level indented two spaces per level, wherever it stood in the text.
    std::size_t blanks = 0;
    while (blanks < name_at && text[name_at - blanks - 1] == ' ') ++blanks;
    const std::size_t column = blanks > INDENT_STEP ? blanks - INDENT_STEP : 0;
    const std::size_t close = closing_brace(text, name_at);
    if (close == not_found)
        throw GenerationError("group " + in_quotes(name) + " has no closing brace");
    const std::string_view body = text.substr(name_at, close - name_at);
    std::string group;
    group.reserve(body.size() + 16);
    group.append("Group\n{\n").append(INDENT_STEP, ' ');
    if (column == 0) {
        group.append(body);
    } else {
        std::size_t begin = 0;
        for (std::size_t end = body.find('\n'); end != not_found; end = body.find('\n', begin)) {
            group.append(body.substr(begin, end + 1 - begin));
            begin = end + 1;
            const std::size_t line_blanks = std::min(body.find_first_not_of(' ', begin), body.size()) - begin;
            begin += std::min(line_blanks, column);
        }
        group.append(body.substr(begin));
    }
    group.append("}\n\n");
    return group;
}

std::optional<std::string> find_group(std::string_view text, std::string_view name) {
    // The Name line "  Name = \"<name>\"" is found by its name, which is rare in the text, and only
    // then checked for its two blanks: blanks are everywhere, and a search that starts with them
    // stops at every one.
    const std::string name_line = "Name = \"" + std::string(name) + "\"";
    const MarkerFinder finder(name_line);
    for (std::size_t at = finder.find(text); at != not_found; at = finder.find(text, at + 1))
        if (at >= 2 && text[at - 1] == ' ' && text[at - 2] == ' ') return group_at(text, at, name);
    return std::nullopt;
}

std::optional<std::string> find_block(std::string_view text, std::string_view type_name,
                                      std::size_t start) {
    if (start == not_found) return std::nullopt;
    const std::string type_line = std::string(type_name) + "\n";
    const std::size_t found = text.find(type_line, start);
    if (found == not_found) return std::nullopt;
    const std::size_t opening = text.find('{', found + type_line.size());
    if (opening == not_found) return std::nullopt;
    const std::size_t close = closing_brace(text, opening + 1);
    if (close == not_found)
        throw GenerationError("block " + in_quotes(type_name) + " has no closing brace");
    std::string block;
    block.reserve(type_line.size() + close - opening + 3);
    block.append(type_line).append(text.substr(opening, close - opening)).append("}\n\n");
    return block;
}

std::optional<std::vector<std::string>> group2block(std::string_view group) {
    const std::size_t group_opening = group.find('{');
    if (group_opening == not_found || group.find('{', group_opening + 1) == not_found)
        return std::nullopt;

    // One Index line per member, after the group's own.
    const std::string_view index_marker = " Index = ";
    const std::size_t own_index = group.find(index_marker);
    const std::size_t wanted =
        own_index == not_found ? 0
                               : count_occurrences(group.substr(own_index + index_marker.size()),
                                                   index_marker);

    std::vector<std::string> members;
    members.reserve(wanted);
    std::size_t from = group_opening + 1;
    for (std::size_t taken = 0; taken < wanted; ++taken) {
        const std::string_view rest = group.substr(from);
        const std::size_t opening = rest.find('{');
        const std::size_t close = opening == not_found ? not_found : closing_brace(rest, opening + 1);
        if (close == not_found)
            throw GenerationError("group " + group_name(group) + " has " +
                                  std::to_string(wanted) + " Index lines after its own but only " +
                                  std::to_string(taken) + " complete member blocks");
        const std::size_t begin = member_start(rest, opening);
        // Through the closing brace and the line break right after it.
        const std::size_t end = close + (close + 1 < rest.size() && rest[close + 1] == '\n' ? 2 : 1);
        // The members are counted by their Index lines: one without its own would silently cost
        // the group its last member.
        if (rest.substr(opening, close - opening).find(index_marker) == not_found)
            refuse_member_without_index(group, taken, rest, opening);
        std::string member;
        member.reserve(end - begin + 1);
        member.append(rest.substr(begin, end - begin)).push_back('\n');
        members.push_back(std::move(member));
        from += end;
    }
    // A member block left over after the counted ones has no Index line of its own.
    const std::string_view rest = group.substr(from);
    if (const std::size_t opening = rest.find('{'); opening != not_found)
        refuse_member_without_index(group, members.size(), rest, opening);
    if (members.empty()) return std::nullopt;
    return members;
}

std::string delete_block(std::string_view text, std::string_view index) {
    const std::string index_line = "Index = " + std::string(index) + ";";
    const std::size_t found = text.find(index_line);
    if (found == not_found)
        throw GenerationError("no block with index " + std::string(index) + " to delete");
    const std::size_t opening = found == 0 ? not_found : text.rfind('{', found - 1);
    const std::size_t close = closing_brace(text, found);
    if (opening == not_found || close == not_found)
        throw GenerationError("the block with index " + std::string(index) + " has unbalanced braces");

    // Cut from the type-name line (above the brace line) through the line after the closing brace.
    const std::size_t type_line_end = opening == 0 ? not_found : text.rfind('\n', opening - 1);
    const std::size_t above_end =
        type_line_end == not_found || type_line_end == 0 ? not_found : text.rfind('\n', type_line_end - 1);
    const std::size_t cut_begin = above_end == not_found ? 0 : above_end + 1;
    const std::size_t close_line_end = text.find('\n', close);
    const std::size_t next_line_end =
        close_line_end == not_found ? not_found : text.find('\n', close_line_end + 1);
    const std::size_t cut_end = next_line_end == not_found ? text.size() : next_line_end + 1;

    std::string result;
    result.reserve(text.size() - (cut_end - cut_begin));
    result.append(text.substr(0, cut_begin)).append(text.substr(cut_end));
    return result;
}

std::string require_group(std::string_view text, std::string_view name, std::string_view where) {
    auto group = find_group(text, name);
    if (!group)
        throw GenerationError("template group " + in_quotes(name) + " not found in " + std::string(where));
    return std::move(*group);
}

std::string require_block(std::string_view text, std::string_view type_name, std::string_view where,
                          std::size_t start) {
    auto block = find_block(text, type_name, start);
    if (!block)
        throw GenerationError("block " + in_quotes(type_name) + " not found in " + std::string(where));
    return std::move(*block);
}

std::vector<std::string> require_members(std::string_view group, std::string_view group_name) {
    auto members = group2block(group);
    if (!members) throw GenerationError("group " + in_quotes(group_name) + " has no member blocks");
    return std::move(*members);
}

std::string replace_all(std::string_view text, std::string_view key, std::string_view replacement) {
    if (key.empty()) return std::string(text);
    const MarkerFinder finder(key);
    std::string result;
    result.reserve(text.size());
    std::size_t kept_from = 0;
    for (std::size_t hit = finder.find(text); hit != not_found; hit = finder.find(text, kept_from)) {
        result.append(text.substr(kept_from, hit - kept_from)).append(replacement);
        kept_from = hit + key.size();
    }
    result.append(text.substr(kept_from));
    return result;
}

std::size_t count_occurrences(std::string_view text, std::string_view fragment) {
    if (fragment.empty()) return 0;
    const MarkerFinder finder(fragment);
    std::size_t count = 0;
    for (std::size_t hit = finder.find(text); hit != not_found; hit = finder.find(text, hit + fragment.size()))
        ++count;
    return count;
}

}  // namespace sortiemill
