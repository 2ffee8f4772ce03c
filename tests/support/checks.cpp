/*
 * Compares two poses value by value with non-fatal expectations, so one call reports all the
 * values that are off, not just the first.
 */
#include "support/checks.h"

namespace sortiemill::test {

void expect_pose_near(const Position& actual, const Position& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.rx, expected.rx, tolerance);
    EXPECT_NEAR(actual.ry, expected.ry, tolerance);
    EXPECT_NEAR(actual.rz, expected.rz, tolerance);
}

}  // namespace sortiemill::test
