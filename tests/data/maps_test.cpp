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

std::vector<std::string_view> period_codes(const MapInfo& map) {
    std::vector<std::string_view> codes;
    for (const FrontPeriod& period : map.periods) codes.push_back(period.code);
    return codes;
}

std::vector<std::string_view> country_names(std::string_view side, std::string_view theatre) {
    std::vector<std::string_view> names;
    for (const Country& country : countries_for(side, theatre)) names.push_back(country.name);
    return names;
}

TEST(MapsTest, MapsStandInButtonOrder) {
    std::vector<std::string_view> names;
    for (const MapInfo& map : MAPS) names.push_back(map.name);
    EXPECT_EQ(names, (std::vector<std::string_view>{"Moscow", "Stalingrad", "Kuban", "Rhineland",
                                                    "Arras"}));
}

TEST(MapsTest, FrontPeriodsKeepButtonOrderWithDateChoiceLast) {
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
        ASSERT_GE(map.scenarios.size(), 2u);
        EXPECT_EQ(map.scenarios[1], 1);  // the side panel's fallback scenario
        std::vector<int> drawable;
        for (int code : map.scenarios)
            if (std::ranges::find(SCENARIOS_NEVER_DRAWN, code) == SCENARIOS_NEVER_DRAWN.end())
                drawable.push_back(code);
        EXPECT_EQ(drawable, (std::vector<int>{1, 2, 3}));
        for (int code : map.scenarios) EXPECT_TRUE(scenario_name(code).has_value()) << code;
    }
    EXPECT_FALSE(offers_scenario(require_map("Moscow"), 5));
    EXPECT_FALSE(offers_scenario(require_map("Arras"), 5));
    EXPECT_TRUE(offers_scenario(require_map("Kuban"), 5));
}

TEST(MapsTest, MapLookupIsExact) {
    EXPECT_EQ(find_map("Kuban"), &MAPS[2]);
    EXPECT_EQ(find_map("kuban"), nullptr);
    EXPECT_EQ(test::error_of([&] { require_map("Normandy"); }), "map \"Normandy\" is not one of the known maps");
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
    EXPECT_EQ(test::error_of([&] { require_country_code("allied", "WW2_WEST", "Russia"); }),
              "country \"Russia\" is not offered to the side \"allied\" in the theatre "
              "\"WW2_WEST\"");
}

TEST(MapsTest, ScenarioNamesByCode) {
    EXPECT_EQ(scenario_name("0"), "Random");
    EXPECT_EQ(scenario_name(2), "Bombing");
    EXPECT_EQ(scenario_name("4"), "Skirmish");
    EXPECT_EQ(scenario_name(5), "Transport");
    EXPECT_EQ(scenario_name("6"), std::nullopt);
    EXPECT_EQ(scenario_name("05"), std::nullopt);
}

}  // namespace
}  // namespace sortiemill
