#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ini.h"

namespace sortiemill {

// Typed reading of the settings file. Every accessor looks the key up through IniFile::get (so a
// key of "DEFAULT" is seen from every section) and throws GenerationError naming the section, the
// key and the file when the key is missing or its value has the wrong form.
class Settings {
public:
    explicit Settings(IniFile file) : file_(std::move(file)) {}
    static Settings read(const std::filesystem::path& path) { return Settings(IniFile::read(path)); }

    const IniFile& file() const { return file_; }

    const std::string& text(std::string_view section, std::string_view key) const;
    // "True" or "False"; any other value is an error.
    bool flag(std::string_view section, std::string_view key) const;
    // True exactly when the value is "True"; any other value counts as false.
    bool is_true(std::string_view section, std::string_view key) const;
    long long whole(std::string_view section, std::string_view key) const;
    // The value, which must be one of `allowed`; otherwise the error lists the allowed values.
    const std::string& one_of(std::string_view section, std::string_view key,
                              std::initializer_list<std::string_view> allowed) const;

    // An aircraft list: a JSON object from display names to plane ids, in which every apostrophe
    // counts as a double quote. The plane ids in file order.
    std::vector<std::string> aircraft_list(std::string_view section, std::string_view key) const;
    // The same list as (display name, plane id) pairs in file order.
    std::vector<std::pair<std::string, std::string>> aircraft_entries(std::string_view section,
                                                                      std::string_view key) const;
    // The key "lines" of a map section: a JSON object from each month "01" to "12" to a period
    // code, as (month, code) pairs in file order.
    std::vector<std::pair<std::string, std::string>> lines(std::string_view section) const;
    // A JSON array of texts, such as "targets_aircraft" and "targets_transports".
    std::vector<std::string> json_list(std::string_view section, std::string_view key) const;

private:
    // `settings key "map" in section [MISSION] of config.ini`
    std::string describe(std::string_view section, std::string_view key) const;
    // The string-valued members of a JSON object, in file order.
    std::vector<std::pair<std::string, std::string>> json_text_object(std::string_view section,
                                                                      std::string_view key,
                                                                      std::string_view json_text) const;

    IniFile file_;
};

}  // namespace sortiemill
