#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "template_builder/generic_template.h"
#include "toolkit/mission_text.h"

namespace sortiemill::builder {

// The contract of the generic template, checked on the builder's output in memory.
class GenericTemplateTest : public ::testing::Test {
protected:
    static const TemplateFiles& generic() {
        static const TemplateFiles files = build_generic_template();
        return files;
    }
    static std::string group(std::string_view text, std::string_view name) {
        auto found = find_group(text, name);
        EXPECT_TRUE(found.has_value()) << "group \"" << name << "\" missing";
        return found.value_or("");
    }
    static std::string group(std::string_view name) { return group(generic().mission, name); }

    // The value of the first `key` field after the first occurrence of `name`.
    static std::string field_after(std::string_view text, std::string_view name, std::string_view key) {
        const std::size_t at = text.find(name);
        if (at == not_found) return "<no " + std::string(name) + ">";
        return find_substr(text, key, ";", at);
    }
};

inline std::vector<long long> values_of(std::string_view text, const std::regex& pattern) {
    std::vector<long long> values;
    const std::string s(text);
    for (auto it = std::sregex_iterator(s.begin(), s.end(), pattern); it != std::sregex_iterator(); ++it)
        values.push_back(std::stoll((*it)[1]));
    return values;
}

}  // namespace sortiemill::builder
