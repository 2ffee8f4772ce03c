/*
 * Composes mission texts from nested string builders. pad and field make single lines, block wraps
 * a body in braces, and the other builders assemble their fields and pass them to block. Depth is
 * given by the caller at each level and text already built is never indented again, so nested
 * members must be made for the depth where they will stand. all_values goes the other way and
 * reads field values back out of a text.
 */
#include "support/mission_texts.h"

#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill::test {

// The depth must not be negative: the cast would turn it into a huge length.
std::string pad(int depth) { return std::string(static_cast<std::size_t>(2 * depth), ' '); }

std::string field(int depth, std::string_view key, std::string_view value) {
    return pad(depth) + std::string(key) + " = " + std::string(value) + ";\n";
}

std::string pose_fields(int depth, const Position& pose) {
    return field(depth, "XPos", format_fixed(pose.x, 3)) + field(depth, "YPos", format_fixed(pose.y, 3)) +
           field(depth, "ZPos", format_fixed(pose.z, 3)) + field(depth, "XOri", format_fixed(pose.rx, 2)) +
           field(depth, "YOri", format_fixed(pose.ry, 2)) + field(depth, "ZOri", format_fixed(pose.rz, 2));
}

// The body is inserted as it stands, so a non-empty one must end with a newline or the closing
// brace lands on its last line. An empty body gives just the two braces.
std::string block(int depth, std::string_view type, std::string_view body) {
    const std::string indent = pad(depth);
    return indent + std::string(type) + "\n" + indent + "{\n" + std::string(body) + indent + "}\n\n";
}

std::string group(int depth, std::string_view name, int index, std::string_view members, std::string_view desc) {
    return block(depth, "Group",
                 field(depth + 1, "Name", in_quotes(name)) + field(depth + 1, "Index", std::to_string(index)) +
                     field(depth + 1, "Desc", in_quotes(desc)) + std::string(members));
}

std::string named_block(int depth, std::string_view type, std::string_view name, int index, const Position& pose,
                        const std::vector<std::string>& fields) {
    std::string body = field(depth + 1, "Name", in_quotes(name)) + field(depth + 1, "Index", std::to_string(index)) +
                       field(depth + 1, "Desc", "\"\"") + pose_fields(depth + 1, pose);
    // These entries come bare, without indentation or semicolon, unlike the finished lines that
    // mcu takes: at depth 0, "Enabled = 1" becomes "  Enabled = 1;".
    for (const std::string& line : fields) body += pad(depth + 1) + line + ";\n";
    return block(depth, type, body);
}

std::string point(int depth, std::string_view name, int index, const Position& pose) {
    return block(depth, "Block",
                 field(depth + 1, "Name", in_quotes(name)) + field(depth + 1, "Index", std::to_string(index)) +
                     field(depth + 1, "LinkTrId", "0") + pose_fields(depth + 1, pose));
}

// Index comes before Name here, the reverse of the other builders, which matters to tests
// comparing exact text.
std::string mcu(int depth, std::string_view type, std::string_view name, int index, const Position& pose,
                std::string_view fields) {
    const int in = depth + 1;
    return block(depth, type,
                 field(in, "Index", std::to_string(index)) + field(in, "Name", in_quotes(name)) +
                     field(in, "Desc", "\"\"") + field(in, "Targets", "[]") + field(in, "Objects", "[]") +
                     pose_fields(in, pose) + std::string(fields));
}

// Uses two consecutive indexes, so the caller must keep index + 1 free. With index 12 the plane
// gets LinkTrId 13, and the entity gets Index 13 and MisObjID 12, so each refers to the other.
// Without the entity, LinkTrId still says 13, which gives a plane whose link has no target in this
// text.
std::string aircraft(int depth, std::string_view name, int index, std::string_view plane_id, const Position& pose,
                     bool with_entity) {
    const int in = depth + 1;
    const std::string id(plane_id);
    std::string text =
        block(depth, "Plane",
              field(in, "Name", in_quotes(name)) + field(in, "Index", std::to_string(index)) +
                  field(in, "LinkTrId", std::to_string(index + 1)) + pose_fields(in, pose) +
                  field(in, "Script", "\"LuaScripts\\WorldObjects\\Planes\\" + id + ".txt\"") +
                  field(in, "Model", "\"graphics\\planes\\" + id + "\\" + id + ".mgm\"") +
                  field(in, "Country", "101") + field(in, "Desc", "\"\"") + field(in, "Skin", "\"\"") +
                  field(in, "AILevel", "2") + field(in, "CoopStart", "1") + field(in, "StartInAir", "2") +
                  field(in, "NoTaxiTakeoff", "0") + field(in, "PayloadId", "0") + field(in, "WMMask", "1") +
                  field(in, "Fuel", "1"));
    if (with_entity)
        text += mcu(depth, "MCU_TR_Entity", "Entity", index + 1, pose,
                    field(in, "Enabled", "1") + field(in, "MisObjID", std::to_string(index)));
    return text;
}

// The marker is matched as a plain substring, so a key that ends a longer one matches that too:
// "Id" also finds "PayloadId = 0;". Each search resumes one character past the last match, and a
// key that is absent gives an empty list.
std::vector<std::string> all_values(std::string_view text, std::string_view key) {
    const std::string marker = std::string(key) + " = ";
    std::vector<std::string> values;
    for (std::size_t at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + 1))
        values.push_back(find_substr(text, marker, ";", at));
    return values;
}

}  // namespace sortiemill::test
