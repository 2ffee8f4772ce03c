/*
 * Runs the substitution tables over mission text and checks both the rows and the results. The
 * first tests look at the tables themselves: filled and distinct keys, and an order in which no
 * row spoils a later one. The next apply single tables to single paths. The last ones work on
 * blocks, where the country code decides whether a row applies, and end with the conversion of a
 * whole side and the lookup that picks its tables. The helpers build small vehicle blocks that
 * share one balloon model, so a changed model shows which block was touched.
 */
#include "data/substitutions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/maps.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// Pairs a table with its name so that a failure can say which table it came from. Both members are
// views, so the tables must outlive it.
struct NamedTable {
    std::string_view name;
    std::span<const Substitution> rows;
};

// The tables of each conversion as they are applied: blocks, then vehicles, then the side's own
// objects.
struct Conversion {
    NamedTable blocks, vehicles, own_objects;
};
// A new conversion must be added here by hand to be covered by the tests below. The first entry
// has no own-object table; its empty span adds no rows to the loops.
const std::vector<Conversion> CONVERSIONS{
    {{"BLOCKS_US_WW2", BLOCKS_US_WW2}, {"VEHICLES_US_WW2", VEHICLES_US_WW2}, {"(none)", {}}},
    {{"BLOCKS_GREAT_BRITAIN_WW1", BLOCKS_GREAT_BRITAIN_WW1},
     {"VEHICLES_GREAT_BRITAIN_WW1", VEHICLES_GREAT_BRITAIN_WW1},
     {"OWN_OBJECTS_GREAT_BRITAIN_WW1", OWN_OBJECTS_GREAT_BRITAIN_WW1}},
    {{"BLOCKS_GERMANY_WW1", BLOCKS_GERMANY_WW1},
     {"VEHICLES_GERMANY_WW1", VEHICLES_GERMANY_WW1},
     {"OWN_OBJECTS_GERMANY_WW1", OWN_OBJECTS_GERMANY_WW1}},
};

TEST(SubstitutionsTest, KeysAreFilledAndDistinctWithinATable) {
    for (const Conversion& conversion : CONVERSIONS) {
        for (const NamedTable& table : {conversion.blocks, conversion.vehicles, conversion.own_objects}) {
            SCOPED_TRACE(table.name);
            // The set drops repeated keys, so its size equals the row count only when the keys are
            // distinct. A repeated key would be dead weight, since the earlier row has already
            // replaced its text.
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
TEST(SubstitutionsTest, NoRowDisturbsALaterRowOfItsConversion) {
    for (const Conversion& conversion : CONVERSIONS) {
        SCOPED_TRACE(conversion.blocks.name);
        // The three tables are joined into one list because a row can also spoil a row of a later
        // table, not just one of its own.
        std::vector<Substitution> rows;
        for (const NamedTable& table : {conversion.blocks, conversion.vehicles, conversion.own_objects})
            rows.insert(rows.end(), table.rows.begin(), table.rows.end());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Starting at i + 1 compares each row with the later ones alone; an earlier key inside
            // a later replacement does no harm, because the earlier row has already run.
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                // If "static_zis" ran before "static_zis_fuel", it would rewrite the front of the
                // longer text and the longer key would no longer be found. Longer keys therefore
                // come first. Equal keys fail here too, even across two tables.
                EXPECT_EQ(rows[j].key.find(rows[i].key), std::string_view::npos)
                    << "\"" << rows[i].key << "\" runs before the longer \"" << rows[j].key << "\"";
                // A replacement that holds a later key would be replaced a second time, and the
                // final text would not be the one its row names.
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
    // Several inputs are chosen in pairs where one name begins like the other, such as zis5-72k
    // and zis5, or static_zis_fuel and static_zis, so a wrong row order gives a wrong output. The
    // path with "SHIPS" in capitals stays as it is, which shows that matching depends on upper and
    // lower case.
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
        // The same input occurs under more than one table, so the trace needs the table's name as
        // well.
        SCOPED_TRACE(std::string(c.table_name) + ": " + std::string(c.input));
        EXPECT_EQ(apply_substitutions(c.input, c.table), c.output);
    }
}

TEST(SubstitutionsTest, TextWithoutKeysIsUnchanged) {
    // The text has the shape of a real block with model and script paths, so a key that is too
    // short and matches part of an ordinary path would show up here.
    const std::string text =
        "Plane\n{\n  Name = \"Blue 1\";\n  Model = \"graphics\\planes\\bf109f4\\bf109f4.mgm\";\n"
        "  Script = \"LuaScripts\\WorldObjects\\Planes\\bf109f4.txt\";\n}\n\n";
    for (const Conversion& conversion : CONVERSIONS) {
        EXPECT_EQ(apply_substitutions(text, conversion.blocks.rows), text) << conversion.blocks.name;
        EXPECT_EQ(apply_substitutions(text, conversion.vehicles.rows), text) << conversion.vehicles.name;
    }
    // Empty text is valid input and gives empty text.
    EXPECT_EQ(apply_substitutions("", VEHICLES_US_WW2), "");
}

// A vehicle block of the given country, optionally with a sub-block of another country in it.
std::string vehicle(std::string_view country, std::string_view nested_country = "") {
    std::string text = "    Vehicle\n    {\n      Model = \"graphics\\balloons\\m1-vla\\m1-vla.mgm\";\n";
    // The nested block comes before the vehicle's own Country line. Code that took the first
    // Country it met would pick the nested code and fail the test below.
    if (!nested_country.empty())
        text += "      Sub\n      {\n        Country = " + std::string(nested_country) + ";\n      }\n";
    return text + "      Country = " + std::string(country) + ";\n    }\n\n";
}

// The group's own code is 401 and stands before the members, so a search that did not keep track
// of nesting would count it for the vehicles inside.
std::string in_group(const std::string& members) {
    return "Group\n{\n  Name = \"g\";\n  Country = 401;\n" + members + "}\n\n";
}

// Own-object rows change only the blocks that carry the country themselves, wherever they nest.
TEST(SubstitutionsTest, OwnObjectRowsChangeOnlyTheBlocksOfTheCountry) {
    const std::string drachen = R"(graphics\balloons\drachen\drachen.mgm)";
    const std::string m1_vla = R"(graphics\balloons\m1-vla\m1-vla.mgm)";
    struct Case {
        std::string label, input, output;
    };
    // Replaces one match, counted from zero, and leaves the others. Each search starts one
    // character after the last match. The text must hold that many matches, since replace throws
    // when the final search finds nothing.
    auto with = [](std::string text, const std::string& from, const std::string& to, int occurrence) {
        std::size_t at = 0;
        for (int k = 0; k <= occurrence; ++k) at = text.find(from, k == 0 ? 0 : at + 1);
        return text.replace(at, from.size(), to);
    };
    // The balloons are numbered 0 to 3 in this order, and those of 401 are numbers 1 and 3. The
    // expected text changes number 3 first: changing number 1 first would take it out of the
    // count, and the last balloon would then be number 2.
    const std::string mixed = in_group(vehicle("302") + vehicle("401") + vehicle("302", "401") + vehicle("401"));
    const Case cases[] = {
        // The group's own country and the nested block's do not count for the balloon's block.
        {"the country's blocks in a group", mixed, with(with(mixed, m1_vla, drachen, 3), m1_vla, drachen, 1)},
        {"a code that only begins like the country's", vehicle("4010"), vehicle("4010")},
        {"a top-level block", vehicle("401"), with(vehicle("401"), m1_vla, drachen, 0)},
        {"no block", m1_vla, m1_vla},
    };
    // The code "4010" among the cases makes sure that the whole code is compared and not just its
    // beginning.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(apply_substitutions_in_country(c.input, OWN_OBJECTS_GERMANY_WW1, "401"), c.output);
    }
}

// The whole conversion of one side: country code, then its tables.
TEST(SubstitutionsTest, ConvertNationalityTurnsOnlyTheSidesOwnObjectsOver) {
    // One block for each side with the same balloon, so each call below can show that the other
    // side's block keeps both its code and its model.
    const std::string text = vehicle("101") + vehicle("201");
    const std::string caquot = R"(graphics\balloons\caquot\caquot.mgm)";
    const std::string m1_vla = R"(graphics\balloons\m1-vla\m1-vla.mgm)";
    // The model is replaced in the first block before the second is added; replacing in the joined
    // text would change the other side's balloon as well.
    std::string expected = replace_all(vehicle("302"), m1_vla, caquot) + vehicle("201");
    EXPECT_EQ(convert_nationality(text, Side::allied, "302"), expected);
    // Converting to the code the text already has must give back the same text.
    EXPECT_EQ(convert_nationality(text, Side::allied, "101"), text);
    // Here the country code changes and the model does not, as 202 has no conversion tables.
    EXPECT_EQ(convert_nationality(text, Side::axis, "202"), vehicle("101") + vehicle("202"));
    EXPECT_EQ(convert_nationality(text, Side::allied, "103"), vehicle("103") + vehicle("201"))
        << "the balloon serves both sides of the second world war";
}

TEST(SubstitutionsTest, OnlyCountriesWithOtherEquipmentHaveAConversion) {
    for (const CountryMenu& menu : COUNTRIES) {
        for (const Country& country : menu.countries) {
            SCOPED_TRACE(std::string(menu.side) + " " + std::string(country.name));
            // These three codes use the equipment already in the templates. The comparison below
            // works both ways: a country added to the menus needs either a conversion or a place
            // in this list, and a listed country must not have a conversion.
            const bool template_equipment =
                country.code == "101" || country.code == "201" || country.code == "202";
            const NationalityConversion* conversion =
                find_nationality_conversion(menu.side, country.code);
            EXPECT_EQ(conversion == nullptr, template_equipment);
        }
    }
    // Comparing the data pointers checks that the conversion refers to this very table, not to
    // another one with equal rows.
    EXPECT_EQ(find_nationality_conversion("allied", "103")->vehicles.data(),
              VEHICLES_US_WW2.data());
    EXPECT_EQ(find_nationality_conversion("allied", "301")->blocks.data(),
              BLOCKS_GREAT_BRITAIN_WW1.data());
    EXPECT_EQ(find_nationality_conversion("axis", "401")->blocks.data(), BLOCKS_GERMANY_WW1.data());
    // The side is part of the lookup: a code that does not belong to the given side, or an empty
    // code, gives a null pointer instead of some default conversion.
    EXPECT_EQ(find_nationality_conversion("axis", "102"), nullptr);
    EXPECT_EQ(find_nationality_conversion("axis", ""), nullptr);
}

}  // namespace
}  // namespace sortiemill
