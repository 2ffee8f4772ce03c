#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

namespace sortiemill {

// The maps, countries and scenarios the user chooses from. The map panel shows the maps and
// their front periods in table order, the side panels the scenarios and countries in table order,
// and the generator turns the saved choices back into codes with the lookups below.

// A front period of a map: the label on its button and the code saved in the settings.
struct FrontPeriod {
    std::string_view label;
    std::string_view code;
};

// A map: its name (also the name of its settings section), the scenario codes it offers in
// button order, and its front periods in button order, "By mission date" last.
struct MapInfo {
    std::string_view name;
    std::span<const int> scenarios;
    std::span<const FrontPeriod> periods;
};

// The base name of the generic template that every map's template is joined with (".group" and
// ".eng" in the template folder).
inline constexpr std::string_view GENERIC_TEMPLATE = "CoopTemplate_GENERIC";

// The period code that takes the period from the month of the mission date.
inline constexpr std::string_view PERIOD_BY_DATE = "X";

namespace map_rows {
inline constexpr std::array<int, 4> SCENARIOS_WITHOUT_TRANSPORT{0, 1, 2, 3};
inline constexpr std::array<int, 5> SCENARIOS_WITH_TRANSPORT{0, 1, 2, 3, 5};

inline constexpr std::array<FrontPeriod, 4> MOSCOW{{{"nov 41 - feb 42", "A"},
                                                    {"mar 42 - apr 42", "B"},
                                                    {"may 42 - jul 42", "C"},
                                                    {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 4> STALINGRAD{{{"aug 42 - sep 42", "A"},
                                                        {"oct 42", "B"},
                                                        {"nov 42 - jan 43", "C"},
                                                        {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 4> KUBAN{{{"mar 43 - apr 43", "A"},
                                                   {"may 43 - aug 43", "B"},
                                                   {"sep 43 - nov 43", "C"},
                                                   {"By mission date", "X"}}};
// The Battle of the Bulge is period "C" yet stands between "A" and "B".
inline constexpr std::array<FrontPeriod, 4> RHINELAND{{{"sep 44 - nov 44", "A"},
                                                       {"Battle of the Bulge", "C"},
                                                       {"feb 45 - mar 45", "B"},
                                                       {"By mission date", "X"}}};
inline constexpr std::array<FrontPeriod, 3> ARRAS{{{"mar 18 - apr 18", "A"},
                                                   {"apr 18 - jun 18", "B"},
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
// Whether `map` offers the scenario `code`.
bool offers_scenario(const MapInfo& map, int code);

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
// The same; a country the menu does not hold throws GenerationError naming country, side and
// theatre.
std::string_view require_country_code(std::string_view side, std::string_view theatre,
                                      std::string_view name);

// A scenario: its code as saved in the settings and the name on its button.
struct Scenario {
    std::string_view code;
    std::string_view name;
};

inline constexpr std::array<Scenario, 6> SCENARIOS{{
    {"0", "Random"},
    {"1", "Patrol"},
    {"2", "Bombing"},
    {"3", "Attack"},
    {"4", "Skirmish"},
    {"5", "Transport"},
}};

// The button name of scenario `code` ("2" or 2 gives "Bombing"), or nothing.
std::optional<std::string_view> scenario_name(std::string_view code);
std::optional<std::string_view> scenario_name(int code);

}  // namespace sortiemill
