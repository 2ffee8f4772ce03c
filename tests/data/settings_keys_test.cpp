// The key table is the one place a settings key is spelled: every key it names must survive being
// written and read back with every value it allows, and looking a spelled key up must find the row
// (and the side) it came from, in the sections it belongs to only.

#include <gtest/gtest.h>

#include <string>

#include "data/ini.h"
#include "data/maps.h"
#include "data/settings_keys.h"
#include "support/test_paths.h"

namespace sortiemill {
namespace {

// A section the key stands in, for writing it.
std::string a_section_of(const SettingsKey& key) {
    if (key.section == MAP_SECTIONS || key.section == MAP_AND_CUSTOM_SECTIONS) return std::string(MAPS[0].name);
    return std::string(key.section);
}

TEST(SettingsKeysTest, EveryKeyWithEveryValueItAllowsIsReadBackAsWritten) {
    IniFile file = IniFile::read(test::source_dir() / "config.ini");
    int written = 0;
    for (const SettingsKey* key : all_settings_keys()) {
        std::vector<std::string> values{"kept as written"};
        if (key->choices != nullptr) {
            values.clear();
            for (const KeyChoice& choice : key->choices()) values.push_back(choice.value);
        }
        for (const Side side : BOTH_SIDES) {
            for (const std::string& value : values) {
                SCOPED_TRACE(key->spelled(side) + " = " + value);
                file.set(a_section_of(*key), key->spelled(side), value);
                const IniFile read = IniFile::parse(file.to_text());
                const std::string* back = read.find(a_section_of(*key), key->spelled(side));
                ASSERT_NE(back, nullptr);
                EXPECT_EQ(*back, value);
                ++written;
            }
        }
    }
    EXPECT_GT(written, 0);
}

TEST(SettingsKeysTest, ASpelledKeyIsFoundInTheSectionsItBelongsToOnly) {
    struct Case {
        std::string_view section, spelled;
        const SettingsKey* key;
        Side side;
    };
    const Case cases[] = {
        {"MISSION", "SCENARIO_Axis", &settings_keys::SCENARIO, Side::axis},
        {"MISSION", "map", &settings_keys::MAP, Side::allied},
        {"DEFAULT", "resaver_time_limit", &settings_keys::RESAVER_TIME_LIMIT, Side::allied},
        {"Custom", "fighters_allied", &settings_keys::FIGHTERS, Side::allied},
        {"Kuban", "transports_axis", &settings_keys::TRANSPORTS, Side::axis},
        {"Kuban", "lines", &settings_keys::LINES, Side::allied},
        {"Custom", "template", nullptr, Side::allied},
        {"DEFAULT", "map", nullptr, Side::allied},
        {"MISSION", "scenario_", nullptr, Side::allied},
        {"MISSION", "no_such_key", nullptr, Side::allied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + " " + std::string(c.spelled));
        const KeyInSection found = find_settings_key(c.section, c.spelled);
        EXPECT_EQ(found.key, c.key);
        if (c.key != nullptr && c.key->per_side) {
            EXPECT_EQ(found.side, c.side);
        }
    }
}

}  // namespace
}  // namespace sortiemill
