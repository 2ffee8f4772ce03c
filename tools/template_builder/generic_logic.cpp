// The "Logic" group: each side's objective icon and the mission's success conditions.
//
// For each side: the icon labelled "Objective_<side>" (moved by the generator onto the side's
// primary objective) is switched on at the start through "objective_switch_<side>", unless
// nobody flies the side. Each objective variant reports to "objective_total_<side>" when it is
// destroyed or reached; once all have, "attack_objective_<side>" declares the side's objective
// complete and takes the icon away. A patrol side instead has "patrol_objective_<side>" declare
// its patrol complete after the patrol time. "flight detected" warns the other side's players when
// a Blue flight has been spotted.

#include "template_builder/flight_parts.h"
#include "template_builder/generic_context.h"

namespace sortiemill::builder {
namespace {

constexpr int OBJECTIVES = 2;
constexpr double PATROL_SECONDS = 1800;
constexpr double ICON_DELAY = 5;

Pose local(double x, double z) { return Pose{x, 0, z, 0}; }

struct SideLogic {
    int icon, patrol, attack, total, show_switch, show, hide;
    // One success marker per coalition the side can be in (see coalitions_of).
    std::vector<int> patrol_done, attack_done;
};

SideLogic allocate(GenericContext& c, Side side) {
    SideLogic l{};
    l.icon = c.ids.next();
    for (int* index : {&l.patrol, &l.attack, &l.show_switch, &l.show, &l.hide}) *index = c.ids.next();
    for (std::size_t k = 0; k < coalitions_of(side).size(); ++k) {
        l.patrol_done.push_back(c.ids.next());
        l.attack_done.push_back(c.ids.next());
    }
    l.total = c.objective_total[side];
    return l;
}

void add_side(GenericContext& c, Side side, const SideLogic& l, std::vector<Node>& m) {
    const std::string name = side_text(side);
    const double z = side == Side::allied ? 0 : 400;
    const std::vector<int> coalitions = coalitions_of(side);
    std::vector<int> attack_targets = l.attack_done;
    attack_targets.push_back(l.hide);
    m.push_back(
        timer(trigger(l.patrol, "patrol_objective_" + name, local(100, z), l.patrol_done), PATROL_SECONDS, 0));
    m.push_back(timer(trigger(l.attack, "attack_objective_" + name, local(200, z), attack_targets), 1));
    m.push_back(counter(trigger(l.total, "objective_total_" + name, local(300, z), {l.attack}), OBJECTIVES));
    m.push_back(timer(trigger(l.show_switch, "objective_switch_" + name, local(100, z + 100), {l.show}), ICON_DELAY));
    m.push_back(activate(trigger(l.show, "show the target " + name, local(200, z + 100), {l.icon})));
    m.push_back(deactivate(trigger(l.hide, "hide the target " + name, local(300, z + 100), {l.icon})));
    const int patrol_name = c.labels.add("Patrol completed");
    const int patrol_description = c.labels.add("The patrol has been flown as ordered.");
    const int attack_name = c.labels.add("Objectives completed");
    const int attack_description = c.labels.add("The objectives of the sortie have been achieved.");
    for (std::size_t k = 0; k < coalitions.size(); ++k) {
        const double x = 20.0 * static_cast<double>(k);
        m.push_back(mission_objective(trigger(l.patrol_done[k], "", local(100 + x, z + 200), {}), patrol_name,
                                      patrol_description, coalitions[k], true));
        m.push_back(mission_objective(trigger(l.attack_done[k], "", local(200 + x, z + 200), {}), attack_name,
                                      attack_description, coalitions[k], true));
    }
    const int warning = c.labels.add("Enemy aircraft have been spotted approaching our lines!");
    m.push_back(subtitle(trigger(c.flight_detected[side], "flight detected " + name, local(300, z + 200), {}),
                         warning, {coalition_of(opposite(side))}));
}

}  // namespace

Node logic_group(GenericContext& c) {
    const int index = c.ids.next();
    PerSide<SideLogic> logic;
    for (const Side side : BOTH_SIDES) logic[side] = allocate(c, side);
    std::vector<Node> m;
    // The objective icons come first, so that the first "Index = " and "LCName = " of their numbers
    // in the group are theirs.
    for (const Side side : BOTH_SIDES) {
        const int name = c.labels.add("Objective_" + side_text(side));
        const int description = c.labels.add("Primary objective");
        m.push_back(icon(trigger(logic[side].icon, "", local(0, side == Side::allied ? 0 : 400), {}), false, name,
                         description, IconLook{902, 255, 0, 0, 0}, {coalition_of(side)}));
    }
    for (const Side side : BOTH_SIDES) add_side(c, side, logic[side], m);
    const int begin = c.ids.next();
    m.push_back(mission_begin(
        trigger(begin, "begin", local(-100, 200),
                {logic.allied.show_switch, logic.axis.show_switch, logic.allied.patrol, logic.axis.patrol})));
    return group_node("Logic", index, std::move(m));
}

}  // namespace sortiemill::builder
