// Whole generations on the fixture templates, checked on the written mission: the stages together.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "support/fixture_run.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using test::FixtureRun;

// Returns the objective ids of one side in the order the progress text reports them. The side is
// spliced into the pattern, and the kind before it may hold lower-case letters, blanks and
// underscores but no digits, so "Objective id: objective_bridge_allied_2" yields
// "objective_bridge_allied_2" for "allied" and nothing for "axis".
std::vector<std::string> objective_ids(const std::string& progress, const std::string& side) {
    std::vector<std::string> ids;
    const std::regex line("Objective id: (objective_[a-z ]+_" + side + "_[0-9]+)\n");
    for (std::sregex_iterator it(progress.begin(), progress.end(), line), end; it != end; ++it)
        ids.push_back((*it)[1]);
    return ids;
}

// The plane ids of the first plane list after `airfield` in the mission, in order.
std::vector<std::string> spawn_list(const std::string& mission, const std::string& airfield) {
    // The airfield has to exist: with no match `at` is npos and substr below throws
    // std::out_of_range. A missing "ReturnPlanes" is harmless to the call, since the oversized
    // length is cut at the end of the text.
    const std::size_t at = mission.find("Name = \"" + airfield + "\"");
    const std::size_t end = mission.find("ReturnPlanes", at);
    std::vector<std::string> ids;
    const std::string list = mission.substr(at, end - at);
    // In the raw string each doubled backslash matches one backslash of the script path. The
    // capture takes the bare file name without ".txt".
    const std::regex script(R"(Script = "LuaScripts\\WorldObjects\\Planes\\([a-z0-9]+)\.txt")");
    for (std::sregex_iterator it(list.begin(), list.end(), script), stop; it != stop; ++it) ids.push_back((*it)[1]);
    return ids;
}

// The sides get different scenarios so that one mission covers both ways of filling a spawn list:
// a whole fighter list and a single configured type. The seed is fixed, because the objectives are
// drawn and the checks read their ids back from the progress text.
TEST(Dogfight, ThreeObjectivesSpawnListsAndBomberRoute) {
    FixtureRun run;
    auto& settings = run.settings();
    settings.set("MISSION", "game_type", "dogfight");
    settings.set("MISSION", "ai_bombers", "True");
    settings.set("MISSION", "scenario_allied", "1");
    settings.set("MISSION", "escort_type_allied", "Any");
    settings.set("MISSION", "fighter_type_allied", "La-5 Series 8");
    settings.set("MISSION", "mission_target_allied", "any target");
    settings.set("MISSION", "scenario_axis", "2");
    settings.set("MISSION", "mission_target_axis", "any target");
    const std::string mission = run.build(31).mission_text;
    const std::string progress = run.progress();

    for (const std::string side : {"allied", "axis"}) {
        SCOPED_TRACE(side);
        const auto ids = objective_ids(progress, side);
        // This has to be an ASSERT, since the loop below indexes ids[0] to ids[2].
        ASSERT_EQ(ids.size(), 3u);
        // The AI bombers fly through the three objectives, in order.
        const std::string bombers = *find_group(mission, "Bombers_AI_" + side + "_1");
        // Waypoint names count from 1 and the vector from 0, so wp_3_1 is compared with ids[0] and
        // wp_3_3 with ids[2]. Only x and z are compared; the height of the waypoint is left open.
        for (int n = 1; n <= 3; ++n) {
            const Position target = get_coords(*find_group(mission, ids[n - 1]), "\"primary_objective\"");
            const Position wp3 = get_coords(bombers, "\"wp_3_" + std::to_string(n) + "\"");
            EXPECT_NEAR(wp3.x, target.x, 0.001);
            EXPECT_NEAR(wp3.z, target.z, 0.001);
        }
        EXPECT_THAT(bombers, Not(HasSubstr("StartInAir = 2;")));
        // Two objectives have their defences, the third none: two AAA points per fixture site.
        EXPECT_EQ(count_occurrences(mission, "Name = \"objective_" + side + "_"), 2u);
        // The digit keeps the two searches apart: "objective_allied_" does not occur inside
        // "objective2_allied_", so neither count includes the other's blocks.
        EXPECT_EQ(count_occurrences(mission, "Name = \"objective2_" + side + "_"), 2u);
        EXPECT_THAT(mission, Not(HasSubstr("Name = \"Blue_flight_" + side)));
        EXPECT_THAT(mission, Not(HasSubstr("Name = \"Red_flight_" + side)));
    }
    // Allied patrol with "Any": the whole fighter list; a configured type alone for the Red spawn.
    const std::string allied_blue = *find_group(mission, "Blue_spawn_allied");
    // Searching inside the extracted group keeps the first "Blue Flight" from being one that
    // belongs to the other side. Comparing whole vectors also fixes the order of the planes.
    EXPECT_EQ(spawn_list(allied_blue, "Blue Flight"), (std::vector<std::string>{"yak1s69", "la5s8"}));
    EXPECT_EQ(spawn_list(*find_group(mission, "Red_spawn_allied"), "Red Flight"), (std::vector<std::string>{"la5s8"}));
    // Axis bombing with a configured bomber: that type alone.
    EXPECT_EQ(spawn_list(*find_group(mission, "Blue_spawn_axis"), "Blue Flight"), (std::vector<std::string>{"he111h6"}));
}

TEST(Dogfight, AiBombersOnlyWhenAsked) {
    // Running both values with the same seed ties the presence of the bombers to the setting
    // alone.
    for (const bool bombers : {true, false}) {
        FixtureRun run;
        run.settings().set("MISSION", "game_type", "dogfight");
        run.settings().set("MISSION", "ai_bombers", bombers ? "True" : "False");
        const std::string mission = run.build(8).mission_text;
        EXPECT_EQ(mission.find("Name = \"Bombers_AI_allied_1\"") != std::string::npos, bombers);
        EXPECT_EQ(mission.find("Name = \"Bombers_AI_axis_1\"") != std::string::npos, bombers);
        // The spawn group must be there in both runs, so the run without bombers cannot pass
        // merely because the mission text came out empty.
        EXPECT_THAT(mission, HasSubstr("Name = \"Blue_spawn_axis\""));
    }
}

TEST(CooperativeMission, RouteIconsBriefingAndFuelTogether) {
    struct Case { std::string start; std::size_t icons_per_side; std::string fuel; };
    // A start in the air has one more icon per side than a runway start, 7 against 6, and less
    // fuel, 0.60 against 0.75. Both sides get the same start, which lets one number serve for
    // both.
    for (const Case& c : {Case{"on the runway", 6, "0.75"}, Case{"in the air", 7, "0.60"}}) {
        SCOPED_TRACE(c.start);
        FixtureRun run;
        run.settings().set("MISSION", "plane_start_allied", c.start);
        run.settings().set("MISSION", "plane_start_axis", c.start);
        run.settings().set("MISSION", "scenario_allied", "2");  // Pe-2 Series 87: fuel fraction 0.75
        const auto mission = run.build(12);
        // Route icons of both sides, written as blocks at the end.
        const std::string icons = mission.mission_text.substr(mission.mission_text.rfind("Name = \"Lines_A\""));
        // The count covers both sides together: 12 icons for the runway start and 14 for the air
        // start.
        EXPECT_EQ(count_occurrences(icons, "MCU_Icon\n{\n"), 2 * c.icons_per_side);
        const std::string blue = *find_group(mission.mission_text, "Blue_flight_allied_2");
        EXPECT_THAT(blue, HasSubstr("Fuel = " + c.fuel + ";"));
        // The check above is met by a single plane with the right fuel; this one makes sure that
        // no plane of the flight has kept a full load.
        EXPECT_THAT(blue, Not(HasSubstr("Fuel = 1;")));
        // The labels hold the briefing instead of the placeholders.
        EXPECT_THAT(mission.labels_text, HasSubstr("<b>Location: </b>Stalingrad area<br><br><b>Date: </b>15.08.1942"));
        EXPECT_THAT(mission.labels_text, HasSubstr("Mission created: 2026-12-15 12:00"));
        EXPECT_THAT(mission.labels_text, HasSubstr("0:Fixture\n"));
        EXPECT_THAT(mission.labels_text, Not(HasSubstr("<name>")));
        EXPECT_THAT(mission.labels_text, Not(HasSubstr("<author>")));
    }
}

}  // namespace
}  // namespace sortiemill
