#include "toolkit/group_index.h"

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"

namespace sortiemill {

GroupIndex::GroupIndex(std::string_view text) : text_(text) {
    // Every occurrence of two blanks, "Name = " and a quote, with the quoted value after it: the
    // pattern find_group looks for, recorded once per value at its first offset. The search
    // anchors on "Name" rather than on the blanks, which are everywhere in a mission text.
    constexpr std::string_view marker = "Name = \"";
    for (std::size_t at = text.find(marker); at != not_found; at = text.find(marker, at + marker.size())) {
        if (at < 2 || text[at - 1] != ' ' || text[at - 2] != ' ') continue;
        const std::size_t value = at + marker.size();
        const std::size_t end = text.find('"', value);
        if (end == not_found) break;
        first_name_line_.try_emplace(text.substr(value, end - value), at);
    }
}

std::optional<std::string> GroupIndex::find(std::string_view name) const {
    const auto found = first_name_line_.find(name);
    if (found == first_name_line_.end()) return std::nullopt;
    return group_at(text_, found->second, name);
}

std::string GroupIndex::require(std::string_view name, std::string_view where) const {
    auto group = find(name);
    if (!group)
        throw GenerationError("template group \"" + std::string(name) + "\" not found in " + std::string(where));
    return std::move(*group);
}

}  // namespace sortiemill
