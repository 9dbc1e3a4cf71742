/*
 * Checks seedRandom and randomBelow against the MT19937 outputs for seed 5489. The cases show that
 * each randomBelow call takes exactly one output and reduces it modulo its bound, and that the
 * same seed gives the same sequence again.
 */
#include <gtest/gtest.h>

#include "core/random.h"

namespace {

TEST(Random, SeedFiveFourEightNineMatchesTheReferenceSequence) {
    seedRandom(5489);
    // The published MT19937 outputs for the default seed; modulo 2^32 - 1
    // keeps every bit but the top one visible through randomBelow.
    const unsigned expected[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (unsigned value : expected) {
        EXPECT_EQ(static_cast<unsigned>(randomBelow(4294967295u)), value % 4294967295u);
    }
}

TEST(Random, TenThousandthOutputOfDefaultSeed) {
    seedRandom(5489);
    // Bound 2 still takes one full output for each call, so the next call reads the 10000th
    // output.
    for (int i = 0; i < 9999; ++i) {
        randomBelow(2);
    }
    EXPECT_EQ(static_cast<unsigned>(randomBelow(4294967295u)), 4123659995u);
}

TEST(Random, BelowOneIsZeroAndStillAdvances) {
    seedRandom(5489);
    // A bound of 1 can only give 0, but it still takes an output, so the next call gets the second
    // value of the sequence.
    EXPECT_EQ(randomBelow(1), 0);
    EXPECT_EQ(static_cast<unsigned>(randomBelow(4294967295u)), 581869302u);
}

TEST(Random, SameSeedSameSequence) {
    // Reseeding with 7 must replay the same twenty values.
    seedRandom(7);
    int first[20];
    for (int& value : first) {
        value = randomBelow(1000);
    }
    seedRandom(7);
    for (int value : first) {
        EXPECT_EQ(randomBelow(1000), value);
    }
}

} // namespace
