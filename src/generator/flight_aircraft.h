#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "data/planes.h"

#include "toolkit/position.h"

namespace sortiemill {

// The aircraft of the player flights as the templates hold them: aircraft "Blue 1", "Blue 2", ...
// in a Blue flight and "Red 1", ... in a Red flight, in ascending order, each with the name before
// its "Index = " field, one linked entity ("MisObjID = <index>;") and its type in the script path
// "...WorldObjects\Planes\<plane id>.txt". The text "Blue " or "Red " stands nowhere else in its
// flight. A flight that breaks this is reported as an error naming the group and the aircraft.

inline constexpr std::string_view BLUE_AIRCRAFT = "Blue ";
inline constexpr std::string_view RED_AIRCRAFT = "Red ";
inline constexpr std::string_view AIRCRAFT_SCRIPT = "WorldObjects\\Planes\\";

// The number of aircraft of a flight: one script path each.
std::size_t count_aircraft(std::string_view flight);

// Checks the aircraft contract above for the names beginning with `prefix` and returns their
// number.
std::size_t check_aircraft(std::string_view flight, std::string_view prefix);

// The flight without its aircraft numbered above `keep` and their linked entities; a `keep` at
// or above the number of aircraft removes nothing.
std::string delete_surplus_aircraft(std::string_view flight, std::string_view prefix, long long keep);

// The flight without the aircraft `name` (its first occurrence) and its linked entity. The
// aircraft's index is the first "Index = " after its name; the entity is the block whose
// "Index = " is the last one before "MisObjID = <index>;". Errors name the aircraft as `what`.
std::string delete_aircraft(std::string_view flight, std::string_view name, std::string_view what);

// The index of the entity of the flight's leader, the aircraft `prefix` 1, which the flight's
// orders act on; nothing when the flight has no aircraft.
std::optional<std::string> leader_entity(std::string_view flight, std::string_view prefix);

// The flight with the templates' empty payload ("PayloadId = 0;", "WMMask = 1;") of every aircraft
// replaced by `payload`.
std::string write_payload(std::string_view flight, const Payload& payload);

// The flight with every occurrence of its first aircraft's plane id replaced by `plane_id`; a
// flight without aircraft stays as it is.
std::string swap_aircraft_type(std::string_view flight, std::string_view plane_id);

// The pose of the block after the first occurrence of `name`; `kind` says what the name stands
// for in the error when the group lacks it.
Position required_pose(std::string_view group, std::string_view name, std::string_view kind);

// `set_coords` of the block after the first occurrence of `name`, which the group must hold; its
// linked entity moves with it.
std::string set_required_coords(std::string_view group, const Position& pose, std::string_view name,
                                std::string_view kind);

// The first `key` field after the first occurrence of `name` set to `value`; the group must hold
// both.
std::string set_field_after(std::string_view group, std::string_view name, std::string_view key,
                            std::string_view value);

}  // namespace sortiemill
