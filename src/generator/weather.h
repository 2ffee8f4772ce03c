#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "generator/generation_state.h"

namespace sortiemill {

// Time of day ("HH:MM") for a date (two-digit month and day texts) and a name of MISSION_TIMES,
// interpolated between the sunrise and sunset of the month and the next one.
// A name outside MISSION_TIMES, or a day that its month lacks in the leap year 1940, throws.
std::string calculate_time(std::string_view month, std::string_view day, std::string_view time_period);

// The month and day numbers of a date given as two-digit texts; a month outside 1 to 12 or a day
// the month lacks in the leap year 1940 throws GenerationError naming the date.
std::pair<int, int> checked_date(std::string_view month, std::string_view day);

// numerator / denominator (denominator > 0) rounded to the nearest whole number, halves to the
// even one, for negative quotients too: the rounding of the durations of calculate_time.
long long divide_rounding_half_even(long long numerator, long long denominator);

// The calendar and the sky: landscape and season by month, date, time of day, clouds, wind,
// temperature, precipitation and mission type, all written into `mission_options`.
void apply_calendar_and_weather(GenerationState& state);

// A drawn time of day moved, as little as it takes, so that the longest planned sortie of the
// sides' Blue flights, with SORTIE_DAYLIGHT_MARGIN_MINUTES for the escort to land after it, lies
// between sunrise and sunset; a sortie longer than the day starts at sunrise. A time the user
// chose stays. Runs after the side passes have planned the sorties; rewrites `time_new` and the
// "Time = " field of `mission_options`.
void fit_drawn_time_to_daylight(GenerationState& state);

}  // namespace sortiemill
