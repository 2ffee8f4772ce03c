#include "frontend/mission_config.h"
#include "data/settings_keys.h"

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
    il2_path = settings.text(SECTION_DEFAULT, settings_keys::IL2_PATH.name);
    mission_name = settings.text(SECTION_DEFAULT, settings_keys::MISSION_NAME.name);
    version = settings.text(SECTION_DEFAULT, settings_keys::VERSION.name);
    version_url = settings.text(SECTION_DEFAULT, settings_keys::VERSION_URL.name);
    download_url = settings.text(SECTION_DEFAULT, settings_keys::DOWNLOAD_URL.name);
    template_path = settings.text(SECTION_DEFAULT, settings_keys::TEMPLATE_PATH.name);
    msbin = settings.choice(SECTION_DEFAULT, settings_keys::CREATE_MSBIN.name, SWITCHES).value;
    no_mission = settings.choice(SECTION_DEFAULT, settings_keys::NO_MISSION.name, SWITCHES).value;
    resaver_time_limit = std::chrono::seconds(settings.whole_in_or(SECTION_DEFAULT, settings_keys::RESAVER_TIME_LIMIT.name,
                                                                   RESAVER_TIME_LIMITS, DEFAULT_RESAVER_TIME_LIMIT));

    mission_map = settings.text(SECTION_MISSION, settings_keys::MAP.name);
    require_map(mission_map);
    period_c = settings.text(SECTION_MISSION, settings_keys::PERIOD.name);
    game_type_c = settings.choice(SECTION_MISSION, settings_keys::GAME_TYPE.name, GAME_TYPES).value;
    historical_c = settings.is_true(SECTION_MISSION, settings_keys::HISTORICAL.name);
    enemy_objective_visible_c = settings.is_true(SECTION_MISSION, settings_keys::ENEMY_OBJECTIVE_VISIBLE.name);
    ai_flights_c = settings.is_true(SECTION_MISSION, settings_keys::AI_FLIGHTS.name);
    ai_bombers_c = settings.is_true(SECTION_MISSION, settings_keys::AI_BOMBERS.name);
    player_slot_c = settings.text(SECTION_MISSION, settings_keys::PLAYER_SLOT.name);
    side_c = settings.choice(SECTION_MISSION, settings_keys::SIDE.name, SIDES_FLOWN).value;
    weather_c = static_cast<int>(settings.whole(SECTION_MISSION, settings_keys::WEATHER.name));
    date_c = settings.text(SECTION_MISSION, settings_keys::DATE.name);
    mission_time_c = settings.text(SECTION_MISSION, settings_keys::MISSION_TIME.name);
    mission_wind_c = settings.text(SECTION_MISSION, settings_keys::MISSION_WIND.name);
    mission_cloud_c = settings.text(SECTION_MISSION, settings_keys::MISSION_CLOUD.name);
    mission_rain_c = settings.is_true(SECTION_MISSION, settings_keys::MISSION_RAIN.name);

    // The rest of MISSION is read by the side panels and the generator; the window needs every
    // key from the start, so a missing one is named now rather than at the first rebuild.
    for (const Side side : BOTH_SIDES) {
        const std::string ending(side_name(side));
        settings.text(SECTION_MISSION, std::string(settings_keys::SCENARIO.name) + ending);
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS)
            settings.text(SECTION_MISSION, std::string(text.prefix) + ending);
    }
}

void MissionConfig::write_config() {
    const MapFrame::Values& map = parent->map_frame->values();
    const WeatherFrame::Values& weather = parent->weather_frame->values();

    config.set(SECTION_MISSION, settings_keys::MAP.name, map.mission_map);
    config.set(SECTION_MISSION, settings_keys::PERIOD.name, map.mission_period);
    config.set(SECTION_DEFAULT, settings_keys::MISSION_NAME.name, mission_name);
    config.set(SECTION_MISSION, settings_keys::GAME_TYPE.name, std::string(game_type_name(map.game_type)));
    config.set(SECTION_MISSION, settings_keys::HISTORICAL.name, std::string(flag_text(map.historical)));
    config.set(SECTION_MISSION, settings_keys::ENEMY_OBJECTIVE_VISIBLE.name, std::string(flag_text(map.enemy_objective_visible)));
    config.set(SECTION_MISSION, settings_keys::AI_FLIGHTS.name, std::string(flag_text(map.ai_flights)));
    config.set(SECTION_MISSION, settings_keys::AI_BOMBERS.name, std::string(flag_text(map.ai_bombers)));
    config.set(SECTION_MISSION, settings_keys::PLAYER_SLOT.name, map.player_slot);
    config.set(SECTION_MISSION, settings_keys::SIDE.name, std::to_string(static_cast<int>(map.side)));
    config.set(SECTION_MISSION, settings_keys::WEATHER.name, std::to_string(weather.weather));
    config.set(SECTION_MISSION, settings_keys::DATE.name, weather.mission_date);

    for (const Side side : BOTH_SIDES) {
        // A side panel whose rebuild failed has nothing to save: its keys stay as they are.
        const ConfigureFrame* panel = parent->map_frame->configure_frame(side_name(side));
        if (panel == nullptr) continue;
        const std::string ending(side_name(side));
        const ConfigureFrame::Values& values = panel->values();
        config.set(SECTION_MISSION, std::string(settings_keys::SCENARIO.name) + ending, scenario_code_text(values.scenario));
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS)
            config.set(SECTION_MISSION, std::string(text.prefix) + ending, values.*text.value);
    }

    config.set(SECTION_MISSION, settings_keys::MISSION_TIME.name, weather.mission_time);
    config.set(SECTION_MISSION, settings_keys::MISSION_WIND.name, weather.mission_wind);
    config.set(SECTION_MISSION, settings_keys::MISSION_CLOUD.name, weather.mission_cloud);
    config.set(SECTION_MISSION, settings_keys::MISSION_RAIN.name, std::string(flag_text(weather.mission_rain)));

    config.write(std::string(CONFIG_FILE));
}

}  // namespace sortiemill::gui
