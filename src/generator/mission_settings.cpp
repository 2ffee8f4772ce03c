/*
 * Copies the request's settings into GenerationState and throws GenerationError for checked values
 * that do not fit the built-in tables. The functions build on each other through the state: the
 * map set by read_mission_choices is the key for the aircraft lists, the war check and the period,
 * and the month set by read_mission_date picks the period when that goes by the date. So the map
 * comes first, then the date, then resolve_period; the aircraft lists need only the map.
 */
#include "generator/mission_settings.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <cctype>
#include <ostream>

#include "data/ini.h"
#include "data/maps.h"
#include "data/planes.h"
#include "generator/weather.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

// The plane ids of one aircraft list; every id must be a row of the aircraft catalogue.
std::vector<std::string> read_aircraft_list(const Settings& settings, const KeyAt& key) {
    auto ids = settings.aircraft_list(key);
    // An empty list passes; the first id without a catalogue row ends the reading and is named in
    // the message.
    for (const auto& id : ids)
        if (!find_plane(id))
            throw GenerationError(
                refusal("an entry of " + settings.describe(key), id, "the plane ids of the aircraft catalogue"));
    return ids;
}

// Checks the form only: ten characters, dots at offsets 2 and 5, digits elsewhere. "31.02.1942"
// passes here and is left to checked_date() in read_mission_date.
bool is_date(std::string_view date) {
    if (date.size() != 10 || date[2] != '.' || date[5] != '.') return false;
    // The lambda counts its own calls to know its offset. The cast keeps isdigit() defined for
    // bytes above 127, which are negative where char is signed.
    return std::all_of(date.begin(), date.end(), [i = 0](char c) mutable {
        const int at = i++;
        return at == 2 || at == 5 || std::isdigit(static_cast<unsigned char>(c));
    });
}

}  // namespace

void read_aircraft_lists(GenerationState& state) {
    const Settings& settings = state.settings;
    struct ListKeys {
        const SettingsKey& key;
        PerSide<std::vector<std::string>> GenerationState::*map_list;
        PerSide<std::vector<std::string>> GenerationState::*custom_list;
    };
    // Four keys, two sides and two sections (the map's and SECTION_CUSTOM) make sixteen lists. The
    // member pointers let one loop fill them all, so a further kind of aircraft takes a row here
    // and its two state fields.
    static constexpr ListKeys lists[] = {
        {settings_keys::FIGHTERS, &GenerationState::fighters_all, &GenerationState::fighters_all_custom},
        {settings_keys::BOMBERS, &GenerationState::bombers_all, &GenerationState::bombers_all_custom},
        {settings_keys::ATTACKERS, &GenerationState::attackers_all, &GenerationState::attackers_all_custom},
        {settings_keys::TRANSPORTS, &GenerationState::transports_all, &GenerationState::transports_all_custom},
    };
    for (const auto& list : lists) {
        for (Side side : BOTH_SIDES) {
            (state.*list.map_list)[side] = read_aircraft_list(settings, {list.key, state.mission_map, side});
            (state.*list.custom_list)[side] = read_aircraft_list(settings, {list.key, SECTION_CUSTOM, side});
        }
    }
}

void read_mission_settings(GenerationState& state) {
    // The choices go first because the lists are looked up under state.mission_map.
    read_mission_choices(state);
    read_aircraft_lists(state);
}

void read_mission_choices(GenerationState& state) {
    const Settings& settings = state.settings;
    state.il2_path = settings.text(settings_keys::IL2_PATH);
    state.mission_map = settings.text(settings_keys::MAP);
    // Checked before the map's name serves as a key below, so that a mistyped map is refused under
    // its own setting.
    if (!find_map(state.mission_map))
        throw GenerationError(refusal(settings.describe(settings_keys::MAP), state.mission_map,
                                      allowed_choices(settings_keys::MAP)));
    state.template_name = settings.text({settings_keys::TEMPLATE, state.mission_map});
    state.game_type = settings.choice(settings_keys::GAME_TYPE, GAME_TYPES).value;
    state.enemy_objective_visible = settings.flag(settings_keys::ENEMY_OBJECTIVE_VISIBLE);
    state.player_slot = settings.text(settings_keys::PLAYER_SLOT);
    state.historical = settings.is_true(settings_keys::HISTORICAL);
    state.ai_flights = settings.is_true(settings_keys::AI_FLIGHTS);
    state.ai_bombers = settings.is_true(settings_keys::AI_BOMBERS);
    // A working copy that shrinks: choose_objective_types() erases a configured target from it,
    // and both sides draw from what is left.
    state.objective_types_map = settings.json_list({settings_keys::TARGETS_AIRCRAFT, state.mission_map});
    for (Side side : BOTH_SIDES) {
        state.plane_start[side] = settings.text({settings_keys::PLANE_START, side});
        state.plane_altitude[side] = settings.text({settings_keys::PLANE_ALTITUDE, side});
    }
    state.mission_path = std::string(game_type_info(state.game_type).output_folder);
}

void read_mission_date(GenerationState& state, const std::string& date_argument, const std::string& argument_source) {
    state.season = "summer";
    // An empty argument means that the settings' date counts. The source follows the same test, so
    // a refusal names the place the date came from.
    state.date = date_argument.empty() ? state.settings.text(settings_keys::DATE) : date_argument;
    const std::string source =
        date_argument.empty() ? state.settings.describe(settings_keys::DATE) : argument_source;
    constexpr std::string_view allowed = "a date dd.mm.yyyy that exists";
    if (!is_date(state.date)) throw GenerationError(refusal(source, state.date, allowed));
    // Cutting by position relies on the form check above. "05.11.1942" gives month "11" and day
    // "05", kept as text with the leading zero because resolve_period() compares the month as
    // text.
    state.month = state.date.substr(3, 2);
    state.day = state.date.substr(0, 2);
    // Every path checks the day and month, the night times too, whose clock time needs no date.
    try {
        // Called for its exception only, which is thrown again with the source and the whole date
        // in front.
        checked_date(state.month, state.day);
    } catch (const GenerationError& error) {
        throw GenerationError(refusal(source, state.date, std::string(allowed) + "; " + error.what()));
    }
    // A map shows its own war only.
    const MapInfo& map = require_map(state.mission_map);
    const YearMonth month{static_cast<int>(parse_whole(state.date.substr(6, 4), "year of the date")),
                          static_cast<int>(parse_whole(state.month, "month of the date"))};
    if (!in_war(map, month)) throw GenerationError(refusal(source, state.date, describe_war(map)));
}

// Needs mission_map and month in the state. A code the map has, other than PERIOD_BY_DATE, stands
// whatever the date says.
void resolve_period(GenerationState& state) {
    const Settings& settings = state.settings;
    const MapInfo& map = require_map(state.mission_map);
    state.theatre = settings.one_of({settings_keys::THEATRE, state.mission_map}, THEATRES);
    const auto lines = settings.lines(state.mission_map);
    state.period = settings.text(settings_keys::PERIOD);
    if (!find_period(map, state.period)) {
        // A code the map lacks counts as "by the mission date"; said, so that a typing error shows.
        state.out << "note: " << settings.describe(settings_keys::PERIOD) << " has the value "
                  << in_quotes(state.period) << ", which " << state.mission_map << " lacks; taken as "
                  << in_quotes(PERIOD_BY_DATE) << " (by the mission date)\n";
        state.period = std::string(PERIOD_BY_DATE);
    }
    if (state.period == PERIOD_BY_DATE) {
        // The texts must match exactly: an entry "9" would not serve month "09". The first entry
        // for a month wins.
        const auto month = std::find_if(lines.begin(), lines.end(),
                                        [&](const auto& entry) { return entry.first == state.month; });
        if (month == lines.end())
            throw GenerationError(settings.describe({settings_keys::LINES, state.mission_map}) + " has no period for month " +
                                  in_quotes(state.month));
        state.period = month->second;
    }
    state.out << "Theatre: " << state.theatre << "\n"
              << "Period: " << state.period << "\n"
              << "Game type: " << game_type_name(state.game_type) << "\n";
}

}  // namespace sortiemill
