#include "template_builder/map_template.h"

#include <gtest/gtest.h>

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
    expect_near(get_coords(field, "wp_0"), 55000, 25000, "wp_0");
    expect_near(get_coords(field, "flight_takeoff"), 55000 - 250 * f, 25000 - 250 * l, "flight_takeoff");
    expect_near(get_coords(field, "blue_flight"), 55000 - 100 * f - 120 * l, 25000 - 100 * l + 120 * f,
                "blue_flight");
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
        {"column kind", [](Json& j) { j["periods"]["A"]["columns"]["axis"][0]["kind"] = "boats"; },
         "at \"periods.A.columns.axis[0].kind\""},
        {"column goal", [](Json& j) { j["periods"]["A"]["objectives"]["vehicles"]["axis"][1].erase("to"); },
         "missing key at \"periods.A.objectives.vehicles.axis[1].to\""},
        {"scenery type", [](Json& j) { j["scenery"][0]["type"] = "Ground"; }, "at \"scenery[0].type\""},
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
