// The text operations on the editor-saved missions of the reference folder: large texts with
// deep nesting, in the game's own layout rather than in hand-made fixtures.
#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>

#include "support/test_paths.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

std::vector<std::filesystem::path> reference_missions() {
    std::vector<std::filesystem::path> files;
    for (const auto& folder : std::filesystem::directory_iterator(test::shared_dir() / "reference" / "missions")) {
        if (!folder.is_directory()) continue;
        for (const auto& file : std::filesystem::directory_iterator(folder.path()))
            if (file.path().extension() == ".Mission") files.push_back(file.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

struct GroupSurvey {
    std::string name;
    std::size_t members = 0;
};

// The group with the most members among those whose name is first used by their own Name line and
// whose members hold one Index line each. Members are counted from the layout alone: one brace
// line two columns inside the group's own per member; the group ends at its closing brace line.
GroupSurvey largest_group(std::string_view text) {
    std::unordered_map<std::string_view, std::size_t> first_name_line;
    for (std::size_t at = text.find("  Name = \""); at != not_found; at = text.find("  Name = \"", at + 1)) {
        const std::size_t begin = at + 10;
        first_name_line.emplace(text.substr(begin, text.find('"', begin) - begin), at);
    }
    GroupSurvey best;
    for (std::size_t at = text.find("Group\n"); at != not_found; at = text.find("Group\n", at + 1)) {
        const std::size_t line_start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
        const std::string pad(at - line_start, ' ');
        const std::string header = pad + "Group\n" + pad + "{\n" + pad + "  Name = \"";
        if (text.compare(line_start, header.size(), header) != 0) continue;
        const std::size_t name_begin = line_start + header.size();
        const std::string_view name = text.substr(name_begin, text.find('"', name_begin) - name_begin);
        if (first_name_line.at(name) != name_begin - 10) continue;

        const std::size_t end = text.find("\n" + pad + "}\n", name_begin);
        const std::string_view span = text.substr(name_begin, end - name_begin);
        const std::size_t members = count_occurrences(span, "\n" + pad + "  {\n");
        if (members == count_occurrences(span, " Index = ") - 1 && members > best.members)
            best = {std::string(name), members};
    }
    return best;
}

TEST(RealMissions, OptionsBlockAndLargestGroup) {
    SORTIEMILL_REQUIRE_SHARED();
    const auto files = reference_missions();
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = replace_all(test::read_bytes(file), "\r\n", "\n");

        const std::size_t options_at = text.find("Options\n{\n");
        ASSERT_NE(options_at, not_found);
        const std::size_t options_end = text.find("\n}\n", options_at) + 2;
        EXPECT_EQ(find_block(text, "Options"), text.substr(options_at, options_end - options_at) + "\n\n");

        const GroupSurvey survey = largest_group(text);
        ASSERT_GT(survey.members, 1u);
        SCOPED_TRACE(survey.name);
        const auto group = find_group(text, survey.name);
        ASSERT_TRUE(group);
        EXPECT_EQ(count_occurrences(*group, " Index = ") - 1, survey.members);
        const auto members = group2block(*group);
        ASSERT_TRUE(members);
        ASSERT_EQ(members->size(), survey.members);
        for (const std::string& member : *members) {
            EXPECT_EQ(count_occurrences(member, " Index = "), 1u);
            EXPECT_EQ(std::count(member.begin(), member.end(), '{'), std::count(member.begin(), member.end(), '}'));
            EXPECT_TRUE(member.ends_with("}\n\n"));
        }
    }
}

}  // namespace
}  // namespace sortiemill
