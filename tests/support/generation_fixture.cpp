/*
 * Sets up a generation state from inline INI text.
 */
#include "support/generation_fixture.h"

#include <utility>

#include "data/ini.h"

namespace sortiemill::test {

// random and out are declared before state, so they are already constructed when its constructor
// receives them.
GenerationFixture::GenerationFixture(std::string_view ini, std::uint64_t seed, std::string file_name)
    : random(seed), twin(seed), state(Settings(IniFile::parse(ini, std::move(file_name))), random, out) {}

std::string mission_settings(const std::map<std::string, std::string>& keys) {
    std::string text = "[MISSION]\n";
    for (const auto& [key, value] : keys) text += key + " = " + value + "\n";
    return text;
}

}  // namespace sortiemill::test
