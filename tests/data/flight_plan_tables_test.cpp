/*
 * Checks the constant tables behind flight plans: attack orders by scenario and target type, the
 * attack area of a target, the icons drawn along a route, and the legs that give a route its
 * shape. The orders are tested through their lookup function, the icons and route shapes by
 * reading the tables directly. Patrol and strike routes share the same types, so loops over both
 * state the rules they have in common, and separate checks state where they differ.
 */
#include "data/flight_plan_tables.h"

#include <gtest/gtest.h>

#include <string>

namespace sortiemill {
namespace {

TEST(FlightPlanTablesTest, AttackOrdersTakeTheFirstMatchingRule) {
    struct Case {
        int scenario;
        std::string_view type;
        // Doubles as the flag for whether orders are expected at all; when it is empty the numbers
        // after it are not compared.
        std::optional<int> time;  // nothing: no orders are written
        int attack_air, attack_ground, attack_gtargets, area;
        bool raise;
    };
    // The same type can get different orders by scenario: ships give time 400 and area 500 in
    // scenario 2, but 700 and 5000 in scenario 3.
    const Case cases[] = {
        {5, "resupply", std::nullopt, 0, 0, 0, 0, false},
        {5, "balloon", std::nullopt, 0, 0, 0, 0, false},  // transport wins over balloon
        {2, "balloon", 600, 1, 0, 0, 500, false},
        {3, "balloon", 600, 1, 0, 0, 500, false},
        {2, "bridge", 400, 0, 1, 0, 500, true},
        {2, "ships", 400, 0, 1, 0, 500, true},
        {3, "ships", 700, 0, 0, 1, 5000, false},
        {3, "vehicles", 700, 0, 0, 1, 5000, false},
        {3, "armor", 700, 0, 0, 1, 500, false},
        {1, "patrol", std::nullopt, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.scenario) + " " + std::string(c.type));
        const std::optional<AttackOrders> orders = attack_orders(*find_scenario(c.scenario), c.type);
        // Both must be present or both absent. A mismatch ends the test here, so the dereferences
        // below are reached only when both hold a value.
        ASSERT_EQ(orders.has_value(), c.time.has_value());
        if (!orders) continue;
        EXPECT_EQ(orders->time, *c.time);
        EXPECT_EQ(orders->attack_air, c.attack_air);
        EXPECT_EQ(orders->attack_ground, c.attack_ground);
        EXPECT_EQ(orders->attack_gtargets, c.attack_gtargets);
        EXPECT_EQ(orders->attack_area, c.area);
        EXPECT_EQ(orders->raise_to_bombing_height, c.raise);
    }
    // An empty type must not match the empty slot of a one-type rule.
    EXPECT_EQ(attack_orders(Scenario::patrol, ""), std::nullopt);
}

TEST(FlightPlanTablesTest, WideAreaOnlyForSpreadTargets) {
    EXPECT_EQ(attack_area("ships"), 5000);
    EXPECT_EQ(attack_area("vehicles"), 5000);
    EXPECT_EQ(attack_area("train"), 500);
    EXPECT_EQ(attack_area("boats"), 500);
}

TEST(FlightPlanTablesTest, RouteIconsLabelTheirWaypoints) {
    // Pointers avoid copying the tables, and the braced list compiles only while both tables have
    // the same type, size included.
    for (const auto* icons : {&PATROL_ROUTE_ICONS, &STRIKE_ROUTE_ICONS}) {
        for (std::size_t i = 0; i < icons->size(); ++i) {
            const RouteIcon& icon = (*icons)[i];
            SCOPED_TRACE(std::string(icon.name_label) + " at waypoint " + std::to_string(i));
            // The label carries the position in the table, so inserting or moving an entry means
            // renumbering: icon 901 at index 2 must read "WP 2".
            if (icon.icon_id == 901) {
                EXPECT_EQ(icon.name_label, "WP " + std::to_string(i));
                EXPECT_EQ(icon.desc_label, "Waypoint");
            }
        }
        EXPECT_EQ((*icons)[0].icon_id, 904);
    }
    const RouteIcon& primary = STRIKE_ROUTE_ICONS[3];
    EXPECT_EQ(primary.name_label, "Primary");
    EXPECT_EQ(primary.icon_id, 0);
    EXPECT_TRUE(primary.desc_label.empty());
    EXPECT_TRUE(primary.at_objective_centre);
    EXPECT_EQ(PATROL_ROUTE_ICONS[3].icon_id, 201);
    EXPECT_EQ(PATROL_ROUTE_ICONS[4].name_label, "Patrol");
}

TEST(FlightPlanTablesTest, RouteShapesDrawOnlyWhatVaries) {
    // Patrols turn away at their second patrol point and home along it.
    EXPECT_FALSE(PATROL_ROUTE.turn_away.has_value());
    EXPECT_TRUE(PATROL_ROUTE.homing_towards_wp4);
    EXPECT_TRUE(STRIKE_ROUTE.turn_away.has_value());
    // The dogfight bombers fly straight out 5000 and straight home 3000 times the ground direction.
    for (const RouteLeg& leg : {DOGFIGHT_BOMBER_ROUTE.departure, DOGFIGHT_BOMBER_ROUTE.homing}) {
        EXPECT_TRUE(leg.distance.is_fixed());
        EXPECT_TRUE(leg.turn.is_fixed());
        EXPECT_EQ(leg.turn.low, 0);
        EXPECT_EQ(leg.per_metre, 0.0);
    }
    EXPECT_EQ(DOGFIGHT_BOMBER_ROUTE.departure.distance.low, 5000);
    EXPECT_EQ(DOGFIGHT_BOMBER_ROUTE.homing.distance.low, 3000);
    // Approach and homing turn against the side sign, departure and turn away with it.
    for (const RouteShape* shape : {&PATROL_ROUTE, &STRIKE_ROUTE}) {
        EXPECT_EQ(shape->departure.turn_side, +1);
        EXPECT_EQ(shape->approach.turn_side, -1);
        EXPECT_EQ(shape->homing.turn_side, -1);
    }
    EXPECT_EQ(STRIKE_ROUTE.turn_away->turn_side, +1);
    EXPECT_EQ(STRIKE_ROUTE.turn_away->per_metre, 0.25);
}

}  // namespace
}  // namespace sortiemill
