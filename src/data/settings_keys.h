#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings_vocabulary.h"
#include "data/side.h"

namespace sortiemill {

// Every key of the settings file, each spelled once: where it stands, whether each side has its
// own, what its value is, what is taken when the file lacks it and what it means. The reader and
// the writer name keys through this table, and `sortiemill-cli settings` prints it, so the
// documentation of the file cannot drift from what the code reads.

// The sections of the file a key stands in besides DEFAULT and MISSION: MAP_SECTIONS stands for
// every map's own section ("[Moscow]", "[Stalingrad]", ...); the aircraft lists stand in the
// "Custom" section too.
inline constexpr std::string_view MAP_SECTIONS = "<map>";
inline constexpr std::string_view MAP_AND_CUSTOM_SECTIONS = "<map> and Custom";

// What a key's value is.
enum class KeyValue {
    text,           // free text
    path,           // a folder, as the system writes it
    address,        // a web address
    flag,           // "True" or "False"
    switch01,       // "1" or "0"
    whole,          // a whole number within the key's range
    choice,         // one of a closed list (the key's choices)
    date,           // DD.MM.YYYY
    json_months,    // a JSON object from each month "01" to "12" to a period code
    json_list,      // a JSON list of texts
    aircraft_list,  // a JSON object from an aircraft's shown name to its plane id
};

// A value a closed list allows and the name the window shows for it (the same text where the
// window shows the value itself).
struct KeyChoice {
    std::string value;
    std::string shown;
};

struct SettingsKey {
    std::string_view section;  // SECTION_DEFAULT, SECTION_MISSION or MAP_SECTIONS
    std::string_view name;     // the key, or for a per-side key its prefix ("scenario_")
    bool per_side;             // one key per side: name + "allied" and name + "axis"
    KeyValue value;
    std::string_view meaning;  // a few words
    // For a choice: the allowed values, when they do not depend on the rest of the file.
    std::vector<KeyChoice> (*choices)() = nullptr;
    // For a choice whose values come from the rest of the file, and for texts: the values
    // allowed, in words.
    std::string_view allowed = {};
    // For a whole number: the numbers allowed, both ends included (none: any whole number).
    std::optional<DrawRange> range = {};
    // Taken when the file lacks the key; none when the key must be there.
    std::optional<int> fallback = {};

    // The key as the file spells it: the name, or for a per-side key the name of `side`'s key.
    std::string spelled(Side side) const { return per_side ? side_key(name, side) : std::string(name); }
    std::string_view spelled() const { return name; }  // a key that is not per side
};

namespace settings_keys {

std::vector<KeyChoice> maps();
std::vector<KeyChoice> game_types();
std::vector<KeyChoice> sides_flown();
std::vector<KeyChoice> scenarios();
std::vector<KeyChoice> flags();
std::vector<KeyChoice> switches();
std::vector<KeyChoice> theatres();
std::vector<KeyChoice> player_slots();
std::vector<KeyChoice> mission_times();
std::vector<KeyChoice> mission_winds();
std::vector<KeyChoice> mission_clouds();
std::vector<KeyChoice> start_locations();
std::vector<KeyChoice> fighter_skills();
std::vector<KeyChoice> intercept_chances();
std::vector<KeyChoice> plane_starts();
std::vector<KeyChoice> altitudes();
std::vector<KeyChoice> aaa_gunners();

// [DEFAULT]
inline constexpr SettingsKey IL2_PATH{SECTION_DEFAULT, "il2_path", false, KeyValue::path,
                                  "the game's main folder; missions go to its data folder"};
inline constexpr SettingsKey MISSION_NAME{SECTION_DEFAULT, "mission_name", false, KeyValue::text,
                                      "the name of the mission files written", nullptr,
                                      "a name that can be a file name (the rule of --name)"};
inline constexpr SettingsKey VERSION{SECTION_DEFAULT, "version", false, KeyValue::text,
                                 "this program's version, compared with the published one"};
inline constexpr SettingsKey VERSION_URL{SECTION_DEFAULT, "version_url", false, KeyValue::address,
                                     "where the window reads the published version"};
inline constexpr SettingsKey DOWNLOAD_URL{SECTION_DEFAULT, "download_url", false, KeyValue::address,
                                      "where the window sends the user for a newer version"};
inline constexpr SettingsKey TEMPLATE_PATH{SECTION_DEFAULT, "template_path", false, KeyValue::path,
                                       "the folder of the mission templates"};
inline constexpr SettingsKey CREATE_MSBIN{SECTION_DEFAULT, "create_msbin", false, KeyValue::switch01,
                                      "the window runs the game's resaver to write a .msbin", switches};
inline constexpr SettingsKey NO_MISSION{SECTION_DEFAULT, "no_mission", false, KeyValue::switch01,
                                    "the window deletes the .mission once the resaver wrote the .msbin",
                                    switches};
inline constexpr SettingsKey RESAVER_TIME_LIMIT{SECTION_DEFAULT, "resaver_time_limit", false, KeyValue::whole,
                                            "seconds the window lets the resaver run before it ends it",
                                                nullptr, {}, RESAVER_TIME_LIMITS, DEFAULT_RESAVER_TIME_LIMIT};

// [MISSION]
inline constexpr SettingsKey MAP{SECTION_MISSION, "map", false, KeyValue::choice, "the map flown", maps};
inline constexpr SettingsKey PERIOD{SECTION_MISSION, "period", false, KeyValue::choice,
                                "the front period: where the front lines and the airfields are", nullptr,
                                "a period code of the map (see its \"lines\"), or \"X\": by the mission "
                                "date; a code the map lacks counts as \"X\""};
inline constexpr SettingsKey GAME_TYPE{SECTION_MISSION, "game_type", false, KeyValue::choice,
                                   "single mission, cooperative or dogfight", game_types};
inline constexpr SettingsKey HISTORICAL{SECTION_MISSION, "historical", false, KeyValue::flag,
                                    "True: the aircraft menus hold the map's own lists; False: the Custom lists",
                                    flags};
inline constexpr SettingsKey ENEMY_OBJECTIVE_VISIBLE{SECTION_MISSION, "enemy_objective_visible", false, KeyValue::flag,
                                                 "each side's map shows the enemy's objective", flags};
inline constexpr SettingsKey AI_FLIGHTS{SECTION_MISSION, "ai_flights", false, KeyValue::flag,
                                    "AI flights of both sides fly besides the players", flags};
inline constexpr SettingsKey AI_BOMBERS{SECTION_MISSION, "ai_bombers", false, KeyValue::flag,
                                    "the AI traffic includes bombers", flags};
inline constexpr SettingsKey PLAYER_SLOT{SECTION_MISSION, "player_slot", false, KeyValue::choice,
                                     "the aircraft the player flies in a single mission", player_slots};
inline constexpr SettingsKey SIDE{SECTION_MISSION, "side", false, KeyValue::choice, "the side or sides people fly",
                              sides_flown};
inline constexpr SettingsKey WEATHER{SECTION_MISSION, "weather", false, KeyValue::whole,
                                 "0: weather drawn at random; any other number: the weather set below",
                                 nullptr, "a whole number"};
inline constexpr SettingsKey DATE{SECTION_MISSION, "date", false, KeyValue::date, "the mission date", nullptr,
                              "a date DD.MM.YYYY within the map's periods"};
inline constexpr SettingsKey MISSION_TIME{SECTION_MISSION, "mission_time", false, KeyValue::choice, "the time of day",
                                      mission_times};
inline constexpr SettingsKey MISSION_WIND{SECTION_MISSION, "mission_wind", false, KeyValue::choice,
                                      "the wind of the set weather", mission_winds};
inline constexpr SettingsKey MISSION_CLOUD{SECTION_MISSION, "mission_cloud", false, KeyValue::choice,
                                       "the clouds of the set weather", mission_clouds};
inline constexpr SettingsKey MISSION_RAIN{SECTION_MISSION, "mission_rain", false, KeyValue::flag,
                                      "rain or snow in the set weather", flags};

// [MISSION], one key per side ("_allied", "_axis")
inline constexpr SettingsKey COUNTRY{SECTION_MISSION, "country_", true, KeyValue::choice, "the country the side flies for",
                                 nullptr, "a country of the side in the map's theatre, as the window names it"};
inline constexpr SettingsKey SCENARIO{SECTION_MISSION, "scenario_", true, KeyValue::choice, "the side's task", scenarios};
inline constexpr SettingsKey FIGHTER_TYPE{SECTION_MISSION, "fighter_type_", true, KeyValue::choice,
                                      "the aircraft of the Red flight (fighters)", nullptr,
                                      "a name of the map's \"fighters_\" list, or \"Any\""};
inline constexpr SettingsKey ESCORT_TYPE{SECTION_MISSION, "escort_type_", true, KeyValue::choice,
                                     "the aircraft of the Blue flight on patrols (fighters)", nullptr,
                                     "a name of the map's \"fighters_\" list, or \"Any\""};
inline constexpr SettingsKey BOMBER_TYPE{SECTION_MISSION, "bomber_type_", true, KeyValue::choice,
                                     "the aircraft of the Blue flight on bombing", nullptr,
                                     "a name of the map's \"bombers_\" list, or \"Any\""};
inline constexpr SettingsKey ATTACKER_TYPE{SECTION_MISSION, "attacker_type_", true, KeyValue::choice,
                                       "the aircraft of the Blue flight on ground attack", nullptr,
                                       "a name of the map's \"attackers_\" list, or \"Any\""};
inline constexpr SettingsKey TRANSPORT_TYPE{SECTION_MISSION, "transport_type_", true, KeyValue::choice,
                                        "the aircraft of the Blue flight on transport", nullptr,
                                        "a name of the map's \"transports_\" list, or \"Any\""};
inline constexpr SettingsKey FIGHTER_COUNT{SECTION_MISSION, "fighter_count_", true, KeyValue::whole,
                                       "aircraft of the Red flight; 0 drops it", nullptr, {}, RED_FLIGHT_COUNTS};
inline constexpr SettingsKey ESCORT_COUNT{SECTION_MISSION, "escort_count_", true, KeyValue::whole,
                                      "aircraft of the Blue flight on patrols", nullptr, {}, BLUE_FLIGHT_COUNTS};
inline constexpr SettingsKey BOMBER_COUNT{SECTION_MISSION, "bomber_count_", true, KeyValue::whole,
                                      "aircraft of the Blue flight on strikes and transport", nullptr, {},
                                          BLUE_FLIGHT_COUNTS};
inline constexpr SettingsKey START_LOCATION{SECTION_MISSION, "start_location_", true, KeyValue::choice,
                                        "how far behind the front the side's airfield lies", start_locations};
inline constexpr SettingsKey FIGHTER_SKILL{SECTION_MISSION, "fighter_skill_", true, KeyValue::choice,
                                       "the skill of the side's AI pilots", fighter_skills};
inline constexpr SettingsKey MISSION_TARGET{SECTION_MISSION, "mission_target_", true, KeyValue::choice,
                                        "the side's objective", nullptr,
                                        "a name of the map's \"targets_aircraft\" or \"targets_transports\" "
                                        "list, or \"any target\""};
inline constexpr SettingsKey INTERCEPT_CHANCE{SECTION_MISSION, "intercept_chance_", true, KeyValue::choice,
                                          "enemy air activity the side meets", intercept_chances};
inline constexpr SettingsKey PLANE_START{SECTION_MISSION, "plane_start_", true, KeyValue::choice,
                                     "where the side's flights start", plane_starts};
inline constexpr SettingsKey PLANE_ALTITUDE{SECTION_MISSION, "plane_altitude_", true, KeyValue::choice,
                                        "the side's altitude over the target", altitudes};
inline constexpr SettingsKey AAA_GUNNERS{SECTION_MISSION, "aaa_gunners_", true, KeyValue::choice,
                                     "how dangerous the enemy's AA guns are", aaa_gunners};

// Each map's section
inline constexpr SettingsKey TEMPLATE{MAP_SECTIONS, "template", false, KeyValue::text,
                                  "the name of the map's template files"};
inline constexpr SettingsKey THEATRE{MAP_SECTIONS, "theatre", false, KeyValue::choice,
                                 "the war the map belongs to; it chooses the country menus", theatres};
inline constexpr SettingsKey LINES{MAP_SECTIONS, "lines", false, KeyValue::json_months,
                               "the front period of each month, for period \"X\""};
inline constexpr SettingsKey TARGETS_AIRCRAFT{MAP_SECTIONS, "targets_aircraft", false, KeyValue::json_list,
                                          "the objectives of fighters, bombers and attackers"};
inline constexpr SettingsKey TARGETS_TRANSPORTS{MAP_SECTIONS, "targets_transports", false, KeyValue::json_list,
                                            "the objectives of transports"};
inline constexpr SettingsKey FIGHTERS{MAP_AND_CUSTOM_SECTIONS, "fighters_", true, KeyValue::aircraft_list,
                                  "the side's fighters on the map"};
inline constexpr SettingsKey BOMBERS{MAP_AND_CUSTOM_SECTIONS, "bombers_", true, KeyValue::aircraft_list,
                                 "the side's bombers on the map"};
inline constexpr SettingsKey ATTACKERS{MAP_AND_CUSTOM_SECTIONS, "attackers_", true, KeyValue::aircraft_list,
                                   "the side's ground attack aircraft on the map"};
inline constexpr SettingsKey TRANSPORTS{MAP_AND_CUSTOM_SECTIONS, "transports_", true, KeyValue::aircraft_list,
                                    "the side's transport aircraft on the map"};

}  // namespace settings_keys

// Every key in the order the shipped settings file holds them.
std::span<const SettingsKey* const> all_settings_keys();

// The key spelled `spelled` (any case) in `section` ("DEFAULT", "MISSION" or a map's name), with
// the side a per-side key names; null when no key is spelled so.
struct KeyInSection {
    const SettingsKey* key = nullptr;
    Side side = Side::allied;
};
KeyInSection find_settings_key(std::string_view section, std::string_view spelled);

// The values a closed list allows, as refusals name them: "v1", "v2" (shown name), ...; empty for
// a key without a closed list.
std::string allowed_choices(const SettingsKey& key);

// `value` as the settings file holds it for `key`: a closed list's value also by the name the
// window shows, a flag also as "true" or "false", all in any case; a whole number is checked
// against its range. Values whose list depends on the rest of the file (a country, an aircraft,
// a target, a period) pass as given and are checked where the file is read. Anything else throws
// GenerationError in the one refusal form, naming `source` ("--set scenario_axis").
std::string accepted_value(const SettingsKey& key, std::string_view value, std::string_view source);

}  // namespace sortiemill
