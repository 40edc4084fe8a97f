// The spring embedder's grid: the vertices around each cell, ascending, whichever way they are
// gathered.
#include "bx/layouts/SpringGrid.h"
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace bx::test {
namespace {

TEST(SpringGrid, AroundListsTheVerticesOfTouchingCellsAscending)
{
    // Few vertices over a wide plane leave the lists far apart in index (merged); many in a small
    // one bring them close (marked in a bit set); negative coordinates use cells below zero.
    struct Shape {
        std::size_t n;
        int side;
    };
    for (const Shape shape : {Shape{3000, 20000}, Shape{3000, 2000}, Shape{50, 300}}) {
        Random random;
        random.reset(static_cast<std::uint32_t>(shape.side));
        std::vector<int> x, y;
        for (std::size_t i = 0; i < shape.n; ++i) {
            x.push_back((random.next() * 32768 + random.next()) % shape.side - shape.side / 2);
            y.push_back((random.next() * 32768 + random.next()) % shape.side - shape.side / 2);
        }
        const std::int64_t size = 195;
        SpringGrid grid;
        grid.build(x, y, size);
        auto cellOf = [&](int v) { return v >= 0 ? v / size : -((-v + size - 1) / size); };
        std::vector<std::uint32_t> out, scratch;
        std::vector<std::uint64_t> bits;
        for (std::uint32_t v = 0; v < shape.n; ++v) {
            grid.around(grid.cellOf(v), out, scratch, bits);
            std::vector<std::uint32_t> expected;
            for (std::uint32_t j = 0; j < shape.n; ++j)
                if (std::abs(cellOf(x[j]) - cellOf(x[v])) <= 1 && std::abs(cellOf(y[j]) - cellOf(y[v])) <= 1)
                    expected.push_back(j);
            ASSERT_EQ(out, expected) << shape.n << " " << shape.side << " vertex " << v;
            EXPECT_EQ(grid.aroundCount(grid.cellOf(v)), expected.size());
        }
    }
}

TEST(SpringGrid, CellsRoundDownAtEveryScale)
{
    // Positions on, beside and between cell bounds, and at the ends of the int range: a vertex's
    // neighbours are those whose cells, floor(p / size), differ by at most one on each axis.
    for (const std::int64_t size :
         {std::int64_t{1}, std::int64_t{3}, std::int64_t{195}, std::int64_t{65536} + 7, std::int64_t{3} * INT_MAX}) {
        std::vector<int> x, y;
        for (const std::int64_t base : {std::int64_t{INT_MIN}, std::int64_t{-2} * size, -size, std::int64_t{0}, size,
                                        std::int64_t{2} * size, std::int64_t{INT_MAX}})
            for (std::int64_t d = -2; d <= 2; ++d) {
                const std::int64_t p = std::clamp<std::int64_t>(base + d, INT_MIN, INT_MAX);
                x.push_back(static_cast<int>(p));
                y.push_back(static_cast<int>(std::clamp<std::int64_t>(-p + d, INT_MIN, INT_MAX)));
            }
        auto cellOf = [&](std::int64_t p) { return p >= 0 ? p / size : -((-p + size - 1) / size); };
        SpringGrid grid;
        grid.build(x, y, size);
        std::vector<std::uint32_t> out, scratch;
        std::vector<std::uint64_t> bits;
        for (std::uint32_t v = 0; v < x.size(); ++v) {
            grid.around(grid.cellOf(v), out, scratch, bits);
            std::vector<std::uint32_t> expected;
            for (std::uint32_t j = 0; j < x.size(); ++j)
                if (std::abs(cellOf(x[j]) - cellOf(x[v])) <= 1 && std::abs(cellOf(y[j]) - cellOf(y[v])) <= 1)
                    expected.push_back(j);
            ASSERT_EQ(out, expected) << "size " << size << " vertex " << v << " at " << x[v] << ", " << y[v];
        }
    }
}

}  // namespace
}  // namespace bx::test
