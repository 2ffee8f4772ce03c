/*
 * Builds the GenerationError that ends a failed table lookup, with the accepted names quoted in a
 * list, or "none" for an empty list.
 */
#include "data/table_lookup.h"

#include <string>

#include "data/ini.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"

namespace sortiemill {

void throw_unknown_name(std::string_view what, std::string_view name,
                        const std::vector<std::string_view>& expected) {
    const std::string allowed = quoted_names(expected, std::identity{});
    throw GenerationError(refusal(what, name, expected.empty() ? "none" : allowed));
}

}  // namespace sortiemill
