#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/ini.h"
#include "data/settings_keys.h"
#include "data/settings_vocabulary.h"

namespace sortiemill {

// A key of the settings table (settings_keys) where it stands in the file. The section is the
// key's own for the keys of DEFAULT and MISSION, so it cannot be got wrong; a key of the map
// sections is given the map's section ("Custom" too for the aircraft lists), and a per-side key
// its side. A key given what it does not take, or not given what it needs, is a fault of the
// calling code and throws std::logic_error.
class KeyAt {
public:
    KeyAt(const SettingsKey& key);  // NOLINT: a key of DEFAULT or MISSION reads as itself
    KeyAt(const SettingsKey& key, Side side);
    KeyAt(const SettingsKey& key, std::string_view section);
    KeyAt(const SettingsKey& key, std::string_view section, Side side);

    const SettingsKey& key() const { return *key_; }
    const std::string& section() const { return section_; }
    const std::string& spelled() const { return spelled_; }

private:
    const SettingsKey* key_;
    std::string section_;
    std::string spelled_;
};

// Sets the key to `value` in `file`.
inline void set_value(IniFile& file, const KeyAt& at, std::string_view value) {
    file.set(at.section(), at.spelled(), value);
}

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
    // The key's value, or null when neither its section nor "DEFAULT" holds it.
    const std::string* find(const KeyAt& at) const { return file_.find(at.section(), at.spelled()); }
    // Sets a value for this run (IniFile::set); the file on disk stays as it is.
    void set(const KeyAt& at, std::string_view value) { set_value(file_, at, value); }
    void set(std::string_view section, std::string_view key, std::string_view value) { file_.set(section, key, value); }

    // Each reading comes in two forms: by a key of the table (the section follows from the key)
    // and by section and key as the file spells them.
    const std::string& text(const KeyAt& at) const { return text(at.section(), at.spelled()); }
    const std::string& text(std::string_view section, std::string_view key) const;
    // "True" or "False"; any other value is an error.
    bool flag(const KeyAt& at) const { return flag(at.section(), at.spelled()); }
    bool flag(std::string_view section, std::string_view key) const { return choice(section, key, FLAGS).value; }
    // True exactly when the value is "True"; any other value counts as false.
    bool is_true(const KeyAt& at) const { return is_true(at.section(), at.spelled()); }
    bool is_true(std::string_view section, std::string_view key) const;
    long long whole(const KeyAt& at) const { return whole(at.section(), at.spelled()); }
    long long whole(std::string_view section, std::string_view key) const;
    // A whole number within the key's range; the key's fallback when the file lacks a key that
    // has one.
    int whole_in(const KeyAt& at) const;
    // A whole number within `range` (both ends included).
    int whole_in(std::string_view section, std::string_view key, DrawRange range) const;
    // As whole_in, but `fallback` when neither the section nor "DEFAULT" holds the key.
    int whole_in_or(std::string_view section, std::string_view key, DrawRange range, int fallback) const;
    // The value, which must be one of `allowed`.
    const std::string& one_of(const KeyAt& at, std::span<const std::string_view> allowed) const {
        return one_of(at.section(), at.spelled(), allowed);
    }
    const std::string& one_of(std::string_view section, std::string_view key,
                              std::span<const std::string_view> allowed) const;
    // The row of `table` (rows with a `name`, as the vocabulary's tables) spelled exactly as the
    // value.
    template <typename Table>
    const typename Table::value_type& choice(const KeyAt& at, const Table& table) const {
        return choice(at.section(), at.spelled(), table);
    }
    template <typename Table>
    const typename Table::value_type& choice(std::string_view section, std::string_view key,
                                             const Table& table) const {
        const std::string& value = text(section, key);
        for (const auto& row : table)
            if (row.name == value) return row;
        refuse(section, key, value, row_names(table));
    }

    // `settings key "map" in section [MISSION] of config.ini`
    std::string describe(const KeyAt& at) const { return describe(at.section(), at.spelled()); }
    std::string describe(std::string_view section, std::string_view key) const;
    // Throws the error for a value that is none of `allowed`.
    [[noreturn]] void refuse(const KeyAt& at, std::string_view value, const std::vector<std::string>& allowed) const {
        refuse(at.section(), at.spelled(), value, allowed);
    }
    [[noreturn]] void refuse(std::string_view section, std::string_view key, std::string_view value,
                             const std::vector<std::string>& allowed) const;

    // An aircraft list: a JSON object from display names to plane ids, in which every apostrophe
    // counts as a double quote. The plane ids in file order.
    std::vector<std::string> aircraft_list(const KeyAt& at) const { return aircraft_list(at.section(), at.spelled()); }
    std::vector<std::string> aircraft_list(std::string_view section, std::string_view key) const;
    // The same list as (display name, plane id) pairs in file order.
    std::vector<std::pair<std::string, std::string>> aircraft_entries(const KeyAt& at) const {
        return aircraft_entries(at.section(), at.spelled());
    }
    std::vector<std::pair<std::string, std::string>> aircraft_entries(std::string_view section,
                                                                      std::string_view key) const;
    // The key "lines" of a map section: a JSON object from each month "01" to "12" to a period
    // code, as (month, code) pairs in file order.
    std::vector<std::pair<std::string, std::string>> lines(std::string_view section) const;
    // A JSON array of texts, such as "targets_aircraft" and "targets_transports".
    std::vector<std::string> json_list(const KeyAt& at) const { return json_list(at.section(), at.spelled()); }
    std::vector<std::string> json_list(std::string_view section, std::string_view key) const;

private:
    // The string-valued members of a JSON object, in file order.
    std::vector<std::pair<std::string, std::string>> json_text_object(std::string_view section,
                                                                      std::string_view key,
                                                                      std::string_view json_text) const;

    IniFile file_;
};

}  // namespace sortiemill
