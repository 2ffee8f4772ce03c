#pragma once

#include <filesystem>
#include <sstream>
#include <string>

#include "data/ini.h"
#include "generator/mission_constructor.h"
#include "support/test_paths.h"

namespace sortiemill::test {

// A generation on the fixture templates in a temporary folder: a copy of the fixture settings
// that a test may change before running, and an output folder.
class FixtureRun {
public:
    FixtureRun();

    IniFile& settings() { return settings_; }
    const std::filesystem::path& output() const { return output_; }
    const std::filesystem::path& folder() const { return dir_.path(); }
    // Where the settings are written before a run, as messages name them.
    const std::filesystem::path& settings_file() const { return settings_path_; }

    // Writes the settings and builds the mission with the seed; nothing is written to output().
    GeneratedMission build(std::uint64_t seed, const std::string& date = "");
    // The same, and writes the two files.
    GeneratedMission generate(std::uint64_t seed, const std::string& date = "");
    GenerationRequest request(const std::string& date = "") const;

    std::string progress() const { return progress_.str(); }

private:
    TempDir dir_;
    IniFile settings_;
    std::filesystem::path settings_path_;
    std::filesystem::path output_;
    std::ostringstream progress_;
};

// A request for a mission of the shipped templates with `settings` as the run's settings (nothing
// is written for them), its files named `name` in `folder`, and a fixed creation time.
GenerationRequest shipped_request(const IniFile& settings, const std::filesystem::path& folder,
                                  const std::string& name);

}  // namespace sortiemill::test
