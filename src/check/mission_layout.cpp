/*
 * Reads the bytes of a mission once, line by line, rebuilds the nesting of its blocks and reports
 * where the text departs from the expected layout. run() deals with the header, the footer and the
 * line ends and gives the remaining lines to body_line(), which sorts them into braces, type names
 * and entries. A type name waits in pending_ for its brace; open() then records the block in
 * blocks_ and pushes a frame on frames_, and entry() hands fields to the listener under the number
 * of the innermost frame's block. A fault in a line does not end the scan, so the steps repair the
 * state as they go to keep later lines meaningful.
 */
#include "check/mission_layout.h"

#include "check/mission_problem.h"
#include "toolkit/mission_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string>

namespace sortiemill {
namespace {

constexpr std::string_view HEADER = "# Mission File Version = 1.0;";
constexpr std::string_view FOOTER = "# end of file";
// Sub-blocks whose entries are positional lines ending in ";" rather than "Key = value;".
constexpr std::array<std::string_view, 5> RAW_ENTRY_BLOCKS{"WindLayers", "Countries", "Boundary", "Carriages",
                                                           "Damaged"};

// Fields that the editor writes at another indentation than their block's other fields: one level
// too shallow in a formation command, and always two spaces in a date-time block.
struct IndentQuirk {
    std::string_view block_type;
    std::array<std::string_view, 3> keys;
    // With true, a block whose name stands in column 4 expects these keys in column 4 and its
    // other fields in column 6.
    bool at_block_column;  // otherwise at exactly INDENT_STEP spaces
};
constexpr std::array<IndentQuirk, 2> INDENT_QUIRKS{{
    {"MCU_CMD_Formation", {"FormationType", "FormationDensity", ""}, true},
    {"MCU_DateTime", {"Time", "Date", "Config"}, false},
}};

// Tells type names and keys from other text. The casts are needed because std::isdigit and
// std::isalnum are undefined for negative values, which bytes above 127 become where char is
// signed.
bool is_identifier(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::string plural(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// Serves a single run(), which moves blocks_ out and does not reset the other state.
class LayoutScanner {
public:
    LayoutScanner(std::vector<MissionProblem>& problems, std::vector<MissionProblem>& indentation,
                  LayoutListener& listener)
        : problems_(problems), indentation_(indentation), listener_(listener) {}

    std::vector<LayoutBlock> run(std::string_view bytes) {
        if (bytes.empty()) {
            problem(0, "the mission file is empty");
            return {};
        }
        // The footer is the last line, with no line break after it.
        std::size_t content_end = bytes.size();
        const bool break_at_end = bytes.back() == '\n';
        if (break_at_end) {
            --content_end;
            if (content_end > 0 && bytes[content_end - 1] == '\r') --content_end;
        }
        // The test for 0 covers a file that is one line break: content_end - 1 would wrap around,
        // rfind would find that very break, and last_start would land behind content_end.
        const std::size_t last_break = content_end == 0 ? std::string_view::npos : bytes.rfind('\n', content_end - 1);
        const std::size_t last_start = last_break == std::string_view::npos ? 0 : last_break + 1;
        // The final break is already cut off, so a footer followed by one break still counts as
        // present and gets its own message below. A second break makes the last line empty, and
        // the footer then counts as missing.
        const bool has_footer = bytes.substr(last_start, content_end - last_start) == FOOTER;

        bool has_header = false;
        std::size_t number = 0, bare_ends = 0, first_bare = 0;
        for (std::size_t begin = 0; begin < bytes.size();) {
            ++number;
            const std::size_t end = bytes.find('\n', begin);
            std::size_t text_end = end == std::string_view::npos ? bytes.size() : end;
            bool bare = false;
            if (end != std::string_view::npos) {
                if (text_end > begin && bytes[text_end - 1] == '\r')
                    --text_end;
                else
                    bare = true;
            }
            const std::string_view line = bytes.substr(begin, text_end - begin);
            // Counts lines, not characters: a line with several lone CRs adds one. A lone CR does
            // not split the line but stays in its text. Only the first such line is remembered, so
            // a file written with LF throughout yields one problem instead of one a line.
            if ((bare || line.find('\r') != std::string_view::npos) && bare_ends++ == 0) first_bare = number;
            begin = end == std::string_view::npos ? bytes.size() : end + 1;

            // begin already points at the next line, so it first exceeds last_start on the
            // footer's own line. Leaving here keeps the footer from reaching body_line(), which
            // would report it as no line of a block.
            if (has_footer && begin > last_start) {
                if (break_at_end)
                    problem(number,
                            "a line break follows the footer \"# end of file\"; the file must end right after it");
                break;
            }
            // A first line that is not the header still goes on to body_line(), so a file that
            // starts straight with a block keeps that block.
            if (number == 1) {
                has_header = line == HEADER;
                if (has_header) continue;
                problem(1, "the file does not begin with the header \"" + std::string(HEADER) + "\"");
            } else if (number == 2 && has_header && !line.empty()) {
                problem(2, "the header line is not followed by an empty line");
            }
            body_line(line, number);
        }
        if (bare_ends > 0)
            problem(first_bare, "the line does not end with CR LF (" + plural(bare_ends, "line") +
                                    " with a lone CR or LF in the file)");
        // A name on the last line is reported but never opened, so it does not appear among the
        // returned blocks, unlike a name that some other line follows.
        if (pending_)
            problem(pending_->line, "type name " + quoted_excerpt(pending_->type) + " is not followed by a \"{\" line");
        // Goes from the innermost open block outwards.
        for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame)
            problem(blocks_[frame->block].line,
                    "block " + quoted_excerpt(blocks_[frame->block].type) + " is never closed" + misplaced_brace_hint());
        if (!has_footer) problem(number, "the file does not end with the footer \"" + std::string(FOOTER) + "\"");
        // A member is copied on return unless it is moved. This has to come last, because the
        // messages above still read blocks_.
        return std::move(blocks_);
    }

private:
    struct Frame {
        // Index into blocks_, which is also the block number that the listener gets.
        std::size_t block;
        std::size_t indent;  // column of the type name and of both braces
    };
    struct PendingName {
        std::string_view type;
        std::size_t line;
        std::size_t indent;
    };

    void problem(std::size_t line, std::string message) { problems_.push_back({line, std::move(message)}); }

    void misindented(std::size_t line, std::size_t indent, std::size_t expected) {
        indentation_.push_back(
            {line, "indented by " + std::to_string(indent) + " spaces instead of " + std::to_string(expected)});
    }

    // Where a missing or extra brace most likely is: braces are matched by counting, and the
    // first closing brace that stands in another column than its block shows where the count
    // and the layout part.
    std::string misplaced_brace_hint() const {
        if (!first_misplaced_brace_) return "";
        const LayoutBlock& block = blocks_[first_misplaced_brace_->block];
        return " (the first \"}\" out of its block's column is on line " +
               std::to_string(first_misplaced_brace_->line) + ", closing " + quoted_excerpt(block.type) + " of line " +
               std::to_string(block.line) + ")";
    }

    // Measured from where the enclosing block's name really stands, not from the depth. A block
    // that is shifted as a whole is therefore reported once, at its name, and not again for its
    // brace and fields.
    std::size_t content_indent() const { return frames_.empty() ? 0 : frames_.back().indent + INDENT_STEP; }

    // The order of the tests matters: "{" comes first because it alone may use up a waiting name.
    // With a name waiting, any other line, even a blank one, means that the brace is missing.
    void body_line(std::string_view line, std::size_t number) {
        // Is npos on a blank line, which returns below before the value is used.
        const std::size_t indent = line.find_first_not_of(' ');
        const std::string_view content = indent == std::string_view::npos ? std::string_view() : line.substr(indent);
        if (content == "{") return open_brace(indent, number);
        if (pending_) {
            // Taken as a block whose opening brace is missing, so that the braces still count.
            problem(number, "type name " + quoted_excerpt(pending_->type) + " (line " + std::to_string(pending_->line) +
                                ") is not followed by a \"{\" line");
            // The current line is then handled as the first one inside the block just opened.
            open(pending_->type, pending_->line, pending_->indent);
            pending_.reset();
        }
        if (content.empty()) return;  // an empty line, or one of blanks only
        // Only blanks count as indentation, so a tab ends up as the first character of the
        // content. The line is dropped: a field behind a tab does not reach the listener, and a
        // "}" behind one closes nothing.
        if (std::isspace(static_cast<unsigned char>(content.front())))
            return problem(number, "a tab or other white space in the indentation: " + quoted_excerpt(content));
        if (content == "}") return close_brace(indent, number);
        if (is_identifier(content)) {
            if (indent != content_indent()) misindented(number, indent, content_indent());
            pending_ = PendingName{content, number, indent};
            return;
        }
        if (content.back() == ';') return entry(content, indent, number);
        problem(number, "not a line of a mission block: " + quoted_excerpt(content));
    }

    void open(std::string_view type, std::size_t line, std::size_t indent) {
        // The parent is read before the new frame is pushed, and the frame takes the index of the
        // entry just added, so these two lines cannot change places. A parent's number is always
        // lower than its child's.
        blocks_.push_back({type, line, frames_.empty() ? NO_BLOCK : frames_.back().block});
        frames_.push_back({blocks_.size() - 1, indent});
    }

    void open_brace(std::size_t indent, std::size_t number) {
        if (!pending_) {
            problem(number, "\"{\" without a type-name line above it");
            // Opens a block all the same, so that the matching "}" closes this one and not the
            // block around it.
            return open("", number, indent);
        }
        if (indent != pending_->indent) misindented(number, indent, pending_->indent);
        open(pending_->type, pending_->line, pending_->indent);
        pending_.reset();
    }

    void close_brace(std::size_t indent, std::size_t number) {
        if (frames_.empty()) return problem(number, "\"}\" closes no block" + misplaced_brace_hint());
        const Frame frame = frames_.back();
        frames_.pop_back();
        if (indent == frame.indent) return;
        misindented(number, indent, frame.indent);
        // Only the first is kept because one missing brace shifts the later ones. If a block in
        // column 2 lacks its "}", the "}" in column 0 meant for its parent closes it instead, and
        // that line is the useful clue.
        if (!first_misplaced_brace_) first_misplaced_brace_ = MisplacedBrace{number, frame.block};
    }

    void entry(std::string_view content, std::size_t indent, std::size_t number) {
        if (frames_.empty()) return problem(number, "an entry outside any block: " + quoted_excerpt(content));
        // The first " = " splits the line, so a value may contain another one. Without any, the
        // key stays empty and the line is no field.
        const std::size_t equals = content.find(" = ");
        const std::string_view key = equals == std::string_view::npos ? std::string_view() : content.substr(0, equals);
        const bool is_field = is_identifier(key);

        std::size_t expected = content_indent();
        for (const IndentQuirk& quirk : INDENT_QUIRKS)
            if (is_field && blocks_[frames_.back().block].type == quirk.block_type &&
                std::find(quirk.keys.begin(), quirk.keys.end(), key) != quirk.keys.end())
                expected = quirk.at_block_column ? frames_.back().indent : INDENT_STEP;
        if (indent != expected) misindented(number, indent, expected);

        const std::size_t block = frames_.back().block;
        if (!is_field) {
            const std::string_view type = blocks_[block].type;
            // In the listed blocks a positional line passes without a message; in neither case
            // does it reach the listener.
            if (std::find(RAW_ENTRY_BLOCKS.begin(), RAW_ENTRY_BLOCKS.end(), type) == RAW_ENTRY_BLOCKS.end())
                problem(number, "expected \"Key = value;\", found " + quoted_excerpt(content));
            return;
        }
        // The 4 stands for the three characters of " = " and the final ";". For "Index = 12;"
        // equals is 5 and the size 11, so the value starts at 8 and is 11 - 5 - 4 = 2 long: "12".
        // The size is at least equals + 4, since the ";" comes after " = ", so the length cannot
        // wrap; "Key = ;" gives an empty value.
        const std::string_view value = content.substr(equals + 3, content.size() - equals - 4);
        // The field is still handed on, with the extra blanks in its value.
        if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
            problem(number, "expected one blank on each side of \"=\" and none before \";\": " + quoted_excerpt(content));
        listener_.field(block, key, value, number);
    }

    struct MisplacedBrace {
        std::size_t line;
        std::size_t block;  // the block it closes
    };

    std::vector<MissionProblem>& problems_;
    std::vector<MissionProblem>& indentation_;
    LayoutListener& listener_;
    std::vector<LayoutBlock> blocks_;
    // The blocks open at the current line, innermost last.
    std::vector<Frame> frames_;
    std::optional<PendingName> pending_;
    std::optional<MisplacedBrace> first_misplaced_brace_;
};

}  // namespace

// Block types, and the keys and values given to the listener, are views into bytes, which must
// outlive their use.
std::vector<LayoutBlock> scan_mission_layout(std::string_view bytes, std::vector<MissionProblem>& problems,
                                             std::vector<MissionProblem>& indentation, LayoutListener& listener) {
    return LayoutScanner(problems, indentation, listener).run(bytes);
}

}  // namespace sortiemill
