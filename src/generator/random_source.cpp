/*
 * Turns raw 64-bit engine output into seeds, bounded whole numbers and distinct samples. sample()
 * draws through between(), so both advance the same engine, and the results for a seed depend on
 * the order and number of calls.
 */
#include "generator/random_source.h"

#include <limits>
#include <numeric>
#include <string>

namespace sortiemill {

RandomSource::RandomSource() : engine_(system_seed()) {}

RandomSource::RandomSource(std::uint64_t seed) : engine_(seed) {}

RandomSource& RandomSource::global() {
    static RandomSource source;
    return source;
}

std::uint64_t RandomSource::system_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

void RandomSource::seed(std::uint64_t seed) { engine_.seed(seed); }

std::int64_t RandomSource::between(std::int64_t low, std::int64_t high) {
    if (low > high)
        throw GenerationError("random draw between " + std::to_string(low) + " and " +
                              std::to_string(high) + ": the lower bound is above the upper one");
    // Unsigned subtraction gives the right distance even where high - low would overflow the
    // signed type.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // For the full 64-bit range, span + 1 would wrap to 0 and the modulo below would divide by
    // zero.
    if (span == std::numeric_limits<std::uint64_t>::max())
        return static_cast<std::int64_t>(engine_());
    // Rejection sampling: draws at or above the largest multiple of the range are thrown away,
    // so every value is equally likely.
    const std::uint64_t range = span + 1;
    // With a range of 10, the maximum 18446744073709551615 leaves remainder 5, so limit ends in
    // 610 and the top six values are redrawn.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % range;
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    // The unsigned sum wraps correctly for a negative low: -5 with remainder 3 gives -2.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + draw % range);
}

std::vector<std::int64_t> RandomSource::sample(std::int64_t n, std::int64_t k) {
    if (k < 0 || k > n)
        throw GenerationError("cannot draw " + std::to_string(k) + " distinct numbers from 1 to " +
                              std::to_string(n));
    // A partial Fisher-Yates shuffle: position i takes a draw from the numbers not yet taken.
    std::vector<std::int64_t> pool(static_cast<std::size_t>(n));
    std::iota(pool.begin(), pool.end(), 1);
    for (std::int64_t i = 0; i < k; ++i) {
        // Drawing from i upwards leaves earlier picks in place, which keeps the numbers distinct;
        // j may equal i.
        const auto j = static_cast<std::size_t>(between(i, n - 1));
        std::swap(pool[static_cast<std::size_t>(i)], pool[j]);
    }
    pool.resize(static_cast<std::size_t>(k));
    return pool;
}

}  // namespace sortiemill
