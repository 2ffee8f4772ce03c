#pragma once

#include <array>
#include <map>
#include <string>

#include "generator/generation_state.h"

namespace sortiemill {

// A template's mission text and labels, read whole.
struct TemplateFiles {
    std::string mission;
    std::string labels;
};

// The map template "<name>.mission", without its footer as the generator holds it, and its labels
// "<name>.eng", in `folder` (written so that a file name can be appended). Each file is read into
// one buffer and made ready there: its line ends and footer are dealt with in place.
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

// The templates of a run, kept so that a batch of missions reads each template file once and cuts,
// crops and joins a map's templates once per period: what load_templates, cut_period_groups,
// crop_to_front and join_templates make depends on nothing else. Every mission still gets its own
// copy of the texts in its state, and the same progress lines.
class TemplateCache {
public:
    // Reads the state's map template and the generic template, unless this cache holds them.
    void read(const GenerationState& state);
    // cut_period_groups, crop_to_front and join_templates for the state's templates (read first)
    // and period, done the first time and copied into the state from then on.
    void cut_and_join(GenerationState& state);

private:
    // The state's texts that cutting, cropping and joining make.
    static constexpr std::array JOINED_TEXTS = {
        &GenerationState::mission_template, &GenerationState::labels, &GenerationState::mission_lines,
        &GenerationState::helper_group, &GenerationState::transport_groups};
    struct Joined {
        std::array<std::string, JOINED_TEXTS.size()> texts;
        long long removed = 0, highest_index = 0, highest_label = 0;  // for the progress lines
    };
    std::map<std::string, TemplateFiles> map_files_;      // by folder and name
    std::map<std::string, TemplateFiles> generic_files_;  // by folder
    std::map<std::string, Joined> joined_;                // by folder, name and period
};

}  // namespace sortiemill
