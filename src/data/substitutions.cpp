#include "data/substitutions.h"

#include <algorithm>
#include <string>

#include "toolkit/mission_text.h"

namespace sortiemill {

std::string apply_substitutions(std::string_view text, std::span<const Substitution> table) {
    std::string result(text);
    for (const Substitution& row : table) {
        // Most rows do not occur in a given mission: a search is cheaper than a copy.
        if (result.find(row.key) == std::string::npos) continue;
        result = replace_all(result, row.key, row.replacement);
    }
    return result;
}

const NationalityConversion* find_nationality_conversion(std::string_view side,
                                                         std::string_view country_code) {
    if (country_code.empty()) return nullptr;
    for (const NationalityConversion& conversion : NATIONALITY_CONVERSIONS)
        if (conversion.side == side &&
            std::ranges::find(conversion.country_codes, country_code) !=
                conversion.country_codes.end())
            return &conversion;
    return nullptr;
}

}  // namespace sortiemill
