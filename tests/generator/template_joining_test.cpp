#include "generator/template_joining.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/checks.h"
#include "support/generation_fixture.h"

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

}  // namespace
}  // namespace sortiemill
