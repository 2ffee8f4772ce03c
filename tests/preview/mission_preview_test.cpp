/*
 * Tests how a mission's text becomes facts, and how those facts become a written summary and an
 * SVG map. Small helpers write mission blocks as text and small_mission joins them into a mission
 * whose distances and times can be worked out by hand; read_mission_facts reads it, and
 * route_figures, mission_summary and mission_map_svg work from the result. The map is parsed back
 * as XML and its marks are compared with map_projection for the same facts. Two further tests use
 * generated missions, where the expected values come from the file's own points or from the
 * generation's record. Positions are in metres, with x to the north and z to the east.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "preview/mission_facts.h"
#include "preview/mission_map.h"
#include "preview/mission_preview.h"
#include "preview/mission_summary.h"
#include "preview/svg_writer.h"
#include "data/ini.h"
#include "data/planes.h"
#include "generator/random_source.h"
#include "preview/route_legs.h"
#include "support/fixture_run.h"
#include "support/test_paths.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"
#include "toolkit/text_io.h"
#include "support/xml_reader.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;
using testing::Not;

// ---- A small hand-made mission whose figures are known ------------------------------------------
//
// The allied Blue flight takes off at the airfield "Alpha" (x 10 km north, z 10 km east), where
// wp_0 lies, and flies wp_0 .. wp_5 over legs of 5, 10, 5, 10, 6 and 8 km back to wp_0 and lands
// at Alpha: 44 km, 20 km of them to the target at wp_3, all at 240 km/h: 5 minutes to the target
// and 11 for the flight. As a strike writes it, wp_3 is an attack command that sets no speed: the
// Pe-2 flies that leg at its cruise speed of 400 km/h, 0.75 minutes for 5 km. Its objectives, a
// train at (16, 28) km and a bridge at (20, 40) km, lie 19 and 32 km from Alpha; they are named
// after Stalingrad's towns: Nikolaevskaja at (16.0, 26.5) km, Kargalsko- Beljanskij at
// (30.7, 37.2) km. The front runs east along x = 15 km; the axis objective (an armour column at (8, 5) km) lies south of it.

std::string block(std::string_view type, std::string_view name, double x, double z, std::string_view extra = "") {
    // Writes one member block of a group. The extra text goes in before the closing brace, so it
    // must bring its own indentation, semicolons and line ends. Every block gets index 1; blocks
    // that have to be linked come from plan_block.
    return "    " + std::string(type) + "\n    {\n      Name = \"" + std::string(name) + "\";\n      Index = 1;\n" +
           "      XPos = " + std::to_string(x) + ";\n      YPos = 0.000;\n      ZPos = " + std::to_string(z) + ";\n" +
           std::string(extra) + "    }\n\n";
}

// The members are pasted in as they are and must be complete blocks; the group adds only its own
// header and closing brace.
std::string group(std::string_view name, const std::string& members) {
    return "Group\n{\n  Name = \"" + std::string(name) + "\";\n  Index = 1;\n  Desc = \"\";\n" + members + "}\n\n";
}

// The id is the name of the script file, the key under which the catalogue knows the aircraft.
// CoopStart marks a player's aircraft, and StartInAir = 1 is read back as a start on the runway.
// All aircraft stand at (10, 10) km, the place of Alpha and wp_0, so the leg from take-off to wp_0
// has length zero.
std::string plane(std::string_view name, std::string_view id, bool players) {
    return block("Plane", name, 10000, 10000,
                 "      Script = \"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\";\n" +
                     "      AILevel = 2;\n      CoopStart = " + (players ? "1" : "0") + ";\n      StartInAir = 1;\n");
}

// Used for the AI flights, whose waypoints carry no Targets here; the players' flight uses
// plan_block.
std::string waypoint(std::string_view name, double x, double z, int speed) {
    return block("MCU_Waypoint", name, x, z, "      Speed = " + std::to_string(speed) + ";\n");
}

// A block of the flight plan with its own index and the index it leads to.
std::string plan_block(std::string_view type, std::string_view name, int index, int target, double x, double z,
                       std::optional<int> speed) {
    // A target of 0 writes an empty Targets list, and a missing speed leaves out the Speed line
    // altogether, which is how commands and timers differ from waypoints here. The height of 1000
    // m is the altitude that the summary's leg table shows.
    return "    " + std::string(type) + "\n    {\n      Index = " + std::to_string(index) + ";\n      Name = \"" +
           std::string(name) + "\";\n      Targets = [" + (target ? std::to_string(target) : "") + "];\n" +
           "      XPos = " + std::to_string(x) + ";\n      YPos = 1000.000;\n      ZPos = " + std::to_string(z) + ";\n" +
           (speed ? "      Speed = " + std::to_string(*speed) + ";\n" : "") + "    }\n\n";
}

// The group's name carries type and side, as in objective_bridge_allied_2, and the vehicle named
// primary_objective gives the place. The icon lies at (0, 0), so a reader that took its position
// instead would get the wrong names and distances.
std::string objective(std::string_view name, double x, double z, bool icon_on) {
    return group(name, block("Vehicle", "primary_objective", x, z) +
                           "    MCU_Icon\n    {\n      Index = 9;\n      Enabled = " + (icon_on ? "1" : "0") +
                           ";\n      XPos = 0;\n      ZPos = 0;\n    }\n\n");
}

// One point of the front line, leading to the next by index. A target of 0 leaves Targets empty
// and ends the line.
std::string icon(int index, int target, double x, double z) {
    return "  MCU_Icon\n  {\n    Index = " + std::to_string(index) + ";\n    Targets = [" +
           (target ? std::to_string(target) : "") + "];\n    XPos = " + std::to_string(x) +
           ";\n    YPos = 0.000;\n    ZPos = " + std::to_string(z) +
           ";\n    XOri = 0.00;\n    YOri = 0.00;\n    ZOri = 0.00;\n    LineType = 13;\n  }\n\n";
}

// Several values test a conversion: 9:5:0 has to be shown as 09:05, the folder 02_Medium as
// scattered clouds, and the wind layers' 100 degrees as wind from 280. LCName = 0 refers to label
// 0, the mission's name.
const std::string OPTIONS =
    "Options\n{\n  LCName = 0;\n  LCDesc = 1;\n  Time = 9:5:0;\n  Date = 15.07.1942;\n"
    "  GuiMap = \"stalingrad-summer-1942\";\n  MissionType = 1;\n  CloudLevel = 1200;\n  PrecType = 0;\n"
    "  CloudConfig = \"summer\\02_Medium_03\\sky.ini\";\n  Temperature = 12;\n"
    "  WindLayers\n  {\n    0 :     100 :     3;\n    500 :     100 :     3;\n  }\n}\n\n";

// The first flag enables the icon of the axis objective, which decides whether the map shows it.
// The second replaces the waypoint wp_3 by an attack command, the form a strike mission has.
std::string small_mission(bool enemy_icons_on, bool attack_command = false) {
    // wp_1 to wp_5 are linked through indices 51 to 55; wp_5 leads back to wp_0 at 50, and wp_0
    // leads to the landing at 58. The attack command has no target of its own: the timer at 57
    // leads on to wp_4. That timer lies at (0, 0) and must not become a point of the route.
    std::string blue = plane("Blue 1", "pe2s87", true) + plane("Blue 2", "pe2s87", true) +
                       plan_block("MCU_Waypoint", "wp_0", 50, 58, 10000, 10000, 240) +
                       plan_block("MCU_Waypoint", "wp_1", 51, 52, 13000, 14000, 240) +
                       plan_block("MCU_Waypoint", "wp_2", 52, 53, 13000, 24000, 240) +
                       (attack_command ? plan_block("MCU_CMD_AttackArea", "wp_3", 53, 0, 16000, 28000, std::nullopt) +
                                             plan_block("MCU_Timer", "attack_timer", 57, 54, 0, 0, std::nullopt)
                                       : plan_block("MCU_Waypoint", "wp_3", 53, 54, 16000, 28000, 240)) +
                       plan_block("MCU_Waypoint", "wp_4", 54, 55, 16000, 18000, 240) +
                       plan_block("MCU_Waypoint", "wp_5", 55, 50, 10000, 18000, 240) +
                       plan_block("MCU_CMD_Land", "land_waypoint", 58, 0, 10000, 10000, std::nullopt);
    // The front runs along x = 15 km from z = 0 to 50 km, with Alpha to the south at x = 10 and
    // Bravo to the north at x = 22, so each side gets an airfield. The third airfield's name holds
    // characters that XML reserves, for the map test.
    return "# Mission File Version = 1.0;\n\n" + OPTIONS + group("Blue_flight_allied_2", blue) +
           group("Red_flight_allied", plane("Red 1", "yak1s69", true)) +
           group("fighters_axis_1", plane("Plane_1", "bf109f4", false) + plane("Plane_2", "bf109f4", false) +
                                        waypoint("Area_1", 20000, 20000, 400) + waypoint("Area_2", 24000, 26000, 400)) +
           objective("objective_train_allied_1", 16000, 28000, false) +
           objective("objective_bridge_allied_2", 20000, 40000, false) +
           objective("objective_armor_axis_1", 8000, 5000, enemy_icons_on) +
           group("Airfields", block("Airfield", "Alpha", 10000, 10000) + block("Airfield", "Bravo", 22000, 30000) +
                                  block("Airfield", "R&D <field>", 3000, 38000)) +
           "Group\n{\n  Name = \"Lines_A\";\n  Index = 1;\n  Desc = \"\";\n" + icon(101, 102, 15000, 0) +
           icon(102, 103, 15000, 25000) + icon(103, 0, 15000, 50000) + "}\n\n# end of file";
}

// Each line is a label's number, a colon and its text. Label 0 is the one LCName points to.
const std::string SMALL_LABELS = "0:Small Sortie\n1:<b>Location: </b>Stalingrad area<br><br><b>Date: </b>...\n";

// Takes kilometres, as the description of the small mission gives them, and returns metres.
GroundPoint at_km(double x, double z) { return {x * 1000, z * 1000}; }

TEST(MissionFacts, TheSmallMissionGivesItsKnownRouteDistancesAndNames) {
    const MissionFacts facts = read_mission_facts(small_mission(false), SMALL_LABELS);
    EXPECT_EQ(facts.mission_name, "Small Sortie");
    EXPECT_EQ(facts.map, "Stalingrad");
    EXPECT_EQ(facts.period, "A");
    EXPECT_EQ(facts.period_label, "aug 42 - sep 42");
    EXPECT_EQ(facts.time_of_day, "09:05");
    EXPECT_EQ(facts.clouds, "Scattered at 1200 m");
    // The layer holds 100 degrees; the facts turn it by 180 to the direction the wind comes from,
    // which gives 280.
    EXPECT_EQ(facts.wind_from, 280);

    const SideFacts& allies = facts.sides[Side::allied];
    // An ASSERT, because the lines below read through the optional.
    ASSERT_TRUE(allies.blue.has_value());
    EXPECT_EQ(allies.blue->count, 2);
    EXPECT_EQ(allies.blue->plane, "Pe-2 Series 87");
    EXPECT_EQ(allies.blue->start, "on the runway");
    // Take-off, wp_0 .. wp_5, back to wp_0, landing.
    std::vector<std::string> names;
    for (const RoutePoint& point : allies.blue->route) names.push_back(point.name);
    // wp_0 stands twice, at the start and on the way home. The list has nine points and therefore
    // eight legs.
    EXPECT_THAT(names, testing::ElementsAre("Blue 1", "wp_0", "wp_1", "wp_2", "wp_3", "wp_4", "wp_5", "wp_0",
                                            "land_waypoint"));
    EXPECT_EQ(allies.blue->route.front().kind, RoutePoint::Kind::take_off);
    // Index 4 is wp_3, because the take-off point comes before wp_0.
    EXPECT_EQ(allies.blue->route[4].kind, RoutePoint::Kind::target);
    EXPECT_EQ(allies.blue->route.back().kind, RoutePoint::Kind::landing);
    EXPECT_EQ(allies.airfield, "Alpha");
    EXPECT_EQ(allies.scenario, Scenario::bombing);
    EXPECT_EQ(facts.sides_flown, SidesFlown::allied);
    EXPECT_EQ(facts.start_seconds, 9 * 3600 + 5 * 60);

    const auto figures = route_figures(*allies.blue);
    ASSERT_TRUE(figures.has_value());
    // The legs are 0, 5, 10, 5, 10, 6, 8 and 0 km: the first and last are zero because take-off,
    // wp_0 and landing share one place. At 240 km/h the 20 km to the target take 5 minutes and all
    // 44 km take 11.
    EXPECT_NEAR(figures->length_km, 44.0, 1e-9);
    ASSERT_TRUE(figures->hours_to_target.has_value());
    EXPECT_NEAR(*figures->hours_to_target * 60, 5.0, 1e-9);
    EXPECT_NEAR(figures->hours_total * 60, 11.0, 1e-9);
    ASSERT_EQ(figures->legs.size(), 8u);
    // Headings count clockwise from north, so growing z is 90 degrees and falling x is 180. Leg 0
    // leads from take-off to wp_0, which makes leg 2 the one from wp_1 to wp_2.
    EXPECT_NEAR(figures->legs[2].heading, 90.0, 1e-9);   // wp_1 to wp_2 due east
    EXPECT_NEAR(figures->legs[5].heading, 180.0, 1e-9);  // wp_4 to wp_5 due south

    ASSERT_EQ(facts.objectives.size(), 3u);
    // The train stands 1.5 km from Nikolaevskaja and is named as being at the town. The bridge
    // lies 10.7 km south and 2.8 km east of Kargalsko- Beljanskij, about 11.1 km away, so its name
    // gets a rounded distance and the nearest compass direction, S.
    EXPECT_EQ(facts.objectives[0].name, "Train at Nikolaevskaja");
    EXPECT_EQ(facts.objectives[1].name, "Bridge 11 km S of Kargalsko- Beljanskij");
    EXPECT_EQ(facts.objectives[1].number, 2);
    EXPECT_EQ(facts.objectives[2].type, "armor");
    EXPECT_EQ(facts.objectives[2].side, Side::axis);

    ASSERT_EQ(facts.airfields.size(), 3u);
    EXPECT_EQ(facts.airfields[0].side, Side::allied);  // south of the front, where the allies fly from
    // Bravo lies at x = 22 km, north of the front at 15 km.
    EXPECT_EQ(facts.airfields[1].side, Side::axis);
}

TEST(MissionSummary, TheSmallMissionReadsWithItsFiguresAndNames) {
    const std::string summary = mission_summary(read_mission_facts(small_mission(false), SMALL_LABELS));
    // Distances are rounded to whole kilometres: the train is 6 km north and 18 km east of Alpha,
    // 18.97 km away, shown as 19; the bridge, 10 and 30 km off, is 31.6, shown as 32. The degree
    // sign's literal ends before the C, because C is a hex digit and would otherwise be read as
    // part of the escape.
    for (const char* expected :
         {"Map: Stalingrad, front aug 42 - sep 42 (period A)", "Date: 15.07.1942, 09:05",
          "12 \xC2\xB0" "C, clouds scattered at 1200 m, wind 3 m/s from 280 degrees", "Allies: Bombing",
          "Flight: 2 x Pe-2 Series 87, on the runway at Alpha", "Escort: 1 x Yak-1 Series 69",
          "1. train: Train at Nikolaevskaja, 19 km from Alpha",
          "2. bridge: Bridge 11 km S of Kargalsko- Beljanskij, 32 km from Alpha",
          "Route: 44.0 km, target in 0:05 h, whole flight 0:11 h",
          "Enemy aircraft to expect: 2 x Bf 109 F-4 (patrol)\n", "Seed: not recorded in the mission"})
        EXPECT_THAT(summary, HasSubstr(expected));
    EXPECT_THAT(summary, Not(HasSubstr("\nAxis")));  // only the side flown
}

TEST(MissionSummary, AStrikeRouteFliesToItsAttackCommandAndListsEveryLeg) {
    const MissionFacts facts = read_mission_facts(small_mission(false, true), SMALL_LABELS);
    const FlightFacts& blue = *facts.sides[Side::allied].blue;
    // The same nine points as with a plain waypoint: the attack command takes the place of wp_3
    // and the timer adds nothing.
    ASSERT_EQ(blue.route.size(), 9u);
    EXPECT_EQ(blue.route[4].name, "wp_3");
    EXPECT_EQ(blue.route[4].kind, RoutePoint::Kind::target);
    const auto figures = route_figures(blue);
    ASSERT_TRUE(figures.has_value());
    EXPECT_NEAR(figures->length_km, 44.0, 1e-9);
    // The 15 km to wp_2 at 240 km/h take 3.75 minutes and the 5 km to wp_3 at 400 km/h take 0.75,
    // together 4.5. The 24 km home at 240 km/h add 6 more, hence 10.5 for the flight.
    EXPECT_NEAR(*figures->hours_to_target * 60, 4.5, 1e-9);
    EXPECT_NEAR(figures->hours_total * 60, 10.5, 1e-9);
    EXPECT_EQ(figures->legs[3].speed_kmh, 400);  // the attack command sets no speed: the catalogue's

    const std::string summary = mission_summary(facts);
    // Times are rounded to the nearest minute, so 4.5 becomes 0:05 and 10.5 becomes 0:11. The
    // clock in the table follows the same rule from 09:05: wp_2 is reached after 3.75 minutes,
    // shown as 09:09, and the target after 4.5, shown as 09:10.
    EXPECT_THAT(summary, HasSubstr("Route: 44.0 km, target in 0:05 h, whole flight 0:11 h"));
    // From, to, heading, distance, altitude, speed and the clock time at the leg's end.
    for (const char* row : {"^ +Leg +From +To +Heading +Distance +Altitude +Speed +Time$",
                            "^ +Take-off Alpha +09:05$",
                            "^ +1 +Take-off Alpha +wp_0 +000\xC2\xB0 +0.0 km +1000 m +240 km/h +09:05$",
                            "^ +3 +wp_1 +wp_2 +090\xC2\xB0 +10.0 km +1000 m +240 km/h +09:09$",
                            "^ +4 +wp_2 +wp_3 \\(target\\) +053\xC2\xB0 +5.0 km +1000 m +400 km/h +09:10$",
                            "^ +8 +wp_0 +Landing Alpha +000\xC2\xB0 +0.0 km +1000 m +400 km/h +09:16$"})
        EXPECT_TRUE(std::regex_search(summary, std::regex(row, std::regex::multiline))) << row << "\n" << summary;
}

// A mission generated from the shipped templates: the summary's route against the points the file
// itself holds, read with the toolkit, and the aircraft's cruise speed from the catalogue.
TEST(MissionSummary, AGeneratedStrikeMissionsRouteAgreesWithTheFilesOwnPoints) {
    const auto source = test::source_dir();
    // Without the shipped template there is nothing to generate from, so the test is skipped and
    // does not fail.
    if (!std::filesystem::exists(source / "template" / "Stalingrad.mission")) GTEST_SKIP() << "no shipped template";
    // Both starts are tried because the route begins differently: from the runway it passes wp_0
    // and wp_1, while an air start goes straight to wp_2.
    for (const char* start : {"on the runway", "in the air"}) {
        SCOPED_TRACE(start);
        test::TempDir dir;
        IniFile settings = IniFile::read(source / "config.ini");
        settings.set("DEFAULT", "template_path", (source / "template").string() + "/");
        settings.set("MISSION", "map", "Stalingrad");
        settings.set("MISSION", "game_type", "single");
        settings.set("MISSION", "side", "2");  // the axis
        settings.set("MISSION", "scenario_axis", "3");
        settings.set("MISSION", "attacker_type_axis", "Ju 87 D-3");
        settings.set("MISSION", "plane_start_axis", start);
        const GenerationRequest request = test::shipped_request(settings, dir.path(), "Strike");
        // One constant seed, so each run of the test uses the same sequence of draws.
        RandomSource random(21);
        std::ostringstream progress;
        // The generation's progress lines are printed if it throws, to show how far it came.
        ASSERT_NO_THROW(generate_mission(request, random, progress)) << progress.str();

        const std::string text = read_mission_file(dir.path() / "Strike.mission");
        const auto group = find_group(text, "Blue_flight_axis_2");
        ASSERT_TRUE(group.has_value());
        // Makes sure the generated flight really has an attack command, the case this test is
        // about, before its points are used.
        ASSERT_THAT(*group, HasSubstr("MCU_CMD_AttackArea"));
        // Looks a name up within the players' group only, since names such as wp_0 can occur in
        // other groups of the mission as well.
        const auto ground = [&](std::string_view name) {
            const Position at = get_coords(*group, name);
            return GroundPoint{at.x, at.z};
        };
        // The lead aircraft, the plan to wp_3, the rest of it, back to wp_0 and the landing; an air
        // start joins the plan at wp_2.
        const bool in_air = std::string_view(start) == "in the air";
        std::vector<GroundPoint> to_target{ground("Blue 1")};
        for (int i = in_air ? 2 : 0; i <= 3; ++i) to_target.push_back(ground("wp_" + std::to_string(i)));
        const std::vector<GroundPoint> after{ground("wp_4"), ground("wp_5"), ground("wp_0"), ground("land_waypoint")};
        // Sums the straight distances between neighbouring points; with fewer than two points the
        // loop does not run and the length is 0.
        const auto length = [](const std::vector<GroundPoint>& points) {
            double metres = 0;
            for (std::size_t i = 1; i < points.size(); ++i) metres += ground_distance(points[i - 1], points[i]);
            return metres;
        };
        std::vector<GroundPoint> whole = to_target;
        whole.insert(whole.end(), after.begin(), after.end());
        // The expected times use this one speed for the whole route, so they hold only while the
        // generator sets the waypoints to the catalogue's cruise speed.
        const double speed = find_plane("ju87d3")->cruise_speed;
        const double metres = length(whole);

        // The preview reads the mission from disk, while the facts below come from the text
        // already loaded, so both ways in are covered. The facts get no labels, as the route does
        // not need them.
        const MissionPreview preview = preview_mission_file(dir.path() / "Strike.mission");
        const MissionFacts facts = read_mission_facts(text, "");
        const auto figures = route_figures(*facts.sides[Side::axis].blue);
        ASSERT_TRUE(figures.has_value());
        EXPECT_NEAR(figures->length_km * 1000, metres, metres * 0.01);
        EXPECT_NEAR(*figures->hours_to_target, length(to_target) / 1000 / speed, length(to_target) / 1000 / speed * 0.01);
        EXPECT_NEAR(figures->hours_total, metres / 1000 / speed, metres / 1000 / speed * 0.01);

        std::smatch found;
        ASSERT_TRUE(std::regex_search(preview.summary, found, std::regex("Route: ([0-9.]+) km, target in ")))
            << preview.summary;
        // The summary gives one decimal, an error of at most 50 m, which stays within the 1
        // percent allowed for any route longer than 5 km.
        EXPECT_NEAR(std::stod(found[1]) * 1000, metres, metres * 0.01) << preview.summary;
        EXPECT_THAT(preview.summary, HasSubstr("wp_3 (target)"));

        // No people fly the allies: every allied flight of the file is an AI flight the player
        // may meet, with its type and count.
        const std::size_t line_start = preview.summary.find("Enemy aircraft to expect: ");
        ASSERT_NE(line_start, std::string::npos);
        // Cuts the line out up to its end, so that a flight named elsewhere in the summary cannot
        // satisfy the checks below.
        const std::string line = preview.summary.substr(line_start, preview.summary.find('\n', line_start) - line_start);
        int flights = 0;
        for (const char* prefix : {"Blue_flight_allied_", "Red_flight_allied", "fighters_allied_", "bombers_allied_",
                                   "lonewulf_allied_"})
            for (const char* number : {"", "1", "2", "3", "5"}) {
                const auto flight = find_group(text, std::string(prefix) + number);
                // Skips groups the file does not have and combinations that make no name: a prefix
                // ending in an underscore needs a number, and Red_flight_allied must have none.
                if (!flight || (std::string_view(prefix).ends_with("_") == (*number == 0))) continue;
                // Each aircraft's block opens with a line ending in Plane, so the hits are the
                // number of aircraft in the flight.
                const std::size_t planes = count_occurrences(*flight, "Plane\n");
                const std::size_t script = flight->find("WorldObjects\\Planes\\");
                ASSERT_NE(script, std::string::npos);
                // The searched text is 20 characters long, and the id stands between it and .txt.
                // Only the first aircraft is read; its type stands for the whole flight.
                const std::string id = flight->substr(script + 20, flight->find(".txt", script) - script - 20);
                ASSERT_NE(find_plane(id), nullptr) << id;
                EXPECT_THAT(line, HasSubstr(std::to_string(planes) + " x " + std::string(find_plane(id)->display_name)))
                    << std::string(prefix) + number;
                ++flights;
            }
        EXPECT_GE(flights, 2);  // at least the allies' own sortie and its escort
    }
}

// The picture's element of class `kind` whose attribute `key` is `value`, and the centre of its
// circle or square.
struct Placed {
    // NaN makes a missing mark fail: if an element holds neither circle nor rectangle, the later
    // EXPECT_NEAR compares with NaN, which is never near anything.
    double x = NAN, y = NAN;
};
Placed centre_of(const test::XmlElement& element) {
    // Looks only at direct children and takes the first circle or rectangle. A rectangle's x and y
    // are its top left corner, so half its width and height are added to reach the centre.
    for (const auto& child : element.children) {
        if (child->name == "circle") return {std::stod(child->attribute("cx")), std::stod(child->attribute("cy"))};
        if (child->name == "rect")
            return {std::stod(child->attribute("x")) + std::stod(child->attribute("width")) / 2,
                    std::stod(child->attribute("y")) + std::stod(child->attribute("height")) / 2};
    }
    return {};
}

TEST(MissionMap, ThePictureIsWellFormedAndPutsEveryObjectiveAndWaypointWhereTheProjectionSays) {
    for (const bool enemy_icons_on : {false, true}) {
        SCOPED_TRACE(enemy_icons_on ? "enemy targets visible" : "enemy targets hidden");
        const MissionFacts facts = read_mission_facts(small_mission(enemy_icons_on), SMALL_LABELS);
        const std::string svg = mission_map_svg(facts);
        const auto root = test::parse_xml(svg);
        ASSERT_EQ(root->name, "svg");
        // Made from the same facts as the picture, so both use the same scale and origin and
        // positions can be compared to a hundredth of a unit.
        const MapProjection map = map_projection(facts);

        const auto objectives = root->find_all("g", "class", "objective");
        ASSERT_EQ(objectives.size(), enemy_icons_on ? 3u : 2u);  // the enemy's only when shown to the enemy
        for (const auto* element : objectives) {
            // The drawn element is matched to its facts by name, because the hidden enemy
            // objective makes the picture's list shorter than the facts' list.
            const auto found = std::find_if(facts.objectives.begin(), facts.objectives.end(),
                                            [&](const ObjectiveFacts& o) { return o.name == element->attribute("data-name"); });
            ASSERT_NE(found, facts.objectives.end()) << element->attribute("data-name");
            const Placed placed = centre_of(*element);
            EXPECT_NEAR(placed.x, map.picture_x(found->at), 0.01);
            EXPECT_NEAR(placed.y, map.picture_y(found->at), 0.01);
        }
        const auto waypoints = root->find_all("g", "class", "waypoint");
        // Six marks for nine route points: take-off, the second pass over wp_0 and the landing get
        // no waypoint mark of their own.
        ASSERT_EQ(waypoints.size(), 6u);
        // Written out by hand from the mission's description and not taken from the facts, so an
        // error in reading the route shows here as well.
        const std::vector<GroundPoint> route{at_km(10, 10), at_km(13, 14), at_km(13, 24),
                                             at_km(16, 28), at_km(16, 18), at_km(10, 18)};
        for (std::size_t i = 0; i < route.size(); ++i) {
            EXPECT_EQ(waypoints[i]->attribute("data-number"), std::to_string(i));
            const Placed placed = centre_of(*waypoints[i]);
            EXPECT_NEAR(placed.x, map.picture_x(route[i]), 0.01);
            EXPECT_NEAR(placed.y, map.picture_y(route[i]), 0.01);
        }
        // North is up and east to the right: wp_1 lies north-east of wp_0.
        EXPECT_GT(centre_of(*waypoints[1]).x, centre_of(*waypoints[0]).x);
        // In SVG y grows downwards, so the more northerly point has the smaller y.
        EXPECT_LT(centre_of(*waypoints[1]).y, centre_of(*waypoints[0]).y);

        // Names are escaped, and the scale bar's length matches the projection.
        EXPECT_EQ(root->find_all("g", "data-name", "R&D <field>").size(), 1u);
        const auto bars = root->find_all("g", "id", "scale-bar");
        ASSERT_EQ(bars.size(), 1u);
        // The bar's first child is its rectangle. The scale is picture units per metre, so the
        // width has to equal the stated metres times the scale.
        EXPECT_NEAR(std::stod(bars[0]->children[0]->attribute("width")),
                    std::stod(bars[0]->attribute("data-metres")) * map.scale, 0.01);
        EXPECT_EQ(root->find_all("g", "id", "front").size(), 1u);
        // The area comes from Area_1 and Area_2 of the axis fighters, whose two waypoints describe
        // one patrol.
        EXPECT_EQ(root->find_all("g", "class", "ai-patrol-area").size(), 1u);
    }
}

TEST(MissionMap, TextThatXmlCannotCarryIsEscapedOrReplaced) {
    // Quotes are escaped too, because names also go into attribute values such as data-name. A
    // byte that is not valid UTF-8 and a control character each become U+FFFD, the bytes EF BF BD,
    // since either would make the document unreadable to an XML parser.
    const struct {
        std::string_view text, escaped;
    } cases[] = {
        {"a & b", "a &amp; b"},
        {"<\"'>", "&lt;&quot;&apos;&gt;"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},       // UTF-8 stays
        {"bad \xE9 byte", "bad \xEF\xBF\xBD byte"},  // a Latin-1 byte is no UTF-8
        {"bell\x07", "bell\xEF\xBF\xBD"},      // no control characters in XML
    };
    for (const auto& c : cases) EXPECT_EQ(xml_escaped(c.text), c.escaped) << c.text;
    EXPECT_EQ(number_text(12.0), "12");
    // Numbers are rounded to two decimals and trailing zeros are dropped. A small negative value
    // that rounds to zero must lose its sign as well, otherwise -0 would appear in the picture.
    EXPECT_EQ(number_text(-0.004), "0");
    EXPECT_EQ(number_text(3.14159), "3.14");
}

TEST(MissionMap, ADogfightWithoutPlayerFlightsStillDraws) {
    // Changes a copy of the options, so the other tests keep theirs. The searched text is 15
    // characters long and ends before the semicolon, which therefore stays in place.
    const std::string mission =
        "# Mission File Version = 1.0;\n\n" +
        std::string(OPTIONS).replace(OPTIONS.find("MissionType = 1"), 15, "MissionType = 2") +
        group("Bombers_AI_axis_1", plane("Plane_1", "he111h6", false) + waypoint("wp_0", 30000, 30000, 300) +
                                       waypoint("wp_2_1", 20000, 20000, 300) + waypoint("wp_5", 28000, 26000, 300)) +
        group("Blue_spawn_allied", block("Airfield", "Blue Flight", 9000, 9000)) +
        group("Red_spawn_axis", block("Airfield", "Red Flight", 25000, 31000)) +
        objective("objective_train_axis_1", 12000, 12000, true) + "# end of file";
    const MissionFacts facts = read_mission_facts(mission, "");
    EXPECT_EQ(facts.game_type, GameType::dogfight);
    const auto root = test::parse_xml(mission_map_svg(facts));
    EXPECT_EQ(root->find_all("g", "class", "ai-bomber-route").size(), 1u);
    EXPECT_EQ(root->find_all("g", "class", "spawn").size(), 2u);
    EXPECT_EQ(root->find_all("g", "class", "objective").size(), 1u);
    // Numbered waypoints belong to the players' flights. The bombers also have points named wp_,
    // but these are drawn as one AI route.
    EXPECT_TRUE(root->find_all("g", "class", "waypoint").empty());
    // This mission has spawn groups but no Airfields group, so there is no name to give the places
    // where players spawn.
    const std::string summary = mission_summary(facts);
    EXPECT_THAT(summary, HasSubstr("AI bombers: 1 x He 111 H-6"));
    // Each side's spawn airfields, named after the map's airfield there where there is one.
    EXPECT_THAT(summary, HasSubstr("Players spawn at: an unnamed airfield"));
}

TEST(MissionPreview, AGeneratedMissionShowsWhatTheGenerationKnows) {
    test::FixtureRun run;
    // Has to be set before build, since the generation reads the settings. It makes each side's
    // objectives visible to the other, on which the count of drawn objectives below relies.
    run.settings().set("MISSION", "enemy_objective_visible", "True");
    GeneratedMission mission = run.build(11);
    // The seed reaches the facts through the record and not through the mission's text; the small
    // mission, read without a record, reports it as not recorded.
    mission.record.seed = 11;
    const MissionFacts facts = read_mission_facts(mission.mission_text, mission.labels_text, &mission.record);
    EXPECT_EQ(facts.seed, 11u);
    EXPECT_TRUE(facts.enemy_objective_visible);
    EXPECT_EQ(facts.sides_flown, SidesFlown::both);
    EXPECT_FALSE(facts.transports.empty());  // every column of the period, not only the flown ones
    const MissionPreview preview = preview_mission(mission);
    EXPECT_THAT(preview.summary, HasSubstr("Seed: 11"));
    EXPECT_THAT(preview.summary, HasSubstr("Axis: Patrol"));
    EXPECT_THAT(preview.summary, HasSubstr("Allies: Bombing"));
    const auto root = test::parse_xml(preview.picture);
    std::size_t objectives = 0;
    // Counts the objectives of each side and adds them up, so the total covers exactly those that
    // belong to one of the two sides.
    for (Side side : BOTH_SIDES) objectives += static_cast<std::size_t>(std::count_if(
        facts.objectives.begin(), facts.objectives.end(), [&](const ObjectiveFacts& o) { return o.side == side; }));
    EXPECT_EQ(root->find_all("g", "class", "objective").size(), objectives);
    // Six waypoints, wp_0 to wp_5, for each of the two sides flown.
    EXPECT_EQ(root->find_all("g", "class", "waypoint").size(), 12u);  // both sides' routes
}

}  // namespace
}  // namespace sortiemill
