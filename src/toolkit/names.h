#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sortiemill {

// How names stand in messages and in the templates' numbered names.

// `text` between double quotes, as messages show a name, key or value: `"Helpers_B"`.
std::string in_quotes(std::string_view text);

// The names of `rows` (the member `name` of each) in double quotes, separated by ", ", as a
// refusal lists what is allowed: `"Moscow", "Stalingrad"`; empty for no rows.
template <typename Rows, typename Name>
std::string quoted_names(const Rows& rows, Name name) {
    std::string list;
    for (const auto& row : rows) list += (list.empty() ? "" : ", ") + in_quotes(std::invoke(name, row));
    return list;
}

// The Name value of a group text as it stands, its quotes included (`"Blue_flight_allied_2"`),
// for messages: the text after the first "Name = " up to the next ";" or the end of the text;
// `unnamed` when the text has no "Name = ".
std::string group_name(std::string_view group_text, std::string_view unnamed = "\"(unnamed)\"");

// A numbered template name: `prefix` followed by the number in decimals ("AAA_" and 3: "AAA_3").
std::string numbered(std::string_view prefix, long long number);

}  // namespace sortiemill
