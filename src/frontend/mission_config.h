#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "data/ini.h"
#include "data/settings_vocabulary.h"

namespace sortiemill::gui {

class MainApplication;

// The window's copy of the settings. It reads "config.ini" once at start; the panels take their
// first values from its fields, and write_config copies the panels' current choices back into
// `config` and rewrites the file whole, keeping every other section and entry as read.
class MissionConfig {
public:
    // Reads "config.ini" and calls load_config. Throws GenerationError naming the file, section
    // or key when the file cannot be read or a value the window needs is missing or malformed.
    explicit MissionConfig(MainApplication* parent);

    // Fills the fields below from `config`.
    void load_config();
    // Copies the choices of the map, side and weather panels of `parent` into `config` and
    // rewrites "config.ini". Throws GenerationError naming the file when it cannot be written.
    void write_config();

    MainApplication* parent;
    IniFile config;

    // DEFAULT
    std::string il2_path;  // changed by the game folder choice
    std::string mission_name;  // changed by the mission name prompt
    std::string version;
    std::string version_url;
    std::string download_url;
    std::string template_path;
    bool msbin = false;
    bool no_mission = false;
    std::chrono::seconds resaver_time_limit{DEFAULT_RESAVER_TIME_LIMIT};

    // MISSION: the first values of the panels
    std::string mission_map;
    std::string period_c;
    GameType game_type_c = GameType::single;
    bool historical_c = false;
    bool enemy_objective_visible_c = false;
    bool ai_flights_c = false;
    bool ai_bombers_c = false;
    std::string player_slot_c;
    SidesFlown side_c = SidesFlown::allied;
    int weather_c = 0;
    std::string date_c;
    std::string mission_time_c;
    std::string mission_wind_c;
    std::string mission_cloud_c;
    bool mission_rain_c = false;
};

}  // namespace sortiemill::gui
