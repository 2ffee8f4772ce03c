/*
 * Builds the generic template in memory. One context hands out indices and label numbers to the
 * group builders in turn, and the nodes and labels are returned together.
 */
#include "template_builder/generic_template.h"

#include "template_builder/generic_context.h"

namespace sortiemill::builder {

// Drawn before any group exists, so that the builders can name these indices as targets.
GenericContext::GenericContext() : ids(1), labels(1) {
    for (const Side side : BOTH_SIDES) objective_total[side] = ids.next();
    for (const Side side : BOTH_SIDES) flight_detected[side] = ids.next();
}

TemplateFiles build_generic_template() {
    GenericContext context;
    std::vector<Node> groups;
    groups.push_back(smoke_group(context));
    for (const Side side : BOTH_SIDES) groups.push_back(aaa_pool(context, side));
    for (const std::string& type : objective_types()) groups.push_back(objectives_group(context, type));
    for (const Side side : BOTH_SIDES) {
        for (const int scenario_group : {1, 2, 5}) groups.push_back(blue_flight(context, side, scenario_group));
        groups.push_back(red_flight(context, side));
        groups.push_back(dogfight_bombers(context, side));
        groups.push_back(spawn_group(context, side, true));
        groups.push_back(spawn_group(context, side, false));
    }
    groups.push_back(patrols_group(context));
    for (const Side side : BOTH_SIDES) groups.push_back(flight_plan_group(context, side));
    groups.push_back(logic_group(context));
    // The labels are read last, because the group builders add to them as they run.
    return {write_nodes(groups), context.labels.text()};
}

}  // namespace sortiemill::builder
