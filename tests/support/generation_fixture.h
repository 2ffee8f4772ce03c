#pragma once

#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "generator/generation_state.h"
#include "generator/random_source.h"

namespace sortiemill::test {

// One generation state over inline texts: the settings read from an INI text, a random source of a
// fixed seed with a twin of the same seed (a test draws from the twin to learn what a stage must
// have drawn), and the progress lines gathered in a string stream.
struct GenerationFixture {
    explicit GenerationFixture(std::string_view ini = "[MISSION]\n", std::uint64_t seed = 7,
                               std::string file_name = "");
    GenerationFixture(const GenerationFixture&) = delete;
    GenerationFixture& operator=(const GenerationFixture&) = delete;

    RandomSource random;
    RandomSource twin;
    std::ostringstream out;
    GenerationState state;
};

// The INI text of one [MISSION] section holding `keys` in key order.
std::string mission_settings(const std::map<std::string, std::string>& keys);

}  // namespace sortiemill::test
