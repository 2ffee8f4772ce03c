/*
 * Looks up scenario rows by enumeration value, saved number or saved text, and derives Blue flight
 * group names from them.
 */
#include "data/scenarios.h"

#include <algorithm>
#include <charconv>

#include "data/template_names.h"

namespace sortiemill {

// The search result is dereferenced unchecked, so a new enumerator needs its row in SCENARIOS.
const ScenarioInfo& scenario_info(Scenario scenario) {
    // Every value of the enumeration has its row.
    return *std::ranges::find(SCENARIOS, scenario, &ScenarioInfo::value);
}

std::string blue_flight_group(Side side, Scenario scenario) {
    const std::string_view number = scenario_info(scenario).blue_flight;
    if (number.empty()) return {};
    return template_names::numbered_side_group(template_names::BLUE_FLIGHT, side, number);
}

std::optional<Scenario> find_scenario(long long code) {
    // Code 4 is found too, so a match does not mean the scenario can be generated.
    const auto row = std::ranges::find(SCENARIOS, code, &ScenarioInfo::code);
    if (row == SCENARIOS.end()) return std::nullopt;
    return row->value;
}

std::optional<Scenario> find_scenario(std::string_view text) {
    for (const ScenarioInfo& row : SCENARIOS)
        if (std::to_string(row.code) == text) return row.value;
    return std::nullopt;
}

}  // namespace sortiemill
