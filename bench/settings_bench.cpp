// Reading the settings' aircraft lists: a list of N entries must take time linear in N (the
// fitted complexity is reported), so that even a hostile settings file of a million entries is
// read in moments rather than in the square of its length.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "data/settings.h"

namespace sortiemill {
namespace {

Settings settings_with_list(std::int64_t entries) {
    std::string list = "{";
    for (std::int64_t i = 0; i < entries; ++i)
        list += (i == 0 ? "" : ", ") + std::string("'Plane ") + std::to_string(i) + "': 'plane" + std::to_string(i) + "'";
    return Settings{IniFile::parse("[Map]\nfighters_allied = " + list + "}\n", "config.ini")};
}

void BM_AircraftList(benchmark::State& state) {
    const Settings settings = settings_with_list(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(settings.aircraft_list("Map", "fighters_allied"));
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace
}  // namespace sortiemill

BENCHMARK(sortiemill::BM_AircraftList)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
