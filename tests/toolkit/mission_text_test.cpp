/*
 * Checks the functions that read and edit mission files as plain strings, from brace and marker
 * searches, through cutting out groups and blocks, to splitting a group into members and deleting
 * one. Cut-out texts are compared character for character, because indentation and empty lines are
 * part of the result. Something absent is reported in two ways: find_group, find_block and
 * group2block return an empty optional, while the require functions throw a message naming it. The
 * order of calls matters for nested groups, since group2block is given a group that find_group has
 * already moved to the top level.
 */
#include "toolkit/mission_text.h"

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/checks.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;
using test::error_of;

// Two top-level groups in the game's layout; the numbered name comes before the plain one.
const std::string TWO_GROUPS = R"(Group
{
  Name = "AAA_10";
  Index = 10;
  Desc = "";
  Block
  {
    Name = "gun_10";
    Index = 11;
  }

}

Group
{
  Name = "AAA_1";
  Index = 1;
  Desc = "AAA_10 spare";
  Block
  {
    Name = "gun_1";
    Index = 2;
    Damaged
    {
      0 = 1;
    }
  }

}

)";

// A group whose second member is itself a group.
const std::string NESTED = R"(Group
{
  Name = "Outer";
  Index = 1;
  Desc = "";
  Block
  {
    Name = "first";
    Index = 2;
  }

  Group
  {
    Name = "Inner";
    Index = 3;
    Desc = "";
    Vehicle
    {
      Name = "truck";
      Index = 4;
    }

  }

}

)";

// Three members; the second holds a nested list, as planes hold their event lists.
const std::string THREE_MEMBERS = R"(Group
{
  Name = "Flight";
  Index = 20;
  Desc = "";
  Plane
  {
    Name = "lead";
    Index = 21;
  }

  Plane
  {
    Name = "wing";
    Index = 22;
    OnEvents
    {
      OnEvent
      {
        Type = 2;
      }
    }
  }

  MCU_TR_Entity
  {
    Name = "entity";
    Index = 23;
  }

}

)";

// The innermost block around an offset, and outwards from its brace to the enclosing ones.
TEST(OpeningBrace, FindsTheInnermostBlockHoldingTheOffset) {
    const std::string text = "A\n{\n  B\n  {\n    x;\n  }\n  y;\n  C\n  {\n  }\n}\nz;\n";
    const std::size_t outer = text.find('{'), inner = text.find('{', outer + 1), empty = text.rfind('{');
    struct Case {
        std::string_view label;
        std::size_t at, open;
    };
    // A block counts as open from the character after its brace, so starting at a brace gives the
    // enclosing one. Feeding each result back in climbs one level at a time: 'x' gives inner,
    // inner gives outer.
    const Case cases[] = {
        {"in a nested block", text.find('x'), inner},
        {"after a nested block, back in its parent", text.find('y'), outer},
        {"in an empty block", empty + 1, empty},
        {"from a brace, its parent", inner, outer},
        {"outside every block", text.find('z'), not_found},
        {"at the start", 0, not_found},
        {"past the end", text.size() + 5, not_found},
    };
    for (const Case& c : cases) EXPECT_EQ(opening_brace(text, c.at), c.open) << c.label;
}

TEST(FindSubstr, ReadsTheValueAfterTheMarker) {
    // The first "Index" begins at offset 2, so a search from 3 passes it and reads 8 from the
    // second. The value excludes both markers.
    const std::string text = "  Index = 7;\n  Name = \"a\";\n  Index = 8;\n  Desc = \"\";\n";
    const struct {
        const char* start_marker;
        const char* end_marker;
        std::size_t start;
        const char* value;
    } CASES[] = {
        {"Index = ", ";", 0, "7"},
        {"Index = ", ";", 3, "8"},
        {"Name = ", ";", 0, "\"a\""},
        {"Desc = \"", "\"", 0, ""},
        {"Name = \"", "\n", 0, "a\";"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.start_marker);
        EXPECT_EQ(find_substr(text, c.start_marker, c.end_marker, c.start), c.value);
    }
}

TEST(FindSubstr, EmptyTextGivesEmptyText) {
    // Empty text yields an empty value even with not_found as the start, whereas not_found throws
    // on text that has content.
    EXPECT_EQ(find_substr("", "Index = ", ";"), "");
    EXPECT_EQ(find_substr("", "Index = ", ";", not_found), "");
}

TEST(FindSubstr, MissingMarkersThrowNamingThem) {
    const std::string text = "  Index = 7;\n  Name = \"a\"\n";
    EXPECT_THAT(error_of([&] { find_substr(text, "XPos = ", ";"); }), HasSubstr("\"XPos = \""));
    EXPECT_THAT(error_of([&] { find_substr(text, "Index = ", ";", 5); }), HasSubstr("\"Index = \""));
    EXPECT_THAT(error_of([&] { find_substr(text, "Index = ", ";", not_found); }),
                HasSubstr("\"Index = \""));
    const std::string missing_end = error_of([&] { find_substr(text, "Name = ", ";"); });
    EXPECT_THAT(missing_end, HasSubstr("end marker \";\""));
    EXPECT_THAT(missing_end, HasSubstr("\"Name = \""));
}

TEST(ReplaceSubstr, SingleOrEveryValueFromTheStartOffset) {
    // Lines are seven characters long, so the three markers stand at 0, 14 and 21; starting at 3
    // skips the first and at 22 skips all.
    const std::string text = "a = 1;\nb = 2;\na = 3;\na = 4;\n";
    // With not_found as the start nothing changes, so the result of a failed search can be passed
    // in unchecked.
    const struct {
        const char* what;
        std::size_t start;
        bool single;
        const char* expected;
    } CASES[] = {
        {"first only", 0, true, "a = X;\nb = 2;\na = 3;\na = 4;\n"},
        {"first after offset", 3, true, "a = 1;\nb = 2;\na = X;\na = 4;\n"},
        {"all", 0, false, "a = X;\nb = 2;\na = X;\na = X;\n"},
        {"all after offset, none before", 3, false, "a = 1;\nb = 2;\na = X;\na = X;\n"},
        {"offset not found", not_found, false, "a = 1;\nb = 2;\na = 3;\na = 4;\n"},
        {"offset past the last marker", 22, true, "a = 1;\nb = 2;\na = 3;\na = 4;\n"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(replace_substr(text, "a = ", ";", "X", c.start, c.single), c.expected);
    }
}

TEST(ReplaceSubstr, MissingMarkerLeavesTextUnchanged) {
    const std::string text = "a = 1;\nb = 2\n";
    EXPECT_EQ(replace_substr(text, "c = ", ";", "X"), text);
    EXPECT_EQ(replace_substr(text, "b = ", ";", "X"), text);
    EXPECT_EQ(replace_substr(text, "b = ", ";", "X", 0, false), text);
    EXPECT_EQ(replace_substr("", "a = ", ";", "X"), "");
}

TEST(ReplaceSubstr, ReplacementIsNeverSearchedAgain) {
    // The replacement is itself the start marker, so the search must go on behind the text it
    // inserted; otherwise it would match its own output again and again.
    EXPECT_EQ(replace_substr("a=1;a=2;", "a=", ";", "a=", 0, false), "a=a=;a=a=;");
    EXPECT_EQ(replace_substr("[1];[2];", "[", "]", "", 0, false), "[];[];");
}

TEST(FindGroup, ReturnsTheTopLevelGroupAsInTheFile) {
    const auto group = find_group(TWO_GROUPS, "AAA_10");
    ASSERT_TRUE(group);
    // The search from 5 passes the word at offset 0 and finds the second group, so the expected
    // text includes the empty line after the closing brace.
    EXPECT_EQ(*group, TWO_GROUPS.substr(0, TWO_GROUPS.find("Group", 5)));
}

TEST(FindGroup, MatchesOnlyTheExactName) {
    const auto group = find_group(TWO_GROUPS, "AAA_1");
    ASSERT_TRUE(group);
    EXPECT_EQ(*group, TWO_GROUPS.substr(TWO_GROUPS.find("Group", 5)));

    const std::string only_longer = TWO_GROUPS.substr(0, TWO_GROUPS.find("Group", 5));
    EXPECT_FALSE(find_group(only_longer, "AAA_1"));
    EXPECT_FALSE(find_group(TWO_GROUPS, "AAA_"));
    EXPECT_FALSE(find_group(TWO_GROUPS, "AAA_10 spare"));  // a Desc, not a Name
    EXPECT_FALSE(find_group(TWO_GROUPS, "AAA_2"));
    EXPECT_FALSE(find_group("", "AAA_1"));
}

// A group cut out of another comes out as a top-level group: every line loses the blanks of the
// depth it stood at, blank separator lines and the editor's shallow Formation fields included, so
// that written at the top level it is indented two spaces per level.
TEST(FindGroup, NestedGroupComesOutAtTheTopLevel) {
    const auto inner = find_group(NESTED, "Inner");
    ASSERT_TRUE(inner);
    EXPECT_EQ(*inner, R"(Group
{
  Name = "Inner";
  Index = 3;
  Desc = "";
  Vehicle
  {
    Name = "truck";
    Index = 4;
  }

}

)");

    // Deep stands at four blanks. FormationType, at six, comes out at two, level with its block's
    // brace: a line loses a fixed width and is not indented anew by its nesting.
    const std::string two_deep = "Group\n{\n  Name = \"Outer\";\n  Index = 1;\n  Desc = \"\";\n"
                                 "  Group\n  {\n    Name = \"Middle\";\n    Index = 2;\n    Desc = \"\";\n"
                                 "    Group\n    {\n      Name = \"Deep\";\n      Index = 3;\n      Desc = \"\";\n"
                                 "      MCU_CMD_Formation\n      {\n        Index = 4;\n      FormationType = 4;\n"
                                 "      }\n      \n\n    }\n    \n\n  }\n  \n\n}\n\n";
    // Of the line of six blanks two remain, while the line of four blanks after Deep's closing
    // brace comes out empty.
    const std::string deep = "Group\n{\n  Name = \"Deep\";\n  Index = 3;\n  Desc = \"\";\n"
                             "  MCU_CMD_Formation\n  {\n    Index = 4;\n  FormationType = 4;\n  }\n  \n\n}\n\n";
    EXPECT_EQ(find_group(two_deep, "Deep"), deep);
    // Taken out of the group it was first taken out of, it comes out the same.
    const auto middle = find_group(two_deep, "Middle");
    ASSERT_TRUE(middle);
    EXPECT_EQ(middle->substr(0, 46), "Group\n{\n  Name = \"Middle\";\n  Index = 2;\n  Desc");
    // Two cuts of two blanks each must equal the one cut of four above.
    EXPECT_EQ(find_group(*middle, "Deep"), deep);
}

TEST(FindGroup, UnbalancedBracesThrowNamingTheGroup) {
    // The name is found but neither brace closes, so this is an error rather than the empty result
    // for an absent name.
    EXPECT_THAT(error_of([] { find_group("Group\n{\n  Name = \"Cut\";\n  Block\n  {\n", "Cut"); }),
                HasSubstr("\"Cut\""));
}

TEST(FindBlock, CopiesTheBlockWithItsNestedBlocks) {
    // Options holds two inner blocks, so its end is the brace that balances its own, not the first
    // closing one.
    const std::string text = "# Mission File Version = 1.0;\n\nOptions\n{\n  LCName = 0;\n"
                             "  WindLayers\n  {\n    0 :     0 :     0;\n  }\n  Countries\n"
                             "  {\n    0 : 0;\n  }\n}\n\nBlock\n{\n  Index = 1;\n}\n\n";
    const auto options = find_block(text, "Options");
    ASSERT_TRUE(options);
    EXPECT_EQ(*options, "Options\n{\n  LCName = 0;\n  WindLayers\n  {\n    0 :     0 :     0;\n  }\n"
                        "  Countries\n  {\n    0 : 0;\n  }\n}\n\n");
}

TEST(FindBlock, NestedBlockLosesTheIndentationOfItsOpeningBrace) {
    const auto events = find_block(THREE_MEMBERS, "OnEvents");
    ASSERT_TRUE(events);
    // Only the name and the opening brace lose their four blanks; the contents and the closing
    // brace keep theirs, unlike in find_group. The final empty line is not in the source, where
    // the plane's brace follows directly.
    EXPECT_EQ(*events, "OnEvents\n{\n      OnEvent\n      {\n        Type = 2;\n      }\n    }\n\n");
}

TEST(FindBlock, StartOffsetSelectsTheBlock) {
    const std::string text = "MCU_Icon\n{\n  Index = 1;\n}\n\nMCU_Icon\n{\n  Index = 2;\n}\n\n";
    const std::string first = "MCU_Icon\n{\n  Index = 1;\n}\n\n";
    const std::string second = "MCU_Icon\n{\n  Index = 2;\n}\n\n";
    EXPECT_EQ(find_block(text, "MCU_Icon", 0), first);
    EXPECT_EQ(find_block(text, "MCU_Icon", 1), second);
    // The search includes the offset itself, so the second name is found from its own position but
    // not from one character later.
    EXPECT_EQ(find_block(text, "MCU_Icon", text.find("MCU_Icon", 1)), second);
    EXPECT_FALSE(find_block(text, "MCU_Icon", text.find("MCU_Icon", 1) + 1));
    EXPECT_FALSE(find_block(text, "MCU_Icon", not_found));
}

TEST(FindBlock, NotFoundCases) {
    EXPECT_FALSE(find_block("", "Options"));
    EXPECT_FALSE(find_block("  Options = 1;\n{\n}\n", "Options"));  // not followed by a line break
    EXPECT_FALSE(find_block("Options\n  Index = 1;\n", "Options"));  // no brace after it
}

TEST(Group2Block, SplitsMembersWithTheirNestedBlocks) {
    const auto members = group2block(THREE_MEMBERS);
    ASSERT_TRUE(members);
    // OnEvents and OnEvent stay inside the second member's text, so the five blocks within the
    // group make three members.
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0], "  Plane\n  {\n    Name = \"lead\";\n    Index = 21;\n  }\n\n");
    // A later member starts with the line break of the empty line before it, and each piece ends
    // with an empty line of its own. Joined together, the pieces stand two empty lines apart
    // instead of one.
    EXPECT_EQ((*members)[1], "\n  Plane\n  {\n    Name = \"wing\";\n    Index = 22;\n    OnEvents\n"
                             "    {\n      OnEvent\n      {\n        Type = 2;\n      }\n    }\n  }\n\n");
    EXPECT_EQ((*members)[2], "\n  MCU_TR_Entity\n  {\n    Name = \"entity\";\n    Index = 23;\n  }\n\n");
}

TEST(Group2Block, WhereLaterMembersBegin) {
    // Empty lines before a member decide how it begins: a single one leaves its line break in
    // front, while two, the first of them plain or indented, are both passed over.
    const struct {
        const char* what;
        const char* separator;  // between the first member's closing brace line and the second
        const char* second;
    } CASES[] = {
        {"one empty line", "\n", "\n  Block\n  {\n    Index = 3;\n  }\n\n"},
        {"two empty lines", "\n\n", "  Block\n  {\n    Index = 3;\n  }\n\n"},
        {"editor's indented empty line", "  \n\n", "  Block\n  {\n    Index = 3;\n  }\n\n"},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.what);
        const std::string group = std::string("Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n"
                                              "  Block\n  {\n    Index = 2;\n  }\n") +
                                  c.separator + "  Block\n  {\n    Index = 3;\n  }\n\n}\n\n";
        const auto members = group2block(group);
        ASSERT_TRUE(members);
        ASSERT_EQ(members->size(), 2u);
        EXPECT_EQ((*members)[0], "  Block\n  {\n    Index = 2;\n  }\n\n");
        EXPECT_EQ((*members)[1], c.second);
    }
}

TEST(Group2Block, MembersOfANestedGroup) {
    const auto inner = find_group(NESTED, "Inner");
    ASSERT_TRUE(inner);
    const auto members = group2block(*inner);
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 1u);
    EXPECT_EQ((*members)[0], "  Vehicle\n  {\n    Name = \"truck\";\n    Index = 4;\n  }\n\n");
}

TEST(Group2Block, GroupWithoutMembersIsNotFound) {
    EXPECT_FALSE(group2block("Group\n{\n  Name = \"Empty\";\n  Index = 5;\n  Desc = \"\";\n}\n\n"));
    EXPECT_FALSE(group2block(""));
    EXPECT_THAT(error_of([] {
                    require_members("Group\n{\n  Name = \"Empty\";\n  Index = 5;\n  Desc = \"\";\n}\n\n",
                                    "Empty");
                }),
                HasSubstr("group \"Empty\" has no member blocks"));
}

TEST(Group2Block, MoreIndexLinesThanMembersThrowsNamingTheGroup) {
    // The nested group's members add Index lines that are not members of the outer group.
    const auto outer = find_group(NESTED, "Outer");
    ASSERT_TRUE(outer);
    // Outer holds four Index lines, one of them its own, which promises three members. Only two
    // blocks stand directly in it, as the truck belongs to Inner.
    const std::string error = error_of([&] { group2block(*outer); });
    EXPECT_THAT(error, HasSubstr("group \"Outer\" has "));
    EXPECT_THAT(error, testing::Not(HasSubstr("\"\"Outer")));
}

// Members are counted by their Index lines; one without its own is refused, wherever it stands,
// instead of costing the group its last member.
TEST(Group2Block, AMemberWithoutAnIndexLineIsRefusedNamingItAndTheGroup) {
    // The members share the Name "m", so the type and the position are what tells them apart in
    // the message.
    const std::string types[] = {"Plane", "Block", "MCU_Timer"};
    for (std::size_t missing = 0; missing < 3; ++missing) {
        std::string group = "Group\n{\n  Name = \"G\";\n  Index = 1;\n  Desc = \"\";\n";
        // Members take Index 2 to 4 after the group's 1, with a gap for the missing one: without
        // the second, 2 and 4 remain and the message says "its member 2, the Block block".
        for (std::size_t i = 0; i < 3; ++i)
            group += "  " + types[i] + "\n  {\n    Name = \"m\";\n" +
                     (i == missing ? "" : "    Index = " + std::to_string(i + 2) + ";\n") + "  }\n\n";
        group += "}\n\n";
        SCOPED_TRACE(group);
        EXPECT_EQ(error_of([&] { group2block(group); }),
                  "group \"G\": its member " + std::to_string(missing + 1) + ", the " + types[missing] +
                      " block, has no Index line; every member block of a group needs one");
    }
}

TEST(DeleteBlock, RemovesTheMiddleMemberAndItsEmptyLine) {
    // Index 22 is the wing, and its event list goes with it. One of the two empty lines around it
    // goes too, so the neighbours stay one apart.
    const std::string result = delete_block(THREE_MEMBERS, "22");
    EXPECT_EQ(result, R"(Group
{
  Name = "Flight";
  Index = 20;
  Desc = "";
  Plane
  {
    Name = "lead";
    Index = 21;
  }

  MCU_TR_Entity
  {
    Name = "entity";
    Index = 23;
  }

}

)");
}

TEST(DeleteBlock, MatchesTheWholeIndex) {
    // Index 12 stands before Index 1, so comparing only the beginning of the value would delete
    // the wrong block for "1".
    const std::string text = "Block\n{\n  Index = 12;\n}\n\nBlock\n{\n  Index = 1;\n}\n\nBlock\n{\n  Index = 3;\n}\n\n";
    EXPECT_EQ(delete_block(text, "1"), "Block\n{\n  Index = 12;\n}\n\nBlock\n{\n  Index = 3;\n}\n\n");
    EXPECT_EQ(delete_block(text, "12"), "Block\n{\n  Index = 1;\n}\n\nBlock\n{\n  Index = 3;\n}\n\n");
}

TEST(DeleteBlock, UnknownIndexThrowsNamingIt) {
    // Asking to delete an absent block is an error even on empty text, while replace_substr
    // returns such text unchanged.
    EXPECT_THAT(error_of([] { delete_block(THREE_MEMBERS, "99"); }), HasSubstr("99"));
    EXPECT_THAT(error_of([] { delete_block("", "2"); }), HasSubstr("2"));
}

TEST(RequireForms, MessagesNameWhatAndWhere) {
    EXPECT_EQ(require_group(TWO_GROUPS, "AAA_1", "the map template"), *find_group(TWO_GROUPS, "AAA_1"));
    // The place goes into the message as given, so the caller supplies its wording and its quotes.
    EXPECT_EQ(error_of([] { require_group(TWO_GROUPS, "Helpers_B", "the map template \"Moscow.mission\""); }),
              "template group \"Helpers_B\" not found in the map template \"Moscow.mission\"");
    EXPECT_THAT(error_of([] { require_block(TWO_GROUPS, "Options", "the map template \"Moscow.mission\""); }),
                HasSubstr("\"Options\" not found in the map template \"Moscow.mission\""));
    EXPECT_EQ(require_members(THREE_MEMBERS, "Flight"), *group2block(THREE_MEMBERS));
}

TEST(ReplaceAll, OnePassWithoutRescanningReplacements) {
    // The search resumes behind each hit: in "aaa" the key "aa" takes the first two characters and
    // the last is left over, giving "ba". An empty key changes nothing.
    const struct {
        const char* text;
        const char* key;
        const char* replacement;
        const char* expected;
    } CASES[] = {
        {"a b a", "a", "aa", "aa b aa"},
        {"aaa", "aa", "b", "ba"},
        {"Country = 101;\nCountry = 201;\n", "Country = 101;", "Country = 102;",
         "Country = 102;\nCountry = 201;\n"},
        {"", "x", "y", ""},
        {"abc", "", "y", "abc"},
        {"abc", "abc", "", ""},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(replace_all(c.text, c.key, c.replacement), c.expected);
    }
}

TEST(CountOccurrences, NonOverlappingCount) {
    // Fragments are counted as plain text, not as whole names, so "AAA_1" is also found in AAA_10.
    // In "aaa" the second "aa" would overlap the first and is not counted.
    const struct {
        const char* text;
        const char* fragment;
        std::size_t count;
    } CASES[] = {
        {"aaaa", "aa", 2}, {"aaa", "aa", 1}, {"AAA_1 AAA_10 AAA_2", "AAA_1", 2},
        {"", "x", 0},      {"abc", "", 0},   {"abc", "abcd", 0},
    };
    for (const auto& c : CASES) {
        SCOPED_TRACE(testing::Message() << c.text << " / " << c.fragment);
        EXPECT_EQ(count_occurrences(c.text, c.fragment), c.count);
    }
}

}  // namespace
}  // namespace sortiemill
