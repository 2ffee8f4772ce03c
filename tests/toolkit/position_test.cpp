/*
 * Exercises the arithmetic and geometry of Position: angle wrapping, sums and differences, turning
 * about a pivot, headings and lengths. Literal poses go through the operators, and the results are
 * compared with hand-worked values, either exactly or within TOLERANCE. The tests share no
 * changing state, so they can run in any order.
 */
#include "toolkit/position.h"

#include <cmath>

#include <gtest/gtest.h>

#include "support/checks.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

using test::expect_pose_near;

constexpr double TOLERANCE = 1e-9;

TEST(WrapDegrees, FlooredRemainderInZeroTo360) {
    const struct {
        double angle;
        double wrapped;
    } CASES[] = {{0, 0}, {10, 10}, {360, 0}, {370, 10}, {-10, 350}, {-90, 270},
                 {-360, 0}, {-370, 350}, {720.5, 0.5}, {-1e-17, 0}, {-0.0, 0}};
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.angle);
        const double wrapped = wrap_degrees(c.angle);
        EXPECT_NEAR(wrapped, c.wrapped, TOLERANCE);
        // The range is half open. Adding 360 to -1e-17 rounds to exactly 360.0 in a double, so a
        // plain floored remainder would leave the range; the expected answer is 0.
        EXPECT_GE(wrapped, 0.0);
        EXPECT_LT(wrapped, 360.0);
        // The comparisons above treat -0.0 as 0, so the sign bit needs its own check.
        EXPECT_FALSE(std::signbit(wrapped));
    }
}

TEST(PositionArithmetic, SumAndDifferenceWrapAnglesProductZeroesThem) {
    const Position a(1, 2, 3, 350, 10, 200);
    const Position b(10, 20, 30, 20, 20, 170);
    expect_pose_near(a + b, Position(11, 22, 33, 10, 30, 10), TOLERANCE);
    // Angles wrap after the subtraction: 10 - 20 = -10 becomes 350, while the coordinates keep
    // their negative values.
    expect_pose_near(a - b, Position(-9, -18, -27, 330, 350, 30), TOLERANCE);
    expect_pose_near(Position(1, 2, 3, 45, 90, 135) * Position(2, 0, 1, 10, 20, 30), Position(2, 0, 3),
                     TOLERANCE);
}

TEST(PositionArithmetic, DifferenceHeadingDoesNotLeakIntoTranslate) {
    const Position difference = Position(5, 0, 5, 0, 10, 0) - Position(1, 0, 2, 0, 20, 0);
    EXPECT_DOUBLE_EQ(difference.ry, 350);
    Position moved(100, 50, 100, 1, 2, 3);
    // The move adds 5 - 1 = 4 to x and 5 - 2 = 3 to z. The angles 1, 2, 3 must stay, although the
    // difference carries a heading of 350.
    const Position& returned = moved.translate(difference);
    EXPECT_EQ(&returned, &moved);
    EXPECT_EQ(moved, Position(104, 50, 103, 1, 2, 3));
}

TEST(PositionEquality, EveryFieldCounts) {
    const Position base(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(base, Position(1, 2, 3, 4, 5, 6));
    EXPECT_NE(base, Position(1, 2, 3, 4, 5, 7));
    EXPECT_NE(base, Position(1, 2, 3, 4, 6, 6));
    EXPECT_NE(base, Position(0, 2, 3, 4, 5, 6));
    EXPECT_EQ(Position(), Position(0, 0, 0, 0, 0, 0));
}

// A positive heading carries +x towards +z. For the offset pivot, (110, 200) lies (10, 0) from
// (100, 200); the quarter turn makes that (0, 10), giving (100, 210). Height and the pose's rx and
// rz stay, whatever the pivot holds there.
TEST(PositionRotate, TurnsAboutPivotByItsHeading) {
    const struct {
        const char* what;
        Position pose;
        Position pivot;
        Position expected;
    } CASES[] = {
        {"quarter turn about origin", {10, 0, 0}, {0, 0, 0, 0, 90, 0}, {0, 0, 10, 0, 90, 0}},
        {"heading wraps past 360", {0, 0, 0, 0, 300, 0}, {0, 0, 0, 0, 90, 0}, {0, 0, 0, 0, 30, 0}},
        {"pivot heading 0 only wraps", {7, 1, -3, 0, -90, 0}, {5, 5, 5}, {7, 1, -3, 0, 270, 0}},
        {"about an offset pivot", {110, 7, 200, 1, 0, 2}, {100, 99, 200, 50, 90, 60},
         {100, 7, 210, 1, 90, 2}},
        {"half turn", {3, 0, 4, 0, 45, 0}, {0, 0, 0, 0, 180, 0}, {-3, 0, -4, 0, 225, 0}},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        Position pose = c.pose;
        const Position& returned = pose.rotate(c.pivot);
        EXPECT_EQ(&returned, &pose);
        expect_pose_near(pose, c.expected, TOLERANCE);
    }
}

TEST(PositionRotate, ChainsOnTemporaries) {
    const Position result = Position(10, 0, 0).rotate(Position(0, 0, 0, 0, 90, 0)) * Position(2, 2, 2);
    expect_pose_near(result, Position(0, 0, 20), TOLERANCE);
}

// Headings run from +x towards +z and ignore y; a vector with no horizontal part gives 0. The z of
// -1e-300 yields a tiny negative angle, which must end as 0, not 360.
TEST(PositionDirection, HeadingOfHorizontalVector) {
    const struct {
        Position vector;
        double heading;
    } CASES[] = {
        {{0, 0, 0}, 0},     {{0, 5, 0}, 0},      {{0, 0, 3}, 90},    {{0, 0, -3}, 270},
        {{2, 0, 0}, 0},     {{-2, 0, 0}, 180},   {{1, 0, 1}, 45},    {{-1, 0, 1}, 135},
        {{-1, 0, -1}, 225}, {{1, 0, -1}, 315},   {{1, 0, std::sqrt(3.0)}, 60},
        {{-std::sqrt(3.0), 0, 1}, 150},           {{1, 0, -1e-300}, 0},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.vector.x << ", " << c.vector.z);
        const double heading = c.vector.direction();
        EXPECT_NEAR(heading, c.heading, TOLERANCE);
        EXPECT_GE(heading, 0.0);
        EXPECT_LT(heading, 360.0);
    }
}

TEST(PositionLength, MagAndNorm) {
    EXPECT_DOUBLE_EQ(Position(3, 4, 12).mag(), 13);
    // The angles are dropped, not kept beside the unit vector.
    EXPECT_EQ(Position(0, 0, 2, 10, 20, 30).norm(), Position(0, 0, 1));
    expect_pose_near(Position(3, 4, 12, 1, 1, 1).norm(), Position(3.0 / 13, 4.0 / 13, 12.0 / 13), TOLERANCE);
}

TEST(PositionLength, NormOfZeroVectorThrows) {
    EXPECT_THROW(Position(0, 0, 0, 10, 20, 30).norm(), GenerationError);
}

}  // namespace
}  // namespace sortiemill
