/*
 * Looks up groups by name for the generator's stages: those of the joined template through an
 * index kept between calls, those of the helper group by a direct search that ends in an error if
 * nothing is found.
 */
#include "generator/generation_state.h"
#include "data/template_names.h"

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"

namespace sortiemill {

std::string require_helper_subgroup(std::string_view helper_group, std::string_view name, std::string_view where) {
    auto group = find_group(helper_group, name);
    if (!group) throw GenerationError("helper subgroup " + in_quotes(name) + " not found in " + std::string(where));
    return std::move(*group);
}

const GroupIndex& GenerationState::template_groups() {
    // The stages only read the joined template; a new text (another buffer or size) is indexed anew.
    if (indexed_data_ != mission_template.data() || indexed_size_ != mission_template.size()) {
        // The index is kept as long as address and length of the text stay the same, so an edit in
        // place that keeps the length would go unnoticed; the template must not be changed that
        // way.
        template_index_ = GroupIndex(mission_template);
        indexed_data_ = mission_template.data();
        indexed_size_ = mission_template.size();
    }
    return template_index_;
}

std::string GenerationState::template_group(std::string_view name, std::string_view where) {
    return template_groups().require(name, where);
}

std::string GenerationState::describe_helper_group() const {
    // Before a period is chosen the group has no full name to quote.
    if (period.empty()) return "the helper group";
    return "the helper group " + in_quotes(std::string(template_names::HELPERS) + period);
}

std::string GenerationState::helper_subgroup(std::string_view name) const {
    return require_helper_subgroup(helper_group, name, describe_helper_group());
}

}  // namespace sortiemill
