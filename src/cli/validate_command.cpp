/*
 * Runs the mission check and reports its result either as lines of text or as one JSON document,
 * both built from the same list of problems. Indentation findings are kept apart from the problems
 * unless the strict option merges them, which has to happen before anything is counted. The exit
 * status depends only on whether the list of problems is empty.
 */
#include "cli/validate_command.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ostream>

#include "check/mission_check.h"
#include "toolkit/generation_error.h"

namespace sortiemill::cli {
namespace {

// A pathological file can hold a problem on nearly every line; the first ones say what is wrong,
// and the count says how much.
constexpr std::size_t MOST_PROBLEMS_PRINTED = 1000;

}  // namespace

int validate(const ValidateOptions& options, std::ostream& out) {
    // A file that is missing or broken is a problem the check reports; a folder given for a file
    // is a wrong call, refused like any other.
    for (const auto& given : {std::optional(options.mission), options.labels}) {
        // With an error code the query returns false instead of throwing, so a path that cannot be
        // examined goes on to the check.
        std::error_code error;
        if (given && std::filesystem::is_directory(*given, error))
            throw GenerationError("cannot validate \"" + given->string() + "\": it is a folder, not a file");
    }
    MissionFileCheck check = check_mission_files(options.mission, options.labels);
    if (options.strict_indentation) {
        // Merged lines count towards the total and the exit status. They go behind the other
        // problems, so the print limit cuts them first; clearing the old list keeps them from
        // being reported again as a note.
        check.problems.insert(check.problems.end(), check.indentation.begin(), check.indentation.end());
        check.indentation.clear();
    }
    // Limits the printing only: with 1,200 problems, 1,000 are printed, the text output adds that
    // 200 more are not shown, and the total stays 1,200.
    const std::size_t printed = std::min(check.problems.size(), MOST_PROBLEMS_PRINTED);
    if (options.json) {
        using Json = nlohmann::ordered_json;
        const auto problem = [](const MissionProblem& found) {
            return Json{{"line", found.line}, {"message", found.message}};
        };
        Json document;
        document["mission"] = options.mission.string();
        document["labels"] = check.labels_file ? Json(check.labels_file->string()) : Json(nullptr);
        document["ok"] = check.problems.empty();
        document["problem_count"] = check.problems.size();
        // Set explicitly so that a mission without problems gives an empty array rather than a
        // null.
        document["problems"] = Json::array();
        for (std::size_t i = 0; i < printed; ++i) document["problems"].push_back(problem(check.problems[i]));
        document["indentation"] = check.indentation.empty()
                                      ? Json(nullptr)
                                      : Json{{"lines", check.indentation.size()}, {"first", problem(check.indentation.front())}};
        out << document.dump(2) << '\n';
        return check.problems.empty() ? 0 : 1;
    }
    for (std::size_t i = 0; i < printed; ++i) out << describe(check.problems[i]) << '\n';
    if (printed < check.problems.size())
        out << "... " << check.problems.size() - printed << " more problems not shown\n";
    if (!check.indentation.empty()) {
        const std::size_t count = check.indentation.size();
        out << "note: " << count << (count == 1 ? " line is" : " lines are")
            << " not indented two spaces per nesting level, the first: " << describe(check.indentation.front()) << '\n';
    }
    // This note and the indentation note leave the result alone: a mission can get both and still
    // end with OK and status 0.
    if (!check.labels_file)
        out << "note: no labels file given and none beside the mission; label numbers not checked\n";
    if (check.problems.empty()) {
        out << "OK: " << options.mission.string() << '\n';
        return 0;
    }
    const std::size_t count = check.problems.size();
    out << count << (count == 1 ? " problem" : " problems") << '\n';
    return 1;
}

}  // namespace sortiemill::cli
