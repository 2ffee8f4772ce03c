/*
 * Checks how mission files, labels files and user text pass between bytes on disk and strings in
 * memory. Missions keep their bytes apart from line ends, which are LF in memory and CRLF on disk;
 * labels are UTF-16 with a byte-order mark on disk and UTF-8 in memory. Errors are mostly caught
 * as message text, so the expectations pin their wording as well. Tests that write do so in a
 * TempDir of their own, and the last one sends the reference files through the same readers and
 * writers.
 */
#include "toolkit/text_io.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checks.h"
#include "support/test_paths.h"
#include "toolkit/generation_error.h"

namespace sortiemill {
namespace {

using test::read_bytes;
using test::TempDir;
using test::write_bytes;

TEST(LineEnds, ReadingTurnsCrLfAndLoneCrIntoLf) {
    struct Case { std::string on_disk, in_memory; };
    // A CR LF pair is one break and a lone CR is one too, so "\r\r\n" gives two breaks, not three.
    // Replacing each CR on its own would double the line ends of ordinary files.
    const Case cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb"},
        {"a\n\r\nb\r", "a\n\nb\n"},
        {"\r\r\n", "\n\n"},
        {"no line break", "no line break"},
        {"ab\r\ncd\ref", "ab\ncd\nef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on_disk);
        EXPECT_EQ(normalize_line_ends(c.on_disk), c.in_memory);
        // The in-place variant overwrites its argument, so it gets a copy and must agree with the
        // copying variant on the same table.
        std::string in_place = c.on_disk;
        normalize_line_ends_in_place(in_place);
        EXPECT_EQ(in_place, c.in_memory);
    }
    EXPECT_EQ(to_crlf("a\nb\n\n"), "a\r\nb\r\n\r\n");
}

TEST(MissionFiles, PassHighBytesThroughUnchanged) {
    TempDir dir;
    // The literal is split after \xE4 because a hex escape takes in all hex digits that follow,
    // and the "c" of "che" is one. These bytes are not valid UTF-8, so any decoding on the way
    // would change or refuse them; the line end alone may differ on disk.
    const std::string text = "Name = \"Fl\xE4""che \xA7\xFF\";\n";
    write_mission_file(dir.path() / "m.mission", text);
    EXPECT_EQ(read_bytes(dir.path() / "m.mission"), "Name = \"Fl\xE4""che \xA7\xFF\";\r\n");
    EXPECT_EQ(read_mission_file(dir.path() / "m.mission"), text);
}

TEST(MissionFiles, MissingFileOrFolderIsAnErrorNamingIt) {
    TempDir dir;
    const std::string message = test::error_of([&] { read_mission_file(dir.path() / "absent.mission"); });
    EXPECT_NE(message.find("absent.mission"), std::string::npos) << message;
    // A folder where a file is expected once ended in an allocation failure.
    std::filesystem::create_directory(dir.path() / "folder.mission");
    // The unary plus turns each lambda into a plain function pointer. Two lambdas have different
    // types, and the braced list needs one common type to loop over.
    for (const auto& read : {+[](const std::filesystem::path& p) { read_mission_file(p); },
                             +[](const std::filesystem::path& p) { read_labels_file(p); }}) {
        const std::string folder = test::error_of([&] { read(dir.path() / "folder.mission"); });
        EXPECT_NE(folder.find("folder.mission\": it is a folder"), std::string::npos) << folder;
    }
}

// A file larger than the computer's memory is refused before anything is taken for it, naming the
// file and its size (a sparse file: it takes no room on the disk).
TEST(MissionFiles, AFileLargerThanMemoryIsNamedWithItsSize) {
    TempDir dir;
    const auto huge = dir.path() / "huge.mission";
    write_bytes(huge, "");
    // The largest of 64, 16 and 4 TiB that the file system takes.
    std::uintmax_t size = std::uintmax_t{1} << 46;
    std::error_code error;
    // Each failed attempt quarters the size, and the break comes before the shift, so size still
    // holds the accepted value for the message check below. An error left after the loop means
    // that all three sizes were refused.
    for (; size >= (std::uintmax_t{1} << 42); size >>= 2) {
        std::filesystem::resize_file(huge, size, error);
        if (!error) break;
    }
    if (error) GTEST_SKIP() << "no file of 4 TiB here: " << error.message();
    const std::string message = test::error_of([&] { read_mission_file(huge); });
    // The message goes on with an amount that depends on the computer, so its beginning alone is
    // compared.
    EXPECT_THAT(message, ::testing::StartsWith("cannot read file \"" + huge.string() + "\": it is " +
                                               std::to_string(size) + " bytes, more than "));
}

// Quotes of bad input stay short, whatever the input: the first 80 characters of a line (a lone
// CR ends one too), every byte visible.
TEST(Messages, ExcerptsAreCutToALinesFirst80Characters) {
    const std::string long_line(1 << 20, 'x');
    struct Case { std::string text; ExcerptOf of; std::string quoted; };
    // Exactly 80 characters fit without dots, and dots also stand for further lines left out, as
    // in "first...". ExcerptOf::value reads on past a line break and shows it as an escape.
    // Control characters and bytes that are not UTF-8 become escapes too, while a valid two-byte
    // letter stays as it is.
    const Case cases[] = {
        {"short", ExcerptOf::line, "\"short\""},
        {"", ExcerptOf::line, "\"\""},
        {long_line, ExcerptOf::line, "\"" + std::string(80, 'x') + "...\""},
        {std::string(80, 'y'), ExcerptOf::line, "\"" + std::string(80, 'y') + "\""},
        {"first\rsecond\rthird", ExcerptOf::line, "\"first...\""},
        {"first\nsecond", ExcerptOf::line, "\"first...\""},
        {"two\nlines", ExcerptOf::value, "\"two\\nlines\""},
        {"tab\there \x01", ExcerptOf::line, "\"tab\\there \\x01\""},
        // Characters, not bytes: 81 two-byte letters are cut after the 80th, never inside one.
        {[] { std::string s; for (int i = 0; i < 81; ++i) s += "\xC3\xA9"; return s; }(), ExcerptOf::line,
         [] { std::string s = "\""; for (int i = 0; i < 80; ++i) s += "\xC3\xA9"; return s + "...\""; }()},
        {"bad \xFF byte", ExcerptOf::line, "\"bad \\xFF byte\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(quoted_excerpt(c.text, c.of), c.quoted);
    }
}

TEST(LabelsFiles, DecodeEitherByteOrder) {
    // "0:Hé\r\n1:€𝄞\r\n" in both byte orders.
    const std::string little = std::string("\xFF\xFE", 2) + std::string("0\0:\0H\0\xE9\0\r\0\n\0", 12) +
                               std::string("1\0:\0\xAC\x20\x34\xD8\x1E\xDD\r\0\n\0", 14);
    // The lengths are given because the literals hold zero bytes, which would otherwise end them.
    // "\0" and "0" are separate literals, since "\00" would be read as one octal escape and lose
    // the digit.
    const std::string big = std::string("\xFE\xFF", 2) + std::string("\0""0\0:\0H\0\xE9\0\r\0\n", 12) +
                            std::string("\0""1\0:\x20\xAC\xD8\x34\xDD\x1E\0\r\0\n", 14);
    // The last character lies beyond U+FFFF: the surrogate pair D834 DD1E stands for U+1D11E and
    // must become the four bytes F0 9D 84 9E, not two three-byte sequences.
    const std::string expected = "0:H\xC3\xA9\n1:\xE2\x82\xAC\xF0\x9D\x84\x9E\n";
    EXPECT_EQ(decode_labels(little, "x.eng"), expected);
    EXPECT_EQ(decode_labels(big, "x.eng"), expected);
    // Encoding produces little-endian text, so a big-endian file does not keep its byte order
    // through a read and a write.
    EXPECT_EQ(encode_labels(expected), little);
}

TEST(LabelsFiles, MalformedFilesAreRefusedWithNameAndOffset) {
    struct Case { std::string bytes; std::string message; };
    // Offsets count from the start of the file, mark included. A high surrogate followed by "A" is
    // reported at its own offset 2, not at the "A" where the pair fails. In the last case the
    // second mark has its bytes swapped against the first, and it is refused just the same.
    const Case cases[] = {
        {"", "labels file \"bad.eng\": no UTF-16 byte-order mark at byte offset 0"},
        {std::string("0\0:\0", 4), "labels file \"bad.eng\": no UTF-16 byte-order mark at byte offset 0"},
        {std::string("\xFF\xFE""0\0:", 5), "labels file \"bad.eng\": odd number of bytes, a byte left over at byte offset 4"},
        {std::string("\xFF\xFE""0\0\x34\xD8", 6), "labels file \"bad.eng\": unpaired high surrogate at byte offset 4"},
        {std::string("\xFF\xFE\x34\xD8""A\0", 6), "labels file \"bad.eng\": unpaired high surrogate at byte offset 2"},
        {std::string("\xFF\xFE""A\0\x1E\xDD", 6), "labels file \"bad.eng\": unpaired low surrogate at byte offset 4"},
        // A file saved twice by an editor that adds a mark: the second one would begin the first
        // label's line, which the game and the check refuse.
        {std::string("\xFF\xFE\xFF\xFE""1\0:\0", 8), "labels file \"bad.eng\": a second byte-order mark at byte offset 2"},
        {std::string("\xFE\xFF\xFE\xFF\0""1", 6), "labels file \"bad.eng\": a second byte-order mark at byte offset 2"},
        {std::string("\xFF\xFE\xFE\xFF", 4), "labels file \"bad.eng\": a second byte-order mark at byte offset 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(test::error_of([&] { decode_labels(c.bytes, "bad.eng"); }), c.message);
    }
}

TEST(LabelsFiles, WriteLittleEndianWithMarkAndCrLf) {
    TempDir dir;
    write_labels_file(dir.path() / "m.eng", "1:a\n2:b:c\n");
    EXPECT_EQ(read_bytes(dir.path() / "m.eng"),
              std::string("\xFF\xFE""1\0:\0a\0\r\0\n\0""2\0:\0b\0:\0c\0\r\0\n\0", 26));
    EXPECT_EQ(read_labels_file(dir.path() / "m.eng"), "1:a\n2:b:c\n");
    // Encoding needs valid UTF-8: \xE9 opens a three-byte sequence, but a space follows. The text
    // is refused instead of being written with a replacement character.
    EXPECT_THROW(encode_labels("bad \xE9 byte"), GenerationError);
}

TEST(Paths, GameStylePathsBecomeNative) {
#ifndef _WIN32
    // Outside Windows a backslash is an ordinary character in a file name, so an unconverted path
    // would name one oddly spelled file instead of a folder and its contents.
    EXPECT_EQ(native_path(".\\template\\"), std::filesystem::path("./template/"));
    EXPECT_EQ(native_path("C:\\Games\\IL-2\\data\\Missions\\m.mission"),
              std::filesystem::path("C:/Games/IL-2/data/Missions/m.mission"));
    EXPECT_EQ(native_path("/home/pilot/game\\data\\Missions\\"), std::filesystem::path("/home/pilot/game/data/Missions/"));
#else
    EXPECT_EQ(native_path(".\\template\\"), std::filesystem::path(".\\template\\"));
#endif
}

// Paths from UTF-8 text reach the file system with their names whole and give them back as UTF-8.
TEST(Paths, Utf8NamesOutsideAsciiBecomePathsAndComeBack) {
    TempDir dir;
    for (const std::string name : {"\u0418\u0433\u0440\u044B", "Gr\u00F6\u00DFe", "\u822A\u7A7A"}) {
        // Joining with "" adds a trailing separator, so the name can be appended as plain text and
        // the whole path goes through path_from_utf8 in one piece.
        const std::filesystem::path folder = path_from_utf8((dir.path() / "").string() + name);
        ASSERT_TRUE(std::filesystem::create_directory(folder)) << name;
        write_file_bytes(native_path((folder / "").string() + "m.mission"), "x");
        EXPECT_EQ(read_file_bytes(folder / "m.mission"), "x");
        EXPECT_EQ(folder.filename().string(), name);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    // A folder listing shows the names as the file system holds them. Its order is unspecified,
    // hence the unordered match.
    EXPECT_THAT(names, ::testing::UnorderedElementsAre("\u0418\u0433\u0440\u044B", "Gr\u00F6\u00DFe", "\u822A\u7A7A"));
#ifdef _WIN32
    EXPECT_EQ(path_from_utf8("C:\\\u0418\u0433\u0440\u044B").wstring(), L"C:\\\u0418\u0433\u0440\u044B");
#endif
}

TEST(UserText, Utf8IsKeptAndItsMarkDropped) {
    struct Case {
        std::string bytes;
        bool valid;
    };
    // Validity is strict, beyond the shape of the bytes. C0 AF has a lead and a continuation byte
    // but spells 0x2F in two bytes where one is enough, and F4 90 80 80 gives 0x110000, one past
    // the last code point.
    const Case cases[] = {
        {"plain", true},
        {"\u0418\u0433\u0440\u044B \u00DF \U0001F6E9", true},
        {"\xC3", false},                // cut short
        {"\xC0\xAF", false},            // overlong "/"
        {"\xED\xA0\x80", false},        // a surrogate
        {"\xF4\x90\x80\x80", false},    // beyond U+10FFFF
        {"Gr\xF6\xDF" "e", false},        // Latin-1
    };
    for (const auto& c : cases) {
        EXPECT_EQ(is_valid_utf8(c.bytes), c.valid) << c.bytes;
        if (c.valid) {
            EXPECT_EQ(utf8_from_user_text(c.bytes), c.bytes);
            EXPECT_EQ(utf8_from_user_text(std::string(UTF8_BYTE_ORDER_MARK) + c.bytes), c.bytes);
        } else {
#ifdef _WIN32
            EXPECT_TRUE(is_valid_utf8(utf8_from_user_text(c.bytes))) << "read in the ANSI code page";
#else
            EXPECT_EQ(utf8_from_user_text(c.bytes), c.bytes) << "no ANSI code page: kept as bytes";
#endif
        }
    }
#ifdef _WIN32
    // The code page is passed as a number, so the expected letters do not depend on how the
    // computer is set up; the byte C8 is a Cyrillic letter in 1251 but not in 1252.
    EXPECT_EQ(utf8_from_code_page("Gr\xF6\xDF" "e", 1252), "Gr\u00F6\u00DFe");
    EXPECT_EQ(utf8_from_code_page("\xC8\xE3\xF0\xFB", 1251), "\u0418\u0433\u0440\u044B");
    EXPECT_EQ(utf8_from_wide(L"\u0418\u0433\u0440\u044B \U0001F6E9"), "\u0418\u0433\u0440\u044B \U0001F6E9");
#endif
}

// The game's own files survive a read and a write unchanged, byte for byte.
TEST(RealFiles, ReferenceMissionsAndLabelsRoundTrip) {
    SORTIEMILL_REQUIRE_SHARED();
    TempDir dir;
    // The counts are compared at the end, because a loop over an empty or differently named folder
    // would otherwise pass without checking anything.
    int missions = 0, labels = 0;
    for (const auto* folder : {"missions", "more-missions"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::shared_dir() / "reference" / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto& path = entry.path();
            SCOPED_TRACE(path.string());
            const std::string original = read_bytes(path);
            if (path.extension() == ".Mission") {
                // The same output file serves again for each mission, so a write must replace the
                // old content whole; the tail of a longer earlier file would break the comparison.
                write_mission_file(dir.path() / "out", read_mission_file(path));
                EXPECT_EQ(read_bytes(dir.path() / "out"), original);
                ++missions;
            } else if (path.extension() == ".eng") {
                std::string text;
                // The try covers the reading alone, so an error while writing still fails the
                // test. A refused file is skipped before it is written or counted.
                try {
                    text = read_labels_file(path);
                } catch (const GenerationError& error) {
                    // One reference labels file is known to be damaged; it must be refused, not mangled.
                    EXPECT_EQ(path.filename(), "bombTraining.eng") << error.what();
                    continue;
                }
                write_labels_file(dir.path() / "out", text);
                // Equality here also requires the original to be little-endian with CRLF line
                // ends, since the writer produces that form.
                EXPECT_EQ(read_bytes(dir.path() / "out"), original);
                ++labels;
            }
        }
    }
    EXPECT_GT(missions, 8);
    EXPECT_GT(labels, 5);
}

}  // namespace
}  // namespace sortiemill
