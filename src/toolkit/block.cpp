/*
 * Keeps the text of one block beside its pose, so that the pose can be changed as numbers and the
 * rest of the text is carried along. The constructor parses the six pose fields out of the stored
 * text, and text() puts the current numbers back into a copy of it. Both find a field by the same
 * marker, the field name followed by " = ", and take the value to end at the next ";".
 */
#include "toolkit/block.h"

#include <array>
#include <string_view>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// The six pose fields in the order of x, y, z, rx, ry and rz.
constexpr std::array<std::string_view, 6> POSE_FIELDS = {"XPos", "YPos", "ZPos", "XOri", "YOri", "ZOri"};

std::string marker_of(std::string_view field) { return std::string(field) + " = "; }

// The block's Name value for messages, when it has one.
std::string describe(std::string_view text) {
    const std::size_t name = text.find("Name = ");
    if (name == not_found) return "block";
    const std::size_t value = name + 7;
    const std::size_t end = text.find(';', value);
    if (end == not_found) return "block";
    return "block " + std::string(text.substr(value, end - value));
}

double read_field(std::string_view text, std::string_view field) {
    const std::string marker = marker_of(field);
    const std::size_t at = text.find(marker);
    // A missing marker and a value without its ";" both leave end at not_found, so one test
    // catches both.
    const std::size_t end = at == not_found ? not_found : text.find(';', at + marker.size());
    if (end == not_found)
        throw GenerationError("pose field \"" + std::string(field) + "\" missing in " + describe(text));
    const std::size_t value = at + marker.size();
    return parse_decimal(text.substr(value, end - value),
                         "pose field \"" + std::string(field) + "\" of " + describe(text));
}

}  // namespace

// The parameter has been moved from by the time the body runs, so the fields are read from text_.
Block::Block(std::string text) : text_(std::move(text)) {
    x = read_field(text_, POSE_FIELDS[0]);
    y = read_field(text_, POSE_FIELDS[1]);
    z = read_field(text_, POSE_FIELDS[2]);
    rx = read_field(text_, POSE_FIELDS[3]);
    ry = read_field(text_, POSE_FIELDS[4]);
    rz = read_field(text_, POSE_FIELDS[5]);
}

std::string Block::text() const {
    const std::array<double, 6> values = {x, y, z, rx, ry, rz};
    std::string result = text_;
    for (std::size_t i = 0; i < POSE_FIELDS.size(); ++i)
        result = replace_substr(result, marker_of(POSE_FIELDS[i]), ";", format_fixed(values[i], 3));
    return result;
}

}  // namespace sortiemill
