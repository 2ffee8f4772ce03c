#pragma once

#include <optional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check/mission_problem.h"

namespace sortiemill {

// The label numbers of a labels file. The problems name the file; `numbers` is empty when the
// file could not be decoded at all.
struct LabelsCheck {
    std::vector<MissionProblem> problems;
    std::optional<std::unordered_set<long long>> numbers;
};

// Checks the bytes of a labels file named `file_name`: UTF-16 little-endian with the mark FF FE,
// CR LF after every line (the last one too), every line "<number>:<text>" with the number in
// plain decimal, and no number twice. A CR LF byte pair inside one UTF-16 character, the trace of
// a file whose line ends were converted as 8-bit text, is reported as a corrupt file.
LabelsCheck check_labels(std::string_view bytes, std::string_view file_name);

}  // namespace sortiemill
