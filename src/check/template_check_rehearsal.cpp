// A period's missions generated in memory: every stage of the generator runs on the templates as
// it would for a player, so a fault that only shows when the stages work together (a link to a
// block that is not written, a label that is missing) is found before anyone flies.

#include <algorithm>
#include <vector>

#include "check/mission_check.h"
#include "data/settings_keys.h"
#include "check/template_check_internal.h"
#include "data/maps.h"
#include "data/objective_tables.h"
#include "data/settings_vocabulary.h"
#include "generator/mission_constructor.h"
#include "generator/mission_settings.h"

namespace sortiemill::template_check {
namespace {

// The seed of every rehearsal, so that a run of the check reports the same faults every time.
constexpr std::uint64_t REHEARSAL_SEED = 1;
// How many problems of one rehearsed mission are reported; the rest are counted.
constexpr std::size_t PROBLEMS_SHOWN = 5;

// The scenarios a player can choose for the map, the random one aside.
std::vector<Scenario> chosen_scenarios(const MapInfo& map) {
    std::vector<Scenario> scenarios;
    for (const Scenario scenario : map.scenarios)
        if (scenario != Scenario::random) scenarios.push_back(scenario);
    return scenarios;
}

struct Rehearsal {
    GameType game_type;
    Scenario allied_scenario;
    Scenario axis_scenario;
    SidesFlown sides;
};

// Every game type with every scenario on each side: the Axis side takes the scenario after the
// Allied one's, so that every scenario meets another. A single mission is flown by the Allies
// and the Axis in turn, the other game types by both.
std::vector<Rehearsal> rehearsals(const MapInfo& map) {
    const std::vector<Scenario> scenarios = chosen_scenarios(map);
    std::vector<Rehearsal> runs;
    for (const GameTypeInfo& game_type : GAME_TYPES)
        for (std::size_t i = 0; i < scenarios.size(); ++i) {
            const SidesFlown sides = game_type.value != GameType::single ? SidesFlown::both
                                     : i % 2 == 0                         ? SidesFlown::allied
                                                                          : SidesFlown::axis;
            runs.push_back({game_type.value, scenarios[i], scenarios[(i + 1) % scenarios.size()], sides});
        }
    return runs;
}

std::string_view sides_name(SidesFlown sides) {
    return std::ranges::find(SIDES_FLOWN, sides, &SidesFlownInfo::value)->name;
}

std::string describe(const Rehearsal& run) {
    return "a " + std::string(game_type_name(run.game_type)) + " mission with scenario " +
           scenario_code_text(run.allied_scenario) + " for the Allies and " + scenario_code_text(run.axis_scenario) +
           " for the Axis";
}

void rehearse(const PeriodTemplates& templates, const Rehearsal& run, Findings& findings) {
    IniFile file = templates.prepared->settings.file();
    set_value(file, settings_keys::GAME_TYPE, game_type_name(run.game_type));
    set_value(file, settings_keys::SIDE, sides_name(run.sides));
    // What the window sets when a player picks this map: a country of its theatre for each side
    // and a target the map holds.
    const std::string& map = templates.prepared->mission_map;
    const Settings& settings = templates.prepared->settings;
    const std::string theatre = settings.one_of({settings_keys::THEATRE, map}, THEATRES);
    for (const Side side : BOTH_SIDES) {
        const Scenario scenario = side == Side::allied ? run.allied_scenario : run.axis_scenario;
        set_value(file, {settings_keys::SCENARIO, side}, scenario_code_text(scenario));
        const auto countries = countries_for(side_name(side), theatre);
        if (!countries.empty()) set_value(file, {settings_keys::COUNTRY, side}, countries.front().name);
        std::string target(ANY_TARGET);
        if (scenario == Scenario::transport) {
            const auto transport_targets = settings.json_list({settings_keys::TARGETS_TRANSPORTS, map});
            if (!transport_targets.empty()) target = transport_targets.front();
        }
        set_value(file, {settings_keys::MISSION_TARGET, side}, target);
    }

    GenerationState state(Settings(std::move(file)), templates.prepared->random, templates.prepared->out);
    state.random.seed(REHEARSAL_SEED);
    state.template_folder = templates.prepared->template_folder;
    state.mission_name = "rehearsal";
    state.created_at = "2000-01-01 00:00";
    const bool built = findings.attempt(
        [&] {
            read_mission_settings(state);
            prepare_templates(state, templates.prepared->date, "the date of the period checked");
            run_stages(state);
        },
        "generating " + describe(run));
    if (!built) return;

    const std::vector<MissionProblem> problems = check_mission_texts(state.mission, state.labels);
    for (std::size_t i = 0; i < std::min(problems.size(), PROBLEMS_SHOWN); ++i)
        findings.add(describe(run) + " as generated: " + sortiemill::describe(problems[i]));
    if (problems.size() > PROBLEMS_SHOWN)
        findings.add(describe(run) + " as generated: " + std::to_string(problems.size() - PROBLEMS_SHOWN) +
                     " more problems");
}

}  // namespace

void rehearse_generations(const PeriodTemplates& templates, Findings& findings) {
    for (const Rehearsal& run : rehearsals(require_map(templates.map))) rehearse(templates, run, findings);
}

}  // namespace sortiemill::template_check
