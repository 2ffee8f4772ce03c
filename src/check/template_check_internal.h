#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check/ground_facts.h"
#include "data/map_extents.h"
#include "data/side.h"
#include "generator/generation_state.h"
#include "generator/drawn_front.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "toolkit/position.h"

namespace sortiemill::template_check {

// The parts of the template check, shared by its files. Each part looks at one map and period
// and adds the rules it finds broken to a Findings list; it goes on after a fault so that one run
// reports every fault.

class Findings {
public:
    // A rule broken in many places the same way (a pool subgroup that many sites need) is
    // reported once.
    void add(std::string message) {
        if (seen_.insert(message).second) messages_.push_back(std::move(message));
    }

    // Runs `check`; the message of a GenerationError it throws becomes a finding, after `context`
    // and ": " when a context is given. Returns whether the check went through.
    template <typename Check>
    bool attempt(Check&& check, std::string_view context = {}) {
        try {
            check();
            return true;
        } catch (const GenerationError& error) {
            add(context.empty() ? std::string(error.what()) : std::string(context) + ": " + error.what());
            return false;
        }
    }

    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
    std::unordered_set<std::string> seen_;
};

// The templates of one map and period as the generator sees them.
struct PeriodTemplates {
    std::string map;
    std::string period;
    std::string map_file;                      // the map template's file name, for messages
    std::string joined;                        // cropped map template and renumbered generic template
    std::string labels;                        // map labels and renumbered generic labels
    std::optional<std::string> lines;          // "Lines_<period>"
    std::optional<std::string> helpers;        // "Helpers_<period>"
    std::optional<std::string> transports;     // "Transports_<period>"
    std::vector<std::string> objective_types;  // the map's aircraft targets, then its transport targets
    // The generation's state with these templates read, cut, cropped and joined, before any stage
    // of the side passes ran; the checks copy it to run a stage on it.
    const GenerationState* prepared = nullptr;
};

struct NamedPoint {
    std::string name;
    Position pose;
};

// Where the checks found the points that tell the two sides' ground apart.
struct Ground {
    // Points on a side's own ground: its airfields' "wp_0" and its random defence and patrol points.
    PerSide<std::vector<NamedPoint>> markers;
    // The "wp_0" of each airfield helper subgroup, named by the subgroup.
    PerSide<std::vector<NamedPoint>> airfields;
    // The "primary_target" of every objective site, named by the site's helper subgroup.
    struct Site {
        std::string type;
        Side side;  // the side whose flights attack it
        NamedPoint target;
    };
    std::vector<Site> objective_sites;
};


// Shared lookups (template_check_lookups.cpp).
std::string numbered(std::string_view prefix, long long number);
std::string side_text(Side side);
std::string describe_helpers(const PeriodTemplates& templates);  // helper group "Helpers_A"
std::string describe_subgroup(std::string_view name);            // helper subgroup "x"
std::string describe_template_group(std::string_view name);      // template group "x"
inline constexpr std::string_view IN_THE_TEMPLATES = "the map template or the generic template";

// The group `name` as find_group finds it in `text`; a finding "<kind> "<name>" missing in
// <where>" when there is none.
std::optional<std::string> require_group_in(Findings& findings, std::string_view text, std::string_view name,
                                            std::string_view kind, std::string_view where);

// A point, waypoint or block that the generator finds by the first occurrence of its name in
// `text`: that occurrence must be the point's own Name (so "AAA_1" stands before "AAA_10"), and
// a pose must follow it.
std::optional<Position> require_point(Findings& findings, std::string_view text, std::string_view name,
                                      std::string_view kind, std::string_view where);

// The first `field` after the first occurrence of `marker` in `text`: both must be there.
bool require_field_after(Findings& findings, std::string_view text, std::string_view marker, std::string_view field,
                         std::string_view where);

// The number of occurrences of `prefix` in `text`, the way the generator counts a numbered family.
long long count_of(std::string_view text, std::string_view prefix);

// The anti-aircraft pool: the groups "AAA_allied" and "AAA_axis" one after the other, when both
// are there.
std::optional<std::string> anti_aircraft_pool(const PeriodTemplates& templates);

// The defences of an objective or airfield site: its points "AAA_1" to "AAA_<k>" (k counted as
// the generator counts them), no more of them than the pool holds subgroups "<prefix><j>", and
// those subgroups.
void check_site_defences(Findings& findings, std::string_view site, std::string_view site_name, std::string_view prefix,
                         const std::optional<std::string>& pool);

// The aircraft of a flight group named "<prefix>1", "<prefix>2", ... as the generator needs them
// (check_aircraft: ascending, each with its linked entity), at least one, all of one type, each
// aircraft block holding every one of `fields`.
void check_flight_aircraft(Findings& findings, std::string_view flight, std::string_view flight_name,
                           std::string_view prefix, std::span<const std::string_view> fields);

// The parts of the check.
void check_ground_defences(const PeriodTemplates& templates, Findings& findings, Ground& ground);
void check_objectives(const PeriodTemplates& templates, Findings& findings, Ground& ground);
void check_player_flights(const PeriodTemplates& templates, Findings& findings, Ground& ground);
void check_flight_plans_and_patrols(const PeriodTemplates& templates, Findings& findings, Ground& ground);
void check_extent(const PeriodTemplates& templates, const MapExtent& extent, Findings& findings);
// Objective sites on the ground of the side their flights attack (resupply sites on their own
// side's), airfields on their own side's: by the front the "Lines_" group draws, where the ground
// markers decide its sides, otherwise by the nearest ground marker of either side.
void check_sides(const PeriodTemplates& templates, const Ground& ground, Findings& findings);
// Generates the period's missions in memory through the generator's own stages, for every game
// type and every scenario the map offers on each side, and reports what a stage refuses and what
// the mission check finds in the result.
void rehearse_generations(const PeriodTemplates& templates, Findings& findings);
// What the period's templates place on the ground (template_check_ground.cpp): no bridge target
// (an objective site of type "bridge") within BRIDGE_TARGET_CLEARANCE of a bridge of the "Static"
// group. With the editor's own missions of the map (those of `reference` on the same landscape):
// every airfield of the "Airfields" group whose runway has a real runway within REAL_RUNWAY_REACH
// lies within RUNWAY_OFFSET of one (both ends), and every editor bridge within CROSSING_REACH of
// a land column's way has a bridge of the "Static" group within CROSSING_REACH.
inline constexpr double BRIDGE_TARGET_CLEARANCE = 30;
inline constexpr double REAL_RUNWAY_REACH = 2500;
inline constexpr double RUNWAY_OFFSET = 30;
inline constexpr double CROSSING_REACH = 60;
void check_ground_truth(const PeriodTemplates& templates, const Ground& ground,
                        const std::vector<GroundFacts>& reference, Findings& findings);
// Every game object that a mission of the map can carry, as each pair of countries of the map's
// theatre converts the templates' equipment, of the theatre's war or of both wars
// (template_check_assets.cpp).
void check_asset_wars(const PeriodTemplates& templates, Findings& findings);

}  // namespace sortiemill::template_check
