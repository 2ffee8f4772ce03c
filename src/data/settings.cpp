#include "data/settings.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/generation_error.h"
#include "toolkit/interruption.h"
#include "toolkit/names.h"
#include "toolkit/numbers.h"
#include "toolkit/text_io.h"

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

// A JSON text as the settings use it, read in one pass: a top-level object as its members in their
// order (a key given twice keeps its first place and its last value, as the DOM reader did, but
// found through an index: the ordered JSON object searches its keys one by one, which made a list
// of a million aircraft take longer than ten minutes), any other top-level value as it is.
struct JsonTop {
    bool object = false;
    std::vector<std::pair<std::string, Json>> members;
    Json value;
};

// The reading (nlohmann's SAX interface); the values inside members, at most two levels deep,
// are built as JSON values.
class JsonTopReader {
public:
    explicit JsonTopReader(JsonTop& top) : top_(top) {}
    const std::string& fault() const { return fault_; }

    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value) { return add(Json(std::move(value))); }
    bool binary(Json::binary_t& value) { return add(Json(std::move(value))); }
    bool start_object(std::size_t) {
        if (!started_) return started_ = top_.object = true;
        return open(Json::object());
    }
    bool key(std::string& key) {
        (open_.empty() ? member_key_ : keys_.back()) = std::move(key);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) {
        started_ = true;
        return open(Json::array());
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        fault_ = error.what();
        // The token the reader stopped at ('...') may be a whole long line: quoted cut short.
        const std::size_t open = fault_.find('\'');
        const std::size_t close = fault_.rfind('\'');
        if (open != std::string::npos && close > open)
            fault_ = fault_.substr(0, open) + quoted_excerpt(std::string_view(fault_).substr(open + 1, close - open - 1)) +
                     fault_.substr(close + 1);
        return false;
    }

private:
    bool open(Json container) {
        open_.push_back(std::move(container));
        keys_.emplace_back();
        return true;
    }
    bool close() {
        if (open_.empty()) return true;  // the end of the top-level object
        Json value = std::move(open_.back());
        open_.pop_back();
        keys_.pop_back();
        return add(std::move(value));
    }
    bool add(Json value) {
        started_ = true;
        if (!open_.empty()) {
            Json& container = open_.back();
            if (container.is_array()) container.push_back(std::move(value));
            else container[keys_.back()] = std::move(value);
        } else if (!top_.object) {
            top_.value = std::move(value);
        } else if (const auto [at, fresh] = index_.emplace(member_key_, top_.members.size()); fresh) {
            top_.members.emplace_back(member_key_, std::move(value));
            // Long lists are read in a moment, yet a stop request is answered while they are.
            if (top_.members.size() % 4096 == 0) stop_if_interrupted();
        } else {
            top_.members[at->second].second = std::move(value);
        }
        return true;
    }

    JsonTop& top_;
    bool started_ = false;
    std::string member_key_;
    std::vector<Json> open_;  // the containers inside a member being read
    std::vector<std::string> keys_;
    std::unordered_map<std::string, std::size_t> index_;
    std::string fault_;
};

JsonTop parse_json(std::string_view text, const std::string& what) {
    if (nested_deeper_than(text, MAX_JSON_NESTING))
        throw GenerationError(what + " nests lists or objects more than " + std::to_string(MAX_JSON_NESTING) +
                              " levels deep; it holds texts, one level deep");
    JsonTop top;
    JsonTopReader reader(top);
    if (!Json::sax_parse(text, &reader)) throw GenerationError(what + " is not valid JSON: " + reader.fault());
    return top;
}

std::string type_name(const JsonTop& top) { return top.object ? "object" : top.value.type_name(); }

// A value as a message shows it: as JSON, or quoted cut short when it is long.
std::string shown(const Json& value) {
    const std::string dump = value.dump();
    return dump.size() <= 80 ? dump : quoted_excerpt(dump, ExcerptOf::value);
}

// Aircraft lists may be written with single quotes; read them as double quotes.
std::string apostrophes_as_quotes(std::string_view text) {
    std::string result(text);
    std::replace(result.begin(), result.end(), '\'', '"');
    return result;
}

// Whether the key stands in sections other than DEFAULT and MISSION (a map's, or "Custom").
bool in_map_sections(const SettingsKey& key) {
    return key.section == MAP_SECTIONS || key.section == MAP_AND_CUSTOM_SECTIONS;
}

// A misuse of a key by the calling code.
[[noreturn]] void misused(const SettingsKey& key, std::string_view how) {
    throw std::logic_error("settings key \"" + std::string(key.name) + "\" " + std::string(how));
}

}  // namespace

KeyAt::KeyAt(const SettingsKey& key) : key_(&key), section_(key.section), spelled_(key.name) {
    if (key.per_side) misused(key, "is read for one side");
    if (in_map_sections(key)) misused(key, "is read in a map's section");
}

KeyAt::KeyAt(const SettingsKey& key, Side side) : key_(&key), section_(key.section), spelled_(key.spelled(side)) {
    if (!key.per_side) misused(key, "has no side");
    if (in_map_sections(key)) misused(key, "is read in a map's section");
}

KeyAt::KeyAt(const SettingsKey& key, std::string_view section)
    : key_(&key), section_(section), spelled_(key.name) {
    if (key.per_side) misused(key, "is read for one side");
    if (!in_map_sections(key)) misused(key, "stands in section [" + std::string(key.section) + "]");
}

KeyAt::KeyAt(const SettingsKey& key, std::string_view section, Side side)
    : key_(&key), section_(section), spelled_(key.spelled(side)) {
    if (!key.per_side) misused(key, "has no side");
    if (!in_map_sections(key)) misused(key, "stands in section [" + std::string(key.section) + "]");
}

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

int Settings::whole_in(const KeyAt& at) const {
    const SettingsKey& key = at.key();
    if (!key.range) misused(key, "has no range");
    return key.fallback ? whole_in_or(at.section(), at.spelled(), *key.range, *key.fallback)
                        : whole_in(at.section(), at.spelled(), *key.range);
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
    JsonTop json = parse_json(json_text, what);
    if (!json.object) throw GenerationError(what + " must be a JSON object, not " + type_name(json));
    std::vector<std::pair<std::string, std::string>> members;
    members.reserve(json.members.size());
    for (auto& [name, value] : json.members) {
        if (!value.is_string())
            throw GenerationError(what + ": the value of " + quoted_excerpt(name, ExcerptOf::value) +
                                  " must be a text, not " + shown(value));
        members.emplace_back(std::move(name), std::move(value.get_ref<std::string&>()));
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
    const std::string_view key = settings_keys::LINES.name;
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
    const JsonTop json = parse_json(text(section, key), what);
    if (json.object || !json.value.is_array())
        throw GenerationError(what + " must be a JSON list, not " + type_name(json));
    std::vector<std::string> items;
    items.reserve(json.value.size());
    for (const Json& item : json.value) {
        if (!item.is_string()) throw GenerationError(what + ": list item " + shown(item) + " must be a text");
        items.push_back(item.get<std::string>());
    }
    return items;
}

}  // namespace sortiemill
