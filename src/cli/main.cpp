#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_app.h"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "toolkit/text_io.h"

// Windows hands the arguments over as UTF-16 (the narrow ones are in the ANSI code page and lose
// every character outside it); they become UTF-8 like all text in memory. The console shows the
// UTF-8 output while the program runs and gets its own code page back afterwards.
int wmain(int argc, wchar_t** argv) {
    std::ios::sync_with_stdio(false);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(sortiemill::utf8_from_wide(argv[i]));
    const UINT console_code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    const int status = sortiemill::cli::run(arguments, std::cout, std::cerr);
    std::cout.flush();
    std::cerr.flush();
    if (console_code_page != 0) SetConsoleOutputCP(console_code_page);
    return status;
}
#else
int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    return sortiemill::cli::run(arguments, std::cout, std::cerr);
}
#endif
