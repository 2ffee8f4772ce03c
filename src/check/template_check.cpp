#include "check/template_check.h"

#include <algorithm>
#include <array>
#include <ostream>

#include "data/maps.h"
#include "data/planes.h"
#include "data/settings.h"
#include "generator/generation_state.h"
#include "check/template_check_internal.h"
#include "generator/template_joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using template_check::Findings;
using template_check::PeriodTemplates;
using template_check::require_group_in;

constexpr std::array<std::string_view, 4> AIRCRAFT_ROLES{"fighters_", "bombers_", "attackers_", "transports_"};

// The map's templates as read once for all its periods.
struct MapTemplates {
    std::string name;     // the template's base name
    std::string mission;  // without its footer, as the generator holds it
    std::string labels;
    std::vector<std::string> objective_types;
};

class Checker {
public:
    Checker(const Settings& settings, std::string template_folder, TemplateCheckReport& report)
        : settings_(settings), folder_(std::move(template_folder)), report_(report) {}

    void read_generic() {
        Findings findings;
        findings.attempt([&] { generic_ = read_generic_template(folder_); });
        take(findings, "", "");
    }

    // Every aircraft list of a section: each plane id a row of the catalogue, under that row's
    // display name, and no list the generator draws from empty.
    void check_aircraft_lists(std::string_view section, std::string_view map, bool transports_drawn) {
        Findings findings;
        for (std::string_view role : AIRCRAFT_ROLES) {
            for (Side side : BOTH_SIDES) {
                const std::string key = std::string(role) + template_check::side_text(side);
                const std::string where =
                    "settings key " + in_quotes(key) + " in section [" + std::string(section) + "]";
                std::vector<std::pair<std::string, std::string>> entries;
                if (!findings.attempt([&] { entries = settings_.aircraft_entries(section, key); })) continue;
                if (entries.empty() && (role != "transports_" || transports_drawn))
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
    }

    void check_map(const MapInfo& map) {
        if (!settings_.file().has_section(map.name)) {
            report_.problems.push_back(
                {std::string(map.name), "", "settings section [" + std::string(map.name) + "] missing"});
            return;
        }
        check_aircraft_lists(map.name, map.name, offers_scenario(map, SCENARIO_TRANSPORT));

        Findings findings;
        MapTemplates templates;
        std::vector<std::pair<std::string, std::string>> lines;
        findings.attempt([&] { settings_.one_of(map.name, "theatre", THEATRES); });
        findings.attempt([&] { lines = settings_.lines(map.name); });
        for (std::string_view key : {"targets_aircraft", "targets_transports"})
            findings.attempt([&] {
                for (std::string& type : settings_.json_list(map.name, key))
                    templates.objective_types.push_back(std::move(type));
            });
        for (const auto& [month, code] : lines)
            if (code == PERIOD_BY_DATE || !find_period(map, code))
                findings.add("settings key \"lines\" in section [" + std::string(map.name) + "]: month " +
                             in_quotes(month) + " names period " + in_quotes(code) + ", which the map does not offer");
        const bool read = findings.attempt([&] {
            templates.name = settings_.text(map.name, "template");
            TemplateFiles files = read_map_template(folder_, templates.name);
            templates.mission = std::move(files.mission);
            templates.labels = std::move(files.labels);
        });
        take(findings, map.name, "");
        if (!read) return;

        for (const FrontPeriod& period : map.periods) {
            if (period.code == PERIOD_BY_DATE) continue;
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
    bool is_settings_period(const MapInfo& map, std::string_view code) const {
        const std::string* chosen_map = settings_.file().find(SECTION_MISSION, "map");
        const std::string* chosen_period = settings_.file().find(SECTION_MISSION, "period");
        return chosen_map && chosen_period && *chosen_map == map.name && *chosen_period == code;
    }

    void check_period(const MapInfo& map, const std::string& period, const MapTemplates& map_templates) {
        Findings findings;
        PeriodTemplates templates;
        templates.map = map.name;
        templates.period = period;
        templates.map_file = map_templates.name + ".mission";
        templates.objective_types = map_templates.objective_types;
        const std::string in_map = "the map template " + in_quotes(templates.map_file);
        templates.lines =
            require_group_in(findings, map_templates.mission, "Lines_" + period, "template group", in_map);
        templates.helpers =
            require_group_in(findings, map_templates.mission, "Helpers_" + period, "template group", in_map);
        templates.transports =
            require_group_in(findings, map_templates.mission, "Transports_" + period, "template group", in_map);
        bool front_box = false;
        if (templates.lines) findings.attempt([&] { front_box = group2block(*templates.lines).has_value(); });
        if (templates.lines && !front_box)
            findings.add("template group " + in_quotes("Lines_" + period) +
                         " has no member blocks to give the front's box");

        if (join(map_templates, templates, findings, front_box)) {
            template_check::Ground ground;
            findings.attempt([&] {
                if (!find_block(templates.joined, "Options"))
                    findings.add("block \"Options\" missing in " + std::string(template_check::IN_THE_TEMPLATES));
            });
            for (std::string_view group : {"Static", "Airfields"})
                require_group_in(findings, templates.joined, group, "template group", template_check::IN_THE_TEMPLATES);
            template_check::check_ground_defences(templates, findings, ground);
            template_check::check_objectives(templates, findings, ground);
            template_check::check_player_flights(templates, findings, ground);
            template_check::check_flight_plans_and_patrols(templates, findings, ground);
            if (templates.helpers) template_check::check_sides(templates, ground, findings);
        }
        if (const MapExtent* extent = find_map_extent(map.name))
            template_check::check_extent(templates, *extent, findings);
        take(findings, map.name, period);
        report_.checked.push_back(std::string(map.name) + " " + period);
    }

    // The templates joined as the generator joins them: the map template's scenery cropped to the
    // front's box, the generic template and its labels renumbered after the map's.
    bool join(const MapTemplates& map_templates, PeriodTemplates& templates, Findings& findings, bool front_box) {
        if (!generic_) return false;
        std::ostream no_progress(nullptr);
        RandomSource unused_random(0);
        GenerationState state(settings_, unused_random, no_progress);
        state.template_name = map_templates.name;
        state.period = templates.period;
        state.mission_template = map_templates.mission;
        state.labels = map_templates.labels;
        state.mission_generic = generic_->mission;
        state.labels_generic = generic_->labels;
        if (front_box) {
            state.mission_lines = *templates.lines;
            if (!findings.attempt([&] { crop_to_front(state); }, "cropping the scenery to the front")) return false;
        }
        if (!findings.attempt([&] { join_templates(state); }, "joining the generic template")) return false;
        templates.joined = std::move(state.mission_template);
        templates.labels = std::move(state.labels);
        return true;
    }

    void take(const Findings& findings, std::string_view map, std::string_view period) {
        for (const std::string& message : findings.messages())
            report_.problems.push_back({std::string(map), std::string(period), message});
    }

    const Settings& settings_;
    std::string folder_;
    TemplateCheckReport& report_;
    std::optional<TemplateFiles> generic_;
};


}  // namespace

std::string describe(const TemplateProblem& problem) {
    if (problem.map.empty()) return problem.message;
    if (problem.period.empty()) return problem.map + ": " + problem.message;
    return problem.map + " " + problem.period + ": " + problem.message;
}

TemplateCheckReport check_templates(const TemplateCheckRequest& request) {
    const Settings settings = Settings::read(request.settings_path);
    std::vector<const MapInfo*> maps;
    if (!request.map.empty())
        maps.push_back(&require_map(request.map));
    else
        for (const MapInfo& map : MAPS) maps.push_back(&map);
    const std::string folder = request.template_folder.empty() ? settings.text(SECTION_DEFAULT, "template_path")
                                                               : as_folder_prefix(request.template_folder);

    TemplateCheckReport report;
    Checker checker(settings, folder, report);
    checker.check_aircraft_lists(SECTION_CUSTOM, SECTION_CUSTOM, false);
    checker.read_generic();
    for (const MapInfo* map : maps) checker.check_map(*map);
    return report;
}

}  // namespace sortiemill
