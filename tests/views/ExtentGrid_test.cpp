// The grid over drawn shapes: a query finds exactly the items whose shapes meet the area, each once
// and in ascending order, for boxes, long lines, items changed since the build and unbounded ones.
#include "bx/views/ExtentGrid.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "bx/model/support/Random.h"

namespace {

using bx::ExtentGrid;
using bx::Point;
using bx::Rect;

// Boxes of every size and lines with a reach, across a drawing of 4000 x 3000.
std::vector<ExtentGrid::Shape> makeShapes(bx::Random& random, int count)
{
    std::vector<ExtentGrid::Shape> shapes;
    for (int i = 0; i < count; ++i) {
        ExtentGrid::Shape shape;
        const Point a(random.next() % 4000, random.next() % 3000);
        if (i % 3 == 0) {
            const Point b(random.next() % 4000, random.next() % 3000);
            shape.from = a;
            shape.to = b;
            shape.reach = i % 2 == 0 ? 3 + random.next() % 30 : -1;
            const int r = std::max(shape.reach, 0);
            shape.extent = Rect(std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r + 1,
                                std::max(a.y, b.y) + r + 1);
        } else {
            const int w = i % 50 == 0 ? 2500 : 1 + random.next() % 80;
            shape.extent = Rect(a.x, a.y, a.x + w, a.y + 1 + random.next() % 40);
        }
        shapes.push_back(shape);
    }
    shapes[7].extent = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);  // cannot be bounded
    return shapes;
}

std::vector<std::uint32_t> everyMeeting(const std::vector<ExtentGrid::Shape>& shapes, const Rect& area)
{
    std::vector<std::uint32_t> found;
    for (std::uint32_t i = 0; i < shapes.size(); ++i)
        if (ExtentGrid::meets(shapes[i], area))
            found.push_back(i);
    return found;
}

TEST(ExtentGrid, AQueryFindsExactlyTheShapesMeetingTheArea)
{
    bx::Random random;
    std::vector<ExtentGrid::Shape> shapes = makeShapes(random, 3000);
    ExtentGrid grid;
    grid.build(shapes);
    std::vector<std::uint32_t> found;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        for (int q = 0; q < 150; ++q) {
            const int x = random.next() % 4400 - 200, y = random.next() % 3400 - 200;
            const Rect area(x, y, x + 1 + random.next() % (q % 10 == 0 ? 3000 : 300), y + 1 + random.next() % 200);
            grid.query(area, shapes, found);
            ASSERT_EQ(found, everyMeeting(shapes, area)) << x << "," << y << "," << area.right << "," << area.bottom;
        }
        // Small areas just within the reach of a line, where a cell the line itself misses may be.
        for (std::uint32_t i = 0; i < shapes.size(); ++i) {
            const ExtentGrid::Shape& line = shapes[i];
            if (line.reach < 0)
                continue;
            const double t = (random.next() % 1000) / 1000.0;
            const int x = line.from.x + static_cast<int>(t * (line.to.x - line.from.x)) + line.reach;
            const int y = line.from.y + static_cast<int>(t * (line.to.y - line.from.y)) - line.reach;
            const Rect area(x, y, x + 1, y + 1);
            grid.query(area, shapes, found);
            ASSERT_EQ(found, everyMeeting(shapes, area)) << x << "," << y;
        }
        // Some items move; the grid learns of it through markChanged only.
        for (int i = 0; i < 200; ++i) {
            const std::uint32_t item = static_cast<std::uint32_t>(random.next() % shapes.size());
            ExtentGrid::Shape& shape = shapes[item];
            const int dx = random.next() % 2000 - 1000, dy = random.next() % 1000 - 500;
            if (shape.extent.left == INT_MIN)
                continue;
            shape.extent =
                Rect(shape.extent.left + dx, shape.extent.top + dy, shape.extent.right + dx, shape.extent.bottom + dy);
            shape.from = Point(shape.from.x + dx, shape.from.y + dy);
            shape.to = Point(shape.to.x + dx, shape.to.y + dy);
            grid.markChanged(item);
        }
    }
}

// Items unbounded across (labels not yet measured) are found in every column of their rows, also
// far above and below the bounded items, and after they are measured and marked changed.
TEST(ExtentGrid, ItemsAcrossTheirRowsAreFoundInEveryColumnOfThem)
{
    bx::Random random;
    std::vector<ExtentGrid::Shape> shapes = makeShapes(random, 2000);
    for (int i = 0; i < 400; ++i) {
        const int y = i % 40 == 0 ? -6000 + i : (i % 40 == 1 ? 9000 + i : random.next() % 3000);
        const int x = random.next() % 4000;
        ExtentGrid::Shape shape;
        shape.from = shape.to = Point(x, y);
        const int h = 1 + random.next() % 30;
        switch (i % 3) {
        case 0: shape.extent = Rect(INT_MIN, y, INT_MAX, y + h); break;
        case 1: shape.extent = Rect(INT_MIN, y, x, y + h); break;
        default: shape.extent = Rect(x, y, INT_MAX, y + h);
        }
        shapes.push_back(shape);
    }
    const auto check = [&](ExtentGrid& grid) {
        std::vector<std::uint32_t> found;
        for (int q = 0; q < 300; ++q) {
            const int x = random.next() % 4400 - 200, y = random.next() % 16000 - 7000;
            const Rect area(x, y, x + 1 + random.next() % 500, y + 1 + random.next() % 200);
            grid.query(area, shapes, found);
            ASSERT_EQ(found, everyMeeting(shapes, area)) << x << "," << y << "," << area.right << "," << area.bottom;
        }
    };
    ExtentGrid grid;
    grid.build(shapes);
    check(grid);
    // Some are measured across, some bounded ones lose their width.
    for (std::uint32_t item = 0; item < shapes.size(); item += 7) {
        ExtentGrid::Shape& shape = shapes[item];
        if (shape.extent.left == INT_MIN && shape.extent.top == INT_MIN)
            continue;
        if (shape.extent.left == INT_MIN || shape.extent.right == INT_MAX)
            shape.extent = Rect(shape.from.x - 40, shape.extent.top, shape.from.x + 40, shape.extent.bottom);
        else if (shape.reach < 0)
            shape.extent = Rect(INT_MIN, shape.extent.top, INT_MAX, shape.extent.bottom);
        grid.markChanged(item);
    }
    check(grid);
    grid.build(shapes);
    check(grid);
}

TEST(ExtentGrid, ALineIsFoundOnlyNearItself)
{
    ExtentGrid::Shape line;
    line.from = Point(0, 0);
    line.to = Point(3000, 3000);
    line.reach = 10;
    line.extent = Rect(-10, -10, 3011, 3011);
    ExtentGrid::Shape box;
    box.extent = Rect(0, 0, 1, 1);
    const std::vector<ExtentGrid::Shape> shapes = {line, box};
    ExtentGrid grid;
    grid.build(shapes);
    std::vector<std::uint32_t> found;
    grid.query(Rect(1500, 1500, 1501, 1501), shapes, found);
    EXPECT_EQ(found, std::vector<std::uint32_t>{0});
    grid.query(Rect(2900, 100, 3000, 200), shapes, found);  // inside the box, far from the line
    EXPECT_TRUE(found.empty());
    grid.query(Rect(1520, 1500, 1530, 1501), shapes, found);  // its reach grown around the area meets it
    EXPECT_EQ(found, std::vector<std::uint32_t>{0});
}

}  // namespace
