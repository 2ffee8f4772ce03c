/*
 * Prepares mission requests for tests, on the fixture templates or the shipped ones. A FixtureRun
 * holds its settings in memory; each run writes them to the temporary folder, seeds a new random
 * source and hands the generator a request made from those same settings. The progress stream
 * belongs to the object and is not cleared between runs.
 */
#include "support/fixture_run.h"

namespace sortiemill::test {

// dir_ is declared first, so the folder exists before the two paths are derived from it.
FixtureRun::FixtureRun()
    : settings_(IniFile::read(fixtures_dir() / "config.ini")),
      settings_path_(dir_.path() / "config.ini"),
      output_(dir_.path() / "out") {
    std::filesystem::create_directory(output_);
}

GenerationRequest FixtureRun::request(const std::string& date) const {
    GenerationRequest request;
    // Goes through text to attach settings_path_ as the name, so the file need not exist yet.
    request.settings = Settings(IniFile::parse(settings_.to_text(), settings_path_.string()));
    request.mission_name = "Fixture";
    request.template_folder = fixtures_dir().string() + "/";
    request.date = date;
    request.output_folder = output_;
    request.created_at = "2026-12-15 12:00";
    return request;
}

GeneratedMission FixtureRun::build(std::uint64_t seed, const std::string& date) {
    settings_.write(settings_path_);
    RandomSource random(seed);
    return build_mission(request(date), random, progress_);
}

GeneratedMission FixtureRun::generate(std::uint64_t seed, const std::string& date) {
    settings_.write(settings_path_);
    RandomSource random(seed);
    return generate_mission(request(date), random, progress_);
}

GenerationRequest shipped_request(const IniFile& settings, const std::filesystem::path& folder,
                                  const std::string& name) {
    GenerationRequest request;
    request.settings = Settings(settings);
    request.mission_name = name;
    request.template_folder = (source_dir() / "template").string() + "/";
    request.output_folder = folder;
    request.created_at = "2026-12-15 12:00";
    return request;
}

}  // namespace sortiemill::test
