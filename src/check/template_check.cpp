/*
 * Resolves which maps and which template folder a request means, then runs one Checker over them
 * and returns its report. The custom aircraft lists and the generic template are handled first,
 * because the check of each map uses their outcome. A map's settings and template files are
 * checked next, then its periods one by one on a state made by the generator's own preparation
 * code. Each step gathers messages in a Findings of its own, and take() stamps them with map and
 * period on their way into the report.
 */
#include "check/template_check.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "data/maps.h"
#include "data/planes.h"
#include "data/settings.h"
#include "generator/generation_state.h"
#include "generator/mission_constructor.h"
#include "generator/mission_settings.h"
#include "check/template_check_internal.h"
#include "generator/template_joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using template_check::Findings;
using template_check::PeriodTemplates;
using template_check::require_group_in;

// The entries are addresses because check_aircraft_lists tells the transports list from the others
// by comparing pointers. An entry that pointed to a copy of a key would not be recognised.
constexpr std::array<const SettingsKey*, 4> AIRCRAFT_LISTS{&settings_keys::FIGHTERS, &settings_keys::BOMBERS,
                                                          &settings_keys::ATTACKERS, &settings_keys::TRANSPORTS};

// What the checks of every period of a map share.
struct MapTemplates {
    std::string name;  // the template's base name
    // The types of both target keys in one list, those for aircraft first. A type named by both
    // keys stands here twice.
    std::vector<std::string> objective_types;
    bool aircraft_lists_sound = false;  // the map's and the custom lists: missions can be rehearsed
};

// Keeps references to the settings and the report, so both must outlive it.
// check_custom_aircraft_lists and read_generic have to run before check_map: until then
// custom_lists_sound_ is false and generic_ is empty, and a period would be neither rehearsed nor
// even prepared.
class Checker {
public:
    Checker(const Settings& settings, std::string template_folder, std::vector<GroundFacts> reference,
            TemplateCheckReport& report)
        : settings_(settings), folder_(std::move(template_folder)), reference_(std::move(reference)), report_(report) {}

    // Passing false lets the custom transports list be empty without a finding. The section name
    // doubles as the map name, which is how these problems are told apart from those of a real
    // map.
    void check_custom_aircraft_lists() {
        custom_lists_sound_ = check_aircraft_lists(SECTION_CUSTOM, SECTION_CUSTOM, false);
    }

    // A failed read leaves generic_ empty, and check_period then skips its preparation instead of
    // failing again for each period.
    void read_generic() {
        Findings findings;
        findings.attempt([&] { generic_ = read_generic_template(folder_); });  // reported once for all maps
        take(findings, "", "");
        if (generic_) note_missing_final_line_break(generic_->labels, std::string(GENERIC_TEMPLATE) + ".eng", "");
    }

    // Every aircraft list of a section: each plane id a row of the catalogue, under that row's
    // display name, and no list the generator draws from empty.
    // Returns whether the lists are sound.
    bool check_aircraft_lists(std::string_view section, std::string_view map, bool transports_drawn) {
        Findings findings;
        for (const SettingsKey* list : AIRCRAFT_LISTS) {
            for (Side side : BOTH_SIDES) {
                const KeyAt key{*list, section, side};
                const std::string where =
                    "settings key " + in_quotes(key.spelled()) + " in section [" + std::string(section) + "]";
                std::vector<std::pair<std::string, std::string>> entries;
                // A list that cannot be read is left at once, so that it is not reported a second
                // time as empty.
                if (!findings.attempt([&] { entries = settings_.aircraft_entries(key); })) continue;
                // Three of the lists must hold an aircraft in any case; the transports list must
                // only where the caller says that transports are drawn.
                if (entries.empty() && (list != &settings_keys::TRANSPORTS || transports_drawn))
                    findings.add(where + " lists no aircraft");
                for (const auto& [display_name, plane_id] : entries) {
                    const PlaneRow* plane = find_plane(plane_id);
                    if (!plane)
                        findings.add(where + ": plane id " + in_quotes(plane_id) + " is not in the aircraft catalogue");
                    else if (plane->display_name != display_name)
                        findings.add(where + ": " + in_quotes(display_name) + " names plane id " + in_quotes(plane_id) +
                                     ", whose display name is " + in_quotes(plane->display_name));
                }
            }
        }
        take(findings, map, "");
        // The Findings is local and take() does not empty it, so the answer covers this section
        // alone, whatever the report already holds.
        return findings.messages().empty();
    }

    void check_map(const MapInfo& map) {
        // Without its section every lookup below would fail for the same reason, so one problem
        // stands for them all.
        if (!settings_.file().has_section(map.name)) {
            report_.problems.push_back(
                {std::string(map.name), "", "settings section [" + std::string(map.name) + "] missing"});
            return;
        }
        Findings findings;
        MapTemplates templates;
        // The call stands left of && on purpose: with custom_lists_sound_ first, an unsound custom
        // list would short-circuit it and the map's own lists would go unchecked.
        templates.aircraft_lists_sound =
            check_aircraft_lists(map.name, map.name, offers_scenario(map, Scenario::transport)) && custom_lists_sound_;
        std::vector<std::pair<std::string, std::string>> lines;
        // The theatre read here is not kept; the call is made for the finding that a failure
        // leaves.
        findings.attempt([&] { settings_.one_of({settings_keys::THEATRE, map.name}, THEATRES); });
        // If this read fails, the list stays empty and the loop over the periods below checks only
        // the settings' period.
        findings.attempt([&] { lines = settings_.lines(map.name); });
        // Each key has its own attempt, so a fault in one list does not lose the types of the
        // other.
        for (const SettingsKey* key : {&settings_keys::TARGETS_AIRCRAFT, &settings_keys::TARGETS_TRANSPORTS})
            findings.attempt([&] {
                for (std::string& type : settings_.json_list({*key, map.name}))
                    templates.objective_types.push_back(std::move(type));
            });
        // A month must name a concrete period, so PERIOD_BY_DATE is refused here before the map's
        // periods are even searched.
        for (const auto& [month, code] : lines)
            if (code == PERIOD_BY_DATE || !find_period(map, code))
                findings.add("settings key \"lines\" in section [" + std::string(map.name) + "]: month " +
                             in_quotes(month) + " names period " + in_quotes(code) + ", which the map does not offer");
        std::string labels;
        const bool read = findings.attempt([&] {
            templates.name = settings_.text({settings_keys::TEMPLATE, map.name});
            labels = read_map_template(folder_, templates.name).labels;
        });
        // The findings are handed over before the early return, or the reason why the template
        // could not be read would be lost.
        take(findings, map.name, "");
        if (!read) return;
        note_missing_final_line_break(labels, templates.name + ".eng", map.name);

        for (const FrontPeriod& period : map.periods) {
            if (period.code == PERIOD_BY_DATE) continue;
            // A period is checked once however many months name it: with two months on B and one
            // on C, B and C get one check each.
            if (std::none_of(lines.begin(), lines.end(),
                             [&](const auto& entry) { return entry.second == period.code; }) &&
                !is_settings_period(map, period.code)) {
                report_.notes.push_back(
                    std::string(map.name) + " " + std::string(period.code) + " (\"" + std::string(period.label) +
                    "\") not checked: neither the map's \"lines\" nor the settings' period name it");
                continue;
            }
            check_period(map, std::string(period.code), templates);
        }
    }

private:
    // A labels file whose last line lacks its line break loses nothing (the generator adds it when
    // it joins the labels), but the file breaks the labels format: it is noted.
    void note_missing_final_line_break(const std::string& labels, const std::string& file, std::string_view map) {
        // The test for empty text comes first because back() on an empty string is undefined.
        if (labels.empty() || labels.back() == '\n') return;
        report_.notes.push_back((map.empty() ? "" : std::string(map) + ": ") + "the labels file " + in_quotes(file) +
                                " does not end with a line break; the generator adds one when it joins the labels");
    }

    bool is_settings_period(const MapInfo& map, std::string_view code) const {
        const std::string* chosen_map = settings_.find(settings_keys::MAP);
        const std::string* chosen_period = settings_.find(settings_keys::PERIOD);
        // A settings' period of PERIOD_BY_DATE selects nothing here, since check_map skips that
        // entry before it asks.
        return chosen_map && chosen_period && *chosen_map == map.name && *chosen_period == code;
    }

    void check_period(const MapInfo& map, const std::string& period, const MapTemplates& map_templates) {
        Findings findings;
        PeriodTemplates templates;
        templates.map = map.name;
        templates.period = period;
        templates.map_file = map_templates.name + ".mission";
        templates.objective_types = map_templates.objective_types;

        std::optional<GenerationState> prepared;
        // The state is built in place inside the attempt, so if preparing throws, the optional
        // stays empty and the checks below are skipped with the reason on record.
        if (generic_) findings.attempt([&] { prepared.emplace(prepare(map, period)); });
        if (prepared) {
            templates.joined = prepared->mission_template;
            templates.labels = prepared->labels;
            templates.lines = prepared->mission_lines;
            templates.helpers = prepared->helper_group;
            templates.transports = prepared->transport_groups;
            // Points into the local optional, so it holds only until this method returns.
            templates.prepared = &*prepared;

            // Starts empty and is filled by the four checks that follow; check_sides and
            // check_ground_truth come after them because they work from it. Run first, check_sides
            // would find no markers and report that the sides' ground cannot be told apart.
            template_check::Ground ground;
            template_check::check_ground_defences(templates, findings, ground);
            template_check::check_objectives(templates, findings, ground);
            template_check::check_player_flights(templates, findings, ground);
            template_check::check_flight_plans_and_patrols(templates, findings, ground);
            template_check::check_sides(templates, ground, findings);
            template_check::check_ground_truth(templates, ground, reference_, findings);
            // Rules found broken above would only show again as the stage that trips on them.
            if (findings.messages().empty() && map_templates.aircraft_lists_sound)
                template_check::rehearse_generations(templates, findings);
            // Runs after the rehearsal, so a point outside the map does not keep the missions from
            // being generated. A map without a known extent skips this check.
            if (const MapExtent* extent = find_map_extent(map.name))
                template_check::check_extent(templates, *extent, findings);
            template_check::check_asset_wars(templates, findings);
        }
        take(findings, map.name, period);
        // Listed whatever was found, so an entry says that the period was looked at, and the
        // problems say how it fared.
        report_.checked.push_back(std::string(map.name) + " " + period);
    }

    // The generation's state for this map and period as the generator makes it before its stages
    // run: its settings read, its templates read, cut to the period, cropped and joined. A
    // cooperative mission is assumed, the game type that needs every fixed group.
    GenerationState prepare(const MapInfo& map, const std::string& period) {
        // The overrides go into a copy of the settings file, so neither settings_ nor the next
        // period sees them. They must be set before the Settings is built from it.
        IniFile file = settings_.file();
        set_value(file, settings_keys::MAP, map.name);
        set_value(file, settings_keys::PERIOD, period);
        set_value(file, settings_keys::GAME_TYPE, game_type_name(GameType::cooperative));
        GenerationState state(Settings(std::move(file)), random_, no_progress_);
        state.template_folder = folder_;
        read_mission_choices(state);
        // A date of the period, which the map's war holds whatever date the settings give.
        const FrontPeriod* front = find_period(map, period);
        prepare_templates(state, front ? period_date(*front) : "", "the date of the period checked");
        return state;
    }

    // Copies the messages and leaves the findings as they were, which check_aircraft_lists relies
    // on when it looks at them afterwards.
    void take(const Findings& findings, std::string_view map, std::string_view period) {
        for (const std::string& message : findings.messages())
            report_.problems.push_back({std::string(map), std::string(period), message});
    }

    const Settings& settings_;
    std::string folder_;
    std::vector<GroundFacts> reference_;
    TemplateCheckReport& report_;
    std::optional<TemplateFiles> generic_;
    bool custom_lists_sound_ = false;
    RandomSource random_{0};
    // A stream without a buffer drops whatever is written to it, which silences the generator's
    // progress text.
    std::ostream no_progress_{nullptr};
};


}  // namespace

// The map decides first: a problem without one prints its message alone, even if a period were
// set.
std::string describe(const TemplateProblem& problem) {
    if (problem.map.empty()) return problem.message;
    if (problem.period.empty()) return problem.map + ": " + problem.message;
    return problem.map + " " + problem.period + ": " + problem.message;
}

// Faults met here, such as an unknown map, are thrown to the caller; only what the Checker
// attempts inside a Findings becomes a problem in the report.
TemplateCheckReport check_templates(const TemplateCheckRequest& request) {
    const Settings& settings = request.settings;
    std::vector<const MapInfo*> maps;
    if (!request.map.empty())
        maps.push_back(&require_map(request.map));
    else
        for (const MapInfo& map : MAPS) maps.push_back(&map);
    // A folder given in the request wins over the settings' path and is first turned into a
    // prefix, because file names are appended to it.
    const std::string folder = request.template_folder.empty() ? settings.text(settings_keys::TEMPLATE_PATH)
                                                               : as_folder_prefix(request.template_folder);

    TemplateCheckReport report;
    // The reference missions are read once, before any check, and serve all maps. The report has
    // to be declared before the checker, which writes into it by reference.
    Checker checker(settings, folder,
                    request.reference.empty() ? std::vector<GroundFacts>{} : read_reference_ground(request.reference),
                    report);
    checker.check_custom_aircraft_lists();
    checker.read_generic();
    for (const MapInfo* map : maps) checker.check_map(*map);
    return report;
}

}  // namespace sortiemill
