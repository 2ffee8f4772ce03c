#pragma once

#include <array>
#include <string_view>

#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// Ground defences and transports placed independently of the scenarios: the skill of each side's
// anti-aircraft pool and the kinds of site placed at random helper points.

inline constexpr std::array<std::string_view, 2> REWRITTEN_AAA_LEVELS{"AILevel = 2",
                                                                      "AILevel = 1"};

// How a site's group is put on its helper point: centred on it and turned by its heading, or
// shifted so that its "primary_objective" block lands on it and then turned about it.
enum class SitePlacement { centre_on_point, anchor_on_point };

// The kinds of defence placed at random helper points, in placement order within a side. Both
// prefixes are completed by the side and "_" ("AAA_" gives "AAA_allied_"): the helper points
// are the prefix plus a number, and so are the pool subgroups placed on them.
struct RandomDefenceKind {
    std::string_view kind;
    std::string_view helper_prefix;
    std::string_view pool_prefix;
    SitePlacement placement;
};

inline constexpr std::array<RandomDefenceKind, 3> RANDOM_DEFENCES{{
    {"anti-aircraft guns", "AAA_", "flak_", SitePlacement::centre_on_point},
    {"machine-gun posts", "MG_", "mg_", SitePlacement::centre_on_point},
    {"balloons", "Balloon_", "balloon_", SitePlacement::anchor_on_point},
}};

// Transport columns chosen for each side, all different.
inline constexpr int TRANSPORT_COLUMNS_PER_SIDE = 3;

}  // namespace sortiemill
