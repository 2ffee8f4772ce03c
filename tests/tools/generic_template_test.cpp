/*
 * Tests the generic mission template as plain text: the fixture supplies the built mission and its
 * labels, and each test cuts out a named group or scans the whole text, then counts markers or
 * reads single fields. The first test goes further, joining the template to a small map and
 * running the mission and label checkers over the result. The others pin what that join and the
 * later generation step lean on: numbering that starts at 1, block names, placeholder values and
 * coalition lists. Exact counts matter throughout, since a block that appears twice is as much an
 * error as a missing one.
 */
#include "template_builder/generic_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generic_template_fixture.h"

#include "data/substitutions.h"
#include "generator/flight_aircraft.h"
#include "data/side.h"
#include "support/test_paths.h"
#include "template_builder/generic_context.h"
#include "template_builder/map_template.h"
#include "toolkit/block.h"
#include "toolkit/generated_blocks.h"
#include "toolkit/joining.h"
#include "check/mission_check.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"
#include "toolkit/text_io.h"

namespace sortiemill::builder {
namespace {

// The generic template joined with a map template as the generator joins them: the map cropped
// to its front box, the generic template and its labels renumbered above the map's.
TEST_F(GenericTemplateTest, JoinedWithAMapTemplateIndicesReferencesAndLabelsHold) {
    const MapTemplate map = build_map_template(
        test::read_bytes(test::source_dir() / "tests" / "tools" / "tiny_map.json"), "tiny_map.json");
    // The end marker has to go first, because the generic template is appended behind this text
    // and a single marker closes the joined mission.
    std::string map_text = replace_all(map.files.mission, "# end of file", "");
    const auto lines = group2block(group(map_text, "Lines_A"));
    // An ASSERT rather than an EXPECT: the optional is dereferenced in the loop below, so the test
    // has to stop here when it is empty.
    ASSERT_TRUE(lines.has_value());
    // The limits start inverted, so the first block replaces all four whatever its coordinates.
    double x_min = 1e12, x_max = -1e12, z_min = 1e12, z_max = -1e12;
    for (const std::string& member : *lines) {
        const Block block(member);
        x_min = std::min(x_min, block.x), x_max = std::max(x_max, block.x);
        z_min = std::min(z_min, block.z), z_max = std::max(z_max, block.z);
    }
    const CropResult cropped = crop_scenery(map_text, x_min, x_max, z_min, z_max);
    EXPECT_EQ(cropped.removed, 1) << "the block far outside the front box";
    // Both maxima are read from the cropped text, the part of the map that is really joined, and
    // before anything generic is added to it.
    const long long imax = max_index(cropped.text);
    const long long lcmax = max_lcname(cropped.text);
    const std::string mission = cropped.text + reindex_group(generic().mission, imax, lcmax) + "\n# end of file";
    // The same lcmax goes to both reindex calls, so label references in the mission and line
    // numbers in the label file move together. A different offset in either would leave icons
    // pointing at other texts.
    const std::string labels = map.files.labels + reindex_desc(generic().labels, lcmax);

    const LabelsCheck label_check = check_labels(encode_labels(labels), "joined labels");
    ASSERT_TRUE(label_check.numbers.has_value());
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(label_check.problems.empty()) << describe(label_check.problems.front());
    MissionCheck check = check_mission(to_crlf(mission), LabelNumbers{*label_check.numbers, "joined labels"});
    // The generic template keeps the variants of one objective type on one anchor, so that its
    // pontoon bridges stand one inside the other there; a mission carries one variant of a site.
    // Its routes' attack timers hold the 0 s that the generator fills in from the route's length.
    std::erase_if(check.problems, [](const MissionProblem& problem) {
        // Both exceptions match the checker's wording and an exact zero: a bridge reported at 3.0
        // m or a timer of 5 s still fails the test. If the wording of those messages changes, the
        // match here has to follow.
        return problem.message.find("bridge_pontoon_100.mgm\" stands 0.0 m from the bridge") != std::string::npos ||
               problem.message.find("cannot be reached within its 0 s") != std::string::npos;
    });
    EXPECT_TRUE(check.problems.empty()) << check.problems.size()
                                        << " problems, the first: " << describe(check.problems.front());
    EXPECT_TRUE(check.indentation.empty()) << describe(check.indentation.front());
}

TEST_F(GenericTemplateTest, IndicesAndLabelsStartAtOneAndTheLabelsAreExactlyThoseUsed) {
    // The space before "Index" keeps out longer field names that merely end in it.
    const std::vector<long long> indices = values_of(generic().mission, std::regex(R"( Index = (\d+);)"));
    const std::set<long long> unique(indices.begin(), indices.end());
    // A set drops repeats, so equal sizes prove uniqueness: 1, 2, 2 would give 2 against 3.
    EXPECT_EQ(unique.size(), indices.size());
    EXPECT_EQ(*unique.begin(), 1);

    const std::vector<long long> used = values_of(generic().mission, std::regex(R"(LC(?:Name|Desc|Text) = (\d+);)"));
    // Numbers count only at the start of a line, so a label such as "5:Start at 12:30" yields 5
    // and not 12.
    const std::vector<long long> lines = values_of(generic().labels, std::regex(R"((?:^|\n)(\d+):)"));
    EXPECT_EQ(std::set<long long>(used.begin(), used.end()), std::set<long long>(lines.begin(), lines.end()));
    EXPECT_EQ(lines.front(), 1);
    // The set comparison above cannot see a label defined twice, so repeats are ruled out
    // separately.
    EXPECT_EQ(std::set<long long>(lines.begin(), lines.end()).size(), lines.size());
}

TEST_F(GenericTemplateTest, BlueAndRedFlightsHoldTheirAircraftRouteAndTriggers) {
    for (const Side side : BOTH_SIDES) {
        const std::string s = side_text(side);
        for (const std::string number : {"1", "2", "5"}) {
            SCOPED_TRACE("Blue_flight_" + s + "_" + number);
            const std::string blue = group("Blue_flight_" + s + "_" + number);
            EXPECT_EQ(check_aircraft(blue, BLUE_AIRCRAFT), 10u);
            // Each marker is expected ten times, matching the ten aircraft counted above.
            for (const char* marker : {"CoopStart = 1", "PayloadId = 0;", "WMMask = 1;", "Skin = \"\"",
                                       "StartInAir = 2;", "LuaScripts\\WorldObjects\\Planes\\", "Country = "})
                EXPECT_EQ(count_occurrences(blue, marker), 10u) << marker;
            // The quotes are part of the search, so "wp_3" is not also found in a longer name such
            // as "wp_3_1".
            for (int i = 0; i <= 5; ++i)
                EXPECT_EQ(count_occurrences(blue, "\"wp_" + std::to_string(i) + "\""), 1u) << i;
            EXPECT_EQ(count_occurrences(blue, "\"land_waypoint\""), 1u);
            EXPECT_EQ(count_occurrences(blue, "NoTaxiTakeoff = 0;"), 1u);
            EXPECT_EQ(field_after(blue, "take_off_timer", "Time = "), "60");
            EXPECT_EQ(field_after(blue, "Airspawn", "Random = "), "0");
            EXPECT_EQ(field_after(blue, "FlightDetected", "Zone = "), "5000");
            EXPECT_NE(blue.find("check_bomber_present"), not_found);
            // Together with the ten "Country = " markers above, this shows that no aircraft
            // belongs to another country.
            EXPECT_EQ(count_occurrences(blue, "Country = " + std::to_string(country_of(side))), 10u);
            // Of the three flights tested, only number 2 carries an attack timer and attack order;
            // the other two must have no timer at all.
            if (number == "2") {
                EXPECT_EQ(field_after(blue, "attack_timer", "Time = "), "0");
                // The attack order is the block named "wp_3": its own fields follow the name.
                const std::size_t at = blue.find("wp_3");
                // The first closing brace after the name bounds the block. A field found beyond it
                // belongs to a later block, and one not found gives the largest possible position,
                // so both fail the comparison.
                const std::size_t end = blue.find('}', at);
                for (const char* attack :
                     {"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0", "AttackArea = 500"})
                    EXPECT_LT(blue.find(attack, at), end) << attack;
            } else {
                EXPECT_EQ(blue.find("attack_timer"), not_found);
            }
        }
        const std::string red = group("Red_flight_" + s);
        EXPECT_EQ(check_aircraft(red, RED_AIRCRAFT), 10u);
        EXPECT_EQ(field_after(red, "Airspawn", "Random = "), "0");
        EXPECT_EQ(count_occurrences(red, "NoTaxiTakeoff = 0;"), 1u);
        EXPECT_EQ(count_occurrences(red, "\"land_waypoint\""), 1u);
    }
}

TEST_F(GenericTemplateTest, DogfightBombersAndSpawnAirfields) {
    for (const Side side : BOTH_SIDES) {
        const std::string s = side_text(side);
        const std::string bombers = group("Bombers_AI_" + s + "_1");
        EXPECT_EQ(check_aircraft(bombers, BLUE_AIRCRAFT), 10u);
        EXPECT_EQ(count_occurrences(bombers, "StartInAir = 2;"), 10u);
        for (const char* point : {"\"wp_0\"", "\"wp_1\"", "\"wp_5\"", "FlightDetected"})
            EXPECT_EQ(count_occurrences(bombers, point), 1u) << point;
        // The bombers have three numbered variants of waypoints 2, 3 and 4, with the attack fields
        // on the "wp_3_" one.
        for (int n = 1; n <= 3; ++n) {
            const std::string attack = "wp_3_" + std::to_string(n);
            EXPECT_EQ(field_after(bombers, attack, "AttackGround = "), "0");
            EXPECT_EQ(field_after(bombers, attack, "AttackGTargets = "), "0");
            EXPECT_EQ(field_after(bombers, attack, "AttackArea = "), "500");
            EXPECT_NE(bombers.find("\"wp_2_" + std::to_string(n) + "\""), not_found);
            EXPECT_NE(bombers.find("\"wp_4_" + std::to_string(n) + "\""), not_found);
        }
        for (const auto& [spawn, airfield] :
             {std::pair{"Blue_spawn_", "Blue Flight"}, {"Red_spawn_", "Red Flight"}}) {
            const std::string text = group(spawn + s);
            ASSERT_NE(text.find(airfield), not_found);
            // The first "Planes" is the airfield's plane list, which the generator replaces.
            const std::string regenerated = create_airfield_planes(text, {"la5s8", "il2m42"}, "0");
            // Two plane names went in, so two blocks must come out; the line break in the search
            // keeps the "Planes" heading from being counted.
            EXPECT_EQ(count_occurrences(regenerated, "      Plane\n"), 2u);
            // "ReturnPlanes" itself contains "Planes". Were the plane list lost, the first search
            // could land six characters inside that word, and the comparison would fail.
            EXPECT_LT(regenerated.find("Planes"), regenerated.find("ReturnPlanes"));
        }
    }
}

TEST_F(GenericTemplateTest, FlightPlansHoldSevenIconsAndNothingElseNamedLikeThem) {
    for (const Side side : BOTH_SIDES) {
        const std::string plan = group("Flight_Plan_" + side_text(side));
        EXPECT_EQ(count_occurrences(plan, "MCU_Icon"), 7u);
        // With seven icons in the group, a count of seven also means that no other block there
        // carries one of these fields.
        for (const char* field : {"LCName = ", "LCDesc = ", "Coalitions = "})
            EXPECT_EQ(count_occurrences(plan, field), 7u);
        // The closing bracket makes this match one-element lists only, the form that the coalition
        // conversion rewrites.
        EXPECT_EQ(count_occurrences(plan, "Coalitions = [" + std::to_string(coalition_of(side)) + "]"), 7u);
    }
}

}  // namespace
}  // namespace sortiemill::builder

namespace sortiemill::builder {

// Triggers that filter by coalition must keep working once the first world war's coalitions (3 and
// 4) replace 1 and 2: the conversion rewrites only one-element Coalitions lists, so filters list
// both coalitions of their side, and each success marker exists for both.
TEST_F(GenericTemplateTest, CoalitionFiltersHoldForEveryTheatre) {
    const std::string& text = generic().mission;
    const std::regex filter(R"((Plane|Vehicle)Coalitions = (\[[0-9, ]*\]);)");
    int filters = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), filter); it != std::sregex_iterator(); ++it, ++filters)
        EXPECT_TRUE((*it)[2] == "[1, 3]" || (*it)[2] == "[2, 4]") << (*it)[0];
    // Without a single match the loop above would pass without checking anything.
    EXPECT_GT(filters, 0);
    // Requiring a line break and spaces before the singular "Coalition" leaves out the
    // "Coalitions" lists and the plane and vehicle filters.
    const std::regex marker(R"(\n +Coalition = ([0-9]+);)");
    // Eight is two for each of the four coalitions counted below, which leaves no room for a
    // marker with any other number.
    EXPECT_EQ(values_of(text, marker).size(), 8u);
    for (const long long coalition : {1, 2, 3, 4}) {
        SCOPED_TRACE(coalition);
        const auto values = values_of(text, marker);
        EXPECT_EQ(std::count(values.begin(), values.end(), coalition), 2);
    }
}

}  // namespace sortiemill::builder
