#include "data/substitutions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/maps.h"

namespace sortiemill {
namespace {

struct NamedTable {
    std::string_view name;
    std::span<const Substitution> rows;
};

// The pairs as they are applied: blocks first, then vehicles.
const std::vector<std::pair<NamedTable, NamedTable>> PAIRS{
    {{"BLOCKS_US_WW2", BLOCKS_US_WW2}, {"VEHICLES_US_WW2", VEHICLES_US_WW2}},
    {{"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1},
     {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1}},
    {{"BLOCKS_GERMANY_WW1", BLOCKS_GERMANY_WW1},
     {"VEHICLES_GERMANY_WW1", VEHICLES_GERMANY_WW1}},
};

TEST(SubstitutionsTest, KeysAreFilledAndDistinctWithinATable) {
    for (const auto& [blocks, vehicles] : PAIRS) {
        for (const NamedTable& table : {blocks, vehicles}) {
            SCOPED_TRACE(table.name);
            std::set<std::string_view> keys;
            for (const Substitution& row : table.rows) {
                EXPECT_FALSE(row.key.empty());
                EXPECT_FALSE(row.replacement.empty());
                keys.insert(row.key);
            }
            EXPECT_EQ(keys.size(), table.rows.size());
        }
    }
}

// Rows run in order over the whole text, so a row must not break up a later key nor produce one.
TEST(SubstitutionsTest, NoRowDisturbsALaterRowOfItsPair) {
    for (const auto& [blocks, vehicles] : PAIRS) {
        SCOPED_TRACE(blocks.name);
        std::vector<Substitution> rows(blocks.rows.begin(), blocks.rows.end());
        rows.insert(rows.end(), vehicles.rows.begin(), vehicles.rows.end());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                EXPECT_EQ(rows[j].key.find(rows[i].key), std::string_view::npos)
                    << "\"" << rows[i].key << "\" runs before the longer \"" << rows[j].key << "\"";
                EXPECT_EQ(rows[i].replacement.find(rows[j].key), std::string_view::npos)
                    << "\"" << rows[i].replacement << "\" contains the later key \""
                    << rows[j].key << "\"";
            }
        }
    }
}

TEST(SubstitutionsTest, TablesTurnEquipmentIntoTheirNationsEquipment) {
    struct Case {
        std::string_view table_name;
        std::span<const Substitution> table;
        std::string_view input;
        std::string_view output;
    };
    const Case cases[] = {
        {"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1, R"(graphics\blocks\static_zis.mgm)",
         R"(graphics\buildings\tentcart.mgm)"},
        {"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1,
         R"(LuaScripts\WorldObjects\Blocks\static_zis.txt)",
         R"(LuaScripts\WorldObjects\Blocks\tentcart.txt)"},
        {"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1, R"(models\static_zis.x)",
         R"(models\tentcart.x)"},
        {"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1,
         R"(graphics\blocks\static_zis_fuel.mgm)", R"(graphics\buildings\tentcart.mgm)"},
        {"BLOCKS_US_WW2", BLOCKS_US_WW2, R"(graphics\blocks\static_zis_fuel.mgm)",
         R"(graphics\blocks\static_gmc-cckw-fuel.mgm)"},
        {"BLOCKS_US_WW2", BLOCKS_US_WW2, R"(graphics\blocks\static_zis.mgm)",
         R"(graphics\blocks\static_gmc-cckw.mgm)"},
        {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1,
         R"(graphics\vehicles\zis\zis5-72k.mgm)",
         R"(graphics\vehicles\thornyjtype\thorny13pdr-aa.mgm)"},
        {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1,
         R"(graphics\vehicles\zis\zis5.mgm)",
         R"(graphics\vehicles\leyland3tonraf\leyland3tonraf.mgm)"},
        {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1,
         R"(LuaScripts\WorldObjects\Ships\rivergunshipa.txt)",
         R"(LuaScripts\WorldObjects\Ships\penichea.txt)"},
        {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1,
         R"(graphics\ships\rivergunshipa\rivergunshipa.mgm)",
         R"(graphics\ships\penichegb\penichea.mgm)"},
        {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1,
         R"(graphics\SHIPS\rivergunshipa\Rivergunshipa.mgm)",
         R"(graphics\SHIPS\rivergunshipa\Rivergunshipa.mgm)"},
        {"VEHICLES_US_WW2", VEHICLES_US_WW2, R"(LuaScripts\WorldObjects\vehicles\maksim4-aa.txt)",
         R"(LuaScripts\WorldObjects\vehicles\m2mg-aa.txt)"},
        {"VEHICLES_US_WW2", VEHICLES_US_WW2, R"(graphics\artillery\maksim4-aa\maksim4-aa.mgm)",
         R"(graphics\artillery\m2mg\m2mg-aa.mgm)"},
        {"VEHICLES_US_WW2", VEHICLES_US_WW2, R"(graphics\artillery\dshk-aa\dshk-aa.mgm)",
         R"(graphics\artillery\m2mg\m2mg-aa.mgm)"},
        {"VEHICLES_US_WW2", VEHICLES_US_WW2, R"(LuaScripts\WorldObjects\vehicles\dshk-aa.txt)",
         R"(LuaScripts\WorldObjects\vehicles\m2mg-aa.txt)"},
        {"VEHICLES_GERMANY_WW1", VEHICLES_GERMANY_WW1,
         R"(graphics\vehicles\sdkfz10-flak38\sdkfz10-flak38.mgm)",
         R"(graphics\vehicles\daimlerm1914\daimlerflak77-aa.mgm)"},
        // Every occurrence is replaced, not only the first.
        {"BLOCKS_GERMANY_WW1", BLOCKS_GERMANY_WW1, "static_bf109.mgm\nstatic_bf109.txt\n",
         "art_position_amb1.mgm\nart_position_amb1.txt\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table_name) + ": " + std::string(c.input));
        EXPECT_EQ(apply_substitutions(c.input, c.table), c.output);
    }
}

TEST(SubstitutionsTest, TextWithoutKeysIsUnchanged) {
    const std::string text =
        "Plane\n{\n  Name = \"Blue 1\";\n  Model = \"graphics\\planes\\bf109f4\\bf109f4.mgm\";\n"
        "  Script = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\";\n}\n\n";
    for (const auto& [blocks, vehicles] : PAIRS) {
        EXPECT_EQ(apply_substitutions(text, blocks.rows), text) << blocks.name;
        EXPECT_EQ(apply_substitutions(text, vehicles.rows), text) << vehicles.name;
    }
    EXPECT_EQ(apply_substitutions("", VEHICLES_US_WW2), "");
}

TEST(SubstitutionsTest, OnlyCountriesWithOtherEquipmentHaveAConversion) {
    for (const CountryMenu& menu : COUNTRIES) {
        for (const Country& country : menu.countries) {
            SCOPED_TRACE(std::string(menu.side) + " " + std::string(country.name));
            const bool template_equipment =
                country.code == "101" || country.code == "201" || country.code == "202";
            const NationalityConversion* conversion =
                find_nationality_conversion(menu.side, country.code);
            EXPECT_EQ(conversion == nullptr, template_equipment);
        }
    }
    EXPECT_EQ(find_nationality_conversion("allied", "103")->vehicles.data(),
              VEHICLES_US_WW2.data());
    EXPECT_EQ(find_nationality_conversion("allied", "301")->blocks.data(),
              BLOCKS_GREAT_BRITAIN_WW1.data());
    EXPECT_EQ(find_nationality_conversion("axis", "401")->blocks.data(), BLOCKS_GERMANY_WW1.data());
    EXPECT_EQ(find_nationality_conversion("axis", "102"), nullptr);
    EXPECT_EQ(find_nationality_conversion("axis", ""), nullptr);
}

}  // namespace
}  // namespace sortiemill
