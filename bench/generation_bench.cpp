// A whole generation on a large map template (tens of megabytes of scenery) next to reading and
// writing the same bytes. The generator should cost a small multiple of its file input and output;
// the ratio of the two timings is what the README reports.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>

#include "data/ini.h"
#include "generator/mission_constructor.h"
#include "preview/mission_preview.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

const std::filesystem::path FIXTURES = SORTIEMILL_FIXTURES_DIR;

// The fixture templates with `megabytes` of extra scenery in the map template, half of it inside
// the front box of period A (10 to 90 km) and half outside, so that cropping has work.
class LargeTemplates {
public:
    explicit LargeTemplates(int megabytes) {
        folder_ = std::filesystem::temp_directory_path() / ("sortiemill-bench-" + std::to_string(megabytes));
        std::filesystem::create_directories(folder_ / "out");
        for (const char* name : {"CoopTemplate_GENERIC.group", "CoopTemplate_GENERIC.eng", "FixtureMap.eng"})
            std::filesystem::copy_file(FIXTURES / name, folder_ / name,
                                       std::filesystem::copy_options::overwrite_existing);
        std::string map = read_mission_file(FIXTURES / "FixtureMap.mission");
        const std::size_t footer = map.rfind("# end of file");
        std::string scenery;
        std::mt19937 coordinates(7);
        std::uniform_real_distribution<double> inside(10000, 90000), anywhere(0, 180000);
        int index = 1'000'000;
        while (scenery.size() < static_cast<std::size_t>(megabytes) << 20) {
            const bool keep = index % 2 == 0;
            scenery += "Block\n{\n  Name = \"Block\";\n  Index = " + std::to_string(index++) +
                       ";\n  LinkTrId = 0;\n  XPos = " + std::to_string(keep ? inside(coordinates) : 95000 + anywhere(coordinates)) +
                       ";\n  YPos = 144.691;\n  ZPos = " + std::to_string(inside(coordinates)) +
                       ";\n  XOri = 0.00;\n  YOri = 326.64;\n  ZOri = 0.00;\n"
                       "  Model = \"graphics\\blocks\\arf_caponiers_10_h_3.mgm\";\n"
                       "  Script = \"LuaScripts\\WorldObjects\\Blocks\\arf_caponiers_10_h_3.txt\";\n"
                       "  Country = 0;\n  Desc = \"\";\n  Durability = 25000;\n  DamageReport = 50;\n"
                       "  DamageThreshold = 1;\n  DeleteAfterDeath = 1;\n}\n\n";
        }
        map.insert(footer, scenery);
        write_mission_file(folder_ / "FixtureMap.mission", map);
        map_bytes_ = std::filesystem::file_size(folder_ / "FixtureMap.mission");

        IniFile settings = IniFile::read(FIXTURES / "config.ini");
        settings.set("MISSION", "period", "A");
        settings.write(folder_ / "config.ini");
    }
    ~LargeTemplates() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    GenerationRequest request() const {
        GenerationRequest request;
        request.settings_path = folder_ / "config.ini";
        request.mission_name = "Bench";
        request.template_folder = folder_.string() + "/";
        request.output_folder = folder_ / "out";
        request.created_at = "2026-12-15 12:00";
        return request;
    }
    std::filesystem::path map_file() const { return folder_ / "FixtureMap.mission"; }
    std::filesystem::path copy_file() const { return folder_ / "out" / "Copy.mission"; }
    std::uintmax_t map_bytes() const { return map_bytes_; }

private:
    std::filesystem::path folder_;
    std::uintmax_t map_bytes_ = 0;
};

void BM_Generation(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    const GenerationRequest request = templates.request();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        std::ostringstream progress;
        benchmark::DoNotOptimize(generate_mission(request, random, progress));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * templates.map_bytes()));
}

void BM_ReadAndWriteSameBytes(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string text = read_mission_file(templates.map_file());
        write_mission_file(templates.copy_file(), text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * templates.map_bytes()));
}

// Drawing and summarising the mission that a generation of BM_Generation writes: the preview
// must cost under a tenth of that generation.
void BM_PreviewOfGeneratedMission(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    RandomSource random(1);
    std::ostringstream progress;
    GeneratedMission mission = build_mission(templates.request(), random, progress);
    mission.record.seed = 1;
    for (auto _ : state) benchmark::DoNotOptimize(preview_mission(mission));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * mission.mission_text.size()));
}

BENCHMARK(BM_Generation)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewOfGeneratedMission)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWriteSameBytes)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sortiemill
