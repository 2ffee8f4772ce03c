/*
 * Runs the mission and labels checks on arbitrary bytes and holds them to three properties: the
 * same input gives the same result twice, adding label numbers never lowers the count of problems,
 * and no standard exception gets out.
 */
#include <exception>
#include <string>

#include "check/labels_check.h"
#include "check/mission_check.h"
#include "harnesses.h"

namespace sortiemill::fuzz {

void validate_twice(std::string_view input) {
    try {
        const MissionCheck first = check_mission(input, std::nullopt);
        const MissionCheck second = check_mission(input, std::nullopt);
        require(first.problems == second.problems && first.indentation == second.indentation,
                "validate gives another result the second time");
        // The same bytes as a labels file, and the mission checked against its numbers.
        const LabelsCheck labels = check_labels(input, "fuzz.eng");
        if (labels.numbers) {
            const MissionCheck with_labels = check_mission(input, LabelNumbers{*labels.numbers, "fuzz.eng"});
            require(with_labels.problems.size() >= first.problems.size(), "checking labels lost a problem");
        }
    } catch (const PropertyFailure&) {
        // Passed on as it is, so that a failed property is not reported as a validator that threw.
        throw;
    } catch (const std::exception& error) {
        throw PropertyFailure(std::string("validate threw: ") + error.what());
    }
}

}  // namespace sortiemill::fuzz
