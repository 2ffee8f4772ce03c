/*
 * Writes blocks of mission text and splices them into existing text, working on offsets and
 * leaving the inputs unchanged. find_sub_block locates a nested block by its type line, and both
 * the plane script listing and the chart copy build on the offsets it returns.
 * create_airfield_planes finds its list by its own stricter search, which throws where the chart
 * and configuration edits return the text as it was. Results are put together from the text before
 * the edit, the new lines and the text after it, with the indentation taken from the place being
 * edited.
 */
#include "toolkit/generated_blocks.h"

#include <algorithm>
#include <string>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// How messages name a group without a Name line.
constexpr std::string_view UNNAMED = "(unnamed)";

// The value is written as it stands, so a string has to bring its quotes and a list its brackets.
void field_line(std::string& out, std::string_view indent, std::string_view name, std::string_view value) {
    out.append(indent).append(name).append(" = ").append(value).append(";\n");
}

// One plane entry of a spawn airfield: every aircraft is unlimited, renews after 30 minutes and
// carries the default payload, skin and modifications.
void append_plane(std::string& out, std::string_view f, std::string_view id, std::string_view start_in_air,
                  std::string_view altitude) {
    // f is the indentation of the "Planes" line; with 4 blanks there, "Plane" and its braces get 6
    // and the fields 8.
    const std::string o = std::string(f) + "  ";
    const std::string field_indent = o + "  ";
    // These strings are named variables because the table below holds views: a temporary would be
    // gone before the loop reads it. The id "abc" gives "graphics\planes\abc\abc.mgm", quotes
    // included.
    const std::string model = "\"graphics\\planes\\" + std::string(id) + "\\" + std::string(id) + ".mgm\"";
    const std::string script = "\"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\"";
    // The order of this table is the order of the lines in the block.
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"SetIndex", "0"},   {"Number", "-1"},      {"AILevel", "2"},     {"StartInAir", start_in_air},
        {"Engageable", "1"}, {"Vulnerable", "1"},   {"LimitAmmo", "1"},   {"AIRTBDecision", "1"},
        {"Renewable", "1"},  {"PayloadId", "0"},    {"WMMask", "1"},      {"Fuel", "1"},
        {"RouteTime", "0"},  {"RenewTime", "1800"}, {"Altitude", altitude}, {"Spotter", "-1"},
        {"Model", model},    {"Script", script},    {"Name", "\"\""},     {"Skin", "\"\""},
        {"AvMods", "\"\""},  {"AvSkins", "\"\""},   {"AvPayloads", "\"\""}, {"Callsign", "0"},
        {"Callnum", "0"},
    };
    out.append(o).append("Plane\n");
    out.append(o).append("{\n");
    for (const auto& [name, value] : fields) field_line(out, field_indent, name, value);
    out.append(o).append("}\n");
}

// The next sub-block `type` at or after `from` (its type name alone on its line, after blanks):
// the offset of that line, of its "{" and of its closing "}" (the text's size when it never
// closes). `open` is npos when there is none.
struct SubBlock {
    std::size_t line = 0, open = std::string_view::npos, close = 0;
};
SubBlock find_sub_block(std::string_view text, std::string_view type, std::size_t from) {
    constexpr std::size_t npos = std::string_view::npos;
    const std::string head = std::string(type) + "\n";
    for (std::size_t at = text.find(head, from); at != npos; at = text.find(head, at + 1)) {
        // When no line break comes before the hit, rfind gives npos, and adding 1 wraps it to 0,
        // the start of the text. A hit at 0 is handled apart because at - 1 would wrap.
        const std::size_t line = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
        // Rejects a type name that is just the end of a longer word or line: looking for "Chart",
        // the line "MyChart" has "My" before the hit and is passed over.
        if (text.substr(line, at - line).find_first_not_of(' ') != npos) continue;
        const std::size_t open = text.find_first_not_of(" \n", at + type.size());
        if (open == npos || text[open] != '{') continue;
        // The search starts behind the opening brace. For an unclosed block the text's size stands
        // in, so callers can use close as an end without a further test.
        const std::size_t close = closing_brace(text, open + 1);
        return {line, open, close == not_found ? text.size() : close};
    }
    return {};
}

}  // namespace

std::vector<std::string> offered_plane_scripts(std::string_view text) {
    constexpr std::size_t npos = std::string_view::npos;
    constexpr std::string_view script = "Script = \"LuaScripts\\WorldObjects\\Planes\\";
    std::vector<std::string> scripts;
    // Each search resumes at the end of the previous list, so the loop moves forward; after an
    // unclosed list it starts at the text's size and finds nothing more.
    for (SubBlock list = find_sub_block(text, "Planes", 0); list.open != npos;
         list = find_sub_block(text, "Planes", list.close)) {
        for (std::size_t s = text.find(script, list.open); s != npos && s < list.close; s = text.find(script, s + 1)) {
            // Skips just the field name and the opening quote, so the stored value begins with
            // "LuaScripts". The longer search text above keeps scripts of other kinds of object
            // out.
            const std::size_t begin = s + std::string_view("Script = \"").size();
            const std::size_t end = text.find('"', begin);
            if (end == npos || end > list.close) break;
            scripts.emplace_back(text.substr(begin, end - begin));
        }
    }
    // unique drops equal neighbours alone, so the sort has to come first.
    std::ranges::sort(scripts);
    scripts.erase(std::unique(scripts.begin(), scripts.end()), scripts.end());
    return scripts;
}

std::string add_multiplayer_plane_configs(std::string_view options, const std::vector<std::string>& scripts) {
    const std::size_t at = options.find("PlayerConfig = ");
    const std::size_t end = at == std::string_view::npos ? at : options.find('\n', at);
    // Covers both a missing PlayerConfig and one whose line has no line break; the options are
    // returned as they were.
    if (end == std::string_view::npos) return std::string(options);
    // The text between the line's start and the field is reused as the indentation of the new
    // lines. On the first line rfind gives npos, which wraps to 0 when 1 is added.
    const std::size_t line = options.rfind('\n', at) + 1;
    const std::string_view indent = options.substr(line, at - line);
    // Copies up to and including the PlayerConfig line's break, so the first added line starts on
    // a line of its own.
    std::string out(options.substr(0, end + 1));
    for (const std::string& script : scripts)
        out.append(indent).append("MultiplayerPlaneConfig = \"").append(script).append("\";\n");
    out.append(options.substr(end + 1));
    return out;
}

std::string copy_airfield_chart(std::string_view group, std::string_view name, std::string_view source) {
    constexpr std::size_t npos = std::string_view::npos;
    const SubBlock from = find_sub_block(source, "Chart", 0);
    // The chart to replace is searched from the name onwards, so charts of airfields earlier in
    // the group are left alone.
    const std::size_t at = group.find(name);
    if (from.open == npos || at == npos) return std::string(group);
    const SubBlock to = find_sub_block(group, "Chart", at);
    if (to.open == npos) return std::string(group);
    // The lines from the "Chart" line to the closing brace's line break.
    const auto end_of = [](std::string_view text, const SubBlock& block) {
        const std::size_t after = text.find('\n', block.close);
        return after == npos ? text.size() : after + 1;
    };
    const std::size_t from_end = end_of(source, from);
    // The blanks before the source's "Chart" line are the amount cut from each of its lines, so
    // deeper lines keep their extra depth. With "Chart" at 4 blanks in the source and 2 in the
    // group, a line at 6 ends up at 4.
    const std::size_t from_indent = source.find_first_not_of(' ', from.line) - from.line;
    const std::string_view to_indent = group.substr(to.line, group.find_first_not_of(' ', to.line) - to.line);
    std::string out(group.substr(0, to.line));
    // Each line of the source chart, its own indentation swapped for the airfield's.
    for (std::size_t line = from.line; line < from_end;) {
        const std::size_t next = source.find('\n', line);
        const std::size_t end = next == npos ? from_end : next + 1;
        out.append(to_indent).append(source.substr(line + from_indent, end - line - from_indent));
        line = end;
    }
    out.append(group.substr(end_of(group, to)));
    return out;
}

std::string MCU_Icon::text() const {
    std::string out = "MCU_Icon\n{\n";
    const std::string_view indent = "  ";
    field_line(out, indent, "Index", index);
    // Without targets the value is "[]"; with "12" and "13" it is "[12]".
    field_line(out, indent, "Targets", "[" + (targets.empty() ? std::string() : targets.front()) + "]");
    field_line(out, indent, "Objects", "[]");
    field_line(out, indent, "XPos", format_fixed(x, 3));
    field_line(out, indent, "YPos", "0.00");
    field_line(out, indent, "ZPos", format_fixed(z, 3));
    field_line(out, indent, "XOri", "0.00");
    field_line(out, indent, "YOri", "0.00");
    field_line(out, indent, "ZOri", "0.00");
    field_line(out, indent, "Enabled", "1");
    field_line(out, indent, "LCName", lcname);
    field_line(out, indent, "LCDesc", lcdesc);
    field_line(out, indent, "IconId", std::to_string(icon_id));
    field_line(out, indent, "RColor", std::to_string(color[0]));
    field_line(out, indent, "GColor", std::to_string(color[1]));
    field_line(out, indent, "BColor", std::to_string(color[2]));
    field_line(out, indent, "LineType", std::to_string(ltype));
    field_line(out, indent, "Coalitions", coals);
    out.append("}\n\n");
    return out;
}

std::string create_airfield_planes(std::string_view group, const std::vector<std::string>& plane_ids,
                                   std::string_view start_in_air, std::span<const long long> altitudes) {
    // Checked before any text is built, since altitudes[i] below is read with the index of the
    // plane id.
    if (!altitudes.empty() && altitudes.size() != plane_ids.size())
        throw GenerationError("group " + group_name(group, UNNAMED) + ": " + std::to_string(altitudes.size()) +
                              " spawn altitudes for " + std::to_string(plane_ids.size()) + " aircraft");
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t at = group.find("Planes");
    if (at == npos)
        throw GenerationError("group " + group_name(group, UNNAMED) + " holds no plane list (\"Planes\")");

    // The first "Planes" must open the list: only blanks and line breaks between it and its "{".
    const std::size_t open = group.find_first_not_of(" \n", at + 6);
    if (open == npos || group[open] != '{')
        throw GenerationError("group " + group_name(group, UNNAMED) +
                              ": the first \"Planes\" is not followed by a plane list");
    // close is the offset of the brace itself, and the copy of the remaining text starts two
    // characters later, behind the line break. If the brace is the group's last character, that
    // start would lie beyond the end and substr would throw, so it is limited to the group's size.
    const std::size_t close = closing_brace(group, open + 1);
    if (close == not_found)
        throw GenerationError("group " + group_name(group, UNNAMED) + ": the plane list has no closing brace");

    // f: the indentation of the "Planes" line.
    const std::size_t previous_break = at == 0 ? npos : group.rfind('\n', at - 1);
    const std::size_t line = previous_break == npos ? 0 : previous_break + 1;
    const std::string_view f = group.substr(line, at - line);
    std::string out;
    // 900 characters per plane is an estimate that saves reallocations; the result does not depend
    // on it.
    out.reserve(group.size() + plane_ids.size() * 900);
    // This part already ends with the indentation f, which is why "Planes" is appended without it
    // while both braces bring their own.
    out.append(group.substr(0, at));
    out.append("Planes\n");
    out.append(f).append("{\n");
    for (std::size_t i = 0; i < plane_ids.size(); ++i) {
        const long long altitude = altitudes.empty() ? DEFAULT_SPAWN_ALTITUDE : altitudes[i];
        append_plane(out, f, plane_ids[i], start_in_air, std::to_string(altitude));
    }
    out.append(f).append("}\n");
    // The old list ends with its closing brace and the line break after it.
    out.append(group.substr(std::min(close + 2, group.size())));
    return out;
}

}  // namespace sortiemill
