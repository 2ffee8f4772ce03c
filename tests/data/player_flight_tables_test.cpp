/*
 * Checks that the player flight tables fit together and agree with the aircraft catalogue. The
 * link between them is text: a start location's value must turn up again in the airfield, fuel and
 * dogfight tables, and payload rows must name catalogue ids. The later tests follow table values
 * through player_aircraft_name and format_fixed.
 */
#include "data/player_flight_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/planes.h"
#include "support/checks.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

TEST(PlayerFlightTablesTest, EveryStartLocationHasItsAirfields) {
    for (const NamedText& location : START_LOCATIONS) {
        SCOPED_TRACE(location.name);
        EXPECT_NE(std::ranges::find(AIRFIELD_SUFFIXES, location.value), AIRFIELD_SUFFIXES.end());
        EXPECT_TRUE(find_named(FUEL_MULTIPLIER, location.value).has_value());
        EXPECT_NE(std::ranges::find(DOGFIGHT_AIRFIELDS, location.value, &DogfightAirfields::suffix),
                  DOGFIGHT_AIRFIELDS.end());
    }
    const auto far = std::ranges::find(DOGFIGHT_AIRFIELDS, std::string_view("03"),
                                       &DogfightAirfields::suffix);
    EXPECT_EQ(far->blue_spawn, "_03");
    EXPECT_EQ(far->red_spawn, "_02");
}

TEST(PlayerFlightTablesTest, RandomCountsFavourFourAndFour) {
    const auto four_and_four = std::ranges::count_if(RANDOM_FLIGHT_COUNTS, [](FlightCounts counts) {
        return counts.blue == 4 && counts.red == 4;
    });
    // A pair entered twice gets double weight in an even draw over the rows, so the repeat must
    // not be tidied away.
    EXPECT_EQ(four_and_four, 2);
}

TEST(PlayerFlightTablesTest, PlayerSlotsNameAnAircraft) {
    struct Case {
        std::string_view slot;
        int blue, red;
        std::string_view name;
    };
    // A last slot takes its number from its own side's count: with 6 blue and 2 red it is Blue 6
    // or Red 2, with 10 red it is Red 10.
    const Case cases[] = {
        {"Blue leader", 6, 2, "Blue 1"},
        {"Blue 2nd", 6, 2, "Blue 2"},
        {"Blue last", 6, 2, "Blue 6"},
        {"Red leader", 6, 2, "Red 1"},
        {"Red 2nd", 6, 2, "Red 2"},
        {"Red last", 6, 2, "Red 2"},
        {"Red last", 3, 10, "Red 10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        const auto slot = std::ranges::find(PLAYER_SLOTS, c.slot, &PlayerSlot::name);
        ASSERT_NE(slot, PLAYER_SLOTS.end());
        EXPECT_EQ(player_aircraft_name(*slot, c.blue, c.red), c.name);
    }
}

TEST(PlayerFlightTablesTest, TransportPayloadsBelongToCatalogueTypes) {
    for (const NamedText& row : TRANSPORT_PAYLOAD)
        EXPECT_NE(find_plane(row.name), nullptr) << row.name;
    EXPECT_NE(find_plane(JU52_TRANSPORT_PLANE), nullptr);
    EXPECT_EQ(find_named(TRANSPORT_PAYLOAD, "he111h6"), "13");
    EXPECT_EQ(find_named(TRANSPORT_PAYLOAD, "ju523mg4e"), std::nullopt);
}

TEST(PlayerFlightTablesTest, FuelIsWrittenWithTwoDecimals) {
    // 0.6 times a multiplier of about 1 gives 0.60, and an air start takes that down to 0.48, a
    // factor of about 0.8. Rounding happens once, on the final product, and the trailing zero is
    // kept.
    const double fuel = require_plane("he111h6").fuel * *find_named(FUEL_MULTIPLIER, "02");
    EXPECT_EQ(format_fixed(fuel, 2), "0.60");
    EXPECT_EQ(format_fixed(fuel * AIR_START_FUEL, 2), "0.48");
}

}  // namespace
}  // namespace sortiemill
