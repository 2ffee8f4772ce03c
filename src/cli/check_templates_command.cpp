/*
 * Turns the command's options into a check request, runs the check and prints the problems, then
 * the notes, then a closing line.
 */
#include "cli/check_templates_command.h"

#include <ostream>

#include "check/template_check.h"
#include "data/settings_keys.h"

namespace sortiemill::cli {

int check_templates(const CheckTemplatesOptions& options, std::ostream& out) {
    TemplateCheckRequest request;
    request.settings = Settings::read(options.config);
    request.template_folder = options.templates.value_or("");
    // Without the option request.map is left untouched; a given name must first pass as an
    // accepted value.
    if (options.map) request.map = accepted_value(settings_keys::MAP, *options.map, "the option --map");
    request.reference = options.reference.value_or("");
    const TemplateCheckReport report = sortiemill::check_templates(request);

    for (const TemplateProblem& problem : report.problems) out << describe(problem) << '\n';
    for (const std::string& note : report.notes) out << "note: " << note << '\n';
    // Notes do not count here: a run with notes and no problems still ends with OK and status 0.
    if (report.problems.empty()) {
        out << "OK:";
        for (std::size_t i = 0; i < report.checked.size(); ++i) out << (i == 0 ? " " : ", ") << report.checked[i];
        out << '\n';
        return 0;
    }
    const std::size_t count = report.problems.size();
    out << count << (count == 1 ? " problem" : " problems") << '\n';
    return 1;
}

}  // namespace sortiemill::cli
