/*
 * Checks the mission text that is generated or rewritten around airfields: icon blocks, plane
 * lists, charts and the plane scripts offered in multiplayer. Most tests compare whole strings, so
 * indentation, field order and line breaks are part of what is fixed here. The spawn group is
 * assembled from a head, an old plane list and a tail, which lets a test swap or leave out the
 * middle and expect the rest unchanged. The multiplayer test feeds the output of
 * create_airfield_planes into offered_plane_scripts, and that result into
 * add_multiplayer_plane_configs.
 */
#include "toolkit/generated_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checks.h"

namespace sortiemill {
namespace {

TEST(MCU_Icon, WritesTheGameLayoutWithDefaultLineTypeAndColour) {
    // The initializer stops after the two labels, so line type 14 and colour 100, 0, 0 in the
    // expected text are the defaults. XPos and ZPos get three decimals, while YPos and the angles
    // are written as 0.00.
    const MCU_Icon icon{"4373", {"0"}, 903, "[1]", 12.5, -20, "3", "4"};
    EXPECT_EQ(icon.text(),
              "MCU_Icon\n"
              "{\n"
              "  Index = 4373;\n"
              "  Targets = [0];\n"
              "  Objects = [];\n"
              "  XPos = 12.500;\n"
              "  YPos = 0.00;\n"
              "  ZPos = -20.000;\n"
              "  XOri = 0.00;\n"
              "  YOri = 0.00;\n"
              "  ZOri = 0.00;\n"
              "  Enabled = 1;\n"
              "  LCName = 3;\n"
              "  LCDesc = 4;\n"
              "  IconId = 903;\n"
              "  RColor = 100;\n"
              "  GColor = 0;\n"
              "  BColor = 0;\n"
              "  LineType = 14;\n"
              "  Coalitions = [1];\n"
              "}\n"
              "\n");
}

TEST(MCU_Icon, WritesOnlyTheFirstTargetAndTheGivenStyle) {
    // 274950.0861 must come out as 274950.086, without an exponent or lost digits, and 0.0004
    // rounds to 0.000.
    MCU_Icon icon{"7", {"0"}, 0, "[1, 2]", 274950.0861, 0.0004, "11", "12", 13, {0, 255, 17}};
    icon.targets = {"8", "77"};
    const std::string text = icon.text();
    for (const char* line : {"\n  Targets = [8];\n", "\n  XPos = 274950.086;\n", "\n  ZPos = 0.000;\n",
                             "\n  RColor = 0;\n  GColor = 255;\n  BColor = 17;\n  LineType = 13;\n",
                             "\n  Coalitions = [1, 2];\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    // No other value of this icon contains "77", so finding it anywhere would mean that the second
    // target was written.
    EXPECT_EQ(text.find("77"), std::string::npos);

    // Without targets the field stays, as an empty list.
    icon.targets.clear();
    EXPECT_NE(icon.text().find("\n  Targets = [];\n"), std::string::npos);
}

// The plane entry that create_airfield_planes writes, at the indentation of a "Planes" line
// indented by `f`.
std::string plane_entry(const std::string& f, const std::string& id, const std::string& start) {
    // With f at four spaces, the Plane line and its braces stand at six and the fields at eight.
    const std::string o = f + "  ";
    const std::string i = o + "  ";
    return o + "Plane\n" + o + "{\n" +
           i + "SetIndex = 0;\n" + i + "Number = -1;\n" + i + "AILevel = 2;\n" + i + "StartInAir = " + start + ";\n" +
           i + "Engageable = 1;\n" + i + "Vulnerable = 1;\n" + i + "LimitAmmo = 1;\n" + i + "AIRTBDecision = 1;\n" +
           i + "Renewable = 1;\n" + i + "PayloadId = 0;\n" + i + "WMMask = 1;\n" + i + "Fuel = 1;\n" +
           i + "RouteTime = 0;\n" + i + "RenewTime = 1800;\n" + i + "Altitude = 1500;\n" + i + "Spotter = -1;\n" +
           i + "Model = \"graphics\\planes\\" + id + "\\" + id + ".mgm\";\n" +
           i + "Script = \"LuaScripts\\WorldObjects\\Planes\\" + id + ".txt\";\n" +
           i + "Name = \"\";\n" + i + "Skin = \"\";\n" + i + "AvMods = \"\";\n" + i + "AvSkins = \"\";\n" +
           i + "AvPayloads = \"\";\n" + i + "Callsign = 0;\n" + i + "Callnum = 0;\n" +
           o + "}\n";
}

// The head ends inside the open Airfield block and the tail closes both Airfield and Group. Head
// plus tail is therefore a well-formed group without a plane list.
const std::string SPAWN_HEAD =
    "Group\n{\n  Name = \"Spawn_allied\";\n  Index = 5;\n  Desc = \"\";\n"
    "  Airfield\n  {\n    Name = \"Spawn\";\n    Index = 6;\n"
    "    Script = \"LuaScripts\\WorldObjects\\Airfields\\fakefield.txt\";\n";
// Two planes with a SetIndex of 4, a value that the new entries never carry, so a leftover old
// entry cannot pass for a new one.
const std::string OLD_PLANES =
    "    Planes\n    {\n"
    "      Plane\n      {\n        SetIndex = 4;\n        Model = \"graphics\\planes\\he111h6\\he111h6.mgm\";\n      }\n"
    "      Plane\n      {\n        SetIndex = 4;\n        Model = \"graphics\\planes\\ju87d3\\ju87d3.mgm\";\n      }\n"
    "    }\n";
const std::string SPAWN_TAIL =
    "    Chart\n    {\n      Point\n      {\n        Type = 0;\n      }\n    }\n"
    "    ReturnPlanes = 0;\n    MaintenanceRadius = 1000;\n  }\n  \n\n}\n\n";

TEST(CreateAirfieldPlanes, ReplacesThePlaneListAtItsIndentation) {
    const std::string group = SPAWN_HEAD + OLD_PLANES + SPAWN_TAIL;
    // The two old planes are replaced, not added to, and the new ones stand in the order of the
    // ids given. The third argument ends up in StartInAir.
    EXPECT_EQ(create_airfield_planes(group, {"bf109f4", "yak1s69"}, "2"),
              SPAWN_HEAD + "    Planes\n    {\n" + plane_entry("    ", "bf109f4", "2") +
                  plane_entry("    ", "yak1s69", "2") + "    }\n" + SPAWN_TAIL);
    // One id against two old planes shows that the length of the list follows the ids.
    EXPECT_EQ(create_airfield_planes(group, {"lagg3s29"}, "0"),
              SPAWN_HEAD + "    Planes\n    {\n" + plane_entry("    ", "lagg3s29", "0") + "    }\n" + SPAWN_TAIL);
}

TEST(CreateAirfieldPlanes, FieldsOfAPlaneUnderPlanesAtFourSpacesStandAtEight) {
    // Guards the helper above against sharing a mistake with the code: one line spelled out.
    const std::string result = create_airfield_planes(SPAWN_HEAD + OLD_PLANES + SPAWN_TAIL, {"bf109f4"}, "2");
    // The leading line break makes the count of spaces exact; without it, a deeper indentation
    // would match too.
    EXPECT_NE(result.find("\n    Planes\n    {\n      Plane\n      {\n        SetIndex = 0;\n"), std::string::npos);
    EXPECT_NE(result.find("\n        Model = \"graphics\\planes\\bf109f4\\bf109f4.mgm\";\n"), std::string::npos);
    // Also checks that the list is closed directly after the last plane and that the Chart follows
    // with no line in between.
    EXPECT_NE(result.find("\n        Callnum = 0;\n      }\n    }\n    Chart\n"), std::string::npos);
}

TEST(CreateAirfieldPlanes, TopLevelListAndListAtTheEndOfTheText) {
    // The list is indented by two spaces here, so its entries move left with it. The text ends
    // without a line break after the Airfield's brace, and that must stay so.
    const std::string group = "Airfield\n{\n  Index = 6;\n  Planes\n  {\n    Plane\n    {\n    }\n  }\n}";
    EXPECT_EQ(create_airfield_planes(group, {"p40e1"}, "2"),
              "Airfield\n{\n  Index = 6;\n  Planes\n  {\n" + plane_entry("  ", "p40e1", "2") + "  }\n}");
    // No ids give an empty list rather than an error. Here the list's own closing brace ends the
    // text, and the rewritten list adds a line break after it.
    EXPECT_EQ(create_airfield_planes("Planes\n{\n}", {}, "2"), "Planes\n{\n}\n");
}

TEST(CreateAirfieldPlanes, AGroupWithoutAPlaneListIsAnError) {
    const std::string no_list = SPAWN_HEAD + SPAWN_TAIL;  // its only "Planes" is in ReturnPlanes
    // A plane script stands before the list here, and the call must fail although a complete list
    // follows.
    const std::string script_first =
        "Group\n{\n  Name = \"Spawn_axis\";\n  Plane\n  {\n"
        "    Script = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\";\n  }\n" + OLD_PLANES + "}\n";
    // The list is opened but its closing brace never comes.
    const std::string unclosed = "Group\n{\n  Name = \"Spawn_x\";\n    Planes\n    {\n      Plane\n      {\n";
    // All pairs must have the same type for the braced list to compile, which is why the last text
    // is wrapped in std::string. That last group has no Name, and its message says "(unnamed)"
    // instead.
    for (const auto& [group, name] : {std::pair{no_list, "\"Spawn_allied\""}, std::pair{script_first, "\"Spawn_axis\""},
                                      std::pair{unclosed, "\"Spawn_x\""}, std::pair{std::string("Group\n{\n}\n"), "(unnamed)"}}) {
        SCOPED_TRACE(group);
        const std::string message = test::error_of([&] { create_airfield_planes(group, {"bf109f4"}, "2"); });
        EXPECT_NE(message.find(name), std::string::npos) << message;
        EXPECT_NE(message.find("plane list"), std::string::npos) << message;
    }
}


// The chart of a helper subgroup, two levels deep, put into a top-level spawn airfield: its
// points, re-indented; everything around the spawn's old chart stays.
TEST(CopyAirfieldChart, ReplacesTheChartAtTheAirfieldsIndentation) {
    // The helper's Chart stands at six spaces and the spawn's at four, so each copied line has to
    // lose two.
    const std::string helpers =
        "  Group\n  {\n    Name = \"helpers_airfield_allied_01\";\n    Airfield\n    {\n"
        "      Name = \"spawn_chart\";\n      Chart\n      {\n        Point\n        {\n          Type = 2;\n"
        "          X = 30.5;\n          Y = -4;\n        }\n      }\n      ReturnPlanes = 0;\n    }\n  }\n";
    const std::string group = SPAWN_HEAD + OLD_PLANES + SPAWN_TAIL;
    const std::string expected =
        SPAWN_HEAD + OLD_PLANES +
        "    Chart\n    {\n      Point\n      {\n        Type = 2;\n        X = 30.5;\n        Y = -4;\n      }\n"
        "    }\n    ReturnPlanes = 0;\n    MaintenanceRadius = 1000;\n  }\n  \n\n}\n\n";
    // The airfield's name is passed with its quotes, as it stands in the mission text. The old
    // point of Type 0 gives way to the helper's point of Type 2.
    EXPECT_EQ(copy_airfield_chart(group, "\"Spawn\"", helpers), expected);
    EXPECT_EQ(copy_airfield_chart(group, "\"Spawn\"", "Group\n{\n}\n"), group) << "no chart to copy";
    EXPECT_EQ(copy_airfield_chart(group, "\"Elsewhere\"", helpers), group) << "no such airfield";
    // The airfield is found, but the text has no Chart to replace, so it comes back unchanged as
    // well.
    EXPECT_EQ(copy_airfield_chart(SPAWN_HEAD + OLD_PLANES, "\"Spawn\"", helpers), SPAWN_HEAD + OLD_PLANES);
}

// The scripts of the plane lists only (not of flights' aircraft), sorted and each once, written
// after PlayerConfig as the editor does.
TEST(MultiplayerPlaneConfigs, ListEveryOfferedScriptOnceInTheOptionsBlock) {
    // The loose Plane with the ju88a4 script belongs to no plane list and must not be offered.
    // yak1s69 is in both lists and must appear once.
    const std::string mission =
        "Plane\n{\n  Script = \"LuaScripts\\WorldObjects\\Planes\\ju88a4.txt\";\n}\n" +
        create_airfield_planes(SPAWN_HEAD + OLD_PLANES + SPAWN_TAIL, {"yak1s69", "bf109f4"}, "2") +
        create_airfield_planes(SPAWN_HEAD + OLD_PLANES + SPAWN_TAIL, {"il2m41", "yak1s69"}, "2");
    const std::vector<std::string> scripts = offered_plane_scripts(mission);
    // Sorted by script path, not in the order of the lists, where yak1s69 came first.
    EXPECT_EQ(scripts, (std::vector<std::string>{"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt",
                                                 "LuaScripts\\WorldObjects\\Planes\\il2m41.txt",
                                                 "LuaScripts\\WorldObjects\\Planes\\yak1s69.txt"}));
    const std::string options = "Options\n{\n  LCAuthor = 2;\n  PlayerConfig = \"\";\n  Time = 12:0:0;\n}\n";
    // One line per script goes between PlayerConfig and Time, at the indentation of PlayerConfig.
    EXPECT_EQ(add_multiplayer_plane_configs(options, scripts),
              "Options\n{\n  LCAuthor = 2;\n  PlayerConfig = \"\";\n"
              "  MultiplayerPlaneConfig = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\";\n"
              "  MultiplayerPlaneConfig = \"LuaScripts\\WorldObjects\\Planes\\il2m41.txt\";\n"
              "  MultiplayerPlaneConfig = \"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\";\n"
              "  Time = 12:0:0;\n}\n");
    // Without a PlayerConfig line there is no place for the entries, and the options come back
    // unchanged instead of raising an error.
    EXPECT_EQ(add_multiplayer_plane_configs("Options\n{\n}\n", scripts), "Options\n{\n}\n");
    EXPECT_TRUE(offered_plane_scripts("Plane\n{\n  Script = \"LuaScripts\\WorldObjects\\Planes\\a.txt\";\n}\n").empty());
}

}  // namespace
}  // namespace sortiemill
