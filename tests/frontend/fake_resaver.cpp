// A stand-in for the game's resaver in the window tests, a program on every system. It writes its
// working folder and its arguments, one a line, in UTF-8 to the file named by the environment
// variable SORTIEMILL_RESAVER_RECORD, prints a line, and then does what SORTIEMILL_RESAVER_MODE
// asks:
//   works   (or unset) writes the ".msbin" beside the mission given after "-f" and exits with 0;
//   slow    the same after three seconds;
//   fails   writes a new ".rus" language file but no ".msbin", says why and exits with 2;
//   silent  writes nothing and exits with 0;
//   hangs   never ends by itself.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int run(const std::vector<fs::path>& arguments) {
    const char* record_file = std::getenv("SORTIEMILL_RESAVER_RECORD");
    if (record_file == nullptr) return 9;
    {
        std::ofstream record(record_file, std::ios::binary | std::ios::trunc);
        record << fs::current_path().string() << '\n';
        for (const fs::path& argument : arguments) record << argument.string() << '\n';
    }
    const char* mode_variable = std::getenv("SORTIEMILL_RESAVER_MODE");
    const std::string mode = mode_variable != nullptr ? mode_variable : "works";
    std::cout << "fake resaver: " << mode << std::endl;
    if (arguments.size() != 5) return 8;
    const fs::path mission = arguments[4];

    if (mode == "hangs") std::this_thread::sleep_for(std::chrono::hours(1));
    if (mode == "slow") std::this_thread::sleep_for(std::chrono::seconds(3));
    if (mode == "silent") return 0;
    if (mode == "fails") {
        std::ofstream(fs::path(mission).replace_extension(".rus"), std::ios::binary) << "new";
        std::cout << "ERROR: cannot load mission: unknown block" << std::endl;
        return 2;
    }
    std::ofstream(fs::path(mission).replace_extension(".msbin"), std::ios::binary) << "msbin";
    return 0;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) { return run(std::vector<fs::path>(argv + 1, argv + argc)); }
#else
int main(int argc, char** argv) { return run(std::vector<fs::path>(argv + 1, argv + argc)); }
#endif
