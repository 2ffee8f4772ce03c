/*
 * Tests the template builder from its text output up to whole missions. The first tests compare
 * the writer's layout and number formats with literal text. The next ones rebuild the templates
 * into a temporary folder and compare them with the shipped folder, first by file names and then
 * by content. The last, parameterised test writes freshly built templates to disk, runs the
 * generator on them with several settings and seeds, and passes each mission's labels and text
 * through the checkers, labels first because the mission check needs their numbers.
 */
#include "template_builder/builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "support/fixture_run.h"
#include "support/test_paths.h"
#include "template_builder/editor_blocks.h"
#include "template_builder/generic_template.h"
#include "template_builder/map_template.h"
#include "toolkit/generation_error.h"
#include "check/mission_check.h"
#include "toolkit/text_io.h"

namespace sortiemill::builder {
namespace {

using test::source_dir;
using test::TempDir;

// ---- the editor's layout ----------------------------------------------------------------------

TEST(EditorWriterTest, WritesGroupsMembersSubBlocksAndQuirksAsTheEditorDoes) {
    Node train_block = train({"train", 3, 0, Pose{1.5, 0, -2, 90}}, {"m", "s"}, 201, {"c1"});
    train_block.fields.resize(3);  // Name, Index, LinkTrId: enough to show where the carriages go
    // All three remaining fields come before the sub-block, so Carriages must appear after
    // LinkTrId in the expected text.
    train_block.fields_before_sub_blocks = 3;
    Node order = formation({4, "column", Pose{}, {}, {7}}, 4, 1);
    // Keeps the first field and the last two: the expected block holds Index, FormationType and
    // FormationDensity.
    order.fields.erase(order.fields.begin() + 1, order.fields.end() - 2);  // Index and the formation fields
    // One node of each shape: Options with a raw text sub-block after its single field, groups
    // nested two deep with blocks inside, and a plain block with fields only.
    const std::vector<Node> nodes{
        Node{"Options", {{"LCName", "0"}}, {}, {"WindLayers", "{", "  0 :     0 :     0;", "}"}, 1},
        group_node("outer", 1, {group_node("inner", 2, {train_block}), order}),
        Node{"MCU_Timer", {{"Index", "5"}, {"Time", real_text(2.5)}}, {}, {}, 0}};

    // Spacing is part of the expectation. One blank line follows Options, three follow the outer
    // Group and two follow MCU_Timer. Nested blocks are followed by a line that holds only their
    // indent, and the two formation fields stay at two spaces although Index beside them has four.
    EXPECT_EQ(write_nodes(nodes),
              "Options\n{\n  LCName = 0;\n  WindLayers\n  {\n    0 :     0 :     0;\n  }\n}\n\n"
              "Group\n{\n  Name = \"outer\";\n  Index = 1;\n  Desc = \"\";\n"
              "  Group\n  {\n    Name = \"inner\";\n    Index = 2;\n    Desc = \"\";\n"
              "    Train\n    {\n      Name = \"train\";\n      Index = 3;\n      LinkTrId = 0;\n"
              "      Carriages\n      {\n        \"c1\";\n      }\n      \n    }\n    \n\n"
              "  }\n  \n\n"
              "  MCU_CMD_Formation\n  {\n    Index = 4;\n  FormationType = 4;\n  FormationDensity = 1;\n  }\n  \n\n"
              "}\n\n\n\n"
              "MCU_Timer\n{\n  Index = 5;\n  Time = 2.5;\n}\n\n\n");
}

TEST(EditorWriterTest, FormatsNumbersAndListsAsTheEditor) {
    // Positions have three decimals, and a small negative value keeps its sign when it rounds to
    // zero.
    EXPECT_EQ(position_text(-0.0004), "-0.000");
    EXPECT_EQ(angle_text(47.075), "47.08");
    // Plain reals carry no padding: 1800 has no decimal point and 0.6 has one digit after it.
    EXPECT_EQ(real_text(1800), "1800");
    EXPECT_EQ(real_text(0.6), "0.6");
    EXPECT_EQ(index_list({3, 4}), "[3,4]");
    EXPECT_EQ(index_list({}), "[]");
    // Coalition lists have a space after the comma; index lists have none.
    EXPECT_EQ(coalition_list({1, 2}), "[1, 2]");
    // The table starts numbering at 3, so the first add returns 3, while put stores a text under a
    // number the caller picks.
    LabelTable labels(3);
    labels.put(0, "<name>");
    EXPECT_EQ(labels.add("x"), 3);
    EXPECT_EQ(labels.text(), "0:<name>\n3:x\n");
}

// ---- the shipped templates are the builder's output --------------------------------------------

// "" when both files hold the same bytes; otherwise where they first differ, by line.
std::string first_difference(const std::filesystem::path& shipped, const std::filesystem::path& built) {
    const std::string expected = test::read_bytes(shipped);
    const std::string actual = test::read_bytes(built);
    // Equality is decided on the raw bytes; the decoding below only serves to describe a
    // difference.
    if (expected == actual) return "";
    // Label files are decoded and other files get uniform line ends, so that a difference in
    // encoding or line ends alone is not reported as a difference in the first line.
    const bool labels = shipped.extension() == ".eng";
    const std::string a = labels ? decode_labels(expected, shipped.string()) : normalize_line_ends(expected);
    const std::string b = labels ? decode_labels(actual, built.string()) : normalize_line_ends(actual);
    std::istringstream left(a), right(b);
    std::string x, y;
    for (int line = 1;; ++line) {
        // Both streams are read before either result is tested, so the two files stay on the same
        // line number.
        const bool more_left = static_cast<bool>(std::getline(left, x));
        const bool more_right = static_cast<bool>(std::getline(right, y));
        // Every line matched although the bytes differ. A missing newline at the end of one file
        // also lands here, because getline returns the same last line with or without it.
        if (!more_left && !more_right) return "same lines, different line ends or encoding";
        if (!more_left || !more_right || x != y)
            return "first difference at line " + std::to_string(line) + ": shipped \"" + (more_left ? x : "<end>") +
                   "\", built \"" + (more_right ? y : "<end>") + "\"";
    }
}

// Compares the sets of names first and the contents second, so a missing or extra file is reported
// by name and does not stop the comparison of the others.
TEST(TemplateBuilderTest, ShippedTemplatesAreTheBuildersOutput) {
    const std::filesystem::path shipped = source_dir() / "template";
    ASSERT_TRUE(std::filesystem::is_directory(shipped)) << shipped << " is missing";
    TempDir built;
    const auto written = build_templates(source_dir() / "tools" / "template_sources", built.path());
    std::set<std::string> built_names;
    for (const auto& path : written) built_names.insert(path.filename().string());
    // Stops here if the build did not produce the generic template, since the comparisons below
    // would then say little.
    ASSERT_TRUE(built_names.count("CoopTemplate_GENERIC.group"));

    std::set<std::string> shipped_names;
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
        if (entry.is_regular_file()) shipped_names.insert(entry.path().filename().string());
    EXPECT_EQ(shipped_names, built_names)
        << "rebuild template/ with: template_builder tools/template_sources template";
    for (const std::string& name : shipped_names) {
        // A file that was not built has already failed the set comparison and has no counterpart
        // to read.
        if (!built_names.count(name)) continue;
        EXPECT_EQ(first_difference(shipped / name, built.path() / name), "")
            << "template/" << name
            << " differs from the builder's output; rebuild it with: template_builder "
               "tools/template_sources template";
    }
}

TEST(TemplateBuilderTest, MissingFoldersAreErrorsThatNameThem) {
    TempDir dir;
    try {
        build_templates(dir.path() / "absent", dir.path());
        // FAIL returns from the test, so reaching it means that build_templates accepted the
        // absent source folder.
        FAIL() << "no error";
    } catch (const GenerationError& error) {
        EXPECT_NE(std::string(error.what()).find("absent"), std::string::npos) << error.what();
    }
}

// ---- the generator runs on the built templates ------------------------------------------------

struct GenerationCase {
    std::string map;  // "FixtureMap" or "TinyMap"
    std::string game_type;
    std::string scenario_allied, scenario_axis;
    // Used for the allied and the axis start alike.
    std::string start;
    // Also sets ai_bombers and enemy_objective_visible, so the three switches are always equal
    // within a case.
    std::string ai_flights;
    std::string side;
    // Day, month, year; it goes into the generation request and not into the settings.
    std::string date;
};

class GenerationOnBuiltTemplates : public ::testing::TestWithParam<GenerationCase> {};

// The built generic template beside a map template; the generated mission must pass every check
// of a written mission (layout, unique indices, resolved references, labels).
TEST_P(GenerationOnBuiltTemplates, WritesAMissionThatPassesTheChecks) {
    const GenerationCase& c = GetParam();
    TempDir templates;
    const TemplateFiles generic = build_generic_template();
    // Both maps are put beside the generic template in every case; the template setting below
    // picks the one in use.
    write_mission_file(templates.path() / "CoopTemplate_GENERIC.group", generic.mission);
    write_labels_file(templates.path() / "CoopTemplate_GENERIC.eng", generic.labels);
    for (const char* extension : {".mission", ".eng"})
        std::filesystem::copy_file(test::fixtures_dir() / (std::string("FixtureMap") + extension),
                                   templates.path() / (std::string("FixtureMap") + extension));
    const MapTemplate tiny =
        build_map_template(test::read_bytes(source_dir() / "tests" / "tools" / "tiny_map.json"), "tiny_map.json");
    write_mission_file(templates.path() / "TinyMap.mission", tiny.files.mission);
    write_labels_file(templates.path() / "TinyMap.eng", tiny.files.labels);

    test::FixtureRun run;
    IniFile& settings = run.settings();
    settings.set("Stalingrad", "template", c.map);
    // The settings stay in the Stalingrad section for both maps, so TinyMap replaces that
    // section's lines and aircraft targets with its own.
    if (c.map == "TinyMap") {
        settings.set("Stalingrad", "lines",
                     R"({"01": "A", "02": "A", "03": "A", "04": "A", "05": "A", "06": "A",)"
                     R"( "07": "A", "08": "A", "09": "A", "10": "A", "11": "A", "12": "A"})");
        settings.set("Stalingrad", "targets_aircraft", R"(["bridge", "vehicles", "ships", "artillery", "balloon"])");
    }
    for (const auto& [key, value] : {std::pair{"game_type", c.game_type},
                                     {"scenario_allied", c.scenario_allied},
                                     {"scenario_axis", c.scenario_axis},
                                     {"plane_start_allied", c.start},
                                     {"plane_start_axis", c.start},
                                     {"ai_flights", c.ai_flights},
                                     {"ai_bombers", c.ai_flights},
                                     {"enemy_objective_visible", c.ai_flights},
                                     {"side", c.side}})
        settings.set("MISSION", key, value);
    // The file is written after the last change, so it holds every setting made above.
    settings.write(run.folder() / "config.ini");

    GenerationRequest request = run.request(c.date);
    request.template_folder = templates.path().string() + "/";
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A new source for each seed keeps the runs independent: seed 2 gives the same draws
        // whatever seed 1 used up.
        RandomSource random(seed);
        std::ostringstream progress;
        const GeneratedMission mission = build_mission(request, random, progress);
        const LabelsCheck labels = check_labels(encode_labels(mission.labels_text), "labels");
        // Must be fatal, because the optional is dereferenced for the mission check below.
        ASSERT_TRUE(labels.numbers.has_value());
        // The streamed message is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(labels.problems.empty()) << describe(labels.problems.front());
        const MissionCheck check =
            check_mission(to_crlf(mission.mission_text), LabelNumbers{*labels.numbers, "labels"});
        EXPECT_TRUE(check.problems.empty())
            << check.problems.size() << " problems, the first: " << describe(check.problems.front());
    }
}

// Seven cases with three seeds each make 21 missions. Between them they cover both maps, three
// game types, three kinds of start and two dates.
INSTANTIATE_TEST_SUITE_P(
    Runs, GenerationOnBuiltTemplates,
    ::testing::Values(GenerationCase{"FixtureMap", "cooperative", "2", "1", "on the runway", "True", "0",
                                     "15.08.1942"},
                      GenerationCase{"FixtureMap", "single", "3", "5", "in the air", "False", "1", "10.01.1943"},
                      GenerationCase{"FixtureMap", "dogfight", "1", "2", "on the ramp", "True", "0", "15.08.1942"},
                      GenerationCase{"TinyMap", "cooperative", "5", "3", "on the ramp", "True", "2", "15.08.1942"},
                      GenerationCase{"TinyMap", "single", "1", "1", "on the runway", "True", "2", "10.01.1943"},
                      GenerationCase{"TinyMap", "cooperative", "0", "0", "in the air", "False", "0", "15.08.1942"},
                      GenerationCase{"TinyMap", "dogfight", "2", "3", "in the air", "True", "0", "10.01.1943"}),
    [](const ::testing::TestParamInfo<GenerationCase>& info) {
        // The index keeps names unique, which the test framework requires: two cases would
        // otherwise both be TinyMap_cooperative, and become TinyMap_cooperative_3 and
        // TinyMap_cooperative_5.
        return info.param.map + "_" + info.param.game_type + "_" + std::to_string(info.index);
    });

}  // namespace
}  // namespace sortiemill::builder
