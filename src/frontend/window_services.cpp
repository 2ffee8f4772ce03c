#include "frontend/window_services.h"

#include <exception>
#include <iostream>

namespace sortiemill::gui {

std::optional<MissionPreview> generate_with_preview(const std::string& mission_name,
                                                    const std::string& template_folder) {
    GenerationRequest request;
    request.mission_name = mission_name;
    request.template_folder = template_folder;
    const std::uint64_t seed = RandomSource::system_seed();
    RandomSource random(seed);
    GeneratedMission mission = generate_mission(request, random, std::cout);
    mission.record.seed = seed;
    // The mission is written: a preview that cannot be made only leaves the preview out.
    try {
        return preview_mission(mission);
    } catch (const std::exception& error) {
        std::cout << "No preview: " << error.what() << std::endl;
        return std::nullopt;
    }
}

}  // namespace sortiemill::gui
