#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "harnesses.h"
#include "support/test_paths.h"

namespace sortiemill {
namespace {

// The saved seed corpus of a fuzz target (fuzz/corpus/<target>) and every input that once made it
// fail (fuzz/regressions/<target>), run through the target as in fuzzing: an ordinary test that
// needs no clang.
class CorpusReplay : public ::testing::TestWithParam<fuzz::Harness> {};

std::vector<std::filesystem::path> saved_inputs(std::string_view target) {
    std::vector<std::filesystem::path> inputs;
    for (const char* kind : {"corpus", "regressions"}) {
        const std::filesystem::path folder = std::filesystem::path(SORTIEMILL_FUZZ_DIR) / kind / target;
        if (!std::filesystem::is_directory(folder)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.is_regular_file()) inputs.push_back(entry.path());
    }
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

TEST_P(CorpusReplay, EverySavedInputHolds) {
    const fuzz::Harness& harness = GetParam();
    const auto inputs = saved_inputs(harness.name);
    ASSERT_FALSE(inputs.empty()) << "fuzz/corpus/" << harness.name << " holds no seed";
    for (const auto& path : inputs) {
        SCOPED_TRACE(path.string());
        try {
            harness.run(test::read_bytes(path));
        } catch (const fuzz::PropertyFailure& failure) {
            ADD_FAILURE() << failure.what();
        } catch (const std::exception& error) {
            ADD_FAILURE() << "threw: " << error.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fuzz, CorpusReplay, ::testing::ValuesIn(fuzz::HARNESSES),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sortiemill
