#pragma once

#include "generator/generation_state.h"

namespace sortiemill {

// A template's mission text and labels, read whole.
struct TemplateFiles {
    std::string mission;
    std::string labels;
};

// The map template "<name>.mission", without its footer as the generator holds it, and its labels
// "<name>.eng", in `folder` (written so that a file name can be appended).
TemplateFiles read_map_template(const std::string& folder, const std::string& name);
// The generic template's ".group" and ".eng" in `folder`.
TemplateFiles read_generic_template(const std::string& folder);

// The four template files of the state's template folder and name, read whole: the map template
// without its footer into `mission_template` and `labels`, the generic template into
// `mission_generic` and `labels_generic`.
void load_templates(GenerationState& state);

// The period's front lines, helper points and transport columns, cut out of the map template
// before its scenery is cropped; they also stay in the template text.
void cut_period_groups(GenerationState& state);

// Removes the map template's scenery outside the box of the front lines (`mission_lines`).
void crop_to_front(GenerationState& state);

// Renumbers the generic template and its labels above the map template's indices and label
// numbers and joins them: `mission_template` becomes the cropped map template, the renumbered
// generic template and the footer; `labels` the map labels and the renumbered generic labels, a
// line break added after either when its file lacks the final one.
void join_templates(GenerationState& state);

// The options block and the static, logic and (but in a dogfight) airfield groups of the joined
// template.
void cut_fixed_groups(GenerationState& state);

}  // namespace sortiemill
