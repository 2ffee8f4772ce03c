#include "data/table_lookup.h"

#include <string>

#include "data/ini.h"
#include "toolkit/generation_error.h"

namespace sortiemill {

void throw_unknown_name(std::string_view what, std::string_view name,
                        const std::vector<std::string_view>& expected) {
    std::string allowed;
    for (const std::string_view value : expected) allowed.append(allowed.empty() ? "\"" : ", \"").append(value).append("\"");
    throw GenerationError(refusal(what, name, expected.empty() ? "none" : allowed));
}

}  // namespace sortiemill
