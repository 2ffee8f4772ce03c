/*
 * Damages small sound missions in known ways and compares the described problems, line numbers
 * included, with exact expected lists. The tests built on the fixture write a mission and its
 * labels file to a temporary folder and check them from disk; the tests for play and flights hand
 * the mission text to check_mission directly. Adding or removing a line in an embedded mission
 * shifts the line numbers expected for the blocks below it. The last test runs the same check over
 * editor-saved missions from the shared folder.
 */
#include "check/mission_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/test_paths.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A small mission in the editor's layout: an object and its entity in a group, a timer that
// targets an icon and acts on the entity, an entity event, and label numbers 0 to 4.
constexpr std::string_view SMALL_MISSION = R"(# Mission File Version = 1.0;

Options
{
  LCName = 0;
  LCDesc = 1;
  LCAuthor = 2;
  WindLayers
  {
    0 :     0 :     0;
  }
}

Group
{
  Name = "Flight";
  Index = 10;
  Desc = "";
  Plane
  {
    Name = "Blue 1";
    Index = 11;
    LinkTrId = 12;
    Fuel = 1;
  }
  

  MCU_TR_Entity
  {
    Index = 12;
    Targets = [];
    Objects = [];
    MisObjID = 11;
    OnEvents
    {
      OnEvent
      {
        Type = 13;
        TarId = 13;
      }
    }
  }
  

}



MCU_Timer
{
  Index = 13;
  Targets = [14];
  Objects = [12];
  Time = 1;
}



MCU_Icon
{
  Index = 14;
  Targets = [];
  LCName = 3;
  LCDesc = 4;
}


# end of file)";

constexpr std::string_view SMALL_LABELS = "0:Name\n1:Description\n2:Author\n3:Icon\n4:Icon desc\n";

// Changes the first occurrence and leaves later ones, so `from` has to be long enough to hit the
// intended block. A text that is not there throws, which fails the test instead of letting a case
// run on an unchanged mission.
void replace_once(std::string& text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) throw std::invalid_argument("mutation text not found: " + std::string(from));
    text.replace(at, from.size(), to);
}

// Keeps the order of the problems and puts each into one line, so an expectation covers line
// number, message and order together.
std::vector<std::string> described(const std::vector<MissionProblem>& problems) {
    std::vector<std::string> lines;
    for (const auto& problem : problems) lines.push_back(describe(problem));
    return lines;
}

// Gives each test a temporary folder with small.mission and small.eng. check() writes both files
// anew, so a test can call it repeatedly; it returns the problems and leaves the indentation
// findings in `indentation`, which means something only after such a call.
class MissionCheck : public ::testing::Test {
protected:
    std::filesystem::path mission() const { return dir.path() / "small.mission"; }
    std::filesystem::path labels() const { return dir.path() / "small.eng"; }
    // The files as the game writes them, each changed by `mutate` on its bytes first.
    std::vector<std::string> check(const std::function<void(std::string&, std::string&)>& mutate = {}) {
        // The mutation gets finished file bytes: CR LF line ends in the mission, and labels in
        // UTF-16 with a byte-order mark. A pattern with a plain LF between two lines does not
        // match here.
        std::string mission_bytes = to_crlf(SMALL_MISSION);
        std::string labels_bytes = encode_labels(SMALL_LABELS);
        if (mutate) mutate(mission_bytes, labels_bytes);
        test::write_bytes(mission(), mission_bytes);
        test::write_bytes(labels(), labels_bytes);
        // No labels path is given, so the check has to find small.eng beside the mission by
        // itself.
        const MissionFileCheck result = check_mission_files(mission(), std::nullopt);
        EXPECT_EQ(result.labels_file, labels()) << "the labels beside the mission are found";
        indentation = described(result.indentation);
        return described(result.problems);
    }
    test::TempDir dir;
    std::vector<std::string> indentation;  // of the last check
};

TEST_F(MissionCheck, SoundMissionHasNoProblem) {
    EXPECT_THAT(check(), ElementsAre());
    EXPECT_THAT(indentation, ElementsAre());
}

// Indentation is kept apart: a subgroup cut out of a template and written at the top level keeps
// its inner indentation, which the game does not mind.
TEST_F(MissionCheck, IndentationIsReportedApartFromTheProblems) {
    // The edit stays within one line, so it can be made on the CR LF bytes.
    EXPECT_THAT(
        check([](std::string& mission, std::string&) { replace_once(mission, "    Fuel = 1;", "   Fuel = 1;"); }),
        ElementsAre());
    EXPECT_THAT(indentation, ElementsAre("line 24: indented by 3 spaces instead of 4"));

    // The group as a cut-out subgroup: its lines two spaces deeper, its Name line and closing brace
    // at two spaces.
    EXPECT_THAT(check([](std::string& mission, std::string&) {
                    // Starts again from the LF text, since the searches below span lines and the
                    // bytes passed in hold CR LF.
                    std::string text(SMALL_MISSION);
                    const std::size_t begin = text.find("  Index = 10;"), end = text.find("\n}\n\n\n\nMCU_Timer");
                    std::string group = text.substr(begin, end - begin);
                    // The first line has no line break before it and gets its two spaces by hand;
                    // replace_all indents the rest, blank lines included.
                    group = "  " + replace_all(group, "\n", "\n  ");
                    // Writes the closing brace two spaces in and skips the two characters at
                    // `end`, a line break and the old brace, that it replaces.
                    mission = to_crlf(text.substr(0, begin) + group + "\n  }" + text.substr(end + 2));
                }),
                ElementsAre());
    EXPECT_THAT(indentation,
                ElementsAre("line 17: indented by 4 spaces instead of 2", "line 18: indented by 4 spaces instead of 2",
                            "line 19: indented by 4 spaces instead of 2", "line 28: indented by 4 spaces instead of 2",
                            "line 45: indented by 2 spaces instead of 0"));
}

// Mutations of the mission text (before its line ends become CR LF).
TEST_F(MissionCheck, EachFaultOfTheMissionIsReportedWithItsLine) {
    // One fault: `from` becomes `to`, and `expected` lists the problems in the order reported. One
    // edit can cause several: changing Index 13 to 11 repeats an index and also leaves TarId 13
    // without its block.
    struct Case {
        std::string_view name, from, to;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"closing brace of a nested block dropped",
         "    Fuel = 1;\n  }\n",
         "    Fuel = 1;\n",
         {"line 14: block \"Group\" is never closed (the first \"}\" out of its block's column is on line 44, closing "
          "\"Plane\" of line 19)"}},
        {"closing brace of a top-level group dropped",
         "  \n\n}\n",
         "  \n\n",
         {"line 14: block \"Group\" is never closed"}},
        {"closing brace of the last block dropped",
         "  LCDesc = 4;\n}\n",
         "  LCDesc = 4;\n",
         {"line 59: block \"MCU_Icon\" is never closed"}},
        {"extra closing brace", "  Time = 1;\n}\n", "  Time = 1;\n}\n}\n", {"line 56: \"}\" closes no block"}},
        {"extra closing brace inside a group",
         "    Fuel = 1;\n  }\n",
         "    Fuel = 1;\n  }\n  }\n",
         {"line 46: \"}\" closes no block (the first \"}\" out of its block's column is on line 26, closing \"Group\" "
          "of line 14)"}},
        {"opening brace dropped",
         "MCU_Timer\n{\n",
         "MCU_Timer\n",
         {"line 50: type name \"MCU_Timer\" (line 49) is not followed by a \"{\" line"}},
        {"duplicate index",
         "  Index = 13;",
         "  Index = 11;",
         {"line 39: TarId of block Index 12 refers to 13, which no block has",
          "line 51: Index 11 is already the index of the block at line 19"}},
        {"dangling Targets",
         "Targets = [14];",
         "Targets = [912];",
         {"line 52: Targets of block Index 13 refers to 912, which no block has"}},
        {"reference to index 0", "Targets = [14];", "Targets = [0];",
         {"line 52: Targets of block Index 13 refers to 0, which no block has"}},
        {"dangling Objects element",
         "Objects = [12];",
         "Objects = [12,77];",
         {"line 53: Objects of block Index 13 refers to 77, which no block has"}},
        {"dangling LinkTrId",
         "LinkTrId = 12;",
         "LinkTrId = 15;",
         {"line 23: LinkTrId of block Index 11 refers to 15, which no block has",
          "line 33: MisObjID of block Index 12 refers to 11, whose LinkTrId is 15, not 12"}},
        {"LinkTrId and MisObjID disagree",
         "MisObjID = 11;",
         "MisObjID = 13;",
         {"line 23: LinkTrId of block Index 11 refers to 12, whose MisObjID is 13, not 11",
          "line 33: MisObjID of block Index 12 refers to 13, whose LinkTrId is not set, not 12"}},
        {"reference that is no number", "TarId = 13;", "TarId = x;", {"line 39: TarId: \"x\" is not a whole number"}},
        {"header missing",
         "# Mission File Version = 1.0;\n\n",
         "",
         {"line 1: the file does not begin with the header \"# Mission File Version = 1.0;\""}},
        {"no empty line after the header",
         "1.0;\n\n",
         "1.0;\n",
         {"line 2: the header line is not followed by an empty line"}},
        {"footer missing", "\n# end of file", "", {"line 66: the file does not end with the footer \"# end of file\""}},
        {"field without blanks around =",
         "  Time = 1;",
         "  Time=1;",
         {"line 54: expected \"Key = value;\", found \"Time=1;\""}},
        {"tab in the indentation",
         "  Time = 1;",
         "\tTime = 1;",
         {"line 54: a tab or other white space in the indentation: \"\\tTime = 1;\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check([&](std::string& mission, std::string&) {
                      // The bytes passed in are dropped because several patterns span lines with
                      // LF. Converting after the edit leaves no lone LF, which would be reported
                      // as a fault of its own.
                      mission = std::string(SMALL_MISSION);
                      replace_once(mission, c.from, c.to);
                      mission = to_crlf(mission);
                  }),
                  c.expected);
    }
}

// A dogfight field with a runway chart, its plane list, two aircraft on its runway and their
// entities: what a pilot meets at the airfield.
constexpr std::string_view AIRFIELD_MISSION = R"(# Mission File Version = 1.0;

Options
{
  LCName = 0;
  LCDesc = 1;
  LCAuthor = 2;
  PlayerConfig = "";
  MultiplayerPlaneConfig = "LuaScripts\WorldObjects\Planes\bf109f4.txt";
  MissionType = 2;
}

Airfield
{
  Name = "Field";
  Index = 20;
  LinkTrId = 0;
  XPos = 1000.000;
  ZPos = 2000.000;
  YOri = 90.00;
  Planes
  {
    Plane
    {
      StartInAir = 2;
      Script = "LuaScripts\WorldObjects\Planes\bf109f4.txt";
    }
  }
  Chart
  {
    Point
    {
      Type = 0;
      X = 50;
      Y = 100;
    }
    Point
    {
      Type = 2;
      X = 0;
      Y = 0;
    }
    Point
    {
      Type = 2;
      X = 1000;
      Y = 0;
    }
  }
}

Plane
{
  Name = "Red 1";
  Index = 21;
  LinkTrId = 22;
  XPos = 990.000;
  ZPos = 2300.000;
  StartInAir = 1;
  Script = "LuaScripts\WorldObjects\Planes\yak1s69.txt";
}

MCU_TR_Entity
{
  Index = 22;
  XPos = 990.000;
  ZPos = 2300.000;
  MisObjID = 21;
}

Plane
{
  Name = "Red 2";
  Index = 23;
  LinkTrId = 24;
  XPos = 1020.000;
  ZPos = 2500.000;
  StartInAir = 1;
}

MCU_TR_Entity
{
  Index = 24;
  XPos = 1020.000;
  ZPos = 2500.000;
  MisObjID = 23;
}

# end of file)";

// The runway runs from (1000, 2000) 1000 m east. Each fault a player or mission maker would meet,
// and nothing else: aircraft of the flights do not count as offered, parked ones not as runway
// starts, a LinkTrId of 0 is no reference.
TEST(MissionCheckPlay, RunwayStartsDogfightListsAndEntities) {
    using Edits = std::vector<std::pair<std::string_view, std::string_view>>;
    struct Case {
        std::string_view name;
        Edits edits;
        std::vector<std::string> expected;
    };
    // Takes position and start mode together, since Red 2's entity repeats the coordinates and Red
    // 1 has the same StartInAir line.
    const std::string_view red_2 = "  XPos = 1020.000;\n  ZPos = 2500.000;\n  StartInAir = 1;";
    const std::string_view list = "  MultiplayerPlaneConfig = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\";\n";
    const Case cases[] = {
        {"sound", {}, {}},
        {"beside the runway",
         {{red_2, "  XPos = 1040.000;\n  ZPos = 2500.000;\n  StartInAir = 1;"}},
         {"line 74: aircraft \"Red 2\" starts on the runway but stands 40 m from the centre line of the runway of "
          "airfield \"Field\"",
          "line 86: entity Index 24 stands 20 m from its object, block Index 23"}},
        {"before the threshold",
         {{"  XPos = 990.000;\n  ZPos = 2300.000;\n  StartInAir = 1;", "  XPos = 990.000;\n  ZPos = 1900.000;\n  StartInAir = 1;"}},
         {"line 55: aircraft \"Red 1\" starts on the runway but stands 100 m beyond the end of the runway of "
          "airfield \"Field\"",
          "line 68: entity Index 22 stands 400 m from its object, block Index 21"}},
        {"parked beside the runway, entity with it",
         {{red_2, "  XPos = 1040.000;\n  ZPos = 2500.000;\n  StartInAir = 2;"},
          {"  XPos = 1020.000;\n  ZPos = 2500.000;\n  MisObjID", "  XPos = 1040.000;\n  ZPos = 2500.000;\n  MisObjID"}},
         {}},
        {"a dogfight without its list",
         {{list, ""}},
         {"line 25: the dogfight's Options block has no MultiplayerPlaneConfig line for "
          "\"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\", which a plane list offers"}},
        {"not a dogfight", {{list, ""}, {"MissionType = 2;", "MissionType = 1;"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string mission(AIRFIELD_MISSION);
        // Edits run in order, each on the result of the one before. In the parked case the first
        // finds Red 2 by its StartInAir line and the second finds the entity by its MisObjID line.
        for (const auto& [from, to] : c.edits) replace_once(mission, from, to);
        EXPECT_EQ(described(check_mission(to_crlf(mission), std::nullopt).problems), c.expected);
    }
}

// Two bridges closer than BRIDGE_MIN_APART: one stands inside the other (a pontoon target put on
// the standing bridge, say), which the editor never does; 5 m apart both stand.
TEST(MissionCheckPlay, ABridgeInsideAnotherIsReported) {
    // Builds a Bridge block and the empty line after it. std::to_string writes a double with six
    // decimals, so 3000.8 becomes 3000.800000. ZPos is the same for both bridges, which makes
    // their distance the difference in XPos.
    const auto bridge = [](int index, double x, std::string_view model) {
        return "Bridge\n{\n  Name = \"Bridge\";\n  Index = " + std::to_string(index) + ";\n  LinkTrId = 0;\n  XPos = " +
               std::to_string(x) + ";\n  ZPos = 5000.000;\n  Model = \"graphics\\bridges\\" + std::string(model) +
               ".mgm\";\n}\n\n";
    };
    struct Case {
        double second_x;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {3000.8,
         {"line 102: bridge \"graphics\\bridges\\bridge_pontoon_100.mgm\" stands 0.8 m from the bridge at line 92: "
          "one stands inside the other"}},
        {3005, {}},
    };
    for (const Case& c : cases) {
        std::string mission(AIRFIELD_MISSION);
        replace_once(mission, "# end of file",
                     bridge(30, 3000, "bridge_road_100") + bridge(31, c.second_x, "bridge_pontoon_100") + "# end of file");
        EXPECT_EQ(described(check_mission(to_crlf(mission), std::nullopt).problems), c.expected) << c.second_x;
    }
}

// A side's two flights: the Blue flight's leader (a U-2, ceiling 3000 m) with its waypoint, the
// escort's leader (a Camel, cruise 170 km/h) with its waypoint, and the escort's cover order on
// the Blue leader, fired by a timer from the mission's begin.
constexpr std::string_view FLIGHTS_MISSION = R"(# Mission File Version = 1.0;

Options
{
  LCName = 0;
  LCDesc = 1;
  LCAuthor = 2;
}

Plane
{
  Name = "Blue 1";
  Index = 31;
  LinkTrId = 32;
  Country = 101;
  Script = "LuaScripts\WorldObjects\Planes\u2vs.txt";
}

MCU_TR_Entity
{
  Index = 32;
  MisObjID = 31;
}

Plane
{
  Name = "Red 1";
  Index = 33;
  LinkTrId = 34;
  Country = 101;
  Script = "LuaScripts\WorldObjects\Planes\sopcamel.txt";
}

MCU_TR_Entity
{
  Index = 34;
  MisObjID = 33;
}

MCU_Waypoint
{
  Index = 35;
  Name = "wp_3";
  Targets = [];
  Objects = [32];
  YPos = 2500.000;
  Speed = 200;
}

MCU_Waypoint
{
  Index = 36;
  Name = "climb out";
  Targets = [];
  Objects = [34];
  YPos = 1500.000;
  Speed = 170;
}

MCU_TR_MissionBegin
{
  Index = 37;
  Targets = [38];
  Objects = [];
}

MCU_Timer
{
  Index = 38;
  Targets = [39];
  Objects = [];
  Time = 1;
  Random = 100;
}

MCU_CMD_Cover
{
  Index = 39;
  Name = "cover_blue";
  Targets = [32];
  Objects = [34];
}

# end of file)";

// The orders a flight is given, judged by what fires and against the aircraft catalogue.
TEST(MissionCheckFlights, EscortsSpeedsAndHeights) {
    using Edits = std::vector<std::pair<std::string_view, std::string_view>>;
    struct Case {
        std::string_view name;
        Edits edits;
        std::vector<std::string> expected;
    };
    // The cover order fires through Index 37, 38 and 39: mission begin, timer, order. Random = 0
    // on the timer cuts this chain, which gives another message than an order on the wrong target.
    // A speed equal to the cruise speed of 170 passes and 300 is reported. Heights have a limit
    // below the ceiling: for 3000 m it is 2700 m, so 2500 passes and 2800 does not. A type without
    // catalogue data has no limits, so 9000 m goes unreported.
    const Case cases[] = {
        {"sound", {}, {}},
        {"the cover order on another aircraft",
         {{"Targets = [32];\n  Objects = [34];", "Targets = [34];\n  Objects = [34];"}},
         {"line 28: the escort \"Red 1\" (Index 33) has no cover order on the Blue flight's leader \"Blue 1\" "
          "(Index 31)"}},
        {"a cover order that never fires",
         {{"Time = 1;\n  Random = 100;", "Time = 1;\n  Random = 0;"}},
         {"line 28: the escort \"Red 1\" (Index 33) has a cover order on the Blue flight's leader \"Blue 1\" "
          "(Index 31) that never fires"}},
        {"an escort of the other side", {{"Country = 101;\n  Script = \"LuaScripts\\WorldObjects\\Planes\\sop",
                                          "Country = 201;\n  Script = \"LuaScripts\\WorldObjects\\Planes\\sop"}},
         {}},
        {"faster than the type cruises",
         {{"Speed = 170;", "Speed = 300;"}},
         {"line 52: waypoint \"climb out\" (Index 36) of \"Red 1\" (sopcamel) asks 300 km/h, above its cruise "
          "speed of 170 km/h"}},
        {"higher than the type climbs",
         {{"YPos = 2500.000;", "YPos = 2800.000;"}},
         {"line 42: waypoint \"wp_3\" (Index 35) of \"Blue 1\" (u2vs) lies at 2800 m, above the 2700 m its type "
          "reaches on a route"}},
        {"a type the catalogue lacks is not judged",
         {{"Planes\\u2vs.txt", "Planes\\unknown.txt"}, {"YPos = 2500.000;", "YPos = 9000.000;"}},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string mission(FLIGHTS_MISSION);
        for (const auto& [from, to] : c.edits) replace_once(mission, from, to);
        EXPECT_EQ(described(check_mission(to_crlf(mission), std::nullopt).problems), c.expected);
    }
}

// Mutations of the bytes on disk: line ends, the footer's end and the labels file.
TEST_F(MissionCheck, FaultsOfTheFilesOnDiskAreReported) {
    // A problem of the labels file starts with this text in place of a mission line number. It
    // holds the path of the temporary folder, known only at run time, so the expectations are
    // built inside the test.
    const std::string labels_file = "labels file \"" + labels().string() + "\"";
    struct Case {
        std::string_view name;
        std::function<void(std::string&, std::string&)> mutate;
        std::vector<std::string> expected;
    };
    // Offsets count bytes. SMALL_LABELS has 49 characters, 54 with CR LF, so 108 bytes and 2 for
    // the byte-order mark; an appended byte stands at 110. Cutting 4 bytes removes the last CR LF.
    // "03" does not count as label 3, hence the second problem for LCName 3. In the last case the
    // pair goes in before the n of "Description", at 2 + 16 + 24 = 42, and its even length keeps
    // the characters after it aligned.
    const Case cases[] = {
        {"line break after the footer",
         [](std::string& m, std::string&) { m += "\r\n"; },
         {"line 68: a line break follows the footer \"# end of file\"; the file must end right after it"}},
        {"a mission line ending in LF alone",
         [](std::string& m, std::string&) { replace_once(m, "LCName = 0;\r\n", "LCName = 0;\n"); },
         {"line 5: the line does not end with CR LF (1 line with a lone CR or LF in the file)"}},
        {"missing label line",
         [](std::string&, std::string& l) { l = encode_labels("0:N\n1:D\n2:A\n3:Icon\n"); },
         {"line 64: LCDesc 4 has no line in the labels file \"" + labels().string() + "\""}},
        {"labels without byte-order mark",
         [](std::string&, std::string& l) { l.erase(0, 2); },
         {labels_file + ": no UTF-16 byte-order mark at byte offset 0"}},
        {"labels with an odd byte",
         [](std::string&, std::string& l) { l += 'x'; },
         {labels_file + ": odd number of bytes, a byte left over at byte offset 110"}},
        {"labels with LF line ends",
         [](std::string&, std::string& l) {
             l = encode_labels(SMALL_LABELS);
             // The length is given because the literal holds a zero byte; without it the string
             // would stop there and match half of the two-byte CR.
             replace_once(l, std::string("\r\0", 2), "");
         },
         {labels_file + " line 1: the line ends with a lone CR or LF instead of CR LF (1 such line end in the file)"}},
        {"labels without a final line end",
         [](std::string&, std::string& l) { l.resize(l.size() - 4); },
         {labels_file + " line 5: the last line does not end with CR LF"}},
        {"labels line without a number",
         [](std::string&, std::string& l) { l = encode_labels("0:N\n1:D\n2:A\n3:Icon\n4:Icon desc\nIcon\n"); },
         {labels_file + " line 6: expected \"<number>:<text>\", found \"Icon\""}},
        {"labels number twice",
         [](std::string&, std::string& l) { l = encode_labels("0:N\n1:D\n2:A\n3:Icon\n4:Icon desc\n3:Again\n"); },
         {labels_file + " line 6: label number 3 is already on line 4"}},
        {"labels number with a leading zero",
         [](std::string&, std::string& l) { l = encode_labels("0:N\n1:D\n2:A\n03:Icon\n4:Icon desc\n"); },
         {labels_file + " line 4: label number \"03\" has a leading zero",
          "line 63: LCName 3 has no line in the labels file \"" + labels().string() + "\""}},
        {"labels converted as 8-bit text",
         [](std::string&, std::string& l) { replace_once(l, std::string("o\0n", 3), std::string("o\0\r\nn", 5)); },
         {labels_file + ": 1 CR LF byte pair inside UTF-16 characters, the first at byte offset 42: its line ends were "
                        "converted as 8-bit text and the file is corrupt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(c.mutate), c.expected);
    }
}

TEST_F(MissionCheck, UnreadableFilesAreProblemsAndLabelsAreOptional) {
    test::write_bytes(mission(), to_crlf(SMALL_MISSION));
    // Without a labels file the mission's label numbers 3 and 4 cannot be looked up, so they bring
    // no problem.
    const MissionFileCheck without_labels = check_mission_files(mission(), std::nullopt);
    EXPECT_FALSE(without_labels.labels_file);
    EXPECT_THAT(without_labels.problems, ElementsAre());

    // A labels path that is named has to exist, unlike the search above. Both unreadable files
    // come back as problems of one call, the labels first, and not as an exception.
    const MissionFileCheck absent = check_mission_files(dir.path() / "absent.mission", dir.path() / "absent.eng");
    ASSERT_EQ(absent.problems.size(), 2u);
    EXPECT_THAT(absent.problems[0].message, HasSubstr("absent.eng"));
    EXPECT_THAT(absent.problems[1].message, HasSubstr("absent.mission"));
}

// The missions the game's editor wrote pass, apart from the labels file known to be corrupt.
TEST(MissionCheckReference, EditorSavedMissionsPass) {
    SORTIEMILL_REQUIRE_SHARED();
    std::size_t checked = 0;
    for (const auto& folder : std::filesystem::directory_iterator(test::shared_dir() / "reference" / "missions")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path())) {
            if (file.path().extension() != ".Mission") continue;
            SCOPED_TRACE(file.path().string());
            ++checked;
            const MissionFileCheck result = check_mission_files(file.path(), std::nullopt);
            // An ASSERT leaves the whole test, so after a failure here the remaining missions and
            // the final count are not reached.
            ASSERT_TRUE(result.labels_file) << "the .eng file beside it";
            EXPECT_THAT(described(result.indentation), ElementsAre());
            if (file.path().stem() != "bombTraining") {
                EXPECT_THAT(described(result.problems), ElementsAre());
                continue;
            }
            // Its labels file is reported once; every label number of the mission is still found.
            ASSERT_EQ(result.problems.size(), 1u) << ::testing::PrintToString(described(result.problems));
            EXPECT_EQ(result.problems[0].line, 0u);
            EXPECT_THAT(result.problems[0].message, HasSubstr("bombTraining.eng"));
            EXPECT_THAT(result.problems[0].message, HasSubstr("the first at byte offset 640"));
            EXPECT_THAT(result.problems[0].message, HasSubstr("corrupt"));
        }
    }
    // Keeps the test from passing with nothing checked, for instance when the folders are empty or
    // the extension is spelt otherwise.
    EXPECT_EQ(checked, 8u);
}

}  // namespace
}  // namespace sortiemill
