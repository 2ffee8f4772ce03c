// The libFuzzer entry of one target, chosen at compile time by SORTIEMILL_FUZZ_HARNESS (the name of
// a function of harnesses.h). A property that does not hold, or any exception other than a
// refusal, ends the process so that libFuzzer keeps the input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        sortiemill::fuzz::SORTIEMILL_FUZZ_HARNESS(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "\n%s\n", failure.what());
        std::abort();
    }
    return 0;
}
