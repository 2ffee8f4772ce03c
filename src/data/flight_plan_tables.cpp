/*
 * Looks up a flight's attack orders and attack area in the header's constant tables; the first
 * rule that matches decides, so specific rules must precede general ones.
 */
#include "data/flight_plan_tables.h"

#include <algorithm>

namespace sortiemill {

namespace {

bool matches(const AttackOrderRule& rule, Scenario scenario, std::string_view target_type) {
    if (rule.scenario && *rule.scenario != scenario) return false;
    // Stays true only when both slots are empty; the blank slot of {"balloon", ""} is skipped, so
    // that rule is no wildcard.
    bool any_type = true;
    for (std::string_view type : rule.target_types) {
        if (type.empty()) continue;
        if (type == target_type) return true;
        any_type = false;
    }
    return any_type;
}

}  // namespace

std::optional<AttackOrders> attack_orders(Scenario scenario, std::string_view target_type) {
    for (const AttackOrderRule& rule : ATTACK_ORDERS)
        if (matches(rule, scenario, target_type)) return rule.orders;
    return std::nullopt;
}

int attack_area(std::string_view target_type) {
    return std::ranges::find(WIDE_AREA_TARGETS, target_type) != WIDE_AREA_TARGETS.end()
               ? WIDE_ATTACK_AREA
               : ATTACK_AREA;
}

}  // namespace sortiemill
