/*
 * Checks a labels file in two passes. The raw bytes are read as UTF-16 units to judge the line
 * ends; the decoded text is then split into lines to judge and collect the label numbers. Decoding
 * comes before both, and when it fails its message is the only problem and `numbers` stays without
 * a value. The mission check later looks its label fields up in the collected numbers.
 */
#include "check/labels_check.h"

#include <cctype>
#include <cstdint>
#include <unordered_map>

#include "toolkit/generation_error.h"
#include "toolkit/numbers.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

class LabelsProblems {
public:
    LabelsProblems(std::vector<MissionProblem>& problems, std::string_view file_name)
        : problems_(problems), file_("labels file \"" + std::string(file_name) + "\"") {}

    void file(const std::string& what) { problems_.push_back({0, file_ + ": " + what}); }
    void line(std::size_t number, const std::string& what) {
        problems_.push_back({0, file_ + " line " + std::to_string(number) + ": " + what});
    }

private:
    std::vector<MissionProblem>& problems_;
    std::string file_;
};

// The line ends of the raw UTF-16 units: every line ends with CR LF, the last one too. A unit
// made of the bytes CR and LF is the trace of an 8-bit line-end conversion.
void check_line_ends(std::string_view bytes, bool little_endian, LabelsProblems& report) {
    const auto unit_at = [&](std::size_t i) -> std::uint32_t {
        const auto low = static_cast<unsigned char>(bytes[little_endian ? i : i + 1]);
        const auto high = static_cast<unsigned char>(bytes[little_endian ? i + 1 : i]);
        return low | (high << 8);
    };
    // In little-endian text the bytes 0D 0A, read as one unit, give 0x0D | (0x0A << 8) = 0x0A0D,
    // which is a character of its own and no line end.
    constexpr std::uint32_t CR = 0x0D, LF = 0x0A, CR_LF_IN_ONE_UNIT = 0x0A0D;
    std::size_t line = 1, bare_ends = 0, first_bare_line = 0, merged = 0, first_merged = 0;
    std::uint32_t previous = 0;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const std::uint32_t unit = unit_at(i);
        if (unit == CR_LF_IN_ONE_UNIT && merged++ == 0) first_merged = i;
        const bool bare_lf = unit == LF && previous != CR;
        // A lone CR shows only one unit later, when no LF follows it. A CR as the very last unit
        // is left to the test after the loop.
        const bool bare_cr = previous == CR && unit != LF;
        // Tested before `line` goes up, so a bare LF counts for the line it ends.
        if ((bare_lf || bare_cr) && bare_ends++ == 0) first_bare_line = line;
        if (unit == LF) ++line;
        previous = unit;
    }
    if (merged > 0)
        report.file(std::to_string(merged) + " CR LF byte pair" + (merged == 1 ? "" : "s") +
                    " inside UTF-16 characters, the first at byte offset " + std::to_string(first_merged) +
                    ": its line ends were converted as 8-bit text and the file is corrupt");
    if (bare_ends > 0)
        report.line(first_bare_line, "the line ends with a lone CR or LF instead of CR LF (" +
                                         std::to_string(bare_ends) + " such line end" + (bare_ends == 1 ? "" : "s") +
                                         " in the file)");
    if (bytes.size() > 2 && previous != LF) report.line(line, "the last line does not end with CR LF");
}

bool all_digits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

LabelsCheck check_labels(std::string_view bytes, std::string_view file_name) {
    LabelsCheck result;
    LabelsProblems report(result.problems, file_name);
    std::string text;
    try {
        text = decode_labels(bytes, file_name);
    } catch (const GenerationError& error) {
        result.problems.push_back({0, error.what()});
        return result;
    }
    const bool little_endian = static_cast<unsigned char>(bytes[0]) == 0xFF;
    if (!little_endian)
        report.file("byte-order mark FE FF (UTF-16 big-endian); labels files are UTF-16LE with the mark FF FE");
    check_line_ends(bytes, little_endian, report);

    // Every line "<number>:<text>"; the text after the last line end is empty in a sound file.
    std::unordered_map<long long, std::size_t> seen;
    // From here on an empty set means a decoded file without usable numbers, so a mission's label
    // uses are still checked against it.
    result.numbers.emplace();
    std::size_t number = 1, begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        const std::string_view line = std::string_view(text).substr(begin, end - begin);
        const std::size_t colon = line.find(':');
        const std::string_view digits = line.substr(0, colon == std::string_view::npos ? 0 : colon);
        if (!all_digits(digits)) {
            report.line(number, "expected \"<number>:<text>\", found " + quoted_excerpt(line));
        } else if (digits.size() > 1 && digits.front() == '0') {
            // The number is not collected: a line "007:text" does not provide label 7. A plain "0"
            // passes.
            report.line(number, "label number " + quoted_excerpt(digits) + " has a leading zero");
        } else if (digits.size() > 18) {
            report.line(number, "label number " + quoted_excerpt(digits) + " is too large");
        } else {
            // At most 18 digits get here, and 999999999999999999 is below the long long limit of
            // about 9.2 * 10^18.
            const long long value = parse_whole(digits, "label number");
            // emplace keeps the first entry, so a third use of a number is also reported against
            // the line that had it first.
            if (const auto [at, fresh] = seen.emplace(value, number); !fresh)
                report.line(number, "label number " + std::to_string(value) + " is already on line " +
                                        std::to_string(at->second));
            result.numbers->insert(value);
        }
        begin = end + 1;
        ++number;
    }
    return result;
}

}  // namespace sortiemill
