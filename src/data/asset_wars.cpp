/*
 * Tells which war an object belongs to by looking up the lower-case file stem of its path in a
 * hash table. The table is built from the two lists on first use and kept for later calls.
 */
#include "data/asset_wars.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

#include "data/settings_vocabulary.h"

namespace sortiemill {
namespace {

const std::unordered_map<std::string_view, War>& one_war_assets() {
    static const std::unordered_map<std::string_view, War> table = [] {
        std::unordered_map<std::string_view, War> wars;
        // The keys are views into the constant lists, which live as long as the program, so no
        // text is copied.
        for (std::string_view stem : FIRST_WAR_ONLY_ASSETS) wars.emplace(stem, War::first);
        for (std::string_view stem : SECOND_WAR_ONLY_ASSETS) wars.emplace(stem, War::second);
        return wars;
    }();
    return table;
}

}  // namespace

// Any theatre other than THEATRE_WW1 counts as the second war, even an unknown one.
War war_of_theatre(std::string_view theatre) { return theatre == THEATRE_WW1 ? War::first : War::second; }

std::string_view war_name(War war) { return war == War::first ? "the first world war" : "the second world war"; }

std::optional<War> war_of_asset(std::string_view path) {
    const std::size_t folder_end = path.find_last_of("\\/");
    std::string_view name = folder_end == std::string_view::npos ? path : path.substr(folder_end + 1);
    // Only the last extension is cut; without a dot the whole name stays.
    // "graphics\vehicles\t70\t70.mgm" gives "t70".
    name = name.substr(0, name.rfind('.'));
    std::string stem(name);
    std::ranges::transform(stem, stem.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto& table = one_war_assets();
    const auto found = table.find(stem);
    if (found == table.end()) return std::nullopt;
    return found->second;
}

}  // namespace sortiemill
