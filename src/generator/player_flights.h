#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// The payload slot of the side's Blue flight: 1 (attack) for an attack sortie, otherwise 2.
void choose_payload_type(GenerationState& state, Side side);

// The side's Blue and Red flights (or, in a dogfight, the AI bombers and the two spawn airfields):
// aircraft types, airfield and its defences, Red skill, start flags of a side nobody flies,
// aircraft counts, the player's slot, the move to the airfield, type swap, country skins, payload.
void build_player_flights(GenerationState& state, Side side);

// Every waypoint speed of the Blue flight set to its type's cruise speed.
// Dogfight: the Options block lists every aircraft the spawn airfields of both sides offer, so
// that a server offers them to fly.
void offer_dogfight_planes(GenerationState& state);

// Every waypoint of each flight asks its type's cruise speed; the Blue flight's planned sortie
// (take-off wait and its route at that speed) is kept for the escort and the time of day.
void set_cruise_speed(GenerationState& state, Side side);

// Fuel of both flights, then the flights that the mission does without are emptied.
void set_fuel_and_drop_flights(GenerationState& state, Side side);

// In winter, the aircraft without a country skin get their type's winter skin.
void apply_winter_skins(GenerationState& state, Side side);

}  // namespace sortiemill
