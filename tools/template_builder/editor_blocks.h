#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "template_builder/editor_writer.h"

namespace sortiemill::builder {

// Factories for the blocks the templates use, each writing its fields in the order the game's
// mission editor writes them for that block type (the newest editor version, TCode fields
// included where the editor writes them). Callers pass every Index explicitly, so that blocks can
// refer to blocks made later.

// Country codes of the two sides as the templates carry them.
inline constexpr int ALLIED_COUNTRY = 101;
inline constexpr int AXIS_COUNTRY = 201;

// The model and script paths of an object, exactly as the editor writes them.
struct Asset {
    std::string model;
    std::string script;
};

// A static object (Block) or a bridge: "graphics\blocks\<stem>.mgm" with its Blocks script.
Asset block_asset(std::string_view stem);
Asset bridge_asset(std::string_view stem);
Asset plane_asset(std::string_view plane_id);

// What every object block starts with.
struct ObjectBase {
    std::string name;
    int index = 0;
    int link = 0;  // LinkTrId: the object's entity, 0 for none
    Pose pose;
};

// The six pose fields XPos .. ZOri: positions with three decimals, the heading in [0, 360) with two.
std::vector<Field> pose_fields(const Pose& pose);

Node group_node(std::string_view name, int index, std::vector<Node> members = {});

// "Block" or "Bridge".
Node static_object(std::string_view type, const ObjectBase& base, const Asset& asset, int country,
                   int durability = 25000);
Node vehicle(const ObjectBase& base, const Asset& asset, int country, int ai_level = 2);
Node ship(const ObjectBase& base, const Asset& asset, int country, int ai_level = 2);
// A locomotive with its carriages, given by their scripts.
Node train(const ObjectBase& base, const Asset& asset, int country, const std::vector<std::string>& carriages);
Node effect(const ObjectBase& base, std::string_view script);

struct PlaneSetup {
    std::string plane_id;
    int country = 0;
    int ai_level = 2;
    int coop_start = 0;
    int start_in_air = 2;  // 0 in the air, 1 on the runway, 2 parked
    double fuel = 1;
};
Node plane(const ObjectBase& base, const PlaneSetup& setup);

// An airfield (a fake field) with a plane list of the given types and a chart of taxi and runway
// points in airfield-local metres; both lists may be empty.
struct ChartPoint {
    int type;  // 0 parking, 1 taxi, 2 runway
    double x, y;
};
Node airfield(const ObjectBase& base, int country, const std::vector<std::string>& plane_ids,
              const std::vector<ChartPoint>& chart, bool return_planes);

// ---- MCUs ------------------------------------------------------------------------------------

struct McuBase {
    int index = 0;
    std::string name;
    Pose pose;
    std::vector<int> targets;
    std::vector<int> objects;
};

struct Event {
    int type;  // 13 killed, 12 damaged, 6 took off, 5 landed
    int target;
};
struct Report {
    int type;  // 3 took off, 4 landed, 2 target attacked
    int command;
    int target;
};

Node entity(const McuBase& base, int owner, const std::vector<Event>& events = {},
            const std::vector<Report>& reports = {}, bool enabled = true);
Node waypoint(const McuBase& base, int area, int speed, int priority);
Node timer(const McuBase& base, double time, int random = 100);
Node counter(const McuBase& base, int count, int dropcount = 0);
Node activate(const McuBase& base);
Node deactivate(const McuBase& base);

struct AttackOrders {
    int ground = 0;
    int air = 0;
    int ground_targets = 0;
    int area = 500;
    double time = 600;
    int priority = 2;
};
Node attack_area(const McuBase& base, const AttackOrders& orders);
Node take_off(const McuBase& base, int no_taxi_takeoff = 0);
// The flight of the command's object covers the aircraft of its target (the target's entity).
Node cover(const McuBase& base, bool cover_group = true, int priority = 2);
Node land(const McuBase& base, int priority = 1);
Node formation(const McuBase& base, int formation_type, int density);
Node effect_command(const McuBase& base, int action_type);

struct ZoneCheck {
    int zone = 1000;
    bool cylinder = true;
    bool closer = true;
    std::vector<int> plane_coalitions;
    std::vector<int> vehicle_coalitions;
};
Node check_zone(const McuBase& base, const ZoneCheck& check);
// The same check as a distance to the objects of the MCU.
Node proximity(const McuBase& base, const ZoneCheck& check);

Node mission_begin(const McuBase& base);
Node subtitle(const McuBase& base, int lctext, const std::vector<int>& coalitions);
// MCU_TR_MissionObjective: no Name or Desc; `base.name` is not written.
Node mission_objective(const McuBase& base, int lcname, int lcdesc, int coalition, bool success);

struct IconLook {
    int icon_id = 0;
    int red = 255, green = 0, blue = 0;
    int line_type = 0;
};
// MCU_Icon: no Name or Desc; `base.name` is not written.
Node icon(const McuBase& base, bool enabled, int lcname, int lcdesc, const IconLook& look,
          const std::vector<int>& coalitions);

}  // namespace sortiemill::builder
