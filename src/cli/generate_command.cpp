#include "cli/generate_command.h"

#include <ostream>

#include "data/settings.h"
#include "generator/mission_constructor.h"
#include "generator/mission_output.h"
#include "generator/random_source.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill::cli {
void generate(const GenerateOptions& options, std::ostream& out) {
    const Settings settings = Settings::read(options.config);
    GenerationRequest request;
    request.settings_path = options.config;
    request.template_folder = options.templates ? as_folder_prefix(*options.templates)
                                                : settings.text(SECTION_DEFAULT, "template_path");
    request.date = options.date;
    request.game_folder = options.game_dir;
    const std::string name = options.name ? *options.name : settings.text(SECTION_DEFAULT, "mission_name");
    if (options.count && *options.count < 1)
        throw GenerationError("--count must be at least 1, not " + std::to_string(*options.count));
    const int count = options.count.value_or(1);
    const std::uint64_t first_seed = options.seed ? *options.seed : RandomSource::system_seed();

    RandomSource random(first_seed);
    StagedOutput output;
    std::vector<GeneratedMission> missions;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(i);
        request.mission_name = options.count ? name + "_" + std::to_string(i + 1) : name;
        random.seed(seed);
        out << "Seed: " << seed << "\n";
        GeneratedMission mission = build_mission(request, random, out);
        output.stage(mission);
        missions.push_back({mission.mission_file, mission.labels_file, {}, {}});
    }
    output.commit();
    for (const auto& mission : missions)
        out << "Mission written: " << mission.mission_file.string() << "\n"
            << "Labels written: " << mission.labels_file.string() << "\n";
}

}  // namespace sortiemill::cli
