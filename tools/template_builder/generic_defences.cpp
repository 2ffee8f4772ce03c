// The smoke sites and the two anti-aircraft pools of the generic template.

#include "data/objective_tables.h"
#include "template_builder/assets.h"
#include "template_builder/generic_context.h"

namespace sortiemill::builder {
namespace {

// Random sites of each kind per side; the maps give at least as many helper points of each kind.
constexpr int SMOKE_SITES = 3;
constexpr int FLAK_SITES = 4;
constexpr int MG_SITES = 3;
constexpr int BALLOON_SITES = 2;
// Defence subgroups per prefix: one per "AAA_<k>" point of an objective or airfield site.
constexpr int SITE_DEFENCES = 3;

Pose at(double x, double z, double yaw = 0) { return Pose{x, 0, z, yaw}; }

// A burning site: two fires started by the mission begin.
Node smoke_site(GenericContext& c, int number) {
    const int index = c.ids.next();
    const int begin = c.ids.next();
    const int start = c.ids.next();
    std::vector<Node> members;
    std::vector<int> entities;
    const std::string_view scripts[] = {LANDFIRE, CITY_FIRE};
    for (int k = 0; k < 2; ++k) {
        const int fire = c.ids.next();
        const int fire_entity = c.ids.next();
        const Pose pose = at(20.0 * k, 15.0 * k);
        members.push_back(effect({"fire", fire, fire_entity, pose}, scripts[k]));
        members.push_back(entity({fire_entity, "fire entity", pose, {}, {}}, fire));
        entities.push_back(fire_entity);
    }
    members.push_back(mission_begin({begin, "begin", at(-30, 0), {start}, {}}));
    members.push_back(effect_command({start, "start fire", at(-30, 20), {}, entities}, 0));
    return group_node("smoke_" + std::to_string(number), index, std::move(members));
}

// Guns of `owner` standing around the subgroup's centre.
std::vector<Node> guns(GenericContext& c, Side owner, const std::vector<const Asset*>& assets) {
    std::vector<Node> members;
    static const Pose layout[] = {at(0, 0), at(35, 20, 60), at(-35, 20, 300), at(0, -40, 180)};
    for (std::size_t i = 0; i < assets.size(); ++i)
        members.push_back(vehicle({"gun", c.ids.next(), 0, layout[i % 4]}, *assets[i], country_of(owner)));
    return members;
}

Node gun_site(GenericContext& c, const std::string& name, Side owner, const std::vector<const Asset*>& assets) {
    const int index = c.ids.next();
    return group_node(name, index, guns(c, owner, assets));
}

// A balloon with its guard; the balloon is the subgroup's anchor "primary_objective".
Node balloon_site(GenericContext& c, const std::string& name, Side owner) {
    const Equipment& e = equipment_of(owner);
    const int index = c.ids.next();
    std::vector<Node> members;
    members.push_back(vehicle({"primary_objective", c.ids.next(), 0, at(0, 0)}, e.balloon, country_of(owner)));
    members.push_back(vehicle({"gun", c.ids.next(), 0, at(60, 30)}, e.light_flak, country_of(owner)));
    members.push_back(vehicle({"gun", c.ids.next(), 0, at(-50, 40)}, e.aa_machine_gun, country_of(owner)));
    return group_node(name, index, std::move(members));
}

}  // namespace

Node smoke_group(GenericContext& c) {
    const int index = c.ids.next();
    std::vector<Node> members;
    for (int n = 1; n <= SMOKE_SITES; ++n) members.push_back(smoke_site(c, n));
    return group_node("Smoke", index, std::move(members));
}

// The pool named after a side holds what that side's flights meet: the other side's random gun,
// machine-gun and balloon sites and airfield defences, the defences of this side's targets, and
// this side's own guns around its sites on its own ground (resupply drop sites).
Node aaa_pool(GenericContext& c, Side pool_side) {
    const Side enemy = opposite(pool_side);
    const Equipment& e = equipment_of(enemy);
    const Equipment& mine = equipment_of(pool_side);
    const std::string own = side_text(pool_side);
    const std::string other = side_text(enemy);
    const int index = c.ids.next();
    std::vector<Node> members;
    auto numbered = [](const std::string& prefix, int n) { return prefix + std::to_string(n); };
    for (int n = 1; n <= FLAK_SITES; ++n)
        members.push_back(
            gun_site(c, numbered("flak_" + other + "_", n), enemy, {&e.heavy_flak, &e.light_flak, &e.light_flak}));
    for (int n = 1; n <= MG_SITES; ++n)
        members.push_back(
            gun_site(c, numbered("mg_" + other + "_", n), enemy, {&e.aa_machine_gun, &e.aa_machine_gun}));
    for (int n = 1; n <= BALLOON_SITES; ++n)
        members.push_back(balloon_site(c, numbered("balloon_" + other + "_", n), enemy));
    for (const std::string_view prefix : {TARGET_DEFENCES, TARGET_DEFENCES_2})
        for (int n = 1; n <= SITE_DEFENCES; ++n)
            members.push_back(gun_site(c, numbered(std::string(prefix) + own + "_", n), enemy,
                                       {&e.light_flak, &e.light_flak, &e.aa_machine_gun}));
    for (const std::string prefix : {"airfield_", "airfield2_"})
        for (int n = 1; n <= SITE_DEFENCES; ++n)
            members.push_back(gun_site(c, numbered(prefix + other + "_", n), enemy,
                                       {&e.heavy_flak, &e.light_flak, &e.aa_machine_gun}));
    for (const std::string_view prefix : {OWN_SITE_DEFENCES, OWN_SITE_DEFENCES_2})
        for (int n = 1; n <= SITE_DEFENCES; ++n)
            members.push_back(gun_site(c, numbered(std::string(prefix) + own + "_", n), pool_side,
                                       {&mine.light_flak, &mine.light_flak, &mine.aa_machine_gun}));
    return group_node("AAA_" + own, index, std::move(members));
}

}  // namespace sortiemill::builder
