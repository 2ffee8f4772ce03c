// The "Objectives_<type>" groups: two variants per objective type and side.

#include "data/objective_tables.h"
#include "template_builder/objective_variant.h"

namespace sortiemill::builder {
namespace {

// build_variant() only tells 1 from the rest, so a third variant would repeat the layout of the
// second.
constexpr int VARIANTS = 2;
// Event type on which a target's entity reports to `done_`.
constexpr int KILLED = 13;
// A destination is reached when an aircraft of the side passes within this distance of it.
constexpr int VISIT_DISTANCE = 1000;
constexpr double VISIT_POLL_SECONDS = 20;

Pose mcu_pose(double x, double z) { return Pose{x, 0, z, 0}; }

}  // namespace

// Draws the index of the finishing node, `done_`, at once, because the targets' entities name it
// long before a finish method adds that node.
VariantBuilder::VariantBuilder(GenericContext& context, Side side, std::string_view type, int number)
    : context_(context),
      side_(side),
      name_("objective_" + std::string(type) + "_" + side_text(side) + "_" + std::to_string(number)),
      group_index_(context.ids.next()),
      done_(context.ids.next()) {}

// Gives an object the entity it needs to report its loss or to follow a leader. An object that
// does neither gets none, and 0 is returned without drawing an index.
int VariantBuilder::add_entity(int object, const Pose& pose, bool target, int follow) {
    if (!target && follow == 0) return 0;
    const int index = context_.ids.next();
    std::vector<Event> events;
    if (target) events.push_back({KILLED, done_});
    std::vector<int> targets;
    if (follow != 0) targets.push_back(entity_of(follow));
    members_.push_back(entity({index, "entity", pose, targets, {}}, object, events));
    entities_.emplace_back(object, index);
    return index;
}

// Returns 0 for an object that was added without an entity.
int VariantBuilder::entity_of(int object) const {
    for (const auto& [owner, index] : entities_)
        if (owner == object) return index;
    return 0;
}

int VariantBuilder::vehicle(std::string_view name, const Asset& asset, const Pose& pose, int country, bool target,
                            int follow) {
    // The object must name its entity before that exists, so peek() reads the index that
    // add_entity() draws next. If the object gets 41, its link says 42. Nothing may draw an index
    // in between.
    const int index = context_.ids.next();
    // Must stay the same condition as the early return in add_entity(), or the link would name an
    // index that belongs to another node.
    const bool linked = target || follow != 0;
    members_.push_back(
        builder::vehicle({std::string(name), index, linked ? context_.ids.peek() : 0, pose}, asset, country));
    add_entity(index, pose, target, follow);
    return index;
}

int VariantBuilder::block(std::string_view type, std::string_view name, const Asset& asset, const Pose& pose,
                          int country, bool target, int durability) {
    const int index = context_.ids.next();
    members_.push_back(static_object(type, {std::string(name), index, target ? context_.ids.peek() : 0, pose}, asset,
                                     country, durability));
    add_entity(index, pose, target, 0);
    return index;
}

int VariantBuilder::ship(std::string_view name, const Asset& asset, const Pose& pose, int country, bool target) {
    const int index = context_.ids.next();
    members_.push_back(
        builder::ship({std::string(name), index, target ? context_.ids.peek() : 0, pose}, asset, country));
    add_entity(index, pose, target, 0);
    return index;
}

int VariantBuilder::train(std::string_view name, const Asset& asset, const std::vector<std::string>& carriages,
                          const Pose& pose, int country) {
    // A train is linked without a condition, since it is added as a target in every case.
    const int index = context_.ids.next();
    members_.push_back(
        builder::train({std::string(name), index, context_.ids.peek(), pose}, asset, country, carriages));
    add_entity(index, pose, true, 0);
    return index;
}

// Each target's loss reaches the counter, which passes on to the side's total after `needed` of
// them. `needed` must not exceed the number of targets added, or the objective can never end.
Node VariantBuilder::finish_by_destruction(int needed) {
    add(counter({done_, "targets destroyed", mcu_pose(-120, 0), {context_.objective_total[side_]}, {}}, needed));
    return finish();
}

// Here `done_` is a check zone. "begin" starts `poll`, which after 20 seconds triggers the zone
// and `poll_again`; that restarts `poll` a second later, so a look comes about every 21 seconds.
// An arrival adds to the side's total and stops both timers.
Node VariantBuilder::finish_by_visit() {
    GenericContext& c = context_;
    const int begin = c.ids.next();
    const int poll = c.ids.next();
    const int poll_again = c.ids.next();
    const int stop = c.ids.next();
    add(mission_begin({begin, "begin", mcu_pose(-120, -40), {poll}, {}}));
    add(timer({poll, "look for aircraft", mcu_pose(-120, -20), {done_, poll_again}, {}}, VISIT_POLL_SECONDS));
    add(timer({poll_again, "look again", mcu_pose(-140, -20), {poll}, {}}, 1));
    add(check_zone({done_, "aircraft arrived", mcu_pose(-120, 0), {c.objective_total[side_], stop}, {}},
                   {VISIT_DISTANCE, false, true, coalitions_of(side_), {}}));
    add(deactivate({stop, "stop looking", mcu_pose(-140, 0), {poll, poll_again}, {}}));
    return finish();
}

// Adds the icon that warns the defending coalition, then moves the members out. The builder is
// spent afterwards, so this comes last and once.
Node VariantBuilder::finish() {
    GenericContext& c = context_;
    const Side defender = opposite(side_);
    const int name_label = c.labels.add("Enemy target");
    const int desc_label = c.labels.add("The enemy is expected to attack here");
    add(icon({c.ids.next(), "", mcu_pose(0, 0), {}, {}}, false, name_label, desc_label, IconLook{902, 255, 0, 0, 0},
             {coalition_of(defender)}));
    return group_node(name_, group_index_, std::move(members_));
}

// Every type returned needs a layout in kinds(), or build_variant() throws. "patrol" has none and
// is left out; "boats" is added by hand.
std::vector<std::string> objective_types() {
    std::vector<std::string> types;
    for (const ObjectiveDescription& row : OBJECTIVE_DESC_ALL)
        if (row.type != "patrol") types.emplace_back(row.type);
    types.emplace_back("boats");
    return types;
}

Node objectives_group(GenericContext& context, std::string_view type) {
    const int index = context.ids.next();
    std::vector<Node> members;
    for (const Side side : BOTH_SIDES)
        for (int n = 1; n <= VARIANTS; ++n) members.push_back(build_variant(context, side, type, n));
    return group_node("Objectives_" + std::string(type), index, std::move(members));
}

}  // namespace sortiemill::builder
