// The settings file shipped beside the program is what a first-time user starts from: every key the
// front end and the generator read must be there, in a form they accept, for every map.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ai_traffic_tables.h"
#include "data/ground_defence_tables.h"
#include "data/maps.h"
#include "data/objective_tables.h"
#include "data/planes.h"
#include "data/player_flight_tables.h"
#include "data/settings.h"
#include "data/settings_keys.h"
#include "data/start_position_tables.h"
#include "data/weather_tables.h"
#include "support/test_paths.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

constexpr std::array<std::string_view, 2> SIDES{"allied", "axis"};

// The eight aircraft list keys, as the key table spells them.
std::vector<std::string> aircraft_list_keys() {
    // Taken from the key table, not typed out, so a new aircraft list key joins both tests that
    // walk these lists. A key counts when its value kind is aircraft_list, and it is spelled once
    // for each side.
    std::vector<std::string> keys;
    for (const SettingsKey* key : all_settings_keys())
        if (key->value == KeyValue::aircraft_list)
            for (const Side side : BOTH_SIDES) keys.push_back(key->spelled(side));
    return keys;
}

struct ExpectedTheatre {
    std::string_view map;
    std::string_view theatre;
};
// A map added to MAPS needs a row here too; the map test stops at a map it cannot find in this
// table.
constexpr std::array<ExpectedTheatre, 5> THEATRES{{{"Moscow", "WW2_EAST"},
                                                   {"Stalingrad", "WW2_EAST"},
                                                   {"Kuban", "WW2_EAST"},
                                                   {"Rhineland", "WW2_WEST"},
                                                   {"Arras", "WW1"}}};

// The objective types that only serve the patrol and transport scenarios.
constexpr std::array<std::string_view, 3> NOT_AIRCRAFT_TARGETS{"patrol", "resupply", "rescue"};

// The file is read on the first call and then shared by the tests, which see it as const. If
// reading throws, the static stays uninitialised and the next call tries again, so each test that
// asks reports the failure itself.
const Settings& shipped() {
    static const Settings settings = Settings::read(test::source_dir() / "config.ini");
    return settings;
}

// Gives the raw section, without the fallback to [DEFAULT] that Settings::text applies; null when
// no section has exactly this name. The pointer stays valid between tests because shipped() keeps
// its settings until the program ends.
const IniFile::Section* section_named(std::string_view name) {
    for (const IniFile::Section& section : shipped().file().sections())
        if (section.name() == name) return &section;
    return nullptr;
}

template <typename Table>
bool table_has(const Table& table, std::string_view name) {
    return std::any_of(std::begin(table), std::end(table), [&](const auto& row) { return row.name == name; });
}

bool contains(const std::vector<std::string>& list, std::string_view item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The mission keys hold aircraft by display name, while the lists map names to ids, so the names
// are taken from the entries. A malformed list throws out of here.
std::vector<std::string> display_names(std::string_view section, std::string_view key) {
    std::vector<std::string> names;
    for (auto& [name, id] : shipped().aircraft_entries(section, key)) names.push_back(name);
    return names;
}

// The key table and the shipped file agree both ways: every key of the table stands in each
// section it belongs to, and every entry of the file is a key of the table.
TEST(ShippedConfigTest, EveryKeyOfTheTableStandsInItsOwnSectionAndNoOther) {
    std::vector<std::string> sections{std::string(SECTION_DEFAULT), std::string(SECTION_MISSION),
                                      std::string(SECTION_CUSTOM)};
    for (const MapInfo& map : MAPS) sections.emplace_back(map.name);
    for (const std::string& name : sections) {
        SCOPED_TRACE("section [" + name + "]");
        const IniFile::Section* section = section_named(name);
        ASSERT_NE(section, nullptr);
        for (const SettingsKey* key : all_settings_keys()) {
            // Three ways to belong: the key names this very section, it stands in maps and
            // [Custom], or it stands in maps alone. A map is recognised as whatever is not one of
            // the three fixed sections. bombers_axis, for one, is expected in [Kuban] and in
            // [Custom], but not in [MISSION].
            const bool belongs = key->section == name ||
                                 (key->section == MAP_AND_CUSTOM_SECTIONS && name != SECTION_DEFAULT &&
                                  name != SECTION_MISSION) ||
                                 (key->section == MAP_SECTIONS && name != SECTION_DEFAULT &&
                                  name != SECTION_MISSION && name != SECTION_CUSTOM);
            if (!belongs) continue;
            // Looked up in the section itself: a key that only DEFAULT holds would be read from there.
            for (const Side side : BOTH_SIDES)
                EXPECT_NE(section->find(key->spelled(side)), nullptr) << "key " << key->spelled(side);
        }
        // The other direction: the lookup takes the section along, so a misspelled key and a known
        // key in the wrong section both come back null.
        for (const IniFile::Entry& entry : section->entries())
            EXPECT_NE(find_settings_key(name, entry.key).key, nullptr) << "key " << entry.key << " is not in the table";
    }
}

TEST(ShippedConfigTest, DefaultSectionStartsWithoutGameFolderOrResaver) {
    const Settings& s = shipped();
    EXPECT_EQ(s.text("DEFAULT", "il2_path"), "");
    EXPECT_FALSE(s.text("DEFAULT", "mission_name").empty());
    EXPECT_NO_THROW(parse_decimal(s.text("DEFAULT", "version"), "version"));
    EXPECT_THAT(s.text("DEFAULT", "template_path"), testing::EndsWith("\\"));
    EXPECT_THAT(s.text("DEFAULT", "version_url"), testing::StartsWith("https://"));
    EXPECT_THAT(s.text("DEFAULT", "download_url"), testing::StartsWith("https://"));
    EXPECT_EQ(s.text("DEFAULT", "create_msbin"), "0");
    EXPECT_EQ(s.text("DEFAULT", "no_mission"), "0");
    // Calling whole_in with the key itself would answer a missing line with this same default and
    // hide the gap. With 0 passed as the fallback, a missing line reads as 0 instead.
    EXPECT_EQ(s.whole_in_or("DEFAULT", settings_keys::RESAVER_TIME_LIMIT.name, RESAVER_TIME_LIMITS, 0), DEFAULT_RESAVER_TIME_LIMIT);
}

TEST(ShippedConfigTest, EveryAircraftListNamesCatalogueRowsByTheirDisplayNames) {
    std::vector<std::string> sections{"Custom"};
    for (const MapInfo& map : MAPS) sections.emplace_back(map.name);
    std::set<std::string> in_custom;
    for (const std::string& section : sections) {
        for (const std::string& key : aircraft_list_keys()) {
            SCOPED_TRACE("[" + section + "] " + std::string(key));
            std::vector<std::pair<std::string, std::string>> entries;
            // ASSERT, because entries would stay empty after a throw and the loop below would pass
            // without checking anything.
            ASSERT_NO_THROW(entries = shipped().aircraft_entries(section, key));
            for (const auto& [name, id] : entries) {
                // Name and id are checked as a pair: an unknown name gives nullopt, and a known
                // name with another aircraft's id differs as well.
                EXPECT_EQ(plane_index(name), std::optional<std::string_view>(id)) << name;
                if (section == "Custom") in_custom.insert(id);
            }
        }
    }
    // Each catalogue aircraft must stand in at least one [Custom] list, whichever side or role
    // that is, so a new row in PLANES needs an entry in the shipped file too.
    for (const PlaneRow& plane : PLANES) EXPECT_TRUE(in_custom.contains(std::string(plane.id))) << plane.id;
}

TEST(ShippedConfigTest, EveryMapHasItsSectionWithPeriodsTargetsAndAircraft) {
    const Settings& s = shipped();
    for (const MapInfo& map : MAPS) {
        const std::string name(map.name);
        SCOPED_TRACE("[" + name + "]");
        EXPECT_FALSE(s.text(name, "template").empty());

        const auto theatre = std::find_if(THEATRES.begin(), THEATRES.end(), [&](const auto& t) { return t.map == name; });
        ASSERT_NE(theatre, THEATRES.end());
        EXPECT_EQ(s.text(name, "theatre"), theatre->theatre);

        std::vector<std::pair<std::string, std::string>> lines;
        ASSERT_NO_THROW(lines = s.lines(name));  // also requires each month "01" to "12"
        EXPECT_EQ(lines.size(), 12U);
        for (const auto& [month, code] : lines) {
            EXPECT_NE(code, PERIOD_BY_DATE) << "month " << month;
            EXPECT_NE(find_period(map, code), nullptr) << "month " << month << " names period " << code;
        }

        // A dogfight draws three types after both sides' configured targets left the list.
        const std::vector<std::string> targets = s.json_list(name, "targets_aircraft");
        // With 3 to draw and one target taken by each side, the list needs 5 types. The next check
        // rules out repeats, which would fill the count without adding a choice.
        EXPECT_GE(targets.size(), static_cast<std::size_t>(OBJECTIVES_PER_SIDE_DOGFIGHT + 2));
        EXPECT_EQ(std::set<std::string>(targets.begin(), targets.end()).size(), targets.size());
        for (const std::string& type : targets) {
            EXPECT_NE(find_objective_description(type), nullptr) << type;
            // Having a description is not enough here: a type that serves patrols or transports
            // must stay out of this list, though targets_transports may hold it.
            EXPECT_EQ(std::count(NOT_AIRCRAFT_TARGETS.begin(), NOT_AIRCRAFT_TARGETS.end(), type), 0) << type;
        }
        const std::vector<std::string> transports = s.json_list(name, "targets_transports");
        for (const std::string& type : transports) EXPECT_NE(find_objective_description(type), nullptr) << type;

        for (const std::string& key : aircraft_list_keys()) {
            // Transport lists may be empty on a map without the transport scenario; the other
            // aircraft lists are needed on every map.
            const bool needed = !key.starts_with("transports") || offers_scenario(map, Scenario::transport);
            if (needed) {
                EXPECT_FALSE(s.aircraft_list(name, key).empty()) << key;
            }
        }
        if (offers_scenario(map, Scenario::transport)) {
            EXPECT_FALSE(transports.empty());
        }
    }
}

TEST(ShippedConfigTest, MissionValuesHaveTheirAllowedForms) {
    const Settings& s = shipped();
    const std::string map_name = s.text("MISSION", "map");
    const MapInfo* map = find_map(map_name);
    ASSERT_NE(map, nullptr) << map_name;
    EXPECT_NO_THROW(s.one_of("MISSION", "period", std::array<std::string_view, 4>{"A", "B", "C", "X"}));
    EXPECT_NO_THROW(s.choice("MISSION", "game_type", GAME_TYPES));
    for (const std::string_view key : {"historical", "enemy_objective_visible", "ai_flights", "ai_bombers", "mission_rain"})
        EXPECT_NO_THROW(s.flag("MISSION", key)) << key;
    EXPECT_NO_THROW(s.choice("MISSION", "player_slot", PLAYER_SLOTS));
    EXPECT_NO_THROW(s.choice("MISSION", "side", SIDES_FLOWN));
    EXPECT_NO_THROW(s.whole("MISSION", "weather"));
    EXPECT_TRUE(table_has(MISSION_TIMES, s.text("MISSION", "mission_time")));
    EXPECT_TRUE(table_has(MISSION_WINDS, s.text("MISSION", "mission_wind")));
    EXPECT_TRUE(table_has(MISSION_CLOUDS, s.text("MISSION", "mission_cloud")));

    const std::string& date = s.text("MISSION", "date");
    // The length is settled first so that the substr calls below stay inside the text.
    ASSERT_EQ(date.size(), 10U) << date;
    // In a date such as 19.11.1942 the dots stand at 2 and 5; a dot anywhere else fails too. That
    // leaves the day at 0 and the month at 3, two characters each.
    for (std::size_t i = 0; i < date.size(); ++i)
        EXPECT_EQ(date[i] == '.', i == 2 || i == 5) << date;
    const long long day = parse_whole(date.substr(0, 2), "day");
    const long long month = parse_whole(date.substr(3, 2), "month");
    EXPECT_TRUE(day >= 1 && day <= 31) << date;
    EXPECT_TRUE(month >= 1 && month <= 12) << date;

    const std::string theatre = s.text(map_name, "theatre");
    // Historical missions choose aircraft from the map's own section, others from [Custom]. The
    // targets below come from the map's section in both cases.
    const std::string lists = s.text("MISSION", "historical") == "True" ? map_name : "Custom";
    const std::vector<std::string> targets = s.json_list(map_name, "targets_aircraft");
    const std::vector<std::string> transport_targets = s.json_list(map_name, "targets_transports");
    struct Choice {
        std::string_view prefix;
        std::string_view list;
    };
    // Each mission key prefix goes with the list its value must come from; fighters and escorts
    // share the fighter list. The side is added to both, so escort_type_axis is checked against
    // fighters_axis.
    constexpr std::array<Choice, 5> CHOICES{{{"fighter_type_", "fighters_"},
                                             {"escort_type_", "fighters_"},
                                             {"bomber_type_", "bombers_"},
                                             {"attacker_type_", "attackers_"},
                                             {"transport_type_", "transports_"}}};
    for (const std::string_view side : SIDES) {
        SCOPED_TRACE("side " + std::string(side));
        const auto key = [&](std::string_view prefix) { return std::string(prefix) + std::string(side); };
        EXPECT_TRUE(country_code(side, theatre, s.text("MISSION", key("country_"))).has_value());
        const long long scenario = s.whole("MISSION", key("scenario_"));
        // find_scenario gives an empty optional for an unknown number; testing offered first keeps
        // it from being dereferenced then.
        const std::optional<Scenario> offered = find_scenario(scenario);
        EXPECT_TRUE(offered && offers_scenario(*map, *offered)) << scenario;
        for (const Choice& choice : CHOICES) {
            const std::string& aircraft = s.text("MISSION", key(choice.prefix));
            // The literal Any passes without being in the list; another text must be a display
            // name from it.
            if (aircraft != "Any") {
                EXPECT_TRUE(contains(display_names(lists, key(choice.list)), aircraft)) << key(choice.prefix);
            }
        }
        // The ranges go by the kind of flight, not by side: fighters are held to RED_FLIGHT_COUNTS
        // and escorts and bombers to BLUE_FLIGHT_COUNTS, for allied and axis alike.
        EXPECT_NO_THROW(s.whole_in("MISSION", key("fighter_count_"), RED_FLIGHT_COUNTS));
        for (const std::string_view prefix : {"escort_count_", "bomber_count_"})
            EXPECT_NO_THROW(s.whole_in("MISSION", key(prefix), BLUE_FLIGHT_COUNTS));
        EXPECT_TRUE(table_has(START_LOCATIONS, s.text("MISSION", key("start_location_"))));
        EXPECT_TRUE(table_has(FIGHTER_SKILLS, s.text("MISSION", key("fighter_skill_"))));
        EXPECT_TRUE(table_has(INTERCEPT_CHANCES, s.text("MISSION", key("intercept_chance_"))));
        EXPECT_TRUE(table_has(PLANE_STARTS, s.text("MISSION", key("plane_start_"))));
        EXPECT_TRUE(table_has(ALTITUDE_BASES, s.text("MISSION", key("plane_altitude_"))));
        EXPECT_TRUE(table_has(AAA_GUNNER_LEVELS, s.text("MISSION", key("aaa_gunners_"))));

        // A transport sortie aims at a transport target, every other sortie at a target of the map.
        const std::string& target = s.text("MISSION", key("mission_target_"));
        // 5 is the settings number of the transport scenario. ANY_TARGET is accepted for the other
        // scenarios, while a transport's target must come from the map's transport list.
        if (scenario == 5) {
            EXPECT_TRUE(contains(transport_targets, target)) << target;
        } else {
            EXPECT_TRUE(target == ANY_TARGET || contains(targets, target)) << target;
        }
    }
}

}  // namespace
}  // namespace sortiemill
