// What a pilot meets on the ground in missions of the shipped templates: the editor's bridges where
// the columns cross the rivers, the airfields on their real runways, a side's own guns around its
// own drop sites; and the template check that holds the templates against the editor's missions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "check/ground_facts.h"
#include "check/template_check.h"
#include "data/ini.h"
#include "generator/mission_constructor.h"
#include "support/fixture_run.h"
#include "support/test_paths.h"
#include "toolkit/block.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

// A mission generated in memory from the shipped settings and templates, with `changes` to the
// settings' MISSION section.
std::string shipped_mission(const Changes& changes, std::uint64_t seed) {
    const auto source = test::source_dir();
    test::TempDir dir;
    IniFile settings = IniFile::read(source / "config.ini");
    for (const auto& [key, value] : changes) settings.set("MISSION", key, value);
    const GenerationRequest request = test::shipped_request(settings, dir.path(), "Ground");
    RandomSource random(seed);
    std::ostringstream progress;
    return build_mission(request, random, progress).mission_text;
}

std::string shipped_template(std::string_view name) {
    return read_mission_file(test::source_dir() / "template" / (std::string(name) + ".mission"));
}

double distance(const Position& p, double x, double z) { return std::hypot(p.x - x, p.z - z); }

double segment_distance(double x, double z, const Position& a, const Position& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double t = std::clamp(((x - a.x) * dx + (z - a.z) * dz) / (dx * dx + dz * dz), 0.0, 1.0);
    return std::hypot(x - a.x - t * dx, z - a.z - t * dz);
}

// Stalingrad's axis train "transport_axis_1" of period A crosses the river where the editor's
// StalingradAutumn.Mission places a "bridge_railroad_200" at (125685.866, 193604.690): the train's
// way passes there, and every mission of the period carries that bridge.
TEST(ShippedGround, ABridgeStandsUnderAKnownCrossing) {
    constexpr double BRIDGE_X = 125685.866, BRIDGE_Z = 193604.690;
    const std::string map = shipped_template("Stalingrad");
    const auto transports = find_group(map, "Transports_A");
    ASSERT_TRUE(transports.has_value());
    const auto column = find_group(*transports, "transport_axis_1");
    ASSERT_TRUE(column.has_value());
    std::vector<Position> way;
    for (const std::string& member : group2block(*column).value_or(std::vector<std::string>{}))
        if (member.find("MCU_Waypoint") != std::string::npos && member.find("MCU_Waypoint") < 12)
            way.push_back(Block(member));
    double nearest = 1e9;
    for (std::size_t k = 1; k < way.size(); ++k)
        nearest = std::min(nearest, segment_distance(BRIDGE_X, BRIDGE_Z, way[k - 1], way[k]));
    EXPECT_LT(nearest, 20) << "the column's way no longer crosses there";

    for (const std::string game_type : {"single", "cooperative", "dogfight"}) {
        const std::string mission =
            shipped_mission({{"map", "Stalingrad"}, {"period", "A"}, {"game_type", game_type}}, 7);
        const GroundFacts ground = read_ground_facts(mission);
        const bool there = std::ranges::any_of(ground.bridges, [&](const StandingBridge& bridge) {
            return std::hypot(bridge.x - BRIDGE_X, bridge.z - BRIDGE_Z) < 1 &&
                   bridge.model == "graphics\\bridges\\bridge_railroad_200.mgm";
        });
        EXPECT_TRUE(there) << game_type << ": " << ground.bridges.size() << " bridges";
    }
}

// Pitomnik lies on its real runway: the editor's StalingradAutumn.Mission charts it on the airfield
// block at (135468.572, 233297.994), heading 23.25, from (219.015, -180.657) to (871.694, 1104.8)
// in the block's frame (its winter missions chart the same runway within a few metres). Both ends
// of the template's runway lie on it, and the runway is the real one's length, not a guessed one.
TEST(ShippedGround, PitomnikLiesOnItsRealRunway) {
    const double r = 23.25 * std::numbers::pi / 180;
    const auto real = [&](double along, double right) {
        return Position{135468.572 + along * std::cos(r) - right * std::sin(r), 0,
                        233297.994 + along * std::sin(r) + right * std::cos(r)};
    };
    const Position start = real(219.015, -180.657), end = real(871.694, 1104.8);
    const GroundFacts ground = read_ground_facts(shipped_template("Stalingrad"));
    std::size_t found = 0;
    for (const ChartedRunway& runway : ground.runways) {
        if (runway.airfield != "Pitomnik") continue;
        ++found;
        EXPECT_LT(segment_distance(runway.x0, runway.z0, start, end), 15);
        EXPECT_LT(segment_distance(runway.x1, runway.z1, start, end), 15);
        EXPECT_GT(std::hypot(runway.x1 - runway.x0, runway.z1 - runway.z0), 1400);
    }
    EXPECT_GE(found, 1u) << "no charted airfield \"Pitomnik\" in the template";
}

// The guns that stand around a side's own resupply drop site are that side's own: Soviet around
// Soviet dugouts, German around German ones.
TEST(ShippedGround, ResupplySitesAreDefendedByTheirOwnSide) {
    struct Case {
        std::string side, side_code, country_key, own_country;
    };
    const Case cases[] = {{"allied", "1", "country_allied", "101"}, {"axis", "2", "country_axis", "201"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const std::string mission = shipped_mission({{"map", "Stalingrad"},
                                                     {"period", "A"},
                                                     {"game_type", "single"},
                                                     {"side", c.side_code},
                                                     {"scenario_" + c.side, "5"},
                                                     {"mission_target_" + c.side, "resupply"}},
                                                    11);
        const std::string site_marker = "Name = \"objective_resupply_" + c.side + "_";
        const std::size_t named = mission.find(site_marker);
        ASSERT_NE(named, std::string::npos) << "no resupply site in the mission";
        const std::string site_name = find_substr(mission, "Name = \"", "\"", named);
        const auto site = find_group(mission, site_name);
        ASSERT_TRUE(site.has_value());
        const Position drop = Block(find_substr(*site, "Name = \"primary_objective\"", "}", 0));

        // Every Vehicle block of the mission, at any depth (a vehicle holds no nested block).
        std::size_t guns = 0;
        for (std::size_t at = mission.find(" Vehicle\n"); at != std::string::npos; at = mission.find(" Vehicle\n", at + 1)) {
            const std::string vehicle = mission.substr(at, mission.find('}', at) - at);
            const Block gun(vehicle);
            if (distance(gun, drop.x, drop.z) > 600) continue;
            ++guns;
            EXPECT_EQ(find_substr(vehicle, "Country = ", ";", 0), c.own_country) << vehicle;
        }
        EXPECT_GE(guns, 3u) << "no guns around the drop site";
    }
}

// The shipped templates of every map against the editor's own missions: every airfield with a real
// runway within reach lies on it, and every editor bridge on a column's way is in the "Static" group.
TEST(ShippedGround, TheShippedTemplatesMatchTheEditorsMissions) {
    SORTIEMILL_REQUIRE_SHARED();
    TemplateCheckRequest request;
    request.settings = Settings::read(test::source_dir() / "config.ini");
    request.template_folder = (test::source_dir() / "template").string() + "/";
    request.reference = test::shared_dir() / "reference";
    const TemplateCheckReport report = check_templates(request);
    for (const TemplateProblem& problem : report.problems) ADD_FAILURE() << describe(problem);
    EXPECT_EQ(report.checked.size(), 14u);
}

// The same check finds a runway moved off the real one, a bridge target put onto a standing bridge
// and a bridge taken from under a column.
TEST(ShippedGround, TheTemplateCheckReportsWhatStrays) {
    SORTIEMILL_REQUIRE_SHARED();
    test::TempDir dir;
    const auto source = test::source_dir() / "template";
    for (const auto& entry : std::filesystem::directory_iterator(source))
        std::filesystem::copy_file(entry.path(), dir.path() / entry.path().filename());
    std::string map = read_mission_file(dir.path() / "Stalingrad.mission");
    // Pitomnik's airfield block in the "Airfields" group, 100 m north.
    const std::size_t airfields = map.find("Name = \"Airfields\"");
    const std::size_t pitomnik = map.find("Name = \"Pitomnik\"", airfields);
    const std::size_t x_field = map.find("XPos = ", pitomnik) + 7;
    const std::size_t x_end = map.find(';', x_field);
    map.replace(x_field, x_end - x_field, std::to_string(std::stod(map.substr(x_field, x_end - x_field)) + 100));
    // The first allied bridge target of period A onto the editor's "bridge_road_200" at
    // (131429.080, 214699.985).
    const std::size_t target = map.find("Name = \"primary_target\"", map.find("Name = \"objective_bridge_allied_1\""));
    for (const auto& [field, value] : {std::pair{"XPos = ", "131429.080"}, std::pair{"ZPos = ", "214699.985"}}) {
        const std::size_t at = map.find(field, target) + 7;
        map.replace(at, map.find(';', at) - at, value);
    }
    // The two bridges under transport_axis_1 of period A, a road and a rail bridge 50 m apart, go.
    for (const std::string x : {"XPos = 125640.231", "XPos = 125685.866"}) {
        const std::size_t bridge = map.find(x);
        ASSERT_NE(bridge, std::string::npos) << x;
        map.replace(bridge, x.size(), "XPos = 1.000");
    }
    write_mission_file(dir.path() / "Stalingrad.mission", map);

    TemplateCheckRequest request;
    request.settings = Settings::read(test::source_dir() / "config.ini");
    request.template_folder = dir.path().string() + "/";
    request.reference = test::shared_dir() / "reference";
    request.map = "Stalingrad";
    const TemplateCheckReport report = check_templates(request);
    std::vector<std::string> messages;
    for (const TemplateProblem& problem : report.problems) messages.push_back(describe(problem));
    const auto reported = [&](std::string_view part) {
        return std::ranges::any_of(messages, [&](const std::string& m) { return m.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(reported("Stalingrad A: airfield \"Pitomnik\" of the \"Airfields\" group: its runway lies 100 m from "
                         "the real runway of \"Pitomnik\" in \"missions/stalingrad_autumn/StalingradAutumn.Mission\""))
        << ::testing::PrintToString(messages);
    EXPECT_TRUE(reported("Stalingrad A: helper subgroup \"objective_bridge_allied_1\": its \"primary_target\" stands "
                         "0.0 m from the bridge \"graphics\\bridges\\bridge_road_200.mgm\" of the \"Static\" group"))
        << ::testing::PrintToString(messages);
    EXPECT_TRUE(reported("Stalingrad A: column \"transport_axis_1\" passes the bridge "
                         "\"graphics\\bridges\\bridge_road_100.mgm\" of "
                         "\"missions/stalingrad_autumn/StalingradAutumn.Mission\" at x 125640 m, z 193625 m"))
        << ::testing::PrintToString(messages);
}

}  // namespace
}  // namespace sortiemill
