#include "data/ground_defence_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

TEST(GroundDefenceTablesTest, GunnerWordsGiveLevels) {
    EXPECT_EQ(require_named(AAA_GUNNER_LEVELS, "harmless", "gunners"), 1);
    EXPECT_EQ(require_named(AAA_GUNNER_LEVELS, "dangerous", "gunners"), 3);
    try {
        require_named(AAA_GUNNER_LEVELS, "deadly", "the setting \"aaa_gunners_axis\"");
        FAIL() << "no error";
    } catch (const GenerationError& error) {
        EXPECT_STREQ(error.what(), "the setting \"aaa_gunners_axis\" has the unknown value "
                                   "\"deadly\" (expected \"harmless\", \"competent\" or "
                                   "\"dangerous\")");
    }
}

TEST(GroundDefenceTablesTest, OnlyBalloonsAreAnchoredOnTheirPoint) {
    for (const RandomDefenceKind& kind : RANDOM_DEFENCES) {
        SCOPED_TRACE(kind.kind);
        EXPECT_EQ(kind.placement == SitePlacement::anchor_on_point, kind.pool_prefix == "balloon_");
    }
}

}  // namespace
}  // namespace sortiemill
