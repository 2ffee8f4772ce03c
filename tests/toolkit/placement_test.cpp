/*
 * Checks how poses are read from mission text, written back into it and applied to whole groups. A
 * pose is three coordinates and three angles, found by a block's name. Names are matched as plain
 * text, so one passed with its quotes matches exactly, while a bare one may hit a longer name.
 * position_group puts the centre of a group's bounding box on the target, whereas move_group
 * shifts the group by an offset and turns it about a given pivot; both return the new text.
 */
#include "toolkit/placement.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/mission_texts.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"

namespace sortiemill {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::StartsWith;

// Far below 0.001, the last digit that set_coords writes, so a difference in that digit still
// fails.
constexpr double TOLERANCE = 1e-6;

// Two helper points in the game's layout; the tenth comes before the first.
const std::string POINTS = R"(Group
{
  Name = "AAA";
  Index = 1;
  Desc = "";
  MCU_Waypoint
  {
    Index = 2;
    Name = "AAA_10";
    Desc = "";
    Targets = [];
    Objects = [];
    XPos = 10.10;
    YPos = 0.00;
    ZPos = 20.20;
    XOri = 0.00;
    YOri = 30.00;
    ZOri = 0.00;
  }

  MCU_Waypoint
  {
    Index = 3;
    Name = "AAA_1";
    Desc = "";
    Targets = [];
    Objects = [];
    XPos = 1.50;
    YPos = 2.00;
    ZPos = 3.25;
    XOri = 4.00;
    YOri = 5.00;
    ZOri = 6.00;
  }

}

)";

// Two guns 100 m apart on x, same height and z, heading 0, poses with two decimals.
const std::string PAIR = R"(Group
{
  Name = "Pair";
  Index = 1;
  Desc = "two guns";
  Vehicle
  {
    Name = "gun_a";
    Index = 2;
    XPos = 0.00;
    YPos = 10.00;
    ZPos = 200.00;
    XOri = 0.00;
    YOri = 0.00;
    ZOri = 0.00;
  }

  Vehicle
  {
    Name = "gun_b";
    Index = 3;
    XPos = 100.00;
    YPos = 10.00;
    ZPos = 200.00;
    XOri = 0.00;
    YOri = 0.00;
    ZOri = 0.00;
  }

}

)";

// A member vehicle of a top-level group, its pose written as given.
std::string member(const char* name, const char* x, const char* y, const char* z, const char* heading) {
    // Every member gets Index 9, so lookups have to go by name. The line cannot be left out,
    // because group2block refuses a member without one.
    return block(1, "Vehicle",
                 field(2, "Name", in_quotes(name)) + field(2, "Index", "9") + field(2, "XPos", x) +
                     field(2, "YPos", y) + field(2, "ZPos", z) + field(2, "XOri", "0.00") +
                     field(2, "YOri", heading) + field(2, "ZOri", "0.00"));
}

// The group "G" (index 8) around the members.
std::string group_of(const std::string& members) { return group(0, "G", 8, members); }

TEST(GetCoords, FirstOccurrenceOfTheNameWins) {
    // AAA_10 comes first and contains the text AAA_1, so the bare name reads the tenth point's
    // pose. With the quotes included, the search gets past it to the first point.
    expect_pose_near(get_coords(POINTS, "AAA_1"), Position(10.1, 0, 20.2, 0, 30, 0), TOLERANCE);
    expect_pose_near(get_coords(POINTS, "AAA_10"), Position(10.1, 0, 20.2, 0, 30, 0), TOLERANCE);
    expect_pose_near(get_coords(POINTS, "\"AAA_1\""), Position(1.5, 2, 3.25, 4, 5, 6), TOLERANCE);
}

TEST(GetCoords, FailuresNameTheCulprit) {
    EXPECT_THAT(error_of([] { get_coords(POINTS, "AAA_2"); }), HasSubstr("\"AAA_2\""));
    EXPECT_THAT(error_of([] { get_coords("", "AAA_2"); }), HasSubstr("\"AAA_2\""));

    const std::string no_heading = "  Name = \"wp\";\n  XPos = 1;\n  YPos = 2;\n  ZPos = 3;\n  XOri = 0;\n  ZOri = 0;\n";
    const std::string missing = error_of([&] { get_coords(no_heading, "wp"); });
    EXPECT_THAT(missing, HasSubstr("YOri"));
    EXPECT_THAT(missing, HasSubstr("\"wp\""));

    // The missing angles are not what is reported: YPos fails to parse before their absence
    // matters. The fields also need no lines of their own.
    const std::string bad = error_of([] { get_coords(R"(Name = "wp"; XPos = 1; YPos = x2; ZPos = 3;)", "wp"); });
    EXPECT_THAT(bad, HasSubstr("YPos"));
    EXPECT_THAT(bad, HasSubstr("x2"));
}

TEST(SetCoords, RewritesTheNamedBlockOnly) {
    // Values are written with three decimals, unwrapped: 359.9996 becomes 360.000 instead of
    // 0.000, and 1e6 is written out without an exponent.
    const std::string result = set_coords(POINTS, Position(2.5, -0.0004, 1e6, 0, 359.9996, 12.3456), "\"AAA_1\"");
    std::string expected = POINTS;
    const std::size_t from = expected.find("    XPos = 1.50;");
    expected.replace(from, expected.find("  }", from) - from,
                     "    XPos = 2.500;\n    YPos = -0.000;\n    ZPos = 1000000.000;\n"
                     "    XOri = 0.000;\n    YOri = 360.000;\n    ZOri = 12.346;\n");
    EXPECT_EQ(result, expected);
}

TEST(SetCoords, AbsentNameLeavesTheTextUnchanged) {
    // Unlike in get_coords, an absent name is not an error here.
    EXPECT_EQ(set_coords("", Position(1, 2, 3), "AAA_1"), "");
    EXPECT_EQ(set_coords(POINTS, Position(1, 2, 3), "AAA_2"), POINTS);
}

// An aircraft and its entity as the editor writes them, with a second pair after them.
const std::string LINKED = R"(Group
{
  Name = "Red_flight_allied";
  Index = 1;
  Desc = "";
  Plane
  {
    Name = "Red 1";
    Index = 2;
    LinkTrId = 3;
    XPos = 10.000;
    YPos = 5.000;
    ZPos = 20.000;
    XOri = 0.00;
    YOri = 30.00;
    ZOri = 0.00;
  }

  MCU_TR_Entity
  {
    Index = 3;
    Name = "Red 1 entity";
    XPos = 10.000;
    YPos = 5.000;
    ZPos = 20.000;
    XOri = 0.00;
    YOri = 30.00;
    ZOri = 0.00;
    MisObjID = 2;
  }

  Plane
  {
    Name = "Red 2";
    Index = 12;
    LinkTrId = 13;
    XPos = 40.000;
    YPos = 5.000;
    ZPos = 50.000;
    XOri = 0.00;
    YOri = 30.00;
    ZOri = 0.00;
  }

  MCU_TR_Entity
  {
    Index = 13;
    Name = "Red 2 entity";
    XPos = 40.000;
    YPos = 5.000;
    ZPos = 50.000;
    XOri = 0.00;
    YOri = 30.00;
    ZOri = 0.00;
    MisObjID = 12;
  }

}
)";

// The entity follows its own object, not the first or the nearest one; an object without an
// entity, and a name that does not occur, move nothing else.
TEST(SetCoordsLinked, TheEntityStaysOnItsObject) {
    const Position to(1000, 7, 2000, 0, 90, 0);
    // Plane and entity point at each other: the LinkTrId 13 of "Red 2" is the Index of its entity,
    // whose MisObjID 12 is the Index of the plane.
    const std::string moved = set_coords_linked(LINKED, to, "\"Red 2\"");
    std::string expected = set_coords(LINKED, to, "\"Red 2\"");
    const std::string entity_at = "    XPos = 40.000;\n    YPos = 5.000;\n    ZPos = 50.000;\n    XOri = 0.00;\n    YOri = 30.00;";
    ASSERT_NE(expected.find(entity_at), std::string::npos);
    // set_coords has already changed the plane, so the first match left is the entity. The 56
    // characters are its three position lines, so the angles stay at two decimals.
    expected.replace(expected.find(entity_at), 56, "    XPos = 1000.000;\n    YPos = 7.000;\n    ZPos = 2000.000;\n");
    EXPECT_EQ(moved, expected) << "position only: the entity keeps its own angles";
    const std::string first = set_coords_linked(LINKED, to, "\"Red 1\"");
    EXPECT_NEAR(get_coords(first, "\"Red 1 entity\"").x, 1000, TOLERANCE);
    EXPECT_NEAR(get_coords(first, "\"Red 2 entity\"").x, 40, TOLERANCE);
    EXPECT_EQ(set_coords_linked(POINTS, to, "\"AAA_1\""), set_coords(POINTS, to, "\"AAA_1\""));
    EXPECT_EQ(set_coords_linked(LINKED, to, "Blue 1"), LINKED);
}

TEST(GetGroupCoords, CentreOfTheBoundingBoxWithZeroAngles) {
    // The box spans 0 to 300, 10 to 30 and -50 to 50, hence (150, 20, 0). An average would give x
    // = 133.33, because the third member lies off the middle.
    const std::string group = group_of(member("a", "0.00", "10.00", "-50.00", "45.00") +
                                       member("b", "300.00", "30.00", "50.00", "90.00") +
                                       member("c", "100.00", "25.00", "0.00", "10.00"));
    EXPECT_EQ(get_group_coords(group), Position(150, 20, 0));
}

TEST(GetGroupCoords, GroupWithoutMembersThrowsNamingIt) {
    EXPECT_THAT(error_of([] { get_group_coords("Group\n{\n  Name = \"Empty\";\n  Index = 1;\n  Desc = \"\";\n}\n\n"); }),
                HasSubstr("\"Empty\""));
}

TEST(PositionGroup, TurnsAboutTheCentreAndMovesItToTheTarget) {
    // The centre is (50, 10, 200). A turn by 90 takes an offset along x to the same offset along
    // z, so gun_a, at -50, lands at z = 450 and gun_b at 550. The two empty lines between the
    // members are what results when pieces in the form group2block gives are joined.
    EXPECT_EQ(position_group(PAIR, Position(1000, 50, 500, 0, 90, 0)), R"(Group
{
  Name = "Pair";
  Index = 1;
  Desc = "two guns";
  Vehicle
  {
    Name = "gun_a";
    Index = 2;
    XPos = 1000.000;
    YPos = 50.000;
    ZPos = 450.000;
    XOri = 0.000;
    YOri = 90.000;
    ZOri = 0.000;
  }


  Vehicle
  {
    Name = "gun_b";
    Index = 3;
    XPos = 1000.000;
    YPos = 50.000;
    ZPos = 550.000;
    XOri = 0.000;
    YOri = 90.000;
    ZOri = 0.000;
  }

}

)");
}

TEST(PositionGroup, SingleMemberLandsExactlyOnTheTarget) {
    const std::string group = group_of(member("solo", "123.45", "7.00", "-80.00", "300.00"));
    // A lone member is its own centre. Its heading becomes 300 + 90 = 390, wrapped to 30, while
    // the target's other two angles, 1 and 2, are ignored.
    const Position target(5000.25, 100, 6000.75, 1, 90, 2);
    const std::string result = position_group(group, target);
    expect_pose_near(get_coords(result, "solo"), Position(5000.25, 100, 6000.75, 0, 30, 0), TOLERANCE);
}

TEST(PositionGroup, MembersKeepHeightsRelativeToTheCentre) {
    const std::string group =
        group_of(member("low", "0.00", "10.00", "0.00", "0.00") + member("high", "0.00", "30.00", "0.00", "0.00"));
    // The centre is at height 20, so the members lie 10 below and 10 above the target's 100.
    const std::string result = position_group(group, Position(0, 100, 0));
    EXPECT_NEAR(get_coords(result, "low").y, 90, TOLERANCE);
    EXPECT_NEAR(get_coords(result, "high").y, 110, TOLERANCE);
}

TEST(PositionGroup, HeaderIsRebuiltAtTwoSpacesAndStrayLinesDropped) {
    const std::string text = "Group\n{\n  Name = \"Outer\";\n  Index = 1;\n  Desc = \"\";\n  Group\n  {\n"
                             "    Name = \"Inner\";\n    Index = 2;\n    Desc = \"d\";\n    Stray = 1;\n" +
                             std::string("    Vehicle\n    {\n      Name = \"v\";\n      Index = 3;\n"
                                         "      XPos = 1.00;\n      YPos = 2.00;\n      ZPos = 3.00;\n"
                                         "      XOri = 0.00;\n      YOri = 0.00;\n      ZOri = 0.00;\n    }\n\n  }\n\n}\n\n");
    const std::string inner = require_group(text, "Inner", "the test text");
    // The target equals the member's own position, so the differences come from rewriting alone:
    // the Stray line is dropped, and the pose gets three decimals.
    const std::string result = position_group(inner, Position(1, 2, 3));
    // The members, taken out of a group one level deep, stand one level in like the header.
    EXPECT_EQ(result, "Group\n{\n  Name = \"Inner\";\n  Index = 2;\n  Desc = \"d\";\n"
                      "  Vehicle\n  {\n    Name = \"v\";\n    Index = 3;\n"
                      "    XPos = 1.000;\n    YPos = 2.000;\n    ZPos = 3.000;\n"
                      "    XOri = 0.000;\n    YOri = 0.000;\n    ZOri = 0.000;\n  }\n\n}\n\n");
}

TEST(PositionGroup, MemberWithoutPoseThrows) {
    // The Index line lets the block count as a member, so the failure comes from the pose, whose
    // first field is XPos.
    const std::string group = group_of("  Vehicle\n  {\n    Name = \"bare\";\n    Index = 9;\n  }\n\n");
    EXPECT_THAT(error_of([&] { position_group(group, Position(1, 2, 3)); }), HasSubstr("XPos"));
}

TEST(MoveGroup, ReferenceBlockLandsOnTheTargetAndTheGroupTurnsAboutIt) {
    const Position target(500, 0, 500, 0, 90, 0);
    // The offset brings gun_a onto the target and gun_b to (600, 0, 500); the turn by 90 about the
    // target then moves gun_b to (500, 0, 600).
    const std::string result = move_group(PAIR, target - get_coords(PAIR, "gun_a"), target);
    expect_pose_near(get_coords(result, "gun_a"), Position(500, 0, 500, 0, 90, 0), TOLERANCE);
    expect_pose_near(get_coords(result, "gun_b"), Position(500, 0, 600, 0, 90, 0), TOLERANCE);
    EXPECT_THAT(result, StartsWith("Group\n{\n  Name = \"Pair\";\n  Index = 1;\n  Desc = \"two guns\";\n  Vehicle\n"));
}

TEST(MoveGroup, PivotDecidesWhetherHeadingsAreWrapped) {
    const std::string group =
        group_of(member("ref", "10.00", "5.00", "20.00", "-90.00") + member("other", "15.00", "5.00", "20.00", "-90.00"));
    const Position offset = Position(110, 5, 220) - get_coords(group, "\"ref\"");

    // Both pivots have heading 0, so the group is not turned in either case. The pivot that is not
    // all zero still sends the headings through wrapping, which makes -90 into 270; the default
    // one leaves them as they were.
    const struct {
        const char* what;
        Position pivot;
        const char* heading;
    } CASES[] = {
        {"pivot with heading 0 but not all zero", Position(110, 5, 220), "YOri = 270.000;"},
        {"default pivot", Position(), "YOri = -90.000;"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const std::string result = move_group(group, offset, c.pivot);
        EXPECT_EQ(count_occurrences(result, c.heading), 2u);
        EXPECT_NEAR(get_coords(result, "\"ref\"").x, 110, TOLERANCE);
        EXPECT_NEAR(get_coords(result, "\"ref\"").z, 220, TOLERANCE);
        EXPECT_NEAR(get_coords(result, "\"other\"").x, 115, TOLERANCE);
        EXPECT_NEAR(get_coords(result, "\"other\"").z, 220, TOLERANCE);
    }
}

}  // namespace
}  // namespace sortiemill
