#include "toolkit/joining.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <iterator>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"
#include "toolkit/text_scan.h"

namespace sortiemill {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// 1-based line number of an offset; only used to build error messages.
std::string line_of(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    return std::to_string(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n') + 1);
}

// The span of a field value: from `begin` up to (not including) the next ";".
struct Value {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view in(std::string_view text) const { return text.substr(begin, end - begin); }
};

// The value that starts at `begin`, after the field `field` found on the line of `begin`.
Value value_at(std::string_view text, std::size_t begin, std::string_view field) {
    const std::size_t end = text.find(';', begin);
    if (end == npos)
        throw GenerationError(std::string(field) + " on line " + line_of(text, begin) +
                              " has no \";\" ending its value");
    return {begin, end};
}

long long whole_value(std::string_view text, Value value, std::string_view field) {
    try {
        return parse_whole(value.in(text), field);
    } catch (const GenerationError& error) {
        throw GenerationError(std::string(error.what()) + " on line " + line_of(text, value.begin));
    }
}

void append_number(std::string& out, long long number) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

// Offset just past the line break that ends the line holding `offset` (the text's end without one).
std::size_t after_line(std::string_view text, std::size_t offset) {
    const std::size_t line_break = text.find('\n', offset);
    return line_break == npos ? text.size() : line_break + 1;
}

struct Box {
    double x_min, x_max, z_min, z_max;
    bool holds(double x, double z) const { return x >= x_min && x <= x_max && z >= z_min && z <= z_max; }
};

// The decimal value after the first `field` at or after `from`, for a block of `type` there.
double coordinate(std::string_view text, const MarkerFinder& field, std::string_view name,
                  std::size_t from, std::string_view type) {
    // The message is built only on failure: counting lines for every block would be quadratic.
    const auto what = [&] { return std::string(name) + " of the " + std::string(type) + " on line " + line_of(text, from); };
    const std::size_t at = field.find(text, from);
    if (at == npos) throw GenerationError(what() + " is missing");
    const Value value = value_at(text, at + field.size(), name);
    try {
        return parse_decimal(value.in(text), name);
    } catch (const GenerationError&) {
        return parse_decimal(value.in(text), what());  // throws again, now naming the block
    }
}

// Field name of a marker such as " Index = ", for messages.
std::string_view field_name(std::string_view marker) {
    while (!marker.empty() && marker.front() == ' ') marker.remove_prefix(1);
    return marker.substr(0, marker.find(' '));
}

// "the MCU_Timer block "Timer_1" on line 12": the block whose content holds `offset`, by its type
// and its Name when it has one before that offset. Only used to build error messages.
std::string describe_block(std::string_view text, std::size_t offset) {
    const BlockAt block = block_at(text, offset);
    if (block.brace == npos) return "the text outside any block, line " + line_of(text, offset);
    std::string described = "the " + std::string(block.type) + " block";
    if (block.name) described += " \"" + std::string(*block.name) + "\"";
    return described + " on line " + line_of(text, offset);
}

// `number` + `shift`; a sum beyond what a 64-bit whole number holds is refused naming the field
// and the block, never written wrapped around.
long long shifted(std::string_view text, Value value, std::string_view field, long long number, long long shift) {
    if (const auto sum = checked_sum(number, shift)) return *sum;
    throw GenerationError(std::string(field) + " " + std::to_string(number) + " of " + describe_block(text, value.begin) +
                          ", shifted by " + std::to_string(shift) +
                          ", passes the range of a whole number the renumbering can write (" +
                          std::to_string(std::numeric_limits<long long>::min()) + " to " +
                          std::to_string(std::numeric_limits<long long>::max()) + ")");
}

// A reference: shifted, but 0, which stands for no reference, stays.
void append_reference(std::string_view text, Value value, std::string_view field, long long shift, std::string& out) {
    const long long reference = whole_value(text, value, field);
    if (reference == 0) {
        out.append(value.in(text));
    } else {
        append_number(out, shifted(text, value, field, reference, shift));
    }
}

// A list of references "[a,b,...]": every element shifted, 0 too; "[]" stays. `elements` is a
// buffer kept between calls.
void append_list(std::string_view text, Value value, std::string_view field, long long shift, std::string& out,
                 std::string& elements) {
    const std::string_view list = value.in(text);
    if (list == "[]") {
        out.append(list);
        return;
    }
    elements.clear();
    std::remove_copy_if(list.begin(), list.end(), std::back_inserter(elements),
                        [](char c) { return c == '[' || c == ']'; });
    out.push_back('[');
    std::size_t begin = 0;
    while (true) {
        const std::size_t comma = std::min(elements.find(',', begin), elements.size());
        long long element = 0;
        try {
            element = parse_whole(std::string_view(elements).substr(begin, comma - begin), field);
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " in the list \"" + std::string(list) + "\" on line " +
                                  line_of(text, value.begin));
        }
        append_number(out, shifted(text, value, field, element, shift));
        if (comma == elements.size()) break;
        out.push_back(',');
        begin = comma + 1;
    }
    out.push_back(']');
}

void append_label(std::string_view text, Value value, std::string_view field, long long shift, std::string& out) {
    append_number(out, shifted(text, value, field, whole_value(text, value, field), shift));
}

// The fields that the renumbering of the generic template rewrites, and how.
enum class Renumbered { reference, list, label };
struct RenumberedField {
    std::string_view marker;
    Renumbered kind;
};
constexpr RenumberedField RENUMBERED_FIELDS[] = {
    {" Index = ", Renumbered::reference}, {"MisObjID = ", Renumbered::reference},
    {"TarId = ", Renumbered::reference},  {"CmdId = ", Renumbered::reference},
    {"LinkTrId = ", Renumbered::reference}, {" Targets = ", Renumbered::list},
    {" Objects = ", Renumbered::list},    {"LCName = ", Renumbered::label},
    {"LCDesc = ", Renumbered::label},     {"LCText = ", Renumbered::label},
};

// The earliest of several markers at or after a moving position: one finder per marker, each
// remembering its next occurrence, so the text is read once however many markers there are.
class EarliestMarker {
public:
    EarliestMarker(const std::vector<MarkerFinder>& finders, std::string_view text)
        : finders_(finders), text_(text) {
        for (const MarkerFinder& finder : finders_) next_.push_back(finder.find(text_));
    }

    // The marker's number and offset of the first occurrence at or after `from` (which never goes
    // back); the number is finders.size() when there is none.
    std::pair<std::size_t, std::size_t> find(std::size_t from) {
        std::size_t earliest = finders_.size();
        for (std::size_t i = 0; i < finders_.size(); ++i) {
            if (next_[i] != npos && next_[i] < from) next_[i] = finders_[i].find(text_, from);
            if (next_[i] != npos && (earliest == finders_.size() || next_[i] < next_[earliest])) earliest = i;
        }
        return {earliest, earliest == finders_.size() ? npos : next_[earliest]};
    }

private:
    const std::vector<MarkerFinder>& finders_;
    std::string_view text_;
    std::vector<std::size_t> next_;  // by finder: its next occurrence, npos when there is none
};

// The scenery types that cropping removes.
constexpr std::string_view SCENERY_TYPES[] = {"Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"};
constexpr int NOT_SCENERY = -1;

// The type-name line above the brace at `brace`: where it begins and the name on it, without its
// indentation. Empty when the brace stands on the first line.
struct TypeLine {
    std::size_t begin = npos;
    std::size_t name = npos;
    std::string_view text;
};
TypeLine type_line_above(std::string_view text, std::size_t brace) {
    const std::size_t line_end = brace == 0 ? npos : text.rfind('\n', brace - 1);
    if (line_end == npos) return {};
    TypeLine line;
    line.begin = line_end == 0 ? 0 : text.rfind('\n', line_end - 1) + 1;  // npos + 1 is 0
    line.name = line.begin;
    while (line.name < line_end && text[line.name] == ' ') ++line.name;
    line.text = text.substr(line.name, line_end - line.name);
    return line;
}

int scenery_type(std::string_view name) {
    for (std::size_t i = 0; i < std::size(SCENERY_TYPES); ++i)
        if (name == SCENERY_TYPES[i]) return static_cast<int>(i);
    return NOT_SCENERY;
}

// The next "{" or "}" at or after `from`, found by two memchr cursors; npos at the end.
class BraceScanner {
public:
    explicit BraceScanner(std::string_view text) : text_(text), open_(next('{', 0)), close_(next('}', 0)) {}

    std::size_t next_brace() {
        const std::size_t at = std::min(open_, close_);
        if (at == npos) return npos;
        if (at == open_) open_ = next('{', at + 1);
        else close_ = next('}', at + 1);
        return at;
    }

private:
    std::size_t next(char brace, std::size_t from) const {
        if (from >= text_.size()) return npos;
        const void* hit = std::memchr(text_.data() + from, brace, text_.size() - from);
        return hit == nullptr ? npos : static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data());
    }

    std::string_view text_;
    std::size_t open_, close_;
};

}  // namespace

CropResult crop_scenery(std::string_view text, double x_min, double x_max, double z_min, double z_max) {
    static const MarkerFinder x_field("XPos = ");
    static const MarkerFinder z_field("ZPos = ");
    const Box box{x_min, x_max, z_min, z_max};

    // Every open block, innermost last: braces pair up as they are met.
    struct Open {
        int type = NOT_SCENERY;  // a scenery block that is a candidate for removal
        std::size_t cut_from = 0;
        std::size_t name = 0;    // where its type name stands, for messages
        bool removed = false;
    };
    std::vector<Open> open;
    std::size_t removing = npos;              // depth of the removed block being passed over
    std::array<int, std::size(SCENERY_TYPES)> kept_open{};  // kept candidates open, by type

    CropResult result;
    result.text.reserve(text.size());
    std::size_t copied = 0;
    BraceScanner braces(text);
    for (std::size_t at; (at = braces.next_brace()) != npos;) {
        if (text[at] == '}') {
            if (open.empty()) continue;  // a stray brace closes nothing
            const Open closed = open.back();
            open.pop_back();
            if (closed.removed && removing == open.size()) {
                result.text.append(text.substr(copied, closed.cut_from - copied));
                copied = after_line(text, at);
                removing = npos;
            } else if (closed.type != NOT_SCENERY && !closed.removed) {
                --kept_open[static_cast<std::size_t>(closed.type)];
            }
            continue;
        }
        Open block;
        // Blocks inside a removed one go with it; a scenery block inside a kept one of its own type
        // is part of that block, not a candidate of its own.
        const TypeLine line = removing == npos ? type_line_above(text, at) : TypeLine{};
        const int type = scenery_type(line.text);
        if (type != NOT_SCENERY && kept_open[static_cast<std::size_t>(type)] == 0) {
            block.type = type;
            block.name = line.name;
            const double x = coordinate(text, x_field, "XPos", line.name, line.text);
            const double z = coordinate(text, z_field, "ZPos", line.name, line.text);
            if (box.holds(x, z)) {
                ++kept_open[static_cast<std::size_t>(type)];
            } else {
                block.removed = true;
                block.cut_from = std::max(line.begin, copied);
                removing = open.size();
                ++result.removed;
            }
        }
        open.push_back(block);
    }
    for (const Open& block : open)
        if (block.type != NOT_SCENERY)
            throw GenerationError(std::string(SCENERY_TYPES[static_cast<std::size_t>(block.type)]) + " on line " +
                                  line_of(text, block.name) + " has no closing brace");
    result.text.append(text.substr(copied));
    return result;
}

long long max_index(std::string_view text) {
    const MarkerFinder finder("Index = ");
    bool found = false;
    long long highest = 0;
    for (std::size_t at = 0; (at = finder.find(text, at)) != npos;) {
        const Value value = value_at(text, at + finder.size(), "Index");
        const long long index = whole_value(text, value, "Index");
        highest = found ? std::max(highest, index) : index;
        found = true;
        at = value.end;
    }
    if (!found) throw GenerationError("no \"Index = \" field in the text: cannot find the highest index");
    return highest;
}

long long max_lcname(std::string_view text) {
    const MarkerFinder icon("MCU_Icon");
    const MarkerFinder name("LCName = ");
    const MarkerFinder desc("LCDesc = ");
    bool found = false;
    long long highest = 0;
    for (std::size_t at = 0; (at = icon.find(text, at)) != npos;) {
        const std::size_t name_at = name.find(text, at + icon.size());
        const std::size_t desc_at = desc.find(text, at + icon.size());
        if (name_at == npos || desc_at == npos)
            throw GenerationError(std::string("MCU_Icon on line ") + line_of(text, at) + " has no " +
                                  (name_at == npos ? "LCName" : "LCDesc") + " after it");
        const Value name_value = value_at(text, name_at + name.size(), "LCName");
        const Value desc_value = value_at(text, desc_at + desc.size(), "LCDesc");
        const long long label = std::max(whole_value(text, name_value, "LCName"), whole_value(text, desc_value, "LCDesc"));
        highest = found ? std::max(highest, label) : label;
        found = true;
        at = desc_value.end;
    }
    if (!found) throw GenerationError("no MCU_Icon block in the text: cannot find the highest icon label");
    return highest;
}

std::string reindex_group(std::string_view text, long long imax, long long lcmax) {
    static const std::vector<MarkerFinder> finders = [] {
        std::vector<MarkerFinder> made;
        for (const RenumberedField& field : RENUMBERED_FIELDS) made.emplace_back(field.marker);
        return made;
    }();
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::string elements;
    EarliestMarker fields(finders, text);
    std::size_t copied = 0;
    for (auto [field, at] = fields.find(0); field != finders.size(); std::tie(field, at) = fields.find(copied)) {
        const RenumberedField& rule = RENUMBERED_FIELDS[field];
        const std::string_view name = field_name(rule.marker);
        const Value value = value_at(text, at + rule.marker.size(), name);
        out.append(text.substr(copied, value.begin - copied));
        switch (rule.kind) {
            case Renumbered::reference: append_reference(text, value, name, imax, out); break;
            case Renumbered::list: append_list(text, value, name, imax, out, elements); break;
            case Renumbered::label: append_label(text, value, name, lcmax, out); break;
        }
        copied = value.end;
    }
    out.append(text.substr(copied));
    return out;
}

std::string reindex_desc(std::string_view labels, long long lcmax) {
    std::string out;
    out.reserve(labels.size() + labels.size() / 16);
    std::size_t line = 0;
    while (line < labels.size()) {
        const std::size_t colon = labels.find(':', line);
        if (colon == npos) break;
        long long number = 0;
        try {
            number = parse_whole(labels.substr(line, colon - line), "label number");
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " on labels line " + line_of(labels, line));
        }
        const auto sum = checked_sum(number, lcmax);
        if (!sum)
            throw GenerationError("label number " + std::to_string(number) + " on labels line " + line_of(labels, line) +
                                  ", shifted by " + std::to_string(lcmax) +
                                  ", passes the range of a whole number the renumbering can write");
        append_number(out, *sum);
        const std::size_t next = after_line(labels, colon);
        out.append(labels.substr(colon, next - colon));
        line = next;
    }
    out.append(labels.substr(std::min(line, labels.size())));
    return out;
}

std::string find_icon_index(std::string_view labels, std::string_view group, std::string_view name) {
    const std::size_t at = labels.find(name);
    if (at == npos) throw GenerationError("label \"" + std::string(name) + "\" not found in the labels");
    const std::size_t previous_break = at == 0 ? npos : labels.rfind('\n', at - 1);
    const std::size_t line = previous_break == npos ? 0 : previous_break + 1;
    if (at == line || labels[at - 1] != ':')
        throw GenerationError("label \"" + std::string(name) + "\" does not follow the colon of its labels line " +
                              line_of(labels, at));
    const std::string_view number = labels.substr(line, at - 1 - line);
    parse_whole(number, "number of the label \"" + std::string(name) + "\"");

    // The ";" keeps label 5 from matching a block that carries label 50.
    const std::string label_field = "LCName = " + std::string(number) + ";";
    const std::size_t field_at = group.find(label_field);
    if (field_at == npos)
        throw GenerationError("no block with \"" + label_field + "\" (label \"" + std::string(name) + "\") in the group");
    const std::size_t index_at = group.rfind("Index = ", field_at);
    if (index_at == npos)
        throw GenerationError("no \"Index = \" before \"" + label_field + "\" (label \"" + std::string(name) +
                              "\") in the group");
    const Value value = value_at(group, index_at + 8, "Index");
    return "Index = " + std::string(value.in(group));
}

}  // namespace sortiemill
