#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace sortiemill::fuzz {

// The fuzz targets. Each takes one input, runs a part of the system on it and checks what must
// hold for every input: a refusal (GenerationError) is an answer, a crash, any other exception or
// a property that does not hold is a fault. A property that does not hold throws PropertyFailure.
// libFuzzer drives them through libfuzzer_entry.cpp (scripts/fuzz); the test program replays the
// saved corpus and every input that once failed through the same functions.

class PropertyFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The settings reader: what it reads, written and read again, is the same file; values set and
// written read back as they were set; the typed readers refuse or answer, nothing else.
void settings_round_trip(std::string_view input);
// The labels codec: decoded bytes encode to bytes that decode to the same text.
void labels_round_trip(std::string_view input);
// The mission text operations: the group index agrees with find_group, a group's members are
// pieces of the group, line ends survive a write and a read.
void mission_text_operations(std::string_view input);
// validate's checks never throw and give the same result twice.
void validate_twice(std::string_view input);
// A whole generation on the test fixtures from the input as the settings file: a settings file
// that the generator accepts gives a mission that passes validate.
void generation_from_settings(std::string_view input);

struct Harness {
    std::string_view name;
    void (*run)(std::string_view input);
};

inline constexpr Harness HARNESSES[] = {
    {"settings", settings_round_trip},
    {"labels", labels_round_trip},
    {"mission_text", mission_text_operations},
    {"validate", validate_twice},
    {"generation", generation_from_settings},
};

// Throws PropertyFailure with `what` when `holds` is false.
inline void require(bool holds, const std::string& what) {
    if (!holds) throw PropertyFailure(what);
}

}  // namespace sortiemill::fuzz
