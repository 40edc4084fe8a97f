/*
 * Checks a small deterministic number generator: its first ten values against a fixed list, its
 * return to the start after a reset, and its jump ahead against plain stepping from the same seed.
 */
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Random, FollowsTheUnseededCRuntimeSequence)
{
    bx::Random random;
    const int expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    for (int value : expected)
        EXPECT_EQ(random.next(), value);
}

TEST(Random, ResetStartsTheSequenceAgain)
{
    bx::Random random;
    const int first = random.next();
    random.next();
    random.reset();
    EXPECT_EQ(random.next(), first);
}

TEST(Random, JumpingAheadMeetsTheStepByStepSequence)
{
    // Distances with single and many bits, and past the 2^32 period.
    const std::uint64_t distances[] = {0, 1, 2, 3, 16, 1000, 65535, 1234567, (std::uint64_t{1} << 32) + 5};
    for (std::uint64_t distance : distances) {
        bx::Random stepped, jumped;
        stepped.reset(12345);
        jumped.reset(12345);
        // The sequence repeats after 2^32 steps, so walking the remainder is enough: 2^32 + 5
        // costs 5 steps here, while discard still gets the full distance.
        const std::uint64_t steps = distance % (std::uint64_t{1} << 32);
        for (std::uint64_t k = 0; k < steps; ++k)
            stepped.next();
        jumped.discard(distance);
        EXPECT_EQ(jumped.state(), stepped.state()) << distance;
        EXPECT_EQ(jumped.next(), stepped.next()) << distance;
    }
}

}  // namespace
