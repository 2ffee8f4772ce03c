/*
 * Checks the steps that prepare mission parts for joining: cropping scenery to a box, finding the
 * highest index and label, shifting both by an offset, and finding an icon by its label text.
 * Small hand-written blocks fix the exact output and the wording of errors. The last test runs
 * cropping and renumbering together over real missions, where it checks properties such as
 * balanced braces instead of exact text. Faulty numbers must raise an error that names the field,
 * not pass through or wrap around.
 */
#include "toolkit/joining.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/checks.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using test::error_of;

// A scenery block in the game's layout at the given indentation, followed by its empty line.
std::string scenery(const std::string& type, const std::string& name, const std::string& x, const std::string& z,
                    const std::string& indent = "") {
    // The closing empty line carries the indentation too. Cropping leaves that line behind, so the
    // expected texts of indented cases contain lines made of blanks.
    return indent + type + "\n" + indent + "{\n" +
           indent + "  Name = \"" + name + "\";\n" +
           indent + "  XPos = " + x + ";\n" +
           indent + "  YPos = 10.000;\n" +
           indent + "  ZPos = " + z + ";\n" +
           indent + "  Damaged\n" + indent + "  {\n" + indent + "    0 = 1;\n" + indent + "  }\n" +
           indent + "}\n" + indent + "\n";
}

// The box used by the cropping cases: x and z from 0 to 1000.
CropResult crop(std::string_view text) { return crop_scenery(text, 0, 1000, 0, 1000); }

TEST(CropScenery, KeepsBlocksInsideOrOnTheBoxAndRemovesTheRest) {
    struct Case {
        const char* what;
        std::string text, expected;
        long long removed;
    };
    // Used in both the input and the expected text, so a kept block has to come through byte for
    // byte.
    const std::string on_x_max = scenery("Block", "on_x_max", "1000.000", "500.000");
    const std::string on_z_min = scenery("Block", "on_z_min", "500.000", "0.000");
    const std::string vehicle_far_away = scenery("Vehicle", "vehicle", "5000.000", "5000.000");
    // Limits are inclusive: 1000.000 stays and 1000.001 goes. A removed block takes the line break
    // after its closing brace with it but leaves its following empty line, so each removal shows
    // as one "\n" in the expected text. In the last case the text ends at the brace, and nothing
    // remains.
    const Case cases[] = {
        {"x on x_max stays, just beyond goes with its type and brace lines",
         on_x_max + scenery("Block", "beyond", "1000.001", "500.000"),
         on_x_max + "\n", 1},
        {"z on z_min stays, just below goes", scenery("Block", "below", "500.000", "-0.001") + on_z_min,
         "\n" + on_z_min, 1},
        {"x below x_min", scenery("Bridge", "b", "-5.000", "500.000"), "\n", 1},
        {"z above z_max", scenery("Ground", "g", "500.000", "1000.5"), "\n", 1},
        {"other block types are never removed", vehicle_far_away, vehicle_far_away, 0},
        {"every scenery type", scenery("Block", "a", "-1", "0") + scenery("Bridge", "b", "-1", "0") +
             scenery("Ground", "c", "-1", "0") + scenery("Airfield", "d", "-1", "0") +
             scenery("MCU_TR_Entity", "e", "-1", "0") + on_x_max,
         "\n\n\n\n\n" + on_x_max, 5},
        {"no line break after the last closing brace", "Options\n{\n}\n\nBlock\n{\n  XPos = 2000;\n  ZPos = 0;\n}",
         "Options\n{\n}\n\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CropResult result = crop(c.text);
        EXPECT_EQ(result.text, c.expected);
        EXPECT_EQ(result.removed, c.removed);
    }
}

TEST(CropScenery, RemovesBlocksAtAnyDepthAndJoinsTheLinesAround) {
    const std::string text =
        "Group\n{\n  Name = \"Town\";\n  Index = 1;\n  Desc = \"\";\n" +
        scenery("Block", "inside", "10.000", "10.000", "  ") +
        "\n  Group\n  {\n    Name = \"Far\";\n    Index = 2;\n    Desc = \"\";\n" +
        scenery("Block", "outside", "1500.000", "10.000", "    ") + "\n" +
        scenery("Airfield", "field", "-300.000", "10.000", "    ") + "\n  }\n  \n\n}\n\n";
    // Each of the two removed blocks leaves its line of four blanks and the empty line after it.
    // The group "Far" stays although nothing is left in it.
    const std::string expected =
        "Group\n{\n  Name = \"Town\";\n  Index = 1;\n  Desc = \"\";\n" +
        scenery("Block", "inside", "10.000", "10.000", "  ") +
        "\n  Group\n  {\n    Name = \"Far\";\n    Index = 2;\n    Desc = \"\";\n"
        "    \n\n    \n\n  }\n  \n\n}\n\n";
    const CropResult result = crop(text);
    EXPECT_EQ(result.text, expected);
    EXPECT_EQ(result.removed, 2);
}

TEST(CropScenery, RemovesAnObjectAndItsEntityInTheirOwnPasses) {
    // The entity comes first in the text; the Airfield holds a plane list whose braces must not
    // end it early.
    const std::string entity =
        "MCU_TR_Entity\n{\n  Index = 81;\n  Targets = [];\n  XPos = 2000.000;\n  ZPos = 10.000;\n"
        "  Enabled = 1;\n  MisObjID = 80;\n  OnEvents\n  {\n    OnEvent\n    {\n      Type = 13;\n"
        "      TarId = 90;\n    }\n  }\n}\n\n";
    const std::string airfield =
        "Airfield\n{\n  Index = 80;\n  LinkTrId = 81;\n  XPos = 2000.000;\n  ZPos = 10.000;\n  Planes\n  {\n"
        "    Plane\n    {\n      SetIndex = 1;\n    }\n    Plane\n    {\n      SetIndex = 2;\n    }\n  }\n"
        "  ReturnPlanes = 0;\n}\n\n";
    const std::string kept = scenery("Block", "kept", "1.000", "1.000");
    const CropResult result = crop(entity + airfield + kept);
    // One empty line remains from each of the two removed blocks. An Airfield cut off at the first
    // inner closing brace would leave part of its plane list here.
    EXPECT_EQ(result.text, "\n\n" + kept);
    EXPECT_EQ(result.removed, 2);
}

TEST(CropScenery, ScenerySubBlocksOfAKeptBlockStay) {
    // The scan resumes after a kept block's closing brace, so a block nested inside it is not a
    // separate candidate even when its own position lies outside.
    const std::string text =
        "Block\n{\n  XPos = 5;\n  ZPos = 5;\n  Block\n  {\n    XPos = 5000;\n    ZPos = 5;\n  }\n}\n\n";
    const CropResult result = crop(text);
    EXPECT_EQ(result.text, text);
    EXPECT_EQ(result.removed, 0);
}

TEST(CropScenery, ValuesThatAreNotNumbersNameTheFieldAndTheBlockType) {
    struct Case {
        std::string text, expected_parts[3];
    };
    // All three fragments of a case must be in the message. The cases are a decimal comma, an
    // empty value, which is shown as \"\", and a field that is absent.
    const Case cases[] = {
        {"Options\n{\n}\n\nBridge\n{\n  XPos = 12,5;\n  ZPos = 0;\n}\n", {"XPos", "Bridge", "12,5"}},
        {"Ground\n{\n  XPos = 1;\n  ZPos = ;\n}\n", {"ZPos", "Ground", "\"\""}},
        {"MCU_TR_Entity\n{\n  XPos = 1;\n}\n", {"ZPos", "MCU_TR_Entity", "missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = error_of([&] { crop(c.text); });
        for (const std::string& part : c.expected_parts) EXPECT_NE(message.find(part), std::string::npos) << message;
    }
    // The position is inside the box, yet a block that never closes is still an error.
    EXPECT_NE(error_of([] { crop("Block\n{\n  XPos = 1;\n  ZPos = 1;\n"); }).find("closing brace"),
              std::string::npos);
}

TEST(MaxIndex, IsTheHighestIndexFieldSetIndexIncluded) {
    EXPECT_EQ(max_index("Block\n{\n  Index = 12;\n}\n\nBlock\n{\n  Index = 7;\n}\n"), 12);
    // SetIndex counts as well: 30 wins over the Index of 12.
    EXPECT_EQ(max_index("  Index = 12;\n      SetIndex = 30;\n"), 30);
    // With only negative values the answer is -3, so the search must not start from zero.
    EXPECT_EQ(max_index("  Index = -3;\n  Index = -9;\n"), -3);
}

TEST(MaxIndex, FailsWithoutAnIndexOrOnAValueThatIsNotANumber) {
    EXPECT_NE(error_of([] { max_index("Options\n{\n}\n"); }).find("Index"), std::string::npos);
    // Lines are counted from 1, and a number followed by other characters is refused as a whole
    // instead of being read as 4.
    const std::string message = error_of([] { max_index("  Index = 2;\n  Index = 4x;\n"); });
    EXPECT_NE(message.find("Index"), std::string::npos) << message;
    EXPECT_NE(message.find("4x"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
}

std::string icon(const std::string& lcname, const std::string& lcdesc) {
    return "MCU_Icon\n{\n  Index = 3;\n  Enabled = 1;\n  LCName = " + lcname + ";\n  LCDesc = " + lcdesc +
           ";\n  IconId = 0;\n}\n\n";
}

TEST(MaxLcname, IsTheHighestLabelOfTheIconsOnly) {
    // These labels are all higher than the icons' 9, so counting any of them would change the
    // result.
    const std::string options = "Options\n{\n  LCName = 99;\n  LCDesc = 98;\n  LCAuthor = 97;\n}\n\n";
    const std::string subtitle = "MCU_TR_Subtitle\n{\n  SubtitleInfo\n  {\n    LCText = 77;\n  }\n}\n\n";
    EXPECT_EQ(max_lcname(icon("5", "6") + icon("9", "8")), 9);
    EXPECT_EQ(max_lcname(options + icon("5", "6") + subtitle + icon("9", "8")), 9);
    // With labels but no icon the call fails, naming the block type it needs, rather than
    // returning zero.
    EXPECT_NE(error_of([&] { max_lcname(options + subtitle); }).find("MCU_Icon"), std::string::npos);
    // LCDesc must be a number too, even where LCName is valid.
    const std::string message = error_of([] { max_lcname(icon("5", "six")); });
    EXPECT_NE(message.find("LCDesc"), std::string::npos) << message;
    EXPECT_NE(message.find("six"), std::string::npos) << message;
}

TEST(ReindexGroup, ShiftsEveryReferenceAndLabelButNoOtherField) {
    // Covers each kind of reference with a nonzero value, and LinkTrId and TarId with zero as
    // well. SetIndex, Country, Type, Callnum and Time are there to show that they keep their
    // values.
    const std::string text = R"(Group
{
  Name = "Logic";
  Index = 1;
  Desc = "";
  Airfield
  {
    Name = "Spawn";
    Index = 2;
    LinkTrId = 7;
    XPos = 1000.000;
    Country = 201;
    Planes
    {
      Plane
      {
        SetIndex = 1;
        Callnum = 0;
      }
    }
  }
  
  Vehicle
  {
    Index = 3;
    LinkTrId = 0;
  }
  
  MCU_TR_Entity
  {
    Index = 4;
    Targets = [];
    Objects = [];
    MisObjID = 2;
    OnEvents
    {
      OnEvent
      {
        Type = 13;
        TarId = 5;
      }
    }
    OnReports
    {
      OnReport
      {
        Type = 2;
        CmdId = 6;
        TarId = 0;
      }
    }
  }
  
  MCU_Timer
  {
    Index = 5;
    Targets = [3,4];
    Objects = [0, 12];
    Time = 10;
  }
  
  MCU_Icon
  {
    Index = 6;
    Targets = [];
    Objects = [];
    LCName = 0;
    LCDesc = 1;
  }
  
  MCU_TR_Subtitle
  {
    Index = 8;
    SubtitleInfo
    {
      LCText = 2;
    }
  }
  
}

)";
    // Indices and references rise by 100, labels by 40: LCName 0 becomes 40 and LCText 2 becomes
    // 42. A LinkTrId or TarId of 0 stays 0, but a 0 inside a list is shifted like any other entry.
    // Lists are written back without blanks, so "[0, 12]" becomes "[100,112]".
    const std::string expected = R"(Group
{
  Name = "Logic";
  Index = 101;
  Desc = "";
  Airfield
  {
    Name = "Spawn";
    Index = 102;
    LinkTrId = 107;
    XPos = 1000.000;
    Country = 201;
    Planes
    {
      Plane
      {
        SetIndex = 1;
        Callnum = 0;
      }
    }
  }
  
  Vehicle
  {
    Index = 103;
    LinkTrId = 0;
  }
  
  MCU_TR_Entity
  {
    Index = 104;
    Targets = [];
    Objects = [];
    MisObjID = 102;
    OnEvents
    {
      OnEvent
      {
        Type = 13;
        TarId = 105;
      }
    }
    OnReports
    {
      OnReport
      {
        Type = 2;
        CmdId = 106;
        TarId = 0;
      }
    }
  }
  
  MCU_Timer
  {
    Index = 105;
    Targets = [103,104];
    Objects = [100,112];
    Time = 10;
  }
  
  MCU_Icon
  {
    Index = 106;
    Targets = [];
    Objects = [];
    LCName = 40;
    LCDesc = 41;
  }
  
  MCU_TR_Subtitle
  {
    Index = 108;
    SubtitleInfo
    {
      LCText = 42;
    }
  }
  
}

)";
    EXPECT_EQ(reindex_group(text, 100, 40), expected);
}

TEST(ReindexGroup, ValuesThatAreNotNumbersAreErrorsNamingTheField) {
    struct Case {
        std::string text, field, value;
    };
    // The fault is on the second line each time, after a valid Index, which lets one check cover
    // the line number. In the last case the number is fine but its semicolon is missing, and the
    // message must quote the semicolon.
    const Case cases[] = {
        {"  Index = 1;\n  LinkTrId = x;\n", "LinkTrId", "\"x\""},
        {"  Index = 1;\n  Targets = [1,,2];\n", "Targets", "[1,,2]"},
        {"  Index = 1;\n  Objects = [a];\n", "Objects", "[a]"},
        {"  Index = 1;\n  LCDesc = one;\n", "LCDesc", "\"one\""},
        {"  Index = 1;\n  MisObjID = 3\n", "MisObjID", "\";\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string message = error_of([&] { reindex_group(c.text, 100, 40); });
        EXPECT_NE(message.find(c.field), std::string::npos) << message;
        EXPECT_NE(message.find(c.value), std::string::npos) << message;
        EXPECT_NE(message.find("line 2"), std::string::npos) << message;
    }
}

// Indices near the ends of a 64-bit whole number: a shifted value that would pass them is refused
// naming the field, the value, the block and the shift; it is never written wrapped around.
TEST(ReindexGroup, ShiftsPastTheRangeOfAWholeNumberAreRefusedNamingTheBlock) {
    struct Case {
        std::string text;
        long long imax, lcmax;
        std::string message;
    };
    // The upper end is 9223372036854775807, so 9223372036854775800 + 100 passes it by 93; the
    // negative case passes the lower end the same way. In the nested case the message names the
    // inner timer, not the group around it. A block without a Name is described by its type and
    // line. The last value is out of range before any shift and gets a different message.
    const Case cases[] = {
        {"MCU_Timer\n{\n  Name = \"Timer_9\";\n  Index = 9223372036854775800;\n}\n\n", 100, 0,
         "Index 9223372036854775800 of the MCU_Timer block \"Timer_9\" on line 4, shifted by 100, passes the range"},
        {"Group\n{\n  Name = \"G\";\n  Index = 1;\n  MCU_Timer\n  {\n    Name = \"T\";\n    Index = 2;\n"
         "    Targets = [3,9223372036854775800];\n  }\n\n}\n\n",
         100, 0, "Targets 9223372036854775800 of the MCU_Timer block \"T\" on line 9, shifted by 100"},
        {"MCU_Icon\n{\n  Index = 1;\n  LCName = 9223372036854775807;\n}\n\n", 0, 1,
         "LCName 9223372036854775807 of the MCU_Icon block on line 4, shifted by 1"},
        {"Block\n{\n  Index = -9223372036854775800;\n}\n\n", -100, 0,
         "Index -9223372036854775800 of the Block block on line 3, shifted by -100"},
        {"Block\n{\n  Index = 99999999999999999999;\n}\n\n", 1, 0,
         "\"99999999999999999999\" is not a whole number from -9223372036854775808 to 9223372036854775807"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT(error_of([&] { reindex_group(c.text, c.imax, c.lcmax); }), ::testing::HasSubstr(c.message));
    }
    // Up to the very end of the range, the shift is written exactly.
    EXPECT_EQ(reindex_group("Block\n{\n  Index = 9223372036854775707;\n  LCName = 7;\n}\n", 100, 9223372036854775800),
              "Block\n{\n  Index = 9223372036854775807;\n  LCName = 9223372036854775807;\n}\n");

    // Label lines go through the same range check, with the line number counted within the labels
    // text.
    EXPECT_THAT(error_of([] { reindex_desc("1:a\n9223372036854775800:b\n", 100); }),
                ::testing::HasSubstr("label number 9223372036854775800 on labels line 2, shifted by 100, passes"));
}

TEST(ReindexDesc, ShiftsTheNumberOfEveryLineAndKeepsItsText) {
    struct Case {
        std::string labels, expected;
    };
    // The number ends at the first colon, so later colons belong to the text and stay. Blanks
    // around the number are dropped: " 7 :padded" becomes "47:padded". A last line without a line
    // break stays without one, and empty labels give an empty result.
    const Case cases[] = {
        {"0:<name>\n1:<description>\n3:Icon desc\n", "40:<name>\n41:<description>\n43:Icon desc\n"},
        {"3:Target: depot: north\n", "43:Target: depot: north\n"},
        {"10:\n11:<b>Bold</b>", "50:\n51:<b>Bold</b>"},
        {" 7 :padded\n", "47:padded\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels);
        EXPECT_EQ(reindex_desc(c.labels, 40), c.expected);
    }
    const std::string message = error_of([] { reindex_desc("1:a\nx2:b\n", 40); });
    EXPECT_NE(message.find("x2"), std::string::npos) << message;
    EXPECT_NE(message.find("line 2"), std::string::npos) << message;
}

TEST(FindIconIndex, GivesTheIndexOfTheBlockCarryingTheLabel) {
    // Label 50 and its icon both come before label 5, so a search that matched only the beginning
    // of the number would return the wrong block.
    const std::string labels = "0:<name>\n1:<description>\n50:Objective_axis\n5:Objective_allied\n";
    const std::string group =
        "Group\n{\n  Name = \"Logic\";\n  Index = 10;\n  Desc = \"\";\n"
        "  MCU_Icon\n  {\n    Index = 41;\n    LCName = 50;\n    LCDesc = 51;\n  }\n  \n\n"
        "  MCU_Icon\n  {\n    Index = 42;\n    LCName = 5;\n    LCDesc = 6;\n  }\n  \n\n}\n\n";
    // The result is the whole "Index = 42" text, not just the number.
    EXPECT_EQ(find_icon_index(labels, group, "Objective_allied"), "Index = 42");
    EXPECT_EQ(find_icon_index(labels, group, "Objective_axis"), "Index = 41");
    EXPECT_EQ(find_icon_index("5:Objective_allied\n", group, "Objective_allied"), "Index = 42");
}

TEST(FindIconIndex, FailsNamingTheLabelText) {
    const std::string group = "  MCU_Icon\n  {\n    Index = 42;\n    LCName = 5;\n  }\n";
    // Three ways to find nothing: no label has the text, the label's number 7 is on no icon, or
    // the text is only the end of a longer label.
    for (const auto& [labels, name] : {std::pair<std::string, std::string>{"5:Objective_allied\n", "Objective_axis"},
                                       {"7:Objective_axis\n", "Objective_axis"},
                                       {"5:The Objective_axis\n", "Objective_axis"}}) {
        SCOPED_TRACE(labels);
        const std::string message = error_of([&] { find_icon_index(labels, group, name); });
        EXPECT_NE(message.find(name), std::string::npos) << message;
    }
}

TEST(JoiningOnGameMissions, CroppingAndRenumberingKeepEveryMissionWhole) {
    SORTIEMILL_REQUIRE_SHARED();
    // Counted so that a folder without missions fails at the end instead of passing with nothing
    // checked.
    int missions = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::shared_dir() / "reference" / "missions")) {
        if (entry.path().extension() != ".Mission") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++missions;
        const std::string text = read_mission_file(entry.path());

        const CropResult everything = crop_scenery(text, -1e9, 1e9, -1e9, 1e9);
        EXPECT_EQ(everything.removed, 0);
        // Compared inside EXPECT_TRUE, so a failure does not print two whole missions as EXPECT_EQ
        // would.
        EXPECT_TRUE(everything.text == text);

        // An empty box removes every scenery block with the lists nested in it.
        const CropResult nothing = crop_scenery(text, 1, 0, 1, 0);
        // The minimum of 1 lies above the maximum of 0, so no position can be inside. At least one
        // removal is required, or the checks below would prove nothing.
        EXPECT_GT(nothing.removed, 0);
        // Block is searched for after a line break and after a blank, so that a longer type name
        // ending in "Block" is not taken for it.
        for (const char* type : {"\nBlock\n", " Block\n", "Bridge\n", "Ground\n", "Airfield\n", "MCU_TR_Entity\n"})
            EXPECT_EQ(nothing.text.find(type), std::string::npos) << type;
        // Equal counts show that blocks were cut out whole, together with their nested lists.
        EXPECT_EQ(std::count(nothing.text.begin(), nothing.text.end(), '{'),
                  std::count(nothing.text.begin(), nothing.text.end(), '}'));
        // Cropping the result again must find nothing more to remove.
        EXPECT_EQ(crop_scenery(nothing.text, 1, 0, 1, 0).removed, 0);

        // max_index also counts SetIndex, which reindex_group does not shift. The sum therefore
        // holds as long as the highest value in the mission is an Index.
        EXPECT_EQ(max_index(reindex_group(text, 100000, 50)), max_index(text) + 100000);
    }
    EXPECT_GT(missions, 0);
}

}  // namespace
}  // namespace sortiemill
