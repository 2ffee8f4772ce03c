/*
 * Turns mission objects into Node values whose fields stand in the order they will be written.
 * Each object factory starts from object_head, which takes in pose_fields, then appends the fields
 * of its own block type and returns the finished Node by value; the factories share no state.
 * Nested lists, such as a train's carriages or an airfield's planes and chart, are kept as
 * ready-made text lines in sub_block_lines, and fields_before_sub_blocks tells the writer after
 * how many fields to put them. Index and link numbers come from the caller and are written as
 * given.
 */
#include "template_builder/editor_blocks.h"

#include "toolkit/position.h"

namespace sortiemill::builder {
namespace {

// Sits in an unnamed namespace, so the function of the same name in editor_mcus.cpp does not clash
// with it at link time.
std::string whole(int value) { return std::to_string(value); }

// Name, Index, LinkTrId and the pose: the common head of every object block.
std::vector<Field> object_head(const ObjectBase& base) {
    // These three and the six pose fields make a head of nine. All the object factories append
    // after it, so a field added here appears in all their blocks.
    std::vector<Field> fields{
        {"Name", quoted(base.name)}, {"Index", whole(base.index)}, {"LinkTrId", whole(base.link)}};
    // The loop keeps the temporary vector alive until it ends, so its strings can be moved out
    // instead of copied.
    for (Field& field : pose_fields(base.pose)) fields.push_back(std::move(field));
    return fields;
}

// The order of the list becomes the order in the file, because the writer goes through the fields
// from first to last. Elements of an initializer_list are const, so they are copied here.
void append(std::vector<Field>& fields, std::initializer_list<Field> more) {
    fields.insert(fields.end(), more.begin(), more.end());
}

// The 25 fields of an entry of an airfield's plane list, as the editor writes them.
std::vector<std::string> plane_list_entry(std::string_view plane_id) {
    // The lines carry their indentation relative to the airfield's own fields: two spaces for
    // Plane and its braces, four for the keys. The writer puts the field indentation in front, so
    // in an airfield outside any group, where that is two spaces, a key ends up six spaces in.
    const Asset asset = plane_asset(plane_id);
    std::vector<std::string> lines{"  Plane", "  {"};
    // A list of pairs rather than a map, because the lines must keep this sequence. Some keys are
    // spelled differently in plane(): AIRTBDecision here is AiRTBDecision there, and TCodeColors
    // here is TCodeColor there, so the two lists cannot share one table.
    const std::vector<std::pair<std::string, std::string>> fields{{"SetIndex", "0"},
                                                                  {"Number", "-1"},
                                                                  {"AILevel", "2"},
                                                                  {"StartInAir", "2"},
                                                                  {"Engageable", "1"},
                                                                  {"Vulnerable", "1"},
                                                                  {"LimitAmmo", "1"},
                                                                  {"AIRTBDecision", "1"},
                                                                  {"Renewable", "1"},
                                                                  {"PayloadId", "0"},
                                                                  {"WMMask", "1"},
                                                                  {"Fuel", "1"},
                                                                  {"RouteTime", "0"},
                                                                  {"RenewTime", "1800"},
                                                                  {"Altitude", "1500"},
                                                                  {"Spotter", "-1"},
                                                                  {"Model", quoted(asset.model)},
                                                                  {"Script", quoted(asset.script)},
                                                                  {"Name", quoted("")},
                                                                  {"Skin", quoted("")},
                                                                  {"AvMods", quoted("")},
                                                                  {"AvSkins", quoted("")},
                                                                  {"AvPayloads", quoted("")},
                                                                  {"Callsign", "0"},
                                                                  {"Callnum", "0"},
                                                                  {"TCode", quoted("")},
                                                                  {"TCodeColors", quoted("")}};
    for (const auto& [key, value] : fields) lines.push_back("    " + key + " = " + value + ";");
    lines.push_back("  }");
    return lines;
}

}  // namespace

// Only the heading is taken from the pose; XOri and ZOri are fixed at zero, so objects stand
// level. The yaw is wrapped before it is formatted, so a caller may pass -90 and get 270.00.
std::vector<Field> pose_fields(const Pose& pose) {
    return {{"XPos", position_text(pose.x)}, {"YPos", position_text(pose.y)}, {"ZPos", position_text(pose.z)},
            {"XOri", angle_text(0)},         {"YOri", angle_text(wrap_degrees(pose.yaw))},  {"ZOri", angle_text(0)}};
}

// The doubled backslashes are C++ escapes; the path holds single ones, and quoted() adds no
// escaping when the path is written.
Asset block_asset(std::string_view stem) {
    return {"graphics\\blocks\\" + std::string(stem) + ".mgm",
            "LuaScripts\\WorldObjects\\Blocks\\" + std::string(stem) + ".txt"};
}

Asset bridge_asset(std::string_view stem) {
    return {"graphics\\bridges\\" + std::string(stem) + ".mgm",
            "LuaScripts\\WorldObjects\\Bridges\\" + std::string(stem) + ".txt"};
}

// The id is used twice in the model path, as folder and as file name, but once in the script path.
// Both plane() and the airfield's plane list get their paths here, so the same id gives the same
// aircraft in both.
Asset plane_asset(std::string_view plane_id) {
    const std::string id(plane_id);
    return {"graphics\\planes\\" + id + "\\" + id + ".mgm", "LuaScripts\\WorldObjects\\Planes\\" + id + ".txt"};
}

// Takes the members by value and moves them in, so a caller can hand over a large list without a
// copy. The writer puts them after the group's three fields, one level deeper; an empty list gives
// a group with fields only.
Node group_node(std::string_view name, int index, std::vector<Node> members) {
    Node node{"Group", {{"Name", quoted(name)}, {"Index", whole(index)}, {"Desc", quoted("")}}, {}, {}, 0};
    node.members = std::move(members);
    return node;
}

// The type goes out unchanged as the block's heading, so it must fit the asset: "Block" with
// block_asset, "Bridge" with bridge_asset. Model comes before Script and Country before Desc here,
// the reverse of vehicle(), so the two lists should not be merged.
Node static_object(std::string_view type, const ObjectBase& base, const Asset& asset, int country, int durability) {
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Model", quoted(asset.model)},
                    {"Script", quoted(asset.script)},
                    {"Country", whole(country)},
                    {"Desc", quoted("")},
                    {"Durability", whole(durability)},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"DeleteAfterDeath", "1"}});
    return Node{std::string(type), std::move(fields), {}, {}, 0};
}

// Only the head, paths, country and AI level vary. The rest are constants, among them the Repair,
// Reheal, Rearm and Refuel switches and their times, all written as 0.
Node vehicle(const ObjectBase& base, const Asset& asset, int country, int ai_level) {
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Script", quoted(asset.script)},
                    {"Model", quoted(asset.model)},
                    {"Desc", quoted("")},
                    {"Country", whole(country)},
                    {"NumberInFormation", "0"},
                    {"Vulnerable", "1"},
                    {"Engageable", "1"},
                    {"LimitAmmo", "1"},
                    {"AILevel", whole(ai_level)},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"DeleteAfterDeath", "1"},
                    {"CoopStart", "0"},
                    {"Spotter", "-1"},
                    {"BeaconChannel", "0"},
                    {"Callsign", "0"},
                    {"PayloadId", "0"},
                    {"WMMask", "1"},
                    {"Fuel", "1"},
                    {"Callnum", "0"},
                    {"Skin", quoted("")},
                    {"RepairFriendlies", "0"},
                    {"RehealFriendlies", "0"},
                    {"RearmFriendlies", "0"},
                    {"RefuelFriendlies", "0"},
                    {"RepairTime", "0"},
                    {"RehealTime", "0"},
                    {"RearmTime", "0"},
                    {"RefuelTime", "0"},
                    {"MaintenanceRadius", "10"},
                    {"TCode", quoted("")},
                    {"TCodeColor", quoted("")}});
    return Node{"Vehicle", std::move(fields), {}, {}, 0};
}

// Keeps the relative order of the fields it has in common with vehicle(), but has no formation
// number, payload, fuel, skin or maintenance fields.
Node ship(const ObjectBase& base, const Asset& asset, int country, int ai_level) {
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Script", quoted(asset.script)},
                    {"Model", quoted(asset.model)},
                    {"Desc", quoted("")},
                    {"Country", whole(country)},
                    {"Vulnerable", "1"},
                    {"Engageable", "1"},
                    {"LimitAmmo", "1"},
                    {"AILevel", whole(ai_level)},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"DeleteAfterDeath", "1"},
                    {"Spotter", "-1"},
                    {"BeaconChannel", "0"},
                    {"Callsign", "0"},
                    {"TCode", quoted("")},
                    {"TCodeColor", quoted("")}});
    return Node{"Ship", std::move(fields), {}, {}, 0};
}

// Has the fields of ship() up to Callsign, without the two TCode fields, and with AILevel fixed at
// 2 instead of a parameter.
Node train(const ObjectBase& base, const Asset& asset, int country, const std::vector<std::string>& carriages) {
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Script", quoted(asset.script)},
                    {"Model", quoted(asset.model)},
                    {"Desc", quoted("")},
                    {"Country", whole(country)},
                    {"Vulnerable", "1"},
                    {"Engageable", "1"},
                    {"LimitAmmo", "1"},
                    {"AILevel", "2"},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"DeleteAfterDeath", "1"},
                    {"Spotter", "-1"},
                    {"BeaconChannel", "0"},
                    {"Callsign", "0"}});
    // The heading and opening brace go in unconditionally, so a train without carriages still gets
    // an empty Carriages block, unlike the lists of airfield(), which are left out when empty.
    Node node{"Train", std::move(fields), {}, {"Carriages", "{"}, 0};
    for (const std::string& script : carriages) node.sub_block_lines.push_back("  " + quoted(script) + ";");
    // The editor follows the carriage list with a line holding only the entry indentation.
    node.sub_block_lines.push_back("}");
    // The empty string is not lost: the writer puts the field indentation before each line, which
    // gives the line of spaces described above.
    node.sub_block_lines.push_back("");
    // Moves the carriages behind the last field; the 0 given at construction would put them before
    // Name. The size is read from the node because the local vector has been moved from.
    node.fields_before_sub_blocks = node.fields.size();
    return node;
}

// Model is written as an empty string, as an effect is given by its script alone.
Node effect(const ObjectBase& base, std::string_view script) {
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Script", quoted(script)}, {"Model", quoted("")}, {"Desc", quoted("")}});
    return Node{"Effect", std::move(fields), {}, {}, 0};
}

// Fuel goes through real_text, so 1 is written as 1 and 0.5 as 0.5. The other settings are whole
// numbers written unchecked.
Node plane(const ObjectBase& base, const PlaneSetup& setup) {
    const Asset asset = plane_asset(setup.plane_id);
    std::vector<Field> fields = object_head(base);
    append(fields, {{"Script", quoted(asset.script)},
                    {"Model", quoted(asset.model)},
                    {"Country", whole(setup.country)},
                    {"Desc", quoted("")},
                    {"Skin", quoted("")},
                    {"AILevel", whole(setup.ai_level)},
                    {"CoopStart", whole(setup.coop_start)},
                    {"NumberInFormation", "0"},
                    {"Vulnerable", "1"},
                    {"Engageable", "1"},
                    {"LimitAmmo", "1"},
                    {"StartInAir", whole(setup.start_in_air)},
                    {"Callsign", "0"},
                    {"Callnum", "0"},
                    {"Time", "60"},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"PayloadId", "0"},
                    {"WMMask", "1"},
                    {"AiRTBDecision", "1"},
                    {"DeleteAfterDeath", "1"},
                    {"Spotter", "-1"},
                    {"Fuel", real_text(setup.fuel)},
                    {"TCode", quoted("")},
                    {"TCodeColor", quoted("")}});
    return Node{"Plane", std::move(fields), {}, {}, 0};
}

// Fields stand on both sides of the nested lists: the general ones first, then Planes and Chart,
// then ReturnPlanes and the maintenance fields. Model and script are the same fake field for each
// airfield.
Node airfield(const ObjectBase& base, int country, const std::vector<std::string>& plane_ids,
              const std::vector<ChartPoint>& chart, bool return_planes) {
    std::vector<Field> fields = object_head(base);
    const Asset asset{"graphics\\airfields\\fakefield.mgm", "LuaScripts\\WorldObjects\\Airfields\\fakefield.txt"};
    append(fields, {{"Model", quoted(asset.model)},
                    {"Script", quoted(asset.script)},
                    {"Country", whole(country)},
                    {"Desc", quoted("")},
                    {"Durability", "25000"},
                    {"DamageReport", "50"},
                    {"DamageThreshold", "1"},
                    {"DeleteAfterDeath", "1"},
                    {"Callsign", "0"},
                    {"Callnum", "0"}});
    // The size is taken now, while only the leading fields are there: 9 from the head and 10
    // appended make 19, so the nested lists come right after Callnum. Taken after the last append,
    // it would put them at the end of the block.
    Node node{"Airfield", {}, {}, {}, fields.size()};
    // An empty list leaves out the whole Planes block, braces included. Assigning is fine here
    // because no lines have been added yet; the chart below must append instead, or it would wipe
    // the planes.
    if (!plane_ids.empty()) {
        node.sub_block_lines = {"Planes", "{"};
        for (const std::string& id : plane_ids)
            for (std::string& line : plane_list_entry(id)) node.sub_block_lines.push_back(std::move(line));
        node.sub_block_lines.push_back("}");
    }
    if (!chart.empty()) {
        node.sub_block_lines.push_back("Chart");
        node.sub_block_lines.push_back("{");
        // Points are written in the order given, and repeated points are kept.
        for (const ChartPoint& point : chart) {
            node.sub_block_lines.push_back("  Point");
            node.sub_block_lines.push_back("  {");
            node.sub_block_lines.push_back("    Type = " + whole(point.type) + ";");
            node.sub_block_lines.push_back("    X = " + real_text(point.x) + ";");
            node.sub_block_lines.push_back("    Y = " + real_text(point.y) + ";");
            node.sub_block_lines.push_back("  }");
        }
        node.sub_block_lines.push_back("}");
    }
    append(fields, {{"ReturnPlanes", return_planes ? "1" : "0"},
                    {"Hydrodrome", "0"},
                    {"RepairFriendlies", "0"},
                    {"RehealFriendlies", "0"},
                    {"RearmFriendlies", "0"},
                    {"RefuelFriendlies", "0"},
                    {"RepairTime", "0"},
                    {"RehealTime", "0"},
                    {"RearmTime", "0"},
                    {"RefuelTime", "0"},
                    {"MaintenanceRadius", "1000"}});
    // The fields are handed over only now because the second append still needed the local vector;
    // fields_before_sub_blocks keeps the earlier count.
    node.fields = std::move(fields);
    return node;
}

}  // namespace sortiemill::builder
