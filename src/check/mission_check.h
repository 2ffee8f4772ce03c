#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "check/labels_check.h"
#include "check/mission_problem.h"

namespace sortiemill {

// Checks of a written mission as the game's editor writes it: the file's header and footer, its
// CR LF line ends, balanced braces, the block layout (a type-name line, a "{" line, fields
// "Key = value;", a "}" line; two spaces per level), unique indices, references that resolve,
// object and entity links that agree, and label numbers that the labels file holds. The checks
// report every fault they find instead of stopping at the first one.

// The labels that the mission's label fields must find, and the file they came from.
struct LabelNumbers {
    const std::unordered_set<long long>& numbers;
    std::string_view file_name;
};

// What check_mission finds. Lines that are not indented two spaces per nesting level are kept
// apart from the problems: the game reads a mission without regard to indentation, so a mission
// edited by hand or written by another program loads all the same. The generator's own missions
// are indented two spaces per level throughout.
struct MissionCheck {
    std::vector<MissionProblem> problems;
    std::vector<MissionProblem> indentation;
};

// Checks the bytes of a mission file. With `labels` given, every LCName, LCDesc, LCText and
// LCAuthor number must be one of them. One pass over the text collects the blocks, indices and
// references; they are resolved through a hash table afterwards. Both lists are in line order.
MissionCheck check_mission(std::string_view bytes, const std::optional<LabelNumbers>& labels);

// Checks a mission and its labels held in memory (LF line ends, labels as UTF-8) in the form
// their files take when written; the labels' problems come first.
std::vector<MissionProblem> check_mission_texts(std::string_view mission_text, std::string_view labels_text);

// The result of checking a mission file and, when there is one, its labels file.
struct MissionFileCheck {
    std::vector<MissionProblem> problems;  // those of the labels file first
    std::vector<MissionProblem> indentation;
    std::optional<std::filesystem::path> labels_file;  // the labels file that was checked
};

// Reads and checks the mission file and its labels: the file `labels` when given, otherwise the
// file beside the mission with the same stem and ".eng", when there is one. A file that cannot be
// read, or a labels file that cannot be decoded, is reported as a problem.
MissionFileCheck check_mission_files(const std::filesystem::path& mission,
                                     const std::optional<std::filesystem::path>& labels);

}  // namespace sortiemill
