/*
 * Checks how a Block reads its pose from mission text, moves it and writes it back. The tests
 * share one sample block whose nested Chart repeats XPos and YPos, so a mix-up between the block's
 * own fields and nested ones would show. They cover reading, writing an untouched pose, writing a
 * moved one, and the errors for damaged fields.
 */
#include "toolkit/block.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/checks.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;

// A member block as group2block gives it, with a nested block that has pose fields of its own.
const std::string MEMBER = R"(
  Vehicle
  {
    Name = "flak_1";
    Index = 5;
    LinkTrId = 6;
    XPos = 1000.50;
    YPos = 12.000;
    ZPos = -250.125;
    XOri = 0.00;
    YOri = 90.00;
    ZOri = 1.50;
    Model = "graphics\artillery\flak37\flak37.mgm";
    Chart
    {
      XPos = 7.000;
      YPos = 8.000;
    }
  }

)";

TEST(Block, ReadsTheBlocksOwnPose) {
    const Block block(MEMBER);
    // The cast compares the pose alone; its order is the three places, then the three angles.
    EXPECT_EQ(static_cast<const Position&>(block), Position(1000.5, 12, -250.125, 0, 90, 1.5));
}

TEST(Block, UnchangedPoseGivesThreeDecimalsAndNothingElseChanges) {
    EXPECT_EQ(Block(MEMBER).text(), R"(
  Vehicle
  {
    Name = "flak_1";
    Index = 5;
    LinkTrId = 6;
    XPos = 1000.500;
    YPos = 12.000;
    ZPos = -250.125;
    XOri = 0.000;
    YOri = 90.000;
    ZOri = 1.500;
    Model = "graphics\artillery\flak37\flak37.mgm";
    Chart
    {
      XPos = 7.000;
      YPos = 8.000;
    }
  }

)");
}

TEST(Block, TextCarriesTheMovedPose) {
    Block block(MEMBER);
    // X becomes 1000.5 - 1000.5004 = -0.0004, which rounds to "-0.000" with its sign kept. Z
    // becomes -250.125 + 0.5 = -249.625.
    block.translate(Position(-1000.5004, 0, 0.5));
    Position pivot = block;  // turning about its own place changes only the heading
    // The heading goes from 90 to 390, which is written as 30.
    pivot.ry = 300;
    block.rotate(pivot);
    const std::string text = block.text();
    EXPECT_THAT(text, HasSubstr("XPos = -0.000;\n    YPos = 12.000;\n    ZPos = -249.625;\n"));
    EXPECT_THAT(text, HasSubstr("XOri = 0.000;\n    YOri = 30.000;\n    ZOri = 1.500;\n"));
    EXPECT_THAT(text, HasSubstr("      XPos = 7.000;\n      YPos = 8.000;\n"));
    // The text form reads back as the same pose.
    EXPECT_EQ(Block(text).ry, 30);
}

TEST(Block, MissingOrBadPoseFieldThrowsNamingIt) {
    const struct {
        const char* field;
        const char* from;
        const char* to;
    } CASES[] = {
        {"XOri", "XOri = 0.00;", ""},
        {"ZOri", "ZOri = 1.50;", "ZOri 1.50;"},
        {"YPos", "YPos = 12.000;", "YPos = twelve;"},
        {"YOri", "YOri = 90.00;", "YOri = ;"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.field);
        std::string text = MEMBER;
        // Each case damages one field of a fresh copy, and the message must name both that field
        // and the block.
        text.replace(text.find(c.from), std::string(c.from).size(), c.to);
        const std::string message = test::error_of([&] { Block block(text); });
        EXPECT_THAT(message, HasSubstr(c.field));
        EXPECT_THAT(message, HasSubstr("flak_1"));
    }
}

}  // namespace
}  // namespace sortiemill
