/*
 * Checks the lookup by name in small constant tables, both the form that returns an empty optional
 * on a miss and the one that raises an error.
 */
#include "data/table_lookup.h"

#include <gtest/gtest.h>

#include <array>

#include "support/checks.h"

namespace sortiemill {
namespace {

constexpr std::array<NamedNumber, 3> LEVELS{{{"rookie", 1}, {"regular", 2}, {"veteran", 3}}};
constexpr std::array<NamedText, 2> WORDS{{{"yes", "1"}, {"no", "0"}}};

TEST(TableLookupTest, FindsOnlyTheExactName) {
    // The static_assert also keeps the lookup usable in constant expressions.
    static_assert(find_named(LEVELS, "regular") == 2);
    EXPECT_EQ(find_named(LEVELS, "veteran"), 3);
    EXPECT_EQ(find_named(WORDS, "no"), "0");
    // The misses differ by case, a trailing blank, no text at all and a mere prefix; none may
    // match.
    for (std::string_view miss : {"Regular", "regular ", "", "reg"}) {
        SCOPED_TRACE(miss);
        EXPECT_EQ(find_named(LEVELS, miss), std::nullopt);
    }
}

TEST(TableLookupTest, RequiredLookupNamesTheValueAndTheChoices) {
    EXPECT_EQ(require_named(LEVELS, "rookie", "the setting \"fighter_skill_allied\""), 1);
    // The message quotes the refused value, even an empty one, and lists the choices in table
    // order.
    EXPECT_EQ(test::error_of([&] { require_named(LEVELS, "expert", "the setting \"fighter_skill_allied\""); }),
              "the setting \"fighter_skill_allied\" has the value \"expert\"; allowed: \"rookie\", \"regular\", "
              "\"veteran\"");
    EXPECT_EQ(test::error_of([&] { require_named(WORDS, "", "the flag"); }),
              "the flag has the value \"\"; allowed: \"yes\", \"no\"");
}

}  // namespace
}  // namespace sortiemill
