#include <string>
#include <vector>

#include "data/ini.h"
#include "data/settings.h"
#include "harnesses.h"
#include "toolkit/generation_error.h"

namespace sortiemill::fuzz {
namespace {

// Every section and entry as a comparable list, DEFAULT first as the file writes it.
std::vector<std::string> entries_of(const IniFile& ini) {
    std::vector<std::string> entries;
    for (const auto& section : ini.sections())
        for (const auto& entry : section.entries()) entries.push_back(section.name() + "\n" + entry.key + "\n" + entry.value);
    return entries;
}

// The typed readers on one value: each answers or refuses, and nothing recurses on a hostile
// nesting.
void read_typed(const Settings& settings, const std::string& section, const std::string& key) {
    const auto attempt = [](auto read) {
        try {
            read();
        } catch (const GenerationError&) {
        }
    };
    const std::string& value = settings.text(section, key);
    if (value.find_first_of("[{") != std::string::npos) {
        attempt([&] { settings.json_list(section, key); });
        attempt([&] { settings.aircraft_entries(section, key); });
        if (key == "lines") attempt([&] { settings.lines(section); });
    }
    attempt([&] { settings.whole(section, key); });
    attempt([&] { settings.flag(section, key); });
}

}  // namespace

void settings_round_trip(std::string_view input) {
    IniFile read;
    try {
        read = IniFile::parse(input, "fuzz.ini");
    } catch (const GenerationError&) {
        return;
    }
    const std::string written = read.to_text();
    const IniFile again = IniFile::parse(written, "fuzz.ini");
    require(again.to_text() == written, "the written settings read back differently");
    for (const auto& section : read.sections())
        for (const auto& entry : section.entries())
            require(again.find(section.name(), entry.key) && *again.find(section.name(), entry.key) == entry.value,
                    "settings key \"" + entry.key + "\" in [" + section.name() + "] reads back differently");
    require(entries_of(IniFile::parse(again.to_text())).size() == entries_of(read).size(), "entries lost or gained");

    const Settings settings(read);
    for (const auto& section : read.sections())
        for (const auto& entry : section.entries()) read_typed(settings, section.name(), entry.key);

    // The input's own lines as values set into a file: each is refused, or written and read back
    // as it was set.
    IniFile built;
    std::size_t count = 0;
    for (std::size_t begin = 0; begin <= input.size() && count < 16; ++count) {
        const std::size_t end = std::min(input.find('\0', begin), input.size());
        const std::string value(input.substr(begin, end - begin));
        const std::string key = "k" + std::to_string(count);
        try {
            built.set("S", key, value);
        } catch (const GenerationError&) {
            begin = end + 1;
            continue;
        }
        const IniFile reread = IniFile::parse(built.to_text());
        require(reread.get("S", key) == value, "a value that set accepted reads back differently");
        begin = end + 1;
    }
}

}  // namespace sortiemill::fuzz
