// Equipment of the map's war: every game object that can reach a mission of the map, as each pair
// of countries the map's theatre offers turns the templates' equipment into its own, belongs to
// the map's war or to both wars.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "check/template_check_internal.h"
#include "data/template_names.h"
#include "data/asset_wars.h"
#include "data/maps.h"
#include "generator/generation_state.h"
#include "data/substitutions.h"
#include "toolkit/mission_text.h"

namespace sortiemill::template_check {
namespace {

constexpr std::string_view NAME_FIELD = "Name = \"";
const std::string OBJECTIVES_GROUP = std::string(NAME_FIELD) + std::string(template_names::OBJECTIVES);

// The objective types whose variants a mission of the map can hold: the map's own, and "boats",
// which stands in for "ships" where the period has no ship sites.
std::set<std::string, std::less<>> drawable_types(const PeriodTemplates& templates) {
    std::set<std::string, std::less<>> types(templates.objective_types.begin(), templates.objective_types.end());
    if (types.contains("ships")) types.insert("boats");
    return types;
}

// The joined templates without the "Objectives_" groups of the types the map never draws: their
// equipment never reaches a mission of this map.
std::string reachable_text(const PeriodTemplates& templates) {
    const std::string& text = templates.joined;
    const auto types = drawable_types(templates);
    std::string kept;
    kept.reserve(text.size());
    std::size_t from = 0;
    for (std::size_t at = text.find(OBJECTIVES_GROUP); at != not_found; at = text.find(OBJECTIVES_GROUP, at + 1)) {
        const std::size_t type_begin = at + OBJECTIVES_GROUP.size();
        const std::size_t type_end = text.find('"', type_begin);
        const std::size_t open = text.rfind('{', at);
        if (type_end == not_found || open == not_found || open < from) continue;
        if (types.contains(std::string_view(text).substr(type_begin, type_end - type_begin))) continue;
        const std::size_t close = closing_brace(text, open + 1);
        if (close == not_found) break;
        kept.append(text, from, open - from);
        from = close + 1;
        at = close;
    }
    kept.append(text, from);
    return kept;
}

// The Name of the innermost group that holds offset `at`, or nothing.
std::optional<std::string> enclosing_group(std::string_view text, std::size_t at) {
    for (std::size_t open = opening_brace(text, at); open != not_found; open = opening_brace(text, open)) {
        // The type name stands on the line above the brace's.
        const std::size_t type_end = text.rfind('\n', open);
        if (type_end == not_found || type_end == 0) break;
        const std::size_t above = text.rfind('\n', type_end - 1);
        const std::string_view type = text.substr(above == not_found ? 0 : above + 1, type_end - (above + 1));
        if (type.find_first_not_of(' ') == std::string_view::npos || type.substr(type.find_first_not_of(' ')) != "Group")
            continue;
        const std::size_t name = text.find(NAME_FIELD, open);
        const std::size_t name_end = name == not_found ? not_found : text.find('"', name + NAME_FIELD.size());
        if (name_end == not_found) break;
        return std::string(text.substr(name + NAME_FIELD.size(), name_end - name - NAME_FIELD.size()));
    }
    return std::nullopt;
}

struct Sighting {
    std::size_t count = 0;
    std::size_t first = 0;  // offset of the first occurrence
};

// Every model and script path of the text (carriage scripts included), by path.
std::map<std::string, Sighting, std::less<>> asset_paths(std::string_view text) {
    std::map<std::string, Sighting, std::less<>> paths;
    for (std::string_view root : {"\"graphics\\", "\"LuaScripts\\", "\"luascripts\\"}) {
        for (std::size_t at = text.find(root); at != not_found; at = text.find(root, at + 1)) {
            const std::size_t end = text.find('"', at + 1);
            if (end == not_found) break;
            Sighting& sighting = paths[std::string(text.substr(at + 1, end - at - 1))];
            if (sighting.count++ == 0) sighting.first = at;
        }
    }
    return paths;
}

}  // namespace

void check_asset_wars(const PeriodTemplates& templates, Findings& findings) {
    if (!templates.prepared) return;
    const std::string_view theatre = templates.prepared->theatre;
    const War war = war_of_theatre(theatre);
    const std::string text = reachable_text(templates);
    std::set<std::string, std::less<>> reported;
    // Countries that take the same tables differ only in their country codes.
    std::set<std::pair<const NationalityConversion*, const NationalityConversion*>> converted_alike;
    for (const Country& allied : countries_for(side_name(Side::allied), theatre)) {
        for (const Country& axis : countries_for(side_name(Side::axis), theatre)) {
            if (!converted_alike
                     .emplace(find_nationality_conversion(side_name(Side::allied), allied.code),
                              find_nationality_conversion(side_name(Side::axis), axis.code))
                     .second)
                continue;
            const std::string converted =
                convert_nationality(convert_nationality(text, Side::allied, allied.code), Side::axis, axis.code);
            for (const auto& [path, sighting] : asset_paths(converted)) {
                const std::optional<War> asset_war = war_of_asset(path);
                if (!asset_war || *asset_war == war || !reported.insert(path).second) continue;
                const auto group = enclosing_group(converted, sighting.first);
                findings.add("asset " + in_quotes(path) + " belongs to " + std::string(war_name(*asset_war)) +
                             ", but theatre " + in_quotes(theatre) + " is of " + std::string(war_name(war)) +
                             "; first in " + (group ? "group " + in_quotes(*group) : std::string("no group")) + " (" +
                             std::to_string(sighting.count) + (sighting.count == 1 ? " occurrence" : " occurrences") +
                             " with the countries " + in_quotes(allied.name) + " and " + in_quotes(axis.name) + ")");
            }
        }
    }
}

}  // namespace sortiemill::template_check
