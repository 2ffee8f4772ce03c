/*
 * Checks strict number parsing, whose errors must repeat the label passed in by the caller, and
 * output with a fixed number of decimals.
 */
#include "toolkit/numbers.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/checks.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;

TEST(ParseWhole, AcceptsWholeNumbersWithBlanks) {
    const struct {
        const char* text;
        long long value;
    } CASES[] = {{"42", 42}, {" 7 ", 7}, {"-1", -1}, {"+5", 5}, {"0", 0}, {"\t3\n", 3}, {"1800", 1800}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parse_whole(c.text, "value"), c.value);
    }
}

TEST(ParseWhole, RejectsOtherTextNamingItAndTheValue) {
    // The last text exceeds long long and must be refused, not clipped to the limit. "12abc" and
    // "1.5" begin with a whole number, so a parser that stops at the first other character would
    // accept them.
    for (const char* text : {"", " ", "1.5", "12abc", "abc", "+-3", "--1", "99999999999999999999"}) {
        SCOPED_TRACE(text);
        const std::string message = test::error_of([&] { parse_whole(text, "Index of \"wp_1\""); });
        EXPECT_THAT(message, HasSubstr("Index of \"wp_1\""));
        EXPECT_THAT(message, HasSubstr("\"" + std::string(text) + "\""));
    }
}

TEST(ParseDecimal, AcceptsDecimalNumbers) {
    const struct {
        const char* text;
        double value;
    } CASES[] = {{"0.00", 0}, {"274950.086", 274950.086}, {"-12.5", -12.5}, {" 3 ", 3}, {"+0.25", 0.25}, {"1e3", 1000}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(parse_decimal(c.text, "value"), c.value);
    }
}

TEST(ParseDecimal, RejectsTextThatIsNotAFiniteNumber) {
    // A standard conversion such as strtod reads "inf" and "nan" as numbers and turns "1e999" into
    // infinity, so acceptance also depends on the value being finite.
    for (const char* text : {"", "1,5", "12.5x", "abc", "inf", "nan", "1e999"}) {
        SCOPED_TRACE(text);
        EXPECT_THAT(test::error_of([&] { parse_decimal(text, "XPos"); }), HasSubstr("XPos"));
    }
}

TEST(FormatFixed, WritesTheGivenNumberOfDecimals) {
    // Rounding may carry, so 359.999 becomes "360.00" and is not wrapped to 0; a negative value
    // that rounds to zero keeps its sign.
    const struct {
        double value;
        int decimals;
        const char* text;
    } CASES[] = {
        {2.5, 3, "2.500"},       {-0.0004, 3, "-0.000"}, {0, 3, "0.000"},          {274950.0864, 3, "274950.086"},
        {-12.3457, 3, "-12.346"}, {0.6, 2, "0.60"},      {1234567.0, 2, "1234567.00"}, {359.999, 2, "360.00"},
        {7, 0, "7"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(format_fixed(c.value, c.decimals), c.text);
    }
}

}  // namespace
}  // namespace sortiemill
