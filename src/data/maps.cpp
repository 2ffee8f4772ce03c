#include "data/maps.h"

#include <algorithm>
#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {

const MapInfo* find_map(std::string_view name) {
    auto found = std::ranges::find(MAPS, name, &MapInfo::name);
    return found == MAPS.end() ? nullptr : &*found;
}

const MapInfo& require_map(std::string_view name) {
    if (const MapInfo* map = find_map(name)) return *map;
    throw GenerationError("map \"" + std::string(name) + "\" is not one of the known maps");
}

const FrontPeriod* find_period(const MapInfo& map, std::string_view code) {
    auto found = std::ranges::find(map.periods, code, &FrontPeriod::code);
    return found == map.periods.end() ? nullptr : &*found;
}

bool offers_scenario(const MapInfo& map, int code) {
    return std::ranges::find(map.scenarios, code) != map.scenarios.end();
}

std::span<const Country> countries_for(std::string_view side, std::string_view theatre) {
    for (const CountryMenu& menu : COUNTRIES)
        if (menu.side == side && menu.theatre == theatre) return menu.countries;
    return {};
}

std::optional<std::string_view> country_code(std::string_view side, std::string_view theatre,
                                             std::string_view name) {
    for (const Country& country : countries_for(side, theatre))
        if (country.name == name) return country.code;
    return std::nullopt;
}

std::string_view require_country_code(std::string_view side, std::string_view theatre,
                                      std::string_view name) {
    if (auto code = country_code(side, theatre, name)) return *code;
    throw GenerationError("country \"" + std::string(name) + "\" is not offered to the side \"" +
                          std::string(side) + "\" in the theatre \"" + std::string(theatre) +
                          "\"");
}

std::optional<std::string_view> scenario_name(std::string_view code) {
    for (const Scenario& scenario : SCENARIOS)
        if (scenario.code == code) return scenario.name;
    return std::nullopt;
}

std::optional<std::string_view> scenario_name(int code) {
    return scenario_name(std::string_view(std::to_string(code)));
}

}  // namespace sortiemill
