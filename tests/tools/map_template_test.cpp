#include "template_builder/map_template.h"

#include "template_builder/airfield_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <nlohmann/json.hpp>

#include "support/test_paths.h"
#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/placement.h"

namespace sortiemill::builder {
namespace {

using Json = nlohmann::ordered_json;

Json tiny_source() { return Json::parse(test::read_bytes(test::source_dir() / "tests" / "tools" / "tiny_map.json")); }

std::string group(std::string_view text, std::string_view name) {
    auto found = find_group(text, name);
    EXPECT_TRUE(found.has_value()) << "group \"" << name << "\" missing";
    return found.value_or("");
}

void expect_near(const Position& p, double x, double z, const std::string& what) {
    EXPECT_NEAR(p.x, x, 0.001) << what;
    EXPECT_NEAR(p.z, z, 0.001) << what;
}

TEST(MapTemplateTest, DerivesTheHelperPointsAroundSitesAndAirfields) {
    const MapTemplate map = build_map_template(tiny_source().dump(), "tiny_map.json");
    EXPECT_EQ(map.name, "TinyMap");
    const std::string helpers = group(map.files.mission, "Helpers_A");

    // The allied "02" airfield: centre (55000, 25000), runway heading 30.
    const std::string field = group(helpers, "helpers_airfield_allied_02");
    const double f = std::cos(std::numbers::pi / 6),
                 l = std::sin(std::numbers::pi / 6);  // forward (x, z) = (f, l); right = (-l, f)
    // Without a chart the runway begins at wp_0 and runs ASSUMED_RUNWAY_LENGTH along its heading.
    const double ahead = RUNWAY_END_MARGIN + runway_grid_depth();
    expect_near(get_coords(field, "wp_0"), 55000, 25000, "wp_0");
    expect_near(get_coords(field, "flight_takeoff"), 55000 + ahead * f, 25000 + ahead * l, "flight_takeoff");
    expect_near(get_coords(field, "blue_flight"), 55000 + 150 * f - 120 * l, 25000 + 150 * l + 120 * f,
                "blue_flight");
    expect_near(get_coords(field, "red_flight"), 55000 + 250 * f - 120 * l, 25000 + 250 * l + 120 * f,
                "red_flight");
    EXPECT_NEAR(get_coords(field, "flight_takeoff").ry, 30, 1e-9);
    EXPECT_EQ(count_occurrences(field, "AAA_"), 3u);

    // A site: its anchor, three defence points at 350 m around it, a column's goal.
    const std::string site = group(helpers, "objective_vehicles_allied_2");
    const Position anchor = get_coords(site, "primary_target");
    expect_near(anchor, 60000, 63000, "primary_target");
    for (const char* point : {"AAA_1", "AAA_2", "AAA_3"}) {
        const Position p = get_coords(site, point);
        EXPECT_NEAR(std::hypot(p.x - anchor.x, p.z - anchor.z), 350, 0.01) << point;
    }
    expect_near(get_coords(site, "WP1"), 62000, 58000, "WP1");

    EXPECT_EQ(count_occurrences(helpers, "AAA_allied_"), 5u);
    EXPECT_EQ(count_occurrences(helpers, "patrol_axis_"), 3u);
    EXPECT_EQ(count_occurrences(helpers, "smoke_pos_"), 4u);
    EXPECT_NEAR(get_coords(group(helpers, "helpers_AI"), "bombers_axis_1").y, AI_START_HEIGHT, 1e-9);
    EXPECT_EQ(count_occurrences(group(map.files.mission, "Transports_A"), "transport_allied"), 3u);
}

// A column on the water: ships at sea, the side's river craft on a river; both wait for their
// "ship_timer" and sail the route as ships.
TEST(MapTemplateTest, ColumnsAfloatCarryTheirWatersCraft) {
    struct Case {
        std::string kind;
        Side side;
        std::vector<std::string> craft;
    };
    const Case cases[] = {
        {"ships", Side::allied, {R"(ships\largecargoshiptype1\largecargoshiptype1.mgm)", R"(ships\1124\1124.mgm)"}},
        {"boats", Side::allied, {R"(ships\rivershipgeorgia\rivershipgeorgia.mgm)", R"(ships\1124\1124.mgm)"}},
        {"boats", Side::axis, {R"(ships\penicheb\penicheb.mgm)", R"(ships\penicheger\penicheger.mgm)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind + " " + std::string(side_name(c.side)));
        Json source = tiny_source();
        source["periods"]["A"]["columns"][std::string(side_name(c.side))][2]["kind"] = c.kind;
        const MapTemplate map = build_map_template(source.dump(), "tiny_map.json");
        const std::string column = group(group(map.files.mission, "Transports_A"), "transport_" + std::string(side_name(c.side)) + "_3");
        EXPECT_EQ(count_occurrences(column, "\n  Ship\n"), 2u);
        EXPECT_EQ(count_occurrences(column, "Name = \"ship_timer\";"), 1u);
        for (const std::string& model : c.craft) EXPECT_EQ(count_occurrences(column, model), 1u) << model;
    }
}

// A road column whose road turns right after 40 m: every vehicle of it stands on the route itself
// (the last at its start), each facing along the leg it stands on, and the column's first waypoint
// is the first route point ahead of its leading vehicle.
TEST(MapTemplateTest, ColumnVehiclesStandOnTheirBendingRoute) {
    Json source = tiny_source();
    source["periods"]["A"]["columns"]["allied"][0]["route"] =
        Json::parse("[[30000, 38000], [30040, 38000], [30040, 38500], [30040, 39000]]");
    const MapTemplate map = build_map_template(source.dump(), "tiny_map.json");
    const std::string column = group(group(map.files.mission, "Transports_A"), "transport_allied_1");
    const auto members = group2block(column);
    ASSERT_TRUE(members.has_value());
    std::vector<Position> vehicles, legs;
    for (const std::string& member : *members) {
        if (member.find("Vehicle") == member.find_first_not_of(" \n")) vehicles.push_back(Block(member));
        if (member.find("MCU_Waypoint") == member.find_first_not_of(" \n")) legs.push_back(Block(member));
    }
    // Spaced 30 m along the route from its start: 90, 60, 30 and 0 m.
    ASSERT_EQ(vehicles.size(), 4u);
    expect_near(vehicles[0], 30040, 38050, "leader");
    EXPECT_NEAR(vehicles[0].ry, 90, 1e-9);
    expect_near(vehicles[1], 30040, 38020, "second");
    expect_near(vehicles[2], 30030, 38000, "third");
    EXPECT_NEAR(vehicles[2].ry, 0, 1e-9);
    expect_near(vehicles[3], 30000, 38000, "last");
    ASSERT_EQ(legs.size(), 2u);
    expect_near(legs[0], 30040, 38500, "first waypoint");
    expect_near(legs[1], 30040, 39000, "last waypoint");
}

// What the editor's missions of the map give (tools/reference_import's file beside the source):
// its bridges join the "Static" group as the editor placed them, its charts go to their airfields,
// and an airfield charted in both files is refused.
TEST(MapTemplateTest, TheEditorsBridgesAndChartsComeFromTheReferenceFile) {
    Json source = tiny_source();
    source["airfields"].push_back({{"name", "allied 01"}, {"x", 50000}, {"z", 35000}, {"yaw", 0}});
    const std::string reference = R"({
      "bridges": [{"model": "bridge_road_100", "x": 40000.5, "z": 38000.25, "y": 12.5, "yaw": 77.63}],
      "charts": {"allied 01": [[0, 49900, 35150], [2, 49980, 35000], [2, 51180, 35010]]}
    })";
    const std::string text = source.dump();
    const MapTemplate map = build_map_template(SourceText{text, "tiny_map.json"}, SourceText{reference, "ref.json"});
    const std::string statics = group(map.files.mission, "Static");
    const auto bridge = find_block(statics, "Bridge");
    ASSERT_TRUE(bridge.has_value());
    expect_near(Block(*bridge), 40000.5, 38000.25, "bridge");
    EXPECT_NE(bridge->find("graphics\\bridges\\bridge_road_100.mgm"), std::string::npos);
    EXPECT_NE(bridge->find("LuaScripts\\WorldObjects\\Bridges\\bridge_road_100.txt"), std::string::npos);
    // The chart's runway decides the take-off point: on the runway's centre line, heading 0.48.
    const std::string field = group(group(map.files.mission, "Helpers_A"), "helpers_airfield_allied_01");
    EXPECT_NEAR(get_coords(field, "flight_takeoff").ry, 0.48, 0.01);

    source["charts"]["allied 01"] = Json::parse("[[2, 49980, 35000], [2, 51180, 35010]]");
    const std::string twice = source.dump();
    try {
        build_map_template(SourceText{twice, "tiny_map.json"}, SourceText{reference, "ref.json"});
        ADD_FAILURE() << "a chart given in both files was taken";
    } catch (const GenerationError& error) {
        EXPECT_NE(std::string(error.what()).find("\"ref.json\": the airfield has a chart already at \"charts.allied 01\""),
                  std::string::npos)
            << error.what();
    }
}

// A chart's airfield-local points (X along the frame's heading, Y to its right) in map coordinates.
std::vector<std::array<double, 3>> chart_in_map(std::string_view airfield, const Position& frame) {
    std::vector<std::array<double, 3>> marks;
    const double r = frame.ry * std::numbers::pi / 180;
    for (std::size_t at = airfield.find("Point"); at != std::string_view::npos;
         at = airfield.find("Point", at + 1)) {
        const double type = std::stod(find_substr(airfield, "Type = ", ";", at));
        const double x = std::stod(find_substr(airfield, "X = ", ";", at));
        const double y = std::stod(find_substr(airfield, "Y = ", ";", at));
        marks.push_back({type, frame.x + x * std::cos(r) - y * std::sin(r), frame.z + x * std::sin(r) + y * std::cos(r)});
    }
    return marks;
}

// A charted airfield: the runway and parking of its real chart decide the start points, and its
// airfield block and the dogfight spawn's chart carrier hold the chart in their own frames.
TEST(MapTemplateTest, ARealChartPlacesTheStartsOnItsRunway) {
    Json source = tiny_source();
    source["airfields"].push_back({{"name", "allied 01"}, {"x", 50000}, {"z", 35000}, {"yaw", 0}});
    // Runway from (49980, 35000) 1200 m to the north-north-east; parking behind the threshold on
    // the right and past the far end on the left.
    const double runway_heading = 0.48;  // atan2(10, 1200) to the hundredth of a degree, as written
    source["charts"]["allied 01"] = Json::parse(
        "[[0, 49900, 35150], [1, 49950, 35050], [2, 51180, 35010], [2, 49980, 35000], [1, 51200, 35050],"
        " [0, 51250, 34890]]");
    const MapTemplate map = build_map_template(source.dump(), "tiny_map.json");
    const std::string field = group(group(map.files.mission, "Helpers_A"), "helpers_airfield_allied_01");
    const double length = std::hypot(1200.0, 10.0);
    const auto on_runway = [&](const Position& p) {
        const double r = runway_heading * std::numbers::pi / 180;
        const double dx = p.x - 49980, dz = p.z - 35000;
        return std::pair{dx * std::cos(r) + dz * std::sin(r), -dx * std::sin(r) + dz * std::cos(r)};
    };

    const Position take_off = get_coords(field, "flight_takeoff");
    const auto [along, aside] = on_runway(take_off);
    EXPECT_NEAR(aside, 0, 0.05);
    EXPECT_NEAR(along, RUNWAY_END_MARGIN + runway_grid_depth(), 0.01);
    EXPECT_LT(along, length);
    EXPECT_NEAR(take_off.ry, runway_heading, 1e-6) << "lined up with the real runway, not the field's heading";

    // Parking lines within the runway's length, beside it, running away from it.
    const Position first = get_coords(field, "blue_flight");
    const Position second = get_coords(field, "red_flight");
    EXPECT_NEAR(on_runway(first).first, PARKING_END_MARGIN, 0.01);
    EXPECT_NEAR(on_runway(first).second, 150.66, 0.01);
    EXPECT_NEAR(first.ry, runway_heading, 1e-6);
    EXPECT_NEAR(on_runway(second).first, length - PARKING_END_MARGIN, 0.01);
    EXPECT_NEAR(on_runway(second).second, -120.58, 0.1);
    EXPECT_NEAR(second.ry, runway_heading + 180, 1e-6);

    // The chart, back in map coordinates from the frames it was written in.
    const std::vector<std::array<double, 3>> expected{{0, 49900, 35150}, {1, 49950, 35050}, {2, 51180, 35010},
                                                      {2, 49980, 35000}, {1, 51200, 35050}, {0, 51250, 34890}};
    const std::string carrier = field.substr(field.find("spawn_chart"));
    const std::string airfields = group(map.files.mission, "Airfields");
    const std::string block = airfields.substr(airfields.find("\"allied 01\""));
    for (const auto& [what, written] : {std::pair{"spawn chart", chart_in_map(carrier, first)},
                                        std::pair{"airfield block", chart_in_map(block, get_coords(block, "allied 01"))}}) {
        SCOPED_TRACE(what);
        ASSERT_EQ(written.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(written[i][k], expected[i][k], 0.01) << i;
    }
}

// The corner markers of "Lines_" span every point of the period with a margin, within the map.
TEST(MapTemplateTest, FrontBoxTakesInEveryPointOfThePeriod) {
    Json source = tiny_source();
    source["periods"]["A"]["smoke"].push_back({3000, 120000});  // near the southern edge, far east
    const MapTemplate map = build_map_template(source.dump(), "tiny_map.json");
    double x_min = 1e12, x_max = -1e12, z_min = 1e12, z_max = -1e12;
    const auto members = group2block(group(map.files.mission, "Lines_A"));
    ASSERT_TRUE(members.has_value());
    for (const std::string& member : *members) {
        const Block block(member);
        x_min = std::min(x_min, block.x), x_max = std::max(x_max, block.x);
        z_min = std::min(z_min, block.z), z_max = std::max(z_max, block.z);
    }
    EXPECT_EQ(x_min, 0) << "clamped to the map";
    EXPECT_EQ(x_max, 90000 + FRONT_BOX_MARGIN) << "the front's northern end";
    EXPECT_EQ(z_min, 15000 - FRONT_BOX_MARGIN) << "the allied 03 airfield";
    EXPECT_EQ(z_max, 120000 + FRONT_BOX_MARGIN);
}

TEST(MapTemplateTest, LabelsAreThePlaceholdersAndOneNameAndDescriptionPerIcon) {
    const MapTemplate map = build_map_template(tiny_source().dump(), "tiny_map.json");
    const std::size_t icons = count_occurrences(map.files.mission, "MCU_Icon");
    EXPECT_EQ(icons, 3u + 4u) << "three front points and four corners";
    std::string expected = "0:<name>\n1:<description>\n2:<author>\n";
    for (std::size_t n = 3; n < 3 + 2 * icons; ++n) expected += std::to_string(n) + ":\n";
    EXPECT_EQ(map.files.labels, expected);
    EXPECT_TRUE(map.files.mission.starts_with("# Mission File Version = 1.0;\n\nOptions\n{\n"));
    EXPECT_TRUE(map.files.mission.ends_with("}\n\n\n# end of file"));
}

TEST(MapSourceTest, ErrorsNameTheFileAndTheKey) {
    struct Case {
        std::string what;
        std::function<void(Json&)> change;
        std::string message;
    };
    const std::vector<Case> cases{
        {"missing period key", [](Json& j) { j["periods"]["A"].erase("front"); },
         "missing key at \"periods.A.front\""},
        {"airfield code", [](Json& j) { j["periods"]["A"]["airfields"]["axis"].erase("02"); },
         "missing key at \"periods.A.airfields.axis.02\""},
        {"not a number", [](Json& j) { j["periods"]["A"]["aaa"]["allied"][1][0] = "x"; },
         "a number is expected at \"periods.A.aaa.allied[1][0]\""},
        {"column kind", [](Json& j) { j["periods"]["A"]["columns"]["axis"][0]["kind"] = "planes"; },
         "at \"periods.A.columns.axis[0].kind\""},
        {"column goal", [](Json& j) { j["periods"]["A"]["objectives"]["vehicles"]["axis"][1].erase("to"); },
         "missing key at \"periods.A.objectives.vehicles.axis[1].to\""},
        {"scenery type", [](Json& j) { j["scenery"][0]["type"] = "Ground"; }, "at \"scenery[0].type\""},
        {"chart of an unknown field", [](Json& j) { j["charts"]["Nowhere"] = Json::array(); },
         "no airfield of the map has this name at \"charts.Nowhere\""},
        {"chart point type", [](Json& j) { j["charts"]["West field"] = Json::parse("[[3, 1, 2]]"); },
         "at \"charts.West field[0][0]\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json source = tiny_source();
        c.change(source);
        try {
            build_map_template(source.dump(), "tiny_map.json");
            ADD_FAILURE() << "no error";
        } catch (const GenerationError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("map source \"tiny_map.json\""), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
    EXPECT_THROW(build_map_template("{\"map\": ", "broken.json"), GenerationError);
}

}  // namespace
}  // namespace sortiemill::builder
