/*
 * Checks how objectives are chosen, placed and briefed for the two sides, using small mission
 * texts built in memory. A World holds the settings, variants and sites that a test may change,
 * and WorldRun renders them into a generation state with a seeded random source, so changes must
 * come before the run is built. Tests of the full flow call resolve_scenarios first and then run a
 * pass for a side, with the remaining target types and the first side's target carried over to the
 * next pass. Results are read from the state and from the printed progress lines. Where a result
 * depends on chance, tests repeat the draws on a twin source or collect the outcomes of many
 * seeds.
 */
#include "generator/objectives.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using namespace test;

// ---- Fixture texts in the game's layout --------------------------------------------------------

std::string icon_block(int depth, int index, const Position& pose, int label) {
    const int in = depth + 1;
    return block(depth, "MCU_Icon",
                 field(in, "Index", std::to_string(index)) + field(in, "Targets", "[]") + pose_fields(in, pose) +
                     field(in, "Enabled", "0") + field(in, "LCName", std::to_string(label)) +
                     field(in, "LCDesc", std::to_string(label + 1)));
}

// One objective variant of the template: its anchor, a second block 10 m north of it and an icon.
struct Variant {
    std::string type, side;
    int number = 1;
    bool anchor = true;
    bool wp1 = false;
};

// One helper site: its target point, one defence point and for "vehicles" a WP1 point.
struct Site {
    std::string type, side;
    int number = 1;
    Position target;
    bool has_target = true;
    bool wp1 = false;
    // Helper sites and template variants share this name pattern, but their numbers are drawn
    // separately, so variant 2 may well be placed on site 1.
    std::string name() const { return "objective_" + type + "_" + side + "_" + std::to_string(number); }
};

// The anchor is away from the origin and has a heading of its own, so a placement has to both move
// and turn the variant. On a site with heading 90 the anchor must end at 30 + 90 = 120.
const Position VARIANT_ANCHOR{1000, 5, 2000, 0, 30, 0};

// The offsets of this point and of the defence point are unequal, which keeps the centre of a site
// apart from its target. With the target at x 13000 and z 20000, WP1 is at 13300 and 19800 and the
// defence at 13100 and 20100, so the centre is at 13150 and 19950.
Position wp1_of(const Site& site) { return {site.target.x + 300, 0, site.target.z - 200, 0, 45, 0}; }
Position aaa_of(const Site& site) { return {site.target.x + 100, 0, site.target.z + 100, 0, 0, 0}; }

// The defaults are a valid mission: allied bombing against a bridge, axis attack against any
// target. A test changes just the part it is about, and the texts are rendered from the current
// fields at each call.
struct World {
    std::string map = "Moscow";
    std::string theatre = "WW2_EAST";
    GameType game_type = GameType::single;
    std::map<std::string, std::string> mission{
        {"scenario_allied", "2"},        {"scenario_axis", "3"},
        {"country_allied", "Russia"},    {"country_axis", "Germany"},
        {"mission_target_allied", "bridge"}, {"mission_target_axis", "any target"},
        {"plane_altitude_allied", "high"},   {"plane_altitude_axis", "low"}};
    // Ships are offered as a target although the default variants and sites know only boats. Tests
    // that compare placed names therefore have to map ships to boats.
    std::vector<std::string> target_types{"bridge", "train", "ships"};
    std::vector<Variant> variants;
    std::vector<Site> sites;

    // Two variants and two sites are made for each type and side. The number sets the ten
    // thousands of x, the type adds 0 to 3000 and the side sets z, so no two targets coincide:
    // bridge 2 is at x 20000 and vehicles 2 at x 23000.
    World() {
        int offset = 0;
        for (const std::string type : {"bridge", "train", "boats", "vehicles"}) {
            for (const std::string side : {"allied", "axis"}) {
                for (int n = 1; n <= 2; ++n) {
                    variants.push_back({type, side, n, true, type == "vehicles"});
                    const double x = 10000.0 * n + offset;
                    const double z = side == "allied" ? 20000.0 : 60000.0;
                    sites.push_back({type, side, n, Position(x, 10, z, 0, 90, 0), true, type == "vehicles"});
                }
            }
            offset += 1000;
        }
    }

    // Renders one top-level group for each type, holding the variants of both sides. Indices are
    // counted up across the whole text, so every block and group has its own.
    std::string template_text() const {
        std::string text;
        int index = 100;
        for (const std::string type : {"bridge", "train", "boats", "vehicles"}) {
            std::string members;
            for (const Variant& v : variants) {
                if (v.type != type) continue;
                const std::string name = "objective_" + type + "_" + v.side + "_" + std::to_string(v.number);
                std::string blocks;
                if (v.anchor) blocks += named_block(2, "Block", "primary_objective", ++index, VARIANT_ANCHOR);
                Position north = VARIANT_ANCHOR;
                north.x += 10;
                blocks += named_block(2, "Block", "north_block", ++index, north);
                if (v.wp1) blocks += named_block(2, "MCU_Waypoint", "WP1", ++index, {900, 0, 1900});
                blocks += icon_block(2, ++index, VARIANT_ANCHOR, 90);
                members += group(1, name, ++index, blocks);
            }
            // A type with no variants at all gets no group. Removing one side's variants keeps the
            // group, which is how the failure tests tell a missing variant from a missing group.
            if (!members.empty()) text += group(0, "Objectives_" + type, ++index, members);
        }
        return text;
    }

    // All sites go into a single group. The block names are the points that placement looks up:
    // primary_target for the anchor, AAA_1 for the defences and WP1 for vehicles.
    std::string helper_text() const {
        std::string members;
        int index = 500;
        for (const Site& site : sites) {
            std::string blocks;
            if (site.has_target) blocks += named_block(2, "Block", "primary_target", ++index, site.target);
            blocks += named_block(2, "Block", "AAA_1", ++index, aaa_of(site));
            if (site.wp1) blocks += named_block(2, "Block", "WP1", ++index, wp1_of(site));
            members += group(1, site.name(), ++index, blocks);
        }
        return group(0, "Helpers_A", 499, members);
    }
};

// Each side gets one defence group for the first objective and one for the second, told apart by
// the prefixes objective_ and objective2_. The guns start at the default position, so a gun found
// at a site must have been moved there.
std::string pool_text() {
    std::string text;
    int index = 700;
    for (const std::string side : {"allied", "axis"}) {
        std::string members;
        for (const std::string prefix : {"objective_", "objective2_"}) {
            const std::string name = prefix + side + "_1";
            const std::string gun = named_block(2, "Vehicle", "gun_" + name, ++index, {});
            members += group(1, name, ++index, gun);
        }
        text += group(0, "AAA_" + side, ++index, members);
    }
    return text;
}

// Timers of both sides' patrol and attack objectives, the objective counters and the two icons.
std::string logic_text() {
    std::string members;
    int index = 10;
    for (const std::string side : {"allied", "axis"}) {
        // The timers start at 50, a value between the 0 and 100 that a patrol pass writes, so a
        // timer still at 50 is known to be untouched.
        for (const std::string name : {"patrol_objective_", "attack_objective_"})
            members += named_block(1, "MCU_Timer", name + side, ++index, {}, {"Random = 50"});
        members += named_block(1, "MCU_Counter", "objective_total_" + side, ++index, {}, {"Counter = 2"});
    }
    // Icon 31 carries label 3 and icon 32 label 5, which LABELS names Objective_allied and
    // Objective_axis. These links tie an icon to its side, so the numbers here and in LABELS must
    // change together.
    members += icon_block(1, 31, {1, 2, 3, 0, 0, 0}, 3);
    members += icon_block(1, 32, {4, 5, 6, 0, 0, 0}, 5);
    return group(0, "Logic", 10, members);
}

const std::string LABELS = "0:Mission\n1:<name>\n3:Objective_allied\n4:desc\n5:Objective_axis\n6:desc\n";

// The map's section: its target lists, as the side panels offer them.
std::string map_section(const World& world) {
    std::string list;
    for (const std::string& type : world.target_types) list += (list.empty() ? "" : ", ") + ("\"" + type + "\"");
    return "[" + world.map + "]\ntargets_aircraft = [" + list + "]\ntargets_transports = [\"resupply\", \"rescue\"]\n";
}

// One generation state over the world's settings and texts.
struct WorldRun : test::GenerationFixture {
    WorldRun(const World& world, std::uint64_t seed)
        : GenerationFixture(test::mission_settings(world.mission) + map_section(world), seed) {
        state.mission_map = world.map;
        state.theatre = world.theatre;
        state.game_type = world.game_type;
        state.period = "A";
        state.time_new = "12:30";
        // The target list is given twice, in the settings text and here. This copy shrinks when a
        // configured target is taken out during placement, while the settings keep the full list.
        state.objective_types_map = world.target_types;
        for (const Side side : BOTH_SIDES)
            state.plane_altitude[side] =
                world.mission.at("plane_altitude_" + std::string(side_name(side)));
        state.mission_template = world.template_text();
        state.helper_group = world.helper_text();
        state.mission_AAA_all = pool_text();
        state.mission_logic = logic_text();
        state.labels = LABELS;
    }
};

// Opening, objectives, situation and altitude of one side, as the side loop runs them.
void run_pass(GenerationState& state, Side side) {
    open_side_pass(state, side);
    place_objectives(state, side);
    write_situation_and_altitude(state, side);
}

// Searches for the field from the marker onwards, because every timer has a field of the same
// name. The marker has to stand before the field in its block, as the block's name does.
std::string logic_value(const GenerationState& state, const std::string& marker, const std::string& field) {
    return find_substr(state.mission_logic, field, ";", state.mission_logic.find(marker));
}

// Compares positions exactly, so this works only for a target taken over unchanged from a site,
// not for one that was moved or recalculated. An unknown position throws, which fails the test at
// once.
const Site& site_at(const World& world, const Position& target) {
    for (const Site& site : world.sites)
        if (site.target == target) return site;
    throw GenerationError("no site at the position");
}

// ---- Scenarios and side order ------------------------------------------------------------------

TEST(ObjectiveScenarios, SideOrderFollowsTheAlliedPatrol) {
    struct Case {
        std::string allied, axis;
        Side first;
    };
    // An allied patrol puts the axis first, even when the axis flies a patrol too, as in 1/1. An
    // axis patrol has no such effect: 3/1 and 5/1 still begin with the allied side.
    const Case cases[] = {{"2", "3", Side::allied}, {"1", "2", Side::axis}, {"1", "1", Side::axis},
                          {"3", "1", Side::allied}, {"5", "1", Side::allied}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.allied + "/" + c.axis);
        World world;
        world.mission["scenario_allied"] = c.allied;
        world.mission["scenario_axis"] = c.axis;
        WorldRun run(world, 1);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        EXPECT_EQ(state.side_first, c.first);
        EXPECT_EQ(state.side_second, opposite(c.first));
        EXPECT_EQ(scenario_code(state.scenario[Side::allied]), std::stoi(c.allied));
        EXPECT_FALSE(state.random_config[Side::allied] || state.random_config[Side::axis]);
        // With no random side the plane choice stays empty; the next test shows it becoming "Any"
        // for both colours as soon as one side is random.
        EXPECT_EQ(state.plane_blue_c, "");
        EXPECT_EQ(run.out.str(), "Scenarios in this map [0, 1, 2, 3]\n");
    }
}

TEST(ObjectiveScenarios, RandomSideDrawsPatrolBombingOrAttackNeverTransport) {
    std::set<int> drawn;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        World world;
        // This map's printed list includes 5, so the absence of transport among the draws is not
        // due to the map lacking it.
        world.map = "Stalingrad";
        world.mission["scenario_allied"] = "5";
        world.mission["scenario_axis"] = "0";
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        ASSERT_EQ(run.out.str(), "Scenarios in this map [0, 1, 2, 3, 5]\n");
        EXPECT_EQ(state.scenario[Side::allied], Scenario::transport);
        EXPECT_FALSE(state.random_config[Side::allied]);
        EXPECT_TRUE(state.random_config[Side::axis]);
        EXPECT_EQ(state.plane_blue_c, "Any");
        EXPECT_EQ(state.plane_red_c, "Any");
        drawn.insert(scenario_code(state.scenario[Side::axis]));
    }
    // Comparing the whole set checks two things at once: each of the three scenarios turns up
    // within the 120 seeds, and nothing else does.
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

// ---- Pass opening ------------------------------------------------------------------------------

TEST(ObjectivePassOpening, PrintsCountryScenarioTimeAndObjectiveCount) {
    World world;
    world.mission["scenario_allied"] = "1";
    WorldRun run(world, 1);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    // Drops the line that resolve_scenarios printed, so that the comparison below covers the
    // output of the pass opening alone.
    run.out.str("");
    open_side_pass(state, Side::allied);
    EXPECT_EQ(run.out.str(), "Country: 101 (Russia)\nScenario allied : 1\nTime of day: 12:30\n"
                         "Number of objectives: 2\n");
    EXPECT_EQ(state.country_flight[Side::allied], "101");
    EXPECT_EQ(state.nobj[Side::allied], 2);
    // A patrol makes its own timer certain at 100 and rules out the attack timer with 0. An attack
    // leaves both at the 50 they had in the logic text, as the axis part below shows.
    EXPECT_EQ(logic_value(state, "patrol_objective_allied", "Random = "), "100");
    EXPECT_EQ(logic_value(state, "attack_objective_allied", "Random = "), "0");
    EXPECT_EQ(logic_value(state, "objective_total_allied", "Counter = "), "2");

    run.out.str("");
    open_side_pass(state, Side::axis);  // attack: the axis switches stay
    EXPECT_EQ(run.out.str(), "Country: 201 (Germany)\nScenario axis : 3\nTime of day: 12:30\n"
                         "Number of objectives: 2\n");
    EXPECT_EQ(logic_value(state, "patrol_objective_axis", "Random = "), "50");
    EXPECT_EQ(logic_value(state, "attack_objective_axis", "Random = "), "50");
}

TEST(ObjectivePassOpening, DogfightHasThreeObjectivesCountedInTheLogic) {
    World world;
    world.game_type = GameType::dogfight;
    world.theatre = "WW1";
    world.mission["country_allied"] = "France WW1";
    WorldRun run(world, 1);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    open_side_pass(state, Side::allied);
    EXPECT_EQ(state.nobj[Side::allied], 3);
    EXPECT_EQ(state.country_flight[Side::allied], "301");
    EXPECT_EQ(logic_value(state, "objective_total_allied", "Counter = "), "3");
    // Only the allied pass was opened, so the axis counter must keep the 2 from the logic text.
    // The 3 on the allied side shows that the counter is really written, since 2 would also be its
    // starting value.
    EXPECT_EQ(logic_value(state, "objective_total_axis", "Counter = "), "2");
}

// ---- Objective types and placement -------------------------------------------------------------

TEST(ObjectivePlacement, ProgressLinesAndDrawsFollowTheFixedOrder) {
    for (std::uint64_t seed : {3u, 7u, 11u}) {
        SCOPED_TRACE(seed);
        World world;
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        open_side_pass(state, Side::allied);
        run.out.str("");
        place_objectives(state, Side::allied);

        // The same draws from a twin source: the types (the first replaced by the configured
        // target), then per objective the variant and the site.
        RandomSource twin(seed);
        const std::vector<std::string> left{"train", "ships"};
        // Two types are drawn from the two left after the bridge was removed, and the first is
        // overridden by the configured target. The drawn numbers count from 1: a sample of 2, 1
        // has 1 in second place, which is left[0], the train.
        const std::string second = left[static_cast<std::size_t>(twin.sample(2, 2)[1] - 1)];
        const std::string placed_second = second == "ships" ? "boats" : second;
        std::string expected;
        for (const std::string& type : {std::string("bridge"), placed_second}) {
            // The variant is drawn before the site, for one objective after the other. Swapping
            // the two draws would keep the ranges but change the mission that a given seed gives.
            const auto variant = twin.between(1, 2);
            const auto site = twin.between(1, 2);
            expected += "Objective type: " + type + "\nObjective id: objective_" + type + "_allied_" +
                        std::to_string(variant) + "\nObjective location index:  " + std::to_string(site) + "\n";
        }
        EXPECT_EQ(run.out.str(), expected);
        // The list of types keeps "ships" as drawn, while the printed and placed name is "boats".
        EXPECT_EQ(state.objective_types, (std::vector<std::string>{"bridge", second}));
        EXPECT_EQ(state.objective_type, "bridge");
        // The configured target is gone from the shared list after placement, so the side
        // processed next cannot draw it either.
        EXPECT_EQ(state.objective_types_map, left);

        // These two draws continue the twin's sequence right after placement, the situation text
        // first and the altitude second.
        const auto situation = twin.between(0, 1);
        const auto extra = twin.between(0, 300);
        write_situation_and_altitude(state, Side::allied);
        const std::string situations[] = {
            "After yesterday's successful bridge attack, the enemy has built a replacement pontoon bridge.",
            "River crossings are priority targets for disrupting enemy communications."};
        EXPECT_EQ(state.mission_objective_desc[Side::allied],
                  "<b>Situation: </b>" + situations[situation] +
                      "<br><b>Your orders: </b>Complete the bridge objective as marked on the map. A "
                      "secondary objective is also shown on the map.<br>");
        // The high band starts at 3250 and is scaled by 1.6 in this theatre, so a draw of 100
        // gives 3350 * 1.6 = 5360.
        EXPECT_DOUBLE_EQ(state.altitude_target, (3250.0 + static_cast<double>(extra)) * 1.6);
    }
}

TEST(ObjectivePlacement, ConfiguredTargetLeadsAndIsNeverDrawnAgain) {
    std::set<std::string> second_types;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        World world;
        world.mission["scenario_axis"] = "0";
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        // The axis scenario is random here and can become a patrol, but the allied side flies no
        // patrol and so stays first. The checks on the axis pass rely on that order.
        ASSERT_EQ(state.side_first, Side::allied);
        run_pass(state, Side::allied);
        ASSERT_EQ(state.objective_types.size(), 2u);
        EXPECT_EQ(state.objective_types[0], "bridge");
        EXPECT_NE(state.objective_types[1], "bridge");
        second_types.insert(state.objective_types[1]);
        run_pass(state, Side::axis);
        ASSERT_EQ(state.objective_types.size(), 2u);
        EXPECT_NE(state.objective_types[0], state.objective_types[1]);
        // The bridge was taken by the allied side, so the axis, which accepts any target, is left
        // with just train and ships for its two objectives.
        for (const std::string& type : state.objective_types) EXPECT_NE(type, "bridge");
    }
    EXPECT_EQ(second_types, (std::set<std::string>{"train", "ships"}));
}

TEST(ObjectivePlacement, AnyTargetDrawsBothTypesAndKeepsTheList) {
    std::set<std::string> firsts;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        World world;
        world.mission["mission_target_allied"] = "any target";
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        run_pass(state, Side::allied);
        ASSERT_EQ(state.objective_types.size(), 2u);
        EXPECT_NE(state.objective_types[0], state.objective_types[1]);
        firsts.insert(state.objective_types[0]);
        // Without a configured target nothing is removed, so the next side can draw from the full
        // list again.
        EXPECT_EQ(state.objective_types_map, world.target_types);
    }
    EXPECT_EQ(firsts, (std::set<std::string>{"bridge", "train", "ships"}));
}

TEST(ObjectivePlacement, ShipsWithoutShipSitesArePlacedAsBoatsButBriefedAsShips) {
    World world;
    world.mission["mission_target_allied"] = "ships";
    WorldRun run(world, 5);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    run_pass(state, Side::allied);
    EXPECT_EQ(state.objective_types[0], "ships");
    EXPECT_NE(run.out.str().find("Objective type: boats\nObjective id: objective_boats_allied_"), std::string::npos);
    // The position is that of the group's own name: "Group" and "{" with their line ends take 8
    // characters and the indent 2 more, which makes 10. A match further in would mean a nested
    // block.
    EXPECT_EQ(state.mission_objective[Side::allied][0].find("Name = \"objective_boats_allied_"), 10u);
    EXPECT_NE(state.mission_objective_desc[Side::allied].find("Complete the ships objective"), std::string::npos);

    // A helper group that does hold ship sites asks for the ships objectives themselves.
    world.sites.push_back({"ships", "allied", 1, Position(1, 2, 3)});
    WorldRun again(world, 5);
    GenerationState& with_ships = again.state;
    resolve_scenarios(with_ships);
    open_side_pass(with_ships, Side::allied);
    EXPECT_EQ(error_of([&] { place_objectives(with_ships, Side::allied); }),
              "template group \"Objectives_ships\" not found in the joined template");
}

TEST(ObjectivePlacement, VariantAnchorLandsOnTheSiteAndTheLogicIconOnItsCentre) {
    World world;
    world.mission["mission_target_allied"] = "vehicles";
    // The configured target must be among the offered types, and leaving out ships keeps the
    // second objective free of the change to boats.
    world.target_types = {"vehicles", "bridge", "train"};
    WorldRun run(world, 9);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    open_side_pass(state, Side::allied);
    place_objectives(state, Side::allied);

    const std::string& placed = state.mission_objective[Side::allied][0];
    // Two objectives have been placed by now, yet the main target, the group centre and the logic
    // icon must still belong to the first one.
    ASSERT_TRUE(state.L_main[Side::allied].has_value());
    const Site& site = site_at(world, *state.L_main[Side::allied]);
    const Position anchor = get_coords(placed, "primary_objective");
    EXPECT_NEAR(anchor.x, site.target.x, 1e-3);
    EXPECT_NEAR(anchor.y, site.target.y, 1e-3);
    EXPECT_NEAR(anchor.z, site.target.z, 1e-3);
    EXPECT_NEAR(anchor.ry, VARIANT_ANCHOR.ry + site.target.ry, 1e-2);
    const Position north = get_coords(placed, "north_block");
    // The distance to the anchor is compared instead of the direction, since the variant was
    // turned as a whole. A distance still at 10 shows that its blocks moved together.
    EXPECT_NEAR(std::hypot(north.x - anchor.x, north.z - anchor.z), 10.0, 1e-2);
    // WP1 is the exception: it takes the site's own pose with heading 45 and does not turn with
    // the variant, hence the exact comparison.
    EXPECT_EQ(get_coords(placed, "WP1"), wp1_of(site));  // the site's full pose

    // The helper subgroup's centre: its target, defence and WP1 points.
    const Position aaa = aaa_of(site), wp1 = wp1_of(site);
    // The centre is the middle between the smallest and largest value on each axis, not the mean
    // of the three points. For y, with heights 10, 0 and 0, that is 5, where a mean would give
    // 3.3.
    const Position centre((std::min({site.target.x, aaa.x, wp1.x}) + std::max({site.target.x, aaa.x, wp1.x})) / 2,
                          (std::min({site.target.y, aaa.y, wp1.y}) + std::max({site.target.y, aaa.y, wp1.y})) / 2,
                          (std::min({site.target.z, aaa.z, wp1.z}) + std::max({site.target.z, aaa.z, wp1.z})) / 2);
    EXPECT_EQ(state.pos_group, centre);
    EXPECT_EQ(get_coords(state.mission_logic, "Index = 31"), centre);
    EXPECT_EQ(get_coords(state.mission_logic, "Index = 32"), Position(4, 5, 6));  // the axis icon stays

    // The first two objectives' defences, each on its site's AAA_1 point.
    const Position gun = get_coords(state.mission_AAA, "gun_objective_allied_1");
    EXPECT_NEAR(gun.x, aaa.x, 1e-3);
    EXPECT_NEAR(gun.z, aaa.z, 1e-3);
    EXPECT_NE(state.mission_AAA.find("gun_objective2_allied_1"), std::string::npos);
    // The pool holds defences of both sides, so this makes sure that none of the other side's were
    // copied along.
    EXPECT_EQ(state.mission_AAA.find("axis"), std::string::npos);
}

TEST(ObjectivePlacement, DogfightPlacesThreeObjectivesTheThirdWithoutDefences) {
    World world;
    world.game_type = GameType::dogfight;
    world.mission["mission_target_allied"] = "any target";
    WorldRun run(world, 4);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    run_pass(state, Side::allied);
    EXPECT_EQ(std::set<std::string>(state.objective_types.begin(), state.objective_types.end()),
              (std::set<std::string>{"bridge", "train", "ships"}));
    for (const std::string& objective : state.mission_objective[Side::allied])
        EXPECT_EQ(objective.rfind("Group\n{\n  Name = \"objective_", 0), 0u);
    // Counts the defence groups alone: the guns inside have names beginning with gun_, which this
    // text does not match.
    EXPECT_EQ(count_occurrences(state.mission_AAA, "Name = \"objective"), 2u);
}

// The primary objective of the side processed second goes to the site nearest to the other side's
// primary target, in three dimensions, the lowest number winning a tie.
TEST(ObjectivePlacement, SecondSidePrimarySiteIsTheNearestToTheFirstSideTarget) {
    const Position enemy(50000, 0, 50000);
    struct Case {
        const char* what;
        Position site2, site3;
        int expected;
    };
    // Site 1 is 3000 away in every case. In the last case site 2 is only 1500 away on the ground,
    // but with the height it is about 2121, so site 3 at 2000 wins.
    const Case cases[] = {
        {"tie goes to the lower number", {50000, 0, 52000}, {48000, 0, 50000}, 2},
        {"nearer higher number", {50000, 0, 52500}, {48000, 0, 50000}, 3},
        {"height counts", {50000, 1500, 51500}, {48000, 0, 50000}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        std::erase_if(world.sites, [](const Site& s) { return s.type == "bridge" && s.side == "allied"; });
        world.sites.push_back({"bridge", "allied", 1, Position(53000, 0, 50000)});
        world.sites.push_back({"bridge", "allied", 2, c.site2});
        world.sites.push_back({"bridge", "allied", 3, c.site3});
        for (std::uint64_t seed = 1; seed <= 5; ++seed) {
            WorldRun run(world, seed);
            GenerationState& state = run.state;
            resolve_scenarios(state);
            // Setting the axis target by hand is enough to make the allied pass act as the second
            // one, although the scenarios put the allied side first.
            state.L_main[Side::axis] = enemy;
            open_side_pass(state, Side::allied);
            run.out.str("");
            place_objectives(state, Side::allied);
            // The text that follows the number ties the match to the first objective, because the
            // last one printed has no further objective line after it. Several seeds show that the
            // choice does not depend on the draw.
            EXPECT_NE(run.out.str().find("Objective location index:  " + std::to_string(c.expected) +
                                     "\nObjective type: "),
                      std::string::npos)
                << run.out.str();
        }
    }
}

TEST(ObjectivePlacement, AlliedPatrolGoesSecondNearTheAxisTarget) {
    World world;
    world.mission["scenario_allied"] = "1";
    world.mission["scenario_axis"] = "2";
    world.mission["mission_target_axis"] = "train";
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        ASSERT_EQ(state.side_first, Side::axis);
        run_pass(state, Side::axis);
        // The axis target is known only after the axis pass, and the allied pass measures from it.
        const Position enemy = *state.L_main[Side::axis];
        run_pass(state, Side::allied);

        const std::string type = state.objective_types[0] == "ships" ? "boats" : state.objective_types[0];
        double best = 1e30;
        Position nearest;
        for (const Site& site : world.sites) {
            if (site.type != type || site.side != "allied") continue;
            const double distance = (site.target - enemy).mag();
            // The strict comparison keeps the earlier site on a tie, and sites are listed in
            // rising number, so this follows the same rule as the placement.
            if (distance < best) best = distance, nearest = site.target;
        }
        EXPECT_EQ(*state.L_main[Side::allied], nearest);
    }
}

// ---- Failures ----------------------------------------------------------------------------------

TEST(ObjectiveFailures, NameWhatIsMissingAndWhere) {
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        std::string message;
    };
    // Removes number 2 of the bridge variants and sites, so the draw can only give number 1 and
    // the message can name it in full. The vehicles cases leave both numbers in place and end
    // their expected text before the number.
    const auto only_one_bridge = [](World& world) {
        std::erase_if(world.variants, [](const Variant& v) { return v.type == "bridge" && v.number == 2; });
        std::erase_if(world.sites, [](const Site& s) { return s.type == "bridge" && s.number == 2; });
    };
    const Case cases[] = {
        {"too few types", [](World& w) { w.target_types = {"bridge", "train"}; },
         "side \"allied\" needs 2 objective types, but the target types of map \"Moscow\" "
         "(\"targets_aircraft\") have only 1 left after the configured targets were removed: \"train\""},
        {"no group",
         [](World& w) {
             w.mission["mission_target_allied"] = "armor";
             // The type is added to the offered targets so that it passes the settings check and
             // fails only when its template group is looked up.
             w.target_types.push_back("armor");
         },
         "template group \"Objectives_armor\" not found in the joined template"},
        {"target not offered", [](World& w) { w.mission["mission_target_allied"] = "the moon"; },
         "settings key \"mission_target_allied\" in section [MISSION] has the value \"the moon\"; allowed: "
         "\"bridge\", \"train\", \"ships\", \"any target\", \"resupply\", \"rescue\""},
        {"no variant",
         [](World& w) { std::erase_if(w.variants, [](const Variant& v) { return v.type == "bridge" && v.side == "allied"; }); },
         "no variant \"objective_bridge_allied_<n>\" in template group \"Objectives_bridge\" of the joined template"},
        {"no site",
         [](World& w) { std::erase_if(w.sites, [](const Site& s) { return s.type == "bridge" && s.side == "allied"; }); },
         "no helper site \"objective_bridge_allied_<n>\" in the helper group \"Helpers_A\""},
        {"no anchor",
         [&](World& w) {
             only_one_bridge(w);
             for (Variant& v : w.variants) v.anchor = v.type != "bridge";
         },
         "block \"primary_objective\" not found in variant \"objective_bridge_allied_1\" of template group "
         "\"Objectives_bridge\""},
        {"no target point",
         [&](World& w) {
             only_one_bridge(w);
             for (Site& s : w.sites) s.has_target = s.type != "bridge";
         },
         "helper point \"primary_target\" not found in helper subgroup \"objective_bridge_allied_1\""},
        {"vehicles site without WP1",
         [](World& w) {
             w.mission["mission_target_allied"] = "vehicles";
             w.target_types.push_back("vehicles");
             for (Site& s : w.sites) s.wp1 = false;
         },
         "helper point \"WP1\" not found in helper subgroup \"objective_vehicles_allied_"},
        {"vehicles variant without WP1",
         [](World& w) {
             w.mission["mission_target_allied"] = "vehicles";
             w.target_types.push_back("vehicles");
             for (Variant& v : w.variants) v.wp1 = false;
         },
         "block \"WP1\" not found in variant \"objective_vehicles_allied_"},
        {"country", [](World& w) { w.mission["country_allied"] = "France WW1"; },
         "settings key \"country_allied\" in section [MISSION] has the value \"France WW1\"; allowed: \"Russia\" "
         "(the countries of the side \"allied\" in the theatre \"WW2_EAST\")"},
        {"altitude", [](World& w) { w.mission["plane_altitude_allied"] = "stratosphere"; },
         "settings key \"plane_altitude_allied\" in section [MISSION] has the value \"stratosphere\"; "
         "allowed: \"low\", \"medium\", \"high\""},
        {"scenario", [](World& w) { w.mission["scenario_allied"] = "two"; },
         "settings key \"scenario_allied\" in section [MISSION]: \"two\" is not"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World world;
        c.change(world);
        WorldRun run(world, 2);
        GenerationState& state = run.state;
        const std::string message = error_of([&] {
            resolve_scenarios(state);
            run_pass(state, Side::allied);
        });
        // Only the beginning of the message is compared, which lets a case stop where the rest
        // varies or does not matter.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << message;
    }
}

TEST(ObjectiveFailures, TypeWithoutSituationTexts) {
    World world;
    WorldRun run(world, 1);
    GenerationState& state = run.state;
    resolve_scenarios(state);
    state.objective_type = "depot";
    // The briefing step also needs a primary objective with an anchor. Supplying one here leaves
    // the unknown type as the reason for the failure.
    state.mission_objective[Side::allied][0] = world.template_text();
    EXPECT_EQ(error_of([&] { write_situation_and_altitude(state, Side::allied); }),
              "objective type \"depot\" has no situation texts for the briefing");
}

// ---- Situation and altitude --------------------------------------------------------------------

TEST(ObjectiveSituation, PatrolOrdersAndTargetAltitude) {
    World world;
    world.mission["scenario_allied"] = "1";
    const std::string situations[] = {
        "Enemy air activity has increased recently. We have to protect our air space.",
        "The best way to protext our bombers is to fly offensive patrols."};
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        WorldRun run(world, seed);
        GenerationState& state = run.state;
        resolve_scenarios(state);
        open_side_pass(state, Side::allied);
        place_objectives(state, Side::allied);
        // Copying the source after placement continues from its present place, so the earlier
        // draws need not be repeated. The copy must be taken before the briefing step uses up the
        // same values.
        RandomSource twin = run.random;
        const auto situation = twin.between(0, 1);
        write_situation_and_altitude(state, Side::allied);
        EXPECT_EQ(state.mission_objective_desc[Side::allied],
                  "<b>Situation: </b>" + situations[situation] +
                      "<br><b>Your orders: </b>Patrol the lines between the two waypoints indicated on the map.<br>");
        const Position anchor = get_coords(state.mission_objective[Side::allied][0], "primary_objective");
        // The waypoint lies over the anchor and keeps its angles, but its height is the drawn
        // altitude and not that of the ground target.
        EXPECT_EQ(state.wp_target, Position(anchor.x, state.altitude_target, anchor.z, anchor.rx, anchor.ry, anchor.rz));
    }
}

TEST(ObjectiveSituation, AltitudeBandsAndTheirTopValues) {
    // A seed whose altitude draw (after the situation draw) is the top of the range.
    std::uint64_t top_seed = 0;
    // Seeds are tried until one gives 300 as its second draw. The discarded first draw stands for
    // the situation text, so the order must match that in write_situation_and_altitude.
    for (std::uint64_t seed = 1; top_seed == 0; ++seed) {
        RandomSource twin(seed);
        twin.between(0, 1);
        if (twin.between(0, 300) == 300) top_seed = seed;
    }
    struct Case {
        std::string band, theatre;
        double low, high;
    };
    // A band spans 300 units from its base, scaled by 1.6 in the WW2 theatres: low begins at 450,
    // so WW1 gives 450 to 750 and WW2 gives 720 to 1200.
    const Case cases[] = {{"low", "WW2_EAST", 720, 1200},   {"medium", "WW2_WEST", 2880, 3360},
                          {"high", "WW2_EAST", 5200, 5680}, {"low", "WW1", 450, 750},
                          {"medium", "WW1", 1800, 2100},    {"high", "WW1", 3250, 3550}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.band + " " + c.theatre);
        for (std::uint64_t seed = top_seed; seed < top_seed + 40; ++seed) {
            World world;
            world.theatre = c.theatre;
            world.mission["plane_altitude_allied"] = c.band;
            WorldRun run(world, seed);
            GenerationState& state = run.state;
            // The earlier steps are skipped and their results set by hand, so the briefing's two
            // draws are the first ones from the seed, as the search for top_seed assumes.
            state.scenario[Side::allied] = Scenario::bombing;
            state.objective_type = "train";
            state.mission_objective[Side::allied][0] = world.template_text();
            write_situation_and_altitude(state, Side::allied);
            EXPECT_GE(state.altitude_target, c.low);
            EXPECT_LE(state.altitude_target, c.high);
            if (seed == top_seed) {
                EXPECT_DOUBLE_EQ(state.altitude_target, c.high);
            }
        }
    }
}

// ---- Visibility of the objective icons ---------------------------------------------------------

TEST(ObjectiveIcons, RevealSwitchesOnEveryIconOfThePlacedObjectives) {
    // The group has an Enabled field of its own ahead of the icons. It must stay 0, which shows
    // that the search starts at an icon and not at the top of the text.
    const std::string objective =
        "Group\n{\n  Name = \"o\";\n  Enabled = 0;\n"
        "  MCU_Icon\n  {\n    Index = 1;\n    Enabled = 0;\n  }\n\n"
        "  MCU_Icon\n  {\n    Index = 2;\n  }\n\n"  // without a field of its own: the next one changes
        "  MCU_Icon\n  {\n    Index = 3;\n    Enabled = 0;\n  }\n\n}\n\n";
    const std::string revealed =
        "Group\n{\n  Name = \"o\";\n  Enabled = 0;\n"
        "  MCU_Icon\n  {\n    Index = 1;\n    Enabled = 1;\n  }\n\n"
        "  MCU_Icon\n  {\n    Index = 2;\n  }\n\n"
        "  MCU_Icon\n  {\n    Index = 3;\n    Enabled = 1;\n  }\n\n}\n\n";
    for (const bool visible : {false, true}) {
        SCOPED_TRACE(visible);
        World world;
        WorldRun run(world, 1);
        GenerationState& state = run.state;
        state.enemy_objective_visible = visible;
        // The two counts differ so that each side is seen to use its own: the second allied
        // objective changes, while the second axis one, with the same text, does not.
        state.nobj[Side::allied] = 2;
        state.nobj[Side::axis] = 1;
        state.mission_objective[Side::allied] = {objective, objective, objective};
        state.mission_objective[Side::axis] = {objective, objective, ""};
        reveal_objective_icons(state);
        const std::string& changed = visible ? revealed : objective;
        EXPECT_EQ(state.mission_objective[Side::allied][0], changed);
        EXPECT_EQ(state.mission_objective[Side::allied][1], changed);
        EXPECT_EQ(state.mission_objective[Side::allied][2], objective);  // beyond nobj
        EXPECT_EQ(state.mission_objective[Side::axis][0], changed);
        EXPECT_EQ(state.mission_objective[Side::axis][1], objective);
    }
}

}  // namespace
}  // namespace sortiemill
