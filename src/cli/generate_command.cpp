#include "cli/generate_command.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>

#include "data/settings.h"
#include "data/settings_keys.h"
#include "generator/mission_constructor.h"
#include "generator/mission_output.h"
#include "generator/random_source.h"
#include "generator/template_joining.h"
#include "preview/mission_facts.h"
#include "preview/mission_preview.h"
#include "preview/route_legs.h"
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

// The settings' value of the sides flown that --side names.
std::string side_value(std::string_view given) {
    std::string allowed;
    for (const SidesFlownInfo& side : SIDES_FLOWN) {
        if (lower_case(given) == side.option) return std::string(side.name);
        allowed += (allowed.empty() ? "" : ", ") + in_quotes(side.option);
    }
    throw GenerationError(refusal("the option --side", given, allowed));
}

using Json = nlohmann::ordered_json;

double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The figures of a mission's summary: its weather and, per side that flies a sortie, the flight,
// its objectives and its route.
Json preview_figures(const MissionFacts& facts) {
    Json figures = Json::object();
    if (facts.temperature) figures["temperature_c"] = *facts.temperature;
    if (facts.wind_speed) figures["wind_m_s"] = *facts.wind_speed;
    if (facts.wind_from) figures["wind_from_degrees"] = *facts.wind_from;
    Json sides = Json::object();
    for (const Side side : BOTH_SIDES) {
        const SideFacts& own = facts.sides[side];
        if (!own.blue || is_dogfight(facts)) continue;
        Json entry;
        entry["aircraft"] = own.blue->plane;
        entry["count"] = own.blue->count;
        entry["objectives"] = std::count_if(facts.objectives.begin(), facts.objectives.end(),
                                            [side](const ObjectiveFacts& objective) { return objective.side == side; });
        if (const auto route = route_figures(*own.blue)) {
            entry["route_km"] = rounded(route->length_km, 1);
            entry["minutes_to_target"] =
                route->hours_to_target ? Json(std::lround(*route->hours_to_target * 60)) : Json(nullptr);
            entry["minutes_total"] = std::lround(route->hours_total * 60);
        }
        sides[std::string(side_name(side))] = std::move(entry);
    }
    figures["sides"] = std::move(sides);
    return figures;
}

}  // namespace

void apply_choices(const GenerateOptions& options, Settings& settings) {
    using namespace settings_keys;
    const auto choose = [&](const SettingsKey& key, const std::optional<std::string>& given, std::string_view option) {
        if (given) settings.set(key, accepted_value(key, *given, "the option " + std::string(option)));
    };
    choose(MAP, options.map, "--map");
    choose(GAME_TYPE, options.game_type, "--game-type");
    if (options.side) settings.set(SIDE, side_value(*options.side));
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

void generate(const GenerateOptions& options, std::ostream& out, std::ostream& err) {
    // With --json the output holds the document alone; progress and notes go to the error stream.
    std::ostream& progress = options.json ? err : out;
    // Ctrl-C, SIGTERM, SIGHUP or a closed output (SIGPIPE) stop the run at its next safe point,
    // also while the settings are read; the staged files go with `output`.
    const InterruptionGuard interruptions;

    GenerationRequest request;
    request.settings = Settings::read(options.config);
    apply_choices(options, request.settings);
    const Settings& settings = request.settings;
    request.template_folder = options.templates ? as_folder_prefix(*options.templates)
                                                : settings.text(settings_keys::TEMPLATE_PATH);
    request.date = options.date;
    request.date_source = "the option --date";
    if (options.name) request.mission_name_source = "the option --name";
    if (options.game_dir && options.game_dir->empty())
        throw GenerationError(refusal("the option --game-dir", "", "the game's main folder, which must exist"));
    request.game_folder = options.game_dir;
    if (options.rotate) request.mission_name_source = "the option --rotate";
    const std::string name = options.rotate ? *options.rotate
                             : options.name ? *options.name
                                            : settings.text(settings_keys::MISSION_NAME);
    if (options.count && *options.count < 1)
        throw GenerationError("--count must be at least 1, not " + std::to_string(*options.count));
    const int count = options.count.value_or(options.rotate ? ROTATION_MISSIONS : 1);
    const bool numbered = options.count || options.rotate;
    const std::uint64_t first_seed = options.seed ? *options.seed : RandomSource::system_seed();
    // The seeds S, S+1, ... of a batch must not wrap around past the largest seed.
    if (count > 1 && first_seed > std::numeric_limits<std::uint64_t>::max() - static_cast<std::uint64_t>(count - 1))
        throw GenerationError("--seed " + std::to_string(first_seed) + " with --count " + std::to_string(count) +
                              " runs past the largest seed " +
                              std::to_string(std::numeric_limits<std::uint64_t>::max()));

    RandomSource random(first_seed);
    TemplateCache templates;  // every mission of the batch reads and joins the same templates
    std::optional<MadeFolders> preview_folder;  // declared before `output`, which leaves its marks in it
    StagedOutput output(&progress);
    std::vector<GeneratedMission> missions;
    std::vector<Json> documents;
    std::vector<MissionPreview> previews;
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(i);
        request.mission_name = numbered ? name + "_" + std::to_string(i + 1) : name;
        random.seed(seed);
        progress << "Seed: " << seed << "\n";
        GeneratedMission mission = build_mission(request, random, progress, templates);
        mission.record.seed = seed;
        output.stage(mission);
        if (options.preview) {
            previews.push_back(preview_mission(mission));
            names.push_back(request.mission_name);
        }
        if (options.json) {
            const MissionFacts facts = read_mission_facts(mission.mission_text, mission.labels_text, &mission.record);
            Json document;
            document["name"] = request.mission_name;
            document["written"] = true;
            document["files"] = {{"mission", mission.mission_file.string()}, {"labels", mission.labels_file.string()}};
            document["seed"] = seed;
            document["map"] = mission.record.map;
            document["period"] = mission.record.period;
            document["game_type"] = game_type_name(mission.record.game_type);
            document["date"] = facts.date;
            document["time"] = facts.time_of_day;
            if (options.preview) document["preview"] = preview_figures(facts);
            documents.push_back(std::move(document));
        }
        missions.push_back({mission.mission_file, mission.labels_file, {}, {}, {}});
    }
    // Every file of the run, the previews too, is written in full before the first one is put in
    // place: a preview that cannot be written leaves every mission as it was.
    std::vector<std::vector<std::filesystem::path>> preview_paths;
    if (options.preview) {
        check_preview_folder(*options.preview, missions,
                             options.game_dir ? options.game_dir
                                              : std::optional(settings.text(settings_keys::IL2_PATH)));
        preview_folder.emplace(*options.preview);
        for (std::size_t i = 0; i < previews.size(); ++i) {
            preview_paths.emplace_back();
            for (const auto& file : preview_files(*options.preview, names[i], previews[i])) {
                output.stage_file(file.path, file.bytes, i);
                preview_paths.back().push_back(file.path);
            }
        }
    }
    // A rotation's mission that the server holds open keeps its old files (and its old preview).
    const std::set<std::size_t> kept =
        output.commit(options.rotate ? StagedOutput::HeldFiles::keep : StagedOutput::HeldFiles::fail);
    if (preview_folder) preview_folder->keep();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (kept.contains(i)) continue;
        progress << "Mission written: " << missions[i].mission_file.string() << "\n"
                 << "Labels written: " << missions[i].labels_file.string() << "\n";
    }
    for (std::size_t i = 0; i < previews.size(); ++i) {
        if (kept.contains(i)) continue;
        progress << "Picture written: " << preview_paths[i][0].string() << "\n"
                 << "Summary written: " << preview_paths[i][1].string() << "\n";
        // The summary's figures are in the JSON document.
        if (!options.json) progress << "\n" << previews[i].summary << "\n";
    }
    if (!options.json) return;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        documents[i]["written"] = !kept.contains(i);
        if (options.preview) {
            documents[i]["files"]["picture"] = preview_paths[i][0].string();
            documents[i]["files"]["summary"] = preview_paths[i][1].string();
        }
    }
    Json document;
    document["missions"] = std::move(documents);
    out << document.dump(2) << "\n";
}

}  // namespace sortiemill::cli
