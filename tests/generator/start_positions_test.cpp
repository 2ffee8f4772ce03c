/*
 * Checks where the start formations put each aircraft of the allied player flights, and which
 * timers, zone and icon they alter, for runway, ramp and air starts. A StartSetup describes a
 * case, StartRun turns it into a generation state made of small fixture texts, and place() runs
 * place_start_positions on that state. The tests then read poses and fields back out of the
 * changed texts and compare them with spots worked out by hand. The failure tests damage a
 * StartRun before placement and compare the error message.
 */
#include "generator/start_positions.h"

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using namespace test;

// ---- Fixture texts in the game's layout --------------------------------------------------------

const Position PARKED{500, 20, 700, 0, 10, 0};

// A flight of `count` aircraft "<prefix><n>" as the player flights stage leaves it, with the logic
// blocks the start formations touch.
std::string flight(const std::string& name, const std::string& prefix, const std::string& plane_id, int count,
                   int first_index) {
    std::string members;
    int index = first_index;
    for (int n = 1; n <= count; ++n) {
        members += aircraft(1, prefix + std::to_string(n), index, plane_id, PARKED);
        // Each aircraft reserves two indices: with first_index 100 and four aircraft they take
        // 100, 102, 104 and 106, and the next block gets 108.
        index += 2;
    }
    // The prefix is compared with its trailing space. Only the Blue flight carries the zone and
    // the take-off timer; their starting values, the PARKED pose and a Time of 30, let a test tell
    // a rewritten block from an untouched one.
    if (prefix == "Blue ") {
        members += mcu(1, "MCU_CheckZone", "check_bomber_present", index++, PARKED, field(2, "Zone", "500"));
        members += mcu(1, "MCU_Timer", "take_off_timer", index++, PARKED,
                       field(2, "Time", "30") + field(2, "Random", "100"));
    }
    members += mcu(1, "MCU_Timer", "Airspawn", index++, PARKED, field(2, "Time", "1") + field(2, "Random", "0"));
    return group(0, name, index, members);
}

const Position TAKE_OFF{1000, 50, 2000, 1, 0, 2};
const Position BLUE_POINT{2000, 60, 3000, 0, 90, 0};  // the Red flight parks here
const Position RED_POINT{2400, 60, 3000, 0, 0, 0};    // and the Blue flight here

std::string airfield_helpers(const Position& take_off) {
    return group(0, "helpers_airfield_allied_02", 600,
                 point(1, "wp_0", 601, Position(900, 50, 2000)) + point(1, "blue_flight", 602, BLUE_POINT) +
                     point(1, "red_flight", 603, RED_POINT) + point(1, "flight_takeoff", 604, take_off) +
                     point(1, "AAA_1", 605, Position(1200, 50, 2300)));
}

// The route's flight plan group: seven icon blocks, labels 30 and 31 for the first, and so on.
std::string flight_plan() {
    // The seventh block, i = 6, is the one an air start takes: index 907, labels 42 and 43, and
    // coalition 2 where the first six have 1.
    std::string members;
    for (int i = 0; i < 7; ++i)
        members += block(1, "MCU_Icon",
                         field(2, "Index", std::to_string(901 + i)) + field(2, "Targets", "[]") +
                             pose_fields(2, Position()) + field(2, "LCName", std::to_string(30 + 2 * i)) +
                             field(2, "LCDesc", std::to_string(31 + 2 * i)) +
                             field(2, "Coalitions", i == 6 ? "[2]" : "[1]"));
    return group(0, "Flight_Plan_allied", 900, members);
}

std::string labels() {
    std::string text = "0:<name>\n";
    for (int label = 30; label <= 44; ++label)
        text += std::to_string(label) + ":Icon " + std::to_string(label) + "\n";
    return text;
}

struct StartSetup {
    std::string start = "on the runway";
    GameType game_type = GameType::cooperative;
    std::string plane_blue = "he111h6";  // spacing 25
    std::string plane_red = "bf109f4";   // spacing 15
    int blue_count = 4;
    int red_count = 4;
    Position take_off = TAKE_OFF;
    Position wp_1{4000, 1000, 18000};
    Position wp_2{10000, 3000, 20000, 3, 45, 4};
};

// Only the allied flights and start are filled in, which is why the tests place Side::allied. The
// texts stand in for what the earlier generation stages leave in the state.
struct StartRun : test::GenerationFixture {
    explicit StartRun(const StartSetup& setup) : GenerationFixture("[MISSION]\n", 1) {
        state.game_type = setup.game_type;
        state.plane_start.allied = setup.start;
        state.plane_blue = setup.plane_blue;
        state.plane_red = setup.plane_red;
        state.helpers_airfield = airfield_helpers(setup.take_off);
        state.mission_blue_flight.allied =
            flight("Blue_flight_allied_2", "Blue ", setup.plane_blue, setup.blue_count, 100);
        state.mission_red_flight.allied =
            flight("Red_flight_allied", "Red ", setup.plane_red, setup.red_count, 200);
        state.wp[1] = setup.wp_1;
        state.wp[2] = setup.wp_2;
        // The route's six icons are taken: the search position stands past the sixth.
        state.mission_fp = flight_plan();
        std::size_t at = 0;
        // Each pass finds the next block and steps beyond its keyword; "MCU_Icon" has 8
        // characters, so adding 10 stops the next search from finding the same block again.
        for (int i = 0; i < 6; ++i) at = state.mission_fp.find("MCU_Icon", at) + 10;
        state.icon_search_position = at;
        state.icons.resize(6);
        state.labels = labels();
    }

    std::string& blue() { return state.mission_blue_flight.allied; }
    std::string& red() { return state.mission_red_flight.allied; }
};

std::unique_ptr<StartRun> place(const StartSetup& setup) {
    auto run = std::make_unique<StartRun>(setup);
    place_start_positions(run->state, Side::allied);
    return run;
}

// The search starts at the first mention of the name, so the key has to come after the name within
// its block; the value is what stands between the equals sign and the semicolon.
std::string field_after(const std::string& text, const std::string& name, const std::string& key) {
    return find_substr(text, key + " = ", ";", text.find(name));
}

struct Spot {
    double x, z;
};

// Every aircraft "<prefix><n>" at its spot, with the height and angles of `reference`.
void expect_spots(const std::string& flight, const std::string& prefix, const std::vector<Spot>& spots,
                  const Position& reference) {
    // Aircraft names count from 1 and the spots from 0. An empty list checks nothing, which the
    // case without Red aircraft relies on.
    for (std::size_t n = 1; n <= spots.size(); ++n) {
        const std::string name = prefix + std::to_string(n);
        SCOPED_TRACE(name);
        const Position pose = get_coords(flight, name);
        // The pose is read back from mission text, so x and z get a tolerance wide enough for
        // numbers written with three decimals.
        EXPECT_NEAR(pose.x, spots[n - 1].x, 0.0015);
        EXPECT_NEAR(pose.z, spots[n - 1].z, 0.0015);
        EXPECT_DOUBLE_EQ(pose.y, reference.y);
        EXPECT_DOUBLE_EQ(pose.rx, reference.rx);
        EXPECT_DOUBLE_EQ(pose.ry, reference.ry);
        EXPECT_DOUBLE_EQ(pose.rz, reference.rz);
    }
}

// ---- Runway ----------------------------------------------------------------------------------------

TEST(StartPositions, RunwayGridOfBothFlights) {
    // Red Bf 109 F-4: rows 17 apart, 5.625 either side; Blue He 111 H-6: rows 25 apart, 9.375.
    struct Case {
        int red_count, blue_count;
        std::vector<Spot> red, blue;
    };
    // Within a pair the second aircraft stands half a row further back on the other side: 983,
    // then 974.5. With four Red, two pair rows take 34, then come a gap of 8 and one Blue row of
    // 25: 1000 - 34 - 8 - 25 = 933. With three Red, one full pair takes 17 and the gap grows to
    // 18: 1000 - 17 - 18 - 25 = 940.
    for (const Case& c : std::vector<Case>{
             {4,
              4,
              {{983, 1994.375}, {974.5, 2005.625}, {966, 1994.375}, {957.5, 2005.625}},
              {{933, 1990.625}, {920.5, 2009.375}, {908, 1990.625}, {895.5, 2009.375}}},
             // Odd Red count: the last one a row behind the last pair, the Blue rows 18 further back.
             {3,
              3,
              {{983, 1994.375}, {974.5, 2005.625}, {966, 1994.375}},
              {{940, 1990.625}, {927.5, 2009.375}, {915, 1990.625}}},
             {1, 2, {{983, 1994.375}}, {{957, 1990.625}, {944.5, 2009.375}}},
             // No Red aircraft: the first Blue row stands 8 + 25 behind the take-off point.
             {0, 2, {}, {{967, 1990.625}, {954.5, 2009.375}}}}) {
        SCOPED_TRACE(std::to_string(c.red_count) + " Red, " + std::to_string(c.blue_count) + " Blue");
        StartSetup setup;
        setup.red_count = c.red_count;
        setup.blue_count = c.blue_count;
        auto run = place(setup);
        expect_spots(run->red(), "Red ", c.red, TAKE_OFF);
        expect_spots(run->blue(), "Blue ", c.blue, TAKE_OFF);
        EXPECT_EQ(run->out.str(), "The number of Red planes = " + std::to_string(c.red_count) +
                                      "\nThe number of Blue planes = " + std::to_string(c.blue_count) + "\n");

        // The Blue flight waits for the last Red aircraft, or, without escorts, only 5 seconds.
        const Position check = get_coords(run->blue(), "check_bomber_present");
        if (c.red.empty()) {
            EXPECT_EQ(check, PARKED);
        } else {
            EXPECT_NEAR(check.x, c.red.back().x, 0.0015);
            EXPECT_NEAR(check.z, c.red.back().z, 0.0015);
        }
        // On the runway the timer is expected at 5 with or without Red aircraft. The fixture wrote
        // 30, so a 5 shows that the block was rewritten.
        EXPECT_EQ(field_after(run->blue(), "take_off_timer", "Time"), "5");
        for (const std::string* flight : {&run->blue(), &run->red()}) {
            EXPECT_EQ(count_occurrences(*flight, "StartInAir = 1;"),
                      count_occurrences(*flight, "StartInAir"));
            EXPECT_EQ(count_occurrences(*flight, "NoTaxiTakeoff = 1;"),
                      count_occurrences(*flight, "NoTaxiTakeoff"));
        }
    }
}

TEST(StartPositions, RunwayGridFollowsTheTakeOffHeading) {
    // Heading 90: forward is +z, the left side -x.
    StartSetup setup;
    setup.take_off = Position(1000, 50, 2000, 0, 90, 0);
    setup.red_count = 2;
    setup.blue_count = 1;
    auto run = place(setup);
    expect_spots(run->red(), "Red ", {{1005.625, 1983}, {994.375, 1974.5}}, setup.take_off);
    // The Blue row is measured from the Red pair's row at 1983, not from its staggered second
    // aircraft at 1974.5, which gives 1950.
    expect_spots(run->blue(), "Blue ", {{1009.375, 1983 - 8 - 25}}, setup.take_off);
}

// ---- Ramp ------------------------------------------------------------------------------------------

TEST(StartPositions, RampLinesUpTheRedFlightAtBlueFlightAndTheBlueFlightAtRedFlight) {
    StartSetup setup;
    setup.start = "on the ramp";
    setup.red_count = 3;
    setup.blue_count = 2;
    auto run = place(setup);
    // Sideways of heading 90 is -x; of heading 0, +z.
    expect_spots(run->red(), "Red ", {{2000, 3000}, {1985, 3000}, {1970, 3000}}, BLUE_POINT);
    // The first aircraft of each flight stands on the point itself and the others follow sideways
    // at the spacing of their type: 15 for Red, giving x 2000, 1985 and 1970, and 25 for Blue,
    // giving z 3000 and 3025.
    expect_spots(run->blue(), "Blue ", {{2400, 3000}, {2400, 3025}}, RED_POINT);
    const Position check = get_coords(run->blue(), "check_bomber_present");
    EXPECT_NEAR(check.x, 1970, 1e-9);
    // With Red aircraft on the ramp the timer keeps the fixture's 30; the run without them below
    // expects 5 and an unmoved zone.
    EXPECT_EQ(field_after(run->blue(), "take_off_timer", "Time"), "30");
    EXPECT_EQ(count_occurrences(run->blue() + run->red(), "StartInAir = 2;"), 5u);
    EXPECT_EQ(count_occurrences(run->blue() + run->red(), "NoTaxiTakeoff = 0;"), 5u);
    EXPECT_EQ(run->out.str(), "");

    setup.red_count = 0;
    auto alone = place(setup);
    EXPECT_EQ(get_coords(alone->blue(), "check_bomber_present"), PARKED);
    EXPECT_EQ(field_after(alone->blue(), "take_off_timer", "Time"), "5");
}

// ---- Air start -------------------------------------------------------------------------------------

TEST(StartPositions, AirStartStringsTheFlightsOutBehindWp2) {
    // The leg from wp_1 to wp_2 is (2000, 1000, 2000), 3000 long: V = (2/3, 1/3, 2/3), heading 45,
    // so each distance behind wp_2 shrinks to 2/3 of it along x and along z.
    StartSetup setup;
    setup.start = "in the air";
    setup.wp_1 = Position(8000, 2000, 18000);
    auto run = place(setup);
    const double ground = 2.0 / 3.0;  // V.x and V.z
    std::vector<Spot> blue, red;
    // Blue starts 6000 behind wp_2 at steps of 110, Red 6800 behind at steps of 100. The last Blue
    // is thus 6330 back, which puts its x at 10000 - 6330 * 2/3 = 5780, and the first Red follows
    // 470 behind it.
    for (int n = 1; n <= 4; ++n) {
        const double b = 6000 + 110 * (n - 1);
        const double r = 6800 + 100 * (n - 1);
        blue.push_back({10000 - b * ground, 20000 - b * ground});
        red.push_back({10000 - r * ground, 20000 - r * ground});
    }
    // The leg climbs towards wp_2, but the formation does not slope with it: every aircraft is
    // expected at the 3000 of wp_2.
    const Position reference(0, 3000, 0, 3, 45, 4);  // height and outer angles of wp_2, heading of V
    expect_spots(run->blue(), "Blue ", blue, reference);
    expect_spots(run->red(), "Red ", red, reference);
    EXPECT_NEAR(blue.front().x, 6000, 1e-9);
    EXPECT_NEAR(blue.back().x, 5780, 1e-9);
    for (const std::string* flight : {&run->blue(), &run->red()}) {
        EXPECT_EQ(field_after(*flight, "Airspawn", "Random"), "100");
        EXPECT_EQ(all_values(*flight, "StartInAir"), std::vector<std::string>(4, "0"));
        EXPECT_EQ(all_values(*flight, "NoTaxiTakeoff"), std::vector<std::string>(4, "0"));
    }
    EXPECT_EQ(field_after(run->blue(), "take_off_timer", "Time"), "30");

    // The seventh icon: the next icon block of the flight plan, at the last Blue aircraft.
    ASSERT_EQ(run->state.icons.size(), 7u);
    // Index, coalition and label numbers are taken over from the seventh block, while the position
    // comes from the last Blue aircraft.
    const MCU_Icon& icon = run->state.icons.back();
    EXPECT_EQ(icon.index, "907");
    EXPECT_TRUE(icon.targets.empty());
    EXPECT_EQ(icon.icon_id, 905);
    EXPECT_EQ(icon.ltype, 0);
    EXPECT_EQ(icon.coals, "[2]");
    EXPECT_EQ(icon.lcname, "42");
    EXPECT_EQ(icon.lcdesc, "43");
    EXPECT_NEAR(icon.x, blue.back().x, 1e-9);
    EXPECT_NEAR(icon.z, blue.back().z, 1e-9);
    // Label 42 gets the caption and 43 is emptied; the neighbours 41 and 44 are part of the
    // searched text to show that they are unchanged.
    EXPECT_NE(run->state.labels.find("\n41:Icon 41\n42:Air Start\n43:\n44:Icon 44\n"), std::string::npos);
}

TEST(StartPositions, AirStartFailures) {
    StartSetup straight_up;
    straight_up.start = "in the air";
    // A leg of length zero has no direction, so there is no line to string the flights along.
    straight_up.wp_1 = straight_up.wp_2;
    EXPECT_EQ(error_of([&] { place(straight_up); }),
              "the air start of allied has no direction: wp_1 and wp_2 of the route coincide");

    StartSetup no_icon;
    no_icon.start = "in the air";
    StartRun run(no_icon);
    // rfind lands on the last block, so a search position beyond it leaves no icon to take. The
    // run is built by hand because place() offers no step between setup and placement.
    run.state.icon_search_position = run.state.mission_fp.rfind("MCU_Icon") + 10;  // all seven taken
    const std::string message = error_of([&] { place_start_positions(run.state, Side::allied); });
    EXPECT_NE(message.find("Flight_Plan_allied"), std::string::npos) << message;
}

// ---- Other modes and failures ------------------------------------------------------------------------

TEST(StartPositions, UnknownStartTypeAndDogfightPlaceNothing) {
    // An unknown start is reported in the output without throwing; a dogfight is skipped silently
    // even with a valid start.
    for (const auto& [game_type, start, output] :
         std::vector<std::tuple<GameType, std::string, std::string>>{
             {GameType::cooperative, "on the taxiway", "Error: unknown start type\n"},
             {GameType::single, "", "Error: unknown start type\n"},
             {GameType::dogfight, "on the runway", ""}}) {
        StartSetup setup;
        setup.game_type = game_type;
        setup.start = start;
        const StartRun before(setup);
        auto run = place(setup);
        EXPECT_EQ(run->out.str(), output);
        EXPECT_EQ(run->blue(), before.state.mission_blue_flight.allied);
        EXPECT_EQ(run->red(), before.state.mission_red_flight.allied);
        EXPECT_EQ(run->state.icons.size(), 6u);
    }
}

TEST(StartPositions, MissingPointsAndBlocksAreErrors) {
    const auto expect_error = [](const std::function<void(StartRun&)>& damage, const std::string& start,
                                 const std::string& message) {
        StartSetup setup;
        setup.start = start;
        StartRun run(setup);
        // The damage goes in after the state is complete and before placement. The full message is
        // compared, so each case pins both the name searched for and the group.
        damage(run);
        EXPECT_EQ(error_of([&] { place_start_positions(run.state, Side::allied); }), message);
    };
    expect_error(
        [](StartRun& run) {
            run.state.helpers_airfield = replace_all(run.state.helpers_airfield, "flight_takeoff", "x");
        },
        "on the runway", "helper point \"flight_takeoff\" not found in group \"helpers_airfield_allied_02\"");
    expect_error([](StartRun& run) { run.blue() = replace_all(run.blue(), "take_off_timer", "timer"); },
                 "on the runway", "block \"take_off_timer\" not found in group \"Blue_flight_allied_2\"");
    expect_error([](StartRun& run) { run.blue() = replace_all(run.blue(), "check_bomber_present", "check"); },
                 "on the ramp", "block \"check_bomber_present\" not found in group \"Blue_flight_allied_2\"");
    // With the Blue flight intact, the error has to name the Red group, so the air start must look
    // for the timer there too.
    expect_error([](StartRun& run) { run.red() = replace_all(run.red(), "Airspawn", "spawn"); }, "in the air",
                 "block \"Airspawn\" not found in group \"Red_flight_allied\"");
    expect_error([](StartRun& run) { run.blue() = replace_all(run.blue(), "Blue 3", "Blue x"); },
                 "on the ramp", "aircraft \"Blue 3\" not found in group \"Blue_flight_allied_2\"");
}

}  // namespace
}  // namespace sortiemill
