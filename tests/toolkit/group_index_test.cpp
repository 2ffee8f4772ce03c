/*
 * Checks that a prebuilt index of a text's groups gives the same answers as searching that text
 * with find_group, and that require reports a missing group by name and place.
 */
#include "toolkit/group_index.h"

#include <gtest/gtest.h>

#include "support/checks.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// The index must answer exactly as find_group does on the same text.
TEST(GroupIndex, AgreesWithFindGroup) {
    // Holds near misses on purpose: AAA_10 comes before AAA_1 and begins with it, a Block has a
    // Name of its own, a Vehicle's Desc quotes a Name line, and one Name is indented by a single
    // blank.
    const std::string text =
        "Block\n{\n  Name = \"Block\";\n  Index = 1;\n}\n\n"
        "Group\n{\n  Name = \"AAA_10\";\n  Index = 2;\n  Desc = \"\";\n}\n\n"
        "Group\n{\n  Name = \"Outer\";\n  Index = 3;\n  Desc = \"\";\n"
        "  Group\n  {\n    Name = \"AAA_1\";\n    Index = 4;\n    Desc = \"\";\n  }\n\n}\n\n"
        "Group\n{\n  Name = \"AAA_1\";\n  Index = 5;\n  Desc = \"second\";\n}\n\n"
        "Vehicle\n{\n  Desc = \"Name = \"Outer\"\";\n  Index = 6;\n}\n\n"
        "Block\n{\n Name = \"OneBlank\";\n  Index = 7;\n}\n\n";
    const GroupIndex index(text);
    for (const char* name : {"Block", "AAA_10", "AAA_1", "Outer", "AAA", "OneBlank", "", "Missing"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(index.find(name), find_group(text, name));
    }
    EXPECT_NE(index.find("AAA_1")->find("Index = 4"), std::string::npos) << "the nested one comes first";
}

TEST(GroupIndex, RequireNamesTheGroupAndWhere) {
    const GroupIndex index("Group\n{\n  Name = \"Smoke\";\n  Index = 1;\n  Desc = \"\";\n}\n\n");
    // Nine characters are enough to show that the text starts at the group's type line.
    EXPECT_EQ(index.require("Smoke", "x").substr(0, 9), "Group\n{\n ");
    EXPECT_EQ(test::error_of([&] { index.require("Logic", "the joined template"); }),
              "template group \"Logic\" not found in the joined template");
}

}  // namespace
}  // namespace sortiemill
