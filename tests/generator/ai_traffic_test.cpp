/*
 * Checks how AI flight groups, a side's patrols and lone wolves are built from template and helper
 * texts. The helpers at the top write small mission texts with known indices, positions and
 * decimals, and Harness puts them into a generation state. A test then calls the generator and
 * reads fields back out of the returned text or the state. Where random choices matter, the test
 * repeats the same draws in the same order on `twin` and finally compares the next number of both
 * generators, so an added, dropped or reordered draw shows up. Other tests run over many seeds and
 * check ranges and the set of outcomes.
 */
#include "generator/ai_traffic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "data/ai_traffic_tables.h"
#include "data/planes.h"
#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"
#include "toolkit/block.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using namespace test;

// ---- Fixture texts in the game's layout ------------------------------------------------------

// One flight group of "Patrols": aircraft "Plane_<n>" with linked entities, waypoints "Area_<k>"
// and timers whose "Random" the intercept chance rewrites.
struct FlightShape {
    std::string name;
    // The group's own index and the base for its members: aircraft n gets index + 2n - 1, waypoint
    // k gets index + 20 + k, the timers + 30 and + 31. With 100, Plane_2 is 103 and Area_3 is 123.
    // Groups in one template therefore need bases more than 31 apart.
    int index;
    // The default type is in none of the tests' candidate lists, so finding it in a finished
    // flight means that the type was not replaced.
    std::string type = "lagg3s29";
    // Numbers rather than a count, so that a test can leave a gap: {1, 2, 4} has no Plane_3.
    std::vector<int> planes = {1, 2, 3, 4, 5, 6};
    int areas = 3;
    bool switch_timer = false;
    // Number of the aircraft written without its linked entity. Aircraft count from 1, so 0 leaves
    // none out.
    int plane_without_entity = 0;
};

// Spaces the aircraft by 20 in x and 5 in z so that their positions differ. The shared heading of
// 90 is part of the sum checked in the lone wolf heading test.
Position plane_pose(int n) { return {10000.0 + 20 * n, 500, 20000.0 + 5 * n, 0, 90, 0}; }

std::string flight_group(const FlightShape& shape) {
    std::string members;
    // The last argument is false for the one aircraft that is to lack its entity.
    for (const int n : shape.planes)
        members += aircraft(2, "Plane_" + std::to_string(n), shape.index + 2 * n - 1, shape.type, plane_pose(n),
                            n != shape.plane_without_entity);
    // The waypoints' Speed of 300 is a starting value that the cruise speed test expects to find
    // replaced.
    for (int k = 1; k <= shape.areas; ++k)
        members += mcu(2, "MCU_Waypoint", "Area_" + std::to_string(k), shape.index + 20 + k,
                       {15000.0 + 1000 * k, 1000, 25000, 0, 0, 0},
                       field(3, "Area", "1000") + field(3, "Speed", "300") + field(3, "Priority", "1"));
    // Random starts at 7, which is none of the values 0, 50 and 100 that the intercept chance may
    // give, so a timer left untouched is noticed.
    const auto timer = [](const std::string& name, int index) {
        return mcu(2, "MCU_Timer", name, index, {10000, 0, 20000, 0, 0, 0},
                   field(3, "Time", "1") + field(3, "Random", "7"));
    };
    members += timer("intercept_random", shape.index + 30);
    if (shape.switch_timer) members += timer("Switch_1", shape.index + 31);
    return group(1, shape.name, shape.index, members);
}

// Gives both sides the same four flights. Bases are 50 apart within a side and 200 between sides,
// so allied groups start at 100, 150, 200 and 250 and axis groups at 300 to 450.
std::vector<FlightShape> default_flights() {
    std::vector<FlightShape> flights;
    int index = 100;
    for (const std::string side : {"allied", "axis"}) {
        flights.push_back({.name = "fighters_" + side + "_1", .index = index});
        // Having the extra timer in the second fighter flight alone means that a patrol of two
        // fighter flights holds three Random fields.
        flights.push_back({.name = "fighters_" + side + "_2", .index = index + 50, .switch_timer = true});
        flights.push_back({.name = "bombers_" + side + "_1", .index = index + 100, .type = "he111h6"});
        flights.push_back({.name = "lonewulf_" + side + "_1", .index = index + 150, .areas = 2});
        index += 200;
    }
    return flights;
}

// The outer group's index 90 stays below the first flight's 100, so the two cannot collide.
std::string patrols_template(const std::vector<FlightShape>& flights) {
    std::string members;
    for (const FlightShape& flight : flights) members += flight_group(flight);
    return group(0, "Patrols", 90, members);
}

// The texts of patrol point n of a side, with more decimals than a rewrite would give them.
struct PointTexts {
    // Kept as text because the tests compare the written coordinates character by character; going
    // through a number could lose the fourth decimal.
    std::string x, y, z;
};

// Both x and z differ for each n, so x alone tells which point was used. Allied point 2 is x
// 52222.4567, y 20.75, z 53554.8912; the axis points lie 100000 further along both x and z.
PointTexts patrol_texts(const std::string& side, int n) {
    const int base = side == "allied" ? 50000 : 150000;
    return {std::to_string(base + 1111 * n) + ".4567", std::to_string(10 * n) + ".75",
            std::to_string(base + 2000 + 777 * n) + ".8912"};
}

// A helper point whose position fields are written as given.
std::string point_block(int depth, const std::string& name, int index, const std::string& x,
                        const std::string& y, const std::string& z, const std::string& heading) {
    const int in = depth + 1;
    return block(depth, "MCU_Waypoint",
                 field(in, "Index", std::to_string(index)) + field(in, "Name", in_quotes(name)) +
                     field(in, "Desc", "\"\"") + field(in, "XPos", x) + field(in, "YPos", y) +
                     field(in, "ZPos", z) + field(in, "XOri", "0.00") + field(in, "YOri", heading) +
                     field(in, "ZOri", "0.00"));
}

// Must match the coordinates and heading that helpers_text writes for the points in "helpers_AI",
// since expected start positions are computed from it.
const Position AI_START_POINT{30000, 0, 40000, 0, 45, 0};

// Builds the helper group with patrol points in one subgroup and AI start points in the other.
// Fewer patrol points, or no "helpers_AI" subgroup, produce the fault cases.
std::string helpers_text(int patrol_points = 4, bool with_ai_helpers = true) {
    std::string patrols;
    std::string ai;
    int index = 5000;
    for (const std::string side : {"allied", "axis"}) {
        for (int n = 1; n <= patrol_points; ++n) {
            const PointTexts t = patrol_texts(side, n);
            patrols += point_block(2, "patrol_" + side + "_" + std::to_string(n), ++index, t.x, t.y, t.z, "0.00");
        }
        // Start points exist for flight numbers 1 and 2, which is why a flight numbered 3 serves
        // as the case without a helper point.
        for (const std::string flight : {"fighters_", "bombers_", "lonewulf_"})
            for (int n = 1; n <= 2; ++n)
                ai += point_block(2, flight + side + "_" + std::to_string(n), ++index, "30000.000", "0.000",
                                  "40000.000", "45.00");
    }
    std::string members = group(1, "helpers_patrols", 4000, patrols);
    if (with_ai_helpers) members += group(1, "helpers_AI", 4001, ai);
    return group(0, "Helpers_A", 3999, members);
}

// The value of the first `marker` field after the first occurrence of `name`.
std::string value_after(std::string_view text, std::string_view name, std::string_view marker) {
    // The search matches a prefix, so "Area_1" would also find "Area_10"; the fixtures stay at
    // three waypoints. The wanted field has to follow the name in the text, otherwise a later
    // block's value is returned.
    const std::size_t at = text.find(name);
    if (at == not_found) throw GenerationError("test: name " + std::string(name) + " missing");
    return find_substr(text, marker, ";", at);
}

// A state ready for both entry points: single flights through make(), and whole sides through
// add_ai_patrols and add_lone_wolves. Tests change individual state fields after construction and
// before the call.
struct Harness : test::GenerationFixture {
    explicit Harness(std::uint64_t seed = 7, const std::string& allied_chance = "low",
                     const std::string& axis_chance = "high")
        : GenerationFixture(test::mission_settings({{"intercept_chance_allied", allied_chance},
                                                    {"intercept_chance_axis", axis_chance}}),
                            seed) {
        state.period = "A";
        state.ai_flights = true;
        state.theatre = "WW2_EAST";
        state.mission_template = patrols_template(default_flights());
        state.helper_group = helpers_text();
        // One candidate for each side and kind fixes the aircraft type whatever the seed, so the
        // payload test can rely on the allied bomber being pe2s87.
        state.fighters_all = {{"yak1s69"}, {"bf109f4"}};
        state.bombers_all = {{"pe2s87"}, {"he111h6"}};
        state.country_flight = {"101", "201"};
        state.scenario = {Scenario::bombing, Scenario::bombing};
        state.altitude_target = 1500;
        state.wp_target = {61234.5, 1500, 71234.25, 0, 123.5, 0};
    }
    // Note the order: `keep` comes before `number` here but after it in create_AI_flight. The
    // patrol points are always the allied ones, whatever the prefix.
    std::string make(std::string_view prefix, std::span<const std::string> planes, double altitude,
                     long long keep, int number = 1, std::string_view country = "101") {
        return create_AI_flight(state, state.template_groups(), state.helper_group, prefix, "patrol_allied_",
                                planes, country, altitude, number, keep);
    }
};

// With a single candidate the type draw cannot affect the outcome.
const std::vector<std::string> YAK = {"yak1s69"};

// ---- create_AI_flight ------------------------------------------------------------------------

TEST(CreateAiFlight, PlacesTheFlightTowardsItsSecondPatrolPointAndWritesTheDrawnPoints) {
    const std::vector<std::string> planes = {"bf109f4", "yak1s69", "mig3s24"};
    // The fraction is deliberate input for the height check below: it and the patrol points' .75
    // add up to more than one.
    const double altitude = 1234.9;  // below 2000: offsets from 250 to 750
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Harness h(seed);
        const std::string flight = h.make("fighters_allied_", planes, altitude, 6);

        // These draws must keep the generator's order: aircraft type, three distinct patrol points
        // out of four, start height, then one height for each waypoint inside the loop below.
        const std::string type = h.twin.choice(planes);
        const auto drawn = h.twin.sample(4, 3);
        const double start_height = altitude + static_cast<double>(h.twin.between(250, 750));
        const PointTexts second = patrol_texts("allied", static_cast<int>(drawn[1]));
        // The start lies 0.4 of the way from the helper point to the second drawn patrol point.
        // For patrol point 2, x is 30000 + 0.4 * 22222.4567 = 38888.98 and z is 40000 + 0.4 *
        // 13554.8912 = 45421.96. The heading is the helper point's 45.
        const Position start{AI_START_POINT.x + 0.4 * (parse_decimal(second.x, "x") - AI_START_POINT.x),
                             start_height,
                             AI_START_POINT.z + 0.4 * (parse_decimal(second.z, "z") - AI_START_POINT.z), 0, 45, 0};
        // Moves the untouched template group to the expected start, so that members of both texts
        // can be compared directly instead of computing each offset by hand.
        const std::string placed =
            position_group(*find_group(h.state.mission_template, "fighters_allied_1"), start);
        for (const std::string name : {"\"Plane_1\"", "\"Plane_6\"", "intercept_random"})
            EXPECT_EQ(get_coords(flight, name), get_coords(placed, name)) << name;

        for (int k = 1; k <= 3; ++k) {
            const std::string area = "Area_" + std::to_string(k);
            // The drawn numbers count from 1 and are used as patrol point numbers directly, while
            // the vector holding them counts from 0.
            const int n = static_cast<int>(drawn[static_cast<std::size_t>(k - 1)]);
            const PointTexts point = patrol_texts("allied", n);
            // The sum is cut to a whole number once, at the end. For point 2 with an offset of
            // 300, 20.75 + 1234.9 + 300 = 1555.65 is written as 1555; cutting each part first
            // would give 1554.
            const double height = 10 * n + 0.75 + altitude + static_cast<double>(h.twin.between(250, 750));
            EXPECT_EQ(value_after(flight, area, "XPos = "), point.x) << area;
            EXPECT_EQ(value_after(flight, area, "ZPos = "), point.z) << area;
            EXPECT_EQ(value_after(flight, area, "YPos = "), std::to_string(static_cast<long long>(height)))
                << area;
        }
        // Equal next numbers mean that both generators have advanced by the same amount.
        EXPECT_EQ(h.random.next(), h.twin.next()) << "the stage drew more or fewer numbers";
        EXPECT_EQ(count_occurrences(flight, "Plane_"), 6u);
        EXPECT_EQ(count_occurrences(flight, "lagg3s29"), 0u);
        // The type has to be replaced in two paths of each aircraft, the script and the model,
        // which differ in the case of their folder name.
        EXPECT_EQ(count_occurrences(flight, "Planes\\" + type + ".txt"), 6u);
        EXPECT_EQ(count_occurrences(flight, "planes\\" + type + "\\" + type + ".mgm"), 6u);
    }
}

TEST(CreateAiFlight, WaypointHeightsAreWholeNumbersWithOffsetsByAltitude) {
    struct Case {
        double altitude;
        int low, high;
    };
    // The altitudes 1999 and 2000 pin the boundary: from 2000 upwards the lowest offset drops from
    // 250 to -250, while the highest stays at 750.
    for (const Case c :
         {Case{1000, 250, 750}, Case{1999, 250, 750}, Case{2000, -250, 750}, Case{3400, -250, 750}}) {
        SCOPED_TRACE(c.altitude);
        // Both starting values lie outside the possible offsets, so the first waypoint replaces
        // them.
        int lowest = 1000;
        int highest = -1000;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            Harness h(seed);
            const std::string flight = h.make("fighters_allied_", YAK, c.altitude, 6);
            std::set<int> used;
            for (int k = 1; k <= 3; ++k) {
                const std::string area = "Area_" + std::to_string(k);
                const std::string x = value_after(flight, area, "XPos = ");
                // Recovers the patrol point number from the exact x text. If none of the four
                // fits, n ends at 5 and the assertion below stops the test.
                int n = 1;
                while (n <= 4 && patrol_texts("allied", n).x != x) ++n;
                ASSERT_LE(n, 4) << area << " XPos " << x << " is no patrol point's text";
                EXPECT_EQ(value_after(flight, area, "ZPos = "), patrol_texts("allied", n).z);
                EXPECT_TRUE(used.insert(n).second) << "patrol point " << n << " used twice";
                const std::string y = value_after(flight, area, "YPos = ");
                ASSERT_EQ(y.find_first_not_of("-0123456789"), std::string::npos) << y;
                // Undoes the height sum. The altitudes here are whole, so the cut only removes the
                // point's .75: at altitude 2000, point 3 and offset -100, 1930.75 is written as
                // 1930, and 1930 - 30 - 2000 gives -100 again.
                const auto offset =
                    static_cast<int>(parse_whole(y, "y") - 10 * n - static_cast<long long>(c.altitude));
                EXPECT_GE(offset, c.low);
                EXPECT_LE(offset, c.high);
                lowest = std::min(lowest, offset);
                highest = std::max(highest, offset);
            }
        }
        // The range checks alone would also pass for a constant offset. The 180 waypoints of each
        // case must come within 100 of both ends.
        EXPECT_LT(lowest, c.low + 100);
        EXPECT_GT(highest, c.high - 100);
    }
}

TEST(CreateAiFlight, KeepsTheRequestedAircraftAndDeletesTheRestWithTheirEntities) {
    for (const long long keep : {1LL, 3LL, 5LL, 6LL, 9LL}) {
        SCOPED_TRACE(keep);
        Harness h;
        const std::string flight = h.make("fighters_allied_", YAK, 1500, keep);
        // The template has six aircraft, so asking for nine keeps six and is not an error.
        const long long kept = std::min(keep, 6LL);
        EXPECT_EQ(count_occurrences(flight, "Plane_"), static_cast<std::size_t>(kept));
        EXPECT_EQ(count_occurrences(flight, "MCU_TR_Entity"), static_cast<std::size_t>(kept));
        for (int n = 1; n <= 6; ++n) {
            // An entity refers to its aircraft by this index. When three are kept, Plane_4 and
            // "MisObjID = 107;" must both be gone; an entity left behind would point at a deleted
            // aircraft.
            const int index = 100 + 2 * n - 1;  // the fixture's index of Plane_n
            const bool wanted = n <= kept;
            EXPECT_EQ(flight.find("\"Plane_" + std::to_string(n) + "\"") != not_found, wanted) << n;
            EXPECT_EQ(flight.find("MisObjID = " + std::to_string(index) + ";") != not_found, wanted) << n;
        }
        // Removing aircraft must leave the group's waypoints and timer in place.
        EXPECT_EQ(count_occurrences(flight, "Area_"), 3u);
        EXPECT_EQ(count_occurrences(flight, "intercept_random"), 1u);
    }
}

TEST(CreateAiFlight, SkinsByCountryThenWinterAndCruiseSpeed) {
    struct Case {
        std::string type, country, season, skin;
    };
    // A skin for the country wins over the season: p40e1 of 102 has the same skin in summer and
    // winter. Without one, winter picks the winter skin, and otherwise the field is written empty.
    const Case cases[] = {
        {"p40e1", "102", "summer", R"(p40e1\p40e1_skin_07.dds)"},
        {"p40e1", "102", "winter", R"(p40e1\p40e1_skin_07.dds)"},
        {"p40e1", "101", "winter", R"(p40e1\p40e1_skin_01.dds)"},
        {"mig3s24", "101", "winter", R"(mig3s24\mig3s24_skin_01.dds)"},
        {"mig3s24", "101", "summer", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type + " " + c.country + " " + c.season);
        Harness h;
        h.state.season = c.season;
        const std::vector<std::string> planes = {c.type};
        const std::string flight = h.make("fighters_allied_", planes, 1500, 4, 1, c.country);
        // Four aircraft are kept, so the same quoted value is expected four times; the speed below
        // is expected once for each of the three waypoints.
        EXPECT_EQ(all_values(flight, "Skin"), std::vector<std::string>(4, "\"" + c.skin + "\""));
        const std::string speed = std::to_string(require_plane(c.type).cruise_speed);
        EXPECT_EQ(all_values(flight, "Speed"), std::vector<std::string>(3, speed));
    }
}

TEST(CreateAiFlight, TemplateFaultsNameTheFlightAndWhatIsMissing) {
    struct Case {
        std::string label;
        std::vector<FlightShape> flights;
        std::string helpers;
        std::vector<std::string> planes;
        int number;
        std::string message;
    };
    const auto one = [](FlightShape shape) { return std::vector<FlightShape>{std::move(shape)}; };
    // One aircraft is kept in each case, so the rest have to be found for deletion. That is why a
    // gap at Plane_3, or Plane_2 without its entity 103 (100 + 2 * 2 - 1), is reported although
    // neither would be kept.
    const Case cases[] = {
        {"no Patrols group", {}, helpers_text(), YAK, 1, ""},
        {"no flight group", one({.name = "fighters_allied_1", .index = 100}), helpers_text(), YAK, 2,
         "template group \"fighters_allied_2\" not found in template group \"Patrols\""},
        {"no aircraft to choose", one({.name = "fighters_allied_1", .index = 100}), helpers_text(), {}, 1,
         "no aircraft to choose from for AI flight \"fighters_allied_1\""},
        {"one waypoint", one({.name = "fighters_allied_1", .index = 100, .areas = 1}), helpers_text(), YAK, 1,
         "AI flight \"fighters_allied_1\" has only one waypoint \"Area_\"; it needs at least two"},
        {"more waypoints than patrol points", one({.name = "fighters_allied_1", .index = 100, .areas = 3}),
         helpers_text(2), YAK, 1,
         "AI flight \"fighters_allied_1\" has 3 waypoints \"Area_\" but the helper group \"Helpers_A\" has only 2 "
         "patrol points \"patrol_allied_\""},
        {"no helpers_AI", one({.name = "fighters_allied_1", .index = 100}), helpers_text(4, false), YAK, 1,
         "helper subgroup \"helpers_AI\" not found in the helper group \"Helpers_A\""},
        {"no helpers_AI point", one({.name = "fighters_allied_3", .index = 100}), helpers_text(), YAK, 3,
         "helper point \"fighters_allied_3\" not found in helper subgroup \"helpers_AI\""},
        {"missing aircraft", one({.name = "fighters_allied_1", .index = 100, .planes = {1, 2, 4}}), helpers_text(),
         YAK, 1, "aircraft \"Plane_3\" of AI flight \"fighters_allied_1\" not found"},
        {"missing entity", one({.name = "fighters_allied_1", .index = 100, .plane_without_entity = 2}),
         helpers_text(), YAK, 1,
         "linked entity (\"MisObjID = 103;\") of aircraft \"Plane_2\" of AI flight \"fighters_allied_1\" not "
         "found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Harness h;
        // An empty flight list stands for a joined template that has no "Patrols" group at all,
        // not for an empty group.
        h.state.mission_template =
            c.flights.empty() ? std::string("Options\n{\n}\n\n") : patrols_template(c.flights);
        h.state.helper_group = c.helpers;
        // The empty message marks that same case, whose text is filled in here.
        const std::string expected =
            c.message.empty() ? "template group \"Patrols\" not found in the joined template" : c.message;
        EXPECT_EQ(error_of([&] { h.make("fighters_allied_", c.planes, 1500, 1, c.number); }), expected);
    }
}

// ---- The side's patrols ----------------------------------------------------------------------

// The part of `patrols` from the flight group named `name` up to the next flight group.
std::string flight_part(const std::string& patrols, const std::string& name) {
    // Matching the whole quoted name keeps "_1" from finding "_10". The match lies behind the
    // flight's own group header, so the next header found belongs to the following flight; this
    // relies on flight groups holding no nested groups. An unknown name gives an empty string.
    const std::size_t begin = patrols.find("Name = \"" + name + "\"");
    if (begin == not_found) return {};
    const std::size_t end = patrols.find("Group\n{", begin);
    return patrols.substr(begin, end == not_found ? not_found : end - begin);
}

TEST(AiPatrols, WithAiFlightsOffOnlyTheStrengthClassIsDrawn) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        Harness h(seed);
        h.state.ai_flights = false;
        h.state.mission_template.clear();  // a lookup would fail
        add_ai_patrols(h.state, Side::axis);
        add_ai_patrols(h.state, Side::allied);
        // The axis patrols were added first, so the twin has to draw the axis class first as well.
        EXPECT_EQ(h.state.amount_set.axis, h.twin.between(0, 4));
        EXPECT_EQ(h.state.amount_set.allied, h.twin.between(0, 4));
        // Class 0 is the one that would otherwise produce lone wolves, so empty results here are
        // due to the switched-off AI flights.
        h.state.amount_set = {0, 0};
        add_lone_wolves(h.state);
        for (const Side side : BOTH_SIDES) {
            EXPECT_EQ(h.state.mission_patrols[side], "");
            EXPECT_EQ(h.state.mission_lonewulf[side], "");
        }
        EXPECT_EQ(h.random.next(), h.twin.next());
    }
}

TEST(AiPatrols, FlightSizesFollowTheStrengthClass) {
    struct Case {
        int scenario;
        std::string first, second;
    };
    // Scenarios 2 and 3 send two fighter flights; scenario 1 sends one fighter and one bomber
    // flight.
    for (const Case& c : {Case{2, "fighters_allied_1", "fighters_allied_2"},
                         Case{3, "fighters_allied_1", "fighters_allied_2"},
                         Case{1, "fighters_allied_1", "bombers_allied_1"}}) {
        std::set<long long> classes;
        for (std::uint64_t seed = 1; seed <= 25; ++seed) {
            SCOPED_TRACE("scenario " + std::to_string(c.scenario) + " seed " + std::to_string(seed));
            Harness h(seed);
            h.state.scenario.allied = *find_scenario(c.scenario);
            add_ai_patrols(h.state, Side::allied);
            const long long amount = h.state.amount_set.allied;
            ASSERT_GE(amount, 0);
            ASSERT_LE(amount, 4);
            classes.insert(amount);
            // The class is the index into the size table, which is why the assertions above stop
            // the test if it is outside 0 to 4.
            const AiFlightSizes sizes = AI_FLIGHT_SIZES[static_cast<std::size_t>(amount)];
            const std::string& patrols = h.state.mission_patrols.allied;
            EXPECT_LT(patrols.find("\"" + c.first + "\""), patrols.find("\"" + c.second + "\""));
            EXPECT_EQ(count_occurrences(flight_part(patrols, c.first), "Plane_"),
                      static_cast<std::size_t>(sizes.first));
            EXPECT_EQ(count_occurrences(flight_part(patrols, c.second), "Plane_"),
                      static_cast<std::size_t>(sizes.second));
            // The total shows that no flight besides the two expected ones was added.
            EXPECT_EQ(count_occurrences(patrols, "Plane_"), static_cast<std::size_t>(sizes.first + sizes.second));
            // Even for class 0 the wolves are left to add_lone_wolves.
            EXPECT_EQ(h.state.mission_lonewulf.allied, "");
        }
        // Guards the test itself: without all five classes the size table would be checked only in
        // part.
        EXPECT_EQ(classes.size(), 5u) << "every strength class should come up over the seeds";
    }
}

TEST(AiPatrols, BombersOfAPatrolCarryTheirPayloadAndAttackTheTarget) {
    for (const int payload_type : {2, 1}) {
        SCOPED_TRACE(payload_type);
        Harness h;
        h.state.scenario.allied = Scenario::patrol;
        h.state.payload_type = payload_type;
        // Differs from the Harness altitude, and wp_target gets the same height so that the two
        // state fields agree.
        h.state.altitude_target = 2880;
        h.state.wp_target = {61234.5, 2880, 71234.25, 0, 123.5, 0};
        add_ai_patrols(h.state, Side::allied);
        const std::string bombers = flight_part(h.state.mission_patrols.allied, "bombers_allied_1");
        const std::string fighters = flight_part(h.state.mission_patrols.allied, "fighters_allied_1");
        ASSERT_FALSE(bombers.empty());
        const Payload& payload = payload_for(require_plane("pe2s87"), payload_type);
        const auto planes = static_cast<std::size_t>(count_occurrences(bombers, "Plane_"));
        EXPECT_EQ(all_values(bombers, "PayloadId"),
                  std::vector<std::string>(planes, std::to_string(payload.payload_id)));
        EXPECT_EQ(all_values(bombers, "WMMask"),
                  std::vector<std::string>(planes, std::to_string(payload.wm_mask)));
        // Fighters of the same patrol fly without the bombers' payload: as many zero ids as
        // aircraft.
        EXPECT_EQ(count_occurrences(fighters, "PayloadId = 0;"), count_occurrences(fighters, "Plane_"));
        // The second waypoint becomes the target itself, heading included, rewritten with three
        // decimals; the first keeps a patrol point's position.
        EXPECT_EQ(value_after(bombers, "Area_2", "XPos = "), "61234.500");
        EXPECT_EQ(value_after(bombers, "Area_2", "YPos = "), "2880.000");
        EXPECT_EQ(value_after(bombers, "Area_2", "ZPos = "), "71234.250");
        EXPECT_EQ(value_after(bombers, "Area_2", "YOri = "), "123.500");
        EXPECT_NE(value_after(bombers, "Area_1", "XPos = "), "61234.500");
    }
}

TEST(AiPatrols, InterceptChanceComesFromTheOtherSidesSetting) {
    struct Case {
        std::string allied, axis;
        std::string allied_flights, axis_flights;  // expected Random values
    };
    // Low gives 0, medium 50 and high 100, taken from the opposing side. In the first case the
    // allied flights get 100 from the axis "high" and the axis flights 0 from the allied "low".
    for (const Case& c : {Case{"low", "high", "100", "0"}, Case{"medium", "low", "0", "50"},
                          Case{"high", "medium", "50", "100"}}) {
        SCOPED_TRACE(c.allied + "/" + c.axis);
        Harness h(3, c.allied, c.axis);
        for (const Side side : BOTH_SIDES) {
            add_ai_patrols(h.state, side);
            const std::string& patrols = h.state.mission_patrols[side];
            const std::string& expected = side == Side::allied ? c.allied_flights : c.axis_flights;
            // Two "intercept_random" timers and the second flight's "Switch_1", each with a Random.
            EXPECT_EQ(all_values(patrols, "Random"), std::vector<std::string>(3, expected));
            EXPECT_EQ(value_after(patrols, "Switch_1", "Random = "), expected);
        }
    }
}

TEST(AiPatrols, AnUnknownInterceptSettingIsAnError) {
    Harness h(3, "sometimes", "high");
    // Building the axis patrols reads the allied setting, so the error names the allied key
    // although the axis value is valid.
    EXPECT_EQ(error_of([&] { add_ai_patrols(h.state, Side::axis); }),
              "settings key \"intercept_chance_allied\" in section [MISSION] has the value \"sometimes\"; "
              "allowed: \"low\", \"medium\", \"high\"");
}

// ---- Lone wolves -------------------------------------------------------------------------------

// The fraction of the way from `a` to `b` at which `p` lies, when it lies on that line within
// rounding; otherwise a negative number.
double fraction_on(const Position& p, const Position& a, const Position& b) {
    // The fraction comes from x alone and is then checked against y and z, so the ends must differ
    // in x. From (10000, 2000, 10000) to (14000, 3000, 12000), the point (12000, 2500, 11000)
    // gives 0.5. Results outside 0 to 1 are possible; callers limit them.
    const double t = (p.x - a.x) / (b.x - a.x);
    const Position on{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
    if (std::abs(on.y - p.y) > 0.01 || std::abs(on.z - p.z) > 0.01) return -1;
    return t;
}

TEST(LoneWolves, OnlyForStrengthClassZeroWithOneAircraftNearTheEnemyRoute) {
    struct Case {
        std::string theatre;
        double raise;
    };
    // The wolf flies above the route by an amount that depends on the theatre: 750 for WW1, 1250
    // for the eastern front.
    for (const Case& c : {Case{"WW2_EAST", 1250}, Case{"WW1", 750}}) {
        std::set<std::string> spots;
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(c.theatre + " seed " + std::to_string(seed));
            Harness h(seed);
            h.state.theatre = c.theatre;
            h.state.amount_set = {0, 0};
            // Each side's route far from the other's; headings 0 so the group's centre is the spot.
            h.state.WP_2 = {{-60000, 900, -60000, 0, 10, 0}, {10000, 2000, 10000, 0, 10, 0}};
            h.state.WP_3 = {{-54000, 1900, -58000, 0, 0, 0}, {14000, 3000, 12000, 0, 0, 0}};
            h.state.WP_4 = {{-50000, 1400, -61000, 0, 200, 0}, {20000, 2500, 9000, 0, 200, 0}};
            add_lone_wolves(h.state);
            for (const Side side : BOTH_SIDES) {
                const std::string& wolf = h.state.mission_lonewulf[side];
                ASSERT_FALSE(wolf.empty());
                EXPECT_NE(wolf.find("\"lonewulf_" + std::string(side_name(side)) + "_1\""), not_found);
                EXPECT_EQ(count_occurrences(wolf, "Plane_"), 1u);
                EXPECT_EQ(count_occurrences(wolf, "MCU_TR_Entity"), 1u);
                const Side enemy = opposite(side);
                Position spot = get_group_coords(wolf);
                // Takes the raise off again so that the spot can be compared with the route:
                // halfway along the first allied leg the route is at 2500, and the wolf there at
                // 3750.
                spot.y -= c.raise;
                const Position& wp3 = h.state.WP_3[enemy];
                const double first = fraction_on(spot, h.state.WP_2[enemy], wp3);
                const double second = fraction_on(spot, wp3, h.state.WP_4[enemy]);
                const bool at_wp3 = std::abs(spot.x - wp3.x) < 0.01 && std::abs(spot.y - wp3.y) < 0.01 &&
                                    std::abs(spot.z - wp3.z) < 0.01;
                // On a leg the spot is a whole percentage from 25 to 75 of the way. The slightly
                // wider limits and the 1e-3 allow for rounding in the written coordinates.
                const auto on_leg = [](double t) {
                    return t >= 0.249 && t <= 0.751 && std::abs(t * 100 - std::round(t * 100)) < 1e-3;
                };
                if (at_wp3) spots.insert("wp_3");
                else if (on_leg(first)) spots.insert("wp_2 to wp_3");
                else if (on_leg(second)) spots.insert("wp_3 to wp_4");
                else ADD_FAILURE() << "lone wolf of " << side_name(side) << " at " << spot.x << ", " << spot.y
                                   << ", " << spot.z << " is not on the enemy route";
            }
        }
        // Over 60 wolves in each theatre, both legs and the third route point itself must come up.
        EXPECT_EQ(spots.size(), 3u);
    }
}

TEST(LoneWolves, TurnedByTheEnemysThirdRoutePointAndOnlyForClassZero) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        Harness h(seed);
        // Allied class 3 means no allied wolf; axis class 0 means an axis wolf, placed on the
        // allied route set below.
        h.state.amount_set = {3, 0};
        h.state.WP_2.allied = {10000, 2000, 10000, 0, 10, 0};
        // The three headings differ so that the sum reveals the point used: 90 + 45 + 77 = 212,
        // while the second route point would give 145 and the fourth 335.
        h.state.WP_3.allied = {14000, 3000, 12000, 0, 77, 0};
        h.state.WP_4.allied = {20000, 2500, 9000, 0, 200, 0};
        add_lone_wolves(h.state);
        EXPECT_EQ(h.state.mission_lonewulf.allied, "");
        // The aircraft's own heading 90, the helper point's 45, the route point's 77.
        EXPECT_EQ(value_after(h.state.mission_lonewulf.axis, "\"Plane_1\"", "YOri = "), "212.000");
    }
}

// An enemy route along the map's south-western corner: the wolf's waypoints, spread around its
// spot, are shifted back inside the map; a map without a known extent keeps them where they are.
TEST(LoneWolves, KeptInsideTheMapWithAMargin) {
    const auto box = [](const std::string& group) {
        // Starts inside out, so the first member sets all four limits.
        std::array<double, 4> b{1e12, -1e12, 1e12, -1e12};  // x low, x high, z low, z high
        const auto members = group2block(group);
        for (const std::string& member : members.value()) {
            const Block block(member);
            b = {std::min(b[0], block.x), std::max(b[1], block.x), std::min(b[2], block.z), std::max(b[3], block.z)};
        }
        return b;
    };
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        SCOPED_TRACE(seed);
        for (const std::string map : {"Moscow", "Nowhere"}) {
            Harness h(seed);
            h.state.mission_map = map;
            // Only the allied side gets a wolf, so its route is the axis one, whose points lie 200
            // to 500 from the corner in x and z.
            h.state.amount_set = {0, 3};
            h.state.WP_2.axis = {300, 2000, 200, 0, 10, 0};
            h.state.WP_3.axis = {400, 3000, 300, 0, 0, 0};
            h.state.WP_4.axis = {200, 2500, 500, 0, 200, 0};
            add_lone_wolves(h.state);
            // Checked before box() is called, because that takes the group's members without
            // testing that there are any.
            ASSERT_TRUE(group2block(h.state.mission_lonewulf.allied).has_value()) << h.state.mission_lonewulf.allied;
            const auto [x_low, x_high, z_low, z_high] = box(h.state.mission_lonewulf.allied);
            if (map == "Moscow") {
                // The edge that reaches furthest out ends exactly on the margin, and the checks
                // below keep the other at or beyond it. A larger shift would fail here.
                EXPECT_NEAR(std::min(x_low, z_low), LONE_WOLF_MAP_MARGIN, 0.01) << "moved no further than needed";
                EXPECT_GE(x_low, LONE_WOLF_MAP_MARGIN - 0.01);
                EXPECT_GE(z_low, LONE_WOLF_MAP_MARGIN - 0.01);
            } else {
                EXPECT_LT(std::min(x_low, z_low), 0) << "the spread reaches past the corner";
            }
            // The members must still be spread out; pulling each one to the margin on its own
            // could flatten the group.
            EXPECT_GT(x_high, x_low);
            EXPECT_GT(z_high, z_low);
        }
    }
}

}  // namespace
}  // namespace sortiemill
