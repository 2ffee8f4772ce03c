#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace sortiemill::test {

// ../shared beside the project: the reference missions and data. Tests that need it skip
// themselves with a message when it is absent.
std::filesystem::path shared_dir();
bool shared_available();
std::filesystem::path fixtures_dir();
std::filesystem::path source_dir();

// A fresh empty folder under the system's temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The names of the files in a folder.
std::set<std::string> names_in(const std::filesystem::path& folder);

// Whole file as bytes, and bytes written as they are.
std::string read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::string& bytes);

}  // namespace sortiemill::test

#define SORTIEMILL_REQUIRE_SHARED()                                                      \
    do {                                                                                 \
        if (!::sortiemill::test::shared_available())                                    \
            GTEST_SKIP() << "reference folder " << ::sortiemill::test::shared_dir()      \
                         << " is absent; skipping the tests on real game files";        \
    } while (0)
