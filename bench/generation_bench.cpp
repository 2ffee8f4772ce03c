// A whole generation on a large map template (tens of megabytes of scenery) next to reading the
// bytes the generation reads and writing the bytes it writes. The generator should cost a small
// multiple of its file input and output; the ratio of the two timings is what the README reports.
// The scenery lies outside every group, as the bulk of a map template's does: cropping keeps half
// of it, and none of it reaches the mission, which carries only the template's groups. So the
// mission written is a small fraction of the template read, and the baseline writes exactly that.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/ini.h"
#include "generator/mission_constructor.h"
#include "generator/template_joining.h"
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
        request.settings = Settings::read(folder_ / "config.ini");
        request.mission_name = "Bench";
        request.template_folder = folder_.string() + "/";
        request.output_folder = folder_ / "out";
        request.created_at = "2026-12-15 12:00";
        return request;
    }
    // Every file a generation reads: the settings, the map template and the generic template.
    std::vector<std::filesystem::path> files_read() const {
        std::vector<std::filesystem::path> files{folder_ / "config.ini"};
        for (const char* name : {"FixtureMap.mission", "FixtureMap.eng", "CoopTemplate_GENERIC.group",
                                 "CoopTemplate_GENERIC.eng"})
            files.push_back(folder_ / name);
        return files;
    }
    std::uintmax_t bytes_read() const {
        std::uintmax_t bytes = 0;
        for (const auto& file : files_read()) bytes += std::filesystem::file_size(file);
        return bytes;
    }
    std::filesystem::path out() const { return folder_ / "out"; }

private:
    std::filesystem::path folder_;
};

// The two files of a generation as they lie on disk, and their size together.
struct WrittenBytes {
    std::string mission, labels;
    std::int64_t size() const { return static_cast<std::int64_t>(mission.size() + labels.size()); }
};

WrittenBytes bytes_written(const LargeTemplates& templates) {
    RandomSource random(1);
    std::ostringstream progress;
    const GeneratedMission mission = build_mission(templates.request(), random, progress);
    return {to_crlf(mission.mission_text), encode_labels(mission.labels_text)};
}

void BM_Generation(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    const GenerationRequest request = templates.request();
    std::uint64_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        std::ostringstream progress;
        benchmark::DoNotOptimize(generate_mission(request, random, progress));
    }
    state.SetBytesProcessed(state.iterations() *
                            (static_cast<std::int64_t>(templates.bytes_read()) + bytes_written(templates).size()));
}

// One mission of a batch (`generate --count`): the templates were read and joined for the first
// mission, and every later one starts from them.
void BM_MissionOfABatch(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    const GenerationRequest request = templates.request();
    TemplateCache shared;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        RandomSource random(seed++);
        std::ostringstream progress;
        const GeneratedMission mission = build_mission(request, random, progress, shared);
        write_mission_file(mission.mission_file, mission.mission_text);
        write_labels_file(mission.labels_file, mission.labels_text);
    }
}

// The baseline of BM_Generation: the files a generation reads, read, and the bytes it writes
// (a mission of the same template), written.
void BM_ReadAndWriteSameBytes(benchmark::State& state) {
    const LargeTemplates templates(static_cast<int>(state.range(0)));
    const WrittenBytes written = bytes_written(templates);
    const auto files = templates.files_read();
    for (auto _ : state) {
        for (const auto& file : files) benchmark::DoNotOptimize(read_file_bytes(file));
        write_file_bytes(templates.out() / "Copy.mission", written.mission);
        write_file_bytes(templates.out() / "Copy.eng", written.labels);
    }
    state.SetBytesProcessed(state.iterations() * (static_cast<std::int64_t>(templates.bytes_read()) + written.size()));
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
BENCHMARK(BM_MissionOfABatch)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreviewOfGeneratedMission)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndWriteSameBytes)->Arg(10)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sortiemill
