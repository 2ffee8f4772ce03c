/*
 * Pins what callers may rely on from a seeded random source: a fixed seed gives fixed draws,
 * ranges include both ends, samples hold no repeats, and impossible requests throw
 * GenerationError. Each test builds its own source, so its draws depend on its seed and on the
 * calls made earlier in that test.
 */
#include "generator/random_source.h"

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

namespace sortiemill {
namespace {

// The draws of a fixed seed are pinned: a change here changes every reproducible mission.
TEST(RandomSource, FixedSeedGivesPinnedDraws) {
    RandomSource source(42);
    std::vector<std::int64_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(source.between(1, 100));
    EXPECT_EQ(draws, (std::vector<std::int64_t>{7, 25, 51, 63, 82, 29}));
    // A second source is needed because the six draws above have moved the first one on from its
    // seed.
    RandomSource other(42);
    EXPECT_EQ(other.sample(10, 4), (std::vector<std::int64_t>{7, 1, 5, 8}));
}

TEST(RandomSource, BoundsAreInclusiveAndEveryValueOccurs) {
    RandomSource source(7);
    std::set<std::int64_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const auto value = source.between(-2, 2);
        ASSERT_GE(value, -2);
        ASSERT_LE(value, 2);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<std::int64_t>{-2, -1, 0, 1, 2}));
    EXPECT_EQ(source.between(5, 5), 5);
    EXPECT_THROW(source.between(3, 2), GenerationError);
}

TEST(RandomSource, ChoiceCountsDuplicateEntriesTwice) {
    RandomSource source(3);
    const std::vector<std::string> items{"a", "b", "b"};
    int b = 0;
    for (int i = 0; i < 3000; ++i) b += source.choice(items) == "b";
    // Two of the three entries are "b", so about 2000 hits are expected, with a standard deviation
    // near 26; the margin of 200 leaves ample room.
    EXPECT_GT(b, 1800);
    EXPECT_LT(b, 2200);
    EXPECT_THROW(source.choice(std::vector<int>{}), GenerationError);
}

TEST(RandomSource, SampleGivesDistinctNumbersInRange) {
    RandomSource source(11);
    // k = 0 must give an empty result, and k = 6 uses up the whole range.
    for (std::int64_t k = 0; k <= 6; ++k) {
        auto drawn = source.sample(6, k);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(k));
        std::set<std::int64_t> distinct(drawn.begin(), drawn.end());
        EXPECT_EQ(distinct.size(), drawn.size());
        EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](auto v) { return v >= 1 && v <= 6; }));
    }
    EXPECT_THROW(source.sample(3, 4), GenerationError);
}

TEST(RandomSource, ReseedingRepeatsTheSequence) {
    RandomSource source(5);
    const auto first = source.between(0, 1'000'000);
    source.seed(5);
    EXPECT_EQ(source.between(0, 1'000'000), first);
}

}  // namespace
}  // namespace sortiemill
