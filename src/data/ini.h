#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sortiemill {

// The one message form for a value that is not allowed: `<what> has the value "v"; allowed: ...`.
// `what` names the place of the value (IniFile::describe for a settings key, "the option --date"
// for the command line); the value is shown with every byte visible (printable).
std::string refusal(std::string_view what, std::string_view value, std::string_view allowed);

// The settings file: sections in file order, each with its entries in file order.
//
// Reading rules:
// - "[Name]" opens a section; names are case-sensitive and occur once in the file.
// - "key = value" or "key: value": the first "=" or ":" on the line separates them, blanks around
//   both are dropped, and keys are held in lower case; a key occurs once in its section.
// - A line whose first non-blank character is "#" or ";" is a comment; empty lines are skipped.
// - A line that starts with a blank right under an entry continues that entry's value, joined with
//   a line feed; an empty line ends the value.
// - "%%" in a value reads as "%" (other tools write a literal percent sign that way); a lone "%"
//   stays as it is. Writing doubles every "%", so any value survives a save and a read.
// - CR LF and LF line ends are accepted, and a UTF-8 byte-order mark at the start is skipped.
// - A file is read as UTF-8 and, when it is not valid UTF-8, in the system's ANSI code page on
//   Windows (utf8_from_user_text); it is always written as UTF-8, so no character is lost.
//
// Writing rewrites the whole file from memory: "DEFAULT" first, then the other sections in the
// order read or added, each as its "[Name]" line, one "key = value" line per entry and one empty
// line. Comments and spacing are not kept. A value reads back the same exactly when none of its
// lines starts or ends with a blank and none but the first is empty or starts with "#" or ";";
// set() refuses any other value, so every file written reads back as it was held.
// `text` with its ASCII letters in lower case: keys are held and compared so.
std::string lower_case(std::string_view text);

class IniFile {
public:
    struct Entry {
        std::string key;  // lower case
        std::string value;
    };

    class Section {
    public:
        explicit Section(std::string name) : name_(std::move(name)) {}
        const std::string& name() const { return name_; }
        const std::vector<Entry>& entries() const { return entries_; }
        // The value of `key` (lower case), or nullptr when this section lacks it.
        const std::string* find(std::string_view key) const;

    private:
        friend class IniFile;
        std::string name_;
        std::vector<Entry> entries_;
        std::unordered_map<std::string, std::size_t> index_;
    };

    // Parses settings text. `file_name` names the source in error messages; it may be empty.
    static IniFile parse(std::string_view text, std::string file_name = "");
    // Reads and parses a file; errors name the file as given.
    static IniFile read(const std::filesystem::path& path);

    const std::string& file_name() const { return file_name_; }
    const std::vector<Section>& sections() const { return sections_; }
    bool has_section(std::string_view section) const;

    // The value of `key` (any case) in `section`, or in "DEFAULT" when `section` lacks it; nullptr
    // when the section is missing or neither holds the key.
    const std::string* find(std::string_view section, std::string_view key) const;
    // As find, but a missing section or key throws GenerationError naming section, key and file.
    const std::string& get(std::string_view section, std::string_view key) const;
    // `settings key "map" in section [MISSION] of config.ini`
    std::string describe(std::string_view section, std::string_view key) const;

    // Sets `key` in `section`: an existing entry keeps its place, a new one goes at the end of
    // its section, a new section at the end of the file. Names and values that could not be read
    // back the same are refused (names empty, holding a separator or a line break, starting like a
    // comment; values as above), the value in the one message form.
    void set(std::string_view section, std::string_view key, std::string_view value);

    // The file as written, with LF line ends.
    std::string to_text() const;
    // Writes the file with CR LF line ends through a temporary file in the same folder that then
    // replaces `path`, so a failed write leaves the old file whole. Throws GenerationError naming
    // the file when it cannot be written.
    void write(const std::filesystem::path& path) const;

private:
    const Section* find_section(std::string_view name) const;
    Section& add_section(std::string name);

    std::string file_name_;
    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> section_index_;
};

}  // namespace sortiemill
