/*
 * Pins the default-constructed generator to ten fixed values in order, and checks that reset after
 * two draws brings back the first one.
 */
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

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

}  // namespace
