#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace sortiemill::cli {

// Runs sortiemill-cli with the arguments after the program name; progress goes to `out`, errors
// to `err` as "error: " and the message. Returns the exit status.
int run(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace sortiemill::cli
