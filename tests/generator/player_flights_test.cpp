/*
 * Checks how one side's two player flights are taken from a template and given their aircraft,
 * airfield, skill, counts, skins and payload. The texts are built in memory: a World holds
 * settings, aircraft lists and flight shapes, a FlightRun puts them into a generation state, and
 * build runs the first two generator steps on it for one side. Tests alter a few World members
 * before build, then read the state's texts, the progress output or the error message. Winter
 * skins, cruise speed, fuel and the dropping of flights are later steps that a test calls itself
 * after build. Expected numbers follow from the fixture's positions, indices and counts, so a
 * change to a fixture helper also changes expectations far below it.
 */
#include "generator/player_flights.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "data/planes.h"
#include "support/checks.h"
#include "support/generation_fixture.h"
#include "support/mission_texts.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/placement.h"

namespace sortiemill {
namespace {

using namespace test;

// ---- Fixture texts in the game's layout --------------------------------------------------------

std::string waypoint(const std::string& name, int index, const Position& pose) {
    // The speed of 300 is neither of the two values (375 and 400) that the cruise speed test
    // expects, so a waypoint that set_cruise_speed passed over shows there.
    return mcu(1, "MCU_Waypoint", name, index, pose,
               field(2, "Area", "1000") + field(2, "Speed", "300") + field(2, "Priority", "1"));
}

// A flight group: aircraft "<prefix>1" .. with their entities, then its waypoints and logic. The
// aircraft stand 10 m apart north of "land_waypoint".
struct FlightShape {
    std::string name;
    std::string prefix;
    std::string plane_id;
    int aircraft = 4;
    // Start of the indices that text() hands out. A flight of four with a route takes 20 of them:
    // 8 for the aircraft, 1 for "land_waypoint", 6 for the route, 4 for the logic blocks and 1 for
    // the group itself. That fits the steps of 100 that World leaves between flights.
    int first_index = 1000;
    // Pose of "land_waypoint", or of wp_0 in a dogfight flight. The aircraft take over its height
    // and its heading of 30, and the move test looks for that heading again once the flight stands
    // on its airfield.
    Position land{5000, 50, 6000, 0, 30, 0};
    bool route = true;               // wp_0 .. wp_5 and the Blue flight's logic blocks
    bool dogfight = false;           // wp_0 only, no "land_waypoint"
    // When set, it must hold at least `aircraft` names, because text() reads names[n - 1] for each
    // aircraft.
    std::vector<std::string> names;  // aircraft names other than "<prefix><n>"
    // Aircraft are numbered from 1, so the default 0 matches none of them and all get their
    // entity.
    int without_entity = 0;          // number of an aircraft left without its entity
    std::string desc;

    std::string text() const {
        std::string members;
        int index = first_index;
        for (int n = 1; n <= aircraft; ++n) {
            const std::string aircraft_name = names.empty() ? prefix + std::to_string(n) : names[n - 1];
            const Position pose(land.x + 10 * n, land.y, land.z, 0, land.ry, 0);
            members += test::aircraft(1, aircraft_name, index, plane_id, pose, n != without_entity);
            // Aircraft n gets the index first_index + 2 * (n - 1). With first_index 1100, "Blue 3"
            // has 1104, the number that the test of a missing entity expects in its message.
            index += 2;
        }
        // The second waypoint makes a turn of the flight visible: it starts 1000 m from wp_0 along
        // x, and after a quarter turn about wp_0 the same distance lies along z.
        if (dogfight) {
            members += waypoint("wp_0", index++, land);
            members += waypoint("wp_1", index++, Position(land.x + 1000, land.y, land.z));
        } else {
            members += waypoint("land_waypoint", index++, land);
        }
        // A routed flight has seven waypoints in all, "land_waypoint" and wp_0 to wp_5, and the
        // cruise speed test counts on that number.
        if (route) {
            for (int i = 0; i < 6; ++i)
                members += waypoint("wp_" + std::to_string(i), index++, Position(1000.0 * i, 500, 0));
            members += mcu(1, "MCU_CheckZone", "check_bomber_present", index++, land, field(2, "Zone", "500"));
            members += mcu(1, "MCU_Timer", "take_off_timer", index++, land,
                           field(2, "Time", "30") + field(2, "Random", "100"));
            members +=
                mcu(1, "MCU_Timer", "Airspawn", index++, land, field(2, "Time", "1") + field(2, "Random", "0"));
            members += mcu(1, "MCU_CheckZone", "FlightDetected", index++, land, field(2, "Zone", "1000"));
        }
        // The group gets the index after its last member. `desc` becomes part of the flight's
        // text, so a type id or a "Blue " in it is found by the same searches as those in the
        // aircraft; two tests use this.
        return group(0, name, index, members, desc);
    }
};

FlightShape flight_spec(const std::string& name, const std::string& prefix, const std::string& plane_id,
                       int aircraft, int first_index) {
    // What is not passed keeps its default: a route, the common landing pose and an entity for
    // each aircraft. World changes `route` and `dogfight` afterwards for the flights that differ.
    FlightShape shape;
    shape.name = name;
    shape.prefix = prefix;
    shape.plane_id = plane_id;
    shape.aircraft = aircraft;
    shape.first_index = first_index;
    return shape;
}

std::string spawn_group(const std::string& name, const std::string& airfield, int index) {
    // The template's single plane and its start mode 2 are there to be replaced. A case that
    // expects another list, such as he111h6 alone, or another mode, fails if either is left
    // standing.
    const std::string planes =
        block(3, "Plane",
              field(4, "StartInAir", "2") +
                  field(4, "Script", "\"LuaScripts\\WorldObjects\\Planes\\yak1s69.txt\""));
    // Uses two indices, one for the group and the next for its airfield, so callers must step by
    // at least 2 between spawn groups.
    return group(0, name, index,
                 block(1, "Airfield",
                       field(2, "Name", in_quotes(airfield)) + field(2, "Index", std::to_string(index + 1)) +
                           field(2, "LinkTrId", "0") + pose_fields(2, Position(1, 2, 3)) +
                           field(2, "Country", "101") + "    Planes\n    {\n" + planes + "    }\n"));
}

const std::vector<std::string> SIDES{"allied", "axis"};
const std::vector<std::string> SUFFIXES{"01", "02", "03"};

// The airfield points: wp_0 of the airfield "<side>_<suffix>" and the others beside it.
Position airfield_base(const std::string& side, const std::string& suffix) {
    // Each airfield has its own spot, so a position alone tells which one was used: "allied" with
    // "02" gives x 22000 and z 30000, "axis" with "03" gives x 23000 and z 70000.
    return {20000.0 + 1000 * std::stoi(suffix), 100, side == "allied" ? 30000.0 : 70000.0, 0, 0, 0};
}
// The base is taken by value, so the caller's position stays as it is. Height is kept, while the
// heading is replaced and not added to.
Position shifted(Position base, double dx, double dz, double heading) {
    base.x += dx;
    base.z += dz;
    base.ry = heading;
    return base;
}
// The heading of 90 differs from the 30 of the template's bombers, so that the dogfight test can
// tell by which angle the flight was turned.
const Position BOMBERS_POINT{40000, 2000, 50000, 0, 90, 0};

// The same point names stand in all six airfield groups, so a point has to be looked up inside the
// chosen group; the first "wp_0" of the whole text belongs to allied "01". Each airfield uses six
// indices, one for its group and five for its points, hence 500 to 535, and "helpers_AI" follows
// with 536.
std::string helper_group_text() {
    std::string members;
    int index = 500;
    for (const std::string& side : SIDES) {
        for (const std::string& suffix : SUFFIXES) {
            const Position base = airfield_base(side, suffix);
            const std::string points = point(2, "wp_0", index + 1, base) +
                                       point(2, "blue_flight", index + 2, shifted(base, 200, 0, 90)) +
                                       point(2, "red_flight", index + 3, shifted(base, 400, 0, 90)) +
                                       point(2, "flight_takeoff", index + 4, shifted(base, -500, 0, 0)) +
                                       point(2, "AAA_1", index + 5, shifted(base, 800, 300, 0));
            members += group(1, "helpers_airfield_" + side + "_" + suffix, index, points);
            index += 6;
        }
    }
    const std::string bombers = point(2, "bombers_allied_1", index + 1, BOMBERS_POINT) +
                                point(2, "bombers_axis_1", index + 2, shifted(BOMBERS_POINT, 0, 40000, 90));
    members += group(1, "helpers_AI", index, bombers);
    return group(0, "Helpers_A", 499, members);
}

// Two anti-aircraft groups for each side, one with the prefix "airfield_" and one with
// "airfield2_". A dogfight needs both, because its Blue and Red spawns lie on different airfields.
std::string pool_text() {
    std::string text;
    int index = 800;
    for (const std::string& side : SIDES)
        for (const char* prefix : {"airfield_", "airfield2_"}) {
            // The gun stands at the origin, so after the group is placed its coordinates equal
            // those of the target point and the tests can compare them directly.
            const std::string vehicle =
                block(2, "Vehicle",
                      field(3, "Name", "\"gun\"") + field(3, "Index", std::to_string(index + 1)) +
                          pose_fields(3, Position(0, 0, 0)));
            text += group(1, prefix + side + "_1", index, vehicle);
            index += 2;
        }
    return text;
}

// Both switches start with Random at 100. A side nobody flies has its own set to 0, and the other
// side's must keep the 100, which is why both stand in one group.
std::string logic_text() {
    std::string members;
    int index = 900;
    for (const std::string& side : SIDES)
        members += mcu(1, "MCU_Timer", "objective_switch_" + side, index++, Position(),
                       field(2, "Time", "1") + field(2, "Random", "100"));
    return group(0, "Logic", 899, members);
}

// Template type ids, so that the type swap is visible.
const std::string BLUE_TEMPLATE_TYPE = "il2m42";
const std::string RED_TEMPLATE_TYPE = "yak7bs36";

// One mission's input with defaults that build without an error, so a test sets just the members
// it is about. Both sides start with scenario 2, for which Blue reads the "bomber_" keys and comes
// from the group "Blue_flight_<side>_2"; tests that alter that flight or those keys depend on
// this.
struct World {
    GameType game_type = GameType::cooperative;
    SidesFlown side_c = SidesFlown::both;
    std::string player_slot = "Blue leader";
    PerSide<std::string> plane_start{"on the runway", "on the runway"};
    PerSide<int> scenario{2, 2};
    PerSide<bool> random_config{false, false};
    PerSide<std::string> country{"101", "201"};
    bool historical = true;
    bool ai_bombers = false;
    std::string season = "summer";
    std::map<std::string, std::string> mission;
    std::vector<FlightShape> flights;
    // Map lists (historical) and "Custom" lists, by role, for both sides.
    std::map<std::string, std::vector<std::string>> lists{{"fighters", {"bf109f4"}},
                                                          {"bombers", {"he111h6"}},
                                                          {"attackers", {"il2m42"}},
                                                          {"transports", {"ju523mg4e"}}};
    // Fighters, bombers and attackers share no type with the map lists above, so the spawn tests
    // can see which set a list came from. The transports are the same in both and could not show
    // it.
    std::map<std::string, std::vector<std::string>> custom_lists{{"fighters", {"yak1s69", "la5s8"}},
                                                                 {"bombers", {"pe2s35", "a20b"}},
                                                                 {"attackers", {"hs129b2"}},
                                                                 {"transports", {"ju523mg4e"}}};

    // Fills in the settings of both sides and five flights for each, in a fixed order: Blue 1, 2
    // and 5, Red, then the AI bombers. One test removes "Blue_flight_allied_2" by its place in the
    // vector, so a new flight must not be put before it.
    World() {
        for (const std::string& side : SIDES) {
            for (const auto& [key, value] :
                 std::map<std::string, std::string>{{"bomber_type_", "He 111 H-6"},
                                                    {"attacker_type_", "IL-2 AM-38 (42)"},
                                                    {"transport_type_", "Ju 52/3m"},
                                                    {"escort_type_", "Yak-1 Series 69"},
                                                    {"fighter_type_", "Bf 109 F-4"},
                                                    {"start_location_", "far behind"},
                                                    {"fighter_skill_", "veteran"},
                                                    {"fighter_count_", "4"},
                                                    {"escort_count_", "4"},
                                                    {"bomber_count_", "4"}})
                mission[key + side] = value;
            // The sides start 2000 apart and a side's five flights use 500 numbers at most, so
            // indices do not collide. For allied the flights start at 1000, 1100, 1200, 1300 and
            // 1400.
            int index = side == "allied" ? 1000 : 3000;
            for (const std::string number : {"1", "2", "5"}) {
                flights.push_back(
                    flight_spec("Blue_flight_" + side + "_" + number, "Blue ", BLUE_TEMPLATE_TYPE, 4, index));
                index += 100;
            }
            FlightShape red = flight_spec("Red_flight_" + side, "Red ", RED_TEMPLATE_TYPE, 4, index);
            // Without a route the Red flight has "land_waypoint" as its one waypoint, so the
            // cruise speed test expects a single speed for it.
            red.route = false;
            flights.push_back(red);
            FlightShape bombers =
                flight_spec("Bombers_AI_" + side + "_1", "Blue ", "he111h16", 2, index + 100);
            bombers.route = false;
            bombers.dogfight = true;
            flights.push_back(bombers);
        }
    }

    // The reference lets a test change a shape in place before build; it holds until `flights`
    // grows or shrinks. A name that no flight has throws at once, so a slip in a test does not
    // pass for a generator error.
    FlightShape& flight(const std::string& name) {
        for (FlightShape& shape : flights)
            if (shape.name == name) return shape;
        throw std::logic_error("no flight " + name);
    }

    // Joins all flights and then the four spawn groups, with indices from 7000 up, above those of
    // the flights. It is called when a FlightRun is made, so changes to a World after that do not
    // reach the run.
    std::string template_text() const {
        std::string text;
        for (const FlightShape& shape : flights) text += shape.text();
        int index = 7000;
        for (const std::string& side : SIDES) {
            text += spawn_group("Blue_spawn_" + side, "Blue Flight", index);
            text += spawn_group("Red_spawn_" + side, "Red Flight", index + 2);
            index += 4;
        }
        return text;
    }
};

// One generation's state over the world's texts, with its own random source and progress stream.
struct FlightRun : test::GenerationFixture {
    // Puts a World into a fresh generation state. The name "config.ini" and the map "TestMap" come
    // back in the expected error messages. `lists` and `custom_lists` hold one list for each role,
    // given to both sides alike, and at() throws if a test has removed a role.
    FlightRun(const World& world, std::uint64_t seed)
        : GenerationFixture(test::mission_settings(world.mission), seed, "config.ini") {
        state.mission_map = "TestMap";
        state.period = "A";
        state.game_type = world.game_type;
        state.side_c = world.side_c;
        state.player_slot = world.player_slot;
        state.plane_start = world.plane_start;
        state.scenario = {*find_scenario(world.scenario.allied), *find_scenario(world.scenario.axis)};
        state.random_config = world.random_config;
        state.country_flight = world.country;
        state.historical = world.historical;
        state.ai_bombers = world.ai_bombers;
        state.season = world.season;
        state.mission_template = world.template_text();
        state.helper_group = helper_group_text();
        state.mission_AAA_all = pool_text();
        state.mission_logic = logic_text();
        state.airfield_suffix = "03";
        for (Side side : BOTH_SIDES) {
            state.fighters_all[side] = world.lists.at("fighters");
            state.bombers_all[side] = world.lists.at("bombers");
            state.attackers_all[side] = world.lists.at("attackers");
            state.transports_all[side] = world.lists.at("transports");
            state.fighters_all_custom[side] = world.custom_lists.at("fighters");
            state.bombers_all_custom[side] = world.custom_lists.at("bombers");
            state.attackers_all_custom[side] = world.custom_lists.at("attackers");
            state.transports_all_custom[side] = world.custom_lists.at("transports");
        }
    }

    // These return references into the state, not copies, so after a later step such as
    // set_cruise_speed the same call shows the changed text.
    std::string& blue(Side side = Side::allied) { return state.mission_blue_flight[side]; }
    std::string& red(Side side = Side::allied) { return state.mission_red_flight[side]; }
};

// choose_payload_type and build_player_flights, as the side pass runs them.
std::unique_ptr<FlightRun> build(const World& world, Side side = Side::allied, std::uint64_t seed = 7) {
    // The payload type is chosen first, as the flights are built from the same state afterwards.
    // The caller owns the run and can put further steps on its state, since the returned object
    // holds everything they need. The seed matters just where something is drawn; elsewhere the
    // default 7 will do.
    auto run = std::make_unique<FlightRun>(world, seed);
    choose_payload_type(run->state, side);
    build_player_flights(run->state, side);
    return run;
}

// Takes the first name in the text, so it relies on a group's own name standing before those of
// its members.
std::string flight_name(const std::string& flight) { return find_substr(flight, "Name = \"", "\""); }

std::string field_after(const std::string& text, const std::string& name, const std::string& key) {
    // Searches onward from the first place where the name occurs, so the key must stand after the
    // name in its block; if that block lacked the key, the value of a later block would be found.
    // A missing name gives a text such as "(no objective_switch_axis)", which matches no expected
    // value and shows the cause in the failure.
    const std::size_t at = text.find(name);
    if (at == not_found) return "(no " + name + ")";
    return find_substr(text, key + " = ", ";", at);
}

// The indices of the flight's aircraft and the owners of its entities.
std::set<std::string> aircraft_indices(const std::string& flight, const std::string& prefix) {
    // For each aircraft name it takes the first "Index = " behind it, and moves on by one
    // character so that the next search cannot find the same name again. Compared with
    // entity_owners, equal sets mean that no remaining aircraft lost its entity and no entity
    // outlived its aircraft.
    std::set<std::string> indices;
    for (std::size_t at = flight.find("Name = \"" + prefix); at != not_found;
         at = flight.find("Name = \"" + prefix, at + 1))
        indices.insert(find_substr(flight, "Index = ", ";", at));
    return indices;
}
std::set<std::string> entity_owners(const std::string& flight) {
    const std::vector<std::string> owners = all_values(flight, "MisObjID");
    return {owners.begin(), owners.end()};
}

void expect_error(const std::function<void()>& action, const std::string& message) {
    // Compares the whole message and not a part of it, so a change of wording in the generator has
    // to be made here too.
    EXPECT_EQ(test::error_of(action), message);
}

// ---- Payload type and aircraft choice ------------------------------------------------------------

TEST(PlayerFlights, PayloadTypeIsTheAttackSlotOnlyForAnAttackSortie) {
    // Scenario 3 gives payload type 1 and the others give 2. Just the axis scenario is changed
    // while allied stays at 2, so a choice made from the wrong side would fail for scenario 3.
    for (const auto& [scenario, expected] :
         std::vector<std::pair<int, int>>{{1, 2}, {2, 2}, {3, 1}, {5, 2}}) {
        World world;
        world.scenario.axis = scenario;
        FlightRun run(world, 1);
        choose_payload_type(run.state, Side::axis);
        EXPECT_EQ(run.state.payload_type, expected) << "scenario " << scenario;
    }
}

TEST(PlayerFlights, ConfiguredAircraftComeFromTheScenariosSettingsKey) {
    struct Case {
        int scenario;
        std::string blue, blue_name, group;
    };
    // The scenario decides which key names the Blue aircraft: "escort_type_" for 1, "bomber_type_"
    // for 2, "attacker_type_" for 3 and "transport_type_" for 5. Scenario 3 has no template group
    // of its own and uses number 2.
    for (const Case& c : std::vector<Case>{{1, "yak1s69", "Yak-1 Series 69", "Blue_flight_allied_1"},
                                           {2, "he111h6", "He 111 H-6", "Blue_flight_allied_2"},
                                           {3, "il2m42", "IL-2 AM-38 (42)", "Blue_flight_allied_2"},
                                           {5, "ju523mg4e", "Ju 52/3m", "Blue_flight_allied_5"}}) {
        SCOPED_TRACE("scenario " + std::to_string(c.scenario));
        World world;
        world.scenario.allied = c.scenario;
        auto run = build(world);
        const GenerationState& state = run->state;
        EXPECT_EQ(state.plane_blue, c.blue);
        EXPECT_EQ(state.plane_blue_c, c.blue_name);
        EXPECT_EQ(state.plane_red, "bf109f4");
        EXPECT_EQ(state.plane_red_c, "Bf 109 F-4");
        EXPECT_EQ(state.plane_name_blue.allied, c.blue_name);
        EXPECT_EQ(state.plane_name_red.allied, "Bf 109 F-4");
        EXPECT_EQ(flight_name(run->blue()), c.group);
        EXPECT_EQ(flight_name(run->red()), "Red_flight_allied");
        // The whole output is compared, so an added or reordered progress line fails here even if
        // the choice itself is right.
        EXPECT_EQ(run->out.str(), "Blue Flight plane type: " + c.blue_name +
                                      " , Red Flight plane type: Bf 109 F-4\nAirfield for allied: 03\n");
    }
}

TEST(PlayerFlights, AnyDrawsTheBlueTypeBeforeTheRedTypeFromTheMapLists) {
    World world;
    world.lists["bombers"] = {"he111h6", "ju88a4", "pe2s35", "a20b"};
    world.lists["fighters"] = {"bf109f4", "yak1s69", "la5s8", "mig3s24"};
    world.mission["bomber_type_allied"] = "Any";
    world.mission["fighter_type_allied"] = "Any";
    world.historical = false;  // the flights use the map's lists all the same
    std::set<std::string> blues;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto run = build(world, Side::allied, seed);
        // A second source with the same seed repeats the run's draws. The first must give the Blue
        // type and the second the Red type, so another draw placed before or between them breaks
        // the test, and would also change what a given seed generates.
        RandomSource replay(seed);
        EXPECT_EQ(run->state.plane_blue, replay.choice(world.lists["bombers"]));
        EXPECT_EQ(run->state.plane_red, replay.choice(world.lists["fighters"]));
        EXPECT_EQ(run->state.plane_blue_c, "Any");
        EXPECT_EQ(run->state.plane_red_c, "Any");
        blues.insert(run->state.plane_blue);
    }
    // Forty seeds are enough for each of the four bombers to turn up. As the seeds are fixed, the
    // outcome is the same at each test run.
    EXPECT_EQ(blues.size(), 4u);
}

TEST(PlayerFlights, RandomConfigurationDrawsByScenarioAndCountsAsAny) {
    for (const auto& [scenario, list] :
         std::vector<std::pair<int, std::string>>{{1, "fighters"}, {2, "bombers"}, {3, "attackers"}}) {
        World world;
        world.scenario.allied = scenario;
        world.random_config.allied = true;
        world.mission["bomber_type_allied"] = "no such aircraft";  // not read
        auto run = build(world);
        // The default lists hold one aircraft each, so the draw can give nothing but the front
        // element and the check shows which list was drawn from.
        EXPECT_EQ(run->state.plane_blue, world.lists[list].front()) << "scenario " << scenario;
        EXPECT_EQ(run->state.plane_red, "bf109f4");
        EXPECT_EQ(run->state.plane_blue_c, "Any");
        EXPECT_EQ(run->state.plane_red_c, "Any");
    }
}

TEST(PlayerFlights, AircraftChoiceErrorsNameTheSettingOrTheList) {
    World unknown;
    unknown.mission["bomber_type_allied"] = "Spitfire Mk.XIV";
    expect_error(
        [&] { build(unknown); },
        "settings key \"bomber_type_allied\" in section [MISSION] of config.ini names the aircraft "
        "\"Spitfire Mk.XIV\", "
        "which is not a display name of the aircraft catalogue");
    // The Blue type stays configured as "He 111 H-6", so the empty fighter list is met at the Red
    // draw, which is the flight the message names.
    World empty;
    empty.mission["fighter_type_allied"] = "Any";
    empty.lists["fighters"] = {};
    expect_error(
        [&] { build(empty); },
        "no aircraft to draw for the Red flight of \"allied\": the aircraft list \"fighters_allied\" of "
        "map section [TestMap] is empty");
}

// ---- Airfield, Red skill, sides nobody flies -----------------------------------------------------

TEST(PlayerFlights, AirfieldFromTheStartLocationWithItsAntiAircraftSite) {
    for (const auto& [location, suffix] : std::vector<std::pair<std::string, std::string>>{
             {"close to", "01"}, {"not far behind", "02"}, {"far behind", "03"}}) {
        World world;
        world.mission["start_location_axis"] = location;
        auto run = build(world, Side::axis);
        EXPECT_EQ(run->state.airfield_suffix, suffix);
        EXPECT_EQ(flight_name(run->state.helpers_airfield), "helpers_airfield_axis_" + suffix);
        EXPECT_NE(run->out.str().find("Airfield for axis: " + suffix + "\n"), std::string::npos);
        // The pool's gun stands on the airfield's point AAA_1.
        const Position aaa = shifted(airfield_base("axis", suffix), 800, 300, 0);
        // For "01" the point AAA_1 lies at x 20000 + 1000 + 800 = 21800 and z 70000 + 300 = 70300.
        // The gun starts at the origin, so it must have exactly these coordinates.
        const Position gun = get_coords(run->state.mission_AAA, "gun");
        EXPECT_DOUBLE_EQ(gun.x, aaa.x);
        EXPECT_DOUBLE_EQ(gun.z, aaa.z);
        EXPECT_EQ(flight_name(run->state.mission_AAA), "airfield_axis_1");
    }
    World bad;
    bad.mission["start_location_allied"] = "next door";
    expect_error(
        [&] { build(bad); },
        "settings key \"start_location_allied\" in section [MISSION] of config.ini has the value \"next door\"; "
        "allowed: \"close to\", \"not far behind\", \"far behind\"");
}

TEST(PlayerFlights, RandomConfigurationDrawsItsAirfield) {
    World world;
    world.random_config.allied = true;
    std::set<std::string> suffixes;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        auto run = build(world, Side::allied, seed);
        suffixes.insert(run->state.airfield_suffix);
        EXPECT_EQ(flight_name(run->state.helpers_airfield),
                  "helpers_airfield_allied_" + run->state.airfield_suffix);
    }
    // The setting still says "far behind", which stands for "03". That "01" and "02" turn up as
    // well shows that the draw replaces the setting.
    EXPECT_EQ(suffixes, (std::set<std::string>{"01", "02", "03"}));
}

TEST(PlayerFlights, RedSkillIsSetForAConfiguredSideOnly) {
    World world;
    world.mission["fighter_skill_allied"] = "rookie";
    auto configured = build(world);
    // "rookie" is level 1, and the Red flight alone gets it. The 2 expected for Blue, and for Red
    // in the random run below, is the level that the template's aircraft bring along.
    EXPECT_EQ(all_values(configured->red(), "AILevel"), std::vector<std::string>(4, "1"));
    EXPECT_EQ(all_values(configured->blue(), "AILevel"), std::vector<std::string>(4, "2"));
    world.random_config.allied = true;
    auto random = build(world);
    EXPECT_EQ(all_values(random->red(), "AILevel"), std::vector<std::string>(4, "2"));
}

TEST(PlayerFlights, ASideNobodyFliesLosesItsCooperativeStartsAndObjectiveSwitch) {
    struct Case {
        SidesFlown side_c;
        Side side;
        bool switched_off;
    };
    for (const Case& c : std::vector<Case>{{SidesFlown::axis, Side::allied, true},
                                           {SidesFlown::allied, Side::axis, true},
                                           {SidesFlown::allied, Side::allied, false},
                                           {SidesFlown::axis, Side::axis, false},
                                           {SidesFlown::both, Side::allied, false},
                                           {SidesFlown::both, Side::axis, false}}) {
        SCOPED_TRACE("side_c " + std::to_string(static_cast<int>(c.side_c)) + ", " + std::string(side_name(c.side)));
        World world;
        world.side_c = c.side_c;
        auto run = build(world, c.side);
        const std::string own = "objective_switch_" + std::string(side_name(c.side));
        const std::string other = "objective_switch_" + std::string(side_name(opposite(c.side)));
        EXPECT_EQ(field_after(run->state.mission_logic, own, "Random"), c.switched_off ? "0" : "100");
        EXPECT_EQ(field_after(run->state.mission_logic, other, "Random"), "100");
        // Four Blue and four Red aircraft give the 8 cooperative starts that a flown side keeps.
        // On a side nobody flies none may be left in either flight.
        const std::size_t starts = count_occurrences(run->blue(c.side) + run->red(c.side), "CoopStart = 1");
        EXPECT_EQ(starts, c.switched_off ? 0u : 8u);
    }
}

// ---- Counts, surplus aircraft and the player's aircraft ----------------------------------------

TEST(PlayerFlights, SurplusAircraftGoWithTheirEntities) {
    struct Case {
        std::string blue_count, red_count;
        std::size_t blue_left, red_left;
    };
    // A count above the flight's four aircraft is kept in the state but adds nothing: 9 and 6
    // leave 4 and 4. A Red count of 0 takes all aircraft away and still leaves the group with its
    // waypoint, because emptying the flight is the work of set_fuel_and_drop_flights.
    for (const Case& c :
         std::vector<Case>{{"2", "1", 2, 1}, {"4", "4", 4, 4}, {"9", "6", 4, 4}, {"1", "0", 1, 0}}) {
        SCOPED_TRACE("counts " + c.blue_count + ", " + c.red_count);
        World world;
        world.mission["bomber_count_allied"] = c.blue_count;
        world.mission["escort_count_allied"] = "3";  // not the key of a bombing sortie
        world.mission["fighter_count_allied"] = c.red_count;
        auto run = build(world);
        EXPECT_EQ(run->state.bomber_count.allied, std::stoll(c.blue_count));
        EXPECT_EQ(run->state.fighter_count.allied, std::stoll(c.red_count));
        for (const auto& [flight, prefix, left] :
             {std::tuple{run->blue(), "Blue ", c.blue_left}, std::tuple{run->red(), "Red ", c.red_left}}) {
            // The prefix ends in a blank, so "Blue " matches the aircraft names but not the group
            // name "Blue_flight_allied_2".
            EXPECT_EQ(count_occurrences(flight, prefix), left);
            EXPECT_EQ(count_occurrences(flight, "MCU_TR_Entity"), left);
            EXPECT_EQ(aircraft_indices(flight, prefix), entity_owners(flight));
            for (std::size_t n = 1; n <= left; ++n)
                EXPECT_NE(flight.find(prefix + std::to_string(n) + "\""), std::string::npos);
            // The waypoints and logic blocks stay.
            EXPECT_NE(flight.find("land_waypoint"), std::string::npos);
        }
    }
}

TEST(PlayerFlights, PatrolCountsComeFromTheEscortCount) {
    World world;
    world.scenario.allied = 1;
    world.mission["escort_count_allied"] = "3";
    auto run = build(world);
    // The state's bomber_count holds the size of the Blue flight in all scenarios, here that of a
    // patrol, whose key is "escort_count_".
    EXPECT_EQ(run->state.bomber_count.allied, 3);
    EXPECT_EQ(count_occurrences(run->blue(), "Blue "), 3u);
}

TEST(PlayerFlights, RandomConfigurationDrawsItsCountsFromThePairs) {
    World world;
    world.random_config.allied = true;
    // Drawn counts go up to 6. With the usual four aircraft a drawn 6 would leave just 4, and the
    // comparison of the text with the count would fail.
    world.flight("Blue_flight_allied_2").aircraft = 6;
    world.flight("Red_flight_allied").aircraft = 6;
    world.mission["bomber_count_allied"] = "not read";
    std::map<std::pair<long long, long long>, int> seen;
    for (std::uint64_t seed = 1; seed <= 120; ++seed) {
        auto run = build(world, Side::allied, seed);
        const long long blue = run->state.bomber_count.allied;
        const long long red = run->state.fighter_count.allied;
        ++seen[{blue, red}];
        EXPECT_EQ(blue + red, 8);
        EXPECT_EQ(count_occurrences(run->blue(), "Blue "), static_cast<std::size_t>(blue));
        EXPECT_EQ(count_occurrences(run->red(), "Red "), static_cast<std::size_t>(red));
    }
    // The counts add up to 8 and neither can exceed the six aircraft there are, which leaves the
    // pairs 2+6, 3+5, 4+4, 5+3 and 6+2; all five must turn up. This check has to come before the
    // next one, because reading `seen` with [] adds a pair that is missing.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_GT((seen[{4, 4}]), (seen[{2, 6}]));
    // The fighter count must still be a number although the drawn one replaces it.
    world.mission["fighter_count_allied"] = "four";
    EXPECT_THROW(build(world), GenerationError);
}

TEST(PlayerFlights, CountsOutsideTheWindowsMenusAreErrors) {
    // An empty Blue flight would leave its route and icons pointing at nothing.
    struct Case {
        std::string key, value, allowed;
    };
    // The Blue flight needs at least one aircraft while Red may have none, hence the two ranges.
    // The 19-digit value is the largest that a signed 64-bit number holds: it is still read as a
    // number and must be turned down by the range.
    for (const Case& c : std::vector<Case>{{"bomber_count_allied", "-1", "1 to 10"},
                                           {"bomber_count_allied", "0", "1 to 10"},
                                           {"bomber_count_allied", "11", "1 to 10"},
                                           {"bomber_count_allied", "9223372036854775807", "1 to 10"},
                                           {"fighter_count_allied", "11", "0 to 10"},
                                           {"fighter_count_allied", "-1", "0 to 10"}}) {
        SCOPED_TRACE(c.key + " = " + c.value);
        World world;
        world.mission[c.key] = c.value;
        expect_error([&] { build(world); }, "settings key \"" + c.key + "\" in section [MISSION] of config.ini has the value \"" +
                                                c.value + "\"; allowed: " + c.allowed);
    }
}

TEST(PlayerFlights, SinglePlayerSlotPicksTheAircraftFlownByThePlayer) {
    struct Case {
        std::string slot, blue_count, red_count, player;
        bool found;
    };
    // "2nd" and "last" fall back to the leader when the flight has one aircraft, and a Red slot
    // goes to "Blue 1" when the Red count is 0. "last" is worked out from the configured count and
    // not from the aircraft present: with 6 configured and four in the template, "Blue 6" is
    // announced but no aircraft gets the player's level 0.
    for (const Case& c : std::vector<Case>{{"Blue leader", "4", "4", "Blue 1", true},
                                           {"Blue 2nd", "4", "4", "Blue 2", true},
                                           {"Blue last", "3", "4", "Blue 3", true},
                                           {"Blue 2nd", "1", "4", "Blue 1", true},
                                           {"Blue last", "1", "4", "Blue 1", true},
                                           {"Red leader", "4", "4", "Red 1", true},
                                           {"Red 2nd", "4", "2", "Red 2", true},
                                           {"Red last", "4", "3", "Red 3", true},
                                           {"Red 2nd", "4", "1", "Red 1", true},
                                           {"Red last", "4", "1", "Red 1", true},
                                           {"Red leader", "4", "0", "Blue 1", true},
                                           {"Red last", "2", "0", "Blue 1", true},
                                           {"Blue last", "6", "4", "Blue 6", false},
                                           {"Red last", "4", "5", "Red 5", false}}) {
        SCOPED_TRACE(c.slot + " with " + c.blue_count + " and " + c.red_count);
        World world;
        world.game_type = GameType::single;
        world.side_c = SidesFlown::axis;
        world.player_slot = c.slot;
        world.mission["bomber_count_axis"] = c.blue_count;
        world.mission["fighter_count_axis"] = c.red_count;
        auto run = build(world, Side::axis);
        EXPECT_NE(run->out.str().find("Player plane:  " + c.player + "\n"), std::string::npos)
            << run->out.str();
        const std::string flights = run->blue(Side::axis) + run->red(Side::axis);
        EXPECT_EQ(count_occurrences(flights, "AILevel = 0;"), c.found ? 1u : 0u);
        if (c.found) {
            // The quotes are part of the search, so "Blue 1" cannot match the start of a longer
            // name.
            EXPECT_EQ(field_after(flights, "\"" + c.player + "\"", "AILevel"), "0");
        }
        EXPECT_EQ(count_occurrences(flights, "CoopStart = 1"), 0u);
    }
}

TEST(PlayerFlights, SinglePlayerWithoutAPlayerSideOnlyClearsCooperativeStarts) {
    for (SidesFlown side_c : {SidesFlown::both, SidesFlown::allied}) {
        World world;
        world.game_type = GameType::single;
        world.side_c = side_c;
        auto run = build(world, Side::axis);
        EXPECT_EQ(run->out.str().find("Player plane:"), std::string::npos);
        const std::string flights = run->blue(Side::axis) + run->red(Side::axis);
        EXPECT_EQ(count_occurrences(flights, "CoopStart = 1"), 0u);
        // The starts are set to 0 and not removed: all eight aircraft of the two flights must
        // still carry the field.
        EXPECT_EQ(count_occurrences(flights, "CoopStart = 0"), 8u);
        EXPECT_EQ(count_occurrences(flights, "AILevel = 0;"), 0u);
    }
}

// ---- Move, type, skins and payload ---------------------------------------------------------------

TEST(PlayerFlights, FlightsMoveTheirLandingWaypointOntoTheAirfield) {
    World world;
    // Red gets another landing pose, so the two flights need different shifts to reach (23000,
    // 100, 30000): Blue moves by 18000, 50 and 24000, Red by 14000, 90 and 34000. A shift worked
    // out once and used for both would fail.
    world.flight("Red_flight_allied").land = {9000, 10, -4000, 0, 45, 0};
    auto run = build(world);
    const Position target = airfield_base("allied", "03");
    for (const std::string* flight : {&run->blue(), &run->red()}) {
        const Position land = get_coords(*flight, "land_waypoint");
        EXPECT_DOUBLE_EQ(land.x, target.x);
        EXPECT_DOUBLE_EQ(land.y, target.y);
        EXPECT_DOUBLE_EQ(land.z, target.z);
        // Moved, not turned: the first aircraft still stands 10 m north of it with its heading.
        const Position first = get_coords(*flight, flight == &run->blue() ? "Blue 1" : "Red 1");
        EXPECT_DOUBLE_EQ(first.x, target.x + 10);
        EXPECT_DOUBLE_EQ(first.z, target.z);
        EXPECT_DOUBLE_EQ(first.ry, flight == &run->blue() ? 30 : 45);
    }
}

TEST(PlayerFlights, TypeSwapReplacesTheTemplateTypeEverywhereInTheFlight) {
    World world;
    // Puts the type id outside the aircraft blocks as well, to show that the swap covers the
    // flight's whole text. The default scenario 2 suits this test, since its he111h6 differs from
    // the template's type; the default attack aircraft, il2m42, would not.
    world.flight("Blue_flight_allied_2").desc = BLUE_TEMPLATE_TYPE + " crews";
    auto run = build(world);
    EXPECT_EQ(run->blue().find(BLUE_TEMPLATE_TYPE), std::string::npos);
    EXPECT_EQ(count_occurrences(run->blue(), "he111h6"), 4u * 3 + 1);  // script, model twice, desc
    EXPECT_NE(run->blue().find("\"LuaScripts\\WorldObjects\\Planes\\he111h6.txt\""), std::string::npos);
    EXPECT_NE(run->blue().find("\"graphics\\planes\\he111h6\\he111h6.mgm\""), std::string::npos);
    EXPECT_EQ(run->red().find(RED_TEMPLATE_TYPE), std::string::npos);
    EXPECT_EQ(count_occurrences(run->red(), "bf109f4"), 4u * 3);
}

TEST(PlayerFlights, CountrySkinsBeforeWinterSkins) {
    struct Case {
        std::string season, country, bomber, blue_skin, red_skin;
    };
    // A-20B has skins for 102 and 103, Bf 109 F-4 none.
    for (const Case& c : std::vector<Case>{
             {"summer", "102", "A-20B", "a20b\\a20b_skin_15.dds", ""},
             {"summer", "101", "A-20B", "", ""},
             {"winter", "103", "A-20B", "a20b\\a20b_skin_13.dds", "bf109f4\\bf109f4_skin_01.dds"},
             {"winter", "101", "A-20B", "a20b\\a20b_skin_01.dds", "bf109f4\\bf109f4_skin_01.dds"}}) {
        SCOPED_TRACE(c.season + " " + c.country);
        World world;
        world.season = c.season;
        world.country.allied = c.country;
        world.mission["bomber_type_allied"] = c.bomber;
        auto run = build(world);
        // The country's skin is already in place from build, and this later step must not
        // overwrite it: in winter, country 103 keeps skin 13, while 101, which has none, gets the
        // winter skin 01. In summer the step leaves the empty skins empty.
        apply_winter_skins(run->state, Side::allied);
        EXPECT_EQ(all_values(run->blue(), "Skin"), std::vector<std::string>(4, in_quotes(c.blue_skin)));
        EXPECT_EQ(all_values(run->red(), "Skin"), std::vector<std::string>(4, in_quotes(c.red_skin)));
    }
}

TEST(PlayerFlights, PayloadByScenarioAndType) {
    struct Case {
        int scenario;
        std::string key, aircraft, payload_id, wm_mask;
    };
    // The Pe-2 stands here twice to show that scenario and type decide together: payload 5 with
    // mask 101 for bombing, 8 with 10001 for an attack. The pair 0 and 1 is what the template
    // carries, so it marks the cases where nothing is replaced.
    for (const Case& c :
         std::vector<Case>{{2, "bomber_type_", "Pe-2 Series 35", "5", "101"},    // bombing payload
                           {3, "attacker_type_", "IL-2 AM-38 (42)", "44", "1"},  // attack payload
                           {3, "attacker_type_", "Pe-2 Series 35", "8", "10001"},
                           {5, "transport_type_", "Ju 52/3m", "0", "11"},
                           {5, "transport_type_", "He 111 H-16", "13", "1"},
                           {5, "transport_type_", "A-20B", "6", "1"},
                           {5, "transport_type_", "U-2 vs", "0", "1"},  // other transports keep theirs
                           {1, "escort_type_", "Yak-1 Series 69", "0", "1"}}) {
        SCOPED_TRACE(std::to_string(c.scenario) + " " + c.aircraft);
        World world;
        world.scenario.allied = c.scenario;
        world.mission[c.key + "allied"] = c.aircraft;
        auto run = build(world);
        EXPECT_EQ(all_values(run->blue(), "PayloadId"), std::vector<std::string>(4, c.payload_id));
        EXPECT_EQ(all_values(run->blue(), "WMMask"), std::vector<std::string>(4, c.wm_mask));
        EXPECT_EQ(all_values(run->red(), "PayloadId"), std::vector<std::string>(4, "0"));
    }
}

// ---- Cruise speed, fuel, dropped flights ---------------------------------------------------------

TEST(PlayerFlights, CruiseSpeedOfEachFlightsTypeOnItsWaypoints) {
    World world;
    auto run = build(world);
    set_cruise_speed(run->state, Side::allied);
    EXPECT_EQ(all_values(run->blue(), "Speed"), std::vector<std::string>(7, "375"));  // He 111 H-6
    EXPECT_EQ(all_values(run->red(), "Speed"), std::vector<std::string>(1, "400"));   // Bf 109 F-4
}

TEST(PlayerFlights, FuelWithTwoDecimalsAndLessForAnAirStart) {
    // An air start takes four fifths of the fuel used on the ground: 0.60 becomes 0.48 and 1.00
    // becomes 0.80. The trailing zeros count, because the values are compared as text.
    for (const auto& [start, blue, red] :
         std::vector<std::tuple<std::string, std::string, std::string>>{{"on the runway", "0.60", "1.00"},
                                                                        {"on the ramp", "0.60", "1.00"},
                                                                        {"in the air", "0.48", "0.80"}}) {
        World world;
        world.plane_start.allied = start;
        auto run = build(world);
        set_fuel_and_drop_flights(run->state, Side::allied);
        EXPECT_EQ(all_values(run->blue(), "Fuel"), std::vector<std::string>(4, blue)) << start;
        EXPECT_EQ(all_values(run->red(), "Fuel"), std::vector<std::string>(4, red)) << start;
    }
}

TEST(PlayerFlights, FlightsTheMissionDoesWithoutAreEmptied) {
    struct Case {
        GameType game_type;
        std::string red_count;
        bool ai_bombers, blue_kept, red_kept;
    };
    // Red is emptied when its count is 0, and in a dogfight whatever its count. Blue is emptied in
    // a dogfight unless AI bombers are wanted, since a dogfight's Blue text holds the AI bombers'
    // group.
    for (const Case& c : std::vector<Case>{{GameType::cooperative, "2", false, true, true},
                                           {GameType::cooperative, "0", false, true, false},
                                           {GameType::dogfight, "2", false, false, false},
                                           {GameType::dogfight, "2", true, true, false}}) {
        SCOPED_TRACE(std::string(game_type_name(c.game_type)) + " " + c.red_count);
        World world;
        world.game_type = c.game_type;
        world.ai_bombers = c.ai_bombers;
        world.mission["fighter_count_allied"] = c.red_count;
        auto run = build(world);
        set_fuel_and_drop_flights(run->state, Side::allied);
        EXPECT_EQ(run->blue().empty(), !c.blue_kept);
        EXPECT_EQ(run->red().empty(), !c.red_kept);
    }
}

// ---- Dogfight --------------------------------------------------------------------------------------

std::vector<std::string> spawn_types(const std::string& spawn) {
    std::vector<std::string> types;
    // The values come with their quotes, so five characters must go from the end: ".txt" and the
    // closing quote. What follows the last backslash is size - rfind - 1 characters long, and
    // minus 5 that makes size - rfind - 6; for yak1s69.txt and its quote that is 12 - 5 = 7.
    for (const std::string& script : all_values(spawn, "Script"))
        types.push_back(script.substr(script.rfind('\\') + 1, script.size() - script.rfind('\\') - 6));
    return types;
}

TEST(PlayerFlights, DogfightSpawnListsByScenarioChoiceAndHistory) {
    struct Case {
        int scenario;
        std::string blue_choice;
        bool historical;
        std::vector<std::string> blue_list, red_list;
    };
    // With "Any", a historical mission offers the map's list and any other the custom list. A
    // configured aircraft gives a list of that one type either way, as the last case shows without
    // history and the run after the loop shows for Red.
    for (const Case& c : std::vector<Case>{
             {2, "Any", true, {"he111h6"}, {"bf109f4"}},
             {2, "Any", false, {"pe2s35", "a20b"}, {"yak1s69", "la5s8"}},
             {5, "Any", false, {"pe2s35", "a20b"}, {"yak1s69", "la5s8"}},  // transports use the bombers
             {3, "Any", false, {"hs129b2"}, {"yak1s69", "la5s8"}},
             {1, "Any", false, {"yak1s69", "la5s8"}, {"yak1s69", "la5s8"}},
             {2, "Pe-2 Series 35", false, {"pe2s35"}, {"yak1s69", "la5s8"}}}) {
        SCOPED_TRACE(std::to_string(c.scenario) + " " + c.blue_choice);
        World world;
        world.game_type = GameType::dogfight;
        world.historical = c.historical;
        world.scenario.allied = c.scenario;
        // All four keys are set because the scenario decides which one is read; a case then needs
        // no key of its own.
        for (const char* key :
             {"bomber_type_allied", "transport_type_allied", "attacker_type_allied", "escort_type_allied"})
            world.mission[key] = c.blue_choice;
        world.mission["fighter_type_allied"] = "Any";
        world.lists["transports"] = {"ju523mg4e"};
        auto run = build(world);
        EXPECT_EQ(spawn_types(run->state.mission_blue_spawn.allied), c.blue_list);
        EXPECT_EQ(spawn_types(run->state.mission_red_spawn.allied), c.red_list);
        EXPECT_EQ(flight_name(run->blue()), "Bombers_AI_allied_1");
    }
    World configured;
    configured.game_type = GameType::dogfight;
    auto run = build(configured);
    EXPECT_EQ(spawn_types(run->state.mission_red_spawn.allied), std::vector<std::string>{"bf109f4"});
}

TEST(PlayerFlights, DogfightSpawnStartModeAirfieldsAndBombers) {
    for (const auto& [start, mode] : std::vector<std::pair<std::string, std::string>>{
             {"in the air", "0"}, {"on the runway", "1"}, {"on the ramp", "2"}}) {
        SCOPED_TRACE(start);
        World world;
        world.game_type = GameType::dogfight;
        world.plane_start.allied = start;
        world.mission["start_location_allied"] = "not far behind";  // Blue spawn "_03", Red spawn "_01"
        auto run = build(world);
        const GenerationState& state = run->state;
        EXPECT_EQ(all_values(state.mission_blue_spawn.allied, "StartInAir"), std::vector<std::string>{mode});
        EXPECT_EQ(all_values(state.mission_red_spawn.allied, "StartInAir"), std::vector<std::string>{mode});
        // An air spawn starts at the side's altitude, within the type's reach; the others keep the
        // list's default height.
        const std::string altitude =
            mode == "0" ? std::to_string(std::llround(std::min(state.altitude_target, route_ceiling(require_plane(
                                                                                           state.plane_red)))))
                        : "1500";
        EXPECT_EQ(all_values(state.mission_red_spawn.allied, "Altitude"), std::vector<std::string>{altitude});
        EXPECT_NE(run->out.str().find("Airfield for allied: 02\n"), std::string::npos);

        // Both spawns are expected on the point "blue_flight" of their own airfield, 200 m from
        // its base: x 23200 for Blue and 21200 for Red. The point "red_flight" at 400 m is not the
        // one used, even for the Red spawn.
        const Position blue_point = shifted(airfield_base("allied", "03"), 200, 0, 90);
        const Position red_point = shifted(airfield_base("allied", "01"), 200, 0, 90);
        EXPECT_EQ(get_coords(state.mission_blue_spawn.allied, "Blue Flight"), blue_point);
        EXPECT_EQ(get_coords(state.mission_red_spawn.allied, "Red Flight"), red_point);
        // Pool "airfield2_allied_" guards the Blue spawn, "airfield_allied_" the Red one.
        const std::string aaa = state.mission_AAA;
        EXPECT_EQ(get_coords(*find_group(aaa, "airfield2_allied_1"), "gun").x,
                  airfield_base("allied", "03").x + 800);
        EXPECT_EQ(get_coords(*find_group(aaa, "airfield_allied_1"), "gun").x,
                  airfield_base("allied", "01").x + 800);

        // The bombers' wp_0 lies on their point, the flight turned about it by its heading (90).
        const Position wp_0 = get_coords(state.mission_blue_flight.allied, "wp_0");
        const Position wp_1 = get_coords(state.mission_blue_flight.allied, "wp_1");
        EXPECT_NEAR(wp_0.x, BOMBERS_POINT.x, 1e-9);
        EXPECT_NEAR(wp_0.z, BOMBERS_POINT.z, 1e-9);
        // The turn is by the point's full heading of 90, which brings wp_1 to the same x as wp_0.
        // A turn by the difference from the template's heading, 90 - 30 = 60, would leave it 500 m
        // off. The next check takes the distance without its sign, so the direction of the turn is
        // left open.
        EXPECT_NEAR(wp_1.x, BOMBERS_POINT.x, 1e-6);
        EXPECT_NEAR(std::abs(wp_1.z - BOMBERS_POINT.z), 1000, 1e-6);
        // The template's he111h16 has been replaced by the configured type: two aircraft with
        // three mentions each make 6.
        EXPECT_EQ(count_occurrences(state.mission_blue_flight.allied, "he111h6"), 2u * 3);
    }
}

// ---- Template contract -------------------------------------------------------------------------------

TEST(PlayerFlights, FlightsThatBreakTheAircraftContractAreErrors) {
    World extra_text;
    // The description adds a fifth "Blue " to the four in the aircraft names. Surplus aircraft are
    // found by these names, so other text with the prefix is turned down before anything is cut.
    extra_text.flight("Blue_flight_allied_2").desc = "Blue leader's flight";
    expect_error(
        [&] { build(extra_text); },
        "flight group \"Blue_flight_allied_2\" holds 4 aircraft but 5 occurrences of \"Blue \", which may "
        "stand only in the aircraft names \"Blue 1\" to \"Blue 4\"");

    World missing_name;
    // Four names with the right prefix pass the count, so this case reaches the check that the
    // numbers run from 1 to 4 without a gap.
    missing_name.flight("Red_flight_allied").names = {"Red 1", "Red 2", "Red 4", "Red 5"};
    expect_error(
        [&] { build(missing_name); },
        "aircraft \"Red 3\" not found in flight group \"Red_flight_allied\", which holds 4 aircraft");

    World out_of_order;
    // A search for "Blue 1" meets "Blue 10" first and would take the wrong aircraft, so the order
    // in the template matters and a longer name in front is an error.
    out_of_order.flight("Blue_flight_allied_2").names = {"Blue 10", "Blue 1", "Blue 2", "Blue 3"};
    expect_error(
        [&] { build(out_of_order); },
        "the first \"Blue 1\" in flight group \"Blue_flight_allied_2\" belongs to a longer aircraft name: "
        "the aircraft must stand in ascending order");

    // Checked whether or not the aircraft is deleted.
    for (const std::string count : {"4", "2"}) {
        // With a count of 2, "Blue 3" is surplus and would be deleted anyway, yet its missing
        // entity is reported just as with 4. The check thus covers the template's whole flight,
        // and a faulty template does not wait for a larger count to be noticed.
        World no_entity;
        no_entity.mission["bomber_count_allied"] = count;
        no_entity.flight("Blue_flight_allied_2").without_entity = 3;
        expect_error(
            [&] { build(no_entity); },
            "aircraft \"Blue 3\" (index 1104) of flight group \"Blue_flight_allied_2\" has no linked entity: "
            "\"MisObjID = 1104;\" not found");
    }
}

TEST(PlayerFlights, MissingTemplateGroupsAndPointsAreErrors) {
    World world;
    // Takes the flight out by position, which holds as long as World adds number 2 as its second
    // flight.
    world.flights.erase(world.flights.begin() + 1);  // Blue_flight_allied_2
    expect_error([&] { build(world); },
                 "template group \"Blue_flight_allied_2\" not found in the joined template");

    World no_switch;
    no_switch.side_c = SidesFlown::allied;
    // The run is made by hand because the logic group has to be emptied between filling the state
    // and building. Axis must be the side built: with allied as the side flown, the axis switch is
    // the one that has to be turned off and so is looked for.
    FlightRun run(no_switch, 1);
    run.state.mission_logic = group(0, "Logic", 1, "");
    choose_payload_type(run.state, Side::axis);
    expect_error([&] { build_player_flights(run.state, Side::axis); },
                 "block \"objective_switch_axis\" not found in group \"Logic\"");
}

}  // namespace
}  // namespace sortiemill
