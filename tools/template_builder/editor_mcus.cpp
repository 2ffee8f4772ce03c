/*
 * Builds the Node values for the mission's logic blocks: entities, timers, counters, commands,
 * zone checks, subtitles, objectives and icons. Most factories pass their own fields to mcu(),
 * which puts them after the head from mcu_head; icons and objectives start from unnamed_head
 * instead. Blocks refer to each other by number through Targets, Objects and the ids in an
 * entity's events and reports, and none of these numbers is checked against existing blocks. Only
 * entity and subtitle add nested text lines, and they set the position of those lines themselves.
 */
#include "template_builder/editor_blocks.h"

namespace sortiemill::builder {
namespace {

std::string whole(int value) { return std::to_string(value); }
std::string flag(bool value) { return value ? "1" : "0"; }

// Index, Name, Desc, Targets, Objects and the pose: the head of every MCU with a name.
std::vector<Field> mcu_head(const McuBase& base) {
    // Index comes before Name here, while object_head has Name first. With the six pose fields the
    // head has eleven, and an MCU without targets or objects still writes both lists, as [].
    std::vector<Field> fields{{"Index", whole(base.index)},
                              {"Name", quoted(base.name)},
                              {"Desc", quoted("")},
                              {"Targets", index_list(base.targets)},
                              {"Objects", index_list(base.objects)}};
    for (Field& field : pose_fields(base.pose)) fields.push_back(std::move(field));
    return fields;
}

// The head of the MCUs without Name and Desc (icons and mission objectives).
std::vector<Field> unnamed_head(const McuBase& base) {
    // Gives nine fields: these three and the pose. Nothing from base.name reaches the output.
    std::vector<Field> fields{
        {"Index", whole(base.index)}, {"Targets", index_list(base.targets)}, {"Objects", index_list(base.objects)}};
    for (Field& field : pose_fields(base.pose)) fields.push_back(std::move(field));
    return fields;
}

// The result has no nested lines and a position of 0, which has no effect while there are none. A
// caller that adds nested lines must set fields_before_sub_blocks too, or they land before Index.
Node mcu(std::string type, const McuBase& base, std::initializer_list<Field> more) {
    std::vector<Field> fields = mcu_head(base);
    fields.insert(fields.end(), more.begin(), more.end());
    return Node{std::move(type), std::move(fields), {}, {}, 0};
}

// An empty list drops its field altogether, whereas subtitle() and icon() write an empty coalition
// list as []. Planes come before vehicles, and both follow the fields already in the block.
void add_coalitions(std::vector<Field>& fields, const ZoneCheck& check) {
    if (!check.plane_coalitions.empty())
        fields.push_back({"PlaneCoalitions", coalition_list(check.plane_coalitions)});
    if (!check.vehicle_coalitions.empty())
        fields.push_back({"VehicleCoalitions", coalition_list(check.vehicle_coalitions)});
}

}  // namespace

// The owner is written as MisObjID, while the owning object names this entity in its LinkTrId; the
// caller has to keep the two numbers matched.
Node entity(const McuBase& base, int owner, const std::vector<Event>& events, const std::vector<Report>& reports,
            bool enabled) {
    Node node = mcu("MCU_TR_Entity", base, {{"Enabled", flag(enabled)}, {"MisObjID", whole(owner)}});
    // Puts the nested lists after MisObjID, the last field. With neither events nor reports there
    // are no lines and the value has no effect.
    node.fields_before_sub_blocks = node.fields.size();
    if (!events.empty()) {
        node.sub_block_lines = {"OnEvents", "{"};
        for (const Event& event : events) {
            // Each event becomes five lines with their own relative indentation. An event of type
            // 13 with target 40 gives "Type = 13;" and "TarId = 40;" between its braces.
            node.sub_block_lines.insert(node.sub_block_lines.end(),
                                        {"  OnEvent", "  {", "    Type = " + whole(event.type) + ";",
                                         "    TarId = " + whole(event.target) + ";", "  }"});
        }
        node.sub_block_lines.push_back("}");
    }
    if (!reports.empty()) {
        // Appends rather than assigns, so that an OnEvents block written before it stays; without
        // events, OnReports comes first.
        node.sub_block_lines.insert(node.sub_block_lines.end(), {"OnReports", "{"});
        for (const Report& report : reports) {
            node.sub_block_lines.insert(
                node.sub_block_lines.end(),
                {"  OnReport", "  {", "    Type = " + whole(report.type) + ";",
                 "    CmdId = " + whole(report.command) + ";", "    TarId = " + whole(report.target) + ";", "  }"});
        }
        node.sub_block_lines.push_back("}");
    }
    return node;
}

Node waypoint(const McuBase& base, int area, int speed, int priority) {
    return mcu("MCU_Waypoint", base, {{"Area", whole(area)}, {"Speed", whole(speed)}, {"Priority", whole(priority)}});
}

// The time may have a fraction: 0.5 is written as 0.5 and 600 as 600, without padding zeros.
// Random is a whole number.
Node timer(const McuBase& base, double time, int random) {
    return mcu("MCU_Timer", base, {{"Time", real_text(time)}, {"Random", whole(random)}});
}

Node counter(const McuBase& base, int count, int dropcount) {
    return mcu("MCU_Counter", base, {{"Counter", whole(count)}, {"Dropcount", whole(dropcount)}});
}

Node activate(const McuBase& base) { return mcu("MCU_Activate", base, {}); }

Node deactivate(const McuBase& base) { return mcu("MCU_Deactivate", base, {}); }

// The first three orders are ints and go out as given, not reduced to 0 or 1. Time is the only
// field here that can carry a fraction.
Node attack_area(const McuBase& base, const AttackOrders& orders) {
    return mcu("MCU_CMD_AttackArea", base,
               {{"AttackGround", whole(orders.ground)},
                {"AttackAir", whole(orders.air)},
                {"AttackGTargets", whole(orders.ground_targets)},
                {"AttackArea", whole(orders.area)},
                {"Time", real_text(orders.time)},
                {"Priority", whole(orders.priority)}});
}

Node take_off(const McuBase& base, int no_taxi_takeoff) {
    return mcu("MCU_CMD_TakeOff", base, {{"NoTaxiTakeoff", whole(no_taxi_takeoff)}});
}

Node cover(const McuBase& base, bool cover_group, int priority) {
    return mcu("MCU_CMD_Cover", base, {{"CoverGroup", flag(cover_group)}, {"Priority", whole(priority)}});
}

Node land(const McuBase& base, int priority) { return mcu("MCU_CMD_Land", base, {{"Priority", whole(priority)}}); }

// The third value, true, marks a field as at_block_indent: the writer puts it level with the
// braces instead of two spaces further in. Without it the text of these two lines would differ in
// its leading spaces.
Node formation(const McuBase& base, int formation_type, int density) {
    return mcu("MCU_CMD_Formation", base,
               {{"FormationType", whole(formation_type), true}, {"FormationDensity", whole(density), true}});
}

Node effect_command(const McuBase& base, int action_type) {
    return mcu("MCU_CMD_Effect", base, {{"ActionType", whole(action_type)}});
}

// The coalition fields are added after mcu() returns because their number depends on the check;
// they follow Closer.
Node check_zone(const McuBase& base, const ZoneCheck& check) {
    Node node =
        mcu("MCU_CheckZone", base,
            {{"Zone", whole(check.zone)}, {"Cylinder", flag(check.cylinder)}, {"Closer", flag(check.closer)}});
    add_coalitions(node.fields, check);
    return node;
}

// Takes the same ZoneCheck as check_zone, but writes its zone as Distance and does not use
// cylinder.
Node proximity(const McuBase& base, const ZoneCheck& check) {
    Node node = mcu("MCU_Proximity", base, {{"Distance", whole(check.zone)}, {"Closer", flag(check.closer)}});
    add_coalitions(node.fields, check);
    return node;
}

Node mission_begin(const McuBase& base) { return mcu("MCU_TR_MissionBegin", base, {{"Enabled", "1"}}); }

Node subtitle(const McuBase& base, int lctext, const std::vector<int>& coalitions) {
    Node node = mcu("MCU_TR_Subtitle", base, {{"Enabled", "1"}, {"Coalitions", coalition_list(coalitions)}});
    // Puts SubtitleInfo before the last field, Coalitions: the block has 13 fields, so the
    // position is 12. A field added after Coalitions would need this offset changed as well.
    node.fields_before_sub_blocks = node.fields.size() - 1;
    // The editor follows SubtitleInfo with a line holding only the entry indentation.
    node.sub_block_lines = {"SubtitleInfo",
                            "{",
                            "  Duration = 10;",
                            "  FontSize = 20;",
                            "  HAlign = 0;",
                            "  VAlign = 2;",
                            "  RColor = 255;",
                            "  GColor = 255;",
                            "  BColor = 255;",
                            "  LCText = " + whole(lctext) + ";",
                            "}",
                            ""};
    return node;
}

// The name and description go out as numbers, not as text. TaskType and IconType are fixed at 0.
Node mission_objective(const McuBase& base, int lcname, int lcdesc, int coalition, bool success) {
    std::vector<Field> fields = unnamed_head(base);
    fields.insert(fields.end(), {{"Enabled", "1"},
                                 {"LCName", whole(lcname)},
                                 {"LCDesc", whole(lcdesc)},
                                 {"TaskType", "0"},
                                 {"Coalition", whole(coalition)},
                                 {"Success", flag(success)},
                                 {"IconType", "0"}});
    return Node{"MCU_TR_MissionObjective", std::move(fields), {}, {}, 0};
}

// Unlike the objective, an icon can start disabled. Its coalition list is written even when empty,
// as [].
Node icon(const McuBase& base, bool enabled, int lcname, int lcdesc, const IconLook& look,
          const std::vector<int>& coalitions) {
    std::vector<Field> fields = unnamed_head(base);
    fields.insert(fields.end(), {{"Enabled", flag(enabled)},
                                 {"LCName", whole(lcname)},
                                 {"LCDesc", whole(lcdesc)},
                                 {"IconId", whole(look.icon_id)},
                                 {"RColor", whole(look.red)},
                                 {"GColor", whole(look.green)},
                                 {"BColor", whole(look.blue)},
                                 {"LineType", whole(look.line_type)},
                                 {"Coalitions", coalition_list(coalitions)}});
    return Node{"MCU_Icon", std::move(fields), {}, {}, 0};
}

}  // namespace sortiemill::builder
