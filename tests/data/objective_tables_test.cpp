/*
 * Checks the briefing texts by objective type and the altitude bands used in the two kinds of
 * theatre. The first tests cover the table's contents and its exact-name lookup; the last
 * recomputes each band from its base, the shared extra range and a theatre factor.
 */
#include "data/objective_tables.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/checks.h"

namespace sortiemill {
namespace {

TEST(ObjectiveTablesTest, EveryTypeHasTwoSituations) {
    std::set<std::string_view> types;
    for (const ObjectiveDescription& row : OBJECTIVE_DESC_ALL) {
        SCOPED_TRACE(row.type);
        types.insert(row.type);
        for (std::string_view situation : row.situations) {
            EXPECT_FALSE(situation.empty());
            EXPECT_TRUE(situation.ends_with(".")) << situation;
        }
    }
    // The set drops duplicates, so equal sizes prove that no type has two rows.
    EXPECT_EQ(types.size(), OBJECTIVE_DESC_ALL.size());
}

TEST(ObjectiveTablesTest, TypesAreFoundByTheirExactName) {
    for (std::string_view type : {"patrol", "ammo dump", "fuel dump", "HQ", "ships", "rescue"})
        EXPECT_NE(find_objective_description(type), nullptr) << type;
    EXPECT_EQ(find_objective_description("hq"), nullptr);
    EXPECT_EQ(find_objective_description("boats"), nullptr);
    EXPECT_EQ(require_objective_description("balloon").situations[0],
              "An enemy balloon is directing accurate fire on our lines.");
    EXPECT_EQ(test::error_of([&] { require_objective_description("submarine"); }),
              "objective type \"submarine\" has no situation texts for the briefing");
}

TEST(ObjectiveTablesTest, AltitudeBandsGiveTheirRangesInEachTheatre) {
    struct Case {
        std::string_view band;
        double factor;
        double low, high;
    };
    // The extra range is shared, so bands under one factor are equally wide: 720 to 1200 and 5200
    // to 5680 both span 480, against 300 with the WW1 factor.
    const Case cases[] = {
        {"low", ALTITUDE_FACTOR, 720, 1200},
        {"medium", ALTITUDE_FACTOR, 2880, 3360},
        {"high", ALTITUDE_FACTOR, 5200, 5680},
        {"low", ALTITUDE_FACTOR_WW1, 450, 750},
        {"medium", ALTITUDE_FACTOR_WW1, 1800, 2100},
        {"high", ALTITUDE_FACTOR_WW1, 3250, 3550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.band) + " x " + std::to_string(c.factor));
        const int base = require_named(ALTITUDE_BASES, c.band, "the altitude band");
        // Scaling by a factor can leave rounding in the last digits, which this comparison
        // tolerates.
        EXPECT_DOUBLE_EQ((base + ALTITUDE_EXTRA.low) * c.factor, c.low);
        EXPECT_DOUBLE_EQ((base + ALTITUDE_EXTRA.high) * c.factor, c.high);
    }
}

}  // namespace
}  // namespace sortiemill
