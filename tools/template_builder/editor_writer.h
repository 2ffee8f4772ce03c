#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sortiemill::builder {

// Writing mission text the way the game's mission editor writes it: two spaces per nesting level,
// "Key = value;" fields in the editor's order per block type, three empty lines after a top-level
// block, a line of 2·d spaces and an empty line after a block inside d groups, no empty line after
// a sub-block (plane lists, wind layers, event lists). Memory holds LF; the files get CR LF when
// written through the toolkit's text_io.

// A field whose value is already in its final text form. A field `at_block_indent` stands at the
// indentation of its block's braces instead of one level deeper, as the editor writes the
// formation fields of MCU_CMD_Formation.
struct Field {
    std::string key;
    std::string value;
    bool at_block_indent = false;
};

// A block of the mission: an object, an MCU, or a group (type "Group" with Name, Index, Desc
// fields and member blocks). `sub_blocks` are the lines of sub-blocks that belong to the block's
// own content (a "Planes" list, "OnEvents"), written after `fields_before_sub_blocks` fields.
struct Node {
    std::string type;
    std::vector<Field> fields;
    std::vector<Node> members;                 // groups only
    std::vector<std::string> sub_block_lines;  // raw lines, relative indentation, no line ends
    std::size_t fields_before_sub_blocks = 0;  // where the sub-block lines go among the fields
};

// Number formats of the editor: positions with three decimals, angles with two, other reals in
// their shortest form with six significant digits (whole values without a point).
std::string position_text(double value);
std::string angle_text(double value);
std::string real_text(double value);
std::string quoted(std::string_view text);
// A reference list "[3,4]" (no blanks) and a coalition list "[1, 2]" (comma and blank).
std::string index_list(const std::vector<int>& indices);
std::string coalition_list(const std::vector<int>& coalitions);

// Every Index of a file comes from one counter, starting at 1.
class IndexCounter {
public:
    explicit IndexCounter(int first = 1) : next_(first) {}
    int next() { return next_++; }
    int peek() const { return next_; }

private:
    int next_;
};

// The labels of a file: numbers counted from `first`, one line "N:text" each.
class LabelTable {
public:
    explicit LabelTable(int first = 1) : next_(first) {}
    int add(std::string text);
    // Lines with explicit numbers, such as the Options block's 0, 1 and 2.
    void put(int number, std::string text);
    // "N:text\n" for every label in number order.
    std::string text() const;

private:
    int next_;
    std::vector<std::pair<int, std::string>> labels_;
};

// A pose: x north, z east, y height, yaw = heading in degrees (0 north, 90 east).
struct Pose {
    double x = 0, y = 0, z = 0;
    double yaw = 0;
};

// A pose moved `forward` metres along its heading and `right` metres to its right (the +z side of
// a northward heading), on the ground plane; height and heading stay.
Pose offset(const Pose& pose, double forward, double right);

// Writes top-level nodes in the editor's layout (without file header or footer): three empty lines
// after each block, one after the Options block, two after the last block, so that a mission file
// is the header, this text and "# end of file".
std::string write_nodes(const std::vector<Node>& nodes);

}  // namespace sortiemill::builder
