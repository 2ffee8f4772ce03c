#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "check/mission_play_check.h"

namespace sortiemill {

// The ground a mission text places: its landscape, the runways of its airfield charts and its
// bridges. The text is read with the layout scan of the mission check; what the scan finds wrong
// with it is not this reading's concern.
struct GroundFacts {
    std::string source;     // the file it was read from, for messages
    std::string landscape;  // the landscape's name, as its height map's folder begins ("Stalin")
    std::vector<ChartedRunway> runways;
    std::vector<StandingBridge> bridges;
};
GroundFacts read_ground_facts(std::string_view mission_text);

// The landscape name of an "HMap" value: "graphics\LANDSCAPE_Stalin_a\height.hini" gives
// "Stalin", which every season of the map shares; empty for any other form.
std::string landscape_of(std::string_view height_map);

// Every editor-saved mission (".Mission", any case) under `folder`, at any depth, in path order.
// Throws GenerationError when the folder cannot be read.
std::vector<GroundFacts> read_reference_ground(const std::filesystem::path& folder);

}  // namespace sortiemill
