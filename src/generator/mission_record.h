#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/scenarios.h"
#include "data/settings_vocabulary.h"
#include "data/side.h"

namespace sortiemill {

// What a generation knows of its mission beyond the text it wrote, kept for the mission's preview
// (its summary and map picture). Reading it changes nothing of the mission.
struct MissionRecord {
    std::string map;     // "Stalingrad"
    std::string period;  // the resolved period code, "A"
    GameType game_type = GameType::cooperative;
    SidesFlown sides_flown = SidesFlown::both;
    bool enemy_objective_visible = false;
    PerSide<Scenario> scenario;
    // Every transport column the period offers, flown or not: their routes follow the railways,
    // rivers and roads of the area.
    std::string transport_groups;
    // The map's airfields: the mission's own "Airfields" group, or for a dogfight (whose mission
    // leaves it out) the one of the templates, when they have it.
    std::string airfields;
    // The seed of the random source, when the caller set one.
    std::optional<std::uint64_t> seed;
};

}  // namespace sortiemill
