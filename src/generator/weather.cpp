#include "generator/weather.h"
#include "data/settings_keys.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <ostream>
#include <utility>

#include "data/substitutions.h"
#include "data/table_lookup.h"
#include "data/weather_tables.h"
#include "generator/mission_settings.h"
#include "toolkit/names.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {


// Durations are counted in whole microseconds, so that every division rounds the same way
// whatever the sign of the duration.
using Microseconds = std::int64_t;
constexpr Microseconds MICROSECONDS_PER_MINUTE = 60'000'000;
constexpr Microseconds MICROSECONDS_PER_HOUR = 60 * MICROSECONDS_PER_MINUTE;

// Daylight is interpolated as if every month had this many days.
constexpr Microseconds INTERPOLATION_DAYS = 30;

// Days of each month in 1940, the leap year on which every mission date is checked, so that
// 29 February is a date in every year.
constexpr std::array<int, 12> DAYS_IN_MONTH{31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

Microseconds since_midnight(ClockTime time) {
    return time.hour * MICROSECONDS_PER_HOUR + time.minute * MICROSECONDS_PER_MINUTE;
}

}  // namespace

std::pair<int, int> checked_date(std::string_view month, std::string_view day) {
    const std::string date = std::string(day) + "." + std::string(month);
    const long long month_number = parse_whole(month, "month of the date \"" + date + "\"");
    const long long day_number = parse_whole(day, "day of the date \"" + date + "\"");
    if (month_number < 1 || month_number > static_cast<long long>(DAYS_IN_MONTH.size()))
        throw GenerationError("date \"" + date + "\": month " + std::to_string(month_number) +
                              " does not exist (expected 1 to 12)");
    const int days = DAYS_IN_MONTH[static_cast<std::size_t>(month_number - 1)];
    if (day_number < 1 || day_number > days)
        throw GenerationError("date \"" + date + "\": day " + std::to_string(day_number) +
                              " does not exist in month " + std::string(month) + ", which has " +
                              std::to_string(days) + " days");
    return {static_cast<int>(month_number), static_cast<int>(day_number)};
}

namespace {

// Sunrise or sunset on `day` of a month, moved from the month's value towards the next month's by
// a thirtieth of the difference per day.
Microseconds interpolate(ClockTime this_month, ClockTime next_month, int day) {
    const Microseconds start = since_midnight(this_month);
    const Microseconds per_day =
        divide_rounding_half_even(since_midnight(next_month) - start, INTERPOLATION_DAYS);
    return start + per_day * (day - 1);
}

std::string two_digits(long long number) {
    char text[8];
    std::snprintf(text, sizeof text, "%02lld", number);
    return text;
}

int hour_of(std::string_view time) { return static_cast<int>(parse_whole(time.substr(0, 2), "hour")); }

// Minutes since midnight of a time "HH:MM".
int minutes_of(std::string_view time) {
    return hour_of(time) * 60 + static_cast<int>(parse_whole(time.substr(3, 2), "minute"));
}

// Landscape and sky names for the month, then the winter season on the maps that have one.
void apply_season(GenerationState& state, std::string& options) {
    options = apply_substitutions(options, landscape_replacements(state.month));
    const bool winter_month = std::ranges::find(WINTER_MONTHS, state.month) != WINTER_MONTHS.end();
    const bool winter_map = std::ranges::find(WINTER_MAPS, state.mission_map) != WINTER_MAPS.end();
    if (winter_month && winter_map) {
        state.season = "winter";
        options = replace_all(options, SEASON_PREFIX_WINTER.key, SEASON_PREFIX_WINTER.replacement);
    }
}

// Time of day, cloud type and wind speed: drawn, or taken from the weather settings.
void choose_time_clouds_and_wind(GenerationState& state) {
    const Settings& settings = state.settings;
    const long long weather = settings.whole(settings_keys::WEATHER);
    // Any number but 0 takes the weather set; only 1 is written by the window, so another is said.
    if (weather != 0 && weather != 1)
        state.out << "note: " << settings.describe(settings_keys::WEATHER) << " has the value "
                  << in_quotes(std::to_string(weather)) << "; taken as \"1\" (the weather set)\n";
    if (weather == 0) {
        const int first_hour = hour_of(calculate_time(state.month, state.day, "dawn"));
        const int last_hour = hour_of(calculate_time(state.month, state.day, "dusk")) - 1;
        const auto hour = state.random.between(first_hour, last_hour);
        const auto minute = state.random.between(0, 59);
        state.time_new = two_digits(hour) + ":" + two_digits(minute);
        state.time_drawn = true;
        state.cloud_type = state.random.choice(std::span<const int>(RANDOM_CLOUD_TYPES));
        state.wind_speed = state.random.between(RANDOM_WIND_SPEED.low, RANDOM_WIND_SPEED.high);
        return;
    }
    state.time_drawn = false;
    state.time_new = calculate_time(state.month, state.day,
                                    settings.choice(settings_keys::MISSION_TIME, MISSION_TIMES).name);
    state.wind_speed = settings.choice(settings_keys::MISSION_WIND, MISSION_WINDS).value;
    state.cloud_type = settings.choice(settings_keys::MISSION_CLOUD, MISSION_CLOUDS).value;
}

std::int64_t draw(RandomSource& random, DrawRange range) { return random.between(range.low, range.high); }

// The rest of the weather, in its fixed order of draws; returns the cloud folder path.
std::string draw_sky(GenerationState& state) {
    const auto cloud = static_cast<std::size_t>(state.cloud_type);
    state.cloud_desc = std::string(CLOUD_DESC.at(cloud));
    const std::string cloud_path = state.season + "\\" + std::string(CLOUD_PREFIX.at(cloud)) +
                                   std::to_string(draw(state.random, CLOUD_FOLDER_DIGIT));

    state.prectype = PRECIPITATION_NONE;
    state.preclevel = 0;
    if (state.cloud_type == OVERCAST && state.settings.is_true(settings_keys::MISSION_RAIN)) {
        state.prectype = state.season == "winter" ? PRECIPITATION_SNOW : PRECIPITATION_RAIN;
        state.preclevel = draw(state.random, PRECIPITATION_LEVEL);
    }

    const CloudLayerRanges& layer = state.cloud_type >= 3 ? HEAVY_CLOUD_LAYER : LIGHT_CLOUD_LAYER;
    state.cloud_level = draw(state.random, layer.level);
    state.cloud_height = draw(state.random, layer.height);
    state.temp = draw(state.random, state.season == "winter" ? WINTER_TEMPERATURE : TEMPERATURE);
    state.wind_dir = draw(state.random, WIND_DIRECTION);
    return cloud_path;
}

// Each value into the first occurrence of its field; a missing field is left alone.
std::string write_weather(const GenerationState& state, std::string_view options,
                          std::string_view cloud_path) {
    std::string text = replace_substr(options, "Time = ", ";", state.time_new + ":0");
    text = replace_substr(text, "CloudLevel = ", ";", std::to_string(state.cloud_level));
    text = replace_substr(text, "CloudHeight = ", ";", std::to_string(state.cloud_height));
    text = replace_substr(text, "CloudConfig = \"", "\\sky.ini", cloud_path);
    text = replace_substr(text, "Temperature = ", ";", std::to_string(state.temp));
    const std::string wind_layer = "0 :     " + std::to_string(state.wind_dir) + " :     " +
                                   std::to_string(state.wind_speed) + ";";
    text = replace_all(text, CALM_WIND_LAYER, wind_layer);
    text = replace_substr(text, "PrecType = ", ";", std::to_string(state.prectype));
    return replace_substr(text, "PrecLevel = ", ";", std::to_string(state.preclevel));
}

// The templates are cooperative missions; single missions and dogfights change the type.
std::string write_mission_type(std::string_view options, GameType game_type) {
    const int mission_type = game_type_info(game_type).mission_type;
    return replace_all(options, "MissionType = 1", "MissionType = " + std::to_string(mission_type));
}

}  // namespace

long long divide_rounding_half_even(long long numerator, long long denominator) {
    if (denominator <= 0) throw GenerationError("duration divided by a number that is not positive");
    // Floor division first, so that the remainder is never negative.
    long long quotient = numerator / denominator;
    long long remainder = numerator % denominator;
    if (remainder < 0) {
        quotient -= 1;
        remainder += denominator;
    }
    const long long twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0)) quotient += 1;
    return quotient;
}

std::string calculate_time(std::string_view month, std::string_view day, std::string_view time_period) {
    if (auto fixed = find_named(NIGHT_TIMES, time_period)) return std::string(*fixed);
    const int bracket_number =
        require_named(MISSION_TIMES, time_period, "the time of day");
    const auto [month_number, day_number] = checked_date(month, day);

    const SunTimes& now = sun_times(month_number);
    const SunTimes& next = sun_times(month_number % 12 + 1);
    const Microseconds sunrise = interpolate(now.sunrise, next.sunrise, day_number);
    const Microseconds sunset = interpolate(now.sunset, next.sunset, day_number);
    const Microseconds bracket = divide_rounding_half_even(sunset - sunrise, DAYLIGHT_BRACKETS);

    // Seconds are cut off, not rounded; a time past midnight would fall on the next day.
    const Microseconds time = sunrise + bracket * bracket_number;
    const Microseconds minutes = time / MICROSECONDS_PER_MINUTE;
    return two_digits(minutes / 60 % 24) + ":" + two_digits(minutes % 60);
}

void apply_calendar_and_weather(GenerationState& state) {
    std::string options = state.mission_options;
    apply_season(state, options);
    options = replace_substr(options, "Date = ", ";", state.date);

    choose_time_clouds_and_wind(state);
    const std::string cloud_path = draw_sky(state);
    options = write_weather(state, options, cloud_path);
    state.mission_options = write_mission_type(options, state.game_type);
}

}  // namespace sortiemill

namespace sortiemill {

void fit_drawn_time_to_daylight(GenerationState& state) {
    if (!state.time_drawn) return;
    double longest_sortie = 0;
    for (const Side side : BOTH_SIDES)
        if (!state.mission_blue_flight[side].empty())
            longest_sortie = std::max(longest_sortie, state.sortie_seconds[side]);
    const int sunrise = minutes_of(calculate_time(state.month, state.day, "dawn"));
    const int sunset = minutes_of(calculate_time(state.month, state.day, "dusk"));
    const int sortie = static_cast<int>(std::ceil(longest_sortie / 60)) + SORTIE_DAYLIGHT_MARGIN_MINUTES;
    // A sortie longer than the day starts at sunrise.
    const int latest = std::max(sunrise, sunset - sortie);
    const int drawn = minutes_of(state.time_new);
    const int start = std::clamp(drawn, sunrise, latest);
    if (start == drawn) return;
    state.time_new = two_digits(start / 60) + ":" + two_digits(start % 60);
    state.mission_options = replace_substr(state.mission_options, "Time = ", ";", state.time_new + ":0");
    state.out << "Time of day moved into daylight: " << state.time_new << '\n';
}

}  // namespace sortiemill
