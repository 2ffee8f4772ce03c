/*
 * Exercises reading, changing and writing settings files in the INI form. Many tests parse a text
 * held in memory, then look values up with get or compare the whole output of to_text; the last
 * ones go through files in a temporary folder. The thread through them is the round trip: set
 * refuses a name or value that parse could not give back unchanged. Failures arrive as
 * GenerationError, and messages are mostly compared whole, because their wording names the key,
 * section, line or file concerned.
 */
#include "data/ini.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_paths.h"
#include "toolkit/generation_error.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

// One question to a parsed file with the answer expected. The key may be in any case, the section
// must match exactly.
struct Lookup {
    std::string section;
    std::string key;
    std::string value;
};

// A text to parse and the lookups that must succeed on it; the name only labels a failure.
struct ParseCase {
    std::string name;
    std::string text;
    std::vector<Lookup> lookups;
};

TEST(IniFileTest, ParsesValidTexts) {
    // Percent signs are folded in pairs from the left and a lone one stays: "%%%" gives "%%", one
    // from the pair and one left over. An indented line joins the value above it with a line
    // break, but after an empty line the same indentation starts a new entry. A comment between
    // continuation lines is skipped without ending the value.
    const ParseCase cases[] = {
        {"both separators", "[A]\nkey = value\nother: thing\n", {{"A", "key", "value"}, {"A", "other", "thing"}}},
        {"first separator wins",
         "[A]\nurl = http://x\nratio: a = b\nrev = b: c\n",
         {{"A", "url", "http://x"}, {"A", "ratio", "a = b"}, {"A", "rev", "b: c"}}},
        {"blanks around key and value dropped",
         "[A]\n  spaced\t =   inner  blanks kept \t\nempty =\n",
         {{"A", "spaced", "inner  blanks kept"}, {"A", "empty", ""}}},
        {"keys case-insensitive", "[A]\nMiXeD = 1\n", {{"A", "mixed", "1"}, {"A", "MIXED", "1"}}},
        {"section names case-sensitive", "[a]\nk = lower\n[A]\nk = upper\n", {{"a", "k", "lower"}, {"A", "k", "upper"}}},
        {"comments and empty lines",
         "# top\n; semi\n[A]\n\n   # indented comment\nk = a # not a comment ; either\n\n",
         {{"A", "k", "a # not a comment ; either"}}},
        {"continuation lines",
         "[A]\nk = first\n\tsecond\n   third\n# comment inside\n  fourth\nnext = x\n",
         {{"A", "k", "first\nsecond\nthird\nfourth"}, {"A", "next", "x"}}},
        {"empty line ends a continued value",
         "[A]\nk = a\n\n  b = c\n",
         {{"A", "k", "a"}, {"A", "b", "c"}}},
        {"continuation of an empty first line", "[A]\nk =\n  line\n", {{"A", "k", "\nline"}}},
        {"CR LF and byte-order mark",
         "\xEF\xBB\xBF[A]\r\nk = v\r\nm = a\r\n  b\r\n",
         {{"A", "k", "v"}, {"A", "m", "a\nb"}}},
        {"percent signs",
         "[A]\np = 50%\nq = a%%b\nr = %%%%\ns = %%%\n",
         {{"A", "p", "50%"}, {"A", "q", "a%b"}, {"A", "r", "%%"}, {"A", "s", "%%"}}},
        {"DEFAULT fallback and override",
         "[S]\nk = own\n[DEFAULT]\nk = default\nd = shared\n",
         {{"S", "k", "own"}, {"S", "d", "shared"}, {"DEFAULT", "k", "default"}}},
        {"no final line end", "[A]\nk = v", {{"A", "k", "v"}}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        const IniFile ini = IniFile::parse(c.text, "config.ini");
        for (const Lookup& lookup : c.lookups) EXPECT_EQ(ini.get(lookup.section, lookup.key), lookup.value);
    }
}

// The message is the full text expected. With an empty file_name it ends after the line number,
// without "of" and a name.
struct FailureCase {
    std::string text;
    std::string file_name;
    std::string message;
};

TEST(IniFileTest, RefusesMalformedTexts) {
    const FailureCase cases[] = {
        {"k = v\n[A]\n", "config.ini", "settings line 1 of config.ini: entry \"k\" stands before any section header"},
        {"[A]\nk = 1\n[B]\n\n[A]\n", "config.ini", "settings section [A] repeated at line 5 of config.ini"},
        {"[A]\nKey = 1\n# c\nkey: 2\n", "config.ini",
         "settings key \"key\" repeated in section [A] at line 4 of config.ini"},
        {"[A]\r\njust words\r\n", "config.ini",
         "settings line 2 of config.ini: \"just words\" is neither a section header, an entry nor a comment"},
        {"[A]\n  orphan\n", "config.ini",
         "settings line 2 of config.ini: \"orphan\" is neither a section header, an entry nor a comment"},
        {"[A\n", "config.ini", "settings line 1 of config.ini: section header \"[A\" is not of the form [Name]"},
        {"[A]\n[]\n", "config.ini", "settings line 2 of config.ini: section header \"[]\" is not of the form [Name]"},
        {"[A]\n = v\n", "config.ini", "settings line 2 of config.ini: entry \"= v\" has no key"},
        {"[A]\n[A]\n", "", "settings section [A] repeated at line 2"},
        // A megabyte of junk on one line, or a file whose lines end with a lone CR: the message
        // quotes the line's first 80 characters, not the whole line or file.
        {"[A]\n" + std::string(1 << 20, 'j') + "\n", "config.ini",
         "settings line 2 of config.ini: \"" + std::string(80, 'j') +
             "...\" is neither a section header, an entry nor a comment"},
        {"[A]\rk = 1\rjunk " + std::string(200, 'j') + "\rm = 2\r", "config.ini",
         "settings line 3 of config.ini: \"junk " + std::string(75, 'j') +
             "...\" is neither a section header, an entry nor a comment"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_THAT([&] { IniFile::parse(c.text, c.file_name); }, ThrowsMessage<GenerationError>(StrEq(c.message)));
    }
}

// A lone CR ends a line as LF and CR LF do (a file saved with old Mac line ends).
TEST(IniFileTest, ReadsEveryKindOfLineEnd) {
    for (const std::string end : {"\n", "\r\n", "\r"}) {
        SCOPED_TRACE(end.size());
        // The doubled line end makes an empty line that closes the list before "m". Were CR LF
        // taken as two line ends, an empty line would already follow "list = a", and the indented
        // "b" would be refused as an orphan.
        const IniFile ini =
            IniFile::parse("[A]" + end + "k = 1" + end + "list = a" + end + "  b" + end + end + "m = 2" + end, "x");
        EXPECT_EQ(ini.get("A", "k"), "1");
        EXPECT_EQ(ini.get("A", "list"), "a\nb");
        EXPECT_EQ(ini.get("A", "m"), "2");
    }
}

TEST(IniFileTest, MissingSectionOrKeyNamesBoth) {
    const IniFile ini = IniFile::parse("[DEFAULT]\nd = 1\n[MISSION]\nside = 0\n", "config.ini");
    // find reports a missing key with a null pointer, where get throws.
    EXPECT_EQ(ini.find("MISSION", "map"), nullptr);
    // The message shows the key in lower case, as it is stored, not as the caller spelt it.
    EXPECT_THAT([&] { ini.get("MISSION", "Map"); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"map\" missing in section [MISSION] of config.ini")));
    // The key "d" does exist in [DEFAULT], but the fallback applies only to sections that are
    // present.
    EXPECT_THAT([&] { ini.get("Moscow", "d"); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"d\" missing: no section [Moscow] in config.ini")));
}

TEST(IniFileTest, WritesDefaultFirstThenSectionsInReadOrder) {
    // The input mixes both separators, uneven blanks, capitals in a key and comments, and puts
    // [DEFAULT] in the middle, so the output shows what writing normalises and what it drops.
    IniFile ini = IniFile::parse(
        "; hand-written\n"
        "[MISSION]\n"
        "Map=Moscow\n"
        "  # indented comment\n"
        "period : A\n"
        "\n"
        "[DEFAULT]\n"
        "il2_path =\n"
        "mission_name   =   Test\n"
        "[Custom]\n"
        "list = {\"a\": \"b\"}\n");
    ini.set("MISSION", "side", "0");
    // Replaces the value read as "Map" in its old place, since keys ignore case; "side", being
    // new, goes to the end of its section.
    ini.set("MISSION", "MAP", "Kuban");
    // A section that does not exist yet is created after those already read.
    ini.set("New", "k", "v");
    ini.set("DEFAULT", "il2_path", "C:\\Games\\IL-2");
    EXPECT_EQ(ini.to_text(),
              "[DEFAULT]\n"
              "il2_path = C:\\Games\\IL-2\n"
              "mission_name = Test\n"
              "\n"
              "[MISSION]\n"
              "map = Kuban\n"
              "period = A\n"
              "side = 0\n"
              "\n"
              "[Custom]\n"
              "list = {\"a\": \"b\"}\n"
              "\n"
              "[New]\n"
              "k = v\n"
              "\n");
}

TEST(IniFileTest, EmptyValueIsWrittenAfterTheBlank) {
    const IniFile ini = IniFile::parse("[DEFAULT]\nil2_path =\n");
    EXPECT_EQ(ini.to_text(), "[DEFAULT]\nil2_path = \n\n");
}

TEST(IniFileTest, ValuesSurviveWriteAndRead) {
    // Values that would change if written as they are: "a%%b%" would come back as "a%b%", so each
    // percent sign is doubled on writing. Texts with separators or brackets must not be mistaken
    // for entries or headers.
    const std::string values[] = {"%", "%%", "50%", "a%%b%", "%(name)s", "first\nsecond\nthird",
                                  "", "url: http://x = y", "100%\nline %%", "[not a section]"};
    IniFile ini;
    for (std::size_t i = 0; i < std::size(values); ++i) ini.set("S", "k" + std::to_string(i), values[i]);
    const std::string text = ini.to_text();
    // k1 holds two percent signs and is written with four; k2 shows the single one of "50%"
    // doubled.
    EXPECT_THAT(text, HasSubstr("k1 = %%%%\nk2 = 50%%\n"));
    // Lines after the first get a tab, which marks them as continuations and is dropped again on
    // reading.
    EXPECT_THAT(text, HasSubstr("k5 = first\n\tsecond\n\tthird\n"));
    const IniFile reread = IniFile::parse(text);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        EXPECT_EQ(reread.get("S", "k" + std::to_string(i)), values[i]);
    }
    // A second write gives the same text, so repeated saving does not pile up percent signs or
    // blanks.
    EXPECT_EQ(reread.to_text(), text);
}

TEST(IniFileTest, RefusesNamesThatCannotBeReadBack) {
    IniFile ini;
    // Each would be read as something else: "=" or ":" ends the key early, "#" and ";" start a
    // comment, "[" starts a header, a leading blank is trimmed and a line break splits the line.
    const std::pair<std::string, std::string> bad[] = {
        {"S", ""}, {"S", "a=b"}, {"S", "a:b"}, {"S", "#a"}, {"S", ";a"}, {"S", "[a"},
        {"S", " a"}, {"S", "a\nb"}, {"", "k"}, {"a\nb", "k"},
    };
    for (const auto& [section, key] : bad) {
        SCOPED_TRACE(section + "/" + key);
        EXPECT_THROW(ini.set(section, key, "v"), GenerationError);
    }
    // The check comes before any change: even the usable name "S" was not added as a section by
    // the refused calls.
    EXPECT_TRUE(ini.sections().empty());
}

// What the writer cannot write so that the reader reads it back the same is refused when it is
// set, naming the key, the section, the file and the value; the file in memory stays as it was.
TEST(IniFileTest, RefusesValuesThatWouldNotReadBackTheSame) {
    IniFile ini = IniFile::parse("[MISSION]\nmap = Moscow\n", "config.ini");
    // Each value stands beside its form in the message, where quotes surround it and tabs and line
    // ends appear as escapes, so that blanks at the edges can be seen.
    const std::pair<std::string, std::string> refused[] = {
        {" Moscow", "\" Moscow\""},
        {"Moscow\t", "\"Moscow\\t\""},
        {"first\n second", "\"first\\n second\""},
        {"first\n#second", "\"first\\n#second\""},
        {"first\n;second", "\"first\\n;second\""},
        {"first\n\nthird", "\"first\\n\\nthird\""},
        {"first\n", "\"first\\n\""},
        {"first\r\nsecond", "\"first\\r\\nsecond\""},
    };
    for (const auto& [value, shown] : refused) {
        SCOPED_TRACE(shown);
        EXPECT_THAT([&] { ini.set("MISSION", "Map", value); },
                    ThrowsMessage<GenerationError>(StrEq(
                        "settings key \"map\" in section [MISSION] of config.ini has the value " + shown +
                        "; allowed: a text without blanks at the start or end of any of its lines, whose lines after "
                        "the first are neither empty nor start with \"#\" or \";\"")));
        // Refused for a new section as well; the text compared after the loop shows that no empty
        // [New] was left behind.
        EXPECT_THROW(ini.set("New", "k", value), GenerationError);
    }
    EXPECT_EQ(ini.to_text(), "[MISSION]\nmap = Moscow\n\n");
    // Blanks and comment signs inside a line, and a first line that starts like a comment, are kept.
    for (const std::string value : {"a  b", "#first\nsecond", "first\nse # cond", "\nsecond", ""}) {
        ini.set("MISSION", "map", value);
        EXPECT_EQ(IniFile::parse(ini.to_text()).get("MISSION", "map"), value);
    }
}

TEST(IniFileTest, WritesCrLfToDiskAndReadsItBack) {
    const test::TempDir folder;
    const auto path = folder.path() / "config.ini";
    IniFile ini = IniFile::parse("[DEFAULT]\nmission_name = 100% Sortie\n[MISSION]\nmap = Moscow\n  second line\n");
    ini.write(path);
    // Compared as raw bytes, because reading as text could hide the CR LF line ends that are being
    // tested.
    EXPECT_EQ(test::read_bytes(path),
              "[DEFAULT]\r\nmission_name = 100%% Sortie\r\n\r\n[MISSION]\r\nmap = Moscow\r\n\tsecond line\r\n\r\n");
    // Exactly one directory entry may remain, the settings file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "temporary file left";

    const IniFile reread = IniFile::read(path);
    EXPECT_EQ(reread.get("DEFAULT", "mission_name"), "100% Sortie");
    EXPECT_EQ(reread.get("MISSION", "map"), "Moscow\nsecond line");
    // A file that was read from disk names its full path in later lookup errors, not only in those
    // raised while parsing.
    EXPECT_THAT([&] { reread.get("MISSION", "side"); },
                ThrowsMessage<GenerationError>(StrEq("settings key \"side\" missing in section [MISSION] of " +
                                                     path.string())));

    // Writing again replaces the file whole.
    ini.set("MISSION", "map", "Kuban");
    // The new value is shorter than the two-line one before it, so remains of the old file would
    // show if it were only overwritten from the start.
    ini.write(path);
    EXPECT_EQ(IniFile::read(path).get("MISSION", "map"), "Kuban");
}

// A settings file saved as UTF-8 (with or without a byte-order mark) reads as it is; one saved in
// an 8-bit code page reads in the system's ANSI code page on Windows. Every save writes UTF-8.
TEST(IniFileTest, ReadsUtf8OrTheAnsiCodePageAndWritesUtf8) {
    const test::TempDir folder;
    const auto path = folder.path() / "config.ini";
    const std::string cyrillic = "C:\\\u0418\u0433\u0440\u044B\\IL-2";
    // The same content without and with the mark; both must be saved as the same bytes, with no
    // mark.
    for (const std::string& mark : {std::string(), std::string(UTF8_BYTE_ORDER_MARK)}) {
        test::write_bytes(path, mark + "[DEFAULT]\r\nil2_path = " + cyrillic + "\r\n");
        IniFile ini = IniFile::read(path);
        EXPECT_EQ(ini.get("DEFAULT", "il2_path"), cyrillic);
        ini.write(path);
        EXPECT_EQ(test::read_bytes(path), "[DEFAULT]\r\nil2_path = " + cyrillic + "\r\n\r\n");
    }

    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows it, and "e" is one.
    const std::string latin1 = "C:\\Spiele\\Gr\xF6\xDF" "e";  // not UTF-8
    test::write_bytes(path, "[DEFAULT]\r\nil2_path = " + latin1 + "\r\n");
    IniFile ini = IniFile::read(path);
    const std::string read = ini.get("DEFAULT", "il2_path");
#ifdef _WIN32
    // The letters depend on the code page of the machine, so only the ASCII start, the validity
    // and the growth in size are checked.
    EXPECT_TRUE(is_valid_utf8(read)) << read;
    EXPECT_TRUE(read.starts_with("C:\\Spiele\\Gr")) << read;
    EXPECT_GT(read.size(), latin1.size()) << "each letter outside ASCII takes two bytes or more in UTF-8";
    ini.write(path);
    EXPECT_EQ(IniFile::read(path).get("DEFAULT", "il2_path"), read) << "written as UTF-8, read back the same";
#else
    EXPECT_EQ(read, latin1) << "no ANSI code page here: the bytes as they are";
#endif
}

TEST(IniFileTest, FileErrorsNameTheFile) {
    const test::TempDir folder;
    const auto missing_folder = folder.path() / "absent" / "config.ini";
    EXPECT_THAT([&] { IniFile::read(missing_folder); },
                ThrowsMessage<GenerationError>(HasSubstr(missing_folder.string())));
    // Writing does not create the missing folder; it fails and names the target path.
    EXPECT_THAT([&] { IniFile().write(missing_folder); },
                ThrowsMessage<GenerationError>(HasSubstr("settings file " + missing_folder.string())));

    const auto broken = folder.path() / "broken.ini";
    test::write_bytes(broken, "[A]\r\nk = 1\r\nK = 2\r\n");
    EXPECT_THAT([&] { IniFile::read(broken); },
                ThrowsMessage<GenerationError>(
                    StrEq("settings key \"k\" repeated in section [A] at line 3 of " + broken.string())));
}

}  // namespace
}  // namespace sortiemill
