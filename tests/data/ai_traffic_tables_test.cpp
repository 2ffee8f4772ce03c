/*
 * Spot checks of the AI traffic tables: one pair of flight sizes, the intercept chance found by an
 * activity word, and the signs of the two height offset ranges.
 */
#include "data/ai_traffic_tables.h"

#include <gtest/gtest.h>

#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

TEST(AiTrafficTablesTest, SideWithALoneWolfFliesPatrolsOfFourAndThree) {
    const AiFlightSizes& lone_wolf_side = AI_FLIGHT_SIZES.at(LONE_WOLF_AMOUNT_SET);
    EXPECT_EQ(lone_wolf_side.first, 4);
    EXPECT_EQ(lone_wolf_side.second, 3);
}

TEST(AiTrafficTablesTest, InterceptChanceByEnemyAirActivity) {
    EXPECT_EQ(require_named(INTERCEPT_CHANCES, "medium", "activity"), 50);
    EXPECT_EQ(require_named(INTERCEPT_CHANCES, "high", "activity"), 100);
    // The lookup is case-sensitive: "medium" gives 50, while "Medium" counts as unknown and
    // throws.
    EXPECT_THROW(require_named(INTERCEPT_CHANCES, "Medium", "activity"), GenerationError);
}

TEST(AiTrafficTablesTest, LowFlightsNeverDipBelowTheirAltitude) {
    EXPECT_GT(AI_HEIGHT_OFFSET_LOW.low, 0);
    EXPECT_LT(AI_HEIGHT_OFFSET_HIGH.low, 0);
    EXPECT_EQ(AI_HEIGHT_OFFSET_LOW.high, AI_HEIGHT_OFFSET_HIGH.high);
}

}  // namespace
}  // namespace sortiemill
