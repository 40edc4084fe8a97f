/*
 * Checks the conversions that bring 64-bit integers and doubles into int range, and the reordering
 * of rectangle corners, at values where a plain cast or subtraction would overflow. Out-of-range
 * input saturates at INT_MIN or INT_MAX, and NaN becomes 0.
 */
#include "bx/geometry/IntGeometry.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

namespace {

struct Box {
    int left, top, right, bottom;
    friend bool operator==(const Box&, const Box&) = default;
};

TEST(IntGeometry, ClampKeepsValuesInsideAndSaturatesOutside)
{
    EXPECT_EQ(bx::clampToInt(0), 0);
    EXPECT_EQ(bx::clampToInt(-5), -5);
    EXPECT_EQ(bx::clampToInt(INT_MAX), INT_MAX);
    EXPECT_EQ(bx::clampToInt(std::int64_t{INT_MAX} + 1), INT_MAX);
    EXPECT_EQ(bx::clampToInt(std::int64_t{INT_MIN} - 1), INT_MIN);
    EXPECT_EQ(bx::clampToInt(std::numeric_limits<std::int64_t>::min()), INT_MIN);
}

TEST(IntGeometry, TruncationGoesTowardZeroWithOneNaNRule)
{
    // The last row lies just under INT_MAX (2147483647), so it must lose its fraction and not
    // saturate.
    const struct {
        double value;
        int expected;
    } cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {1e300, INT_MAX},
        {-1e300, INT_MIN},
        {std::numeric_limits<double>::infinity(), INT_MAX},
        {-std::numeric_limits<double>::infinity(), INT_MIN},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {2147483646.5, 2147483646},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bx::truncToInt(c.value), c.expected) << c.value;
}

TEST(IntGeometry, NormalizedOrdersTheCornersOfAnyRectangle)
{
    EXPECT_EQ(bx::normalized(Box{10, 20, 0, 5}), (Box{0, 5, 10, 20}));
    EXPECT_EQ(bx::normalized(Box{0, 20, 10, 5}), (Box{0, 5, 10, 20}));
    // The width of this rectangle would not fit in an int.
    EXPECT_EQ(bx::normalized(Box{INT_MAX, 0, INT_MIN, 0}), (Box{INT_MIN, 0, INT_MAX, 0}));
    // Compiles only if normalized works in a constant expression.
    static_assert(bx::normalized(Box{1, 1, 0, 0}) == Box{0, 0, 1, 1});
}

}  // namespace
