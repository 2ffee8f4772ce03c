/*
 * Reads and rewrites the poses of objects held as mission text, one object by its name or a whole
 * group at once. The single-object functions find the first occurrence of a name and work on the
 * pose fields after it. The group functions turn the members into blocks, move and turn those, and
 * write the group out anew. Nothing is kept between calls; a change comes back as new text.
 */
#include "toolkit/placement.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// The order matches Position's fields and the value arrays below. The first three are the point,
// which set_coords_linked relies on when it leaves the angles out.
constexpr std::array<std::string_view, 6> POSE_MARKERS = {"XPos = ", "YPos = ", "ZPos = ",
                                                          "XOri = ", "YOri = ", "ZOri = "};

// A group that yields no member list ends here with its name in the error, before centre_of takes
// the first block.
std::vector<Block> members_of(std::string_view group) {
    auto members = group2block(group);
    if (!members) throw GenerationError("group " + group_name(group) + " has no member blocks");
    std::vector<Block> blocks;
    blocks.reserve(members->size());
    for (auto& member : *members) blocks.emplace_back(std::move(member));
    return blocks;
}

// Centre of the bounding box of the members' positions, angles 0.
Position centre_of(const std::vector<Block>& blocks) {
    // Both corners start from a real member, so the list must not be empty; starting from zero
    // would pull the origin into every box.
    Position low = blocks.front();
    Position high = blocks.front();
    for (const Block& block : blocks) {
        low.x = std::min(low.x, block.x);
        low.y = std::min(low.y, block.y);
        low.z = std::min(low.z, block.z);
        high.x = std::max(high.x, block.x);
        high.y = std::max(high.y, block.y);
        high.z = std::max(high.z, block.z);
    }
    // Members at x 100, 120 and 300 give 100 + 200 / 2 = 200, the middle of the box and not the
    // mean of the three.
    return {low.x + (high.x - low.x) / 2, low.y + (high.y - low.y) / 2, low.z + (high.z - low.z) / 2};
}

// The group rebuilt from its own Name, Index and Desc and the members' current texts. Anything
// else that stood outside the member blocks is dropped.
std::string rebuild_group(std::string_view group, const std::vector<Block>& blocks) {
    const std::string name = find_substr(group, "Name = ", ";");
    const std::string index = find_substr(group, "Index = ", ";");
    const std::string desc = find_substr(group, "Desc = ", ";");
    std::string result;
    result.reserve(group.size() + 64);
    result.append("Group\n{\n  Name = ").append(name);
    result.append(";\n  Index = ").append(index);
    result.append(";\n  Desc = ").append(desc).append(";\n");
    for (const Block& block : blocks) result.append(block.text());
    result.append("}\n\n");
    return result;
}

}  // namespace

Position get_coords(std::string_view text, std::string_view name) {
    const std::size_t at = text.find(name);
    if (at == not_found) throw GenerationError("name " + in_quotes(name) + " not found");
    std::array<double, 6> values{};
    for (std::size_t i = 0; i < POSE_MARKERS.size(); ++i) {
        std::string value;
        try {
            value = find_substr(text, POSE_MARKERS[i], ";", at);
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " after " + in_quotes(name));
        }
        const std::string_view field = POSE_MARKERS[i].substr(0, 4);
        values[i] = parse_decimal(value, std::string(field) + " of " + in_quotes(name));
    }
    return {values[0], values[1], values[2], values[3], values[4], values[5]};
}

Position require_coords(std::string_view text, std::string_view name, std::string_view kind,
                        std::string_view where) {
    const std::string what = std::string(kind) + " " + in_quotes(name);
    // Tested ahead of get_coords, whose own message for a missing name does not say where it was
    // looked for.
    if (text.find(name) == not_found) throw GenerationError(what + " not found in " + std::string(where));
    try {
        return get_coords(text, name);
    } catch (const GenerationError& error) {
        throw GenerationError(what + " in " + std::string(where) + ": " + error.what());
    }
}

std::string set_coords(std::string_view text, const Position& pose, std::string_view name) {
    const std::array<double, 6> values = {pose.x, pose.y, pose.z, pose.rx, pose.ry, pose.rz};
    std::string result(text);
    for (std::size_t i = 0; i < POSE_MARKERS.size(); ++i) {
        const std::size_t at = result.find(name);
        if (at == not_found) break;
        result = replace_substr(result, POSE_MARKERS[i], ";", format_fixed(values[i], 3), at);
    }
    return result;
}

std::string set_coords_linked(std::string_view text, const Position& pose, std::string_view name) {
    std::string result = set_coords(text, pose, name);
    const std::size_t at = result.find(name);
    const std::size_t index_at = at == not_found ? not_found : result.find("Index = ", at);
    if (index_at == not_found) return result;
    const std::size_t index_end = result.find(';', index_at);
    if (index_end == not_found) return result;
    // The 8 is the length of "Index = ". From "Index = 12;" the link becomes "MisObjID = 12;", and
    // the closing semicolon keeps index 12 from matching 120.
    const std::string link = "MisObjID = " + result.substr(index_at + 8, index_end - index_at - 8) + ";";
    const std::size_t entity_link = result.find(link);
    if (entity_link == not_found) return result;
    // Steps back from the link to the nearest index before it, so that the position fields are
    // looked for from there on. Only x, y and z are copied; the entity's angles stay.
    const std::size_t entity = result.rfind("Index = ", entity_link);
    const std::array<double, 3> values = {pose.x, pose.y, pose.z};
    for (std::size_t i = 0; i < values.size(); ++i)
        result = replace_substr(result, POSE_MARKERS[i], ";", format_fixed(values[i], 3), entity);
    return result;
}

Position get_group_coords(std::string_view group) { return centre_of(members_of(group)); }

std::string position_group(std::string_view group, const Position& target) {
    std::vector<Block> blocks = members_of(group);
    Position centre = centre_of(blocks);
    // rotate() takes its angle from the pivot's heading, so the heading has to be set before the
    // loop uses the centre as pivot.
    centre.ry = target.ry;
    const Position shift = target - centre;
    // The turn comes first, while the members still stand around the old centre; after the shift
    // that centre would be the wrong pivot.
    for (Block& block : blocks) block.rotate(centre).translate(shift);
    return rebuild_group(group, blocks);
}

std::string move_group(std::string_view group, const Position& offset, const Position& pivot) {
    std::vector<Block> blocks = members_of(group);
    const bool turn = pivot != Position{};
    for (Block& block : blocks) {
        // The move comes first, so the pivot is given in coordinates after the move: a member at
        // the origin, moved by x 100, turns on the spot about a pivot at x 100.
        block.translate(offset);
        if (turn) block.rotate(pivot);
    }
    return rebuild_group(group, blocks);
}

}  // namespace sortiemill
