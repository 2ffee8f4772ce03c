/*
 * Turns the vocabulary tables into lists of value and shown name, and gathers the settings keys
 * into one array that lookup and checking share. The key table holds pointers to these list
 * builders, so a key's choices are built afresh at each call. A caller that has a section and a
 * spelling gets the key and its side from find_settings_key, then passes the key to accepted_value
 * to turn outside text into what the file holds. When a closed list lacks the text,
 * allowed_choices words the refusal.
 */
#include "data/settings_keys.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "data/maps.h"
#include "data/scenarios.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "data/ini.h"

namespace sortiemill {
namespace settings_keys {
namespace {

// Rows whose spelling is what the window shows.
template <typename Table>
std::vector<KeyChoice> shown_as_spelled(const Table& table) {
    // Value and shown name come out equal, which makes allowed_choices leave out the bracketed
    // name.
    std::vector<KeyChoice> choices;
    for (const auto& row : table) choices.push_back({std::string(row.name), std::string(row.name)});
    return choices;
}

// Rows that the window shows on a button of their own.
template <typename Table>
std::vector<KeyChoice> shown_on_buttons(const Table& table) {
    std::vector<KeyChoice> choices;
    for (const auto& row : table) choices.push_back({std::string(row.name), std::string(row.button)});
    return choices;
}

}  // namespace

std::vector<KeyChoice> maps() { return shown_as_spelled(MAPS); }
std::vector<KeyChoice> game_types() { return shown_on_buttons(GAME_TYPES); }
std::vector<KeyChoice> sides_flown() { return shown_on_buttons(SIDES_FLOWN); }
std::vector<KeyChoice> scenarios() {
    // The code in decimal is the value and the name is only shown, so accepted_value takes either
    // but returns the code.
    std::vector<KeyChoice> choices;
    for (const ScenarioInfo& scenario : SCENARIOS)
        choices.push_back({std::to_string(scenario.code), std::string(scenario.name)});
    return choices;
}
std::vector<KeyChoice> flags() { return shown_as_spelled(FLAGS); }
std::vector<KeyChoice> switches() {
    // The labels go by position: the first row of SWITCHES must be the one that means on.
    // Reordering that table would still compile and swap the two.
    return {{std::string(SWITCHES[0].name), "on"}, {std::string(SWITCHES[1].name), "off"}};
}
std::vector<KeyChoice> theatres() {
    std::vector<KeyChoice> choices;
    for (const std::string_view theatre : THEATRES) choices.push_back({std::string(theatre), std::string(theatre)});
    return choices;
}
std::vector<KeyChoice> player_slots() { return shown_as_spelled(PLAYER_SLOTS); }
std::vector<KeyChoice> mission_times() { return shown_as_spelled(MISSION_TIMES); }
std::vector<KeyChoice> mission_winds() { return shown_as_spelled(MISSION_WINDS); }
std::vector<KeyChoice> mission_clouds() { return shown_as_spelled(MISSION_CLOUDS); }
std::vector<KeyChoice> start_locations() { return shown_as_spelled(START_LOCATIONS); }
std::vector<KeyChoice> fighter_skills() { return shown_as_spelled(FIGHTER_SKILLS); }
std::vector<KeyChoice> intercept_chances() { return shown_as_spelled(INTERCEPT_CHANCES); }
std::vector<KeyChoice> plane_starts() { return shown_as_spelled(PLANE_STARTS); }
std::vector<KeyChoice> altitudes() { return shown_as_spelled(ALTITUDE_BASES); }
std::vector<KeyChoice> aaa_gunners() { return shown_as_spelled(AAA_GUNNER_LEVELS); }

}  // namespace settings_keys

std::span<const SettingsKey* const> all_settings_keys() {
    using namespace settings_keys;
    // Static because the returned span only points at the array. The length is deduced, so a key
    // left out here still compiles, but find_settings_key no longer finds it.
    static const std::array keys{
        &IL2_PATH,       &MISSION_NAME,     &VERSION,        &VERSION_URL,
        &DOWNLOAD_URL,   &TEMPLATE_PATH,    &CREATE_MSBIN,   &NO_MISSION,
        &RESAVER_TIME_LIMIT,
        &MAP,            &PERIOD,           &GAME_TYPE,      &HISTORICAL,
        &ENEMY_OBJECTIVE_VISIBLE,           &AI_FLIGHTS,     &AI_BOMBERS,
        &PLAYER_SLOT,    &SIDE,             &WEATHER,        &DATE,
        &MISSION_TIME,   &MISSION_WIND,     &MISSION_CLOUD,  &MISSION_RAIN,
        &COUNTRY,        &SCENARIO,         &FIGHTER_TYPE,   &ESCORT_TYPE,
        &BOMBER_TYPE,    &ATTACKER_TYPE,    &TRANSPORT_TYPE, &FIGHTER_COUNT,
        &ESCORT_COUNT,   &BOMBER_COUNT,     &START_LOCATION, &FIGHTER_SKILL,
        &MISSION_TARGET, &INTERCEPT_CHANCE, &PLANE_START,    &PLANE_ALTITUDE,
        &AAA_GUNNERS,
        &TEMPLATE,       &THEATRE,          &LINES,          &TARGETS_AIRCRAFT,
        &TARGETS_TRANSPORTS,                &FIGHTERS,       &BOMBERS,
        &ATTACKERS,      &TRANSPORTS,
    };
    return keys;
}

KeyInSection find_settings_key(std::string_view section, std::string_view spelled) {
    // Only the key is lowered; the section must match exactly. Names in the key table must
    // therefore be lower case themselves, or they could never match.
    const std::string wanted = lower_case(spelled);
    const bool mission = section == SECTION_MISSION;
    const bool defaults = section == SECTION_DEFAULT;
    const bool custom = section == SECTION_CUSTOM;
    for (const SettingsKey* key : all_settings_keys()) {
        // Map sections are recognised by exclusion: a name that is not one of the three fixed ones
        // counts as a map, without a look at MAPS. The last case differs only in letting Custom
        // through.
        const bool here = key->section == SECTION_DEFAULT   ? defaults
                          : key->section == SECTION_MISSION ? mission
                          : key->section == MAP_SECTIONS    ? !mission && !defaults && !custom
                                                            : !mission && !defaults;
        if (!here) continue;
        // "Scenario_AXIS" in MISSION becomes "scenario_axis" and matches on the axis turn. A key
        // without sides matches on the first turn, so the side returned with it carries no
        // meaning.
        for (const Side side : BOTH_SIDES)
            if (key->spelled(side) == wanted) return {key, side};
    }
    return {};
}

std::string allowed_choices(const SettingsKey& key) {
    std::string allowed;
    if (key.choices == nullptr) return allowed;
    for (const KeyChoice& choice : key.choices()) {
        // The rows {a, a} and {b, B} give "a", "b" (B).
        allowed += (allowed.empty() ? "" : ", ") + in_quotes(choice.value);
        if (choice.shown != choice.value) allowed += " (" + choice.shown + ")";
    }
    return allowed;
}

std::string accepted_value(const SettingsKey& key, std::string_view value, std::string_view source) {
    const std::string wanted = lower_case(value);
    if (key.choices != nullptr) {
        // Returning the row's value rather than the input restores the file's spelling, so "true"
        // becomes "True". The first matching row wins.
        for (const KeyChoice& choice : key.choices())
            if (lower_case(choice.value) == wanted || lower_case(choice.shown) == wanted) return choice.value;
        throw GenerationError(refusal(source, value, allowed_choices(key)));
    }
    if (key.value == KeyValue::whole) {
        long long number = 0;
        const auto [end, fault] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The end check refuses "12abc", where parsing stops after 12; the fault check refuses
        // numbers too large for long long. Leading spaces and a plus sign fail too, as from_chars
        // skips neither.
        const bool whole = !value.empty() && fault == std::errc() && end == value.data() + value.size();
        // Tested before the plain check below, so that malformed text for a key with a range is
        // also answered with the range.
        if (key.range && (!whole || number < key.range->low || number > key.range->high))
            throw GenerationError(refusal(source, value, std::to_string(key.range->low) + " to " +
                                                             std::to_string(key.range->high)));
        if (!whole) throw GenerationError(refusal(source, value, "a whole number"));
    }
    // A whole number goes back as typed, not reformatted: "007" stays "007".
    return std::string(value);
}

}  // namespace sortiemill
