#include "cli/generate_command.h"
#include "data/settings_keys.h"

#include <limits>
#include <ostream>

#include "data/settings.h"
#include "data/settings_keys.h"
#include "generator/mission_constructor.h"
#include "generator/mission_output.h"
#include "generator/random_source.h"
#include "generator/template_joining.h"
#include "preview/mission_preview.h"
#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"

namespace sortiemill::cli {
namespace {

// Whether `inner` is `outer` or lies inside it, as far as the paths tell (neither has to exist).
bool lies_within(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    std::error_code error;
    const auto inner_path = std::filesystem::weakly_canonical(std::filesystem::absolute(inner, error), error);
    const auto outer_path = std::filesystem::weakly_canonical(std::filesystem::absolute(outer, error), error);
    if (error) return false;
    auto i = inner_path.begin();
    for (auto o = outer_path.begin(); o != outer_path.end(); ++o, ++i) {
        if (o->empty() && std::next(o) == outer_path.end()) break;  // a trailing separator
        if (i == inner_path.end() || *i != *o) return false;
    }
    return true;
}

// The previews never go into the game's folders, where the game would find files it cannot read.
void check_preview_folder(const std::filesystem::path& folder, const std::vector<GeneratedMission>& missions,
                          const std::optional<std::string>& game_folder) {
    std::vector<std::filesystem::path> forbidden;
    if (game_folder && !game_folder->empty()) forbidden.push_back(native_path(*game_folder));
    for (const auto& mission : missions) forbidden.push_back(mission.mission_file.parent_path());
    for (const auto& place : forbidden)
        if (!place.empty() && lies_within(folder, place))
            throw GenerationError("the preview folder \"" + folder.string() + "\" lies in the game folder \"" +
                                  place.string() + "\"; previews are written only outside the game's folders");
}

// The preview folder with every folder above it that this run makes; they go again, when still
// empty, unless the run keeps them: a run that fails leaves no folder behind either.
class MadeFolders {
public:
    explicit MadeFolders(const std::filesystem::path& folder) {
        std::error_code error;
        for (auto missing = folder; !missing.empty() && !std::filesystem::exists(missing, error) && !error;
             missing = missing.parent_path()) {
            made_.push_back(missing);
            if (missing == missing.parent_path()) break;
        }
        make_preview_folder(folder);
    }
    MadeFolders(const MadeFolders&) = delete;
    MadeFolders& operator=(const MadeFolders&) = delete;
    ~MadeFolders() {
        for (const auto& folder : made_) {
            std::error_code ignored;
            std::filesystem::remove(folder, ignored);
        }
    }
    void keep() { made_.clear(); }

private:
    std::vector<std::filesystem::path> made_;  // the deepest first
};

// The sides flown as the command line names them, with the settings' value of each.
struct SideOption {
    std::string_view name;
    SidesFlown value;
};
constexpr SideOption SIDE_OPTIONS[] = {{"allies", SidesFlown::allied}, {"axis", SidesFlown::axis}, {"both", SidesFlown::both}};

std::string side_value(std::string_view given) {
    std::string allowed;
    for (const SideOption& side : SIDE_OPTIONS) {
        if (lower_case(given) == side.name)
            for (const SidesFlownInfo& info : SIDES_FLOWN)
                if (info.value == side.value) return std::string(info.name);
        allowed += (allowed.empty() ? "" : ", ") + in_quotes(side.name);
    }
    throw GenerationError(refusal("the option --side", given, allowed));
}

}  // namespace

void apply_choices(const GenerateOptions& options, Settings& settings) {
    using namespace settings_keys;
    const auto choose = [&](const SettingsKey& key, const std::optional<std::string>& given, std::string_view option) {
        if (given) settings.set(key.section, key.name, accepted_value(key, *given, "the option " + std::string(option)));
    };
    choose(MAP, options.map, "--map");
    choose(GAME_TYPE, options.game_type, "--game-type");
    if (options.side) settings.set(SIDE.section, SIDE.name, side_value(*options.side));
    choose(PERIOD, options.period, "--period");
    for (const std::string& assignment : options.set) {
        const std::size_t equals = assignment.find('=');
        const std::string key_text = assignment.substr(0, equals);
        const std::string source = "the option --set " + key_text;
        if (equals == std::string::npos)
            throw GenerationError(refusal("the option --set", assignment, "KEY=VALUE"));
        KeyInSection found = find_settings_key(SECTION_MISSION, key_text);
        std::string_view section = SECTION_MISSION;
        if (found.key == nullptr) {
            found = find_settings_key(SECTION_DEFAULT, key_text);
            section = SECTION_DEFAULT;
        }
        if (found.key == nullptr)
            throw GenerationError(refusal("the option --set", key_text,
                                          "a key of the MISSION or DEFAULT section (sortiemill-cli settings lists them)"));
        settings.set(section, found.key->spelled(found.side),
                     accepted_value(*found.key, assignment.substr(equals + 1), source));
    }
}

void generate(const GenerateOptions& options, std::ostream& out) {
    // Ctrl-C, SIGTERM, SIGHUP or a closed output (SIGPIPE) stop the run at its next safe point,
    // also while the settings are read; the staged files go with `output`.
    const InterruptionGuard interruptions;

    GenerationRequest request;
    request.settings = Settings::read(options.config);
    apply_choices(options, request.settings);
    const Settings& settings = request.settings;
    request.template_folder = options.templates ? as_folder_prefix(*options.templates)
                                                : settings.text(SECTION_DEFAULT, settings_keys::TEMPLATE_PATH.name);
    request.date = options.date;
    request.date_source = "the option --date";
    if (options.name) request.mission_name_source = "the option --name";
    if (options.game_dir && options.game_dir->empty())
        throw GenerationError(refusal("the option --game-dir", "", "the game's main folder, which must exist"));
    request.game_folder = options.game_dir;
    const std::string name = options.name ? *options.name : settings.text(SECTION_DEFAULT, settings_keys::MISSION_NAME.name);
    if (options.count && *options.count < 1)
        throw GenerationError("--count must be at least 1, not " + std::to_string(*options.count));
    const int count = options.count.value_or(1);
    const std::uint64_t first_seed = options.seed ? *options.seed : RandomSource::system_seed();
    // The seeds S, S+1, ... of a batch must not wrap around past the largest seed.
    if (count > 1 && first_seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(count - 1))
        throw GenerationError("--seed " + std::to_string(first_seed) + " with --count " + std::to_string(count) +
                              " runs past the largest seed " +
                              std::to_string(std::numeric_limits<std::uint64_t>::max()));

    RandomSource random(first_seed);
    TemplateCache templates;  // every mission of the batch reads and joins the same templates
    std::optional<MadeFolders> preview_folder;  // declared before `output`, which leaves its marks in it
    StagedOutput output(&out);
    std::vector<GeneratedMission> missions;
    std::vector<MissionPreview> previews;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(i);
        request.mission_name = options.count ? name + "_" + std::to_string(i + 1) : name;
        random.seed(seed);
        out << "Seed: " << seed << "\n";
        GeneratedMission mission = build_mission(request, random, out, templates);
        mission.record.seed = seed;
        output.stage(mission);
        if (options.preview) {
            previews.push_back(preview_mission(mission));
            names.push_back(request.mission_name);
        }
        missions.push_back({mission.mission_file, mission.labels_file, {}, {}, {}});
    }
    // Every file of the run, the previews too, is written in full before the first one is put in
    // place: a preview that cannot be written leaves every mission as it was.
    std::vector<std::vector<std::filesystem::path>> preview_paths;
    if (options.preview) {
        check_preview_folder(*options.preview, missions,
                             options.game_dir ? options.game_dir
                                              : std::optional(settings.text(SECTION_DEFAULT, settings_keys::IL2_PATH.name)));
        preview_folder.emplace(*options.preview);
        for (std::size_t i = 0; i < previews.size(); ++i) {
            preview_paths.emplace_back();
            for (const auto& file : preview_files(*options.preview, names[i], previews[i])) {
                output.stage_file(file.path, file.bytes);
                preview_paths.back().push_back(file.path);
            }
        }
    }
    output.commit();
    if (preview_folder) preview_folder->keep();
    for (const auto& mission : missions)
        out << "Mission written: " << mission.mission_file.string() << "\n"
            << "Labels written: " << mission.labels_file.string() << "\n";
    for (std::size_t i = 0; i < previews.size(); ++i)
        out << "Picture written: " << preview_paths[i][0].string() << "\n"
            << "Summary written: " << preview_paths[i][1].string() << "\n\n"
            << previews[i].summary << "\n";
}

}  // namespace sortiemill::cli
