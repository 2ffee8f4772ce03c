/*
 * Converts text to numbers and back independently of the process locale, and adds whole numbers
 * with an overflow check. Both parsers share one template that accepts a value only when its whole
 * trimmed text is consumed, and otherwise throws with the field and the value as given.
 */
#include "toolkit/numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <type_traits>
#include <system_error>

#include "toolkit/generation_error.h"
#include "toolkit/text_scan.h"

namespace sortiemill {
namespace {

[[noreturn]] void not_a_number(std::string_view value, std::string_view what, std::string_view kind) {
    throw GenerationError(std::string(what) + ": \"" + std::string(value) + "\" is not " + std::string(kind));
}

template <typename T>
T parse(std::string_view value, std::string_view what, std::string_view kind) {
    std::string_view digits = trim(value);
    // from_chars refuses a leading plus sign, which the game never writes but a hand edit might.
    if (digits.size() > 1 && digits.front() == '+' && digits[1] != '-') digits.remove_prefix(1);
    // A plus followed by a minus is still in place here, so "+-5" is refused instead of being read
    // as -5.
    T result{};
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
    // On overflow from_chars still moves past the digits, so reaching the end separates a
    // too-large number from one with trailing text.
    if (!digits.empty() && error == std::errc::result_out_of_range && end == digits.data() + digits.size()) {
        if constexpr (std::is_integral_v<T>)
            not_a_number(value, what,
                         "a whole number from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
                             std::to_string(std::numeric_limits<T>::max()));
    }
    // "12abc" parses as 12 without an error; only the end check refuses it.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size())
        not_a_number(value, what, kind);
    return result;
}

}  // namespace

std::optional<long long> checked_sum(long long a, long long b) {
    long long sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return std::nullopt;
    return sum;
}

long long parse_whole(std::string_view value, std::string_view what) {
    return parse<long long>(value, what, "a whole number");
}

double parse_decimal(std::string_view value, std::string_view what) {
    const double result = parse<double>(value, what, "a number");
    // from_chars accepts "inf" and "nan" as doubles.
    if (!std::isfinite(result)) not_a_number(value, what, "a finite number");
    return result;
}

std::string format_fixed(double value, int decimals) {
    // to_chars ignores the process locale, which a window toolkit may have switched to one that
    // writes a decimal comma.
    char buffer[400];
    // The largest double has 309 integer digits; with sign and point, 89 decimals still fit.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) throw GenerationError("number too large to write");
    return {buffer, end};
}

}  // namespace sortiemill
