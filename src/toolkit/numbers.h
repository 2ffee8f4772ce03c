#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sortiemill {

// Reads a whole number (surrounding blanks ignored). Throws GenerationError naming `what` and the
// offending text when the value does not convert.
long long parse_whole(std::string_view value, std::string_view what);
// a + b, or nothing when the sum passes the range of a 64-bit whole number.
std::optional<long long> checked_sum(long long a, long long b);
// Reads a decimal number (surrounding blanks ignored), with the same error rule.
double parse_decimal(std::string_view value, std::string_view what);
// Fixed-point text with `decimals` digits after the point; a negative value that rounds to zero
// keeps its minus sign (-0.0004 with three decimals is "-0.000"), as the game's own files do.
std::string format_fixed(double value, int decimals);

}  // namespace sortiemill
