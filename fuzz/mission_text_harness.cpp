/*
 * Normalises the input's line ends, then looks up names taken from the text both directly and
 * through a GroupIndex, and compares the answers. Groups found this way are split into members,
 * whose order and content are checked against the group. Refusals count as results to compare, not
 * as failures.
 */
#include <optional>
#include <set>
#include <string>
#include <variant>

#include "harnesses.h"
#include "toolkit/generation_error.h"
#include "toolkit/group_index.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill::fuzz {
namespace {

// What a group lookup gave: the group, not found, or the message of a refusal.
using Lookup = std::variant<std::string, std::nullopt_t, GenerationError>;

// Turns all three outcomes into one value, so that a refusal by one lookup can be compared with
// whatever the other gave.
template <typename Find>
Lookup look_up(Find find) {
    try {
        if (auto group = find()) return std::move(*group);
        return std::nullopt;
    } catch (const GenerationError& error) {
        return error;
    }
}

bool same(const Lookup& a, const Lookup& b) {
    // Once the kinds match, std::get on b cannot throw. Refusals are equal when their messages
    // are, and two lookups that found nothing fall through to true.
    if (a.index() != b.index()) return false;
    if (const auto* group = std::get_if<std::string>(&a)) return *group == std::get<std::string>(b);
    if (const auto* error = std::get_if<GenerationError>(&a))
        return std::string(error->what()) == std::get<GenerationError>(b).what();
    return true;
}

// The Name values the text holds (up to 32), and two names it may not hold.
std::set<std::string> names_in(std::string_view text) {
    std::set<std::string> names{"", "Helpers_A"};
    constexpr std::string_view marker = "Name = \"";
    // The set starts with two names, so the limit of 34 leaves room for 32 more; repeated names do
    // not count. A quote that is never closed ends the scan.
    for (std::size_t at = text.find(marker); at != not_found && names.size() < 34; at = text.find(marker, at + 1)) {
        const std::size_t begin = at + marker.size();
        const std::size_t end = text.find('"', begin);
        if (end == not_found) break;
        names.emplace(text.substr(begin, end - begin));
    }
    return names;
}

// Each member of the group, without the line break group2block adds after it, stands in the
// group text after the one before it.
void check_members(const std::string& group) {
    std::optional<std::vector<std::string>> members;
    try {
        members = group2block(group);
    } catch (const GenerationError&) {
        return;
    }
    if (!members) return;
    std::size_t from = 0;
    for (const std::string& member : *members) {
        require(!member.empty() && member.back() == '\n', "a group member does not end with a line break");
        const std::size_t at = group.find(std::string_view(member).substr(0, member.size() - 1), from);
        require(at != not_found, "a group member is not a piece of its group, after the member before it");
        // The next member must start later than this one but may overlap it, so the search moves
        // on by one character and not by the member's length.
        from = at + 1;
    }
}

}  // namespace

void mission_text_operations(std::string_view input) {
    const std::string text = normalize_line_ends(input);
    require(text.find('\r') == not_found, "a CR survives normalising the line ends");
    require(normalize_line_ends(to_crlf(text)) == text, "line ends do not survive a write and a read");

    const GroupIndex index(text);
    std::size_t groups = 0;
    for (const std::string& name : names_in(text)) {
        const Lookup direct = look_up([&] { return find_group(text, name); });
        const Lookup indexed = look_up([&] { return index.find(name); });
        require(same(direct, indexed), "the group index and find_group disagree on \"" + name + "\"");
        // Splitting is limited to the first eight groups found, in the set's sorted order, which
        // bounds the work on one input.
        if (const auto* group = std::get_if<std::string>(&direct); group && groups++ < 8) check_members(*group);
    }
}

}  // namespace sortiemill::fuzz
