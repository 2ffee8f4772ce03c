// What each objective type is made of. A variant for a side holds the other side's objects (the
// side's targets), except "resupply", which holds the side's own troops, and "rescue", whose
// downed aircraft is the side's own. Variant 2 mirrors variant 1 across the anchor's heading and
// changes its mix a little, so that two missions on the same site differ.

#include <functional>
#include <map>

#include "data/objective_tables.h"
#include "template_builder/objective_variant.h"
#include "toolkit/generation_error.h"

namespace sortiemill::builder {
namespace {

// Country of the empty gun positions in artillery(), which belong to neither side.
constexpr int NO_COUNTRY = 0;
// Replaces the default durability of block(); the bridge is the only object here that passes its
// own.
constexpr int PONTOON_DURABILITY = 5000;

// Everything a layout function needs, passed by value. `v` refers to a local of build_variant(),
// so a Kind must not outlive that call.
struct Kind {
    VariantBuilder& v;
    const Equipment& e;  // the owner's equipment
    int country;         // the owner's country
    // p() multiplies only the sideways offset by this; the yaw goes through unchanged. p(30, 40,
    // 90) gives z = 40 in variant 1 and z = -40 in variant 2, with yaw 90 in both.
    double m;            // +1, or -1 for the mirrored variant
    bool second;         // variant 2

    // A pose `forward` metres ahead of the anchor and `right` metres to its right (mirrored).
    Pose p(double forward, double right, double yaw = 0) const { return Pose{forward, 0, m * right, yaw}; }
    // Variant 1 gets `first`, variant 2 gets `other`; this is how a layout changes its mix without
    // a branch of its own.
    const Asset& pick(const Asset& first, const Asset& other) const { return second ? other : first; }
};

// Four bombers stand in a row 45 m apart, at 0, 45, 90 and 135 m to the side, and three of them
// must be destroyed. The equipment needs at least four parked bombers.
Node airfield(Kind k) {
    for (int i = 0; i < 4; ++i)
        k.v.block("Block", i == 0 ? "primary_objective" : "parked bomber", block_asset(k.e.parked_bombers[i]),
                  k.p(0, 45.0 * i, 90), k.country, true);
    // The last argument is false, so these two get no link to the counter and their loss does not
    // bring the objective nearer to its end.
    k.v.block("Block", "fuel truck", block_asset(k.e.parked_fuel_truck), k.p(-45, 60, 0), k.country, false);
    k.v.block("Block", "parked fighter", block_asset(k.e.parked_fighter), k.p(50, -40, 180), k.country, false);
    return k.v.finish_by_destruction(3);
}

// Each howitzer shares its pose with a gun position block. Only the howitzer is a target, so
// hitting the earthwork counts for nothing; three of the four guns finish the objective.
Node artillery(Kind k) {
    for (int i = 0; i < 4; ++i) {
        k.v.vehicle(i == 0 ? "primary_objective" : "howitzer", k.e.howitzer, k.p(0, 30.0 * i), k.country, true);
        k.v.block("Block", "gun position", block_asset("art_position_amb1"), k.p(0, 30.0 * i), NO_COUNTRY, false);
    }
    k.v.block("Block", "ammunition truck", block_asset(k.e.parked_truck), k.p(-60, 45, 90), k.country, false);
    return k.v.finish_by_destruction(3);
}

// VariantBuilder::train() makes the train a target by itself, hence no flag here. It is the single
// target, so the count needed is 1.
Node train(Kind k) {
    k.v.train("primary_objective", k.e.locomotive, k.e.carriages, k.p(0, 0), k.country);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(-40, 25, 90), k.country, false);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(-75, 25, 90), k.country, false);
    return k.v.finish_by_destruction(1);
}

Node ammo_dump(Kind k) {
    // Runs parallel to `places`: store i stands at place i, and entry 0 is the primary objective
    // on the anchor. Keep both arrays the same length as the loop.
    const char* stores[] = {"arf_ammo_1", "arf_ammo_3", "arf_ammo_4", "arf_sklad"};
    const Pose places[] = {k.p(0, 0), k.p(30, 40), k.p(-30, 40), k.p(0, 85, 90)};
    for (int i = 0; i < 4; ++i)
        k.v.block("Block", i == 0 ? "primary_objective" : "ammunition store", block_asset(stores[i]), places[i],
                  k.country, true);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(50, 0, 270), k.country, false);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(50, 20, 270), k.country, false);
    return k.v.finish_by_destruction(3);
}

// The bridge is the only target. Two trucks wait 80 and 100 m behind the anchor, and the armoured
// car waits 85 m ahead, turned by 180 degrees to face them across the bridge.
Node bridge(Kind k) {
    k.v.block("Bridge", "primary_objective", bridge_asset("bridge_pontoon_100"), k.p(0, 0), k.country, true,
              PONTOON_DURABILITY);
    k.v.vehicle("waiting truck", k.e.truck, k.p(-80, 5), k.country, false);
    // Variant 1 mixes the two truck types, while variant 2 has the same type twice.
    k.v.vehicle("waiting truck", k.pick(k.e.second_truck, k.e.truck), k.p(-100, 5), k.country, false);
    k.v.vehicle("waiting truck", k.e.armoured_car, k.p(85, -5, 180), k.country, false);
    return k.v.finish_by_destruction(1);
}

Node armor(Kind k) {
    // Variant 2 reads this list backwards through 3 - i, so its primary objective is a
    // second_tank, whereas variant 1 starts with a tank. Both variants hold two of each.
    const Asset* tanks[] = {&k.e.tank, &k.e.tank, &k.e.second_tank, &k.e.second_tank};
    for (int i = 0; i < 4; ++i)
        k.v.vehicle(i == 0 ? "primary_objective" : "tank", k.second ? *tanks[3 - i] : *tanks[i],
                    k.p(25.0 * (i / 2), 25.0 * (i % 2)), k.country, true);
    k.v.vehicle("armoured car", k.e.armoured_car, k.p(-30, 10), k.country, false);
    return k.v.finish_by_destruction(3);
}

// Unlike in the other dumps, the trucks are targets too. That makes five targets with three
// needed, so the two trucks alone cannot finish the objective.
Node fuel_dump(Kind k) {
    k.v.block("Block", "primary_objective", block_asset("arf_gsm_1"), k.p(0, 0), k.country, true);
    k.v.block("Block", "fuel store", block_asset("arf_gsm_2"), k.p(0, 40), k.country, true);
    k.v.block("Block", "fuel store", block_asset("arf_gsm_1"), k.p(40, 20, 90), k.country, true);
    k.v.block("Block", "fuel truck", block_asset(k.e.parked_fuel_truck), k.p(-30, 0), k.country, true);
    k.v.block("Block", "fuel truck", block_asset(k.e.parked_fuel_truck), k.p(-30, 25), k.country, true);
    return k.v.finish_by_destruction(3);
}

// The four buildings and camps are targets and three must go; the truck and the machine guns do
// not count.
Node garrison(Kind k) {
    k.v.block("Block", "primary_objective", block_asset("arf_barak"), k.p(0, 0), k.country, true);
    k.v.block("Block", "barracks", block_asset("arf_barak"), k.p(0, 40), k.country, true);
    k.v.block("Block", "tents", block_asset("af_camptents1"), k.p(40, 0, 90), k.country, true);
    k.v.block("Block", "dugouts", block_asset("arf_dugouts_1"), k.p(40, 40), k.country, true);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(-40, 20, 90), k.country, false);
    k.v.vehicle("machine gun", k.e.machine_gun, k.p(70, -30, 180), k.country, false);
    k.v.vehicle("machine gun", k.e.machine_gun, k.p(-60, 70), k.country, false);
    return k.v.finish_by_destruction(3);
}

// Four targets, of which any two are enough. The counter does not tell them apart, so both staff
// cars finish the objective even while the primary one still stands.
Node headquarters(Kind k) {
    k.v.block("Block", "primary_objective", block_asset("arf_dugouts_3"), k.p(0, 0), k.country, true);
    k.v.block("Block", "shed", block_asset("arf_saray"), k.p(30, 20), k.country, true);
    k.v.vehicle("staff car", k.e.staff_car, k.p(-20, 10, 90), k.country, true);
    k.v.vehicle("staff car", k.e.staff_car, k.p(-20, 25, 90), k.country, true);
    k.v.block("Block", "car", block_asset(k.e.parked_car), k.p(-35, -10), k.country, false);
    k.v.vehicle("machine gun", k.e.machine_gun, k.p(50, 50), k.country, false);
    return k.v.finish_by_destruction(2);
}

// A column that drives from the anchor to the waypoint "WP1", which the site gives.
Node vehicle_column(Kind k) {
    GenericContext& c = k.v.context();
    const Asset* column[] = {&k.e.truck, &k.e.truck, &k.e.second_truck, &k.e.armoured_car, &k.e.aa_truck};
    // Stays 0 for the first vehicle, which therefore follows nobody; vehicle() takes a `follow` of
    // 0 as no leader.
    int leader = 0;
    for (int i = 0; i < 5; ++i) {
        // Only the second place in the column differs between the variants: a truck in variant 1,
        // a second_truck in variant 2.
        const Asset& asset = k.second && i == 1 ? k.e.second_truck : *column[i];
        const int index = k.v.vehicle(i == 0 ? "primary_objective" : "column vehicle", asset, k.p(-25.0 * i, 0),
                                      k.country, true, leader);
        // vehicle() returns the index of the object, not of its entity. The later calls pass it as
        // `follow`, and the builder looks up the entity.
        if (i == 0) leader = index;
    }
    // The orders below act on entities, so the leader's object index has to be translated first.
    const int leader_entity = k.v.entity_of(leader);
    // All three indices are drawn before the nodes are added, because "begin" names the other two
    // as its targets.
    const int begin = c.ids.next();
    const int order = c.ids.next();
    const int goal = c.ids.next();
    k.v.add(mission_begin({begin, "begin", k.p(-60, -40), {order, goal}, {}}));
    k.v.add(formation({order, "column", k.p(-60, -60), {}, {leader_entity}}, 4, 1));
    // The name is the one site_group() gives to the goal of a site, so the two must stay equal.
    k.v.add(waypoint({goal, "WP1", k.p(2000, 0), {}, {leader_entity}}, 50, 30, 1));
    return k.v.finish_by_destruction(3);
}

// Cargo ship and tanker must both be sunk, as they are the only targets and two are needed; the
// escort does not count.
Node ships(Kind k) {
    k.v.ship("primary_objective", k.e.cargo_ship, k.p(0, 0), k.country, true);
    k.v.ship("tanker", k.e.tanker, k.p(-250, 0), k.country, true);
    k.v.ship("escort", k.e.escort_ship, k.p(150, 80), k.country, false);
    return k.v.finish_by_destruction(2);
}

// Two of three boats are needed. The third is of the first type in variant 1 and of the second
// type in variant 2.
Node boats(Kind k) {
    k.v.ship("primary_objective", k.e.boat, k.p(0, 0), k.country, true);
    k.v.ship("boat", k.e.second_boat, k.p(-80, 0), k.country, true);
    k.v.ship("boat", k.pick(k.e.boat, k.e.second_boat), k.p(-160, 0), k.country, true);
    return k.v.finish_by_destruction(2);
}

// Only the balloon counts; its guards and the winch truck can be left alone.
Node balloon(Kind k) {
    k.v.vehicle("primary_objective", k.e.balloon, k.p(0, 0), k.country, true);
    k.v.vehicle("guard", k.e.light_flak, k.p(60, 30), k.country, false);
    k.v.vehicle("guard", k.e.aa_machine_gun, k.p(-50, 40), k.country, false);
    k.v.vehicle("winch truck", k.e.truck, k.p(15, -10), k.country, false);
    return k.v.finish_by_destruction(1);
}

// The side's own troops at the front, to be supplied from the air.
Node resupply(Kind k) {
    // No object here is a target, so none gets an entity and no kill reaches the logic. The
    // objective ends by a visit instead.
    k.v.block("Block", "primary_objective", block_asset("arf_dugouts_1"), k.p(0, 0), k.country, false);
    k.v.block("Block", "tents", block_asset("af_camptents1"), k.p(40, 20, 90), k.country, false);
    k.v.block("Block", "truck", block_asset(k.e.parked_truck), k.p(-40, 10, 90), k.country, false);
    k.v.vehicle("machine gun", k.e.machine_gun, k.p(60, -40), k.country, false);
    k.v.vehicle("machine gun", k.e.machine_gun, k.p(-50, 60), k.country, false);
    return k.v.finish_by_visit();
}

// A downed aircraft of the side with the enemy's search party closing in.
Node rescue(Kind k) {
    // The Kind carries the equipment and country of the searchers, so the downed aircraft has to
    // look up those of the side itself.
    const Side side = k.v.side();
    k.v.block("Block", "primary_objective", block_asset(equipment_of(side).parked_fighter), k.p(0, 0, 30),
              country_of(side), false);
    k.v.vehicle("search party", k.e.truck, k.p(-300, 0), k.country, false);
    k.v.vehicle("search party", k.e.armoured_car, k.p(-320, 15), k.country, false);
    return k.v.finish_by_visit();
}

using KindBuilder = std::function<Node(Kind)>;

// The table is built on the first call and then shared. std::less<> lets find() take a string_view
// without making a string. The keys must match the type names exactly, as in "HQ".
const std::map<std::string, KindBuilder, std::less<>>& kinds() {
    static const std::map<std::string, KindBuilder, std::less<>> table{
        {"airfield", airfield},       {"artillery", artillery}, {"train", train},
        {"ammo dump", ammo_dump},     {"bridge", bridge},       {"armor", armor},
        {"fuel dump", fuel_dump},     {"garrison", garrison},   {"HQ", headquarters},
        {"vehicles", vehicle_column}, {"ships", ships},         {"boats", boats},
        {"balloon", balloon},         {"resupply", resupply},   {"rescue", rescue}};
    return table;
}

}  // namespace

// Finds the layout, decides whose objects it holds and runs it. The lookup comes before the
// VariantBuilder, whose constructor draws indices, so an unknown type throws without using any up.
Node build_variant(GenericContext& context, Side side, std::string_view type, int number) {
    const auto kind = kinds().find(type);
    if (kind == kinds().end()) throw GenerationError("no objective layout for the type \"" + std::string(type) + "\"");
    const Side owner = on_own_ground(type) ? side : opposite(side);
    // The builder gets the side that flies the mission, not the owner: the group's name, the total
    // it reports to and the icon depend on that side.
    VariantBuilder variant(context, side, type, number);
    // Number 1 gives m = +1 and second = false; any other number gives the mirrored layout.
    return kind->second(Kind{variant, equipment_of(owner), country_of(owner), number == 1 ? 1.0 : -1.0, number != 1});
}

}  // namespace sortiemill::builder
