#include "cli/validate_command.h"

#include <ostream>

#include "check/mission_check.h"

namespace sortiemill::cli {

int validate(const ValidateOptions& options, std::ostream& out) {
    MissionFileCheck check = check_mission_files(options.mission, options.labels);
    if (options.strict_indentation) {
        check.problems.insert(check.problems.end(), check.indentation.begin(), check.indentation.end());
        check.indentation.clear();
    }
    for (const MissionProblem& problem : check.problems) out << describe(problem) << '\n';
    if (!check.indentation.empty()) {
        const std::size_t count = check.indentation.size();
        out << "note: " << count << (count == 1 ? " line is" : " lines are")
            << " not indented two spaces per nesting level, the first: " << describe(check.indentation.front()) << '\n';
    }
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
