#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "toolkit/generation_error.h"

namespace sortiemill {

// The source of every random choice of a generation. The draws are built on the raw output of
// std::mt19937_64, whose sequence the language fixes, and never on the standard distributions,
// whose results differ between libraries: one seed gives the same mission with every compiler.
class RandomSource {
public:
    // Seeded from the system.
    RandomSource();
    explicit RandomSource(std::uint64_t seed);

    // The process-wide source; unseeded (seeded from the system) until someone seeds it.
    static RandomSource& global();
    // A seed drawn from the system, for callers that print the seed they use.
    static std::uint64_t system_seed();

    void seed(std::uint64_t seed);

    // A whole number between low and high, both included. Throws when low > high.
    std::int64_t between(std::int64_t low, std::int64_t high);

    // A uniform choice from the list (an entry listed twice counts twice). Throws when empty.
    template <typename T>
    const T& choice(std::span<const T> items) {
        if (items.empty()) throw GenerationError("random choice from an empty list");
        return items[static_cast<std::size_t>(between(0, static_cast<std::int64_t>(items.size()) - 1))];
    }
    template <typename T>
    const T& choice(const std::vector<T>& items) {
        return choice(std::span<const T>(items));
    }

    // k distinct numbers from 1..n in draw order. Throws when k > n.
    std::vector<std::int64_t> sample(std::int64_t n, std::int64_t k);

    // The raw 64-bit output of the engine.
    std::uint64_t next() { return engine_(); }

private:
    std::mt19937_64 engine_;
};

}  // namespace sortiemill
