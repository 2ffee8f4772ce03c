/*
 * Checks how a flight's route is laid out, given attack orders, shown as map icons and fitted with
 * a detection trigger. A World writes small template texts with known poses, a WorldRun loads them
 * into a generation state, and run_route drives the route steps for one side. The icon chain and
 * the detection zone build on what that pass leaves in the state. Draws are checked with a twin
 * random source of equal seed that repeats them in order. The world is read when the WorldRun is
 * built, so later changes to it do not reach the state.
 */
#include "generator/flight_plan.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "data/flight_plan_tables.h"
#include "data/start_position_tables.h"
#include "generator/route_icons.h"
#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using namespace test;

// ---- Fixture texts in the game's layout --------------------------------------------------------

std::string icon_block(int index, int lcname, const std::string& coalitions) {
    // Name and description use consecutive label numbers, so the caller passes just the first. The
    // colours and the line type start at 0, which lets a test see that the route icons set their
    // own values, 100, 0, 0 and 14.
    return block(1, "MCU_Icon",
                 field(2, "Index", std::to_string(index)) + field(2, "Targets", "[]") + field(2, "Objects", "[]") +
                     pose_fields(2, {}) + field(2, "Enabled", "1") + field(2, "LCName", std::to_string(lcname)) +
                     field(2, "LCDesc", std::to_string(lcname + 1)) + field(2, "IconId", "901") +
                     field(2, "RColor", "0") + field(2, "GColor", "0") + field(2, "BColor", "0") +
                     field(2, "LineType", "0") + field(2, "Coalitions", coalitions));
}

// The route code looks for these exact strings, so a changed number such as "AttackArea = 300"
// ends in a "not found" error. The list goes into the real order blocks and into the early one
// that must stay untouched.
const std::vector<std::string> ATTACK_FIELDS{"AttackAir = 0", "AttackGround = 0", "AttackGTargets = 0",
                                             "AttackArea = 500", "Priority = 1"};

// Label numbers of the flight plan icons: icon k of a side has LCName base + 2k, LCDesc one more.
int label_base(Side side) { return side == Side::allied ? 11 : 41; }
// The sides lie 100 apart so that an icon or link of the wrong side stands out: with seven icons,
// allied blocks run from 201 to 207 and axis blocks from 301 to 307.
int icon_index_base(Side side) { return side == Side::allied ? 201 : 301; }

struct World {
    GameType game_type = GameType::cooperative;
    int scenario = 2;
    std::vector<std::string> types{"bridge", "train", "ships"};
    double altitude = 2000;
    // The fifth number is the angle ry. The start has 45 and the first target 30, so a test can
    // tell from which of the two a waypoint took its angle.
    Position wp0{50000, 120, 60000, 0, 45, 0};
    std::array<Position, 3> primaries{
        {{80000, 50, 90000, 0, 30, 0}, {30000, 80, 95000, 0, 350, 0}, {70000, 10, 20000, 0, 0, 0}}};
    // Lies 100 off the first primary in x and 200 off in z, so an icon on the site's centre can be
    // told from one on the target itself.
    Position pos_group{80100, 0, 90200};
    std::vector<Position> allied_patrols{
        {70000, 300, 70000, 0, 90, 0}, {90000, 200, 60000, 0, 0, 0}, {60000, 100, 100000, 0, 0, 0}};
    std::vector<Position> axis_patrols{{120000, 100, 40000, 0, 0, 0}, {110000, 100, 20000, 0, 0, 0}};
    // Six blocks serve the route points and the seventh an air start.
    int icons = 7;

    // These names return in the expected error messages, for example "Blue_flight_allied_2".
    // Scenario 3 has no number of its own here and falls to the default 2.
    std::string flight_name(Side side) const {
        if (game_type == GameType::dogfight) return side_key("Bombers_AI_", side) + "_1";
        const char* number = scenario == 1 ? "1" : scenario == 5 ? "5" : "2";
        return side_key("Blue_flight_", side) + "_" + number;
    }

    std::string blue_flight(Side side) const {
        Position at = wp0;
        // Each call moves the shared position on, so wp_1 to wp_5 start at places of their own:
        // wp_1 at x 50500, wp_2 at x 51000. A waypoint the route failed to write would keep such a
        // place and fail the comparison.
        const auto next = [&at] { return at = at + Position(500, 10, 300); };
        std::string members = named_block(1, "Plane", "Blue 1", 1001, wp0, {"StartInAir = 2"});
        // This timer, the early attack and the early zone carry the same fields as the blocks to
        // be changed, and they stand before the markers. Code that searched from the start of the
        // text would change them by mistake, and the tests would notice.
        members += named_block(1, "MCU_Timer", "take_off_timer", 1002, wp0, {"Time = 0"});
        members += named_block(1, "MCU_Timer", "attack_timer", 1003, wp0, {"Time = 0"});
        members += named_block(1, "MCU_CMD_AttackArea", "early_attack", 1004, wp0, ATTACK_FIELDS);
        members += named_block(1, "MCU_CheckZone", "early_zone", 1005, wp0, {"Zone = 777"});
        for (int i = 0; i <= 5; ++i) {
            members += named_block(1, "MCU_Waypoint", "wp_" + std::to_string(i), 1010 + i, i == 0 ? wp0 : next(),
                                   {"Area = 1000", "Speed = 300"});
            // The order block comes straight after wp_3 because the orders go into the first
            // attack fields that follow this marker.
            if (i == 3)
                members += named_block(1, "MCU_CMD_AttackArea", "target_attack", 1020, at, ATTACK_FIELDS);
        }
        members += named_block(1, "MCU_CheckZone", "FlightDetected", 1030, wp0, {"Zone = 1000", "Closer = 1"});
        members += named_block(1, "MCU_CheckZone", "detection_near", 1031, wp0, {"Zone = 2000"});
        return group(0, flight_name(side), 1000, members);
    }

    // Holds three target routes in one group, each with its own wp_2, wp_3, attack and wp_4 under
    // the suffix _1 to _3, between the shared wp_0, wp_1 and wp_5. Apart from wp_0 and the planes,
    // the blocks start with an empty pose, so a real position read back later was written by the
    // route code. The factor 10 keeps the indexes apart: 1020 to 1023 for the first target, 1040
    // to 1043 for the third.
    std::string bomber_group(Side side) const {
        std::string members = named_block(1, "Plane", "Blue 1", 1001, wp0, {"StartInAir = 2"});
        members += named_block(1, "Plane", "Blue 2", 1002, wp0, {"StartInAir = 2"});
        members += named_block(1, "MCU_Waypoint", "wp_0", 1003, wp0);
        members += named_block(1, "MCU_Waypoint", "wp_1", 1004, {});
        for (int n = 1; n <= 3; ++n) {
            const std::string suffix = "_" + std::to_string(n);
            members += named_block(1, "MCU_Waypoint", "wp_2" + suffix, 1010 + 10 * n, {});
            members += named_block(1, "MCU_Waypoint", "wp_3" + suffix, 1011 + 10 * n, {});
            members += named_block(1, "MCU_CMD_AttackArea", "attack" + suffix, 1012 + 10 * n, {}, ATTACK_FIELDS);
            members += named_block(1, "MCU_Waypoint", "wp_4" + suffix, 1013 + 10 * n, {});
        }
        members += named_block(1, "MCU_Waypoint", "wp_5", 1005, {});
        return group(0, flight_name(side), 1000, members);
    }

    std::string flight_plan(Side side) const {
        std::string members;
        for (int k = 0; k < icons; ++k)
            members += icon_block(icon_index_base(side) + k, label_base(side) + 2 * k,
                                  side == Side::allied ? "[1]" : "[2]");
        // The group itself takes the index just below its first icon, 200 or 300.
        return group(0, side_key("Flight_Plan_", side), icon_index_base(side) - 1, members);
    }

    // Old label lines of both sides' icons; "111:" must not be taken for "11:".
    std::string labels() const {
        // With seven icons the old lines run from 11 to 24 for the Allies and from 41 to 54 for
        // the Axis, so the two ranges do not overlap.
        std::string text = "0:<name>\n1:<description>\n111:unrelated line\n";
        for (const Side side : BOTH_SIDES)
            for (int k = 0; k < icons; ++k)
                for (int l : {0, 1}) text += std::to_string(label_base(side) + 2 * k + l) + ":old label\n";
        return text;
    }

    std::string helpers() const {
        std::string points;
        // The names count from 1 for each side while the index runs on over both: after three
        // allied points, patrol_axis_1 gets index 604.
        int index = 600;
        for (std::size_t n = 0; n < allied_patrols.size(); ++n)
            points += named_block(2, "MCU_Waypoint", "patrol_allied_" + std::to_string(n + 1), ++index,
                                  allied_patrols[n]);
        for (std::size_t n = 0; n < axis_patrols.size(); ++n)
            points +=
                named_block(2, "MCU_Waypoint", "patrol_axis_" + std::to_string(n + 1), ++index, axis_patrols[n]);
        return group(0, "Helpers_A", 598, group(1, "helpers_patrols", 599, points));
    }

    // The parameter counts from 0 and the group name from 1, so objective(0) writes "objective_1".
    std::string objective(std::size_t n) const {
        const std::string blocks =
            named_block(1, "Block", "primary_objective", 800 + static_cast<int>(n), primaries[n]) +
            named_block(1, "Block", "house", 810 + static_cast<int>(n), primaries[n]);
        return group(0, "objective_" + std::to_string(n + 1), 820 + static_cast<int>(n), blocks);
    }
};

// One generation state over the world's texts.
struct WorldRun : test::GenerationFixture {
    WorldRun(const World& world, std::uint64_t seed) : GenerationFixture("[MISSION]\n", seed) {
        state.game_type = world.game_type;
        state.period = "A";
        state.helper_group = world.helpers();
        state.labels = world.labels();
        state.altitude_target = world.altitude;
        state.objective_types = world.types;
        state.objective_type = world.types.front();
        state.pos_group = world.pos_group;
        for (const Side side : BOTH_SIDES) {
            state.mission_template += world.flight_plan(side);
            // The scenario number must be one that the table holds, since the result of the lookup
            // is dereferenced at once.
            state.scenario[side] = *find_scenario(world.scenario);
            state.nobj[side] = world.game_type == GameType::dogfight ? 3 : 2;
            state.plane_start[side] = "on the runway";
            state.mission_blue_flight[side] =
                world.game_type == GameType::dogfight ? world.bomber_group(side) : world.blue_flight(side);
            // Both sides receive the same three texts. A cooperative strike aims at the first one,
            // while the dogfight bombers visit all three.
            for (std::size_t n = 0; n < 3; ++n) state.mission_objective[side][n] = world.objective(n);
        }
    }
};

// The side's pass up to the recorded route points, as the side loop runs this stage.
void run_route(GenerationState& state, Side side) {
    // The order of the steps matters: the icons are built from the flight plan group taken first,
    // and the recorded points are the ones just laid out. Clearing the icons beforehand lets one
    // state run both sides in turn.
    state.other_side = opposite(side);
    state.icons.clear();
    take_flight_plan_group(state, side);
    lay_out_route(state, side);
    record_route_points(state, side);
}

// ---- Geometry of the laid-out points -----------------------------------------------------------

double ground_length(const Position& v) { return std::hypot(v.x, v.z); }

// Angle in degrees that turns `u` onto `w` in the ground plane, in (-180, 180].
double turn_from(const Position& u, const Position& w) {
    // Takes the cross product and the dot product of the ground parts, so the lengths cancel out.
    // A positive angle turns from the x axis towards the z axis: from (1, 0) to (0, 1) it is +90.
    return std::atan2(u.x * w.z - u.z * w.x, u.x * w.x + u.z * w.z) * 180.0 / std::numbers::pi;
}

// The ground part of the unit vector from a to b.
Position ground_unit(const Position& a, const Position& b) {
    // The vector is normalised with its height and flattened afterwards, so it is shorter than 1
    // when the heights differ. From (50000, 800, 60000) to (80000, 2050, 90000) the full distance
    // is about 42444.8 and the ground distance 42426.4, which leaves a length of about 0.9996.
    const Position v = (b - a).norm();
    return {v.x, 0, v.z};
}

// A leg as a factor of the route's ground unit vector and the turn from it.
struct Leg {
    double factor;
    double turn;
};

Leg leg(const Position& unit, const Position& offset) {
    // Dividing by the unit vector's ground length undoes this shortening and returns the factor
    // that the route multiplied by: an offset of about 7241.3 on the ground comes back as 7244.5.
    return {ground_length(offset) / ground_length(unit), turn_from(unit, offset)};
}

// Poses read back from the text, which holds three decimals.
constexpr double TOLERANCE = 5e-4;

// The route's six points as the Blue flight now holds them.
void expect_written_route(const GenerationState& state, Side side) {
    // Compares the flight's text with state.wp, which catches a point that was computed but not
    // written to the flight.
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("wp_" + std::to_string(i));
        expect_pose_near(get_coords(state.mission_blue_flight[side], "wp_" + std::to_string(i)), state.wp[i],
                         TOLERANCE);
    }
}

// Uses up one draw, so a test has to call it at the very place where the route picks its side,
// before the lengths and angles.
int twin_side(RandomSource& twin) { return twin.between(0, 1) == 0 ? +1 : -1; }

TEST(FlightPlanRoute, StrikeRouteFollowsItsDrawsInOrder) {
    // Gathers the side drawn for each seed. The check after the loop makes sure that the 30 seeds
    // reached both sides, and so both mirror images of the route.
    std::set<int> sides;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        World world;
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        run_route(state, Side::allied);

        RandomSource twin(seed);
        // From here the calls repeat the route's draws, so their order and ranges must match the
        // code under test. The signs alternate around d: for d = +1 the departure and wp_4 angles
        // are positive, the approach and homing angles negative.
        const int d = twin_side(twin);
        sides.insert(d);
        const double s2 = static_cast<double>(twin.between(4000, 6000));
        const double s4 = static_cast<double>(twin.between(2000, 6000));
        const double a1 = d * static_cast<double>(twin.between(15, 35));
        const double a2 = -d * static_cast<double>(twin.between(35, 50));
        const double a4 = d * static_cast<double>(twin.between(15, 35));
        const double a5 = -d * static_cast<double>(twin.between(20, 60));
        // Comparing one further number from each source shows that the route drew no number too
        // many and none too few, even one that left no trace in the points.
        EXPECT_EQ(run.random.next(), twin.next()) << "the route drew more or fewer numbers";

        const auto& wp = state.wp;
        Position wp0 = world.wp0;
        // A cooperative flight's start waypoint is lifted to 800, whatever height the template
        // gives it, here 120.
        wp0.y = 800;
        Position wp3 = world.primaries[0];
        // The target point hangs above the block by the chosen altitude: 50 + 2000 = 2050.
        wp3.y += world.altitude;
        EXPECT_EQ(wp[0], wp0);
        EXPECT_EQ(wp[3], wp3);
        const double m = (wp3 - wp0).mag();
        EXPECT_DOUBLE_EQ(state.d_tgt, m);
        const Position u = ground_unit(wp0, wp3);

        // Departure and homing are measured from wp_0, the two legs at the target towards wp_3.
        // With turns of at most 50 degrees, wp_2 and wp_4 therefore lie on the near side of the
        // target, one on either side of the direct line.
        const Leg departure = leg(u, wp[1] - wp0), approach = leg(u, wp3 - wp[2]);
        const Leg turn_away = leg(u, wp3 - wp[4]), homing = leg(u, wp[5] - wp0);
        EXPECT_NEAR(departure.factor, 3000 + 0.1 * m, 1e-6);
        EXPECT_NEAR(departure.turn, a1, 1e-9);
        EXPECT_NEAR(approach.factor, s2 + 0.1 * m, 1e-6);
        EXPECT_NEAR(approach.turn, a2, 1e-9);
        // Here m is the full distance with height, about 42444.8 in this world. With s4 = 2000 the
        // factor is 2000 + 10611.2 = 12611.2.
        EXPECT_NEAR(turn_away.factor, s4 + 0.25 * m, 1e-6);
        EXPECT_NEAR(turn_away.turn, a4, 1e-9);
        EXPECT_NEAR(homing.factor, 3000 + 0.06 * m, 1e-6);
        EXPECT_NEAR(homing.turn, a5, 1e-9);

        // Heights, and the angles of wp_0 (wp_1, wp_5) or wp_3 (wp_2, wp_4).
        EXPECT_EQ(wp[1].y, 800);
        EXPECT_EQ(wp[2].y, wp3.y);
        EXPECT_EQ(wp[4].y, wp3.y);
        // The homing point lies halfway between start and target height: 800 + (2050 - 800) / 2 =
        // 1425.
        EXPECT_DOUBLE_EQ(wp[5].y, 800 + (wp3.y - 800) / 2);
        for (const std::size_t i : {1, 5}) EXPECT_EQ(wp[i].ry, 45);
        for (const std::size_t i : {2, 4}) EXPECT_EQ(wp[i].ry, 30);
        expect_written_route(state, Side::allied);
        EXPECT_EQ(state.WP_2[Side::allied], wp[2]);
        EXPECT_EQ(state.WP_3[Side::allied], wp[3]);
        EXPECT_EQ(state.WP_4[Side::allied], wp[4]);
    }
    EXPECT_EQ(sides, (std::set<int>{-1, 1}));
}

TEST(FlightPlanRoute, PatrolRouteDrawsItsPointsThenTheRoute) {
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        World world;
        world.scenario = 1;
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        run_route(state, Side::allied);

        RandomSource twin(seed);
        // The two point numbers count from 1, hence the minus 1 where they serve as indexes below.
        // They are drawn before the side of the route.
        const std::vector<std::int64_t> points = twin.sample(3, 2);
        const int d = twin_side(twin);
        const double s2 = static_cast<double>(twin.between(5000, 8000));
        const double a1 = d * static_cast<double>(twin.between(15, 35));
        const double a2 = -d * static_cast<double>(twin.between(20, 45));
        // No length or angle is drawn for wp_4 on a patrol, because the second patrol point takes
        // its place.
        const double a5 = -d * static_cast<double>(twin.between(20, 50));
        EXPECT_EQ(run.random.next(), twin.next()) << "the route drew more or fewer numbers";

        const Position first = world.allied_patrols[static_cast<std::size_t>(points[0] - 1)];
        const Position second = world.allied_patrols[static_cast<std::size_t>(points[1] - 1)];
        // Ends the test when no point was recorded; the next line would otherwise dereference an
        // empty value.
        ASSERT_TRUE(state.L_main[Side::allied]);
        EXPECT_EQ(*state.L_main[Side::allied], first);
        const auto& wp = state.wp;
        EXPECT_EQ(wp[3], Position(first.x, first.y + world.altitude, first.z));
        EXPECT_EQ(wp[4], Position(second.x, second.y + world.altitude, second.z));
        EXPECT_EQ(wp[0].y, 800);

        const double m = (wp[3] - wp[0]).mag();
        const double m2 = (wp[4] - wp[0]).mag();
        EXPECT_DOUBLE_EQ(state.d_tgt, m);
        const Position u = ground_unit(wp[0], wp[3]);
        const Leg departure = leg(u, wp[1] - wp[0]), approach = leg(u, wp[3] - wp[2]);
        // The way home starts from the direction of the second patrol point, so both its turn and
        // its factor use wp_4 and m2. The recorded d_tgt remains the distance to the first point.
        const Leg homing = leg(ground_unit(wp[0], wp[4]), wp[5] - wp[0]);
        EXPECT_NEAR(departure.factor, 3000 + 0.08 * m, 1e-6);
        EXPECT_NEAR(departure.turn, a1, 1e-9);
        EXPECT_NEAR(approach.factor, s2 + 0.1 * m, 1e-6);
        EXPECT_NEAR(approach.turn, a2, 1e-9);
        EXPECT_NEAR(homing.factor, 3000 + 0.1 * m2, 1e-6);
        EXPECT_NEAR(homing.turn, a5, 1e-9);
        EXPECT_DOUBLE_EQ(wp[5].y, 800 + (wp[3].y - 800) / 2);
        expect_written_route(state, Side::allied);
    }
}

TEST(FlightPlanRoute, PatrolTakesThePointNearestTheEnemyTarget) {
    struct Case {
        const char* name;
        Position enemy_target;
        std::int64_t first;
    };
    const World base;
    // In the tie the target is 10000, 50 and 5000 away from point 1 in x, y and z, and equally far
    // from point 2. The height 250 lies midway between 300 and 200, so the tie holds with or
    // without height.
    const Case cases[] = {
        {"near point 2", {89000, 0, 61000}, 2},
        {"near point 3", {61000, 5000, 99000}, 3},
        // Equally far from points 1 and 2 (and farther from 3): the lower number wins.
        {"tie of 1 and 2", {80000, 250, 65000}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<std::int64_t> seconds;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            World world;
            world.scenario = 1;
            WorldRun run(world, seed);
            GenerationState& state = run.state;
            // A recorded enemy target switches the first point from a draw to the nearest one. The
            // test above sets none and gets a drawn point.
            state.L_main[Side::axis] = c.enemy_target;
            const Position own_target{1, 2, 3};
            state.L_main[Side::allied] = own_target;
            run_route(state, Side::allied);

            const Position first = base.allied_patrols[static_cast<std::size_t>(c.first - 1)];
            EXPECT_EQ(state.wp[3], Position(first.x, first.y + base.altitude, first.z));
            for (std::size_t n = 0; n < base.allied_patrols.size(); ++n) {
                const Position& p = base.allied_patrols[n];
                // Notes which patrol point became wp_4. If the nearest point were picked a second
                // time, it would enter the set and break the comparison after the loop.
                if (state.wp[4] == Position(p.x, p.y + base.altitude, p.z))
                    seconds.insert(static_cast<std::int64_t>(n + 1));
            }
            EXPECT_EQ(*state.L_main[Side::allied], own_target) << "only a drawn first point is recorded";
        }
        // The set must equal the two remaining points, so the 20 seeds have to reach both of them
        // and nothing else.
        std::set<std::int64_t> others{1, 2, 3};
        others.erase(c.first);
        EXPECT_EQ(seconds, others) << "the second point is drawn from the others";
    }
}

TEST(FlightPlanRoute, BothSidesPatrolTheAxisFirst) {
    World world;
    world.scenario = 1;
    WorldRun run(world, 3);
    GenerationState& state = run.state;
    // The axis draws (120000, 40000) or (110000, 20000) as its first point. On the ground, allied
    // point 2 is about 36056 or 44721 away and point 1 about 58310 or 64031, with point 3 farther
    // still. The allied result is thus the same whichever was drawn.
    run_route(state, Side::axis);
    ASSERT_TRUE(state.L_main[Side::axis]);
    const Position axis_first = *state.L_main[Side::axis];
    run_route(state, Side::allied);
    // The axis points lie far east: allied point 2 (90000, 60000) is the nearest.
    EXPECT_EQ(state.wp[3], Position(90000, 200 + world.altitude, 60000));
    EXPECT_EQ(*state.L_main[Side::axis], axis_first);
}

TEST(FlightPlanRoute, DogfightBombersFlyOneRoutePerObjective) {
    for (std::uint64_t seed = 1; seed <= 15; ++seed) {
        SCOPED_TRACE(seed);
        World world;
        world.game_type = GameType::dogfight;
        // The attack area follows the target type, 500 for the bridge and 5000 for ships and
        // vehicles. With the bridge in the middle, the test sees that each objective goes by its
        // own type and not by the first or last.
        world.types = {"ships", "bridge", "vehicles"};
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        const std::string labels = state.labels;
        run_route(state, Side::allied);
        const std::string& flight = state.mission_blue_flight[Side::allied];

        RandomSource twin(seed);
        const Position wp0 = world.wp0;  // height kept
        for (std::size_t n = 1; n <= 3; ++n) {
            SCOPED_TRACE("objective " + std::to_string(n));
            // Each objective draws a side, two lengths and two angles of its own. One twin runs
            // through all three, so a miscount at the first objective also upsets the next.
            const int d = twin_side(twin);
            const double s2 = static_cast<double>(twin.between(3000, 6000));
            const double s4 = static_cast<double>(twin.between(3000, 6000));
            const double a2 = -d * static_cast<double>(twin.between(30, 45));
            const double a4 = d * static_cast<double>(twin.between(15, 35));

            const std::string suffix = "_" + std::to_string(n);
            Position wp3 = world.primaries[n - 1];
            wp3.y += world.altitude;
            expect_pose_near(get_coords(flight, "wp_3" + suffix), wp3, TOLERANCE);
            const double m = (wp3 - wp0).mag();
            const Position u = ground_unit(wp0, wp3);
            const Leg approach = leg(u, wp3 - get_coords(flight, "wp_2" + suffix));
            const Leg turn_away = leg(u, wp3 - get_coords(flight, "wp_4" + suffix));
            // The tolerance is wider than in the cooperative tests because wp_2 and wp_4 are read
            // from text with three decimals. The state's own points cover the last objective only.
            EXPECT_NEAR(approach.factor, s2 + 0.1 * m, 1e-3);
            EXPECT_NEAR(approach.turn, a2, 1e-3);
            EXPECT_NEAR(turn_away.factor, s4 + 0.1 * m, 1e-3);
            EXPECT_NEAR(turn_away.turn, a4, 1e-3);

            // Searching from this objective's wp_3 reaches the attack block right behind it.
            // AttackGTargets is set even for the bridge, which gets AttackGround on a cooperative
            // flight in scenario 2.
            const std::size_t attack = flight.find("wp_3" + suffix);
            EXPECT_EQ(find_substr(flight, "AttackGround = ", ";", attack), "0");
            EXPECT_EQ(find_substr(flight, "AttackGTargets = ", ";", attack), "1");
            EXPECT_EQ(find_substr(flight, "AttackArea = ", ";", attack), n == 2 ? "500" : "5000");
            EXPECT_EQ(find_substr(flight, "AttackAir = ", ";", attack), "0");
        }
        EXPECT_EQ(run.random.next(), twin.next()) << "the route drew more or fewer numbers";

        // Straight out and straight home towards the last objective.
        const auto& wp = state.wp;
        Position wp3 = world.primaries[2];
        wp3.y += world.altitude;
        EXPECT_EQ(wp[0], wp0);
        EXPECT_EQ(wp[3], wp3);
        EXPECT_DOUBLE_EQ(state.d_tgt, (wp3 - wp0).mag());
        const Position u = ground_unit(wp0, wp3);
        // These two legs have no turn and no drawn length, just 5000 out and 3000 home times the
        // unit vector. That vector is flattened, so the ground distance comes out slightly
        // smaller.
        EXPECT_NEAR(wp[1].x - wp0.x, 5000 * u.x, 1e-6);
        EXPECT_NEAR(wp[1].z - wp0.z, 5000 * u.z, 1e-6);
        EXPECT_EQ(wp[1].y, wp0.y);
        EXPECT_NEAR(wp[5].x - wp0.x, 3000 * u.x, 1e-6);
        EXPECT_NEAR(wp[5].z - wp0.z, 3000 * u.z, 1e-6);
        // With the start height kept at 120 and the last target point at 2010, this is 120 + 945 =
        // 1065.
        EXPECT_DOUBLE_EQ(wp[5].y, wp0.y + (wp3.y - wp0.y) / 2);
        // The group has these three waypoints without a suffix; the others exist once per
        // objective and were compared in the loop.
        for (const std::size_t i : {0, 1, 5})
            expect_pose_near(get_coords(flight, "wp_" + std::to_string(i)), wp[i], TOLERANCE);
        EXPECT_EQ(state.WP_2[Side::allied], wp[2]);
        EXPECT_EQ(state.WP_3[Side::allied], wp3);
        EXPECT_EQ(state.WP_4[Side::allied], wp[4]);

        // Both planes enter with the value 2, and a start on the runway must turn both to 0.
        EXPECT_EQ(count_occurrences(flight, "StartInAir = 2;"), 0u);
        EXPECT_EQ(count_occurrences(flight, "StartInAir = 0;"), 2u);
        // The dogfight route makes no icons and leaves the label lines as they were.
        EXPECT_TRUE(state.icons.empty());
        EXPECT_EQ(state.labels, labels);
    }
}

// ---- Attack orders -----------------------------------------------------------------------------

TEST(FlightPlanAttackOrders, OrdersAndTargetHeightByScenarioAndTarget) {
    struct Case {
        int scenario;
        const char* type;
        double primary_height;
        const char* time;  // null: no orders written
        const char* air;
        const char* ground;
        const char* gtargets;
        const char* area;
        double target_height;
    };
    // In scenario 2 a target point below 1500 is raised to it, except for a balloon: a bridge at
    // -800 gives 1200 and becomes 1500, while a balloon at -1000 stays at 1000. Scenario 3 does
    // not raise it, as the ships at -1000 show. The time goes with the order: 400 for
    // AttackGround, 600 for AttackAir and 700 for AttackGTargets.
    const Case cases[] = {
        {2, "bridge", 50, "400", "0", "1", "0", "500", 2050},
        {2, "bridge", -800, "400", "0", "1", "0", "500", 1500},
        {2, "ships", -1000, "400", "0", "1", "0", "500", 1500},
        {2, "balloon", -1000, "600", "1", "0", "0", "500", 1000},
        {3, "balloon", 50, "600", "1", "0", "0", "500", 2050},
        {3, "ships", -1000, "700", "0", "0", "1", "5000", 1000},
        {3, "vehicles", 50, "700", "0", "0", "1", "5000", 2050},
        {3, "armor", 50, "700", "0", "0", "1", "500", 2050},
        {5, "balloon", 50, nullptr, "0", "0", "0", "500", 2050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenario) + " " + c.type);
        World world;
        world.scenario = c.scenario;
        world.types = {c.type, "train"};
        world.primaries[0].y = c.primary_height;
        WorldRun run(world, 7);
        GenerationState& state = run.state;
        run_route(state, Side::allied);
        const std::string& flight = state.mission_blue_flight[Side::allied];

        EXPECT_EQ(state.wp[3].y, c.target_height);
        const std::size_t timer = flight.find("attack_timer");
        const std::size_t target = flight.find("wp_3");
        EXPECT_EQ(find_substr(flight, "Time = ", ";", timer), c.time ? c.time : "0");
        EXPECT_EQ(find_substr(flight, "AttackAir = ", ";", target), c.air);
        EXPECT_EQ(find_substr(flight, "AttackGround = ", ";", target), c.ground);
        EXPECT_EQ(find_substr(flight, "AttackGTargets = ", ";", target), c.gtargets);
        EXPECT_EQ(find_substr(flight, "AttackArea = ", ";", target), c.area);
        // Only the first fields after the markers change.
        EXPECT_EQ(find_substr(flight, "Time = ", ";"), "0");
        const std::size_t early = flight.find("early_attack");
        EXPECT_EQ(find_substr(flight, "AttackAir = ", ";", early), "0");
        EXPECT_EQ(find_substr(flight, "AttackArea = ", ";", early), "500");
        // Scenario 5 writes no orders, so there is no rewritten block to compare.
        if (!c.time) continue;
        // Matching the fields as one piece also catches a changed order, a broken indent or a
        // damaged end of the block, which the single lookups above would miss.
        const std::string fields = "    AttackAir = " + std::string(c.air) +
                                   ";\n    AttackGround = " + c.ground +
                                   ";\n    AttackGTargets = " + c.gtargets + ";\n    AttackArea = " + c.area +
                                   ";\n    Priority = 1;\n  }";
        EXPECT_NE(flight.find(fields, target), std::string::npos) << "each field keeps its \";\"";
    }
}

// ---- Icons and labels --------------------------------------------------------------------------

struct ExpectedIcon {
    const char* name;
    const char* desc;
    int id;
};

// The labels text with the icons' lines rewritten, icon k of `side` by `expected[k]`.
std::string relabelled(const World& world, Side side, const std::vector<ExpectedIcon>& expected) {
    std::string text = world.labels();
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const int name = label_base(side) + 2 * static_cast<int>(k);
        for (const auto& [number, label] :
             {std::pair{name, expected[k].name}, std::pair{name + 1, expected[k].desc}}) {
            // The leading line break ties the number to the start of a line, so "11:" cannot match
            // inside "111:". If the line is absent, replace throws out_of_range, and a gap in the
            // fixture cannot pass unnoticed.
            const std::string old_line = "\n" + std::to_string(number) + ":old label\n";
            text.replace(text.find(old_line), old_line.size(),
                         "\n" + std::to_string(number) + ":" + label + "\n");
        }
    }
    return text;
}

TEST(FlightPlanIcons, RouteIconsTakeTheFlightPlanBlocksAndLabels) {
    struct Case {
        int scenario;
        std::vector<ExpectedIcon> icons;
    };
    // The primary target has an empty description, so its second label line still exists but ends
    // after the colon, as in "18:" for the Allies.
    const Case cases[] = {
        {1,
         {{"Start", "Take-off and land here", 904},
          {"WP 1", "Waypoint", 901},
          {"WP 2", "Waypoint", 901},
          {"Patrol", "Cycle between the waypoints", 201},
          {"Patrol", "Cycle between the waypoints", 201},
          {"WP 5", "Waypoint", 901}}},
        {2,
         {{"Airfield", "Landing site", 904},
          {"WP 1", "Waypoint", 901},
          {"WP 2", "Waypoint", 901},
          {"Primary", "", 0},
          {"WP 4", "Waypoint", 901},
          {"WP 5", "Waypoint", 901}}},
    };
    for (const Case& c : cases) {
        for (const Side side : BOTH_SIDES) {
            SCOPED_TRACE(std::to_string(c.scenario) + " " + std::string(side_name(side)));
            World world;
            world.scenario = c.scenario;
            WorldRun run(world, 11);
            GenerationState& state = run.state;
            run_route(state, side);

            ASSERT_EQ(state.icons.size(), 6u);
            for (std::size_t k = 0; k < 6; ++k) {
                SCOPED_TRACE(k);
                const MCU_Icon& icon = state.icons[k];
                const int lcname = label_base(side) + 2 * static_cast<int>(k);
                // Index and label numbers are read from the template block, while id, colour and
                // line type are set for the route.
                EXPECT_EQ(icon.index, std::to_string(icon_index_base(side) + static_cast<int>(k)));
                EXPECT_TRUE(icon.targets.empty()) << "linked only by the icon chain";
                EXPECT_EQ(icon.icon_id, c.icons[k].id);
                EXPECT_EQ(icon.coals, side == Side::allied ? "[1]" : "[2]");
                EXPECT_EQ(icon.lcname, std::to_string(lcname));
                EXPECT_EQ(icon.lcdesc, std::to_string(lcname + 1));
                EXPECT_EQ(icon.ltype, 14);
                EXPECT_EQ(icon.color, (std::array<int, 3>{100, 0, 0}));
                // The primary target's icon marks the objective site's centre, not wp_3.
                const Position at = c.scenario == 2 && k == 3 ? world.pos_group : state.wp[k];
                EXPECT_EQ(icon.x, at.x);
                EXPECT_EQ(icon.z, at.z);
            }
            EXPECT_EQ(state.labels, relabelled(world, side, c.icons));
            // The air start's icon comes from the block after the sixth.
            std::size_t sixth = 0;
            // Steps from one "MCU_Icon" to the next until the sixth. The stored position is 10
            // characters past its start, beyond the word's own 8 characters, so the next search
            // finds the seventh block.
            for (int k = 0; k < 6; ++k) sixth = state.mission_fp.find("MCU_Icon", k == 0 ? 0 : sixth + 1);
            EXPECT_EQ(state.icon_search_position, sixth + 10);
            // The flight plan group is only read; the finished icons live in state.icons until
            // they are chained and written out.
            EXPECT_EQ(state.mission_fp, world.flight_plan(side));
        }
    }
}

TEST(FlightPlanIcons, AirStartIconIsTheSeventhBlock) {
    World world;
    WorldRun run(world, 2);
    GenerationState& state = run.state;
    run_route(state, Side::allied);
    // Must come after run_route, which leaves the search position behind the sixth block. The
    // label numbers then follow as 11 + 2 * 6 = 23 for the name and 24 for the empty description.
    add_route_icon(state, Side::allied, AIR_START_ICON, 1234.5, -20, AIR_START_ICON_LINE_TYPE);
    ASSERT_EQ(state.icons.size(), 7u);
    const MCU_Icon& icon = state.icons[6];
    EXPECT_EQ(icon.index, "207");
    EXPECT_EQ(icon.lcname, "23");
    EXPECT_EQ(icon.lcdesc, "24");
    EXPECT_EQ(icon.icon_id, 905);
    EXPECT_EQ(icon.ltype, 0);
    EXPECT_EQ(icon.x, 1234.5);
    EXPECT_EQ(icon.z, -20);
    EXPECT_NE(state.labels.find("\n23:Air Start\n24:\n"), std::string::npos);
}

TEST(FlightPlanIcons, ChainClosesTheRouteAndTheAirStartIconEndsIt) {
    for (const bool air_start : {false, true}) {
        SCOPED_TRACE(air_start ? "air start" : "runway start");
        World world;
        WorldRun run(world, 5);
        GenerationState& state = run.state;
        run_route(state, Side::allied);
        if (air_start) add_route_icon(state, Side::allied, AIR_START_ICON, 1, 2, AIR_START_ICON_LINE_TYPE);
        // Text that is already there has to stay in front, because the new icons are appended to
        // it.
        state.mission_icons = "earlier icons\n";
        chain_icons_and_place_detection(state, Side::allied);

        // The air start icon ends the chain with no target: written "[]", never a link to index 0.
        const std::vector<std::vector<std::string>> targets{{"202"}, {"203"}, {"204"}, {"205"}, {"206"}, {"201"}, {}};
        std::string expected = "earlier icons\n";
        // Ends the test before the loop could read past the seven target lists.
        ASSERT_EQ(state.icons.size(), air_start ? 7u : 6u);
        for (std::size_t k = 0; k < state.icons.size(); ++k) {
            // The sixth icon points back to 201 with or without an air start and so closes the
            // loop. The seventh has no link, and no other icon points to it.
            EXPECT_EQ(state.icons[k].targets, targets[k]) << "icon " << k;
            expected += state.icons[k].text();
        }
        if (air_start) {
            EXPECT_NE(state.icons.back().text().find("  Targets = [];\n"), std::string::npos);
        }
        EXPECT_EQ(state.mission_icons, expected);
        EXPECT_EQ(count_occurrences(state.mission_icons, "MCU_Icon"), state.icons.size());
        EXPECT_EQ(run.out.str(), air_start ? "Writing icons\n" : "");
    }
}

// ---- Flight detection --------------------------------------------------------------------------

TEST(FlightPlanDetection, PointAndZoneFollowTheStartAndTheRouteLength) {
    // Held as a std::string so that the comparisons with "in the air" look at the characters and
    // not at pointers.
    for (const std::string start : {"in the air", "on the runway", "on the ramp"}) {
        std::set<std::size_t> points;
        std::set<long long> zones;
        for (std::uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(start + " " + std::to_string(seed));
            World world;
            WorldRun run(world, seed);
            GenerationState& state = run.state;
            state.plane_start[Side::allied] = start;
            run_route(state, Side::allied);
            // Copied after the route is laid out, so the twin need not repeat the route's draws.
            // As a copy it does not advance the source that the next call uses.
            RandomSource twin = run.random;
            chain_icons_and_place_detection(state, Side::allied);

            // An air start takes wp_3 without a draw; otherwise one draw decides between wp_2 and
            // wp_3. The percentage is drawn after it, so its value depends on whether that draw
            // took place.
            const std::size_t point = start == "in the air" ? 3 : (twin.between(0, 1) == 0 ? 2 : 3);
            const auto percent = twin.between(5, 50);
            EXPECT_EQ(run.random.next(), twin.next());
            points.insert(point);
            // The zone is a whole percentage of the route length, rounded down. For a length of
            // 42444.8, 5 percent gives 2122 and 50 percent gives 21222.
            const auto zone =
                static_cast<long long>(std::floor(static_cast<double>(percent) * state.d_tgt / 100));
            zones.insert(zone);
            EXPECT_GE(zone, static_cast<long long>(0.05 * state.d_tgt) - 1);
            EXPECT_LE(zone, static_cast<long long>(0.5 * state.d_tgt));

            const std::string& flight = state.mission_blue_flight[Side::allied];
            const std::size_t detected = flight.find("FlightDetected");
            expect_pose_near(get_coords(flight, "FlightDetected"), state.wp[point], TOLERANCE);
            EXPECT_EQ(find_substr(flight, "Zone = ", ";", detected), std::to_string(zone));
            // The trigger and the near check behind it have to receive the same radius.
            EXPECT_EQ(find_substr(flight, "Zone = ", ";", flight.find("detection_near")),
                      std::to_string(zone));
            EXPECT_EQ(find_substr(flight, "Zone = ", ";"), "777") << "zones before the trigger stay";
        }
        const std::set<std::size_t> expected_points =
            start == "in the air" ? std::set<std::size_t>{3} : std::set<std::size_t>{2, 3};
        EXPECT_EQ(points, expected_points);
        // Several values must turn up across the 40 seeds; a fixed or hardly changing zone would
        // fail here.
        EXPECT_GT(zones.size(), 10u);
    }
}

TEST(FlightPlanDetection, DroppedDogfightFlightStaysEmpty) {
    World world;
    world.game_type = GameType::dogfight;
    WorldRun run(world, 8);
    GenerationState& state = run.state;
    run_route(state, Side::allied);
    // The text is emptied after the route is laid out, so there is no trigger block left. The call
    // must then do nothing: no error over the missing marker, no icons and no message.
    state.mission_blue_flight[Side::allied].clear();
    chain_icons_and_place_detection(state, Side::allied);
    EXPECT_EQ(state.mission_blue_flight[Side::allied], "");
    EXPECT_EQ(state.mission_icons, "");
    EXPECT_EQ(run.out.str(), "");
}

// ---- Templates that break the contract ---------------------------------------------------------

std::string replaced(std::string text, const std::string& old_text, const std::string& new_text) {
    // Changes only the first hit. It throws when there is none, so a case cannot go on with an
    // unbroken template after the fixture's wording has changed.
    const std::size_t at = text.find(old_text);
    if (at == std::string::npos) throw std::logic_error("fixture lacks " + old_text);
    return text.replace(at, old_text.size(), new_text);
}

TEST(FlightPlanErrors, BrokenTemplatesAreNamed) {
    struct Case {
        const char* name;
        std::function<void(World&, GenerationState&)> change;
        std::string message;
    };
    // The reference return type is needed: without it the lambda would return a copy, and a case's
    // change would never reach the state.
    const auto blue = [](GenerationState& state) -> std::string& {
        return state.mission_blue_flight[Side::allied];
    };
    const Case cases[] = {
        {"no attack timer",
         [&](World&, GenerationState& s) { blue(s) = replaced(blue(s), "attack_timer", "other_timer"); },
         "marker \"attack_timer\" not found in flight group \"Blue_flight_allied_2\""},
        {"attack timer without Time = 0",
         [&](World&, GenerationState& s) {
             blue(s) =
                 replaced(blue(s), "Time = 0;\n", "Time = 1;\n");  // take_off_timer's, before the marker
             blue(s) = replaced(blue(s), "Time = 0;\n", "Time = 2;\n");  // attack_timer's own
         },
         "\"Time = 0\" not found after \"attack_timer\" in flight group \"Blue_flight_allied_2\""},
        {"no area order after wp_3",
         [&](World&, GenerationState& s) {
             // Only the order behind wp_3 is broken. The early attack still holds "AttackArea =
             // 500", so the expected error shows that the search does not begin before the marker.
             const std::size_t target = blue(s).find("target_attack");
             blue(s) = blue(s).substr(0, target) +
                       replaced(blue(s).substr(target), "AttackArea = 500", "AttackArea = 300");
         },
         "\"AttackArea = 500\" not found after \"wp_3\" in flight group \"Blue_flight_allied_2\""},
        {"no wp_3", [&](World&, GenerationState& s) { blue(s) = replaced(blue(s), "\"wp_3\"", "\"wp_x\""); },
         "marker \"wp_3\" not found in flight group \"Blue_flight_allied_2\""},
        {"target on wp_0",
         [&](World&, GenerationState& s) {
             s.scenario[Side::allied] = Scenario::attack;  // a bombing run would lift the target to 1500
             // The height -1200 + 2000 gives 800, the height of the lifted wp_0, and x and z match
             // as well. The distance is then 0, and no unit vector can be formed.
             s.mission_objective[Side::allied][0] =
                 replaced(s.mission_objective[Side::allied][0],
                          "XPos = 80000.000;\n    YPos = 50.000;\n    ZPos = 90000.000",
                          "XPos = 50000.000;\n    YPos = -1200.000;\n    ZPos = 60000.000");
         },
         "the target point (wp_3) of flight group \"Blue_flight_allied_2\" lies on wp_0 (50000.000, 800.000, "
         "60000.000): the route has no direction"},
        {"five flight plan icons",
         [&](World& w, GenerationState& s) {
             // The state was loaded with seven icons, so the template is written again to carry
             // five.
             w.icons = 5;
             s.mission_template = w.flight_plan(Side::allied);
         },
         "template group \"Flight_Plan_allied\" holds 5 \"MCU_Icon\" blocks, too few for the route of side "
         "\"allied\": icon 6 is missing"},
        {"no flight plan group",
         [&](World&, GenerationState& s) { s.mission_template = "Group\n{\n  Name = \"Static\";\n}\n\n"; },
         "template group \"Flight_Plan_allied\" not found in the joined template"},
        {"missing label line",
         [&](World&, GenerationState& s) {
             // Number 13 is 11 + 2, the name label of the second icon. The line break in front
             // keeps the match at the start of a line.
             s.labels = replaced(s.labels, "\n13:old label", "\n99:old label");
         },
         "label 13 (LCName of icon block 2 of template group \"Flight_Plan_allied\") not found in the "
         "labels: no "
         "line begins with \"13:\""},
        {"no target block", [&](World&, GenerationState& s) { s.mission_objective[Side::allied][0] = ""; },
         "block \"primary_objective\" not found in objective 1 of side \"allied\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        WorldRun run(world, 1);
        GenerationState& state = run.state;
        c.change(world, state);
        EXPECT_EQ(error_of([&] { run_route(state, Side::allied); }), c.message);
    }
}

TEST(FlightPlanErrors, PatrolNeedsTwoPointsAndBombersTheirOrders) {
    struct Case {
        const char* name;
        GameType game_type;
        int scenario;
        std::size_t allied_patrols;
        std::string message;
    };
    const Case cases[] = {
        {"one patrol point", GameType::cooperative, 1, 1,
         "side \"allied\" patrols between two points, but the helper group \"Helpers_A\" holds 1 patrol "
         "point "
         "\"patrol_allied_<n>\""},
        {"no patrol point", GameType::cooperative, 1, 0,
         "side \"allied\" patrols between two points, but the helper group \"Helpers_A\" holds 0 patrol "
         "points "
         "\"patrol_allied_<n>\""},
        {"bombers without a ground-target order", GameType::dogfight, 2, 3,
         "\"AttackGTargets = 0\" not found after \"wp_3_3\" in flight group \"Bombers_AI_allied_1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.game_type = c.game_type;
        world.scenario = c.scenario;
        // Cuts the world's three points down to the first ones: 1 leaves patrol_allied_1, 0 leaves
        // none, and 3 changes nothing.
        world.allied_patrols.resize(c.allied_patrols);
        WorldRun run(world, 1);
        GenerationState& state = run.state;
        if (c.game_type == GameType::dogfight) {
            std::string& flight = state.mission_blue_flight[Side::allied];
            // Breaks the third order alone by working from its name onwards. The expected message
            // names wp_3_3, so the first two objectives must have got through.
            const std::size_t third = flight.find("attack_3");
            flight = flight.substr(0, third) +
                     replace_all(flight.substr(third), "AttackGTargets = 0", "AttackGTargets = 1");
        }
        EXPECT_EQ(error_of([&] { run_route(state, Side::allied); }), c.message);
    }
}

}  // namespace
}  // namespace sortiemill
