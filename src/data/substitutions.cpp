/*
 * Turns one side's objects in a mission text over to another nation by plain text replacement.
 * convert_nationality drives the work: it rewrites the side's country codes, looks up the matching
 * tables and runs them in turn, each pass taking the previous pass's text. The codes must change
 * first, because the last pass recognises the side's blocks by their new code. No state is kept
 * between calls.
 */
#include "data/substitutions.h"

#include <algorithm>
#include <string>

#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// Whether the block that holds offset `at` has the field `field` among its own lines.
bool block_has_field(std::string_view text, std::size_t at, std::string_view field) {
    const std::size_t open = opening_brace(text, at);
    const std::size_t close = open == not_found ? not_found : closing_brace(text, open + 1);
    if (close == not_found) return false;
    // Depth counts the braces opened since the block began, so a field inside a nested block, at
    // depth 1 or more, does not count for the outer one.
    long long depth = 0;
    for (std::size_t i = open + 1; i < close; ++i) {
        if (text[i] == '{') ++depth;
        else if (text[i] == '}') --depth;
        else if (depth == 0 && text[i] == field.front() && text.substr(i, field.size()) == field) return true;
    }
    return false;
}

}  // namespace

std::string apply_substitutions(std::string_view text, std::span<const Substitution> table) {
    std::string result(text);
    for (const Substitution& row : table) {
        // Most rows do not occur in a given mission: a search is cheaper than a copy.
        if (result.find(row.key) == std::string::npos) continue;
        result = replace_all(result, row.key, row.replacement);
    }
    return result;
}

std::string apply_substitutions_in_country(std::string_view text, std::span<const Substitution> table,
                                           std::string_view country_code) {
    // The closing semicolon makes the code match whole: "10" does not match "Country = 102;".
    const std::string field = "Country = " + std::string(country_code) + ";";
    std::string result(text);
    for (const Substitution& row : table) {
        std::string next;
        // End of the part of result already copied to next; 0 means nothing was replaced. A
        // 5-character key found at offset 20 copies 0 to 19, adds the replacement and sets this to
        // 25. The search stays on the unchanged result, so offsets hold until the row ends.
        std::size_t kept = 0;
        for (std::size_t at = result.find(row.key); at != not_found; at = result.find(row.key, at + row.key.size())) {
            if (!block_has_field(result, at, field)) continue;
            if (next.empty()) next.reserve(result.size());
            next.append(result, kept, at - kept).append(row.replacement);
            kept = at + row.key.size();
        }
        if (kept == 0) continue;  // no occurrence in the country's blocks
        next.append(result, kept);
        result = std::move(next);
    }
    return result;
}

const NationalityConversion* find_nationality_conversion(std::string_view side,
                                                         std::string_view country_code) {
    // The Axis row fills its spare code slot with "", which an empty code would otherwise match.
    if (country_code.empty()) return nullptr;
    for (const NationalityConversion& conversion : NATIONALITY_CONVERSIONS)
        if (conversion.side == side &&
            std::ranges::find(conversion.country_codes, country_code) !=
                conversion.country_codes.end())
            return &conversion;
    return nullptr;
}

std::string_view template_country_code(Side side) { return side == Side::allied ? "101" : "201"; }

std::string convert_nationality(std::string_view text, Side side, std::string_view country_code) {
    const std::string_view template_code = template_country_code(side);
    if (country_code == template_code) return std::string(text);
    std::string result =
        replace_all(text, "Country = " + std::string(template_code), "Country = " + std::string(country_code));
    // Without a conversion only the country codes change.
    if (const NationalityConversion* conversion = find_nationality_conversion(side_name(side), country_code)) {
        result = apply_substitutions(result, conversion->blocks);
        result = apply_substitutions(result, conversion->vehicles);
        result = apply_substitutions_in_country(result, conversion->own_objects, country_code);
    }
    return result;
}

}  // namespace sortiemill
