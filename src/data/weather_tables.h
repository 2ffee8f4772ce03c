#pragma once

#include <array>
#include <span>
#include <string_view>

#include "data/substitutions.h"
#include "data/settings_vocabulary.h"
#include "data/table_lookup.h"

namespace sortiemill {

// The calendar and sky of a mission: daylight by month, the named times of day, the seasonal
// landscapes of the maps, and the clouds, wind, temperature and precipitation the weather stage
// draws or takes from the settings.

struct ClockTime {
    int hour;
    int minute;
};

struct SunTimes {
    ClockTime sunrise;
    ClockTime sunset;
};

// Sunrise and sunset on the first of each month; index 0 is January. Days in between are
// interpolated towards the next month (January after December).
inline constexpr std::array<SunTimes, 12> SUN{{
    {{8, 40}, {17, 8}},
    {{8, 22}, {17, 50}},
    {{7, 36}, {18, 34}},
    {{6, 33}, {19, 20}},
    {{5, 37}, {20, 4}},
    {{4, 59}, {20, 41}},
    {{4, 57}, {20, 54}},
    {{5, 28}, {20, 28}},
    {{6, 10}, {19, 43}},
    {{6, 51}, {18, 32}},
    {{7, 37}, {17, 34}},
    {{8, 21}, {17, 0}},
}};

// The row of month `month` (1 to 12); another month throws GenerationError.
const SunTimes& sun_times(int month);

// The daylight is cut into this many equal brackets: the times of day less the two night times
// and the one at the end of the last bracket.
inline constexpr int DAYLIGHT_BRACKETS = static_cast<int>(MISSION_TIMES.size()) - 3;

// A drawn time of day leaves this many minutes of daylight after the longest planned sortie, in
// which its escort and the last aircraft of the flights land.
inline constexpr int SORTIE_DAYLIGHT_MARGIN_MINUTES = 10;

// Times of day whose clock time does not depend on the date.
inline constexpr std::array<NamedText, 2> NIGHT_TIMES{{
    {"midnight", "00:00"},
    {"dead of night", "03:00"},
}};

// Landscape and sky names of the Options block swapped for the season, in order, for the months
// listed; June to August keep the templates' summer names. Kuban has no winter landscape and
// takes its autumn one, Stalingrad keeps summer in spring, Moscow (autumn in its template)
// changes only in winter, and Arras never changes.
struct SeasonalLandscape {
    std::array<std::string_view, 3> months;
    std::span<const Substitution> replacements;
};

namespace landscape_rows {
inline constexpr std::array<Substitution, 4> SPRING{{
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_sp"},
    {"kuban-summer", "kuban-spring"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_sp"},
    {"rheinland-summer", "rheinland-spring"},
}};
inline constexpr std::array<Substitution, 6> AUTUMN{{
    {"LANDSCAPE_Stalin_s", "LANDSCAPE_Stalin_a"},
    {"stalingrad-summer-1942", "stalingrad-autumn-1942"},
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_a"},
    {"kuban-summer", "kuban-autumn"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_au"},
    {"rheinland-summer", "rheinland-autumn"},
}};
inline constexpr std::array<Substitution, 8> WINTER{{
    {"LANDSCAPE_Stalin_s", "LANDSCAPE_Stalin_w"},
    {"stalingrad-summer-1942", "stalingrad-1942"},
    {"LANDSCAPE_Kuban_s", "LANDSCAPE_Kuban_a"},
    {"kuban-summer", "kuban-autumn"},
    {"LANDSCAPE_Moscow_a", "LANDSCAPE_Moscow_w"},
    {"moscow-autumn", "moscow-winter"},
    {"LANDSCAPE_Rheinland_su", "LANDSCAPE_Rheinland_wi"},
    {"rheinland-summer", "rheinland-winter"},
}};
}  // namespace landscape_rows

inline constexpr std::array<SeasonalLandscape, 3> SEASONAL_LANDSCAPES{{
    {{"03", "04", "05"}, landscape_rows::SPRING},
    {{"09", "10", "11"}, landscape_rows::AUTUMN},
    {{"12", "01", "02"}, landscape_rows::WINTER},
}};

// The swaps for the two-digit month `month` ("07"); empty for the summer months.
std::span<const Substitution> landscape_replacements(std::string_view month);

// A mission counts as winter in these months on these maps only; then the Options block's
// season prefix changes as SEASON_PREFIX_WINTER says.
inline constexpr std::array<std::string_view, 3> WINTER_MONTHS{"12", "01", "02"};
inline constexpr std::array<std::string_view, 3> WINTER_MAPS{"Stalingrad", "Moscow", "Rhineland"};
inline constexpr Substitution SEASON_PREFIX_WINTER{R"(SeasonPrefix = "su")",
                                                   R"(SeasonPrefix = "wi")"};

// Cloud classes by cloud type 0 to 4: the folder prefix of the sky (completed by a digit drawn
// from CLOUD_FOLDER_DIGIT) and the word the briefing uses.
inline constexpr std::array<std::string_view, 5> CLOUD_PREFIX{
    "00_clear_0", "01_Light_0", "02_Medium_0", "03_Heavy_0", "04_Overcast_0"};
inline constexpr std::array<std::string_view, 5> CLOUD_DESC{"Clear", "Few", "Scattered", "Broken",
                                                            "Overcast"};
inline constexpr DrawRange CLOUD_FOLDER_DIGIT{0, 9};
inline constexpr int OVERCAST = 4;

// Random weather draws its cloud type from this list, each entry equally likely: clear 20 %,
// few 30 %, scattered 30 %, broken 20 %, never overcast; and its wind speed from the range.
inline constexpr std::array<int, 10> RANDOM_CLOUD_TYPES{0, 0, 1, 1, 1, 2, 2, 2, 3, 3};
inline constexpr DrawRange RANDOM_WIND_SPEED{0, 8};

// Cloud base and cloud height in metres: one pair of ranges for broken and overcast skies
// (cloud types 3 and 4), the other for the rest.
struct CloudLayerRanges {
    DrawRange level;
    DrawRange height;
};
inline constexpr CloudLayerRanges HEAVY_CLOUD_LAYER{{900, 1600}, {1500, 2500}};
inline constexpr CloudLayerRanges LIGHT_CLOUD_LAYER{{900, 1800}, {1500, 2000}};

// Degrees Celsius: the same single draw, from the winter range in a winter mission (snow on the
// ground), from the other range otherwise.
inline constexpr DrawRange TEMPERATURE{5, 15};
inline constexpr DrawRange WINTER_TEMPERATURE{-20, -5};
inline constexpr DrawRange WIND_DIRECTION{90, 179};  // written into every calm wind layer
inline constexpr DrawRange PRECIPITATION_LEVEL{3, 8};
inline constexpr int PRECIPITATION_NONE = 0;
inline constexpr int PRECIPITATION_RAIN = 1;
inline constexpr int PRECIPITATION_SNOW = 2;

// A wind layer of the templates with zero direction and zero speed ends in this text.
inline constexpr std::string_view CALM_WIND_LAYER = "0 :     0 :     0;";

}  // namespace sortiemill
