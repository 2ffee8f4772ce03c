#include "generator/template_joining.h"

#include <algorithm>
#include <ostream>

#include "data/maps.h"
#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

void end_with_line_break(std::string& labels) {
    if (!labels.empty() && labels.back() != '\n') labels += '\n';
}

}  // namespace

TemplateFiles read_map_template(const std::string& folder, const std::string& name) {
    const std::string base = folder + name;
    return {replace_all(read_mission_file(native_path(base + ".mission")), "# end of file", ""),
            read_labels_file(native_path(base + ".eng"))};
}

TemplateFiles read_generic_template(const std::string& folder) {
    const std::string base = folder + std::string(GENERIC_TEMPLATE);
    return {read_mission_file(native_path(base + ".group")), read_labels_file(native_path(base + ".eng"))};
}

void load_templates(GenerationState& state) {
    TemplateFiles map = read_map_template(state.template_folder, state.template_name);
    TemplateFiles generic = read_generic_template(state.template_folder);
    state.mission_template = std::move(map.mission);
    state.labels = std::move(map.labels);
    state.mission_generic = std::move(generic.mission);
    state.labels_generic = std::move(generic.labels);
}

void cut_period_groups(GenerationState& state) {
    const std::string where = "the map template " + in_quotes(state.template_name + ".mission");
    state.mission_lines = state.template_group("Lines_" + state.period, where);
    state.helper_group = state.template_group("Helpers_" + state.period, where);
    state.transport_groups = state.template_group("Transports_" + state.period, where);
}

void cut_fixed_groups(GenerationState& state) {
    const std::string where = "the joined template";
    state.mission_options = require_block(state.mission_template, "Options", where);
    state.mission_static = state.template_group("Static", where);
    state.mission_logic = state.template_group("Logic", where);
    state.mission_airfields =
        state.game_type == GameType::dogfight ? std::string() : state.template_group("Airfields", where);
}

void crop_to_front(GenerationState& state) {
    state.out << "Deleting scenery outside mission area...\n";
    const auto members = require_members(state.mission_lines, "Lines_" + state.period);
    Block first(members.front());
    double x_min = first.x, x_max = first.x, z_min = first.z, z_max = first.z;
    for (const auto& member : members) {
        const Block block(member);
        x_min = std::min(x_min, block.x);
        x_max = std::max(x_max, block.x);
        z_min = std::min(z_min, block.z);
        z_max = std::max(z_max, block.z);
    }
    auto cropped = crop_scenery(state.mission_template, x_min, x_max, z_min, z_max);
    state.mission_template = std::move(cropped.text);
    state.out << cropped.removed << " blocks deleted\n";
}

void join_templates(GenerationState& state) {
    state.out << "Joining generic and location specific templates...\n";
    const long long imax = max_index(state.mission_template);
    const long long lcmax = max_lcname(state.mission_template);
    state.out << "  highest Index is " << imax << "   highest Label index is " << lcmax << "\n";
    // A fault met while renumbering is one of the generic template's files: the message names it.
    const auto in_generic = [](std::string_view extension, auto renumber) {
        try {
            return renumber();
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " in the generic template " +
                                  in_quotes(std::string(GENERIC_TEMPLATE) + std::string(extension)));
        }
    };
    const std::string generic = in_generic(".group", [&] { return reindex_group(state.mission_generic, imax, lcmax); });
    state.out << "Reindexing mission done...\n";
    const std::string generic_labels =
        in_generic(".eng", [&] { return reindex_desc(state.labels_generic, lcmax); });
    state.out << "Reindexing labels done...\n";

    state.mission_template.reserve(state.mission_template.size() + generic.size() + 16);
    state.mission_template.append(generic).append("\n# end of file");
    // Every labels line ends with a line break, the last one included: a labels file saved
    // without its final one would run its last label into the first generic label.
    end_with_line_break(state.labels);
    state.labels.append(generic_labels);
    end_with_line_break(state.labels);
}

}  // namespace sortiemill
