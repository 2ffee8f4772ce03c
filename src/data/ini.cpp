/*
 * Reads settings text into sections and entries, looks values up, changes them and writes them
 * back as text. Parsing goes line by line and remembers the current section and the entry that an
 * indented line would continue; a malformed line throws GenerationError with its line number.
 * Sections and entries live in vectors that keep their order, while hash maps beside them hold
 * positions in those vectors, so both must grow together. Escaping on writing and unescaping on
 * reading are counterparts, and set() checks a value's lines against the reading rules before it
 * stores them.
 */
#include "data/ini.h"

#include <algorithm>
#include <system_error>

#include "data/settings_vocabulary.h"
#include "toolkit/generation_error.h"
#include "toolkit/names.h"
#include "toolkit/text_io.h"
#include "toolkit/text_scan.h"

namespace sortiemill {
std::string lower_case(std::string_view text) {
    std::string result(text);
    // Only A to Z change, whatever the locale; the bytes of UTF-8 letters beyond ASCII stay as
    // they are, so keys that differ in the case of such letters are different keys.
    for (char& c : result)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return result;
}

namespace {

// "%%" was the only way other tools could write a literal percent sign; it reads as one.
void append_unescaped(std::string& out, std::string_view value) {
    std::size_t start = 0;
    // Pairs are taken from the left: the copy includes the first percent sign and the search
    // resumes after the second, so "%%%" gives "%%".
    for (std::size_t at = value.find("%%"); at != std::string_view::npos; at = value.find("%%", start)) {
        out.append(value, start, at + 1 - start);
        start = at + 2;
    }
    out.append(value, start);
}

// Every "%" doubled, so a value holding "%%" also reads back as it was; every line break followed
// by a tab, which makes the next line a continuation.
void append_escaped(std::string& out, std::string_view value) {
    std::size_t start = 0;
    for (std::size_t at = value.find_first_of("%\n"); at != std::string_view::npos;
         at = value.find_first_of("%\n", start)) {
        // The character found is copied along with the text before it, then its partner is added:
        // "5%\nx" becomes "5%%", a line feed, a tab and "x".
        out.append(value, start, at + 1 - start);
        out += value[at] == '%' ? '%' : '\t';
        start = at + 1;
    }
    out.append(value, start);
}

// Whether `value`, written as to_text writes it, reads back the same: each of its lines is kept
// as it stands after its blanks are trimmed, and a line after the first that is empty ends the
// value while one that starts with "#" or ";" is a comment.
bool reads_back_the_same(std::string_view value) {
    std::size_t begin = 0;
    for (bool first = true;; first = false) {
        // The last line has no line feed, so the npos from find is cut to the size. An empty value
        // passes as one empty first line, while a value ending in a line feed fails, since its
        // last line is empty.
        const std::size_t end = std::min(value.find('\n', begin), value.size());
        const std::string_view line = value.substr(begin, end - begin);
        if (trim(line) != line) return false;
        if (!first && (line.empty() || line.front() == '#' || line.front() == ';')) return false;
        if (end == value.size()) return true;
        begin = end + 1;
    }
}

// " of config.ini", or nothing for text without a file name.
std::string of_file(const std::string& file_name) {
    return file_name.empty() ? std::string() : " of " + file_name;
}

// "[Name]" as a message shows it; a name too long to show whole is quoted cut short.
std::string shown_section(std::string_view name) {
    const std::string header = "[" + std::string(name) + "]";
    // An excerpt equal to the plainly quoted header means nothing was cut or altered, so the
    // header can stand without quotes.
    const std::string quoted = quoted_excerpt(header);
    return quoted == in_quotes(header) ? header : quoted;
}

}  // namespace

std::string refusal(std::string_view what, std::string_view value, std::string_view allowed) {
    return std::string(what) + " has the value " + quoted_excerpt(value, ExcerptOf::value) + "; allowed: " +
           std::string(allowed);
}

std::string IniFile::describe(std::string_view section, std::string_view key) const {
    return "settings key " + in_quotes(key) + " in section [" + std::string(section) + "]" + of_file(file_name_);
}

const std::string* IniFile::Section::find(std::string_view key) const {
    // The key must already be in lower case, as the index holds it. The pointer leads into
    // entries_ and may dangle once an entry is added to this section.
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &entries_[found->second].value;
}

IniFile IniFile::parse(std::string_view text, std::string file_name) {
    IniFile ini;
    ini.file_name_ = std::move(file_name);
    std::size_t line_number = 0;
    const auto at_line = [&] { return "at line " + std::to_string(line_number) + of_file(ini.file_name_); };
    const auto fail = [&](const std::string& what) {
        throw GenerationError("settings line " + std::to_string(line_number) + of_file(ini.file_name_) + ": " + what);
    };
    if (text.starts_with(UTF8_BYTE_ORDER_MARK)) text.remove_prefix(UTF8_BYTE_ORDER_MARK.size());

    Section* section = nullptr;
    Entry* open_entry = nullptr;  // the entry that an indented line continues
    std::size_t start = 0;
    while (start < text.size()) {
        // A line ends with LF, CR LF or a lone CR (a file saved with old Mac line ends).
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        // CR LF counts as one break, so line numbers stay right. After the last line `start`
        // reaches or passes the end of the text, which ends the loop.
        start = end + (text.substr(end).starts_with("\r\n") ? 2 : 1);
        ++line_number;

        const std::string_view content = trim(line);
        if (content.empty()) {
            open_entry = nullptr;
            continue;
        }
        // Tested before the continuation below, so an indented comment under an entry is dropped
        // instead of joined. It leaves open_entry set, and the value can go on after the comment.
        if (content.front() == '#' || content.front() == ';') continue;
        // `line` cannot be empty here because its trimmed content is not. An indented line under
        // an entry is a continuation even when it looks like "[Name]" or "key = value".
        if (open_entry != nullptr && is_blank(line.front())) {
            open_entry->value += '\n';
            append_unescaped(open_entry->value, content);
            continue;
        }
        // Cleared before a section or entry is added, because the growing vectors can move what it
        // points to.
        open_entry = nullptr;

        if (content.front() == '[') {
            if (content.size() < 3 || content.back() != ']')
                fail("section header " + quoted_excerpt(content) + " is not of the form [Name]");
            const std::string_view name = content.substr(1, content.size() - 2);
            if (ini.has_section(name))
                throw GenerationError("settings section " + shown_section(name) + " repeated " + at_line());
            section = &ini.add_section(std::string(name));
            continue;
        }

        const std::size_t separator = content.find_first_of("=:");
        if (separator == std::string_view::npos)
            fail(quoted_excerpt(content) + " is neither a section header, an entry nor a comment");
        std::string key = lower_case(trim(content.substr(0, separator)));
        if (key.empty()) fail("entry " + quoted_excerpt(content) + " has no key");
        if (section == nullptr) fail("entry " + quoted_excerpt(key) + " stands before any section header");
        if (section->index_.contains(key))
            throw GenerationError("settings key " + quoted_excerpt(key) + " repeated in section " +
                                  shown_section(section->name_) + " " + at_line());

        std::string value;
        append_unescaped(value, trim(content.substr(separator + 1)));
        // The index copies the key and records the position the entry is about to take, so this
        // must come before push_back moves the key away.
        section->index_.emplace(key, section->entries_.size());
        section->entries_.push_back({std::move(key), std::move(value)});
        open_entry = &section->entries_.back();
    }
    return ini;
}

IniFile IniFile::read(const std::filesystem::path& path) {
    return parse(utf8_from_user_text(read_file_bytes(path)), path.string());
}

bool IniFile::has_section(std::string_view section) const { return find_section(section) != nullptr; }

const IniFile::Section* IniFile::find_section(std::string_view name) const {
    const auto found = section_index_.find(std::string(name));
    return found == section_index_.end() ? nullptr : &sections_[found->second];
}

IniFile::Section& IniFile::add_section(std::string name) {
    // Positions rather than pointers are stored, so they hold when sections_ grows. The returned
    // reference lasts only until the next section is added; callers check first that the name is
    // new.
    section_index_.emplace(name, sections_.size());
    return sections_.emplace_back(std::move(name));
}

const std::string* IniFile::find(std::string_view section, std::string_view key) const {
    const Section* found = find_section(section);
    // A missing section ends the search here: the defaults only fill in keys for a section that
    // exists.
    if (found == nullptr) return nullptr;
    const std::string lower_key = lower_case(key);
    if (const std::string* value = found->find(lower_key)) return value;
    const Section* defaults = find_section(SECTION_DEFAULT);
    return defaults == nullptr ? nullptr : defaults->find(lower_key);
}

const std::string& IniFile::get(std::string_view section, std::string_view key) const {
    if (const std::string* value = find(section, key)) return *value;
    const std::string quoted_key = "\"" + lower_case(key) + "\"";
    if (!has_section(section))
        throw GenerationError("settings key " + quoted_key + " missing: no section [" + std::string(section) + "]" +
                              (file_name_.empty() ? "" : " in " + file_name_));
    throw GenerationError("settings key " + quoted_key + " missing in section [" + std::string(section) + "]" +
                          of_file(file_name_));
}

void IniFile::set(std::string_view section, std::string_view key, std::string_view value) {
    // The checks all come before the first change, so a refused call leaves the settings as they
    // were.
    if (section.empty() || section.find_first_of("\r\n") != std::string_view::npos)
        throw GenerationError("settings section name \"" + std::string(section) + "\" cannot be written");
    if (key.empty() || trim(key) != key || key.find_first_of("=:\r\n") != std::string_view::npos ||
        key.front() == '#' || key.front() == ';' || key.front() == '[')
        throw GenerationError("settings key \"" + std::string(key) + "\" cannot be written");

    if (!reads_back_the_same(value))
        throw GenerationError(refusal(describe(section, lower_case(key)), value,
                                      "a text without blanks at the start or end of any of its lines, whose lines "
                                      "after the first are neither empty nor start with \"#\" or \";\""));

    const auto found = section_index_.find(std::string(section));
    Section& target = found == section_index_.end() ? add_section(std::string(section)) : sections_[found->second];
    std::string lower_key = lower_case(key);
    const auto entry = target.index_.find(lower_key);
    if (entry != target.index_.end()) {
        target.entries_[entry->second].value = std::string(value);
        return;
    }
    target.index_.emplace(lower_key, target.entries_.size());
    target.entries_.push_back({std::move(lower_key), std::string(value)});
}

std::string IniFile::to_text() const {
    std::string out;
    const auto append_section = [&out](const Section& section) {
        out += '[';
        out += section.name_;
        out += "]\n";
        for (const Entry& entry : section.entries_) {
            out += entry.key;
            out += " = ";
            append_escaped(out, entry.value);
            out += '\n';
        }
        out += '\n';
    };
    // The section is found by name, so the defaults come first wherever they were added; the loop
    // below then passes over them.
    if (const Section* defaults = find_section(SECTION_DEFAULT)) append_section(*defaults);
    for (const Section& section : sections_)
        if (section.name_ != SECTION_DEFAULT) append_section(section);
    return out;
}

void IniFile::write(const std::filesystem::path& path) const {
    try {
        write_file_bytes(path, to_crlf(to_text()));
    } catch (const GenerationError& error) {
        throw GenerationError("settings file " + path.string() + " could not be written: " + error.what());
    }
}

}  // namespace sortiemill
