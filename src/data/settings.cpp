#include "data/settings.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"

namespace sortiemill {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view MONTHS[] = {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};

// The settings' lists and objects hold texts one level deep; a value nested deeper than this is
// refused before it is parsed, so that nothing walks a hostile nesting recursively.
constexpr int MAX_JSON_NESTING = 2;

// Whether brackets and braces outside strings nest deeper than `limit`.
bool nested_deeper_than(std::string_view text, int limit) {
    int depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\') ++i;
            else if (c == '"') in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

Json parse_json(std::string_view text, const std::string& what) {
    if (nested_deeper_than(text, MAX_JSON_NESTING))
        throw GenerationError(what + " nests lists or objects more than " + std::to_string(MAX_JSON_NESTING) +
                              " levels deep; it holds texts, one level deep");
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw GenerationError(what + " is not valid JSON: " + error.what());
    }
}

// Aircraft lists may be written with single quotes; read them as double quotes.
std::string apostrophes_as_quotes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\'', '"');
    return result;
}

}  // namespace

std::string Settings::describe(std::string_view section, std::string_view key) const {
    return file_.describe(section, key);
}

const std::string& Settings::text(std::string_view section, std::string_view key) const {
    return file_.get(section, key);
}

bool Settings::is_true(std::string_view section, std::string_view key) const { return text(section, key) == TRUE_TEXT; }

long long Settings::whole(std::string_view section, std::string_view key) const {
    return parse_whole(text(section, key), describe(section, key));
}

int Settings::whole_in(std::string_view section, std::string_view key, DrawRange range) const {
    const std::string& value = text(section, key);
    long long number = 0;
    try {
        number = parse_whole(value, describe(section, key));
    } catch (const GenerationError&) {
        number = static_cast<long long>(range.low) - 1;  // reported below with the range
    }
    if (number < range.low || number > range.high)
        throw GenerationError(refusal(describe(section, key), value,
                                      std::to_string(range.low) + " to " + std::to_string(range.high)));
    return static_cast<int>(number);
}

int Settings::whole_in_or(std::string_view section, std::string_view key, DrawRange range, int fallback) const {
    return file_.find(section, key) == nullptr ? fallback : whole_in(section, key, range);
}

const std::string& Settings::one_of(std::string_view section, std::string_view key,
                                    std::span<const std::string_view> allowed) const {
    const std::string& value = text(section, key);
    if (std::find(allowed.begin(), allowed.end(), value) != allowed.end()) return value;
    refuse(section, key, value, std::vector<std::string>(allowed.begin(), allowed.end()));
}

void Settings::refuse(std::string_view section, std::string_view key, std::string_view value,
                      const std::vector<std::string>& allowed) const {
    std::string choices;
    for (const std::string& choice : allowed) choices += (choices.empty() ? "" : ", ") + in_quotes(choice);
    throw GenerationError(refusal(describe(section, key), value, choices));
}

std::vector<std::pair<std::string, std::string>> Settings::json_text_object(std::string_view section,
                                                                            std::string_view key,
                                                                            std::string_view json_text) const {
    const std::string what = describe(section, key);
    const Json json = parse_json(json_text, what);
    if (!json.is_object()) throw GenerationError(what + " must be a JSON object, not " + std::string(json.type_name()));
    std::vector<std::pair<std::string, std::string>> members;
    members.reserve(json.size());
    for (const auto& [name, value] : json.items()) {
        if (!value.is_string())
            throw GenerationError(what + ": the value of " + in_quotes(name) + " must be a text, not " + value.dump());
        members.emplace_back(name, value.get<std::string>());
    }
    return members;
}

std::vector<std::pair<std::string, std::string>> Settings::aircraft_entries(std::string_view section,
                                                                            std::string_view key) const {
    return json_text_object(section, key, apostrophes_as_quotes(text(section, key)));
}

std::vector<std::string> Settings::aircraft_list(std::string_view section, std::string_view key) const {
    std::vector<std::string> plane_ids;
    for (auto& [display_name, plane_id] : aircraft_entries(section, key)) plane_ids.push_back(std::move(plane_id));
    return plane_ids;
}

std::vector<std::pair<std::string, std::string>> Settings::lines(std::string_view section) const {
    constexpr std::string_view key = "lines";
    auto periods = json_text_object(section, key, text(section, key));
    for (const auto& [month, code] : periods)
        if (std::find(std::begin(MONTHS), std::end(MONTHS), month) == std::end(MONTHS))
            throw GenerationError(describe(section, key) + ": " + in_quotes(month) + " is not a month \"01\" to \"12\"");
    for (const std::string_view month : MONTHS)
        if (std::none_of(periods.begin(), periods.end(), [&](const auto& period) { return period.first == month; }))
            throw GenerationError(describe(section, key) + ": month " + in_quotes(month) + " missing");
    return periods;
}

std::vector<std::string> Settings::json_list(std::string_view section, std::string_view key) const {
    const std::string what = describe(section, key);
    const Json json = parse_json(text(section, key), what);
    if (!json.is_array()) throw GenerationError(what + " must be a JSON list, not " + std::string(json.type_name()));
    std::vector<std::string> items;
    items.reserve(json.size());
    for (const Json& item : json) {
        if (!item.is_string()) throw GenerationError(what + ": list item " + item.dump() + " must be a text");
        items.push_back(item.get<std::string>());
    }
    return items;
}

}  // namespace sortiemill
