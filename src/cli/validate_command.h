#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace sortiemill::cli {

struct ValidateOptions {
    std::filesystem::path mission;
    // The labels file; without it the file beside the mission with the same stem and ".eng".
    std::optional<std::filesystem::path> labels;
    // Lines not indented two spaces per nesting level count as problems; otherwise they are
    // summed up in one note.
    bool strict_indentation = false;
    // One JSON document instead of the lines.
    bool json = false;
};

// Checks a written mission and its labels, prints each problem on its own line (the first 1,000,
// then how many more there are) and then "<N> problems" or "OK: <mission file>". Returns the exit
// status: 1 when there is any problem, 0 otherwise. With `json` the same as one JSON document:
// {"mission", "labels" (null when none), "ok", "problem_count", "problems": [{"line", "message"}]
// (the first 1,000), "indentation": {"lines", "first"} (null when none or with --strict)}.
int validate(const ValidateOptions& options, std::ostream& out);

}  // namespace sortiemill::cli
