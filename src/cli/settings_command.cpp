/*
 * Lists the settings by walking the key table and looking each key up in the settings file, which
 * is read once at the start. For each key the helpers work out its spellings, the values it allows
 * and the sections to look in; nested loops then print one line per section and side. Values from
 * the file are shown as they stand, not checked against what is allowed.
 */
#include "cli/settings_command.h"

#include <ostream>
#include <string>
#include <vector>

#include "data/settings.h"
#include "data/settings_keys.h"
#include "toolkit/names.h"

namespace sortiemill::cli {
namespace {

// The values a key allows, in words.
std::string allowed_values(const SettingsKey& key) {
    // The most specific source wins: the list of choices, then the key's own wording, then its
    // range, and only then the general kind of value. The name shown is added in brackets only
    // where it differs from the value.
    if (key.choices != nullptr) {
        std::string text;
        for (const KeyChoice& choice : key.choices()) {
            if (!text.empty()) text += ", ";
            text += in_quotes(choice.value);
            if (choice.shown != choice.value) text += " (" + choice.shown + ")";
        }
        return text;
    }
    if (!key.allowed.empty()) return std::string(key.allowed);
    if (key.range) return std::to_string(key.range->low) + " to " + std::to_string(key.range->high);
    switch (key.value) {
        case KeyValue::text: return "a text";
        case KeyValue::path: return "a folder";
        case KeyValue::address: return "a web address";
        case KeyValue::json_months: return "a JSON object from each month \"01\" to \"12\" to a period code";
        case KeyValue::json_list: return "a JSON list of texts";
        case KeyValue::aircraft_list:
            return "a JSON object from the name the window shows to the plane id, {\"Bf 109 F-4\": \"bf109f4\"}";
        default: return "";
    }
}

// "3 (Attack)": a value with the name the window shows for it, where that differs.
std::string value_shown(const SettingsKey& key, const std::string& value) {
    // A value that matches no choice is returned unchanged, so a wrong entry still shows as it is
    // written in the file.
    if (key.choices != nullptr)
        for (const KeyChoice& choice : key.choices())
            if (choice.value == value && choice.shown != value) return value + " (" + choice.shown + ")";
    return value;
}

// "scenario_allied, scenario_axis" or "map".
std::string spellings(const SettingsKey& key) {
    if (!key.per_side) return std::string(key.name);
    return key.spelled(Side::allied) + ", " + key.spelled(Side::axis);
}

// The sections whose value is shown: the key's own, or for a map key the chosen map's section
// (and "Custom" for the aircraft lists).
std::vector<std::string> sections_shown(const SettingsKey& key, const IniFile& file) {
    // These two names stand for a group of sections, so they must be resolved before a lookup; any
    // other name is used directly.
    if (key.section != MAP_SECTIONS && key.section != MAP_AND_CUSTOM_SECTIONS) return {std::string(key.section)};
    std::vector<std::string> sections;
    // When the file names no map, a map key gets no section, or only the custom one, and then
    // prints fewer value lines or none.
    if (const std::string* map = file.find(SECTION_MISSION, settings_keys::MAP.spelled())) sections.push_back(*map);
    if (key.section == MAP_AND_CUSTOM_SECTIONS) sections.emplace_back(SECTION_CUSTOM);
    return sections;
}

}  // namespace

void print_settings(const SettingsOptions& options, std::ostream& out) {
    const IniFile file = IniFile::read(options.config);
    const std::string file_name = options.config.filename().string();
    for (const SettingsKey* key : all_settings_keys()) {
        out << "[" << key->section << "] " << spellings(*key) << ": " << key->meaning << "\n";
        out << "  allowed: " << allowed_values(*key) << "\n";
        if (key->fallback) out << "  when missing: " << *key->fallback << "\n";
        // One line per value: "  config.ini: scenario_allied = 3 (Attack)", and for a map key
        // "  config.ini [Stalingrad]: theatre = WW2_EAST".
        for (const std::string& section : sections_shown(*key, file)) {
            for (const Side side : BOTH_SIDES) {
                // A key that is not per side has one spelling, so a second round would repeat its
                // line. This relies on the allied side coming first.
                if (!key->per_side && side == Side::axis) break;
                const std::string spelled = key->spelled(side);
                const std::string* value = file.find(section, spelled);
                out << "  " << file_name;
                if (key->section != SECTION_DEFAULT && key->section != SECTION_MISSION) out << " [" << section << "]";
                // Null means the key is absent, empty that it stands there without a value. The
                // null test must come first because the other branches read through the pointer.
                out << ": " << spelled << " = "
                    << (value == nullptr ? "(missing)" : value->empty() ? "(empty)" : value_shown(*key, *value)) << "\n";
            }
        }
    }
}

}  // namespace sortiemill::cli
