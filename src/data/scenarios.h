#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings_keys.h"
#include "data/side.h"

namespace sortiemill {

// The scenarios a side can fly, each defined once in SCENARIOS: the code the settings save, the
// name on its button, the aircraft role of its Blue flight and the settings keys of that flight.
// The settings reading, the generator's stages, the template check and the window's side panels
// all go through this table.
enum class Scenario { random, patrol, bombing, attack, skirmish, transport };

// What the aircraft of a flight are; each role has its own aircraft lists in the settings.
enum class Role { fighters, bombers, attackers, transports };

struct ScenarioInfo {
    Scenario value;
    int code;               // as the settings save it, in decimal ("scenario_<side>")
    std::string_view name;  // as the side panel's button shows it
    // The role of the Blue flight; none for a scenario that has no flight of its own.
    std::optional<Role> role;
    // The settings keys of a configured side's Blue flight: its aircraft type and its size.
    const SettingsKey* aircraft_key;
    const SettingsKey* count_key;
    // The number that ends the template's Blue flight group of the scenario ("Blue_flight_<side>_2").
    std::string_view blue_flight;
    // Whether the generator writes missions of it: "Skirmish" has a code the settings may hold,
    // but no map offers it and the generator refuses it.
    bool generated;
    // Whether a side whose scenario is "Random" can get it drawn.
    bool drawn;
};

inline constexpr std::array<ScenarioInfo, 6> SCENARIOS{{
    {Scenario::random, 0, "Random", std::nullopt, nullptr, nullptr, "", true, false},
    {Scenario::patrol, 1, "Patrol", Role::fighters, &settings_keys::ESCORT_TYPE, &settings_keys::ESCORT_COUNT, "1",
     true, true},
    {Scenario::bombing, 2, "Bombing", Role::bombers, &settings_keys::BOMBER_TYPE, &settings_keys::BOMBER_COUNT, "2",
     true, true},
    {Scenario::attack, 3, "Attack", Role::attackers, &settings_keys::ATTACKER_TYPE, &settings_keys::BOMBER_COUNT,
     "2", true, true},
    {Scenario::skirmish, 4, "Skirmish", std::nullopt, nullptr, nullptr, "", false, false},
    {Scenario::transport, 5, "Transport", Role::transports, &settings_keys::TRANSPORT_TYPE,
     &settings_keys::BOMBER_COUNT, "5", true, false},
}};

const ScenarioInfo& scenario_info(Scenario scenario);
inline int scenario_code(Scenario scenario) { return scenario_info(scenario).code; }
inline std::string_view scenario_name(Scenario scenario) { return scenario_info(scenario).name; }
// The code as the settings file holds it: "2" for Bombing.
inline std::string scenario_code_text(Scenario scenario) { return std::to_string(scenario_code(scenario)); }

// The template group of the side's Blue flight in `scenario`: "Blue_flight_allied_2" for
// Bombing. Empty for a scenario without a flight of its own.
std::string blue_flight_group(Side side, Scenario scenario);

// The scenario of `code`, or nothing.
std::optional<Scenario> find_scenario(long long code);
// The scenario whose code the settings spell `text` exactly ("2", not "02"), or nothing.
std::optional<Scenario> find_scenario(std::string_view text);

}  // namespace sortiemill
