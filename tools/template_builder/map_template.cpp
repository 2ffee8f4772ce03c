/*
 * Builds the text of a mission template and its labels from a MapSource. build_map_template makes
 * one MapContext and hands it to the builders in turn, so that the indexes come from a single
 * sequence and follow the order of the calls. The nodes gather in a list in the order they are to
 * be written, and write_nodes turns them into text at the end. The overloads that take JSON parse
 * it first and then go the same way.
 */
#include "template_builder/map_template.h"

#include <cmath>
#include <numbers>

#include "template_builder/airfield_layout.h"
#include "template_builder/map_parts.h"
#include "toolkit/position.h"

namespace sortiemill::builder {
namespace {

constexpr std::string_view MISSION_HEADER = "# Mission File Version = 1.0;\n\n";
constexpr std::string_view MISSION_FOOTER = "# end of file";

// The Options block with the map's summer landscape, a clear summer noon, zero wind on every
// layer and the cooperative mission type: the generator rewrites date, season, time and weather.
Node options(const MapSource& source) {
    const std::string folder = "graphics\\" + source.landscape + "\\";
    Node node{"Options",
              {{"LCName", "0"},
               {"LCDesc", "1"},
               {"LCAuthor", "2"},
               {"PlayerConfig", quoted("")},
               {"Time", "12:0:0"},
               {"Date", "15.7.1942"},
               {"HMap", quoted(folder + "height.hini")},
               {"Textures", quoted(folder + "textures.tini")},
               {"Forests", quoted(folder + "trees\\woods.wds")},
               {"Layers", quoted("")},
               {"GuiMap", quoted(source.gui_map)},
               {"SeasonPrefix", quoted("su")},
               {"MissionType", "1"},
               {"AqmId", "0"},
               {"CloudLevel", "1000"},
               {"CloudHeight", "500"},
               {"PrecLevel", "0"},
               {"PrecType", "0"},
               {"CloudConfig", quoted("summer\\00_clear_00\\sky.ini")},
               {"SeaState", "0"},
               {"Turbulence", "0"},
               {"TempPressLevel", "0"},
               {"Temperature", "15"},
               {"Pressure", "760"},
               {"Haze", "0"}},
              {},
              {"WindLayers", "{"},
              0};
    // The initializer holds only the opening of the wind block; each altitude adds its line here,
    // such as "  500 :     0 :     0;".
    for (const int altitude : {0, 500, 1000, 2000, 5000})
        node.sub_block_lines.push_back("  " + std::to_string(altitude) + " :     0 :     0;");
    // The braces are plain text lines and have to be balanced by hand: this closes WindLayers and
    // opens Countries, which the last line added below closes.
    node.sub_block_lines.insert(node.sub_block_lines.end(), {"}", "Countries", "{"});
    // Country and coalition. In this table the coalition is the hundreds digit of the country, so
    // 201 gives "  201 : 2;".
    const std::pair<int, int> countries[] = {{0, 0},   {101, 1}, {102, 1}, {103, 1}, {201, 2}, {202, 2}, {203, 2},
                                             {301, 3}, {302, 3}, {303, 3}, {304, 3}, {305, 3}, {401, 4}, {402, 4}};
    for (const auto& [country, coalition] : countries)
        node.sub_block_lines.push_back("  " + std::to_string(country) + " : " + std::to_string(coalition) + ";");
    node.sub_block_lines.push_back("}");
    // Replaces the 0 of the initializer with the full count, so it has to follow any change to the
    // fields.
    node.fields_before_sub_blocks = node.fields.size();
    return node;
}

Node scenery_node(MapContext& context, const SceneryObject& object) {
    // Sources read from JSON hold only "Block" and "Bridge", as scenery_object refuses other
    // types.
    const Asset asset = object.type == "Bridge" ? bridge_asset(object.model) : block_asset(object.model);
    return static_object(object.type, {object.type, context.ids.next(), 0, pose_of(object.at)}, asset, 0);
}

// The real airfields of the map, as fields the aircraft can land on and be serviced at, each with
// its taxi chart.
Node airfields_group(MapContext& context, const MapSource& source) {
    // Taken before the loop, so that the group's index comes ahead of those of its members. A map
    // without airfields still gets the group, with no members.
    const int index = context.ids.next();
    std::vector<Node> members;
    for (const NamedAirfield& field : source.airfields) {
        const Pose pose = pose_of(field.at);
        members.push_back(airfield({field.name, context.ids.next(), 0, pose}, 0, {},
                                   local_chart(airfield_layout(field).chart, pose), false));
    }
    return group_node("Airfields", index, std::move(members));
}

}  // namespace

// The east part goes first in atan2 because 0 is north: from (0, 0) to a point 100 m west, z is
// -100, atan2 gives -90 degrees and the wrap makes it 270. Two equal points give 0.
double heading(const MapPoint& from, const MapPoint& to) {
    return wrap_degrees(std::atan2(to.z - from.z, to.x - from.x) * 180.0 / std::numbers::pi);
}

// Has no targets and no objects, and its speed is 0; the 100 is the area, the argument where
// add_route passes movement.area.
Node helper_point(MapContext& context, std::string_view name, const Pose& pose) {
    return waypoint({context.ids.next(), std::string(name), pose, {}, {}}, 100, 0, 0);
}

MapTemplate build_map_template(const MapSource& source) {
    MapContext context;
    // The Options block refers to these three by number in LCName, LCDesc and LCAuthor, which is
    // why the labels of the context start at 3.
    context.labels.put(0, "<name>");
    context.labels.put(1, "<description>");
    context.labels.put(2, "<author>");
    std::vector<Node> nodes{options(source)};
    // Scenery stands at the top level of the mission, while the static objects below are gathered
    // in a group, though scenery_node makes both.
    for (const SceneryObject& object : source.scenery) nodes.push_back(scenery_node(context, object));
    for (const Period& period : source.periods) {
        nodes.push_back(lines_group(context, source, period));
        nodes.push_back(helpers_group(context, period));
        nodes.push_back(transports_group(context, period));
    }
    const int static_index = context.ids.next();
    std::vector<Node> statics;
    for (const SceneryObject& object : source.statics) statics.push_back(scenery_node(context, object));
    nodes.push_back(group_node("Static", static_index, std::move(statics)));
    nodes.push_back(airfields_group(context, source));
    std::string mission(MISSION_HEADER);
    mission += write_nodes(nodes);
    mission += MISSION_FOOTER;
    // The label text is taken last, after all the builders that share the context have run.
    return {source.template_name, {std::move(mission), context.labels.text()}};
}

MapTemplate build_map_template(std::string_view json_text, std::string_view file_name) {
    return build_map_template(parse_map_source(json_text, file_name));
}

MapTemplate build_map_template(SourceText source, const SourceText& reference) {
    // By the time the build starts, the reference's bridges are among the static objects and its
    // charts are on the airfields, so the builder treats both files' data alike.
    return build_map_template(parse_map_source(source, reference));
}

}  // namespace sortiemill::builder
