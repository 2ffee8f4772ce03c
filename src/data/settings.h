#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ini.h"
#include "data/settings_vocabulary.h"

namespace sortiemill {

// Typed reading of the settings file. Every accessor looks the key up through IniFile::get (so a
// key of "DEFAULT" is seen from every section) and throws GenerationError naming the section, the
// key and the file when the key is missing or its value has the wrong form. A value outside a
// closed list is reported in one form: the file, the section, the key, the value found and the
// values allowed.
class Settings {
public:
    Settings() = default;  // no file: every key is missing
    explicit Settings(IniFile file) : file_(std::move(file)) {}
    static Settings read(const std::filesystem::path& path) { return Settings(IniFile::read(path)); }

    const IniFile& file() const { return file_; }
    // Sets a value for this run (IniFile::set); the file on disk stays as it is.
    void set(std::string_view section, std::string_view key, std::string_view value) { file_.set(section, key, value); }

    const std::string& text(std::string_view section, std::string_view key) const;
    // "True" or "False"; any other value is an error.
    bool flag(std::string_view section, std::string_view key) const { return choice(section, key, FLAGS).value; }
    // True exactly when the value is "True"; any other value counts as false.
    bool is_true(std::string_view section, std::string_view key) const;
    long long whole(std::string_view section, std::string_view key) const;
    // A whole number within `range` (both ends included).
    int whole_in(std::string_view section, std::string_view key, DrawRange range) const;
    // As whole_in, but `fallback` when neither the section nor "DEFAULT" holds the key.
    int whole_in_or(std::string_view section, std::string_view key, DrawRange range, int fallback) const;
    // The value, which must be one of `allowed`.
    const std::string& one_of(std::string_view section, std::string_view key,
                              std::span<const std::string_view> allowed) const;
    // The row of `table` (rows with a `name`, as the vocabulary's tables) spelled exactly as the
    // value.
    template <typename Table>
    const typename Table::value_type& choice(std::string_view section, std::string_view key,
                                             const Table& table) const {
        const std::string& value = text(section, key);
        for (const auto& row : table)
            if (row.name == value) return row;
        refuse(section, key, value, row_names(table));
    }

    // `settings key "map" in section [MISSION] of config.ini`
    std::string describe(std::string_view section, std::string_view key) const;
    // Throws the error for a value that is none of `allowed`.
    [[noreturn]] void refuse(std::string_view section, std::string_view key, std::string_view value,
                             const std::vector<std::string>& allowed) const;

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
    // The string-valued members of a JSON object, in file order.
    std::vector<std::pair<std::string, std::string>> json_text_object(std::string_view section,
                                                                      std::string_view key,
                                                                      std::string_view json_text) const;

    IniFile file_;
};

}  // namespace sortiemill
