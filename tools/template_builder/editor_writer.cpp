/*
 * Turns a list of nodes into mission text and holds the number, list and label formatting that the
 * block factories rely on. write_nodes goes through the top-level nodes and write_node recurses
 * into their members, both appending to one string, so the output follows the order of the vectors
 * exactly.
 */
#include "template_builder/editor_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "toolkit/numbers.h"

namespace sortiemill::builder {
namespace {

std::string joined(const std::vector<int>& values, std::string_view separator) {
    std::string text = "[";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) text += separator;
        text += std::to_string(values[i]);
    }
    return text + "]";
}

void write_sub_block_lines(const Node& node, const std::string& field_indent, std::string& out) {
    for (const std::string& line : node.sub_block_lines) out += field_indent + line + "\n";
}

void write_node(const Node& node, int depth, std::string& out) {
    const std::string indent(static_cast<std::size_t>(2 * depth), ' ');
    const std::string field_indent = indent + "  ";
    out += indent + node.type + "\n" + indent + "{\n";
    for (std::size_t i = 0; i < node.fields.size(); ++i) {
        // Nested lines go in just before the field with this index; the check after the loop
        // handles an index at or past the end, so they are written exactly once.
        if (i == node.fields_before_sub_blocks) write_sub_block_lines(node, field_indent, out);
        const Field& field = node.fields[i];
        out += (field.at_block_indent ? indent : field_indent) + field.key + " = " + field.value + ";\n";
    }
    if (node.fields_before_sub_blocks >= node.fields.size()) write_sub_block_lines(node, field_indent, out);
    // A block inside d groups is followed by a line of 2·d spaces and an empty line.
    for (const Node& member : node.members) {
        write_node(member, depth + 1, out);
        out += field_indent + "\n\n";
    }
    out += indent + "}\n";
}

}  // namespace

std::string position_text(double value) { return format_fixed(value, 3); }

std::string angle_text(double value) { return format_fixed(value, 2); }

// %g keeps six significant digits and drops trailing zeros: 600 gives 600 and 1234.5678 gives
// 1234.57.
std::string real_text(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string index_list(const std::vector<int>& indices) { return joined(indices, ","); }

std::string coalition_list(const std::vector<int>& coalitions) { return joined(coalitions, ", "); }

int LabelTable::add(std::string text) {
    const int number = next_++;
    labels_.emplace_back(number, std::move(text));
    return number;
}

// Keeps later add() calls clear of this number: with next_ at 5, putting 10 makes the next one 11,
// while putting 3 leaves 5.
void LabelTable::put(int number, std::string text) {
    labels_.emplace_back(number, std::move(text));
    next_ = std::max(next_, number + 1);
}

std::string LabelTable::text() const {
    std::vector<std::pair<int, std::string>> sorted = labels_;
    // Stable, so labels with the same number stay in the order they were added.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text;
    for (const auto& [number, label] : sorted) text += std::to_string(number) + ":" + label + "\n";
    return text;
}

// At yaw 0 forward is +x and right is +z; at yaw 90 forward 100 adds 100 to z. Height and yaw stay
// unchanged.
Pose offset(const Pose& pose, double forward, double right) {
    const double radians = pose.yaw * std::numbers::pi / 180.0;
    Pose moved = pose;
    moved.x += forward * std::cos(radians) - right * std::sin(radians);
    moved.z += forward * std::sin(radians) + right * std::cos(radians);
    return moved;
}

std::string write_nodes(const std::vector<Node>& nodes) {
    std::string out;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // Options gets one empty line after it, the last node two and the others three.
        write_node(nodes[i], 0, out);
        if (nodes[i].type == "Options")
            out += "\n";
        else if (i + 1 == nodes.size())
            out += "\n\n";
        else
            out += "\n\n\n";
    }
    return out;
}

}  // namespace sortiemill::builder
