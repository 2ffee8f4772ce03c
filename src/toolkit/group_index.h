#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace sortiemill {

// Where every group name first occurs in a text, found in one pass, so that looking up many groups
// in a template of tens of megabytes does not scan the whole text again for each of them.
// find() gives exactly what find_group gives on the same text. The index holds a view of the text:
// the text must outlive it and stay unchanged.
class GroupIndex {
public:
    GroupIndex() = default;
    explicit GroupIndex(std::string_view text);

    std::optional<std::string> find(std::string_view name) const;
    // Throws GenerationError: `template group "<name>" not found in <where>`.
    std::string require(std::string_view name, std::string_view where) const;

    std::string_view text() const { return text_; }

private:
    std::string_view text_;
    std::unordered_map<std::string_view, std::size_t> first_name_line_;
};

}  // namespace sortiemill
