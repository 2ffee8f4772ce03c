/*
 * Locates the test data folders and handles temporary folders and raw file contents. The fixed
 * folders come from macros set at compile time. TempDir ties a folder's life to an object, so
 * paths taken from it are of use only while that object lives.
 */
#include "support/test_paths.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace sortiemill::test {

std::filesystem::path shared_dir() { return SORTIEMILL_SHARED_DIR; }
// Looks for the missions folder itself, so a shared folder without it counts as absent.
bool shared_available() { return std::filesystem::is_directory(shared_dir() / "reference" / "missions"); }
std::filesystem::path fixtures_dir() { return SORTIEMILL_FIXTURES_DIR; }
std::filesystem::path source_dir() { return SORTIEMILL_SOURCE_DIR; }

TempDir::TempDir() {
    std::random_device device;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("sortiemill-test-" + std::to_string(device()));
        // False means the name already exists, so another number is tried and a folder in use is
        // never adopted.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload reports failure without throwing, which a destructor must not do; a
    // failed removal is ignored.
    std::filesystem::remove_all(path_, ignored);
}

std::set<std::string> names_in(const std::filesystem::path& folder) {
    std::set<std::string> names;
    // Subfolders are listed by name too, but not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

std::string read_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& path, const std::string& bytes) {
    // Binary mode keeps newlines untranslated on Windows, and trunc replaces earlier contents.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace sortiemill::test
