/*
 * Runs a whole generation as a fixed sequence of stages over one GenerationState: settings,
 * templates, calendar and ground defences, one pass for each side, then assembly and briefing.
 * Stages communicate only through that state, so their order is part of the contract.
 * build_mission ends with the texts in memory, while generate_mission also writes them to disk. A
 * template cache changes only how the templates are read and joined.
 */
#include "generator/mission_constructor.h"
#include "data/template_names.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <ctime>
#include <iostream>

#include "data/maps.h"
#include "data/settings.h"
#include "generator/ai_traffic.h"
#include "generator/assembly.h"
#include "generator/briefing.h"
#include "generator/escort.h"
#include "generator/flight_plan.h"
#include "generator/ground_defences.h"
#include "generator/mission_name.h"
#include "generator/mission_output.h"
#include "generator/mission_settings.h"
#include "generator/objectives.h"
#include "generator/player_flights.h"
#include "generator/start_positions.h"
#include "generator/template_joining.h"
#include "generator/weather.h"
#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {


void read_flown_side(GenerationState& state) {
    state.side_c = state.settings.choice(settings_keys::SIDE, SIDES_FLOWN).value;
}

// A folder given in the request wins outright, so an empty game folder is an error only when that
// folder is absent.
std::filesystem::path output_folder(const GenerationState& state, const GenerationRequest& request) {
    if (request.output_folder) return *request.output_folder;
    if (state.il2_path.empty())
        throw GenerationError("no game folder set: " +
                              refusal(state.settings.describe(settings_keys::IL2_PATH), state.il2_path,
                                      "the game's main folder"));
    // The two parts are joined as plain text with no separator added, so one of them has to supply
    // it.
    return native_path(state.il2_path + state.mission_path);
}

// The local time of generation as the briefing shows it.
std::string local_time_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // The Windows function takes the result first and the time second, the reverse of localtime_r.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    // A four-digit year gives 16 characters, well within the buffer. The returned length leaves
    // out the terminating zero, as the string constructor needs.
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

// One pass of the side loop.
void run_side_pass(GenerationState& state, Side side) {
    // These three fields are reset because the state is shared by both passes: without it the
    // second side would inherit the first side's opponent, icons and airfield suffix.
    state.other_side = opposite(side);
    state.icons.clear();
    state.airfield_suffix = "03";

    open_side_pass(state, side);
    take_flight_plan_group(state, side);
    place_objectives(state, side);
    choose_payload_type(state, side);
    write_situation_and_altitude(state, side);
    add_ai_patrols(state, side);
    build_player_flights(state, side);
    lay_out_route(state, side);
    set_cruise_speed(state, side);
    order_escort(state, side);
    // Dogfight missions skip this step; record_of accordingly takes their airfields from the
    // joined template.
    if (state.game_type != GameType::dogfight) place_start_positions(state, side);
    record_route_points(state, side);
    set_fuel_and_drop_flights(state, side);
    chain_icons_and_place_detection(state, side);
    apply_winter_skins(state, side);
    add_transports(state, side);
}

// What the preview needs to know beyond the written text.
MissionRecord record_of(GenerationState& state) {
    MissionRecord record;
    record.map = state.mission_map;
    record.period = state.period;
    record.game_type = state.game_type;
    record.sides_flown = state.side_c;
    record.enemy_objective_visible = state.enemy_objective_visible;
    record.scenario = state.scenario;
    record.transport_groups = state.transport_groups;
    // For a dogfight the airfields come from the template group, and a missing group leaves the
    // record's field as it was constructed instead of raising an error. Looking the group up may
    // rebuild the index, which is why the state is not const here.
    if (state.game_type != GameType::dogfight)
        record.airfields = state.mission_airfields;
    else if (auto airfields = state.template_groups().find(template_names::AIRFIELDS))
        record.airfields = std::move(*airfields);
    return record;
}

}  // namespace

// The stages stop at the safe points between them when the run is asked to stop (a signal, or the
// window's Cancel): a long template is not read, cropped and joined in vain.
void prepare_templates(GenerationState& state, const std::string& date, const std::string& date_source) {
    // The date is read before the period is resolved, and the period before its groups are cut, in
    // both overloads.
    read_mission_date(state, date, date_source);
    load_templates(state);
    stop_if_interrupted();
    resolve_period(state);
    cut_period_groups(state);
    crop_to_front(state);
    stop_if_interrupted();
    join_templates(state);
    cut_fixed_groups(state);
    stop_if_interrupted();
}

void prepare_templates(GenerationState& state, const std::string& date, const std::string& date_source,
                       TemplateCache& templates) {
    // The cache replaces loading, cutting, cropping and joining. The date, the period and the
    // fixed groups are still worked out for each mission, since they belong to this state.
    read_mission_date(state, date, date_source);
    templates.read(state);
    resolve_period(state);
    templates.cut_and_join(state);
    cut_fixed_groups(state);
}

void run_stages(GenerationState& state) {
    apply_calendar_and_weather(state);
    // Has to come before the side passes, because it fills the anti-aircraft pool and clears the
    // text that later sites are appended to.
    place_ground_defences(state);
    read_flown_side(state);
    resolve_scenarios(state);
    stop_if_interrupted();
    // The passes run one after the other on the same "current side" fields, so whatever must
    // outlast a pass has to be kept per side or appended to a shared text.
    run_side_pass(state, state.side_first);
    stop_if_interrupted();
    run_side_pass(state, state.side_second);
    stop_if_interrupted();
    // The steps from here on take no side and work on the whole mission, so they wait until both
    // passes are done.
    fit_drawn_time_to_daylight(state);
    reveal_objective_icons(state);
    if (state.game_type == GameType::dogfight) offer_dogfight_planes(state);
    if (state.ai_flights) add_lone_wolves(state);
    // Partial texts have to be complete by now; anything appended to them later would not be in
    // the assembled mission.
    state.mission = assemble_mission(state);
    convert_nationalities(state);
    write_briefing(state);
    stop_if_interrupted();
}

namespace {

// build_mission, with the templates read and joined through `templates` when there is one.
GeneratedMission build(const GenerationRequest& request, RandomSource& random, std::ostream& progress,
                       TemplateCache* templates) {
    // The settings are copied from the constant request, so changes made to them during the run do
    // not reach the caller or the next mission of a batch.
    GenerationState state(request.settings, random, progress);
    state.mission_name = request.mission_name;
    state.template_folder = request.template_folder;
    state.created_at = request.created_at.empty() ? local_time_now() : request.created_at;

    // Checked before any template is read, because the name becomes part of both file paths.
    check_mission_name(state.mission_name, request.mission_name_source.empty()
                                               ? state.settings.describe(settings_keys::MISSION_NAME)
                                               : request.mission_name_source);
    read_mission_settings(state);
    // Must follow read_mission_settings, which fills `il2_path` from the settings, and precede
    // output_folder, which uses it.
    if (request.game_folder) state.il2_path = *request.game_folder;
    // Worked out before the templates are prepared, so a missing game folder is reported without
    // that work being done.
    const std::filesystem::path folder = output_folder(state, request);
    state.out << "\n*** Generating new mission ***\n\n"
              << "Map: " << state.mission_map << " (template: " << state.template_name << ")\n";
    if (templates)
        prepare_templates(state, request.date, request.date_source, *templates);
    else
        prepare_templates(state, request.date, request.date_source);
    run_stages(state);

    GeneratedMission mission;
    // The endings are appended to the name: "Raid" gives "Raid.mission" and "Raid.eng" in the same
    // folder.
    mission.mission_file = folder / (state.mission_name + ".mission");
    mission.labels_file = folder / (state.mission_name + ".eng");
    mission.mission_text = std::move(state.mission);
    mission.labels_text = std::move(state.labels);
    // The mission and label texts have already been moved out of the state; record_of reads
    // neither of them.
    mission.record = record_of(state);
    return mission;
}

}  // namespace

GeneratedMission build_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress) {
    return build(request, random, progress, nullptr);
}

GeneratedMission build_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress,
                               TemplateCache& templates) {
    return build(request, random, progress, &templates);
}

GeneratedMission generate_mission(const GenerationRequest& request, RandomSource& random, std::ostream& progress) {
    // The mission is built completely before any output is staged, so a generation that fails
    // leaves the output untouched.
    GeneratedMission mission = build_mission(request, random, progress);
    StagedOutput output(&progress);
    // Both files are staged first and committed together afterwards; if staging throws, the commit
    // is never reached.
    output.stage(mission);
    output.commit();
    return mission;
}

// Only these three values are set. The other fields keep their defaults, so the game folder comes
// from the settings, the creation time from the local clock, and name errors refer to the settings
// key.
void GenerateMission(const std::string& mission_name, const std::string& template_folder, const std::string& date) {
    GenerationRequest request;
    request.mission_name = mission_name;
    request.template_folder = template_folder;
    request.date = date;
    generate_mission(request, RandomSource::global(), std::cout);
}

}  // namespace sortiemill
