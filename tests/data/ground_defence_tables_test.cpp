/*
 * Checks the words for gunner skill and the rule for placing random ground defences.
 */
#include "data/ground_defence_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/checks.h"

namespace sortiemill {
namespace {

TEST(GroundDefenceTablesTest, GunnerWordsGiveLevels) {
    EXPECT_EQ(require_named(AAA_GUNNER_LEVELS, "harmless", "gunners"), 1);
    EXPECT_EQ(require_named(AAA_GUNNER_LEVELS, "dangerous", "gunners"), 3);
    // The message quotes the caller's description of the setting, then the refused word, then the
    // allowed words.
    EXPECT_EQ(
        test::error_of([&] { require_named(AAA_GUNNER_LEVELS, "deadly", "the setting \"aaa_gunners_axis\""); }),
        "the setting \"aaa_gunners_axis\" has the value \"deadly\"; allowed: \"harmless\", \"competent\", "
        "\"dangerous\"");
}

TEST(GroundDefenceTablesTest, OnlyBalloonsAreAnchoredOnTheirPoint) {
    for (const RandomDefenceKind& kind : RANDOM_DEFENCES) {
        SCOPED_TRACE(kind.kind);
        // Comparing two booleans tests both directions: balloons must be anchored, and other kinds
        // must not be.
        EXPECT_EQ(kind.placement == SitePlacement::anchor_on_point, kind.pool_prefix == "balloon_");
    }
}

}  // namespace
}  // namespace sortiemill
