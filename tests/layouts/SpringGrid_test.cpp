// The spring embedder's grid: the vertices around each cell, ascending, whichever way they are
// gathered.
#include "bx/layouts/SpringGrid.h"
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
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

}  // namespace
}  // namespace bx::test
