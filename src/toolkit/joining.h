#pragma once

#include <string>
#include <string_view>

namespace sortiemill {

struct CropResult {
    std::string text;
    long long removed = 0;
};

// Removes the scenery blocks ("Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity": the type
// name on the line above the block's brace) whose x or z lies outside the box (a value on a bound
// is inside), at any depth, in one pass. A block's position is the first XPos and ZPos after its
// type name. A removed block takes its lines from its type-name line through its closing-brace
// line, and what it holds goes with it; a scenery block inside a kept block of the same type is
// part of that block. `removed` counts the blocks removed, not what they held. Throws
// GenerationError naming the field and the block type when XPos or ZPos is missing or no number,
// and naming the line of a scenery block without its closing brace.
CropResult crop_scenery(std::string_view text, double x_min, double x_max, double z_min, double z_max);

// Highest value of any "Index = " field (SetIndex included). Throws when there is none.
long long max_index(std::string_view text);

// Highest LCName or LCDesc of the MCU_Icon blocks. Throws when there is no MCU_Icon.
long long max_lcname(std::string_view text);

// Shifts every reference of the generic template by `imax` (a single reference of 0 stays, list
// elements all move) and every label number by `lcmax`, in one pass. The references are the
// values of Index, MisObjID, TarId, CmdId, LinkTrId, Targets and Objects; the labels those of
// LCName, LCDesc and LCText. SetIndex values stay. Throws GenerationError naming the field and
// line of a value that is not a number.
std::string reindex_group(std::string_view text, long long imax, long long lcmax);

// Shifts the number of every labels line by `lcmax`; the text after the first colon stays.
std::string reindex_desc(std::string_view labels, long long lcmax);

// "Index = N" of the block in `group` whose LCName is the number of the labels line on which
// `name` first occurs, directly after the colon. Throws GenerationError naming the label text when
// the name, a block with that label or its Index is missing.
std::string find_icon_index(std::string_view labels, std::string_view group, std::string_view name);

}  // namespace sortiemill
