#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "toolkit/position.h"

namespace sortiemill::test {

// Small mission texts in the game's layout, for fixtures written inline in the tests: two spaces
// of indentation per depth, one "Key = value;" field a line, every block followed by an empty line.

// The indentation of `depth`: two spaces a level.
std::string pad(int depth);

// One field line at `depth`: `    Key = value;`.
std::string field(int depth, std::string_view key, std::string_view value);

// The six pose fields at `depth`: coordinates with three decimals, angles with two.
std::string pose_fields(int depth, const Position& pose);

// A block `type` at `depth` around `body`, whose lines are indented for depth + 1, then an empty
// line.
std::string block(int depth, std::string_view type, std::string_view body);

// A group at `depth`: its Name, Index and Desc fields, then the member texts (indented for
// depth + 1).
std::string group(int depth, std::string_view name, int index, std::string_view members,
                  std::string_view desc = "");

// A named block at `depth`: its Name, Index and Desc fields, the pose, then `fields`, each
// "Key = value" written as a field line.
std::string named_block(int depth, std::string_view type, std::string_view name, int index, const Position& pose,
                        const std::vector<std::string>& fields = {});

// A helper point at `depth`: a Block with its Name and Index, linked to nothing, and the pose.
std::string point(int depth, std::string_view name, int index, const Position& pose);

// An MCU of a flight at `depth`: Index, Name, Desc, Targets, Objects, the pose, then `fields` (field
// lines indented for depth + 1).
std::string mcu(int depth, std::string_view type, std::string_view name, int index, const Position& pose,
                std::string_view fields);

// One aircraft of a flight at `depth`: the Plane `name` at `index`, of type `plane_id`, with the
// fields the templates' flights give it (linked to index + 1, country 101, an empty skin, AI level
// 2, parked start, payload 0, full fuel), then its linked entity at index + 1 unless `with_entity`
// is false.
std::string aircraft(int depth, std::string_view name, int index, std::string_view plane_id, const Position& pose,
                     bool with_entity = true);

// Every value of the field `key` in the text, in order: the text between "<key> = " and the next
// ";".
std::vector<std::string> all_values(std::string_view text, std::string_view key);

}  // namespace sortiemill::test
