/*
 * Pins down RandomSource and the static Random facade built on it: fixed output for a known seed,
 * repeatable draws, the limits of the int and float ranges, and queued forced values. Several
 * tests run two sources from one seed in step, so both must make the same draws in the same order
 * for the comparison to hold. The last test swaps the facade's shared source and has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/random/Random.h"

namespace platform {
namespace {

TEST(Random, MatchesThePublishedPcg32Sequence) {
    RandomSource source(42);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected) EXPECT_EQ(source.NextBits(), value);
}

TEST(Random, SameSeedGivesTheSameDraws) {
    RandomSource a(7);
    RandomSource b(7);
    RandomSource other(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const int drawn = a.Range(0, 1000);
        EXPECT_EQ(drawn, b.Range(0, 1000));
        // Two unrelated draws from 1000 values agree about once in 1000, so roughly 0.1 matches
        // are expected in 100 rounds and the bound of 90 leaves ample room.
        differences += drawn != other.Range(0, 1000);
    }
    EXPECT_GT(differences, 90);
    a.Seed(8);
    other.Seed(8);
    EXPECT_EQ(a.Value(), other.Value());
}

TEST(Random, IntRangeExcludesItsMaximum) {
    RandomSource source(1);
    std::map<int, int> seen;
    for (int i = 0; i < 2000; ++i) ++seen[source.Range(1, 20)];
    // The values 1 to 19 make 19 keys; at about 105 hits each in 2000 draws, none should be
    // missing.
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 19);
    EXPECT_EQ(source.Range(5, 5), 5);
    // An empty or reversed range yields its minimum.
    EXPECT_EQ(source.Range(5, 4), 5);
    EXPECT_EQ(source.Range(-3, -2), -3);
    for (int i = 0; i < 100; ++i) {
        // This span is 2^32 - 1, too wide for a signed int.
        const int wide = source.Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
    }
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    RandomSource source(3);
    float lowest = 10.f;
    float highest = -10.f;
    for (int i = 0; i < 5000; ++i) {
        const float drawn = source.Range(-2.5f, 2.5f);
        ASSERT_GE(drawn, -2.5f);
        ASSERT_LE(drawn, 2.5f);
        lowest = std::min(lowest, drawn);
        highest = std::max(highest, drawn);
        const float value = source.Value();
        ASSERT_GE(value, 0.f);
        ASSERT_LE(value, 1.f);
    }
    EXPECT_LT(lowest, -2.4f);
    EXPECT_GT(highest, 2.4f);
    EXPECT_EQ(source.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, ForcedValuesComeFirstInOrder) {
    RandomSource forced(9);
    RandomSource plain(9);
    forced.ForceInts({4, 17});
    forced.ForceFloats({0.25f, 6.f});
    EXPECT_EQ(forced.Range(1, 20), 4);
    EXPECT_EQ(forced.Range(1, 20), 17);
    EXPECT_EQ(forced.Value(), 0.25f);
    EXPECT_EQ(forced.Range(0.f, 6.f), 6.f);
    // Once used up, the generator goes on where it was: forcing did not draw from it.
    EXPECT_EQ(forced.Range(1, 20), plain.Range(1, 20));
    EXPECT_EQ(forced.Value(), plain.Value());
}

TEST(Random, FacadeUsesTheInstalledSource) {
    auto source = std::make_shared<RandomSource>(11);
    RandomSource twin(11);
    Random::Install(source);
    source->ForceInts({3});
    EXPECT_EQ(Random::Range(1, 20), 3);
    EXPECT_EQ(Random::Range(1, 20), twin.Range(1, 20));
    EXPECT_EQ(Random::Range(0.f, 1.f), twin.Range(0.f, 1.f));
    EXPECT_EQ(Random::Value(), twin.Value());
    // The installed source is static state that outlives this test, so it is replaced here;
    // installing null still leaves a usable source.
    Random::Install(nullptr);
    EXPECT_NE(Random::Source(), nullptr);
    EXPECT_NE(Random::Source(), source);
}

}  // namespace
}  // namespace platform
