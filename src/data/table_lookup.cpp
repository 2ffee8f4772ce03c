#include "data/table_lookup.h"

#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {

void throw_unknown_name(std::string_view what, std::string_view name,
                        const std::vector<std::string_view>& expected) {
    std::string message;
    message.append(what).append(" has the unknown value \"").append(name).append("\"");
    if (!expected.empty()) {
        message += " (expected ";
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (i > 0) message += i + 1 == expected.size() ? " or " : ", ";
            message.append("\"").append(expected[i]).append("\"");
        }
        message += ")";
    }
    throw GenerationError(message);
}

}  // namespace sortiemill
