/*
 * Checks the map catalogue and the lookups around it: maps with their front periods and scenarios,
 * countries by side and theatre, scenario codes, and the span of dates each map covers. Order is
 * part of what is tested, because the menus and buttons show the tables as they stand. Lookups by
 * name are exact and come in two forms, a find that returns nothing and a require that throws with
 * the allowed values. The date tests build on the periods, whose combined span bounds the dates a
 * map accepts.
 */
#include "data/maps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/objective_tables.h"
#include "support/checks.h"

namespace sortiemill {
namespace {

// Gathers the codes in table order, so that a test can compare the whole sequence at once and a
// wrong order fails like a wrong entry.
std::vector<std::string_view> period_codes(const MapInfo& map) {
    std::vector<std::string_view> codes;
    for (const FrontPeriod& period : map.periods) codes.push_back(period.code);
    return codes;
}

// Does the same for the countries offered to a side in a theatre; a theatre without any gives an
// empty list.
std::vector<std::string_view> country_names(std::string_view side, std::string_view theatre) {
    std::vector<std::string_view> names;
    for (const Country& country : countries_for(side, theatre)) names.push_back(country.name);
    return names;
}

TEST(MapsTest, MapsStandInButtonOrder) {
    std::vector<std::string_view> names;
    for (const MapInfo& map : MAPS) names.push_back(map.name);
    // Other code can depend on these positions: the lookup test below expects "Kuban" at index 2.
    EXPECT_EQ(names, (std::vector<std::string_view>{"Moscow", "Stalingrad", "Kuban", "Rhineland",
                                                    "Arras"}));
}

TEST(MapsTest, FrontPeriodsKeepButtonOrderWithDateChoiceLast) {
    // "C" before "B" is intended: the order is that of the buttons, not of the alphabet.
    EXPECT_EQ(period_codes(require_map("Rhineland")),
              (std::vector<std::string_view>{"A", "C", "B", "X"}));
    EXPECT_EQ(period_codes(require_map("Arras")), (std::vector<std::string_view>{"A", "B", "X"}));
    for (const MapInfo& map : MAPS) {
        SCOPED_TRACE(map.name);
        EXPECT_EQ(map.periods.back().code, PERIOD_BY_DATE);
        EXPECT_EQ(map.periods.back().label, "By mission date");
    }
    EXPECT_EQ(find_period(require_map("Rhineland"), "C")->label, "Battle of the Bulge");
    EXPECT_EQ(find_period(require_map("Arras"), "C"), nullptr);
}

TEST(MapsTest, ScenarioListsOfferPatrolSecondAndDrawOnlyTheThreeSorties) {
    for (const MapInfo& map : MAPS) {
        SCOPED_TRACE(map.name);
        // Stops the test before index 1 is read from a list that is too short.
        ASSERT_GE(map.scenarios.size(), 2u);
        EXPECT_EQ(map.scenarios[1], Scenario::patrol);  // the side panel's fallback scenario
        // Keeps the scenarios a random draw may pick, in list order, so that both the choice and
        // the sequence are compared.
        std::vector<Scenario> drawable;
        for (const Scenario scenario : map.scenarios)
            if (scenario_info(scenario).drawn) drawable.push_back(scenario);
        EXPECT_EQ(drawable, (std::vector<Scenario>{Scenario::patrol, Scenario::bombing, Scenario::attack}));
        // Every scenario a map offers is one the generator writes.
        for (const Scenario scenario : map.scenarios) EXPECT_TRUE(scenario_info(scenario).generated);
    }
    EXPECT_FALSE(offers_scenario(require_map("Moscow"), Scenario::transport));
    EXPECT_FALSE(offers_scenario(require_map("Arras"), Scenario::transport));
    EXPECT_TRUE(offers_scenario(require_map("Kuban"), Scenario::transport));
}

TEST(MapsTest, MapLookupIsExact) {
    // Compares addresses: the result points into MAPS itself and is not a copy.
    EXPECT_EQ(find_map("Kuban"), &MAPS[2]);
    EXPECT_EQ(find_map("kuban"), nullptr);
    EXPECT_EQ(test::error_of([&] { require_map("Normandy"); }), "the map has the value \"Normandy\"; allowed: \"Moscow\", \"Stalingrad\", \"Kuban\", \"Rhineland\", \"Arras\"");
}

TEST(MapsTest, CountriesStandInMenuOrder) {
    using Names = std::vector<std::string_view>;
    EXPECT_EQ(country_names("allied", "WW2_WEST"), (Names{"United States", "Great Britain"}));
    EXPECT_EQ(country_names("allied", "WW1"), (Names{"Great Britain WW1", "France WW1"}));
    EXPECT_EQ(country_names("allied", "WW2_EAST"), (Names{"Russia"}));
    EXPECT_EQ(country_names("axis", "WW2_EAST"), (Names{"Germany", "Italy"}));
    EXPECT_EQ(country_names("axis", "WW2_WEST"), (Names{"Germany", "Italy"}));
    EXPECT_EQ(country_names("axis", "WW1"), (Names{"Germany WW1"}));
    EXPECT_TRUE(country_names("axis", "WW3").empty());
}

TEST(MapsTest, CountryCodesDependOnSideAndTheatre) {
    struct Case {
        std::string_view side, theatre, name;
        // Empty where the country is not offered for that side and theatre. A name must fit the
        // theatre exactly: "Germany" has no code in WW1, where the entry is "Germany WW1".
        std::optional<std::string_view> code;
    };
    const Case cases[] = {
        {"allied", "WW2_EAST", "Russia", "101"},
        {"allied", "WW2_WEST", "Great Britain", "102"},
        {"allied", "WW2_WEST", "United States", "103"},
        {"allied", "WW1", "France WW1", "301"},
        {"allied", "WW1", "Great Britain WW1", "302"},
        {"axis", "WW2_WEST", "Italy", "202"},
        {"axis", "WW1", "Germany WW1", "401"},
        {"allied", "WW2_WEST", "Russia", std::nullopt},
        {"axis", "WW1", "Germany", std::nullopt},
        {"allied", "WW2_EAST", "Germany", std::nullopt},
        {"allied", "WW2_EAST", "russia", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + std::string(c.theatre) + " " +
                     std::string(c.name));
        EXPECT_EQ(country_code(c.side, c.theatre, c.name), c.code);
    }
    // The allowed names follow the menu order for this side and theatre, and the message says
    // which pair narrowed the choice.
    EXPECT_EQ(test::error_of([&] { require_country_code("allied", "WW2_WEST", "Russia", "the country"); }),
              "the country has the value \"Russia\"; allowed: \"United States\", \"Great Britain\" (the countries "
              "of the side \"allied\" in the theatre \"WW2_WEST\")");
}

TEST(MapsTest, ScenariosByCode) {
    // The text must equal the code, not merely have its value: "05" is refused although 5 is a
    // scenario. The name is compared only where a scenario is expected.
    const struct {
        const char* text;
        std::optional<Scenario> scenario;
        const char* name;
    } cases[] = {
        {"0", Scenario::random, "Random"},   {"1", Scenario::patrol, "Patrol"},
        {"2", Scenario::bombing, "Bombing"}, {"3", Scenario::attack, "Attack"},
        {"4", Scenario::skirmish, "Skirmish"}, {"5", Scenario::transport, "Transport"},
        {"6", std::nullopt, ""},             {"05", std::nullopt, ""},
        {"-1", std::nullopt, ""},            {"", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(find_scenario(std::string_view(c.text)), c.scenario);
        if (!c.scenario) continue;
        EXPECT_EQ(scenario_name(*c.scenario), c.name);
        EXPECT_EQ(scenario_code_text(*c.scenario), c.text);
        // The overload for numbers must agree with the one for text on each valid code.
        EXPECT_EQ(find_scenario(std::stoll(c.text)), c.scenario);
    }
    // This is 2 to the power of 32, plus 1; cut to 32 bits it would become 1 and be taken for the
    // patrol.
    EXPECT_EQ(find_scenario(4294967297LL), std::nullopt);  // no code wraps into the table
}

// Each map's war is the span of its periods; a date outside it moves to the nearest month of a
// period, keeping the day where that month has it.
TEST(MapsTest, TheWarOfEachMap) {
    // Each row gives a map, the wording used for its span and the years it touches. A war within
    // one calendar year, as for "Kuban", lists that year once.
    struct Case {
        std::string_view map;
        std::string_view described;
        std::vector<std::string> years;
    };
    const Case cases[] = {
        {"Moscow", "a date of the war of the map \"Moscow\", from 01.11.1941 to 31.07.1942", {"1941", "1942"}},
        {"Stalingrad", "a date of the war of the map \"Stalingrad\", from 01.08.1942 to 31.01.1943",
         {"1942", "1943"}},
        {"Kuban", "a date of the war of the map \"Kuban\", from 01.03.1943 to 30.11.1943", {"1943"}},
        {"Rhineland", "a date of the war of the map \"Rhineland\", from 01.09.1944 to 31.03.1945", {"1944", "1945"}},
        {"Arras", "a date of the war of the map \"Arras\", from 01.03.1918 to 30.06.1918", {"1918"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const MapInfo& map = require_map(c.map);
        EXPECT_EQ(describe_war(map), c.described);
        EXPECT_EQ(war_years(map), c.years);
        // Every period's own date lies in the war.
        for (const FrontPeriod& period : map.periods)
            if (period.code != PERIOD_BY_DATE) {
                // A date already inside the war must come back unchanged. The choice by mission
                // date is left out, as it is not a period with a date of its own.
                EXPECT_EQ(date_in_war(map, period_date(period)), period_date(period));
            }
    }

    struct Move {
        std::string_view map, date, moved;
    };
    // Month and year move together while the day is kept if it can be: 15.05.1943 on "Arras"
    // becomes 15.06.1918, but 31.12.1943 on "Kuban" becomes 30.11.1943 because November has 30
    // days. Text that is not a date, such as month 13, passes through untouched.
    const Move moves[] = {
        {"Arras", "15.05.1943", "15.06.1918"},    // after the war: its last month
        {"Arras", "31.01.1918", "31.03.1918"},    // before it: its first month
        {"Arras", "20.04.1918", "20.04.1918"},    // inside: unchanged
        {"Stalingrad", "30.03.1943", "30.01.1943"},
        {"Kuban", "31.12.1943", "30.11.1943"},    // the day that the month lacks: its last
        {"Moscow", "15.09.1942", "15.07.1942"},
        {"Rhineland", "31.12.1944", "31.12.1944"},  // the Battle of the Bulge
        {"Moscow", "15.13.1942", "15.13.1942"},     // no date: left to the date's own refusal
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::string(m.map) + " " + std::string(m.date));
        EXPECT_EQ(date_in_war(require_map(m.map), std::string(m.date)), m.moved);
    }
    // Membership goes by year and month. The span runs from September 1944 to March 1945, so
    // January 1945 is inside and April is the first month past its end.
    EXPECT_TRUE(in_war(require_map("Rhineland"), {1945, 1}));
    EXPECT_FALSE(in_war(require_map("Rhineland"), {1945, 4}));
}

}  // namespace
}  // namespace sortiemill
