// Missions generated from the shipped settings and templates, across every period, game type,
// side choice, scenario, start mode and weather mode, each written and checked as the game would
// read it and for its indentation. A map whose template is not shipped yet is left out.
#include <gtest/gtest.h>

#include <sstream>

#include "data/ini.h"
#include "data/maps.h"
#include "data/settings.h"
#include "generator/mission_constructor.h"
#include "support/fixture_run.h"
#include "support/test_paths.h"
#include "check/mission_check.h"

namespace sortiemill {
namespace {

struct Sweep {
    std::string map;
    std::string period;
};

// Runs while the parameters are collected, before any test body. Without config.ini it returns an
// empty list instead of failing, and the suite then has no cases.
std::vector<Sweep> shipped_periods() {
    const auto source = test::source_dir();
    std::vector<Sweep> sweeps;
    if (!std::filesystem::exists(source / "config.ini")) return sweeps;
    const Settings settings = Settings::read(source / "config.ini");
    for (const MapInfo& map : MAPS) {
        const std::string name(map.name);
        if (!std::filesystem::exists(source / "template" / (settings.text(name, "template") + ".mission"))) continue;
        for (const FrontPeriod& period : map.periods)
            if (period.code != PERIOD_BY_DATE) sweeps.push_back({name, std::string(period.code)});
    }
    return sweeps;
}

class ShippedMissions : public ::testing::TestWithParam<Sweep> {};

TEST_P(ShippedMissions, GenerateAndPassTheChecks) {
    const Sweep& sweep = GetParam();
    const auto source = test::source_dir();
    const Settings shipped = Settings::read(source / "config.ini");
    const MapInfo& map = require_map(sweep.map);
    const auto targets = shipped.json_list(sweep.map, "targets_aircraft");
    const auto transport_targets = shipped.json_list(sweep.map, "targets_transports");
    const std::vector<Scenario> scenarios(map.scenarios.begin(), map.scenarios.end());
    const char* game_types[] = {"single", "cooperative", "dogfight"};
    const char* starts[] = {"on the runway", "on the ramp", "in the air"};
    const char* altitudes[] = {"low", "medium", "high"};

    // All rounds write under the one name "Sweep", so each mission has to be checked before the
    // next is generated.
    test::TempDir dir;
    // Every value of each dimension comes up several times, in changing company.
    for (int i = 0; i < 30; ++i) {
        // The settings are read afresh in each round, so nothing set for one mission carries over
        // into the next.
        IniFile settings = IniFile::read(source / "config.ini");
        settings.set("DEFAULT", "template_path", (source / "template").string() + "/");
        settings.set("MISSION", "map", sweep.map);
        settings.set("MISSION", "period", sweep.period);
        settings.set("MISSION", "date", period_date(*find_period(map, sweep.period)));
        // The side steps on only after a full cycle of game types, so nine rounds cover all nine
        // pairs: i = 4 is a cooperative mission with side 1.
        settings.set("MISSION", "game_type", game_types[i % 3]);
        settings.set("MISSION", "side", std::to_string((i / 3) % 3));
        settings.set("MISSION", "weather", std::to_string(i % 2));
        settings.set("MISSION", "ai_flights", i % 4 < 2 ? "True" : "False");
        settings.set("MISSION", "ai_bombers", i % 5 < 3 ? "True" : "False");
        settings.set("MISSION", "enemy_objective_visible", i % 2 ? "True" : "False");
        for (int s = 0; s < 2; ++s) {
            const std::string side = s == 0 ? "allied" : "axis";
            const Scenario scenario = scenarios[static_cast<std::size_t>(i + 2 * s) % scenarios.size()];
            settings.set("MISSION", "scenario_" + side, scenario_code_text(scenario));
            // A transport scenario draws from the transports list. In round 4, any other scenario
            // takes entry 4 for the allied side and entry 5 for the axis, each wrapped by the
            // length of the list.
            const std::string target =
                scenario == Scenario::transport ? transport_targets[static_cast<std::size_t>(i) % transport_targets.size()]
                : i % 3 == 0  ? "any target"
                              : targets[static_cast<std::size_t>(i + s) % targets.size()];
            settings.set("MISSION", "mission_target_" + side, target);
            // Adding s keeps the two sides on different starts and altitudes: in round 4 the
            // allied side starts in the air at medium, the axis on the runway at high.
            settings.set("MISSION", "plane_start_" + side, starts[(i / 2 + s) % 3]);
            settings.set("MISSION", "plane_altitude_" + side, altitudes[(i + s) % 3]);
            const auto countries = countries_for(side, shipped.text(sweep.map, "theatre"));
            settings.set("MISSION", "country_" + side,
                         std::string(countries[static_cast<std::size_t>(i) % countries.size()].name));
        }
        const GenerationRequest request = test::shipped_request(settings, dir.path(), "Sweep");
        // The seed follows from the round number, which the trace below prints, so a failing
        // mission can be generated again.
        RandomSource random(static_cast<std::uint64_t>(1000 + i));
        std::ostringstream progress;
        SCOPED_TRACE("run " + std::to_string(i) + " " + sweep.map + " " + sweep.period);
        // An exception ends this case, since there may be no complete mission to check; the
        // problems below are added without stopping, so one run reports them all.
        ASSERT_NO_THROW(generate_mission(request, random, progress)) << progress.str();
        const auto check = check_mission_files(dir.path() / "Sweep.mission", std::nullopt);
        for (const auto& problem : check.problems) ADD_FAILURE() << describe(problem);
        // Indented two spaces per level throughout, as `validate --strict` requires: the groups cut
        // out of the templates' nested groups are written at the top level.
        EXPECT_TRUE(check.indentation.empty())
            << check.indentation.size() << " lines misindented, the first: " << describe(check.indentation.front());
    }
}

// googletest takes only letters, digits and underscores in these names, so map names and period
// codes must keep to them, and each pair must be unique.
INSTANTIATE_TEST_SUITE_P(Shipped, ShippedMissions, ::testing::ValuesIn(shipped_periods()),
                         [](const auto& info) { return info.param.map + "_" + info.param.period; });
// An empty parameter list would otherwise be reported as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ShippedMissions);

}  // namespace
}  // namespace sortiemill
