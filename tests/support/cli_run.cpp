/*
 * Runs the command line inside the test process, with string streams standing in for standard
 * output and standard error.
 */
#include "support/cli_run.h"

#include <sstream>

#include "cli/cli_app.h"

namespace sortiemill::test {

Cli run_cli(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    Cli result;
    result.status = cli::run(arguments, out, err);
    result.out = out.str();
    result.err = err.str();
    return result;
}

}  // namespace sortiemill::test
