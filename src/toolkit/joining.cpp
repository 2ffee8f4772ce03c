#include "toolkit/joining.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>
#include <vector>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Characters of the game's mission files, most frequent first (counted over editor-saved missions).
constexpr std::string_view BY_FREQUENCY =
    " \r\n;=0erotasilc\".1dDmg_5k\\2nbphuO346P9B87yxITXYZSLfjCR{}MNAWwv[]FGE-,UVzH:*Kq#J/Q";

// Finds a fixed marker fast. Mission texts are mostly spaces, digits and lower-case letters, so
// a search that stops at every candidate first character (the leading space of " Index = ")
// crawls; this one lets memchr jump between occurrences of the marker's rarest character (its
// anchor) and compares the whole marker only there.
class MarkerFinder {
public:
    explicit MarkerFinder(std::string_view marker) : marker_(marker) {
        std::size_t rarest = 0;
        for (std::size_t i = 0; i < marker.size(); ++i) {
            const std::size_t rank = std::min(BY_FREQUENCY.find(marker[i]), BY_FREQUENCY.size());
            if (rank > rarest || i == 0) {
                rarest = rank;
                anchor_ = i;
            }
        }
    }

    std::size_t size() const { return marker_.size(); }

    // Offset of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view text, std::size_t from) const {
        if (marker_.empty()) return from <= text.size() ? from : npos;
        if (from > text.size() || text.size() - from < marker_.size()) return npos;
        const char* begin = text.data();
        const char* cursor = begin + from + anchor_;
        // One past the last place where the anchor of a complete occurrence can stand.
        const char* limit = begin + text.size() - marker_.size() + anchor_ + 1;
        while (cursor < limit) {
            const void* hit = std::memchr(cursor, marker_[anchor_], static_cast<std::size_t>(limit - cursor));
            if (hit == nullptr) return npos;
            const char* start = static_cast<const char*>(hit) - anchor_;
            if (std::equal(marker_.begin(), marker_.end(), start)) return static_cast<std::size_t>(start - begin);
            cursor = static_cast<const char*>(hit) + 1;
        }
        return npos;
    }

private:
    std::string_view marker_;
    std::size_t anchor_ = 0;
};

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

// The offset of the "}" that closes the block opened by the "{" at `open`.
std::size_t required_closing_brace(std::string_view text, std::size_t open, std::string_view what) {
    const std::size_t close = closing_brace(text, open + 1);
    if (close == not_found)
        throw GenerationError(std::string(what) + " on line " + line_of(text, open) + " has no closing brace");
    return close;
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

// One cropping pass over the blocks of one type; returns the number removed.
long long crop_type(std::string_view text, std::string_view type, const Box& box, std::string& out) {
    const std::string type_line = std::string(type) + "\n";
    const MarkerFinder header(type_line);
    static const MarkerFinder x_field("XPos = ");
    static const MarkerFinder z_field("ZPos = ");

    out.clear();
    out.reserve(text.size());
    long long removed = 0;
    std::size_t copied = 0;
    std::size_t scan = 0;
    for (std::size_t at; (at = header.find(text, scan)) != npos;) {
        const double x = coordinate(text, x_field, "XPos", at, type);
        const double z = coordinate(text, z_field, "ZPos", at, type);
        const std::size_t open = text.find('{', at);
        if (open == npos)
            throw GenerationError(std::string(type) + " on line " + line_of(text, at) + " has no opening brace");
        const std::size_t end = after_line(text, required_closing_brace(text, open, type));
        if (!box.holds(x, z)) {
            const std::size_t previous_break = text.rfind('\n', at);
            const std::size_t line_start = previous_break == npos ? 0 : previous_break + 1;
            out.append(text.substr(copied, line_start - copied));
            copied = end;
            ++removed;
        }
        scan = end;
    }
    out.append(text.substr(copied));
    return removed;
}

// Field name of a marker such as " Index = ", for messages.
std::string_view field_name(std::string_view marker) {
    while (!marker.empty() && marker.front() == ' ') marker.remove_prefix(1);
    return marker.substr(0, marker.find(' '));
}

// Writes `text` into `out` with the value of every `marker` field rewritten, in one scan.
// `rewrite` appends the new value text for the value span it is given. `out` is cleared first and
// keeps its capacity, so a series of passes can reuse two buffers.
template <typename Rewrite>
void rewrite_values(std::string_view text, std::string_view marker, std::string& out, Rewrite rewrite) {
    const MarkerFinder finder(marker);
    out.clear();
    out.reserve(text.size() + text.size() / 16);
    std::size_t copied = 0;
    for (std::size_t at; (at = finder.find(text, copied)) != npos;) {
        const Value value = value_at(text, at + finder.size(), field_name(marker));
        out.append(text.substr(copied, value.begin - copied));
        rewrite(value, out);
        copied = value.end;
    }
    out.append(text.substr(copied));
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

void shift_references(std::string_view text, std::string_view marker, long long shift, std::string& out) {
    const std::string_view field = field_name(marker);
    rewrite_values(text, marker, out, [&](Value value, std::string& written) {
        const long long reference = whole_value(text, value, field);
        if (reference == 0) {
            written.append(value.in(text));  // 0 stands for no reference
        } else {
            append_number(written, shifted(text, value, field, reference, shift));
        }
    });
}

void shift_lists(std::string_view text, std::string_view marker, long long shift, std::string& out) {
    const std::string_view field = field_name(marker);
    rewrite_values(text, marker, out, [&](Value value, std::string& written) {
        const std::string_view list = value.in(text);
        if (list == "[]") {
            written.append(list);
            return;
        }
        std::string elements;
        std::remove_copy_if(list.begin(), list.end(), std::back_inserter(elements),
                            [](char c) { return c == '[' || c == ']'; });
        written.push_back('[');
        std::size_t begin = 0;
        while (true) {
            const std::size_t comma = std::min(elements.find(',', begin), elements.size());
            long long element = 0;
            try {
                element = parse_whole(std::string_view(elements).substr(begin, comma - begin), field);
            } catch (const GenerationError& error) {
                throw GenerationError(std::string(error.what()) + " in the list \"" + std::string(list) +
                                      "\" on line " + line_of(text, value.begin));
            }
            append_number(written, shifted(text, value, field, element, shift));
            if (comma == elements.size()) break;
            written.push_back(',');
            begin = comma + 1;
        }
        written.push_back(']');
    });
}

void shift_labels(std::string_view text, std::string_view marker, long long shift, std::string& out) {
    const std::string_view field = field_name(marker);
    rewrite_values(text, marker, out, [&](Value value, std::string& written) {
        append_number(written, shifted(text, value, field, whole_value(text, value, field), shift));
    });
}

}  // namespace

CropResult crop_scenery(std::string_view text, double x_min, double x_max, double z_min, double z_max) {
    static constexpr std::string_view SCENERY_TYPES[] = {"Block", "Bridge", "Ground", "Airfield", "MCU_TR_Entity"};
    const Box box{x_min, x_max, z_min, z_max};
    // Two buffers take turns as the source and the result of the passes.
    CropResult result;
    std::string next;
    std::string_view current = text;
    for (const std::string_view type : SCENERY_TYPES) {
        result.removed += crop_type(current, type, box, next);
        result.text.swap(next);
        current = result.text;
    }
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
    // Each pass reads the previous pass's result and writes into the other of two buffers, so
    // only two result-sized allocations are made for all ten passes.
    std::string result;
    std::string next;
    std::string_view current = text;
    const auto pass = [&](auto shift, std::string_view marker, long long amount) {
        shift(current, marker, amount, next);
        result.swap(next);
        current = result;
    };
    for (const std::string_view marker : {" Index = ", "MisObjID = ", "TarId = ", "CmdId = ", "LinkTrId = "})
        pass(shift_references, marker, imax);
    for (const std::string_view marker : {" Targets = ", " Objects = "}) pass(shift_lists, marker, imax);
    for (const std::string_view marker : {"LCName = ", "LCDesc = ", "LCText = "}) pass(shift_labels, marker, lcmax);
    return result;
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
