#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/settings.h"

namespace sortiemill {

// The template contract checked ahead of any generation: for every map of the settings (or one)
// and every period that can be chosen for it, each group, subgroup, helper point, marker and
// label that a stage of the generator looks up, the counts and orders the stages rely on, the
// aircraft lists, and where the helper points lie. The checks look things up with the same
// operations and tables as the generator, on the templates that the generator's own stages read,
// cut and join, so a template that passes cannot fail a generation for want of a name. When no rule
// of a period is broken, its missions are generated in memory through every stage (each game type
// with each scenario) and checked as a written mission is.

// One broken rule: the map (empty for a fault shared by every map, "Custom" for the settings'
// custom aircraft lists), the period when the fault belongs to one, and what is wrong.
struct TemplateProblem {
    std::string map;
    std::string period;
    std::string message;

    friend bool operator==(const TemplateProblem&, const TemplateProblem&) = default;
};

// "Stalingrad B: <message>", "Stalingrad: <message>" or the message alone.
std::string describe(const TemplateProblem& problem);

struct TemplateCheckRequest {
    Settings settings;  // read by the caller
    // The template folder with a trailing separator; empty takes the settings' template_path.
    std::string template_folder;
    // One map of MAPS; empty checks every map.
    std::string map;
    // A folder of editor-saved missions (at any depth); empty checks nothing against them. The
    // missions of a map's landscape tell where its real runways and bridges are.
    std::filesystem::path reference;
};

struct TemplateCheckReport {
    std::vector<TemplateProblem> problems;
    // The map and period pairs checked, as "Stalingrad A".
    std::vector<std::string> checked;
    // What was left out, and why.
    std::vector<std::string> notes;
};

// The periods of a map that are checked: those its "lines" name, and the settings' period when
// the settings' map is this map. A period that MAPS offers but neither names is left out with a
// note: only the period buttons lead to it. Throws GenerationError when the settings cannot be
// read or `map` is not a map of MAPS.
TemplateCheckReport check_templates(const TemplateCheckRequest& request);

}  // namespace sortiemill
