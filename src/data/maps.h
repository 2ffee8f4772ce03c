#pragma once

#include <array>
#include <optional>
#include <compare>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/scenarios.h"

namespace sortiemill {

// The maps, countries and scenarios the user chooses from. The map panel shows the maps and
// their front periods in table order, the side panels the scenarios and countries in table order,
// and the generator turns the saved choices back into codes with the lookups below.

// A month of a year, ordered by time.
struct YearMonth {
    int year = 0;
    int month = 0;  // 1 to 12
    friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

// A front period of a map: the label on its button, the code saved in the settings and the first
// and last month of the war it shows ("By mission date" has none: both are zero).
struct FrontPeriod {
    std::string_view label;
    std::string_view code;
    YearMonth first{};
    YearMonth last{};
};

// A map: its name (also the name of its settings section), the scenarios it offers in button
// order, and its front periods in button order, "By mission date" last.
struct MapInfo {
    std::string_view name;
    std::span<const Scenario> scenarios;
    std::span<const FrontPeriod> periods;
};

// The base name of the generic template that every map's template is joined with (".group" and
// ".eng" in the template folder).
inline constexpr std::string_view GENERIC_TEMPLATE = "CoopTemplate_GENERIC";

// The period code that takes the period from the month of the mission date.
inline constexpr std::string_view PERIOD_BY_DATE = "X";

namespace map_rows {
inline constexpr std::array<Scenario, 4> SCENARIOS_WITHOUT_TRANSPORT{Scenario::random, Scenario::patrol,
                                                                     Scenario::bombing, Scenario::attack};
inline constexpr std::array<Scenario, 5> SCENARIOS_WITH_TRANSPORT{Scenario::random, Scenario::patrol,
                                                                  Scenario::bombing, Scenario::attack,
                                                                  Scenario::transport};

inline constexpr std::array<FrontPeriod, 4> MOSCOW{{{"nov 41 - feb 42", "A", {1941, 11}, {1942, 2}},
                                                    {"mar 42 - apr 42", "B", {1942, 3}, {1942, 4}},
                                                    {"may 42 - jul 42", "C", {1942, 5}, {1942, 7}},
                                                    {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 4> STALINGRAD{{{"aug 42 - sep 42", "A", {1942, 8}, {1942, 9}},
                                                        {"oct 42", "B", {1942, 10}, {1942, 10}},
                                                        {"nov 42 - jan 43", "C", {1942, 11}, {1943, 1}},
                                                        {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 4> KUBAN{{{"mar 43 - apr 43", "A", {1943, 3}, {1943, 4}},
                                                   {"may 43 - aug 43", "B", {1943, 5}, {1943, 8}},
                                                   {"sep 43 - nov 43", "C", {1943, 9}, {1943, 11}},
                                                   {"By mission date", "X"}}};
// The Battle of the Bulge is period "C" yet stands between "A" and "B".
inline constexpr std::array<FrontPeriod, 4> RHINELAND{{{"sep 44 - nov 44", "A", {1944, 9}, {1944, 11}},
                                                       {"Battle of the Bulge", "C", {1944, 12}, {1945, 1}},
                                                       {"feb 45 - mar 45", "B", {1945, 2}, {1945, 3}},
                                                       {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 3> ARRAS{{{"mar 18 - apr 18", "A", {1918, 3}, {1918, 4}},
                                                   {"apr 18 - jun 18", "B", {1918, 4}, {1918, 6}},
                                                   {"By mission date", "X"}}};
}  // namespace map_rows

inline constexpr std::array<MapInfo, 5> MAPS{{
    {"Moscow", map_rows::SCENARIOS_WITHOUT_TRANSPORT, map_rows::MOSCOW},
    {"Stalingrad", map_rows::SCENARIOS_WITH_TRANSPORT, map_rows::STALINGRAD},
    {"Kuban", map_rows::SCENARIOS_WITH_TRANSPORT, map_rows::KUBAN},
    {"Rhineland", map_rows::SCENARIOS_WITH_TRANSPORT, map_rows::RHINELAND},
    {"Arras", map_rows::SCENARIOS_WITHOUT_TRANSPORT, map_rows::ARRAS},
}};

// The map named exactly `name`, or null.
const MapInfo* find_map(std::string_view name);
// The same; an unknown map throws GenerationError naming it.
const MapInfo& require_map(std::string_view name);
// The period of `map` whose code is `code`, or null (the generator then dates the period).
const FrontPeriod* find_period(const MapInfo& map, std::string_view code);
// Whether `map` offers `scenario`.
bool offers_scenario(const MapInfo& map, Scenario scenario);

// The war a map shows: from the first month of its earliest period to the last month of its latest.
struct WarSpan {
    YearMonth first;
    YearMonth last;
};
WarSpan war_span(const MapInfo& map);
// Whether the month lies within one of the map's periods.
bool in_war(const MapInfo& map, YearMonth month);
// The date "dd.mm.yyyy" moved into the map's war when it lies outside every period: to the
// nearest month of a period, the day kept where that month has it (else its last day). Any
// other date, and a text that is no such date, comes back unchanged.
std::string date_in_war(const MapInfo& map, const std::string& date);
// A date inside the period, "dd.mm.yyyy": the 15th of its first month; empty for "By mission
// date". The template check and the shipped-mission tests date their missions so.
std::string period_date(const FrontPeriod& period);
// The years of the map's war, earliest first, as four-digit texts.
std::vector<std::string> war_years(const MapInfo& map);
// The map's war as the refusal of a date names it: `a date of the war of the map "Arras", from
// 01.03.1918 to 30.06.1918`.
std::string describe_war(const MapInfo& map);

// A country as its menu shows it, with the country code that the mission uses as text.
struct Country {
    std::string_view name;
    std::string_view code;
};

// The countries a side can fly for in one theatre, in menu order; the first is preselected.
struct CountryMenu {
    std::string_view side;
    std::string_view theatre;
    std::span<const Country> countries;
};

namespace country_rows {
inline constexpr std::array<Country, 2> AXIS_WW2{{{"Germany", "201"}, {"Italy", "202"}}};
inline constexpr std::array<Country, 1> AXIS_WW1{{{"Germany WW1", "401"}}};
inline constexpr std::array<Country, 1> ALLIED_WW2_EAST{{{"Russia", "101"}}};
inline constexpr std::array<Country, 2> ALLIED_WW2_WEST{
    {{"United States", "103"}, {"Great Britain", "102"}}};
inline constexpr std::array<Country, 2> ALLIED_WW1{
    {{"Great Britain WW1", "302"}, {"France WW1", "301"}}};
}  // namespace country_rows

inline constexpr std::array<CountryMenu, 6> COUNTRIES{{
    {"axis", "WW2_WEST", country_rows::AXIS_WW2},
    {"axis", "WW2_EAST", country_rows::AXIS_WW2},
    {"axis", "WW1", country_rows::AXIS_WW1},
    {"allied", "WW2_EAST", country_rows::ALLIED_WW2_EAST},
    {"allied", "WW2_WEST", country_rows::ALLIED_WW2_WEST},
    {"allied", "WW1", country_rows::ALLIED_WW1},
}};

// The menu of `side` in `theatre`; empty when the pair is not in the table.
std::span<const Country> countries_for(std::string_view side, std::string_view theatre);
// The code of the country named exactly `name` for `side` in `theatre`, or nothing.
std::optional<std::string_view> country_code(std::string_view side, std::string_view theatre,
                                             std::string_view name);
// The same; a country the menu does not hold throws GenerationError in the one refusal form:
// `what` (where the name was found) has the value, and the side's countries in the theatre are
// what is allowed.
std::string_view require_country_code(std::string_view side, std::string_view theatre, std::string_view name,
                                      std::string_view what);

}  // namespace sortiemill
