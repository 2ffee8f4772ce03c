/*
 * Breaks sound map and generic templates in one respect at a time and checks which problems
 * check_templates reports. The fixture loads the templates as plain texts; a test copies them and
 * edits the copy, and run() writes it to a temporary folder, reads the settings back from there
 * and has the folder checked. Where a list is compared whole, the break must cause the listed
 * problems and no others. Some edits look up a group's name first and search on from there,
 * because names recur from group to group.
 */
#include "check/template_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "data/map_extents.h"
#include "data/maps.h"
#include "support/test_paths.h"
#include "toolkit/generation_error.h"
#include "toolkit/joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The fixture templates and settings as texts (LF line ends, labels as UTF-8), to be changed by a
// test before they are written.
struct Templates {
    // SetUp fills these by position, so their order has to stay that of its reads: map, map
    // labels, generic template, its labels, settings. Being one value, the set can be copied whole
    // before a change.
    std::string map, map_labels, generic, generic_labels, config;
};

// Like find, but a missing text throws instead of giving npos. Callers add to the offset or pass
// it on as a start, and with npos they would edit the wrong place; this way the test fails and
// names the text.
std::size_t require_find(std::string_view text, std::string_view what, std::size_t from = 0) {
    const std::size_t at = text.find(what, from);
    if (at == std::string_view::npos) throw std::invalid_argument("not in the fixture: " + std::string(what));
    return at;
}

// Replaces the first occurrence at or after `after`. Cases pass the offset of a group's name to
// reach a name that several groups share. The search does not stop at the group's end, so a name
// the group lacks would be changed in a later one.
void replace_once(std::string& text, std::string_view from, std::string_view to, std::size_t after = 0) {
    text.replace(require_find(text, from, after), from.size(), to);
}

// Swaps two texts throughout.
std::string swap_all(std::string_view text, std::string_view a, std::string_view b) {
    // A control byte holds the place of `a` while `b` becomes `a`; replacing directly would turn
    // both into the same text. With # for that byte, "A B" becomes "# B", then "# A", then "B A".
    // The text must not hold the byte itself.
    return replace_all(replace_all(replace_all(text, a, "\x01"), b, a), "\x01", b);
}

// The helper point block (with the empty line after it) named `name`, first found from `from`.
std::pair<std::size_t, std::size_t> point_block(std::string_view text, std::string_view name, std::size_t from = 0) {
    // The closing quote is part of the search, so AAA_1 does not match AAA_10.
    const std::size_t at = require_find(text, "Name = \"" + std::string(name) + "\"", from);
    // Goes back from the name to the block's type line and on to the line break before it. The
    // range thus begins with the indentation, and a copied block keeps its layout.
    const std::size_t begin = text.rfind("\n", text.rfind("MCU_Waypoint", at)) + 1;
    // Three characters on lies the end of the brace and both line breaks, so a copy can be
    // inserted without running into the next block.
    const std::size_t end = require_find(text, "}\n\n", at) + 3;
    return {begin, end};
}

// The map template with a front line drawn in group `lines` through `points`: map icons, each
// linked to the next.
void draw_front(std::string& map, std::string_view lines, const std::vector<std::pair<double, double>>& points) {
    std::string icons;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Three points get Index 9001, 9002 and 9003; the first two target 9002 and 9003, and the
        // last has no next point.
        const std::string next = i + 1 < points.size() ? std::to_string(9001 + i + 1) : "";
        icons += "  MCU_Icon\n  {\n    Index = " + std::to_string(9001 + i) + ";\n    Targets = [" + next +
                 "];\n    Objects = [];\n    XPos = " + std::to_string(points[i].first) + ";\n    YPos = 0.000;\n" +
                 "    ZPos = " + std::to_string(points[i].second) + ";\n    XOri = 0.00;\n    YOri = 0.00;\n" +
                 "    ZOri = 0.00;\n    Enabled = 1;\n    LCName = 3;\n    LCDesc = 4;\n    IconId = 0;\n" +
                 "    LineType = 13;\n    Coalitions = [0];\n  }\n\n";
    }
    // A brace in column 0 ends the top-level group, not one of the indented blocks in it. The
    // offset plus one is that of the brace, so the icons become the group's last blocks and keep
    // the line break before them.
    map.insert(require_find(map, "\n}\n", require_find(map, "\"" + std::string(lines) + "\"")) + 1, icons);
}

std::vector<std::string> described(const TemplateCheckReport& report) {
    std::vector<std::string> lines;
    for (const auto& problem : report.problems) lines.push_back(describe(problem));
    return lines;
}

// Holds the texts read from the fixture folder and two sets made from them: `sound`, an equal
// copy, and `wrong_resupply`. run() overwrites the five files at each call, so several runs in one
// test do not build on each other.
class TemplateCheck : public ::testing::Test {
protected:
    void SetUp() override {
        const auto fixtures = test::fixtures_dir();
        shipped = {read_mission_file(fixtures / "FixtureMap.mission"), read_labels_file(fixtures / "FixtureMap.eng"),
                   read_mission_file(fixtures / "CoopTemplate_GENERIC.group"),
                   read_labels_file(fixtures / "CoopTemplate_GENERIC.eng"),
                   normalize_line_ends(read_file_bytes(fixtures / "config.ini"))};
        sound = shipped;
        // Trading the two sides' resupply sites puts each on the enemy's ground; a resupply
        // flight goes to its own side's troops.
        wrong_resupply = shipped;
        wrong_resupply.map = swap_all(shipped.map, "objective_resupply_allied_", "objective_resupply_axis_");
    }

    // config.ini has to be written before Settings::read, which takes it from the folder; a change
    // in the texts counts only through the written files. The default map is the one whose
    // settings the fixture holds.
    TemplateCheckReport run(const Templates& templates, const std::string& map = "Stalingrad") {
        const auto& folder = dir.path();
        write_mission_file(folder / "FixtureMap.mission", templates.map);
        write_labels_file(folder / "FixtureMap.eng", templates.map_labels);
        write_mission_file(folder / "CoopTemplate_GENERIC.group", templates.generic);
        write_labels_file(folder / "CoopTemplate_GENERIC.eng", templates.generic_labels);
        write_mission_file(folder / "config.ini", templates.config);
        TemplateCheckRequest request;
        request.settings = Settings::read(folder / "config.ini");
        request.template_folder = folder.string();
        request.map = map;
        return check_templates(request);
    }

    test::TempDir dir;
    Templates shipped, sound, wrong_resupply;
};

TEST_F(TemplateCheck, SoundFixturePassesForBothPeriodsItsSettingsName) {
    const TemplateCheckReport report = run(sound);
    EXPECT_THAT(described(report), ElementsAre());
    EXPECT_THAT(report.checked, ElementsAre("Stalingrad A", "Stalingrad B"));
    // A period that the map offers but the settings do not name gives a note, not a problem.
    EXPECT_THAT(report.notes, ElementsAre(HasSubstr("Stalingrad C (\"nov 42 - jan 43\") not checked")));
}

// A labels file without its final line break passes (the generator adds the line break) with a
// note naming the file.
TEST_F(TemplateCheck, LabelsFilesWithoutTheirFinalLineBreakAreNoted) {
    Templates cut = sound;
    cut.map_labels.pop_back();
    cut.generic_labels.pop_back();
    const TemplateCheckReport report = run(cut);
    EXPECT_THAT(described(report), ElementsAre());
    // A superset is asked for because the note on the unchecked period C is in the list as well.
    EXPECT_THAT(report.notes,
                ::testing::IsSupersetOf(
                    {"the labels file \"CoopTemplate_GENERIC.eng\" does not end with a line break; the generator adds "
                     "one when it joins the labels",
                     "Stalingrad: the labels file \"FixtureMap.eng\" does not end with a line break; the generator "
                     "adds one when it joins the labels"}));
}

TEST_F(TemplateCheck, ResupplySitesOnEnemyGroundAreReported) {
    const auto problems = described(run(wrong_resupply));
    // An ASSERT, because problems[0] is read below and Each also holds for an empty list.
    ASSERT_EQ(problems.size(), 8u) << ::testing::PrintToString(problems);
    EXPECT_THAT(problems, Each(AllOf(HasSubstr(": helper subgroup \"objective_resupply_"),
                                     HasSubstr("a resupply site belongs on the ground of the side that flies to it"))));
    // The nearest point of a side decides here: 0 m to an axis point against 18682 m to an allied
    // one makes it axis ground.
    EXPECT_EQ(problems[0],
              "Stalingrad A: helper subgroup \"objective_resupply_allied_1\": its \"primary_target\" lies on axis "
              "ground (nearest axis point \"helpers_airfield_axis_01\" at 0 m, nearest allied point \"MG_allied_2\" at "
              "18682 m); a resupply site belongs on the ground of the side that flies to it");
}

TEST_F(TemplateCheck, EachBrokenRuleIsReportedWithMapPeriodAndName) {
    struct Case {
        std::string_view name;
        std::function<void(Templates&)> mutate;
        std::vector<std::string> expected;
    };
    // The place of the edit decides the prefix expected. The generic template serves both periods,
    // so a break there is reported for A and again for B. A break in one period's groups of the
    // map is reported for that period alone, and a settings fault carries the map or section name
    // without a period letter.
    const Case cases[] = {
        {"helper point removed",
         [](Templates& t) {
             // Other sites have points of the same name, so the search starts at this site.
             // Renaming instead of deleting keeps the block and its index, which leaves one fault
             // to find.
             replace_once(t.map, "Name = \"AAA_2\"", "Name = \"AAA_x\"",
                          require_find(t.map, "\"objective_bridge_axis_1\""));
         },
         {"Stalingrad A: helper point \"AAA_2\" missing in helper subgroup \"objective_bridge_axis_1\""}},
        {"transport column removed",
         [](Templates& t) { replace_once(t.map, "\"transport_allied_3\"", "\"convoy_allied_3\""); },
         {"Stalingrad A: transport group \"Transports_A\" holds 2 columns \"transport_allied\" but 3 are needed for "
          "allied"}},
        {"AAA_allied_10 before AAA_allied_1",
         [](Templates& t) {
             const auto [begin, end] = point_block(t.map, "AAA_allied_1");
             const std::string point = t.map.substr(begin, end - begin);
             std::string more = replace_all(point, "\"AAA_allied_1\"", "\"AAA_allied_10\"");
             for (int n = 5; n <= 9; ++n)
                 more += replace_all(point, "\"AAA_allied_1\"", "\"AAA_allied_" + std::to_string(n) + "\"");
             // AAA_allied_10 now comes first, then 5 to 9, then the old AAA_allied_1. A search for
             // the bare name AAA_allied_1 stops inside AAA_allied_10, which is the fault expected.
             t.map.insert(begin, more);
         },
         {"Stalingrad A: helper point \"AAA_allied_1\" in helper group \"Helpers_A\": the name first occurs in "
          "\"AAA_allied_10\", but the generator takes its first occurrence, which must be the point's own Name"}},
        {"more pool subgroups than helper points",
         [](Templates& t) { replace_once(t.map, "\"Balloon_allied_2\"", "\"Ballon_allied_2\""); },
         {"Stalingrad A: the anti-aircraft pool (\"AAA_allied\" and \"AAA_axis\") holds 2 subgroups "
          "\"balloon_allied_\" but helper group \"Helpers_A\" has only 1 points \"Balloon_allied_\""}},
        {"more site points than pool subgroups",
         [](Templates& t) {
             // Copies the site's second point as a third, right behind it. The pool has two
             // subgroups of each of two kinds, so 3 against 2 is reported once for each kind.
             const auto [begin, end] = point_block(t.map, "AAA_2", require_find(t.map, "\"objective_train_allied_1\""));
             t.map.insert(end, replace_all(t.map.substr(begin, end - begin), "\"AAA_2\"", "\"AAA_3\""));
         },
         {"Stalingrad A: helper subgroup \"objective_train_allied_1\" has 3 points \"AAA_\" but the anti-aircraft pool "
          "(\"AAA_allied\" and \"AAA_axis\") holds only 2 subgroups \"objective_allied_\"",
          "Stalingrad A: helper subgroup \"objective_train_allied_1\" has 3 points \"AAA_\" but the anti-aircraft pool "
          "(\"AAA_allied\" and \"AAA_axis\") holds only 2 subgroups \"objective2_allied_\""}},
        {"an Objectives_ group missing a side's variants",
         [](Templates& t) {
             t.generic = replace_all(t.generic, "\"objective_bridge_axis_", "\"objective_bridge_none_");
         },
         {"Stalingrad A: no variant \"objective_bridge_axis_<n>\" in template group \"Objectives_bridge\"",
          "Stalingrad B: no variant \"objective_bridge_axis_<n>\" in template group \"Objectives_bridge\""}},
        {"ships sites present, so no fallback to boats",
         [](Templates& t) { replace_once(t.map, "\"objective_boats_allied_1\"", "\"objective_ships_allied_1\""); },
         {"Stalingrad A: template group \"Objectives_ships\" missing in the map template or the generic template",
          "Stalingrad A: no helper site \"objective_ships_axis_<n>\" in helper group \"Helpers_A\""}},
        {"point outside the map",
         [](Templates& t) {
             // The search starts at the point's name, so its own XPos is changed. 250000 is above
             // the map's limit of 230400, while ZPos 50000 stays within 358400.
             replace_once(t.map, "XPos = 40000.000;", "XPos = 250000.000;", require_find(t.map, "\"smoke_pos_1\""));
         },
         {"Stalingrad A: helper group \"Helpers_A\": MCU_Waypoint \"smoke_pos_1\" at XPos 250000.000, ZPos 50000.000 "
          "lies outside the map (XPos 0 to 230400, ZPos 0 to 358400)"}},
        {"airfields of the two sides traded",
         [](Templates& t) {
             // The swap starts at Helpers_B, so the airfields of the groups before it keep their
             // names and period A stays sound.
             const std::size_t b = require_find(t.map, "\"Helpers_B\"");
             t.map = t.map.substr(0, b) +
                     swap_all(t.map.substr(b), "helpers_airfield_allied_03", "helpers_airfield_axis_03");
         },
         {"Stalingrad B: helper subgroup \"helpers_airfield_allied_03\": its \"wp_0\" lies on axis ground (nearest "
          "axis point \"helpers_airfield_axis_02\" at 10000 m, nearest allied point \"MG_allied_2\" at 38328 m); an "
          "airfield belongs on its own side's ground",
          "Stalingrad B: helper subgroup \"helpers_airfield_axis_03\": its \"wp_0\" lies on allied ground (nearest "
          "allied point \"helpers_airfield_allied_02\" at 10000 m, nearest axis point \"MG_axis_2\" at 38328 m); an "
          "airfield belongs on its own side's ground"}},
        {"fewer patrol points than Area_ waypoints",
         [](Templates& t) { replace_once(t.map, "\"patrol_axis_3\"", "\"patrol_axes_3\""); },
         {"Stalingrad A: template group \"fighters_axis_1\" has 3 waypoints \"Area_\" but side \"axis\" has only 2 "
          "patrol points",
          "Stalingrad A: template group \"fighters_axis_2\" has 3 waypoints \"Area_\" but side \"axis\" has only 2 "
          "patrol points",
          "Stalingrad A: template group \"bombers_axis_1\" has 3 waypoints \"Area_\" but side \"axis\" has only 2 "
          "patrol points",
          "Stalingrad A: template group \"lonewulf_axis_1\" has 3 waypoints \"Area_\" but side \"axis\" has only 2 "
          "patrol points"}},
        {"aircraft out of order",
         [](Templates& t) {
             const std::size_t group = require_find(t.generic, "\"Blue_flight_allied_2\"");
             // Trades the two names by way of "Blue 0", so that Blue 10 comes first in the group.
             // The bare name Blue 1 is then found inside Blue 10, as with AAA_allied_10 above.
             replace_once(t.generic, "\"Blue 10\"", "\"Blue 0\"", group);
             replace_once(t.generic, "\"Blue 1\"", "\"Blue 10\"", group);
             replace_once(t.generic, "\"Blue 0\"", "\"Blue 1\"", group);
         },
         {"Stalingrad A: the first \"Blue 1\" in flight group \"Blue_flight_allied_2\" belongs to a longer aircraft "
          "name: the aircraft must stand in ascending order",
          "Stalingrad B: the first \"Blue 1\" in flight group \"Blue_flight_allied_2\" belongs to a longer aircraft "
          "name: the aircraft must stand in ascending order"}},
        {"flight plan with six icons",
         [](Templates& t) {
             const std::size_t group = require_find(t.generic, "\"Flight_Plan_axis\"");
             // Finds the last MCU_Icon before the group's closing brace in column 0; its Index
             // tells delete_block which block to remove. Seven icons become six, and icon 7 of the
             // route is missing.
             const std::size_t last = t.generic.rfind("MCU_Icon\n", require_find(t.generic, "\n}\n", group));
             t.generic = delete_block(t.generic, find_substr(t.generic, "Index = ", ";", last));
         },
         {"Stalingrad A: template group \"Flight_Plan_axis\" holds 6 \"MCU_Icon\" blocks, too few for the route of "
          "side \"axis\": icon 7 is missing",
          "Stalingrad B: template group \"Flight_Plan_axis\" holds 6 \"MCU_Icon\" blocks, too few for the route of "
          "side \"axis\": icon 7 is missing"}},
        {"Logic marker missing",
         [](Templates& t) { replace_once(t.generic, "\"objective_total_axis\"", "\"objective_count_axis\""); },
         {"Stalingrad A: \"objective_total_axis\" missing in template group \"Logic\"",
          "Stalingrad B: \"objective_total_axis\" missing in template group \"Logic\""}},
        {"spawn airfield without its block",
         [](Templates& t) {
             replace_once(t.generic, "\"Red Flight\"", "\"Red Flite\"", require_find(t.generic, "\"Red_spawn_axis\""));
         },
         {"Stalingrad A: airfield \"Red Flight\" missing in template group \"Red_spawn_axis\"",
          "Stalingrad B: airfield \"Red Flight\" missing in template group \"Red_spawn_axis\""}},
        {"aircraft without a field the generator rewrites",
         [](Templates& t) {
             // The field stays but with another value: what has to be there is the whole text
             // "WMMask = 1;", not just the key.
             replace_once(t.generic, "WMMask = 1;", "WMMask = 3;", require_find(t.generic, "\"Blue_flight_axis_2\""));
         },
         {"Stalingrad A: aircraft \"Blue 1\" of template group \"Blue_flight_axis_2\" lacks the field \"WMMask = 1;\"",
          "Stalingrad B: aircraft \"Blue 1\" of template group \"Blue_flight_axis_2\" lacks the field \"WMMask = "
          "1;\""}},
        {"period group missing",
         [](Templates& t) { replace_once(t.map, "\"Transports_B\"", "\"Transport_B\""); },
         {"Stalingrad B: template group \"Transports_B\" not found in the map template \"FixtureMap.mission\""}},
        {"plane id not in the catalogue",
         [](Templates& t) { replace_once(t.config, "\"la5s8\"", "\"la5s9\""); },
         {"Stalingrad: settings key \"fighters_allied\" in section [Stalingrad]: plane id \"la5s9\" is not in the "
          "aircraft catalogue"}},
        {"plane id under another display name",
         [](Templates& t) { replace_once(t.config, "'lagg3s29'", "'la5fns2'"); },
         {"Custom: settings key \"fighters_allied\" in section [Custom]: \"LaGG-3 Series 29\" names plane id "
          "\"la5fns2\", whose display name is \"La-5FN Series 2\""}},
        {"lines naming a period the map lacks",
         [](Templates& t) { replace_once(t.config, "\"01\": \"B\"", "\"01\": \"D\""); },
         {"Stalingrad: settings key \"lines\" in section [Stalingrad]: month \"01\" names period \"D\", which the map "
          "does not offer"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Templates templates = sound;
        c.mutate(templates);
        EXPECT_EQ(described(run(templates)), c.expected);
    }
}

// Equipment of the map's war: the templates' objects as every pair of countries of the theatre
// converts them, only the objective types the map draws, each wrong object once per period.
TEST_F(TemplateCheck, EquipmentOfTheOtherWarIsReported) {
    const auto in_column = [](Templates& t, std::string_view asset) {
        // The search starts at the column's name, so the changed vehicle is in the group that the
        // expected messages name.
        replace_once(t.map, R"(graphics\vehicles\zis\zis5.mgm)", asset, require_find(t.map, "\"transport_axis_2\""));
    };
    // Changes the war through the settings alone. The templates keep their second-war equipment,
    // which the conversion to first-war countries has to replace.
    const auto first_war = [](Templates& t) { replace_once(t.config, "theatre = WW2_EAST", "theatre = WW1"); };
    // Wrong equipment is expected for both periods even where a single column of the map was
    // edited, unlike the misplaced points above.
    const auto in_both_periods = [](const std::string& message) {
        return std::vector<std::string>{"Stalingrad A: " + message, "Stalingrad B: " + message};
    };
    struct Case {
        std::string_view name;
        std::function<void(Templates&)> mutate;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a first-war tank on a second-war map",
         [&](Templates& t) { in_column(t, R"(graphics\vehicles\a7v\a7v.mgm)"); },
         in_both_periods(R"(asset "graphics\vehicles\a7v\a7v.mgm" belongs to the first world war, but theatre )"
                         R"("WW2_EAST" is of the second world war; first in group "transport_axis_2" )"
                         R"((1 occurrence with the countries "Russia" and "Germany"))")},
        {"an object of both wars", [&](Templates& t) { in_column(t, R"(graphics\trains\e\e.mgm)"); }, {}},
        {"the second war's equipment on a first-war map, converted", first_war, {}},
        {"a second-war tank that no first-war table converts",
         [&](Templates& t) {
             first_war(t);
             in_column(t, R"(graphics\vehicles\pziv-g\pziv-g.mgm)");
         },
         in_both_periods(R"(asset "graphics\vehicles\pziv-g\pziv-g.mgm" belongs to the second world war, but )"
                         R"(theatre "WW1" is of the first world war; first in group "transport_axis_2" (1 )"
                         R"(occurrence with the countries "Great Britain WW1" and "Germany WW1"))")},
        {"in the variants of a type the map draws",
         [](Templates& t) {
             // Changes the model throughout the generic template, yet the expected list has one
             // line for each period: repeated finds are counted, here 24, and the first group is
             // named.
             t.generic = replace_all(t.generic, R"(vehicles\t34-76stz-41\t34-76stz-41.mgm)", R"(vehicles\mk5f\mk5f.mgm)");
         },
         in_both_periods(R"(asset "graphics\vehicles\mk5f\mk5f.mgm" belongs to the first world war, but theatre )"
                         R"("WW2_EAST" is of the second world war; first in group "objective_bridge_allied_1" )"
                         R"((24 occurrences with the countries "Russia" and "Germany"))")},
        {"only in the variants of types the map never draws",
         [](Templates& t) {
             const std::size_t bridges = require_find(t.generic, "\"Objectives_bridge\"");
             const std::size_t trains = require_find(t.generic, "\"Objectives_train\"");
             // Changes the stretch between the two group names. This relies on Objectives_bridge
             // standing before Objectives_train; otherwise the unsigned length would wrap.
             t.generic = t.generic.substr(0, bridges) +
                         replace_all(t.generic.substr(bridges, trains - bridges), R"(t34-76stz-41.mgm)", "a7v.mgm") +
                         t.generic.substr(trains);
             // With "bridge" gone from the objective types, the variants changed above are no
             // longer drawn and bring no problem.
             replace_once(t.config, R"(["bridge", "train", "vehicles", "ships"])", R"(["train", "vehicles", "ships"])");
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Templates templates = sound;
        c.mutate(templates);
        EXPECT_EQ(described(run(templates)), c.expected);
    }
}

// Where the front-line group draws the front, a point's side is the side of the front it lies on;
// which side is whose ground is learnt from the sides' points, whichever way the line runs.
TEST_F(TemplateCheck, DrawnFrontTellsTheSides) {
    for (const bool northwards : {true, false}) {
        SCOPED_TRACE(northwards ? "drawn northwards" : "drawn southwards");
        // The front runs along ZPos 50000. Reversing it swaps the left and right of the line while
        // the expected texts stay the same, so the sides cannot be taken from the direction of
        // drawing.
        std::vector<std::pair<double, double>> front{{0, 50000}, {100000, 50000}, {200000, 50000}};
        if (!northwards) std::reverse(front.begin(), front.end());
        Templates templates = sound;
        draw_front(templates.map, "Lines_A", front);
        EXPECT_THAT(described(run(templates)), ElementsAre());

        // Taken after draw_front, whose icons may shift the offset. The swaps below are applied to
        // the text before it, so Helpers_B stays sound.
        const std::size_t helpers_b = require_find(templates.map, "\"Helpers_B\"");
        templates.map = swap_all(templates.map.substr(0, helpers_b), "\"objective_bridge_allied_1\"",
                                 "\"objective_bridge_axis_1\"") +
                        templates.map.substr(helpers_b);
        EXPECT_THAT(described(run(templates)),
                    ElementsAre("Stalingrad A: helper subgroup \"objective_bridge_allied_1\": its \"primary_target\" "
                                "lies on allied ground (on the allied side of the front drawn by \"Lines_A\", 15000 m "
                                "from it); the targets of allied flights belong on axis ground",
                                "Stalingrad A: helper subgroup \"objective_bridge_axis_1\": its \"primary_target\" "
                                "lies on axis ground (on the axis side of the front drawn by \"Lines_A\", 15000 m from "
                                "it); the targets of axis flights belong on allied ground"));

        // A side's defence point across the front: its guns would stand on the other side's ground.
        templates = sound;
        // The same front drawn into the same sound map gives the same text as before, so helpers_b
        // is still the right offset.
        draw_front(templates.map, "Lines_A", front);
        templates.map = swap_all(templates.map.substr(0, helpers_b), "\"AAA_allied_1\"", "\"AAA_axis_1\"") +
                        templates.map.substr(helpers_b);
        EXPECT_THAT(described(run(templates)),
                    ElementsAre("Stalingrad A: helper point \"AAA_allied_1\" of helper group \"Helpers_A\" lies on axis "
                                "ground (on the axis side of the front drawn by \"Lines_A\", 5000 m from it); the "
                                "allied defences placed there belong on their own side's ground",
                                "Stalingrad A: helper point \"AAA_axis_1\" of helper group \"Helpers_A\" lies on allied "
                                "ground (on the allied side of the front drawn by \"Lines_A\", 5000 m from it); the axis "
                                "defences placed there belong on their own side's ground"));
    }
}

TEST_F(TemplateCheck, LabelsTheGeneratorRewritesMustExist) {
    // The first icon of the Allied flight plan: its LCName, renumbered above the map's labels.
    Templates templates = sound;
    const std::string plan = *find_group(templates.generic, "Flight_Plan_allied");
    const long long number = std::stoll(find_substr(plan, "LCName = ", ";"));
    // The line break in front keeps label 12 from matching 112. A label on the very first line
    // would not be found and would throw.
    const std::size_t line = require_find(templates.generic_labels, "\n" + std::to_string(number) + ":");
    // Erases from the line break before the label up to, but not including, the one after it, so
    // the neighbouring labels stay on lines of their own.
    templates.generic_labels.erase(line, templates.generic_labels.find('\n', line + 1) - line);
    // The numbers of the generic template are moved up by the highest LCName of the map: if that
    // were 40, label 5 would become 45. The problems give the moved number, not the one in the
    // template.
    const long long renumbered = number + max_lcname(templates.map);
    EXPECT_THAT(described(run(templates)),
                ElementsAre("Stalingrad A: label " + std::to_string(renumbered) +
                                " (LCName of icon block 1 of template group \"Flight_Plan_allied\") not found in the "
                                "labels: no line begins with \"" +
                                std::to_string(renumbered) + ":\"",
                            "Stalingrad B: label " + std::to_string(renumbered) +
                                " (LCName of icon block 1 of template group \"Flight_Plan_allied\") not found in the "
                                "labels: no line begins with \"" +
                                std::to_string(renumbered) + ":\""));

    templates = sound;
    // The colon and the line break enclose the whole label text, so a longer label is not hit. A
    // blank for the underscore is enough to lose the label: its text has to match exactly.
    replace_once(templates.generic_labels, ":Objective_allied\n", ":Objective allied\n");
    EXPECT_THAT(described(run(templates)), ElementsAre("Stalingrad A: objective icon of template group \"Logic\": "
                                                       "label \"Objective_allied\" not found in the labels",
                                                       "Stalingrad B: objective icon of template group \"Logic\": "
                                                       "label \"Objective_allied\" not found in the labels"));
}

TEST_F(TemplateCheck, MissionsRehearsedFromSoundLookingTemplatesAreChecked) {
    // Every name a stage looks up is there, but a block of "Logic" links to a block that no
    // template holds: only a mission generated from the templates shows it.
    Templates templates = sound;
    replace_once(templates.generic, "Targets = [];", "Targets = [999999];",
                 require_find(templates.generic, "Name = \"Logic\""));
    const std::vector<std::string> problems = described(run(templates));
    // Each holds for an empty list, so that is ruled out first.
    ASSERT_FALSE(problems.empty());
    EXPECT_THAT(problems, Each(AllOf(HasSubstr(" mission with scenario "), HasSubstr(" as generated: line "))));
    // Asks for one problem of each kind instead of an exact list, since their number and lines
    // depend on the generated missions. Period A has to show three game types, period B at least
    // the single mission.
    for (const std::string_view game_type : {"Stalingrad A: a single", "Stalingrad A: a cooperative",
                                             "Stalingrad A: a dogfight", "Stalingrad B: a single"})
        EXPECT_THAT(problems, Contains(StartsWith(std::string(game_type))));
}

TEST_F(TemplateCheck, MapsWithoutTheirSettingsAndUnknownMapsAreReported) {
    // Moscow is a known map without a settings section, which is a problem in the report; Atlantis
    // is no known map, which throws instead of giving a report.
    EXPECT_THAT(described(run(sound, "Moscow")), ElementsAre("Moscow: settings section [Moscow] missing"));
    EXPECT_THROW(run(sound, "Atlantis"), GenerationError);

    // Every map: the four the fixture settings lack are reported, Stalingrad is checked.
    const TemplateCheckReport all = run(sound, "");
    // One problem for each map without settings. Counting from MAPS keeps this right when a map is
    // added there.
    EXPECT_EQ(all.problems.size(), MAPS.size() - 1);
    EXPECT_THAT(all.checked, ElementsAre("Stalingrad A", "Stalingrad B"));
}

TEST(MapExtents, EveryMapHasItsExtent) {
    for (const MapInfo& map : MAPS) {
        SCOPED_TRACE(map.name);
        const MapExtent* extent = find_map_extent(map.name);
        // Ends the test before the reads through a null pointer, so a map in MAPS without an
        // extent fails under its own name.
        ASSERT_NE(extent, nullptr);
        EXPECT_GT(extent->x_max, 100000);
        EXPECT_GT(extent->z_max, 100000);
    }
}

}  // namespace
}  // namespace sortiemill
