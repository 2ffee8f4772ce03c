#include "toolkit/folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/checks.h"
#include "support/test_paths.h"
#include "toolkit/text_io.h"

namespace sortiemill {
namespace {

using ::testing::HasSubstr;
using test::TempDir;

using test::names_in;

// Names taken before the file is made, by a file or by a link leading out of the folder, are
// passed over: the bytes land under the first free name and nothing else is touched.
TEST(Folder, WriteNewPassesOverNamesAlreadyTaken) {
    TempDir dir;
    const auto inside = dir.path() / "inside";
    std::filesystem::create_directories(inside);
    test::write_bytes(inside / "n1", "somebody's file");
    const auto outside = dir.path() / "outside";
    std::error_code error;
    std::filesystem::create_symlink(outside, inside / "n2", error);
    const bool linked = !error;

    Folder folder(inside);
    int next = 0;
    const auto name = folder.write_new([&next] { return "n" + std::to_string(++next); }, "bytes");
    EXPECT_EQ(name, linked ? "n3" : "n2");
    EXPECT_EQ(test::read_bytes(inside / name), "bytes");
    EXPECT_EQ(test::read_bytes(inside / "n1"), "somebody's file");
    EXPECT_FALSE(std::filesystem::exists(outside));

    // Every name taken: the error says so instead of trying for ever.
    const std::string message = test::error_of([&] { folder.write_new([] { return "n1"; }, "x"); });
    EXPECT_THAT(message, HasSubstr("names in a row were taken"));
}

// The one way every file is replaced: all of it or nothing, no temporary file left, a link at the
// target replaced rather than written through, and the old file's permissions kept.
TEST(ReplaceFile, ReplacesInOneStepAndLeavesNothingElse) {
    TempDir dir;
    const auto target = dir.path() / "config.ini";
    test::write_bytes(target, "old");
#ifndef _WIN32
    ::chmod(target.c_str(), 0600);
#endif
    replace_file(target, "new");
    EXPECT_EQ(test::read_bytes(target), "new");
    EXPECT_EQ(names_in(dir.path()), std::set<std::string>{"config.ini"});
#ifndef _WIN32
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
#endif

    const auto elsewhere = dir.path() / "elsewhere";
    test::write_bytes(elsewhere, "not to be written through");
    std::error_code error;
    std::filesystem::create_symlink(elsewhere, dir.path() / "linked.ini", error);
    if (!error) {
        replace_file(dir.path() / "linked.ini", "new");
        EXPECT_EQ(test::read_bytes(elsewhere), "not to be written through");
        EXPECT_EQ(test::read_bytes(dir.path() / "linked.ini"), "new");
    }

    // A folder at the target's name, or no folder for it: the target is named and nothing is left.
    std::filesystem::create_directories(dir.path() / "folder");
    for (const auto& bad : {dir.path() / "folder", dir.path() / "absent" / "x.ini"}) {
        SCOPED_TRACE(bad.string());
        EXPECT_THAT(test::error_of([&] { replace_file(bad, "x"); }), HasSubstr("\"" + bad.string() + "\""));
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "folder"));
    for (const auto& name : names_in(dir.path())) EXPECT_FALSE(name.starts_with("~")) << name;
}

}  // namespace
}  // namespace sortiemill
