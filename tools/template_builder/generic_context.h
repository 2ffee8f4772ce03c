#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/side.h"
#include "template_builder/assets.h"
#include "template_builder/editor_blocks.h"

namespace sortiemill::builder {

// What the pieces of the generic template share while it is built: one index counter and one
// labels table for the whole file, and the indices of the Logic blocks that other groups fire.
//
// Every group of the generic template reaches the mission on its own (one flight of three, two
// objective variants of many, the pool subgroups one by one), so a block refers only to blocks of
// its own group, or to blocks of the Logic group, which every mission holds.
struct GenericContext {
    IndexCounter ids;
    LabelTable labels;
    // Logic blocks fired from other groups, allocated before those groups are built.
    PerSide<int> objective_total;  // counts the side's destroyed objectives
    PerSide<int> flight_detected;  // warns the other side that the side's Blue flight is coming

    GenericContext();
};

// Sub-builders of the generic template, one per family of groups, in the order of the file.
Node smoke_group(GenericContext& context);
Node aaa_pool(GenericContext& context, Side pool_side);
// The objective types with variants in the template: every type of the briefing table but
// "patrol", and "boats", which stands in for "ships" on maps without ship sites.
std::vector<std::string> objective_types();
Node objectives_group(GenericContext& context, std::string_view type);
Node blue_flight(GenericContext& context, Side side, int scenario_group);  // 1, 2 or 5
Node red_flight(GenericContext& context, Side side);
Node dogfight_bombers(GenericContext& context, Side side);
Node spawn_group(GenericContext& context, Side side, bool blue);
Node patrols_group(GenericContext& context);
Node flight_plan_group(GenericContext& context, Side side);
Node logic_group(GenericContext& context);

}  // namespace sortiemill::builder
