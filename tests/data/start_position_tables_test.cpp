/*
 * Checks the runway spacing worked out from two planes' formation spacing, and the numbers and
 * icon that belong to the start modes.
 */
#include "data/start_position_tables.h"

#include <gtest/gtest.h>

#include "data/planes.h"

namespace sortiemill {
namespace {

// Rows and sideways offsets of the runway grid for two catalogue types.
TEST(StartPositionTablesTest, RunwayGridFollowsTheFormationSpacing) {
    const double red = require_plane("bf109f4").formation_spacing;
    // A formation spacing of 15 gives 15 + 2 = 17 between rows and 0.375 * 15 = 5.625 sideways;
    // with 25 the same factor gives 9.375.
    EXPECT_DOUBLE_EQ(red + RED_ROW_EXTRA, 17.0);
    EXPECT_DOUBLE_EQ(PAIR_OFFSET_FACTOR * red, 5.625);
    const double blue = require_plane("he111h6").formation_spacing;
    EXPECT_DOUBLE_EQ(blue, 25.0);
    EXPECT_DOUBLE_EQ(PAIR_OFFSET_FACTOR * blue, 9.375);
}

TEST(StartPositionTablesTest, StartModesSetTheStartField) {
    EXPECT_EQ(find_named(PLANE_STARTS, "on the runway"), 1);
    EXPECT_EQ(find_named(PLANE_STARTS, "on the ramp"), 2);
    EXPECT_EQ(find_named(PLANE_STARTS, "in the air"), 0);
    EXPECT_EQ(find_named(PLANE_STARTS, "on the road"), std::nullopt);
    EXPECT_EQ(AIR_START_ICON.icon_id, 905);
    EXPECT_EQ(AIR_START_ICON.name_label, "Air Start");
}

}  // namespace
}  // namespace sortiemill
