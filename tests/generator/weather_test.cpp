/*
 * Tests the weather stage on two levels: the time arithmetic through tables of known results, and
 * the whole stage through the state and Options text it leaves behind. A StageRun gathers
 * settings, date and Options fields as plain strings; StageFixture turns them into a generation
 * state, run_stage applies the stage to it, and field reads single values back out of the
 * rewritten block. Drawn values are checked by range over many seeds, and one test replays a
 * RandomSource with the same seed, which works only while both sides draw in the same order.
 */
#include "generator/weather.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/weather_tables.h"
#include "support/checks.h"
#include "support/generation_fixture.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"

namespace sortiemill {
namespace {

// ---------------------------------------------------------------------------------------------
// calculate_time

TEST(WeatherTimeTest, DividesDurationsRoundingHalvesToEven) {
    struct Case {
        long long numerator, denominator, expected;
    };
    // Exact halves go to the even neighbour: 5 / 2 = 2.5 gives 2, 7 / 2 = 3.5 gives 4, and the
    // unreduced -15 / 6 = -2.5 gives -2. The negative rows matter because C++ integer division
    // truncates towards zero: -2 / 3 would yield 0, while the nearest integer is -1.
    const Case cases[] = {
        {5, 2, 2},   {7, 2, 4},   {-5, 2, -2}, {-7, 2, -4}, {-3, 2, -2}, {-1, 2, 0},
        {-1, 3, 0},  {-2, 3, -1}, {2, 3, 1},   {-4, 6, -1}, {-9, 6, -2}, {-15, 6, -2},
        {-21, 6, -4}, {60, 30, 2}, {-1560, 30, -52}, {0, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + " / " + std::to_string(c.denominator));
        EXPECT_EQ(divide_rounding_half_even(c.numerator, c.denominator), c.expected);
    }
}

// Daylight is cut into six equal brackets, and a time of day is a number of brackets after
// sunrise: one for early morning, three for noon, five for late afternoon, six for dusk. On 15
// July noon is 5:11:28 + 3 * 2:35:04 = 12:56:40, and the seconds are dropped, not rounded, which
// gives 12:56.
TEST(WeatherTimeTest, InterpolatesDaylightBetweenMonths) {
    struct Case {
        const char* month;
        const char* day;
        const char* time_period;
        const char* expected;
    };
    const Case cases[] = {
        // Sunrise 5:11:28, sunset 20:41:52 (interpolated downwards), brackets of 2:35:04.
        {"07", "15", "dawn", "05:11"},
        {"07", "15", "early morning", "07:46"},
        {"07", "15", "noon", "12:56"},
        {"07", "15", "late afternoon", "18:06"},
        {"07", "15", "dusk", "20:41"},
        {"01", "01", "dawn", "08:40"},
        {"01", "01", "dusk", "17:08"},
        // December interpolates towards January.
        {"12", "31", "dawn", "08:40"},
        // Sunset falls through September; whole-second arithmetic gives 18:57.
        {"09", "20", "dusk", "18:58"},
        // The bracket is a third of a second off a whole one: rounded to the microsecond, three
        // of them end just before the minute (exact thirds would give 12:54).
        {"09", "06", "noon", "12:53"},
        {"03", "30", "early afternoon", "15:04"},
        {"12", "24", "late afternoon", "15:41"},
        {"02", "29", "dawn", "07:39"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "." + c.month + " " + c.time_period);
        EXPECT_EQ(calculate_time(c.month, c.day, c.time_period), c.expected);
    }
}

// These two are constant clock times that need no sunrise or sunset, so even 30 February passes
// without an error. The stage's test of nonexistent dates depends on this.
TEST(WeatherTimeTest, NightTimesIgnoreTheDate) {
    EXPECT_EQ(calculate_time("07", "15", "midnight"), "00:00");
    EXPECT_EQ(calculate_time("01", "01", "dead of night"), "03:00");
    EXPECT_EQ(calculate_time("02", "30", "midnight"), "00:00");
    EXPECT_EQ(calculate_time("02", "30", "dead of night"), "03:00");
}

// The month's length limits the day, with February counted as 29 days, since calculate_time
// receives no year to tell leap years by. So 29 February is accepted in the table above and 30
// February is refused here.
TEST(WeatherTimeTest, RejectsDaysTheMonthLacksAndUnknownTimes) {
    struct Case {
        const char* month;
        const char* day;
        const char* time_period;
        // Fragments that must each occur somewhere in the error text. The wording around them may
        // change as long as the refused date, day or word stays named.
        std::vector<std::string> message_parts;
    };
    const Case cases[] = {
        {"02", "30", "dawn", {"\"30.02\"", "day 30", "29 days"}},
        {"04", "31", "noon", {"\"31.04\"", "day 31", "30 days"}},
        {"05", "00", "dusk", {"\"00.05\"", "day 0"}},
        {"13", "01", "dawn", {"\"01.13\"", "month 13"}},
        {"07", "15", "teatime", {"time of day", "\"teatime\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "." + c.month + " " + c.time_period);
        // The lambda delays the call so that error_of can run it and return the text of the error
        // it raises.
        const std::string message = test::error_of([&] { calculate_time(c.month, c.day, c.time_period); });
        for (const std::string& part : c.message_parts)
            EXPECT_NE(message.find(part), std::string::npos) << message;
    }
}

// ---------------------------------------------------------------------------------------------
// The stage

// The fields of an Options block in the game's layout; the defaults are a summer template.
struct OptionsFields {
    // The template's time differs from the results the tests expect, so a stage that left the
    // field alone would be noticed. Seconds are written as a single 0, and the stage keeps that
    // form: 12:56 becomes 12:56:0.
    std::string time = "12:30:0";
    std::string date = "1.6.1944";
    // options_block writes this name into three paths, for HMap, Textures and Forests, so a
    // landscape change has to reach three places.
    std::string landscape = "LANDSCAPE_Rheinland_su";
    std::string gui_map = "rheinland-summer";
    std::string season_prefix = "su";
    std::string mission_type = "1";
    std::string cloud_level = "500";
    std::string cloud_height = "200";
    std::string prec_level = "0";
    std::string prec_type = "0";
    // Only the folder; options_block adds the sky.ini part. The last digit of the folder is the
    // one the stage draws.
    std::string cloud_config = "summer\\00_clear_00";
    std::string temperature = "15";
    // The text after a layer's altitude, with the file's five spaces after the colon. The tests
    // compare whole text, so the spacing is part of what is checked.
    std::string wind = "0 :     0";  // direction and speed of every layer
};

// Renders the fields in one set order and spacing. The same function makes the stage's input and
// the expected output, so comparing the two strings shows a change to any byte of the block.
std::string options_block(const OptionsFields& f) {
    std::string wind_layers;
    // The five layers get the same wind text, which is why the random weather test later counts
    // five equal endings.
    for (const char* altitude : {"0", "500", "1000", "2000", "5000"})
        wind_layers += std::string("    ") + altitude + " :     " + f.wind + ";\n";
    return "Options\n{\n"
           "  LCName = 0;\n  LCDesc = 1;\n  LCAuthor = 2;\n  PlayerConfig = \"\";\n"
           "  Time = " + f.time + ";\n"
           "  Date = " + f.date + ";\n"
           "  HMap = \"graphics\\" + f.landscape + "\\height.hini\";\n"
           "  Textures = \"graphics\\" + f.landscape + "\\textures.tini\";\n"
           "  Forests = \"graphics\\" + f.landscape + "\\trees\\woods.wds\";\n"
           "  Layers = \"\";\n"
           "  GuiMap = \"" + f.gui_map + "\";\n"
           "  SeasonPrefix = \"" + f.season_prefix + "\";\n"
           "  MissionType = " + f.mission_type + ";\n"
           "  AqmId = 0;\n"
           "  CloudLevel = " + f.cloud_level + ";\n"
           "  CloudHeight = " + f.cloud_height + ";\n"
           "  PrecLevel = " + f.prec_level + ";\n"
           "  PrecType = " + f.prec_type + ";\n"
           "  CloudConfig = \"" + f.cloud_config + "\\sky.ini\";\n"
           "  SeaState = 0;\n  Turbulence = 0;\n  TempPressLevel = 0;\n"
           "  Temperature = " + f.temperature + ";\n"
           "  Pressure = 760;\n  Haze = 0;\n"
           "  WindLayers\n  {\n" + wind_layers + "  }\n"
           "  Countries\n  {\n    0 : 0;\n    101 : 1;\n    201 : 2;\n  }\n"
           "}\n\n";
}

// The tests also fill this by position, as in {"1", "noon", "gale", "overcast", "False"}, so
// reordering the members would silently move words to other settings, all of them being strings.
// In weather, "1" takes the configured words below and "0" draws random weather.
struct WeatherSettings {
    std::string weather = "1";
    std::string time = "noon";
    std::string wind = "strong";
    std::string cloud = "heavy clouds";
    // Kept as the text a settings file holds, not as a bool.
    std::string rain = "False";
};

struct StageRun {
    std::string map = "Rhineland";
    // Day and month need two digits each, because the fixture cuts them out by position.
    std::string date = "15.07.1942";
    GameType game_type = GameType::cooperative;
    WeatherSettings weather;
    OptionsFields options;
};

// One generation state over the run's weather settings, date and Options block.
struct StageFixture : test::GenerationFixture {
    // Each member goes in under the key of its setting. The error test looks for these keys in
    // messages, so they have to match what the stage reads.
    StageFixture(const StageRun& run, std::uint64_t seed)
        : GenerationFixture(test::mission_settings({{"weather", run.weather.weather},
                                                    {"mission_time", run.weather.time},
                                                    {"mission_wind", run.weather.wind},
                                                    {"mission_cloud", run.weather.cloud},
                                                    {"mission_rain", run.weather.rain}}),
                            seed) {
        state.mission_map = run.map;
        state.game_type = run.game_type;
        state.date = run.date;
        // The cut is by position alone: "15.07.1942" gives "15" and "07". Nothing checks here that
        // the date exists, so a test can pass 30.02.1942 through to the stage.
        state.day = run.date.substr(0, 2);
        state.month = run.date.substr(3, 2);
        state.mission_options = options_block(run.options);
    }
};

// The stage run on a fresh state; the state and its progress lines stay with the result.
std::unique_ptr<StageFixture> run_stage(const StageRun& run, std::uint64_t seed = 1) {
    // The state lives inside the fixture on the heap, so the references the tests take to
    // result->state stay valid for as long as they hold the returned pointer.
    auto result = std::make_unique<StageFixture>(run, seed);
    apply_calendar_and_weather(result->state);
    return result;
}

// Takes what stands between "name = " and the next semicolon, quotes included, so text fields are
// compared with their quotation marks. It returns a string of its own, which lets a caller read
// from a temporary, as in field(run_stage(run)->state.mission_options, "Time").
std::string field(std::string_view options, std::string_view name) {
    return find_substr(options, std::string(name) + " = ", ";");
}

// Every map's template names its summer landscape (Moscow its autumn one); the month decides
// the names after the rewrite and whether the mission is a winter one.
TEST(WeatherStageTest, LandscapeAndSeasonFollowMonthAndMap) {
    struct Case {
        const char* map;
        const char* landscape;
        const char* gui_map;
        const char* month;
        const char* expected_landscape;
        const char* expected_gui_map;
        // True needs both a winter month and a map with a winter landscape: January is winter on
        // Rhineland, but on Kuban it brings the autumn landscape and on Arras the spring one, and
        // both count as summer.
        bool winter;
    };
    // Seasons differ by map. September is autumn on Stalingrad, Kuban and Rhineland, while Moscow
    // and Arras keep their template's landscape, so a change to one map's months should touch only
    // that map's rows.
    const Case cases[] = {
        {"Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "01", "LANDSCAPE_Moscow_w", "moscow-winter", true},
        {"Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "04", "LANDSCAPE_Moscow_a", "moscow-autumn", false},
        {"Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "07", "LANDSCAPE_Moscow_a", "moscow-autumn", false},
        {"Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "09", "LANDSCAPE_Moscow_a", "moscow-autumn", false},
        {"Moscow", "LANDSCAPE_Moscow_a", "moscow-autumn", "12", "LANDSCAPE_Moscow_w", "moscow-winter", true},
        {"Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "01", "LANDSCAPE_Stalin_w", "stalingrad-1942", true},
        {"Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "04", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", false},
        {"Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "07", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", false},
        {"Stalingrad", "LANDSCAPE_Stalin_s", "stalingrad-summer-1942", "09", "LANDSCAPE_Stalin_a", "stalingrad-autumn-1942", false},
        {"Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "01", "LANDSCAPE_Kuban_a", "kuban-autumn", false},
        {"Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "04", "LANDSCAPE_Kuban_sp", "kuban-spring", false},
        {"Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "07", "LANDSCAPE_Kuban_s", "kuban-summer", false},
        {"Kuban", "LANDSCAPE_Kuban_s", "kuban-summer", "09", "LANDSCAPE_Kuban_a", "kuban-autumn", false},
        {"Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "01", "LANDSCAPE_Rheinland_wi", "rheinland-winter", true},
        {"Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "04", "LANDSCAPE_Rheinland_sp", "rheinland-spring", false},
        {"Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "07", "LANDSCAPE_Rheinland_su", "rheinland-summer", false},
        {"Rhineland", "LANDSCAPE_Rheinland_su", "rheinland-summer", "09", "LANDSCAPE_Rheinland_au", "rheinland-autumn", false},
        {"Arras", "LANDSCAPE_Arras_sp", "arras-spring", "01", "LANDSCAPE_Arras_sp", "arras-spring", false},
        {"Arras", "LANDSCAPE_Arras_sp", "arras-spring", "04", "LANDSCAPE_Arras_sp", "arras-spring", false},
        {"Arras", "LANDSCAPE_Arras_sp", "arras-spring", "09", "LANDSCAPE_Arras_sp", "arras-spring", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " month " + c.month);
        StageRun run;
        run.map = c.map;
        // The 10th exists in every month, so the date check cannot interfere.
        run.date = std::string("10.") + c.month + ".1942";
        run.options.landscape = c.landscape;
        run.options.gui_map = c.gui_map;
        const auto result = run_stage(run);
        const std::string& options = result->state.mission_options;

        // The closing backslash makes the match exact: without it LANDSCAPE_Kuban_s would also be
        // found inside LANDSCAPE_Kuban_sp. The three hits are the HMap, Textures and Forests
        // paths.
        EXPECT_EQ(count_occurrences(options, std::string("graphics\\") + c.expected_landscape + "\\"), 3u);
        EXPECT_EQ(field(options, "GuiMap"), std::string("\"") + c.expected_gui_map + "\"");
        // The prefix knows only two seasons, so a spring or autumn landscape still goes with "su".
        EXPECT_EQ(field(options, "SeasonPrefix"), c.winter ? "\"wi\"" : "\"su\"");
        EXPECT_EQ(result->state.season, c.winter ? "winter" : "summer");
        // Comparing rfind(text, 0) with 0 asks whether the value starts with the text; the rest of
        // the folder name depends on clouds and a draw.
        EXPECT_EQ(field(options, "CloudConfig").rfind(c.winter ? "\"winter\\" : "\"summer\\", 0), 0u);
        EXPECT_EQ(field(options, "Date"), run.date);
    }
}

// Configured weather: every field takes its value and nothing else of the block changes.
TEST(WeatherStageTest, ConfiguredWeatherRewritesTheOptionsBlock) {
    StageRun run;
    const auto result = run_stage(run);
    const GenerationState& state = result->state;

    // Noon on 15 July, the same value as in the table for calculate_time. Time, cloud type and
    // wind speed follow from the configured words, so they are compared exactly, while the drawn
    // values below get ranges.
    EXPECT_EQ(state.time_new, "12:56");
    EXPECT_EQ(state.cloud_type, 3);
    EXPECT_EQ(state.cloud_desc, "Broken");
    EXPECT_EQ(state.wind_speed, 10);
    EXPECT_GE(state.cloud_level, 900);
    EXPECT_LE(state.cloud_level, 1600);
    EXPECT_GE(state.cloud_height, 1500);
    EXPECT_LE(state.cloud_height, 2500);
    EXPECT_GE(state.temp, 5);
    EXPECT_LE(state.temp, 15);
    EXPECT_GE(state.wind_dir, 90);
    EXPECT_LE(state.wind_dir, 179);
    EXPECT_EQ(state.prectype, 0);
    EXPECT_EQ(state.preclevel, 0);

    const std::string cloud_config = field(state.mission_options, "CloudConfig");
    // An ASSERT, because the lines below index into the string. The opening quote, summer, the
    // backslash and 03_Heavy_0 take 18 characters, so the drawn digit sits at index 18 and is the
    // only character free to vary.
    ASSERT_EQ(cloud_config.size(), std::string("\"summer\\03_Heavy_00\\sky.ini\"").size()) << cloud_config;
    EXPECT_EQ(cloud_config.substr(0, 18), "\"summer\\03_Heavy_0");
    const char digit = cloud_config[18];
    EXPECT_TRUE(digit >= '0' && digit <= '9') << cloud_config;

    // The expected block starts from the template defaults and takes the drawn values from the
    // state. Equality then proves two things at once: the text agrees with the state, and fields
    // not set here kept their template text. Landscape and season need no entry, as Rhineland in
    // July is already summer.
    OptionsFields expected;
    expected.time = "12:56:0";
    expected.date = "15.07.1942";
    expected.cloud_level = std::to_string(state.cloud_level);
    expected.cloud_height = std::to_string(state.cloud_height);
    expected.cloud_config = std::string("summer\\03_Heavy_0") + digit;
    expected.temperature = std::to_string(state.temp);
    expected.wind = std::to_string(state.wind_dir) + " :     10";
    EXPECT_EQ(state.mission_options, options_block(expected));
    // A successful run writes no progress lines.
    EXPECT_EQ(result->out.str(), "");
}

// Precipitation needs overcast and rain together; either alone gives type 0 and level 0. The type
// is 2 in a winter mission and 1 otherwise, and winter follows the map as well as the month:
// January on Kuban gives 1.
TEST(WeatherStageTest, PrecipitationOnlyWithOvercastAndRain) {
    struct Case {
        const char* map;
        const char* date;
        const char* cloud;
        const char* rain;
        long long prectype;
        bool has_level;
        const char* cloud_folder;
    };
    const Case cases[] = {
        {"Rhineland", "10.01.1945", "overcast", "True", 2, true, "winter\\04_Overcast_0"},
        {"Rhineland", "10.07.1944", "overcast", "True", 1, true, "summer\\04_Overcast_0"},
        {"Kuban", "10.01.1943", "overcast", "True", 1, true, "summer\\04_Overcast_0"},
        {"Rhineland", "10.01.1945", "overcast", "False", 0, false, "winter\\04_Overcast_0"},
        {"Rhineland", "10.01.1945", "heavy clouds", "True", 0, false, "winter\\03_Heavy_0"},
        {"Moscow", "10.01.1942", "no clouds", "True", 0, false, "winter\\00_clear_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.map) + " " + c.date + " " + c.cloud + " rain " + c.rain);
        // The level is drawn, so several seeds are tried for each case; the type has to be the
        // same for all of them.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            StageRun run;
            run.map = c.map;
            run.date = c.date;
            run.weather.cloud = c.cloud;
            run.weather.rain = c.rain;
            const auto result = run_stage(run, seed);
            const GenerationState& state = result->state;
            EXPECT_EQ(state.prectype, c.prectype);
            if (c.has_level) {
                EXPECT_GE(state.preclevel, 3);
                EXPECT_LE(state.preclevel, 8);
            } else {
                EXPECT_EQ(state.preclevel, 0);
            }
            EXPECT_EQ(field(state.mission_options, "PrecType"), std::to_string(state.prectype));
            EXPECT_EQ(field(state.mission_options, "PrecLevel"), std::to_string(state.preclevel));
            // The folder in the table stops before its last digit, which is drawn, so only the
            // start is compared.
            EXPECT_EQ(field(state.mission_options, "CloudConfig").rfind(std::string("\"") + c.cloud_folder, 0), 0u);
        }
    }
}

TEST(WeatherStageTest, MissionTypeFollowsTheGameType) {
    const std::pair<GameType, const char*> cases[] = {
        {GameType::single, "0"}, {GameType::cooperative, "1"}, {GameType::dogfight, "2"}};
    for (const auto& [game_type, mission_type] : cases) {
        SCOPED_TRACE(game_type_name(game_type));
        StageRun run;
        run.game_type = game_type;
        // The template block already holds 1, so the cooperative row alone would pass without any
        // rewrite; single and dogfight show that the field is really replaced.
        EXPECT_EQ(field(run_stage(run)->state.mission_options, "MissionType"), mission_type);
    }
}

TEST(WeatherStageTest, ConfiguredWordsOutsideTheTablesFailNamingKeyAndValue) {
    struct Case {
        WeatherSettings weather;
        const char* key;
        const char* value;
    };
    // Each row has one word outside the tables and leaves the others valid, so the message can
    // only concern that word. The leading "1" is needed, since random weather does not use these
    // settings.
    const Case cases[] = {
        {{"1", "teatime", "strong", "overcast", "False"}, "\"mission_time\"", "\"teatime\""},
        {{"1", "noon", "gale", "overcast", "False"}, "\"mission_wind\"", "\"gale\""},
        {{"1", "noon", "strong", "fog", "False"}, "\"mission_cloud\"", "\"fog\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        StageRun run;
        run.weather = c.weather;
        const std::string message = test::error_of([&] { run_stage(run); });
        EXPECT_NE(message.find(c.key), std::string::npos) << message;
        EXPECT_NE(message.find(c.value), std::string::npos) << message;
    }
}

// Random weather needs dawn and dusk to bound its hour, and noon is reckoned from sunrise, so both
// fail on 30 February. Dead of night is a constant time and goes through.
TEST(WeatherStageTest, NonexistentDateFailsUnlessTheTimeIsAtNight) {
    StageRun run;
    run.date = "30.02.1942";
    run.weather.weather = "0";
    EXPECT_THROW(run_stage(run), GenerationError);
    run.weather.weather = "1";
    EXPECT_THROW(run_stage(run), GenerationError);
    run.weather.time = "dead of night";
    EXPECT_EQ(field(run_stage(run)->state.mission_options, "Time"), "03:00:0");
}

// Random weather, whatever the weather settings say: daylight hours, never overcast, never rain.
TEST(WeatherStageTest, RandomWeatherStaysInItsRanges) {
    std::set<long long> hours, cloud_types, wind_speeds;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        StageRun run;
        // These words would show if they leaked into the result: midnight would give hour 0,
        // overcast cloud type 4, and strong a wind speed of 10, above the random maximum of 8.
        run.weather = {"0", "midnight", "strong", "overcast", "True"};
        const auto result = run_stage(run, seed);
        const GenerationState& state = result->state;
        ASSERT_EQ(state.time_new.size(), 5u);
        const long long hour = std::stoll(state.time_new.substr(0, 2));
        const long long minute = std::stoll(state.time_new.substr(3, 2));
        hours.insert(hour);
        cloud_types.insert(state.cloud_type);
        wind_speeds.insert(state.wind_speed);
        EXPECT_LE(minute, 59);
        EXPECT_NE(state.cloud_type, 4);
        EXPECT_EQ(state.prectype, 0);
        EXPECT_EQ(state.preclevel, 0);
        // Type 3 has its own ranges: its level ends at 1600 instead of 1800, but its height may
        // reach 2500 instead of 2000.
        const bool heavy = state.cloud_type == 3;
        EXPECT_GE(state.cloud_level, 900);
        EXPECT_LE(state.cloud_level, heavy ? 1600 : 1800);
        EXPECT_GE(state.cloud_height, 1500);
        EXPECT_LE(state.cloud_height, heavy ? 2500 : 2000);
        EXPECT_EQ(field(state.mission_options, "Time"), state.time_new + ":0");
        // The search text runs from the colon after the altitude to the semicolon, so a hit means
        // both direction and speed are right in that layer. Five hits cover all layers.
        EXPECT_EQ(count_occurrences(state.mission_options, " :     " + std::to_string(state.wind_dir) +
                                                               " :     " + std::to_string(state.wind_speed) + ";"),
                  5u);
    }
    // 15 July: dawn 05:11, dusk 20:41.
    EXPECT_EQ(*hours.begin(), 5);
    // The hour runs from dawn's hour to the one before dusk's, 5 to 19, so 19:59 is the latest
    // time possible and still lies before 20:41. That makes 15 different hours, and the 400 seeds
    // have to produce each of them.
    EXPECT_EQ(*hours.rbegin(), 19);
    EXPECT_EQ(hours.size(), 15u);
    EXPECT_EQ(cloud_types, (std::set<long long>{0, 1, 2, 3}));
    EXPECT_EQ(*wind_speeds.begin(), 0);
    EXPECT_EQ(*wind_speeds.rbegin(), 8);
}

// The draws come in a fixed order, so one seed gives one mission: replaying the same seed by
// hand in that order must give the stage's values.
TEST(WeatherStageTest, DrawsInTheirFixedOrder) {
    const std::uint64_t seed = 77;
    {
        StageRun run;
        run.weather.weather = "0";
        const auto result = run_stage(run, seed);
        const GenerationState& state = result->state;
        RandomSource replay(seed);
        // Random weather draws hour, minute, cloud type and wind speed first; then come the folder
        // digit, cloud level, cloud height, temperature and wind direction, which configured
        // weather draws too.
        const auto hour = replay.between(5, 19);
        const auto minute = replay.between(0, 59);
        const int cloud_type = replay.choice(std::span<const int>(RANDOM_CLOUD_TYPES));
        EXPECT_EQ(std::stoll(state.time_new.substr(0, 2)), hour);
        EXPECT_EQ(std::stoll(state.time_new.substr(3, 2)), minute);
        EXPECT_EQ(state.cloud_type, cloud_type);
        // The replay draws inside the EXPECT lines advance the generator as well. Removing or
        // moving one of them shifts every comparison after it.
        EXPECT_EQ(state.wind_speed, replay.between(0, 8));
        const auto digit = replay.between(0, 9);
        EXPECT_EQ(field(state.mission_options, "CloudConfig"),
                  "\"summer\\" + std::string(CLOUD_PREFIX[static_cast<std::size_t>(cloud_type)]) +
                      std::to_string(digit) + "\\sky.ini\"");
        const bool heavy = cloud_type == 3;
        EXPECT_EQ(state.cloud_level, replay.between(900, heavy ? 1600 : 1800));
        EXPECT_EQ(state.cloud_height, replay.between(1500, heavy ? 2500 : 2000));
        EXPECT_EQ(state.temp, replay.between(5, 15));
        EXPECT_EQ(state.wind_dir, replay.between(90, 179));
    }
    {
        // With configured weather the time, cloud type and wind speed cost no draw, so the folder
        // digit comes first. Rain adds one draw for its level, between the digit and the cloud
        // level.
        StageRun run;
        run.weather.cloud = "overcast";
        run.weather.rain = "True";
        const auto result = run_stage(run, seed);
        const GenerationState& state = result->state;
        RandomSource replay(seed);
        const auto digit = replay.between(0, 9);
        EXPECT_EQ(field(state.mission_options, "CloudConfig"),
                  "\"summer\\04_Overcast_0" + std::to_string(digit) + "\\sky.ini\"");
        EXPECT_EQ(state.preclevel, replay.between(3, 8));
        EXPECT_EQ(state.cloud_level, replay.between(900, 1600));
        EXPECT_EQ(state.cloud_height, replay.between(1500, 2500));
        EXPECT_EQ(state.temp, replay.between(5, 15));
        EXPECT_EQ(state.wind_dir, replay.between(90, 179));
    }
    // A winter mission draws its temperature below freezing, in the same single draw, so every
    // later draw stays where it was.
    for (const std::uint64_t winter_seed : {seed, seed + 1, seed + 2}) {
        StageRun run;
        run.map = "Moscow";
        run.date = "31.12.1941";
        run.options.landscape = "LANDSCAPE_Moscow_a";
        run.options.gui_map = "moscow-autumn";
        run.weather.cloud = "overcast";
        run.weather.rain = "True";
        const auto result = run_stage(run, winter_seed);
        const GenerationState& state = result->state;
        ASSERT_EQ(state.season, "winter");
        EXPECT_EQ(state.prectype, 2);
        RandomSource replay(winter_seed);
        // The digit is not compared here, but it has to be drawn to bring the replay to the
        // precipitation level.
        replay.between(0, 9);
        EXPECT_EQ(state.preclevel, replay.between(3, 8));
        EXPECT_EQ(state.cloud_level, replay.between(900, 1600));
        EXPECT_EQ(state.cloud_height, replay.between(1500, 2500));
        // Only the bounds differ from the summer range of 5 to 15. The wind direction compared
        // below would no longer match if winter used an extra draw.
        EXPECT_EQ(state.temp, replay.between(-20, -5));
        EXPECT_LT(state.temp, 0);
        EXPECT_EQ(field(state.mission_options, "Temperature"), std::to_string(state.temp));
        EXPECT_EQ(state.wind_dir, replay.between(90, 179));
    }
}

// A block without the weather fields is left as it is apart from the fields it has.
TEST(WeatherStageTest, MissingFieldsLeaveTheBlockUnchanged) {
    StageRun run;
    // Built directly and not through run_stage, because the block has to be replaced after the
    // fixture has filled the state and before the stage runs.
    StageFixture fixture(run, 3);
    GenerationState& state = fixture.state;
    state.mission_options = "Options\n{\n  LCName = 0;\n  Date = 1.6.1944;\n  CloudConfig = \"summer\";\n}\n\n";
    apply_calendar_and_weather(state);
    // Date takes the run's 15.07.1942. The bare "summer" in CloudConfig, without a cloud folder
    // and sky.ini, stays as it is, and absent fields are not added.
    EXPECT_EQ(state.mission_options,
              "Options\n{\n  LCName = 0;\n  Date = 15.07.1942;\n  CloudConfig = \"summer\";\n}\n\n");
}

}  // namespace
}  // namespace sortiemill
