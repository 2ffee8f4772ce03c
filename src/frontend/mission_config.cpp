#include "frontend/mission_config.h"

#include "data/maps.h"
#include "data/settings.h"
#include "frontend/configure_frame.h"
#include "frontend/main_application.h"
#include "data/side.h"
#include "toolkit/generation_error.h"

namespace sortiemill::gui {

MissionConfig::MissionConfig(MainApplication* parent_window)
    : parent(parent_window), config(IniFile::read(std::string(CONFIG_FILE))) {
    load_config();
}

void MissionConfig::load_config() {
    const Settings settings(config);
    il2_path = settings.text(SECTION_DEFAULT, "il2_path");
    mission_name = settings.text(SECTION_DEFAULT, "mission_name");
    version = settings.text(SECTION_DEFAULT, "version");
    version_url = settings.text(SECTION_DEFAULT, "version_url");
    download_url = settings.text(SECTION_DEFAULT, "download_url");
    template_path = settings.text(SECTION_DEFAULT, "template_path");
    msbin = settings.choice(SECTION_DEFAULT, "create_msbin", SWITCHES).value;
    no_mission = settings.choice(SECTION_DEFAULT, "no_mission", SWITCHES).value;
    resaver_time_limit = std::chrono::seconds(settings.whole_in_or(SECTION_DEFAULT, RESAVER_TIME_LIMIT_KEY,
                                                                   RESAVER_TIME_LIMITS, DEFAULT_RESAVER_TIME_LIMIT));

    mission_map = settings.text(SECTION_MISSION, "map");
    require_map(mission_map);
    period_c = settings.text(SECTION_MISSION, "period");
    game_type_c = settings.choice(SECTION_MISSION, "game_type", GAME_TYPES).value;
    historical_c = settings.is_true(SECTION_MISSION, "historical");
    enemy_objective_visible_c = settings.is_true(SECTION_MISSION, "enemy_objective_visible");
    ai_flights_c = settings.is_true(SECTION_MISSION, "ai_flights");
    ai_bombers_c = settings.is_true(SECTION_MISSION, "ai_bombers");
    player_slot_c = settings.text(SECTION_MISSION, "player_slot");
    side_c = settings.choice(SECTION_MISSION, "side", SIDES_FLOWN).value;
    weather_c = static_cast<int>(settings.whole(SECTION_MISSION, "weather"));
    date_c = settings.text(SECTION_MISSION, "date");
    mission_time_c = settings.text(SECTION_MISSION, "mission_time");
    mission_wind_c = settings.text(SECTION_MISSION, "mission_wind");
    mission_cloud_c = settings.text(SECTION_MISSION, "mission_cloud");
    mission_rain_c = settings.is_true(SECTION_MISSION, "mission_rain");

    // The rest of MISSION is read by the side panels and the generator; the window needs every
    // key from the start, so a missing one is named now rather than at the first rebuild.
    for (const Side side : BOTH_SIDES) {
        const std::string ending(side_name(side));
        settings.text(SECTION_MISSION, std::string(ConfigureFrame::SCENARIO_KEY) + ending);
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS)
            settings.text(SECTION_MISSION, std::string(text.prefix) + ending);
    }
}

void MissionConfig::write_config() {
    const MapFrame::Values& map = parent->map_frame->values();
    const WeatherFrame::Values& weather = parent->weather_frame->values();

    config.set(SECTION_MISSION, "map", map.mission_map);
    config.set(SECTION_MISSION, "period", map.mission_period);
    config.set(SECTION_DEFAULT, "mission_name", mission_name);
    config.set(SECTION_MISSION, "game_type", std::string(game_type_name(map.game_type)));
    config.set(SECTION_MISSION, "historical", std::string(flag_text(map.historical)));
    config.set(SECTION_MISSION, "enemy_objective_visible", std::string(flag_text(map.enemy_objective_visible)));
    config.set(SECTION_MISSION, "ai_flights", std::string(flag_text(map.ai_flights)));
    config.set(SECTION_MISSION, "ai_bombers", std::string(flag_text(map.ai_bombers)));
    config.set(SECTION_MISSION, "player_slot", map.player_slot);
    config.set(SECTION_MISSION, "side", std::to_string(static_cast<int>(map.side)));
    config.set(SECTION_MISSION, "weather", std::to_string(weather.weather));
    config.set(SECTION_MISSION, "date", weather.mission_date);

    for (const Side side : BOTH_SIDES) {
        // A side panel whose rebuild failed has nothing to save: its keys stay as they are.
        const ConfigureFrame* panel = parent->map_frame->configure_frame(side_name(side));
        if (panel == nullptr) continue;
        const std::string ending(side_name(side));
        const ConfigureFrame::Values& values = panel->values();
        config.set(SECTION_MISSION, std::string(ConfigureFrame::SCENARIO_KEY) + ending, std::to_string(values.scenario));
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS)
            config.set(SECTION_MISSION, std::string(text.prefix) + ending, values.*text.value);
    }

    config.set(SECTION_MISSION, "mission_time", weather.mission_time);
    config.set(SECTION_MISSION, "mission_wind", weather.mission_wind);
    config.set(SECTION_MISSION, "mission_cloud", weather.mission_cloud);
    config.set(SECTION_MISSION, "mission_rain", std::string(flag_text(weather.mission_rain)));

    config.write(std::string(CONFIG_FILE));
}

}  // namespace sortiemill::gui
