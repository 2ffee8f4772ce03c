// A stand-in for the game's resaver in the window tests, a program on every system: writes its
// working folder and its arguments, one a line, in UTF-8 to the file named by the environment
// variable SORTIEMILL_RESAVER_RECORD, and exits with status 3 (which the window does not examine).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int record(const std::vector<std::string>& arguments) {
    const char* record_file = std::getenv("SORTIEMILL_RESAVER_RECORD");
    if (record_file == nullptr) return 2;
    std::ofstream out(record_file, std::ios::binary | std::ios::trunc);
    out << std::filesystem::current_path().string() << '\n';
    for (const std::string& argument : arguments) out << argument << '\n';
    return out ? 3 : 2;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(std::filesystem::path(argv[i]).string());  // UTF-8
    return record(arguments);
}
#else
int main(int argc, char** argv) { return record(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
