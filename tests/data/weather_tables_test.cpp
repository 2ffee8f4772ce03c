/*
 * Checks the tables for daylight, season, clouds and wind by using them as a generator would. Sun
 * times are interpolated between two months and cut into equal brackets, which the time names then
 * count off from sunrise. Landscape and season rows go through the same text substitution as
 * mission files, and configured words are turned into indexes and strengths. Several tests tie two
 * tables together, so changing one of them may call for a change in the other.
 */
#include "data/weather_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// Plain seconds since midnight let times be subtracted and scaled; clock turns the result back
// into text.
int seconds(ClockTime time) { return time.hour * 3600 + time.minute * 60; }

std::string clock(int total_seconds) {
    char text[16];
    // Whole minutes are total_seconds / 60, and % 60 takes off the full hours: 46600 gives 12
    // hours, 776 % 60 = 56 minutes and 40 seconds.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", total_seconds / 3600,
                  total_seconds / 60 % 60, total_seconds % 60);
    return text;
}

// Interpolating July towards August for the 15th must give the daylight of the worked example
// (sunrise 5:11:28, sunset 20:41:52, brackets of 2:35:04, noon at 12:56).
TEST(WeatherTablesTest, SunTimesGiveTheDaylightOfMidJuly) {
    const SunTimes& july = sun_times(7);
    const SunTimes& august = sun_times(8);
    // Day 1 gives July's own times, hence day - 1; the 15th lies 14/30 of the way to August. The
    // product is formed before the division, because 14 / 30 in integers would be 0.
    const int day = 15;
    const int sunrise =
        seconds(july.sunrise) + (seconds(august.sunrise) - seconds(july.sunrise)) * (day - 1) / 30;
    const int sunset =
        seconds(july.sunset) + (seconds(august.sunset) - seconds(july.sunset)) * (day - 1) / 30;
    // From 18688 to 74512 seconds are 55824 seconds of daylight; six brackets of 9304 seconds each
    // make 2:35:04.
    const int bracket = (sunset - sunrise) / DAYLIGHT_BRACKETS;
    EXPECT_EQ(clock(sunrise), "05:11:28");
    EXPECT_EQ(clock(sunset), "20:41:52");
    EXPECT_EQ(clock(bracket), "02:35:04");
    // Noon is the third bracket: 18688 + 3 * 9304 = 46600, or 12:56:40. Dusk is the sixth and
    // lands exactly on sunset.
    EXPECT_EQ(clock(sunrise + bracket * require_named(MISSION_TIMES, "noon", "time")), "12:56:40");
    EXPECT_EQ(clock(sunrise + bracket * require_named(MISSION_TIMES, "dusk", "time")), "20:41:52");
}

TEST(WeatherTablesTest, SunTimesCoverTwelveMonths) {
    EXPECT_EQ(seconds(sun_times(1).sunrise), seconds({8, 40}));
    EXPECT_EQ(seconds(sun_times(12).sunset), seconds({17, 0}));
    // Months count from 1, so 0 and 13 are the nearest values outside the range, and both must
    // throw rather than read past the table.
    EXPECT_THROW(sun_times(0), GenerationError);
    EXPECT_THROW(sun_times(13), GenerationError);
}

TEST(WeatherTablesTest, TimesOfDayRunFromDawnToTheNightTimes) {
    // Each value equals its position in the table, so inserting a time in the middle shifts the
    // meaning of the later ones.
    for (std::size_t i = 0; i < MISSION_TIMES.size(); ++i)
        EXPECT_EQ(MISSION_TIMES[i].value, static_cast<int>(i)) << MISSION_TIMES[i].name;
    EXPECT_EQ(MISSION_TIMES.front().name, "dawn");
    // Dusk must equal the number of brackets, or sunrise plus that many brackets would miss
    // sunset.
    EXPECT_EQ(DAYLIGHT_BRACKETS, require_named(MISSION_TIMES, "dusk", "time"));
    // The night names sit after dusk, at positions 7 and 8, and have clock times of their own
    // because daylight brackets do not reach them.
    EXPECT_EQ(NIGHT_TIMES[0].name, MISSION_TIMES[7].name);
    EXPECT_EQ(NIGHT_TIMES[1].name, MISSION_TIMES[8].name);
    EXPECT_EQ(find_named(NIGHT_TIMES, "dead of night"), "03:00");
}

TEST(WeatherTablesTest, LandscapesFollowTheSeasonOfEachMap) {
    struct Case {
        std::string_view month, input, output;
    };
    // The same month can mean different seasons: January gives winter for Moscow, autumn for
    // Kuban, and leaves Arras in spring. Each input holds both the landscape folder and the map
    // name, since the two must change together.
    const Case cases[] = {
        {"09", R"(graphics\LANDSCAPE_Stalin_s\height.hini stalingrad-summer-1942)",
         R"(graphics\LANDSCAPE_Stalin_a\height.hini stalingrad-autumn-1942)"},
        {"04", R"(graphics\LANDSCAPE_Stalin_s\height.hini stalingrad-summer-1942)",
         R"(graphics\LANDSCAPE_Stalin_s\height.hini stalingrad-summer-1942)"},
        {"12", R"(graphics\LANDSCAPE_Stalin_s\height.hini stalingrad-summer-1942)",
         R"(graphics\LANDSCAPE_Stalin_w\height.hini stalingrad-1942)"},
        {"01", R"(graphics\LANDSCAPE_Moscow_a\height.hini moscow-autumn)",
         R"(graphics\LANDSCAPE_Moscow_w\height.hini moscow-winter)"},
        {"10", R"(graphics\LANDSCAPE_Moscow_a\height.hini moscow-autumn)",
         R"(graphics\LANDSCAPE_Moscow_a\height.hini moscow-autumn)"},
        {"01", R"(graphics\LANDSCAPE_Kuban_s\height.hini kuban-summer)",
         R"(graphics\LANDSCAPE_Kuban_a\height.hini kuban-autumn)"},
        {"05", R"(graphics\LANDSCAPE_Kuban_s\height.hini kuban-summer)",
         R"(graphics\LANDSCAPE_Kuban_sp\height.hini kuban-spring)"},
        {"02", R"(graphics\LANDSCAPE_Rheinland_su\height.hini rheinland-summer)",
         R"(graphics\LANDSCAPE_Rheinland_wi\height.hini rheinland-winter)"},
        {"11", R"(graphics\LANDSCAPE_Rheinland_su\height.hini rheinland-summer)",
         R"(graphics\LANDSCAPE_Rheinland_au\height.hini rheinland-autumn)"},
        {"07", R"(graphics\LANDSCAPE_Kuban_s\height.hini kuban-summer)",
         R"(graphics\LANDSCAPE_Kuban_s\height.hini kuban-summer)"},
        {"01", R"(graphics\LANDSCAPE_Arras_sp\height.hini arras-spring)",
         R"(graphics\LANDSCAPE_Arras_sp\height.hini arras-spring)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.month) + ": " + std::string(c.input));
        EXPECT_EQ(apply_substitutions(c.input, landscape_replacements(c.month)), c.output);
    }
    // The summer months have no rows, so the text passes through unchanged.
    for (std::string_view month : {"06", "07", "08"})
        EXPECT_TRUE(landscape_replacements(month).empty()) << month;
}

TEST(WeatherTablesTest, WinterSwapsTheSeasonPrefix) {
    const std::string options = "  GuiMap = \"moscow-winter\";\n  SeasonPrefix = \"su\";\n";
    // The span wraps the single row as a table of one. The GuiMap line is there to show that the
    // row leaves other settings alone.
    EXPECT_EQ(apply_substitutions(options, std::span(&SEASON_PREFIX_WINTER, 1)),
              "  GuiMap = \"moscow-winter\";\n  SeasonPrefix = \"wi\";\n");
    for (std::string_view month : WINTER_MONTHS)
        EXPECT_FALSE(landscape_replacements(month).empty()) << month;
    // These two maps have no winter landscape in the cases above, so they must stay off the list
    // of winter maps.
    EXPECT_EQ(std::ranges::count(WINTER_MAPS, "Kuban"), 0);
    EXPECT_EQ(std::ranges::count(WINTER_MAPS, "Arras"), 0);
}

TEST(WeatherTablesTest, RandomSkiesAreNeverOvercast) {
    std::array<int, 5> counts{};
    // The checked at() throws on a type outside 0 to 4 instead of writing past the array.
    for (int type : RANDOM_CLOUD_TYPES) ++counts.at(static_cast<std::size_t>(type));
    // The list works as a weighting: of ten entries, types 1 and 2 have three each, types 0 and 3
    // two each, and type 4 none.
    EXPECT_EQ(counts, (std::array<int, 5>{2, 3, 3, 2, 0}));
}

TEST(WeatherTablesTest, ConfiguredWordsGiveCloudsAndWind) {
    const int overcast = require_named(MISSION_CLOUDS, "overcast", "the setting \"mission_cloud\"");
    EXPECT_EQ(overcast, OVERCAST);
    EXPECT_EQ(CLOUD_DESC[static_cast<std::size_t>(overcast)], "Overcast");
    // The prefix already ends in "0", so a single digit completes the number: "04_Overcast_0" and
    // "7" give "04_Overcast_07".
    EXPECT_EQ("winter\\" + std::string(CLOUD_PREFIX[static_cast<std::size_t>(overcast)]) + "7",
              R"(winter\04_Overcast_07)");
    EXPECT_EQ(find_named(MISSION_CLOUDS, "no clouds"), 0);
    EXPECT_EQ(find_named(MISSION_WINDS, "strong"), 10);
    EXPECT_EQ(find_named(MISSION_WINDS, "gale"), std::nullopt);
    EXPECT_EQ(game_type_info(GameType::dogfight).mission_type, 2);
}

TEST(WeatherTablesTest, CalmWindLayerMatchesEveryZeroLayerLine) {
    // The blanks are counted in code because the match is exact, and one blank more or less would
    // find nothing.
    const std::string five_blanks(5, ' ');
    EXPECT_EQ(CALM_WIND_LAYER, "0 :" + five_blanks + "0 :" + five_blanks + "0;");
    const std::string layers = "    0 :     0 :     0;\n    500 :     0 :     0;\n"
                               "    1000 :     270 :     5;\n";
    // The constant begins with the last digit of the height, so "0 :" matches in both "0 :" and
    // "500 :". The layer at 1000 has wind and does not match.
    EXPECT_EQ(count_occurrences(layers, CALM_WIND_LAYER), 2u);
}

}  // namespace
}  // namespace sortiemill
