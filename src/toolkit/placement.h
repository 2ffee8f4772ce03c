#pragma once

#include <string>
#include <string_view>

#include "toolkit/position.h"

namespace sortiemill {

// Pose of the first block after the first plain-text occurrence of `name`. Throws GenerationError
// when the name does not occur or a pose field after it is missing or not a number.
Position get_coords(std::string_view text, std::string_view name);

// get_coords for a name the text must hold. `kind` says what the name stands for and `where` where
// it was looked for: a missing name throws GenerationError `<kind> "<name>" not found in <where>`,
// a missing or malformed pose field `<kind> "<name>" in <where>: ` and get_coords' message.
Position require_coords(std::string_view text, std::string_view name, std::string_view kind,
                        std::string_view where);

// The text with the six pose values after the first occurrence of `name` rewritten with three
// decimals. A name that does not occur leaves the text unchanged.
std::string set_coords(std::string_view text, const Position& pose, std::string_view name);

// set_coords, and the object's linked entity (the block whose "MisObjID" is the index of the
// block after `name`) moved to the same place, as the editor keeps an entity on its object.
std::string set_coords_linked(std::string_view text, const Position& pose, std::string_view name);

// Centre of the bounding box of the group's member blocks, angles 0.
Position get_group_coords(std::string_view group);

// The group turned about its centre by target.ry and moved so that its centre lies at target.
std::string position_group(std::string_view group, const Position& target);

// Every member moved by `offset`, then, unless `pivot` is the all-zero pose, turned about it by
// its heading.
std::string move_group(std::string_view group, const Position& offset, const Position& pivot = {});

}  // namespace sortiemill
