#include "toolkit/text_io.h"

#include <gtest/gtest.h>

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
    const Case cases[] = {
        {"", ""},
        {"a\r\nb\r\n", "a\nb\n"},
        {"a\rb", "a\nb"},
        {"a\n\r\nb\r", "a\n\nb\n"},
        {"\r\r\n", "\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.on_disk);
        EXPECT_EQ(normalize_line_ends(c.on_disk), c.in_memory);
    }
    EXPECT_EQ(to_crlf("a\nb\n\n"), "a\r\nb\r\n\r\n");
}

TEST(MissionFiles, PassHighBytesThroughUnchanged) {
    TempDir dir;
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
    for (const auto& read : {+[](const std::filesystem::path& p) { read_mission_file(p); },
                             +[](const std::filesystem::path& p) { read_labels_file(p); }}) {
        const std::string folder = test::error_of([&] { read(dir.path() / "folder.mission"); });
        EXPECT_NE(folder.find("folder.mission\": it is a folder"), std::string::npos) << folder;
    }
}

TEST(LabelsFiles, DecodeEitherByteOrder) {
    // "0:Hé\r\n1:€𝄞\r\n" in both byte orders.
    const std::string little = std::string("\xFF\xFE", 2) + std::string("0\0:\0H\0\xE9\0\r\0\n\0", 12) +
                               std::string("1\0:\0\xAC\x20\x34\xD8\x1E\xDD\r\0\n\0", 14);
    const std::string big = std::string("\xFE\xFF", 2) + std::string("\0""0\0:\0H\0\xE9\0\r\0\n", 12) +
                            std::string("\0""1\0:\x20\xAC\xD8\x34\xDD\x1E\0\r\0\n", 14);
    const std::string expected = "0:H\xC3\xA9\n1:\xE2\x82\xAC\xF0\x9D\x84\x9E\n";
    EXPECT_EQ(decode_labels(little, "x.eng"), expected);
    EXPECT_EQ(decode_labels(big, "x.eng"), expected);
    EXPECT_EQ(encode_labels(expected), little);
}

TEST(LabelsFiles, MalformedFilesAreRefusedWithNameAndOffset) {
    struct Case { std::string bytes; std::string message; };
    const Case cases[] = {
        {"", "labels file \"bad.eng\": no UTF-16 byte-order mark at byte offset 0"},
        {std::string("0\0:\0", 4), "labels file \"bad.eng\": no UTF-16 byte-order mark at byte offset 0"},
        {std::string("\xFF\xFE""0\0:", 5), "labels file \"bad.eng\": odd number of bytes, a byte left over at byte offset 4"},
        {std::string("\xFF\xFE""0\0\x34\xD8", 6), "labels file \"bad.eng\": unpaired high surrogate at byte offset 4"},
        {std::string("\xFF\xFE\x34\xD8""A\0", 6), "labels file \"bad.eng\": unpaired high surrogate at byte offset 2"},
        {std::string("\xFF\xFE""A\0\x1E\xDD", 6), "labels file \"bad.eng\": unpaired low surrogate at byte offset 4"},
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
    EXPECT_THROW(encode_labels("bad \xE9 byte"), GenerationError);
}

TEST(Paths, GameStylePathsBecomeNative) {
#ifndef _WIN32
    EXPECT_EQ(native_path(".\\template\\"), std::filesystem::path("./template/"));
    EXPECT_EQ(native_path("C:\\Games\\IL-2\\data\\Missions\\m.mission"),
              std::filesystem::path("C:/Games/IL-2/data/Missions/m.mission"));
    EXPECT_EQ(native_path("/home/pilot/game\\data\\Missions\\"), std::filesystem::path("/home/pilot/game/data/Missions/"));
#else
    EXPECT_EQ(native_path(".\\template\\"), std::filesystem::path(".\\template\\"));
#endif
}

// The game's own files survive a read and a write unchanged, byte for byte.
TEST(RealFiles, ReferenceMissionsAndLabelsRoundTrip) {
    SORTIEMILL_REQUIRE_SHARED();
    TempDir dir;
    int missions = 0, labels = 0;
    for (const auto* folder : {"missions", "more-missions"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(test::shared_dir() / "reference" / folder)) {
            if (!entry.is_regular_file()) continue;
            const auto& path = entry.path();
            SCOPED_TRACE(path.string());
            const std::string original = read_bytes(path);
            if (path.extension() == ".Mission") {
                write_mission_file(dir.path() / "out", read_mission_file(path));
                EXPECT_EQ(read_bytes(dir.path() / "out"), original);
                ++missions;
            } else if (path.extension() == ".eng") {
                std::string text;
                try {
                    text = read_labels_file(path);
                } catch (const GenerationError& error) {
                    // One reference labels file is known to be damaged; it must be refused, not mangled.
                    EXPECT_EQ(path.filename(), "bombTraining.eng") << error.what();
                    continue;
                }
                write_labels_file(dir.path() / "out", text);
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
