#include "toolkit/generated_blocks.h"

#include <string>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// How messages name a group without a Name line.
constexpr std::string_view UNNAMED = "(unnamed)";

void field_line(std::string& out, std::string_view indent, std::string_view name, std::string_view value) {
    out.append(indent).append(name).append(" = ").append(value).append(";\n");
}

// One plane entry of a spawn airfield: every aircraft is unlimited, renews after 30 minutes and
// carries the default payload, skin and modifications.
void append_plane(std::string& out, std::string_view f, std::string_view id, std::string_view start_in_air) {
    const std::string o = std::string(f) + "  ";
    const std::string field_indent = o + "  ";
    const std::string model = "\"graphics\\planes\\" + std::string(id) + "\\" + std::string(id) + ".mgm\"";
    const std::string script = "\"LuaScripts\\WorldObjects\\Planes\\" + std::string(id) + ".txt\"";
    const std::pair<std::string_view, std::string_view> fields[] = {
        {"SetIndex", "0"},   {"Number", "-1"},      {"AILevel", "2"},     {"StartInAir", start_in_air},
        {"Engageable", "1"}, {"Vulnerable", "1"},   {"LimitAmmo", "1"},   {"AIRTBDecision", "1"},
        {"Renewable", "1"},  {"PayloadId", "0"},    {"WMMask", "1"},      {"Fuel", "1"},
        {"RouteTime", "0"},  {"RenewTime", "1800"}, {"Altitude", "1500"}, {"Spotter", "-1"},
        {"Model", model},    {"Script", script},    {"Name", "\"\""},     {"Skin", "\"\""},
        {"AvMods", "\"\""},  {"AvSkins", "\"\""},   {"AvPayloads", "\"\""}, {"Callsign", "0"},
        {"Callnum", "0"},
    };
    out.append(o).append("Plane\n");
    out.append(o).append("{\n");
    for (const auto& [name, value] : fields) field_line(out, field_indent, name, value);
    out.append(o).append("}\n");
}

}  // namespace

std::string MCU_Icon::text() const {
    std::string out = "MCU_Icon\n{\n";
    const std::string_view indent = "  ";
    field_line(out, indent, "Index", index);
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
                                   std::string_view start_in_air) {
    constexpr std::size_t npos = std::string_view::npos;
    const std::size_t at = group.find("Planes");
    if (at == npos)
        throw GenerationError("group " + group_name(group, UNNAMED) + " holds no plane list (\"Planes\")");

    // The first "Planes" must open the list: only blanks and line breaks between it and its "{".
    const std::size_t open = group.find_first_not_of(" \n", at + 6);
    if (open == npos || group[open] != '{')
        throw GenerationError("group " + group_name(group, UNNAMED) +
                              ": the first \"Planes\" is not followed by a plane list");
    const std::size_t close = closing_brace(group, open + 1);
    if (close == not_found)
        throw GenerationError("group " + group_name(group, UNNAMED) + ": the plane list has no closing brace");

    // f: the indentation of the "Planes" line.
    const std::size_t previous_break = at == 0 ? npos : group.rfind('\n', at - 1);
    const std::size_t line = previous_break == npos ? 0 : previous_break + 1;
    const std::string_view f = group.substr(line, at - line);
    std::string out;
    out.reserve(group.size() + plane_ids.size() * 900);
    out.append(group.substr(0, at));
    out.append("Planes\n");
    out.append(f).append("{\n");
    for (const std::string& id : plane_ids) append_plane(out, f, id, start_in_air);
    out.append(f).append("}\n");
    // The old list ends with its closing brace and the line break after it.
    out.append(group.substr(std::min(close + 2, group.size())));
    return out;
}

}  // namespace sortiemill
