#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/text_io.h"  // quoted_excerpt: a piece of a faulty line as messages quote it

namespace sortiemill {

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
