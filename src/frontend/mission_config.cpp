#include "frontend/mission_config.h"

#include <array>

#include "data/maps.h"
#include "data/settings.h"
#include "frontend/configure_frame.h"
#include "frontend/main_application.h"
#include "generator/side.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

constexpr std::string_view DEFAULT = "DEFAULT";
constexpr std::string_view MISSION = "MISSION";

// The MISSION keys of each side, written in this order, each with the side appended.
constexpr std::array<std::string_view, 17> SIDE_KEYS{
    "country_",       "scenario_",      "fighter_type_",  "escort_type_",     "bomber_type_",
    "attacker_type_", "transport_type_", "fighter_count_", "escort_count_",   "bomber_count_",
    "start_location_", "fighter_skill_", "mission_target_", "intercept_chance_", "plane_start_",
    "plane_altitude_", "aaa_gunners_"};

std::string true_or_false(bool value) { return value ? "True" : "False"; }

bool zero_or_one(const Settings& settings, std::string_view key) {
    return settings.one_of(DEFAULT, key, {"0", "1"}) == "1";
}

// The values of one side panel in the order of SIDE_KEYS.
std::array<std::string, SIDE_KEYS.size()> side_values(const ConfigureFrame::Values& side) {
    return {side.country,        std::to_string(side.scenario),
            side.fighter_type,   side.escort_type,
            side.bomber_type,    side.attacker_type,
            side.transport_type, side.fighter_count,
            side.escort_count,   side.bomber_count,
            side.start_location, side.fighter_skill,
            side.mission_target, side.intercept_chance,
            side.plane_start,    side.plane_altitude,
            side.AAA_gunner};
}

}  // namespace

MissionConfig::MissionConfig(MainApplication* parent_window)
    : parent(parent_window), config(IniFile::read(std::string(CONFIG_FILE))) {
    load_config();
}

void MissionConfig::load_config() {
    const Settings settings(config);
    il2_path = settings.text(DEFAULT, "il2_path");
    mission_name = settings.text(DEFAULT, "mission_name");
    version = settings.text(DEFAULT, "version");
    version_url = settings.text(DEFAULT, "version_url");
    download_url = settings.text(DEFAULT, "download_url");
    template_path = settings.text(DEFAULT, "template_path");
    msbin = zero_or_one(settings, "create_msbin");
    no_mission = zero_or_one(settings, "no_mission");

    mission_map = settings.text(MISSION, "map");
    require_map(mission_map);
    game_type_c = settings.text(MISSION, "game_type");
    historical_c = settings.is_true(MISSION, "historical");
    enemy_objective_visible_c = settings.is_true(MISSION, "enemy_objective_visible");
    ai_flights_c = settings.is_true(MISSION, "ai_flights");
    ai_bombers_c = settings.is_true(MISSION, "ai_bombers");
    player_slot_c = settings.text(MISSION, "player_slot");
    side_c = settings.one_of(MISSION, "side", {"0", "1", "2"});
    weather_c = static_cast<int>(settings.whole(MISSION, "weather"));
    date_c = settings.text(MISSION, "date");
    mission_time_c = settings.text(MISSION, "mission_time");
    mission_wind_c = settings.text(MISSION, "mission_wind");
    mission_cloud_c = settings.text(MISSION, "mission_cloud");
    mission_rain_c = settings.is_true(MISSION, "mission_rain");

    // The rest of MISSION is read by the side panels and the generator; the window needs every
    // key from the start, so a missing one is named now rather than at the first rebuild.
    settings.text(MISSION, "period");
    for (const Side side : BOTH_SIDES)
        for (const std::string_view prefix : SIDE_KEYS)
            settings.text(MISSION, std::string(prefix) + std::string(side_name(side)));
}

void MissionConfig::write_config() {
    const MapFrame::Values& map = parent->map_frame->values();
    const WeatherFrame::Values& weather = parent->weather_frame->values();

    config.set(MISSION, "map", map.mission_map);
    config.set(MISSION, "period", map.mission_period);
    config.set(DEFAULT, "mission_name", mission_name);
    config.set(MISSION, "game_type", map.game_type);
    config.set(MISSION, "historical", true_or_false(map.historical));
    config.set(MISSION, "enemy_objective_visible", true_or_false(map.enemy_objective_visible));
    config.set(MISSION, "ai_flights", true_or_false(map.ai_flights));
    config.set(MISSION, "ai_bombers", true_or_false(map.ai_bombers));
    config.set(MISSION, "player_slot", map.player_slot);
    config.set(MISSION, "side", std::to_string(map.side));
    config.set(MISSION, "weather", std::to_string(weather.weather));
    config.set(MISSION, "date", weather.mission_date);

    for (const Side side : BOTH_SIDES) {
        // A side panel whose rebuild failed has nothing to save: its keys stay as they are.
        const ConfigureFrame* panel = parent->map_frame->configure_frame(side_name(side));
        if (panel == nullptr) continue;
        const auto values = side_values(panel->values());
        for (std::size_t i = 0; i < SIDE_KEYS.size(); ++i)
            config.set(MISSION, std::string(SIDE_KEYS[i]) + std::string(side_name(side)), values[i]);
    }

    config.set(MISSION, "mission_time", weather.mission_time);
    config.set(MISSION, "mission_wind", weather.mission_wind);
    config.set(MISSION, "mission_cloud", weather.mission_cloud);
    config.set(MISSION, "mission_rain", true_or_false(weather.mission_rain));

    config.write(std::string(CONFIG_FILE));
}

}  // namespace sortiemill
