#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "check/mission_problem.h"
#include "check/mission_layout.h"

namespace sortiemill {

// What a pilot or mission maker meets in a written mission, checked from the fields the layout
// scan hands on:
// - an aircraft that starts on the runway ("StartInAir = 1") near an airfield whose taxi chart
//   gives a runway must stand on that runway: within RUNWAY_HALF_WIDTH of its centre line and
//   within its length (the nearest charted runway within RUNWAY_REACH decides);
// - a dogfight ("MissionType = 2") lists a "MultiplayerPlaneConfig" line in its Options block for
//   every aircraft script its airfields' plane lists offer;
// - an entity ("MisObjID") stands on its object: within ENTITY_DISTANCE on the ground;
// - no two bridges ("Bridge" blocks) stand closer than BRIDGE_MIN_APART: one would stand inside the
//   other (the editor's own files never place them so).
inline constexpr double RUNWAY_HALF_WIDTH = 30;
inline constexpr double RUNWAY_REACH = 3000;
inline constexpr double ENTITY_DISTANCE = 1;
inline constexpr double BRIDGE_MIN_APART = 5;

// A runway of an airfield's taxi chart (its first two runway points), in map coordinates.
struct ChartedRunway {
    std::string airfield;
    double x0, z0, x1, z1;
};

// A "Bridge" block: its model file, where it stands and the line of its Index.
struct StandingBridge {
    std::string model;
    double x, z;
    std::size_t line;
};

class PlayCheck : public LayoutListener {
public:
    void field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) override;
    // Appends the problems found to `problems`; `blocks` as the scan returned them.
    void resolve(const std::vector<LayoutBlock>& blocks, std::vector<MissionProblem>& problems) const;

    // What the scan met, `blocks` as it returned them: the runways of every airfield chart, the
    // bridges, and the Options block's "HMap" (the landscape's height map).
    std::vector<ChartedRunway> runways(const std::vector<LayoutBlock>& blocks) const;
    std::vector<StandingBridge> bridges(const std::vector<LayoutBlock>& blocks) const;
    const std::string& height_map() const { return height_map_; }

private:
    struct Facts {
        std::string name;
        long long index = 0, mis_obj_id = 0;
        double x = 0, z = 0, yaw = 0;
        bool has_x = false, has_z = false;
        int start_in_air = -1;
        std::size_t index_line = 0, mis_line = 0;
        int chart_type = -1;  // a chart Point's Type, X and Y
        double chart_x = 0, chart_y = 0;
        std::string model;
    };

    std::vector<Facts> facts_;
    int mission_type = -1;
    std::vector<std::string> configs_;
    std::string height_map_;
    struct Offered {
        std::string script;
        std::size_t block, line;
    };
    std::vector<Offered> scripts_;  // plane scripts, of aircraft and of plane list entries
};

}  // namespace sortiemill
