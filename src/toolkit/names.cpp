/*
 * Small string builders for messages and numbered template names; each returns a new string that
 * owns its characters.
 */
#include "toolkit/names.h"

namespace sortiemill {

std::string in_quotes(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted.append(1, '"').append(text).append(1, '"');
    return quoted;
}

std::string group_name(std::string_view group_text, std::string_view unnamed) {
    constexpr std::string_view marker = "Name = ";
    const std::size_t begin = group_text.find(marker);
    if (begin == std::string_view::npos) return std::string(unnamed);
    const std::size_t value = begin + marker.size();
    const std::size_t end = group_text.find(';', value);
    // Without a ";" the count stays npos, which substr limits to the remaining text, so an
    // unterminated Name yields its tail.
    return std::string(group_text.substr(value, end == std::string_view::npos ? end : end - value));
}

std::string numbered(std::string_view prefix, long long number) {
    return std::string(prefix) + std::to_string(number);
}

}  // namespace sortiemill
