#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sortiemill {

// A piece of a faulty line as messages quote it: in double quotes, cut after 60 characters.
inline std::string quoted_excerpt(std::string_view text) {
    constexpr std::size_t longest = 60;
    if (text.size() > longest) return "\"" + std::string(text.substr(0, longest)) + "...\"";
    return "\"" + std::string(text) + "\"";
}

// One fault: the mission line it is on (0 for a fault of a labels file or of a whole file) and
// what is wrong.
struct MissionProblem {
    std::size_t line = 0;
    std::string message;

    friend bool operator==(const MissionProblem&, const MissionProblem&) = default;
};

// "line 1204: <message>", or the message alone for line 0.
std::string describe(const MissionProblem& problem);

}  // namespace sortiemill
