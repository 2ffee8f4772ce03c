#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/side.h"

namespace sortiemill::builder {

// A map source (tools/template_sources/<map>.json) as read: every point in mission coordinates
// (x north, z east, metres), heights and headings 0 where the source leaves them out.
struct MapPoint {
    double x = 0, z = 0, y = 0;
    double yaw = 0;
};

struct SceneryObject {
    std::string type;   // "Block" or "Bridge"
    std::string model;  // file stem
    MapPoint at;
};

// A point of an airfield's taxi chart, in map coordinates.
struct ChartMark {
    int type = 0;  // 0 parking, 1 taxi, 2 runway
    double x = 0, z = 0;
};

struct NamedAirfield {
    std::string name;
    MapPoint at;                   // yaw: the runway heading
    std::vector<ChartMark> chart;  // the real taxi chart, where the source gives one
};

struct ObjectiveSite {
    MapPoint at;
    std::optional<MapPoint> to;  // a vehicle column's goal
};

struct ObjectiveSites {
    std::string type;
    PerSide<std::vector<ObjectiveSite>> sites;
};

struct TransportColumn {
    std::string kind;  // "vehicles", "train", "ships" (at sea) or "boats" (on a river)
    std::vector<MapPoint> route;
};

// The airfield distance codes "01" (close to the front), "02" and "03" (far behind).
inline constexpr std::array<std::string_view, 3> AIRFIELD_CODES{"01", "02", "03"};

struct Period {
    std::string code;
    std::vector<std::vector<MapPoint>> fronts;        // "front", "front2", ... in that order
    PerSide<std::array<NamedAirfield, 3>> airfields;  // by AIRFIELD_CODES
    std::vector<ObjectiveSites> objectives;
    PerSide<std::vector<MapPoint>> aaa, mg, balloons, patrols;
    std::vector<MapPoint> smoke;
    PerSide<std::vector<std::pair<std::string, MapPoint>>> ai;  // start points by flight name
    PerSide<std::vector<TransportColumn>> columns;
};

struct MapSource {
    std::string map;
    std::string template_name;
    double extent_x = 0, extent_z = 0;
    std::string landscape;
    std::string gui_map;
    std::vector<SceneryObject> scenery;
    std::vector<SceneryObject> statics;
    std::vector<NamedAirfield> airfields;
    std::vector<Period> periods;
};

// The text of a JSON file and the name that errors give it.
struct SourceText {
    std::string_view text;
    std::string_view name;
};

// Reads the JSON text of a map source. Throws GenerationError naming `file_name` and the path of
// the key that is missing or malformed (for example: periods.A.airfields.axis.02.x).
MapSource parse_map_source(std::string_view json_text, std::string_view file_name);
// The same with what the editor's own missions of the map give (tools/reference_import writes it
// to reference/<source name>): "bridges", Bridge blocks as the editor places them, which join the
// static objects, and "charts", the real taxi charts by airfield name. An airfield's chart comes
// from one of the two files only.
MapSource parse_map_source(SourceText source, const SourceText& reference);

}  // namespace sortiemill::builder
