#pragma once

#include <array>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "data/scenarios.h"
#include "data/settings.h"
#include "generator/random_source.h"
#include "data/side.h"
#include "toolkit/generated_blocks.h"
#include "toolkit/group_index.h"
#include "toolkit/position.h"

namespace sortiemill {

// The subgroup `name` of a helper group's text; throws GenerationError:
// `helper subgroup "<name>" not found in <where>`.
std::string require_helper_subgroup(std::string_view helper_group, std::string_view name, std::string_view where);

// The working texts and values of one generation, created afresh by every call and dropped when it
// returns. The stages read and write these fields in their fixed order; fields marked "current
// side" are overwritten by each pass of the side loop.
struct GenerationState {
    GenerationState(Settings settings, RandomSource& random, std::ostream& out)
        : settings(std::move(settings)), random(random), out(out) {}

    Settings settings;
    RandomSource& random;
    std::ostream& out;  // progress lines

    std::string mission_name;
    std::string template_folder;  // game-style path with a trailing separator
    std::string created_at;       // local time of generation, "%Y-%m-%d %H:%M", for the briefing

    // Read from the settings at the start.
    std::string il2_path;
    std::string mission_map;
    std::string template_name;
    GameType game_type = GameType::cooperative;
    std::string mission_path;  // game-style output folder for the game type
    std::string theatre;
    std::string period;
    std::string date, month, day;
    SidesFlown side_c = SidesFlown::both;
    bool historical = false;
    bool ai_flights = false;
    bool ai_bombers = false;
    bool enemy_objective_visible = false;
    std::string player_slot;
    PerSide<std::string> plane_start;
    PerSide<std::string> plane_altitude;
    std::vector<std::string> objective_types_map;

    // Plane ids of the map's lists and of "Custom", by role and side.
    PerSide<std::vector<std::string>> fighters_all, bombers_all, attackers_all, transports_all;
    PerSide<std::vector<std::string>> fighters_all_custom, bombers_all_custom, attackers_all_custom,
        transports_all_custom;

    // Working texts.
    std::string mission_template;
    std::string labels;
    std::string mission_generic;
    std::string labels_generic;
    std::string mission_lines;
    std::string helper_group;
    std::string transport_groups;
    std::string mission_options;
    std::string mission_static;
    std::string mission_logic;
    std::string mission_airfields;

    // Calendar and weather.
    std::string season = "summer";
    std::string time_new;
    bool time_drawn = false;  // the time of day was drawn, not chosen by the user
    int cloud_type = 0;
    std::string cloud_desc;
    long long cloud_level = 0;
    long long cloud_height = 0;
    long long temp = 0;
    long long wind_speed = 0;
    long long wind_dir = 0;
    long long prectype = 0;
    long long preclevel = 0;

    // Ground defences, smoke and transports.
    std::string mission_smoke;
    PerSide<std::string> AAA_all;
    std::string mission_AAA_all;
    std::string mission_AAA;
    std::string mission_transports;

    // Scenarios and objectives.
    PerSide<Scenario> scenario;
    PerSide<bool> random_config;
    Side side_first = Side::allied;
    Side side_second = Side::axis;
    Side other_side = Side::axis;
    PerSide<int> nobj;
    PerSide<std::string> country_flight;
    std::vector<std::string> objective_types;  // current side
    std::string objective_type;                // current side
    PerSide<std::array<std::string, 3>> mission_objective;
    PerSide<std::string> mission_objective_desc;
    PerSide<std::optional<Position>> L_main;
    Position pos_group;         // current side
    double altitude_target = 0; // current side; after the loop, the second side's value
    Position wp_target;         // current side

    // Player flights (current side unless per side).
    int payload_type = 2;
    PerSide<long long> amount_set;
    std::string plane_blue, plane_red;
    std::string plane_blue_c, plane_red_c;
    PerSide<std::string> plane_name_blue, plane_name_red;
    PerSide<long long> bomber_count, fighter_count;
    std::string helpers_airfield;
    std::string airfield_suffix;
    PerSide<std::string> mission_blue_flight, mission_red_flight;
    PerSide<std::string> mission_blue_spawn, mission_red_spawn;

    // Flight plans and icons.
    std::string mission_fp;            // current side
    std::vector<MCU_Icon> icons;       // current side
    std::size_t icon_search_position = 0;
    std::string mission_icons;
    std::array<Position, 6> wp{};      // current side: wp_0 .. wp_5
    double d_tgt = 0;
    double route_length = 0;           // current side: metres flown from take-off to landing
    PerSide<double> sortie_seconds{};  // the Blue flight's planned sortie, take-off to landing
    PerSide<Position> WP_2, WP_3, WP_4;

    // AI traffic.
    PerSide<std::string> mission_patrols;
    PerSide<std::string> mission_lonewulf;

    // Assembly and briefing.
    std::string mission;
    std::string mission_description;

    // A group of the joined template `mission_template`, by name; throws GenerationError naming
    // the group when it is missing. Lookups go through an index of the template's group names,
    // built on first use after the text last changed, so many lookups cost one pass.
    std::string template_group(std::string_view name, std::string_view where = "the joined template");
    const GroupIndex& template_groups();

    // How messages name the period's helper group: `the helper group "Helpers_B"`, or `the helper
    // group` while no period is set.
    std::string describe_helper_group() const;
    // The subgroup `name` of `helper_group`; throws GenerationError naming both.
    std::string helper_subgroup(std::string_view name) const;

private:
    GroupIndex template_index_;
    const char* indexed_data_ = nullptr;
    std::size_t indexed_size_ = 0;
};

}  // namespace sortiemill
