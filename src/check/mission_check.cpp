/*
 * Checks a mission in one scan followed by a round of resolving. scan_mission_layout reports the
 * fields through ListenerFan to ReferenceCollector, PlayCheck and FlightCheck, which take notes; a
 * reference may point to a block further down, so their resolve methods wait until the scan has
 * returned the full block list. Scan and checks add to one problem list, which is then sorted by
 * line. The entry points for texts and for files build on this: they check the labels first and
 * pass the numbers on only if the labels could be decoded.
 */
#include "check/mission_check.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>

#include "toolkit/names.h"
#include "toolkit/generation_error.h"
#include "check/mission_layout.h"
#include "check/field_values.h"
#include "check/mission_flight_check.h"
#include "check/mission_play_check.h"
#include "toolkit/numbers.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

// Fields whose values are indices of other blocks (a LinkTrId of 0 stands for no entity).
constexpr std::array<std::string_view, 2> LIST_REFERENCES{"Targets", "Objects"};
constexpr std::array<std::string_view, 4> SINGLE_REFERENCES{"LinkTrId", "MisObjID", "TarId", "CmdId"};
// Fields whose values are numbers of the labels file.
constexpr std::array<std::string_view, 4> LABEL_FIELDS{"LCName", "LCDesc", "LCText", "LCAuthor"};

template <typename Table>
bool contains(const Table& table, std::string_view name) {
    return std::find(table.begin(), table.end(), name) != table.end();
}


// The field name is a view, not a copy, so the text behind the key must still exist when resolve()
// builds its messages. The same holds for LabelUse.
struct Reference {
    std::size_t line;
    std::string_view field;
    std::size_t block;
    long long target;
};

struct LabelUse {
    std::size_t line;
    std::string_view field;
    long long number;
};

// Collects the indices, references and label uses of the blocks that the layout scan reports,
// and resolves them once the whole text has been read.
class ReferenceCollector : public LayoutListener {
public:
    explicit ReferenceCollector(std::vector<MissionProblem>& problems) : problems_(problems) {}

    void field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) override {
        if (key == "Index") {
            if (auto index = whole(value, key, line)) {
                BlockFacts& facts = facts_for(block);
                // The first Index of a block stands; a second one is reported and dropped.
                if (facts.index)
                    problem(line, "a second Index in the same block");
                else
                    facts.index = *index, facts.index_line = line;
            }
        } else if (contains(LIST_REFERENCES, key)) {
            take_list(block, key, value, line);
        } else if (contains(SINGLE_REFERENCES, key)) {
            if (auto target = whole(value, key, line)) {
                references_.push_back({line, key, block, *target});
                // Kept per block as well, for check_link. There 0 means not set, which is also the
                // default.
                if (key == "LinkTrId") facts_for(block).link_tr_id = *target, facts_for(block).link_line = line;
                if (key == "MisObjID") facts_for(block).mis_obj_id = *target, facts_for(block).mis_line = line;
            }
        } else if (contains(LABEL_FIELDS, key)) {
            if (auto number = whole(value, key, line)) labels_.push_back({line, key, *number});
        }
    }

    // Runs after the scan. by_index has to be complete before the first reference is looked up, as
    // references point forwards as well as backwards, and owner() needs both blocks_ and the
    // resized facts_.
    void resolve(const std::vector<LayoutBlock>& blocks, const std::optional<LabelNumbers>& labels) {
        blocks_ = &blocks;
        // facts_ has grown only as far as the last block that needed an entry; the blocks after it
        // get empty facts here, so that both lists share their numbering.
        facts_.resize(blocks.size());
        std::unordered_map<long long, std::size_t> by_index;
        by_index.reserve(blocks.size());
        for (std::size_t b = 0; b < facts_.size(); ++b) {
            const BlockFacts& facts = facts_[b];
            if (!facts.index) continue;
            // The first holder of an index keeps it, so links to a duplicated index are compared
            // with that block alone.
            const auto [at, fresh] = by_index.emplace(*facts.index, b);
            if (!fresh)
                problem(facts.index_line, "Index " + std::to_string(*facts.index) +
                                              " is already the index of the block at line " +
                                              std::to_string(blocks[at->second].line));
        }
        for (const Reference& reference : references_) {
            // A LinkTrId of 0 says that the object has no entity; any other 0 points at nothing.
            if ((reference.target == 0 && reference.field == "LinkTrId") || by_index.contains(reference.target))
                continue;
            problem(reference.line, std::string(reference.field) + " of " + owner(reference.block) + " refers to " +
                                        std::to_string(reference.target) + ", which no block has");
        }
        // Both directions are looked at, because either side may name the other without being
        // named back. A block without an index has nothing the other side could name, so it is
        // passed over.
        for (const BlockFacts& facts : facts_) {
            if (!facts.index) continue;
            check_link(facts, facts.link_tr_id, facts.link_line, by_index, "LinkTrId", &BlockFacts::mis_obj_id,
                       "MisObjID");
            check_link(facts, facts.mis_obj_id, facts.mis_line, by_index, "MisObjID", &BlockFacts::link_tr_id,
                       "LinkTrId");
        }
        // Without label numbers the uses stay unchecked, which is no problem in itself.
        if (!labels) return;
        for (const LabelUse& use : labels_)
            if (!labels->numbers.contains(use.number))
                problem(use.line, std::string(use.field) + " " + std::to_string(use.number) +
                                      " has no line in the labels file " + in_quotes(labels->file_name));
    }

private:
    struct BlockFacts {
        std::optional<long long> index;
        std::size_t index_line = 0;
        long long link_tr_id = 0, mis_obj_id = 0;
        std::size_t link_line = 0, mis_line = 0;
    };

    void problem(std::size_t line, std::string message) { problems_.push_back({line, std::move(message)}); }

    BlockFacts& facts_for(std::size_t block) { return facts_of_block(facts_, block); }

    std::optional<long long> whole(std::string_view value, std::string_view key, std::size_t line) {
        try {
            return parse_whole(value, key);
        } catch (const GenerationError& error) {
            // A malformed number becomes a problem of its line and the scan goes on; the caller
            // then records nothing for it.
            problem(line, error.what());
            return std::nullopt;
        }
    }

    void take_list(std::size_t block, std::string_view key, std::string_view value, std::size_t line) {
        if (value.size() < 2 || value.front() != '[' || value.back() != ']') {
            problem(line, std::string(key) + " is not a list in brackets: " + in_quotes(value));
            return;
        }
        const std::string_view items = value.substr(1, value.size() - 2);
        // For "[12,7]" the items are "12,7": the first round takes 12 and moves begin to 3, the
        // second finds no comma, takes 7 and moves begin to 5, past the end. "[]" has no items and
        // gives no reference.
        for (std::size_t begin = 0; begin < items.size();) {
            std::size_t end = items.find(',', begin);
            if (end == std::string_view::npos) end = items.size();
            if (auto target = whole(items.substr(begin, end - begin), key, line))
                references_.push_back({line, key, block, *target});
            begin = end + 1;
        }
    }

    // The block that holds a reference, named by its own index or that of the nearest enclosing
    // block with one (the events of an MCU belong to the MCU).
    std::string owner(std::size_t block) const {
        for (std::size_t b = block; b != NO_BLOCK; b = (*blocks_)[b].parent)
            if (facts_[b].index) return "block Index " + std::to_string(*facts_[b].index);
        return "block " + in_quotes((*blocks_)[block].type) + " of line " + std::to_string((*blocks_)[block].line);
    }

    // An object and its entity name each other: object.LinkTrId is the entity's Index and
    // entity.MisObjID the object's Index.
    void check_link(const BlockFacts& facts, long long target, std::size_t line,
                    const std::unordered_map<long long, std::size_t>& by_index, std::string_view field,
                    long long BlockFacts::*back_field, std::string_view back_name) {
        if (target == 0) return;
        const auto found = by_index.find(target);
        if (found == by_index.end()) return;  // reported as a dangling reference
        // back_field picks the pointer that leads the other way. Say object 5 has LinkTrId 6:
        // block 6 must then have MisObjID 5. If it has 9, `back` is 9 and the message says that it
        // is 9, not 5; if it has none, `back` is 0 and the message says it is not set.
        const long long back = facts_[found->second].*back_field;
        if (back == *facts.index) return;
        problem(line, std::string(field) + " of block Index " + std::to_string(*facts.index) + " refers to " +
                          std::to_string(target) + ", whose " + std::string(back_name) +
                          (back == 0 ? " is not set" : " is " + std::to_string(back)) + ", not " +
                          std::to_string(*facts.index));
    }

    std::vector<MissionProblem>& problems_;
    const std::vector<LayoutBlock>* blocks_ = nullptr;
    std::vector<BlockFacts> facts_;
    std::vector<Reference> references_;
    std::vector<LabelUse> labels_;
};

// Hands every field to each check, so that one scan serves them all.
class ListenerFan : public LayoutListener {
public:
    // Keeps bare pointers: the listeners belong to the caller and must outlive the fan.
    explicit ListenerFan(std::initializer_list<LayoutListener*> listeners) : listeners_(listeners) {}
    void field(std::size_t block, std::string_view key, std::string_view value, std::size_t line) override {
        for (LayoutListener* listener : listeners_) listener->field(block, key, value, line);
    }

private:
    std::vector<LayoutListener*> listeners_;
};

}  // namespace

std::string describe(const MissionProblem& problem) {
    if (problem.line == 0) return problem.message;
    return "line " + std::to_string(problem.line) + ": " + problem.message;
}

MissionCheck check_mission(std::string_view bytes, const std::optional<LabelNumbers>& labels) {
    MissionCheck result;
    // The collector holds a reference to result.problems, the same list the scan adds to, so
    // faults in single fields and faults in the layout end up together.
    ReferenceCollector references(result.problems);
    PlayCheck play;
    FlightCheck flights;
    ListenerFan all({&references, &play, &flights});
    const std::vector<LayoutBlock> blocks = scan_mission_layout(bytes, result.problems, result.indentation, all);
    references.resolve(blocks, labels);
    play.resolve(blocks, result.problems);
    flights.resolve(blocks, result.problems);
    std::stable_sort(result.problems.begin(), result.problems.end(),
                     [](const MissionProblem& a, const MissionProblem& b) { return a.line < b.line; });
    return result;
}

std::vector<MissionProblem> check_mission_texts(std::string_view mission_text, std::string_view labels_text) {
    // The texts are brought into file form first, so the byte checks for UTF-16 and CR LF apply to
    // them as they do to files.
    LabelsCheck labels = check_labels(encode_labels(labels_text), "the labels");
    std::optional<LabelNumbers> numbers;
    // LabelNumbers refers to the set inside `labels` instead of copying it, so `labels` must live
    // through check_mission. Only its problems are moved out, and only afterwards.
    if (labels.numbers) numbers.emplace(LabelNumbers{*labels.numbers, "the labels"});
    MissionCheck mission = check_mission(to_crlf(mission_text), numbers);
    std::vector<MissionProblem> problems = std::move(labels.problems);
    problems.insert(problems.end(), std::make_move_iterator(mission.problems.begin()),
                    std::make_move_iterator(mission.problems.end()));
    return problems;
}

MissionFileCheck check_mission_files(const std::filesystem::path& mission,
                                     const std::optional<std::filesystem::path>& labels) {
    MissionFileCheck result;
    std::optional<std::filesystem::path> labels_path = labels;
    if (!labels_path) {
        std::filesystem::path beside = mission;
        beside.replace_extension(".eng");
        // The file beside the mission is optional and taken only when it exists. A path given by
        // the caller is kept unseen, so that a missing file there turns into a problem below.
        if (std::filesystem::is_regular_file(beside)) labels_path = beside;
    }

    std::optional<LabelsCheck> labels_check;
    if (labels_path) {
        // Set before the read, so the result names a labels file even when it cannot be read.
        result.labels_file = labels_path;
        try {
            labels_check = check_labels(read_file_bytes(*labels_path), labels_path->string());
            result.problems = labels_check->problems;
        } catch (const GenerationError& error) {
            result.problems.push_back({0, error.what()});
        }
    }

    std::string bytes;
    try {
        bytes = read_file_bytes(mission);
    } catch (const GenerationError& error) {
        result.problems.push_back({0, error.what()});
        // Without the mission's bytes nothing more can be checked, but the labels' problems found
        // so far are still returned.
        return result;
    }
    std::optional<LabelNumbers> numbers;
    // Held in a local of its own because LabelNumbers::file_name is only a view of it.
    const std::string labels_name = labels_path ? labels_path->string() : std::string();
    // Labels that could not be read or decoded leave `numbers` without a value, so that one fault
    // does not bring a problem for each label use in the mission.
    if (labels_check && labels_check->numbers) numbers.emplace(LabelNumbers{*labels_check->numbers, labels_name});
    MissionCheck mission_check = check_mission(bytes, numbers);
    result.problems.insert(result.problems.end(), std::make_move_iterator(mission_check.problems.begin()),
                           std::make_move_iterator(mission_check.problems.end()));
    result.indentation = std::move(mission_check.indentation);
    return result;
}

}  // namespace sortiemill
