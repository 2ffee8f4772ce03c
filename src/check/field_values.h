#pragma once

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sortiemill {

// Field values of a mission as the checks read them: a value that is not what the field should
// hold is no value (nothing), so that a hostile file cannot make a conversion overflow.

// A decimal number, after leading blanks.
inline std::optional<double> field_number(std::string_view value) {
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
    if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
    return result;
}

// A whole number that fits T: a fraction, a number past T's range or NaN is none.
template <typename T>
std::optional<T> field_whole(std::string_view value) {
    const auto n = field_number(value);
    if (!n || *n != std::trunc(*n) || *n < static_cast<double>(std::numeric_limits<T>::min()) ||
        *n >= -static_cast<double>(std::numeric_limits<T>::min()))
        return std::nullopt;
    return static_cast<T>(*n);
}

// The text between the value's double quotes, or the value as it is.
inline std::string field_text(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    return std::string(value);
}

// The whole numbers of a list "[1,2,3]"; entries that are none are left out.
inline std::vector<long long> field_list(std::string_view value) {
    std::vector<long long> list;
    if (value.size() < 2 || value.front() != '[' || value.back() != ']') return list;
    value = value.substr(1, value.size() - 2);
    while (!value.empty()) {
        const std::size_t comma = value.find(',');
        if (auto n = field_whole<long long>(value.substr(0, comma))) list.push_back(*n);
        if (comma == std::string_view::npos) break;
        value.remove_prefix(comma + 1);
    }
    return list;
}

// The facts a check keeps for block number `block`, made when the block is first met.
template <typename Facts>
Facts& facts_of_block(std::vector<Facts>& facts, std::size_t block) {
    if (block >= facts.size()) facts.resize(block + 1);
    return facts[block];
}

}  // namespace sortiemill
