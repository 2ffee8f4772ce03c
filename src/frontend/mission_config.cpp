/*
 * Moves the settings between the ini file, typed fields and the window's panels. Construction
 * reads the file and converts the values into fields, from which the panels start. Saving goes the
 * other way: the panels' current values are put into the ini data held in memory, and the file is
 * written once at the end. The fields that gave the panels their first values are not updated by a
 * save.
 */
#include "frontend/mission_config.h"
#include "data/settings_keys.h"

#include "data/maps.h"
#include "data/settings.h"
#include "frontend/configure_frame.h"
#include "frontend/main_application.h"
#include "data/side.h"
#include "toolkit/generation_error.h"

namespace sortiemill::gui {

// The parent is only stored here, since its panels take their first values from this object and so
// come later.
MissionConfig::MissionConfig(MainApplication* parent_window)
    : parent(parent_window), config(IniFile::read(std::string(CONFIG_FILE))) {
    load_config();
}

// Reads everything the window needs in one pass, so that a bad entry stops the start instead of
// surfacing in the middle of use.
void MissionConfig::load_config() {
    const Settings settings(config);
    il2_path = settings.text(settings_keys::IL2_PATH);
    mission_name = settings.text(settings_keys::MISSION_NAME);
    version = settings.text(settings_keys::VERSION);
    version_url = settings.text(settings_keys::VERSION_URL);
    download_url = settings.text(settings_keys::DOWNLOAD_URL);
    template_path = settings.text(settings_keys::TEMPLATE_PATH);
    // choice matches the text against a table and returns the matching row; value is that row's
    // typed meaning.
    msbin = settings.choice(settings_keys::CREATE_MSBIN, SWITCHES).value;
    no_mission = settings.choice(settings_keys::NO_MISSION, SWITCHES).value;
    resaver_time_limit = std::chrono::seconds(settings.whole_in(settings_keys::RESAVER_TIME_LIMIT));

    mission_map = settings.text(settings_keys::MAP);
    // The result is dropped on purpose: the call is here to reject an unknown map before MapFrame
    // looks up its periods.
    require_map(mission_map);
    period_c = settings.text(settings_keys::PERIOD);
    game_type_c = settings.choice(settings_keys::GAME_TYPE, GAME_TYPES).value;
    historical_c = settings.is_true(settings_keys::HISTORICAL);
    enemy_objective_visible_c = settings.is_true(settings_keys::ENEMY_OBJECTIVE_VISIBLE);
    ai_flights_c = settings.is_true(settings_keys::AI_FLIGHTS);
    ai_bombers_c = settings.is_true(settings_keys::AI_BOMBERS);
    player_slot_c = settings.text(settings_keys::PLAYER_SLOT);
    side_c = settings.choice(settings_keys::SIDE, SIDES_FLOWN).value;
    weather_c = static_cast<int>(settings.whole(settings_keys::WEATHER));
    date_c = settings.text(settings_keys::DATE);
    mission_time_c = settings.text(settings_keys::MISSION_TIME);
    mission_wind_c = settings.text(settings_keys::MISSION_WIND);
    mission_cloud_c = settings.text(settings_keys::MISSION_CLOUD);
    mission_rain_c = settings.is_true(settings_keys::MISSION_RAIN);

    // The rest of MISSION is read by the side panels and the generator; the window needs every
    // key from the start, so a missing one is named now rather than at the first rebuild.
    for (const Side side : BOTH_SIDES) {
        // Reading the key is the check; the text itself is not kept.
        settings.text({settings_keys::SCENARIO, side});
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS) settings.text({*text.key, side});
    }
}

// Needs the map and weather panels to exist, as both are dereferenced at once. The values go into
// config one by one, so if the final write fails, config already holds the new choices while the
// file was not brought up to date.
void MissionConfig::write_config() {
    const MapFrame::Values& map = parent->map_frame->values();
    const WeatherFrame::Values& weather = parent->weather_frame->values();

    set_value(config, settings_keys::MAP, map.mission_map);
    set_value(config, settings_keys::PERIOD, map.mission_period);
    // Taken from this object's own field and not from a panel, because the mission name prompt
    // changes it here.
    set_value(config, settings_keys::MISSION_NAME, mission_name);
    set_value(config, settings_keys::GAME_TYPE, std::string(game_type_name(map.game_type)));
    set_value(config, settings_keys::HISTORICAL, std::string(flag_text(map.historical)));
    set_value(config, settings_keys::ENEMY_OBJECTIVE_VISIBLE, std::string(flag_text(map.enemy_objective_visible)));
    set_value(config, settings_keys::AI_FLIGHTS, std::string(flag_text(map.ai_flights)));
    set_value(config, settings_keys::AI_BOMBERS, std::string(flag_text(map.ai_bombers)));
    set_value(config, settings_keys::PLAYER_SLOT, map.player_slot);
    // The side is saved as its number and the game type as its name; load_config must find both in
    // the SIDES_FLOWN and GAME_TYPES tables.
    set_value(config, settings_keys::SIDE, std::to_string(static_cast<int>(map.side)));
    set_value(config, settings_keys::WEATHER, std::to_string(weather.weather));
    set_value(config, settings_keys::DATE, weather.mission_date);

    for (const Side side : BOTH_SIDES) {
        // A side panel whose rebuild failed has nothing to save: its keys stay as they are.
        const ConfigureFrame* panel = parent->map_frame->configure_frame(side_name(side));
        if (panel == nullptr) continue;
        const ConfigureFrame::Values& values = panel->values();
        set_value(config, {settings_keys::SCENARIO, side}, scenario_code_text(values.scenario));
        // Each SAVED_TEXTS entry pairs a key with a pointer to a member of the panel's values.
        // load_config walks the same table, so a text added there is both checked at start and
        // saved.
        for (const ConfigureFrame::SavedText& text : ConfigureFrame::SAVED_TEXTS)
            set_value(config, {*text.key, side}, values.*text.value);
    }

    set_value(config, settings_keys::MISSION_TIME, weather.mission_time);
    set_value(config, settings_keys::MISSION_WIND, weather.mission_wind);
    set_value(config, settings_keys::MISSION_CLOUD, weather.mission_cloud);
    set_value(config, settings_keys::MISSION_RAIN, std::string(flag_text(weather.mission_rain)));

    // Written once, after all values are set, so the file gets the whole set of choices together.
    config.write(std::string(CONFIG_FILE));
}

}  // namespace sortiemill::gui
