/*
 * Answers questions about the constant tables of maps, front periods and countries, and moves
 * dates into the war of a given map. Map and country lookups come in two forms: one gives null or
 * nothing for an unknown name, the other throws a refusal that lists the allowed names. The date
 * functions share one convention: a period whose first year is 0 has no dates and is passed over,
 * and periods are compared in whole months.
 */
#include "data/maps.h"

#include <algorithm>
#include <string>

#include "data/ini.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"

namespace sortiemill {

const MapInfo* find_map(std::string_view name) {
    auto found = std::ranges::find(MAPS, name, &MapInfo::name);
    return found == MAPS.end() ? nullptr : &*found;
}

const MapInfo& require_map(std::string_view name) {
    if (const MapInfo* map = find_map(name)) return *map;
    throw GenerationError(refusal("the map", name, quoted_names(MAPS, &MapInfo::name)));
}

const FrontPeriod* find_period(const MapInfo& map, std::string_view code) {
    auto found = std::ranges::find(map.periods, code, &FrontPeriod::code);
    return found == map.periods.end() ? nullptr : &*found;
}

bool offers_scenario(const MapInfo& map, Scenario scenario) {
    return std::ranges::find(map.scenarios, scenario) != map.scenarios.end();
}

WarSpan war_span(const MapInfo& map) {
    // The seeds are meant to be replaced by the first dated period. A map without one keeps them,
    // first after last, and war_years then returns an empty list.
    WarSpan span{{9999, 12}, {0, 1}};
    for (const FrontPeriod& period : map.periods) {
        if (period.first.year == 0) continue;
        span.first = std::min(span.first, period.first);
        span.last = std::max(span.last, period.last);
    }
    return span;
}

bool in_war(const MapInfo& map, YearMonth month) {
    // Both end months count. Months in a gap between two periods are outside the war here, though
    // war_span covers them.
    return std::ranges::any_of(map.periods, [&](const FrontPeriod& period) {
        return period.first.year != 0 && period.first <= month && month <= period.last;
    });
}

namespace {

std::string two_digits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

int days_in(YearMonth month) {
    // The month must be 1 to 12, as it indexes the table. February has 29 days in 1944 but 28 in
    // 1900.
    constexpr int DAYS[12]{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = month.year % 4 == 0 && (month.year % 100 != 0 || month.year % 400 == 0);
    return month.month == 2 && leap ? 29 : DAYS[month.month - 1];
}

}  // namespace

std::string describe_war(const MapInfo& map) {
    const WarSpan span = war_span(map);
    return "a date of the war of the map \"" + std::string(map.name) + "\", from 01." + two_digits(span.first.month) +
           "." + std::to_string(span.first.year) + " to " + std::to_string(days_in(span.last)) + "." +
           two_digits(span.last.month) + "." + std::to_string(span.last.year);
}

std::string date_in_war(const MapInfo& map, const std::string& date) {
    const auto digits = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (i >= date.size() || date[i] < '0' || date[i] > '9') return -1;
            value = value * 10 + (date[i] - '0');
        }
        return value;
    };
    const int day = digits(0, 2), month = digits(3, 2), year = digits(6, 4);
    // The text must have ten characters, with digits where DD.MM.YYYY has them; anything else
    // there makes `digits` return -1. Text that fails is handed back unchanged, not refused.
    if (date.size() != 10 || day < 1 || month < 1 || month > 12 || year < 0) return date;
    const YearMonth wanted{year, month};
    if (in_war(map, wanted)) return date;
    // The nearest month of a period: the war's months in order, the first at or after the date or
    // the last before it, whichever lies closer.
    const auto months_between = [](YearMonth a, YearMonth b) {
        // From November 1942 to February 1943: 1 * 12 + (2 - 11) = 3 months.
        const int apart = (b.year - a.year) * 12 + (b.month - a.month);
        return apart < 0 ? -apart : apart;
    };
    YearMonth nearest{};
    int best = -1;
    for (const FrontPeriod& period : map.periods) {
        if (period.first.year == 0) continue;
        // The date lies in no period, so the nearest month of each is one of its two ends. On a
        // tie the one met first stays.
        for (const YearMonth end : {period.first, period.last}) {
            const int apart = months_between(end, wanted);
            if (best < 0 || apart < best) best = apart, nearest = end;
        }
    }
    if (best < 0) return date;
    // The day is cut to the length of the new month: with February 1943 nearest, 31.05.1943
    // becomes 28.02.1943.
    return two_digits(std::min(day, days_in(nearest))) + "." + two_digits(nearest.month) + "." +
           std::to_string(nearest.year);
}

std::string period_date(const FrontPeriod& period) {
    if (period.first.year == 0) return {};
    return "15." + two_digits(period.first.month) + "." + std::to_string(period.first.year);
}

std::vector<std::string> war_years(const MapInfo& map) {
    const WarSpan span = war_span(map);
    std::vector<std::string> years;
    for (int year = span.first.year; year <= span.last.year; ++year) years.push_back(std::to_string(year));
    return years;
}

std::span<const Country> countries_for(std::string_view side, std::string_view theatre) {
    // A side and theatre without a menu give an empty span, so country_code finds nothing and
    // require_country_code throws.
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

std::string_view require_country_code(std::string_view side, std::string_view theatre, std::string_view name,
                                      std::string_view what) {
    if (auto code = country_code(side, theatre, name)) return *code;
    const std::string allowed = quoted_names(countries_for(side, theatre), &Country::name);
    throw GenerationError(refusal(what, name,
                                  (allowed.empty() ? std::string("none") : allowed) + " (the countries of the side \"" +
                                      std::string(side) + "\" in the theatre \"" + std::string(theatre) + "\")"));
}

}  // namespace sortiemill
