#pragma once

#include <string>
#include <vector>

namespace sortiemill::test {

// What one run of sortiemill-cli gave: its exit status and what it printed.
struct Cli {
    int status = 0;
    std::string out, err;
};

// Runs sortiemill-cli with the arguments after the program name, in this process.
Cli run_cli(const std::vector<std::string>& arguments);

}  // namespace sortiemill::test
