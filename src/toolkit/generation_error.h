#pragma once

#include <stdexcept>
#include <string>

namespace sortiemill {

// The one error type of the core. Every failure of a generation (a missing settings key, file,
// template group or helper point; a value that does not convert; a broken template limit) throws
// it with a message that names what is missing and where it was looked for.
class GenerationError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sortiemill
