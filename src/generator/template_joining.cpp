/*
 * Turns a map template and the generic template into one mission text and one labels text. The
 * period's groups are cut out first, because the crop takes its box from the front lines among
 * them; the join then numbers the generic template above what the crop has left. These steps run
 * either one at a time on the texts held in the state, or through the cache, which calls the same
 * helpers on the files it keeps and stores the outcome per folder, name and period. The fixed
 * groups are cut from the joined text, so that step comes last.
 */
#include "generator/template_joining.h"
#include "data/template_names.h"

#include <algorithm>
#include <cstring>
#include <ostream>

#include "data/maps.h"
#include "toolkit/block.h"
#include "toolkit/generation_error.h"
#include "toolkit/joining.h"
#include "toolkit/mission_text.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"
#include "toolkit/text_scan.h"

namespace sortiemill {
namespace {

// An empty text stays empty, so that no blank line is put before the first label.
void end_with_line_break(std::string& labels) {
    if (!labels.empty() && labels.back() != '\n') labels += '\n';
}

// Every occurrence of `marker` taken out of `text` in place, in one pass: the kept bytes move down.
void remove_every(std::string& text, std::string_view marker) {
    // An empty marker would leave `kept` where it is after a hit, and the loop could not move on.
    if (marker.empty()) return;
    const MarkerFinder finder(marker);
    // `written` is the end of the text already closed up, `kept` the start of the bytes not yet
    // moved. `written` never passes `kept`, so the part still to be searched is untouched. Taking
    // "ab" out of "xaby": the hit at 1 makes `written` 1 and `kept` 3, the tail "y" moves to 1,
    // and the size becomes 1 + 4 - 3 = 2.
    std::size_t written = 0;
    std::size_t kept = 0;
    for (std::size_t hit = finder.find(text); hit != not_found; hit = finder.find(text, kept)) {
        // Source and destination may overlap when the kept stretch is longer than the gap, which
        // rules out memcpy.
        std::memmove(text.data() + written, text.data() + kept, hit - kept);
        written += hit - kept;
        kept = hit + marker.size();
    }
    std::memmove(text.data() + written, text.data() + kept, text.size() - kept);
    text.resize(written + text.size() - kept);
}

std::string map_template_where(const GenerationState& state) {
    return "the map template " + in_quotes(state.template_name + ".mission");
}

// The period's groups, looked up in the map template's groups.
void cut_period_groups_from(GenerationState& state, const GroupIndex& map_groups) {
    const std::string where = map_template_where(state);
    state.mission_lines = map_groups.require(std::string(template_names::LINES) + state.period, where);
    state.helper_group = map_groups.require(std::string(template_names::HELPERS) + state.period, where);
    state.transport_groups = map_groups.require(std::string(template_names::TRANSPORTS) + state.period, where);
}

// The progress lines have functions of their own so that the cache can print them again for a
// stored result, without doing the work.
void announce_crop(std::ostream& out) { out << "Deleting scenery outside mission area...\n"; }
void report_crop(std::ostream& out, long long removed) { out << removed << " blocks deleted\n"; }

// `mission_template` becomes `map_text` without the scenery outside the box of the front lines;
// returns the number of blocks removed.
long long crop_from(GenerationState& state, std::string_view map_text) {
    announce_crop(state.out);
    const auto members = require_members(state.mission_lines, std::string(template_names::LINES) + state.period);
    // The box starts at the first member and not at zero, which would pull the map's origin into
    // it: members at x 100 and 300 must give 100 to 300, not 0 to 300.
    Block first(members.front());
    double x_min = first.x, x_max = first.x, z_min = first.z, z_max = first.z;
    for (const auto& member : members) {
        const Block block(member);
        x_min = std::min(x_min, block.x);
        x_max = std::max(x_max, block.x);
        z_min = std::min(z_min, block.z);
        z_max = std::max(z_max, block.z);
    }
    // `map_text` may be a view of `mission_template` itself, as in crop_to_front. The result is
    // therefore built apart and moved in afterwards, and `map_text` must not be used after that.
    auto cropped = crop_scenery(map_text, x_min, x_max, z_min, z_max);
    state.mission_template = std::move(cropped.text);
    report_crop(state.out, cropped.removed);
    return cropped.removed;
}

void announce_join(std::ostream& out) { out << "Joining generic and location specific templates...\n"; }
void report_highest(std::ostream& out, long long imax, long long lcmax) {
    out << "  highest Index is " << imax << "   highest Label index is " << lcmax << "\n";
}
void report_reindexing(std::ostream& out) { out << "Reindexing mission done...\nReindexing labels done...\n"; }

struct Highest {
    long long index = 0, label = 0;
};

// Renumbers the generic template and its labels (given as texts) above the cropped map template
// and joins them to it.
Highest join_from(GenerationState& state, std::string_view generic, std::string_view generic_labels) {
    announce_join(state.out);
    // Both numbers are taken from the cropped mission text, the label number too, and before
    // anything is appended to it.
    const Highest highest{max_index(state.mission_template), max_lcname(state.mission_template)};
    report_highest(state.out, highest.index, highest.label);
    // A fault met while renumbering is one of the generic template's files: the message names it.
    const auto in_generic = [](std::string_view extension, auto renumber) {
        try {
            return renumber();
        } catch (const GenerationError& error) {
            throw GenerationError(std::string(error.what()) + " in the generic template " +
                                  in_quotes(std::string(GENERIC_TEMPLATE) + std::string(extension)));
        }
    };
    // The group and its labels are renumbered from the same highest label, so that they still
    // match each other. Both are finished before the state's texts change: a fault in either
    // leaves them as the crop left them.
    const std::string renumbered =
        in_generic(".group", [&] { return reindex_group(generic, highest.index, highest.label); });
    const std::string renumbered_labels =
        in_generic(".eng", [&] { return reindex_desc(generic_labels, highest.label); });
    report_reindexing(state.out);

    // The 16 spare bytes cover the line break and footer, 14 characters, so the appends need no
    // further allocation.
    state.mission_template.reserve(state.mission_template.size() + renumbered.size() + 16);
    state.mission_template.append(renumbered).append("\n# end of file");
    // Every labels line ends with a line break, the last one included: a labels file saved
    // without its final one would run its last label into the first generic label.
    end_with_line_break(state.labels);
    state.labels.append(renumbered_labels);
    end_with_line_break(state.labels);
    return highest;
}

}  // namespace

TemplateFiles read_map_template(const std::string& folder, const std::string& name) {
    const std::string base = folder + name;
    TemplateFiles files{read_mission_file(native_path(base + ".mission")), read_labels_file(native_path(base + ".eng"))};
    // The generic template is appended to this text, so a footer left here would end up in the
    // middle; join_from writes one at the end.
    remove_every(files.mission, "# end of file");
    return files;
}

TemplateFiles read_generic_template(const std::string& folder) {
    const std::string base = folder + std::string(GENERIC_TEMPLATE);
    return {read_mission_file(native_path(base + ".group")), read_labels_file(native_path(base + ".eng"))};
}

// All four files are read before the state is touched, so a failed read leaves its texts as they
// were.
void load_templates(GenerationState& state) {
    TemplateFiles map = read_map_template(state.template_folder, state.template_name);
    TemplateFiles generic = read_generic_template(state.template_folder);
    state.mission_template = std::move(map.mission);
    state.labels = std::move(map.labels);
    state.mission_generic = std::move(generic.mission);
    state.labels_generic = std::move(generic.labels);
}

void cut_period_groups(GenerationState& state) { cut_period_groups_from(state, state.template_groups()); }

void cut_fixed_groups(GenerationState& state) {
    const std::string where = "the joined template";
    state.mission_options = require_block(state.mission_template, "Options", where);
    state.mission_static = state.template_group(template_names::STATIC, where);
    state.mission_logic = state.template_group(template_names::LOGIC, where);
    // A dogfight gets an empty text without a lookup, so this step does not ask its template for
    // airfields.
    state.mission_airfields =
        state.game_type == GameType::dogfight ? std::string() : state.template_group(template_names::AIRFIELDS, where);
}

void crop_to_front(GenerationState& state) { crop_from(state, state.mission_template); }

// Not to be repeated on the same state: a second call would append the generic template and its
// labels once more.
void join_templates(GenerationState& state) { join_from(state, state.mission_generic, state.labels_generic); }

void TemplateCache::read(const GenerationState& state) {
    // The line break keeps the parts of the key apart; without it folder "a" with name "bc" and
    // folder "ab" with name "c" would share an entry.
    const std::string map_key = state.template_folder + '\n' + state.template_name;
    // An entry is made only after its files were read, so a failed read is tried again next time.
    // Files changed on disk after that are not noticed.
    if (!map_files_.contains(map_key))
        map_files_.emplace(map_key, read_map_template(state.template_folder, state.template_name));
    if (!generic_files_.contains(state.template_folder))
        generic_files_.emplace(state.template_folder, read_generic_template(state.template_folder));
}

void TemplateCache::cut_and_join(GenerationState& state) {
    const std::string map_key = state.template_folder + '\n' + state.template_name;
    const std::string key = map_key + '\n' + state.period;
    // A stored result fills only the JOINED_TEXTS; `mission_generic` and `labels_generic` are not
    // set on either path through this method.
    if (const auto found = joined_.find(key); found != joined_.end()) {
        const Joined& joined = found->second;
        for (std::size_t i = 0; i < JOINED_TEXTS.size(); ++i) state.*JOINED_TEXTS[i] = joined.texts[i];
        announce_crop(state.out);
        report_crop(state.out, joined.removed);
        announce_join(state.out);
        report_highest(state.out, joined.highest_index, joined.highest_label);
        report_reindexing(state.out);
        return;
    }
    read(state);
    const TemplateFiles& map = map_files_.at(map_key);
    const TemplateFiles& generic = generic_files_.at(state.template_folder);
    // join_from appends to the labels, so each run must start from a fresh copy of the map's own.
    // `mission_template` needs none, as the crop replaces it.
    state.labels = map.labels;
    cut_period_groups_from(state, GroupIndex(map.mission));
    Joined joined;
    joined.removed = crop_from(state, map.mission);
    const Highest highest = join_from(state, generic.mission, generic.labels);
    joined.highest_index = highest.index;
    joined.highest_label = highest.label;
    for (std::size_t i = 0; i < JOINED_TEXTS.size(); ++i) joined.texts[i] = state.*JOINED_TEXTS[i];
    // Stored only once every step has succeeded, so an exception on the way leaves no partial
    // entry behind.
    joined_.emplace(key, std::move(joined));
}

}  // namespace sortiemill
