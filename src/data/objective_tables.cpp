/*
 * Finds an objective type's briefing texts by an exact, case-sensitive scan of the table. The
 * throwing lookup wraps the null-returning one, so both agree on which types are known.
 */
#include "data/objective_tables.h"

#include <algorithm>
#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {

const ObjectiveDescription* find_objective_description(std::string_view type) {
    auto found = std::ranges::find(OBJECTIVE_DESC_ALL, type, &ObjectiveDescription::type);
    // The row belongs to a constant table, so the pointer stays valid for the whole run.
    return found == OBJECTIVE_DESC_ALL.end() ? nullptr : &*found;
}

const ObjectiveDescription& require_objective_description(std::string_view type) {
    if (const ObjectiveDescription* description = find_objective_description(type))
        return *description;
    throw GenerationError("objective type \"" + std::string(type) +
                          "\" has no situation texts for the briefing");
}

}  // namespace sortiemill
