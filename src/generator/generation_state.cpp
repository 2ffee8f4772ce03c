#include "generator/generation_state.h"

namespace sortiemill {

const GroupIndex& GenerationState::template_groups() {
    // The stages only read the joined template; a new text (another buffer or size) is indexed anew.
    if (indexed_data_ != mission_template.data() || indexed_size_ != mission_template.size()) {
        template_index_ = GroupIndex(mission_template);
        indexed_data_ = mission_template.data();
        indexed_size_ = mission_template.size();
    }
    return template_index_;
}

std::string GenerationState::template_group(std::string_view name, std::string_view where) {
    return template_groups().require(name, where);
}

}  // namespace sortiemill
