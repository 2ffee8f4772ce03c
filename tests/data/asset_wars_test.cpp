/*
 * Checks how a file path or a theatre name is assigned to one of the two wars. The first test
 * guards the stem tables themselves, since a stem found in both would make the answer ambiguous.
 * The others ask the lookups directly, including paths that belong to neither war alone and so
 * give nothing.
 */
#include "data/asset_wars.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <span>
#include <string>

namespace sortiemill {
namespace {

// Stems are looked up in lower case, each in one table once.
TEST(AssetWarsTest, AStemBelongsToOneWarAtMost) {
    // One set serves both tables, so a stem repeated inside a table and a stem shared between the
    // two fail in the same check.
    std::set<std::string_view> seen;
    for (std::span<const std::string_view> table : {std::span<const std::string_view>(FIRST_WAR_ONLY_ASSETS),
                                                        std::span<const std::string_view>(SECOND_WAR_ONLY_ASSETS)}) {
        for (std::string_view stem : table) {
            EXPECT_TRUE(seen.insert(stem).second) << stem << " is listed twice";
            // std::isupper is undefined for negative values other than EOF, hence the cast of a
            // possibly signed char.
            EXPECT_TRUE(std::ranges::none_of(stem, [](char c) { return std::isupper(static_cast<unsigned char>(c)); }))
                << stem;
        }
    }
}

TEST(AssetWarsTest, WarOfAPathByItsFileStem) {
    struct Case {
        std::string_view path;
        std::optional<War> war;
    };
    // Only the text between the last backslash and the extension decides; a bare "t70" with
    // neither works too.
    const Case cases[] = {
        {R"(graphics\vehicles\t70\t70.mgm)", War::second},
        {R"(LuaScripts\WorldObjects\vehicles\t70.txt)", War::second},
        {R"(LuaScripts\WorldObjects\Trains\tankb.txt)", War::second},
        {R"(graphics\ships\penichegb\penichea.mgm)", War::second},  // the file, not the folder
        {R"(graphics\blocks\static_he111.mgm)", War::second},
        {R"(graphics\balloons\drachen\drachen.mgm)", War::first},
        {R"(LuaScripts\WorldObjects\Balloons\Caquot.txt)", War::first},  // case does not matter
        {R"(graphics\trains\e\e.mgm)", std::nullopt},                    // both wars
        {R"(graphics\ships\1124\1124.mgm)", std::nullopt},
        {R"(graphics\blocks\arf_barak.mgm)", std::nullopt},  // not a catalogued object
        {R"(graphics\planes\yak1s69\yak1s69.mgm)", std::nullopt},
        {"t70", War::second},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path));
        EXPECT_EQ(war_of_asset(c.path), c.war);
    }
}

TEST(AssetWarsTest, OnlyTheFirstWarTheatreIsOfTheFirstWar) {
    EXPECT_EQ(war_of_theatre("WW1"), War::first);
    EXPECT_EQ(war_of_theatre("WW2_EAST"), War::second);
    EXPECT_EQ(war_of_theatre("WW2_WEST"), War::second);
}

}  // namespace
}  // namespace sortiemill
