#include "generator/template_joining.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "check/mission_check.h"
#include "generator/mission_constructor.h"
#include "support/checks.h"
#include "support/fixture_run.h"
#include "support/generation_fixture.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::error_of;

// The two templates as join_templates finds them in the state: a map template of one icon with
// the given index and labels 1 and 2, and a generic template of one timer.
struct Joining : test::GenerationFixture {
    explicit Joining(const std::string& map_index, const std::string& map_labels = "1:a\n2:b\n") {
        state.mission_template = "MCU_Icon\n{\n  Index = " + map_index + ";\n  LCName = 1;\n  LCDesc = 2;\n}\n\n";
        state.labels = map_labels;
        state.mission_generic = "MCU_Timer\n{\n  Name = \"Timer\";\n  Index = 900;\n  LCName = 1;\n}\n\n";
        state.labels_generic = "1:timer\n";
    }
};

TEST(JoinTemplates, ARenumberingPastTheRangeOfAWholeNumberNamesTheGenericTemplate) {
    Joining joining("9223372036854775000");
    EXPECT_THAT(error_of([&] { join_templates(joining.state); }),
                HasSubstr("Index 900 of the MCU_Timer block \"Timer\" on line 4, shifted by 9223372036854775000, "
                          "passes the range of a whole number the renumbering can write (-9223372036854775808 to "
                          "9223372036854775807) in the generic template \"CoopTemplate_GENERIC.group\""));
}

// Labels files saved without their final line break: the joining adds it after each, so the
// map's last label does not swallow the first generic one.
TEST(JoinTemplates, LabelsWithoutTheirFinalLineBreakGetIt) {
    for (const auto& [map_labels, generic_labels] :
         {std::pair{"1:a\n2:b", "1:timer"}, std::pair{"1:a\n2:b\n", "1:timer\n"}, std::pair{"1:a\n2:b", "1:timer\n"}}) {
        Joining joining("5", map_labels);
        joining.state.labels_generic = generic_labels;
        join_templates(joining.state);
        EXPECT_EQ(joining.state.labels, "1:a\n2:b\n3:timer\n") << map_labels;
    }
}

// The whole generation on the fixture templates whose map labels lack the final line break, with
// the enemy's objectives shown (their icons carry generic labels): every label the mission uses is
// in its labels file.
TEST(JoinTemplates, AMissionFromLabelsWithoutTheirFinalLineBreakKeepsEveryLabel) {
    test::FixtureRun run;
    const auto templates = run.folder() / "templates";
    std::filesystem::create_directory(templates);
    for (const auto& entry : std::filesystem::directory_iterator(test::fixtures_dir()))
        std::filesystem::copy_file(entry.path(), templates / entry.path().filename());
    std::string labels = read_labels_file(templates / "FixtureMap.eng");
    ASSERT_TRUE(labels.ends_with("\n"));
    labels.pop_back();
    write_labels_file(templates / "FixtureMap.eng", labels);

    run.settings().set("MISSION", "enemy_objective_visible", "True");
    run.settings().write(run.folder() / "config.ini");
    auto request = run.request();
    request.template_folder = templates.string() + "/";
    RandomSource random(5);
    std::ostringstream progress;
    generate_mission(request, random, progress);
    const auto check = check_mission_files(run.output() / "Fixture.mission", std::nullopt);
    for (const auto& problem : check.problems) ADD_FAILURE() << describe(problem);
}

}  // namespace
}  // namespace sortiemill
