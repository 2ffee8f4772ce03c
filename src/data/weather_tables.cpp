/*
 * Looks up the month rows of the weather tables: a month number outside 1 to 12 throws, while
 * month text that no season lists gives an empty span.
 */
#include "data/weather_tables.h"

#include <algorithm>
#include <string>

#include "toolkit/generation_error.h"

namespace sortiemill {

const SunTimes& sun_times(int month) {
    if (month < 1 || month > static_cast<int>(SUN.size()))
        throw GenerationError("month " + std::to_string(month) +
                              " has no sunrise and sunset (expected 1 to 12)");
    return SUN[static_cast<std::size_t>(month - 1)];
}

std::span<const Substitution> landscape_replacements(std::string_view month) {
    for (const SeasonalLandscape& season : SEASONAL_LANDSCAPES)
        if (std::ranges::find(season.months, month) != season.months.end())
            return season.replacements;
    // Unpadded text such as "3" ends here too, because months are compared as strings.
    return {};
}

}  // namespace sortiemill
