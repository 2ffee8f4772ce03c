// What the flights of a mission made from the shipped settings and templates do once flown: the
// escort covers the Blue flight, a drawn time keeps the sortie in daylight, every waypoint asks
// what its type can fly, and a date outside the map's war is refused.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>

#include "check/mission_check.h"
#include "data/ai_traffic_tables.h"
#include "data/flight_plan_tables.h"
#include "data/ini.h"
#include "data/planes.h"
#include "data/settings.h"
#include "data/weather_tables.h"
#include "generator/flight_aircraft.h"
#include "generator/generation_state.h"
#include "generator/mission_constructor.h"
#include "generator/mission_settings.h"
#include "generator/weather.h"
#include "support/test_paths.h"
#include "toolkit/generation_error.h"
#include "toolkit/mission_text.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;

// A mission generated in memory from the shipped settings with `keys` of [MISSION] changed.
class ShippedRun {
public:
    ShippedRun(const std::map<std::string, std::string>& keys, std::uint64_t seed)
        : random_(seed), state_(settings(keys), random_, progress_) {
        const auto source = test::source_dir();
        state_.template_folder = (source / "template").string() + "/";
        state_.mission_name = "Flights";
        state_.created_at = "2026-12-15 12:00";
        read_mission_settings(state_);
        prepare_templates(state_, "");
        run_stages(state_);
    }
    const GenerationState& state() const { return state_; }
    std::string progress() const { return progress_.str(); }

private:
    static Settings settings(const std::map<std::string, std::string>& keys) {
        IniFile file = IniFile::read(test::source_dir() / "config.ini");
        for (const auto& [key, value] : keys) file.set(SECTION_MISSION, key, value);
        return Settings(std::move(file));
    }
    RandomSource random_;
    std::ostringstream progress_;
    GenerationState state_;
};

int minutes_of(std::string_view time) {
    return static_cast<int>(parse_whole(time.substr(0, 2), "hour") * 60 + parse_whole(time.substr(3, 2), "minute"));
}

// The Index of the block right after the first occurrence of `name` in `text`.
std::string index_after_name(std::string_view text, std::string_view name) {
    return find_substr(text, "Index = ", ";", text.find(name));
}

// The escort's cover order targets its own side's Blue flight's leader, and it fires whether the
// flights start on the ground or in the air, and whoever flies them.
TEST(FlightsInPlay, TheEscortCoversTheBlueFlightForEveryStart) {
    for (const std::string start : {"on the runway", "on the ramp", "in the air"}) {
        for (const std::string slot : {"Blue leader", "Red leader"}) {
            SCOPED_TRACE(start + ", " + slot);
            const ShippedRun run({{"game_type", "single"}, {"side", "1"}, {"player_slot", slot},
                                  {"plane_start_allied", start}, {"plane_start_axis", start}},
                                 7);
            const GenerationState& state = run.state();
            for (const Side side : BOTH_SIDES) {
                const std::string& red = state.mission_red_flight[side];
                const std::string& blue = state.mission_blue_flight[side];
                ASSERT_FALSE(red.empty());
                const auto leader = leader_entity(blue, BLUE_AIRCRAFT);
                ASSERT_TRUE(leader);
                const std::size_t cover = red.find(ESCORT_COVER_ORDER);
                ASSERT_NE(cover, std::string::npos);
                EXPECT_EQ(red.rfind("MCU_CMD_Cover", cover), red.rfind("MCU_", cover)) << "a cover command";
                EXPECT_EQ(find_substr(red, "Targets = ", ";", cover), "[" + *leader + "]");
                EXPECT_EQ(find_substr(red, "Objects = ", ";", cover), "[" + *leader_entity(red, RED_AIRCRAFT) + "]");
                // The escort turns home when the Blue flight's planned sortie ends.
                EXPECT_EQ(find_substr(red, "Time = ", ";", red.find(ESCORT_COVER_TIMER)),
                          std::to_string(static_cast<long long>(std::ceil(state.sortie_seconds[side]))));
                // With an air start the air spawn fires the cover at once.
                const std::string airspawn_targets = find_substr(red, "Targets = ", ";", red.find("\"Airspawn\""));
                EXPECT_THAT(airspawn_targets, HasSubstr(index_after_name(red, ESCORT_COVER_ORDER)));
                EXPECT_EQ(find_substr(red, "Random = ", ";", red.find("\"Airspawn\"")),
                          start == "in the air" ? "100" : "0");
            }
            // The mission check follows what fires: every escort's cover order is reached.
            EXPECT_THAT(check_mission_texts(state.mission, state.labels), ::testing::IsEmpty());
        }
    }
}

// At midwinter on Moscow the day is short: every drawn time starts the longest sortie at or after
// sunrise and lands it, with the escort's margin, by sunset; some draws had to move. A time the
// user chose stays, even one that lands after dark.
TEST(FlightsInPlay, ADrawnTimeFitsTheSortieIntoAMidwinterDay) {
    const int sunrise = minutes_of(calculate_time("12", "31", "dawn"));
    const int sunset = minutes_of(calculate_time("12", "31", "dusk"));
    int moved = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const ShippedRun run({{"map", "Moscow"}, {"period", "X"}, {"date", "31.12.1941"}, {"weather", "0"},
                              {"country_allied", "Russia"}, {"plane_altitude_allied", "high"},
                              {"plane_altitude_axis", "high"}, {"scenario_allied", "1"}, {"scenario_axis", "2"}},
                             seed);
        const GenerationState& state = run.state();
        const double longest = std::max(state.sortie_seconds[Side::allied], state.sortie_seconds[Side::axis]);
        // A sortie is at least the way to the target and back at cruise speed.
        EXPECT_GT(longest, 2 * state.d_tgt / (require_plane(state.plane_blue).cruise_speed / 3.6));
        const int start = minutes_of(state.time_new);
        EXPECT_GE(start, sunrise);
        EXPECT_LE(start + std::ceil(longest / 60) + SORTIE_DAYLIGHT_MARGIN_MINUTES, sunset);
        EXPECT_EQ(find_substr(state.mission, "Time = ", ";"), state.time_new + ":0");
        if (run.progress().find("Time of day moved into daylight: " + state.time_new) != std::string::npos) ++moved;
    }
    EXPECT_GT(moved, 0) << "late draws were moved";

    const ShippedRun chosen({{"map", "Moscow"}, {"period", "X"}, {"date", "31.12.1941"}, {"weather", "1"},
                             {"country_allied", "Russia"}, {"mission_time", "dusk"}},
                            1);
    EXPECT_EQ(chosen.state().time_new, calculate_time("12", "31", "dusk"));
}

// No waypoint of any flight asks more than its type's cruise speed or lies higher than it climbs,
// first-war escorts and high routes of the slowest types included.
TEST(FlightsInPlay, WaypointsAskWhatTheTypeCanFly) {
    struct Case {
        std::string map, date, allied, axis, scenario;
    };
    // First-war bombers with their escorts; Soviet transports (the U-2) on a high route.
    const Case cases[] = {
        {"Arras", "15.05.1918", "Great Britain WW1", "Germany WW1", "2"},
        {"Stalingrad", "15.09.1942", "Russia", "Germany", "5"},
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 3; ++seed) {
            SCOPED_TRACE(c.map + " seed " + std::to_string(seed));
            const ShippedRun run({{"map", c.map}, {"period", "X"}, {"date", c.date}, {"country_allied", c.allied},
                                  {"country_axis", c.axis}, {"scenario_allied", c.scenario}, {"scenario_axis", "1"},
                                  {"transport_type_allied", "Any"}, {"fighter_type_allied", "Any"},
                                  {"fighter_type_axis", "Any"}, {"plane_altitude_allied", "high"},
                                  {"plane_altitude_axis", "high"}, {"ai_flights", "True"}},
                                 seed);
            const GenerationState& state = run.state();
            EXPECT_THAT(check_mission_texts(state.mission, state.labels), ::testing::IsEmpty());
            // The escort's waypoints take the escort's own cruise speed.
            for (const Side side : BOTH_SIDES) {
                const std::string& red = state.mission_red_flight[side];
                const std::string type = find_substr(red, std::string(AIRCRAFT_SCRIPT), ".txt");
                EXPECT_EQ(find_substr(red, "Speed = ", ";"), std::to_string(require_plane(type).cruise_speed));
            }
        }
    }
}

// An AI flight's attack order, ended by a timer fired with it, gets the time to reach its area at
// cruise speed from wherever the flight may be when it fires: patrols whose points lie far apart
// (Moscow) and bombers whose target lies far beyond their first waypoint (Rhineland). With the
// template's own times put back, the mission check finds the order that cannot be reached.
TEST(FlightsInPlay, EveryAttackOrderThePlanReachesIsFlown) {
    struct Case {
        std::string map, date, allied, axis, scenario_allied, scenario_axis;
        std::string_view end_timer, order;
    };
    const Case cases[] = {
        {"Moscow", "15.11.1941", "Russia", "Germany", "2", "3", AI_SWEEP_END, AI_SWEEP_ORDER},
        {"Rhineland", "15.10.1944", "United States", "Germany", "5", "1", AI_BOMBING_END, "Area_2"},
    };
    const std::string template_group = test::read_bytes(test::source_dir() / "template" / "CoopTemplate_GENERIC.group");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        const ShippedRun run({{"map", c.map}, {"period", "X"}, {"date", c.date}, {"country_allied", c.allied},
                              {"country_axis", c.axis}, {"game_type", "single"}, {"scenario_allied", c.scenario_allied},
                              {"scenario_axis", c.scenario_axis}, {"ai_flights", "True"}},
                             11);
        const GenerationState& state = run.state();
        EXPECT_THAT(check_mission_texts(state.mission, state.labels), ::testing::IsEmpty());

        const std::string timer = "\"" + std::string(c.end_timer) + "\"";
        const std::string template_time = find_substr(template_group, "Time = ", ";", template_group.find(timer));
        std::string with_template_times = state.mission;
        bool lengthened = false;
        for (std::size_t at = with_template_times.find(timer); at != std::string::npos;
             at = with_template_times.find(timer, at + 1)) {
            lengthened = lengthened || find_substr(with_template_times, "Time = ", ";", at) != template_time;
            with_template_times = replace_substr(with_template_times, "Time = ", ";", template_time, at);
        }
        EXPECT_TRUE(lengthened) << "no " << timer << " timer needed more than the template's " << template_time << " s";
        EXPECT_THAT(check_mission_texts(with_template_times, state.labels),
                    ::testing::Contains(::testing::Field(
                        &MissionProblem::message,
                        ::testing::AllOf(HasSubstr("attack order \"" + std::string(c.order) + "\""),
                                         HasSubstr("cannot be reached within its " + template_time + " s")))));
    }
}

// A date outside every period of the map is refused, naming the map's war.
TEST(FlightsInPlay, ADateOutsideTheMapsWarIsRefused) {
    try {
        const ShippedRun run({{"map", "Arras"}, {"period", "X"}, {"date", "15.05.1943"}}, 1);
        FAIL() << "a 1943 date on Arras was accepted";
    } catch (const GenerationError& error) {
        EXPECT_THAT(error.what(), HasSubstr("has the value \"15.05.1943\"; allowed: a date of the war of the map "
                                            "\"Arras\", from 01.03.1918 to 30.06.1918"));
    }
    EXPECT_NO_THROW(ShippedRun({{"map", "Arras"}, {"period", "X"}, {"date", "30.06.1918"},
                                {"country_allied", "Great Britain WW1"}, {"country_axis", "Germany WW1"}},
                               1));
}

}  // namespace
}  // namespace sortiemill
