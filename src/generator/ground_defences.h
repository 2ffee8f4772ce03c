#pragma once

#include <string>
#include <string_view>

#include "generator/generation_state.h"

namespace sortiemill {

// The groups "<object_name>1", "<object_name>2", ... of the group `group_name`, each put on a
// helper point "<site_name><s>" drawn without repetition.
std::string create_simple_sites(RandomSource& random, const GroupIndex& template_groups,
                                std::string_view helper_group, std::string_view group_name,
                                std::string_view object_name, std::string_view site_name);

// Smoke sites, the anti-aircraft pool with the gunners' skill, and the randomly placed guns,
// machine-gun posts and balloons of both sides.
void place_ground_defences(GenerationState& state);

// Puts pool group "<prefix><j>" on the point "AAA_<j>" of the site group, for every such point.
void fill_AAA_sites(GenerationState& state, std::string_view site_group, std::string_view prefix);

// Three distinct transport columns of the side, appended to `mission_transports`.
void add_transports(GenerationState& state, Side side);

}  // namespace sortiemill
