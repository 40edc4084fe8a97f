// Automatic fading, flips and rotations.
#include <gtest/gtest.h>

#include <climits>

#include "tests/support/GraphViewTestWorld.h"

namespace bx::test {
namespace {

// a - b - c - d - e (edges a->b, b->c, c->d, d->e) and a second component f -> g.
class FadingPath : public ::testing::Test {
protected:
    explicit FadingPath(ViewSchemaChoice choice = {}) : w(choice) {}
    void SetUp() override
    {
        // Neighbours stand 100 apart, and links[i] joins path[i] to path[i + 1], so an index
        // difference is a distance in edges.
        for (int i = 0; i < 5; ++i)
            path[i] = w.addVertex(100 * i, 0);
        for (int i = 0; i < 4; ++i)
            links[i] = w.addEdge(path[i], path[i + 1]);
        f = w.addVertex(0, 300);
        g = w.addVertex(100, 300);
        fg = w.addEdge(f, g);
        w.sync();
    }
    // With add left false the call passes a plain selection; the tests with two selected vertices
    // pass true for the second one. The vertex must already have an entry in the view, hence the
    // sync at the end of SetUp().
    void select(Vertex* v, bool add = false) { w.view->selectVertex(w.view->findVertexEntry(v), add); }
    void fade(std::uint64_t depth)
    {
        // The depth is set before the sync, so the values the tests read come from a
        // synchronisation under the new depth.
        w.view->setFadingDepth(depth);
        w.view->syncWithGraph();
    }

    GraphViewTestWorld w;
    Vertex* path[5] = {};
    Edge* links[4] = {};
    Vertex *f = nullptr, *g = nullptr;
    Edge* fg = nullptr;
};

TEST_F(FadingPath, DepthSevenAlongAPathAndAnotherComponent)
{
    select(path[0]);
    fade(7);
    // A vertex d edges away lies at level 2d, the edge leading to it at level 2d - 1, and the
    // value is 100 * level / 7 rounded down and capped at 100. So c (level 4) gets 400 / 7 = 57,
    // links[1] (level 3) gets 42, and e (level 8) would pass 100 and stays there.
    const int vertexFading[] = {0, 28, 57, 85, 100};
    const int edgeFading[] = {14, 42, 71, 100};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(w.fading(path[i]), vertexFading[i]) << i;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(w.fading(links[i]), edgeFading[i]) << i;
    // Elements that no selected vertex reaches get one more than the maximum, which tells them
    // apart from those that are merely far away.
    EXPECT_EQ(w.fading(f), 101);
    EXPECT_EQ(w.fading(g), 101);
    EXPECT_EQ(w.fading(fg), 101);
}

TEST_F(FadingPath, TwoSelectionsGiveTheSmallerValue)
{
    select(path[0]);
    select(path[4], true);
    fade(7);
    // b is one edge from a and three from e, so the choice is between 28 and 85. d reaches its 28
    // from e against the direction of d->e, so distance ignores edge directions.
    EXPECT_EQ(w.fading(path[1]), 28);
    EXPECT_EQ(w.fading(path[2]), 57);
    EXPECT_EQ(w.fading(path[3]), 28);
    EXPECT_EQ(w.fading(links[3]), 14);
    EXPECT_EQ(w.fading(links[1]), 42);
}

TEST_F(FadingPath, AnEdgeBetweenTwoSelectedVerticesIsNotFaded)
{
    select(path[1]);
    select(path[2], true);
    fade(7);
    // Both ends are selected, so the edge takes 0 instead of the 14 that one selected end would
    // give it; links[0] has one such end and does get 14.
    EXPECT_EQ(w.fading(links[1]), 0);
    EXPECT_EQ(w.fading(links[0]), 14);
}

TEST_F(FadingPath, DepthTable)
{
    struct Case {
        std::uint64_t depth;
        int maximum;
        int neighbourEdge, neighbour, far, otherComponent;
    };
    // In the last row the maximum 50 scales the same levels: 50 / 7 gives 7, 100 / 7 gives 14,
    // level 8 is capped at 50, and the other component gets 50 + 1. Depth 0 is the row where that
    // extra one is missing.
    const Case cases[] = {
        {1, 100, 100, 100, 100, 101},  // every level from 1 on gives the maximum
        {0, 100, 100, 100, 100, 100},  // nothing spreads: every unselected element has the maximum
        {7, 50, 7, 14, 50, 51},
    };
    for (const Case& c : cases) {
        // The maximum is a plain field, so it is set before fade(), whose sync works out the
        // values.
        w.view->fadingMaximum = c.maximum;
        select(path[0]);
        fade(c.depth);
        EXPECT_EQ(w.fading(links[0]), c.neighbourEdge) << c.depth;
        EXPECT_EQ(w.fading(path[1]), c.neighbour) << c.depth;
        EXPECT_EQ(w.fading(path[4]), c.far) << c.depth;
        EXPECT_EQ(w.fading(f), c.otherComponent) << c.depth;
    }
}

TEST_F(FadingPath, NothingSelectedMeansNothingFades)
{
    select(path[0]);
    fade(7);
    // Without a selection there is no distance to measure. The result must be 0 everywhere, the
    // other component included, and not the value for unreachable elements.
    w.view->clearVertexSelection();
    w.view->syncWithGraph();
    for (Vertex* v : path)
        EXPECT_EQ(w.fading(v), 0);
    EXPECT_EQ(w.fading(fg), 0);
}

TEST_F(FadingPath, TurningFadingOffResetsTheValuesItWrote)
{
    select(path[0]);
    fade(7);
    // Makes sure there is a value to reset; otherwise the zeros below would prove nothing.
    ASSERT_EQ(w.fading(path[4]), 100);
    // No sync follows: switching off must itself clear what the view wrote.
    w.view->setFadingDepth(GraphView::fadingOff);
    EXPECT_EQ(w.fading(path[4]), 0);
    EXPECT_EQ(w.fading(fg), 0);
    // Values the view did not write (from a file, say) stay while fading is off.
    w.values(path[2])->get<Fading>().setValue(40);
    // Fading is off already, so this second call and the sync after it must leave the 40 alone.
    w.view->setFadingDepth(GraphView::fadingOff);
    w.view->syncWithGraph();
    EXPECT_EQ(w.fading(path[2]), 40);
}

class EdgesWithoutFading : public FadingPath {
protected:
    EdgesWithoutFading() : FadingPath(ViewSchemaChoice{true, true, false}) {}
};

TEST_F(EdgesWithoutFading, VerticesStillFadeByDistance)
{
    // b at level 2 and d at level 6 have the same values as with the full schema: edges still
    // count as steps though they have nowhere to keep a value.
    select(path[0]);
    EXPECT_NO_THROW(fade(7));
    EXPECT_EQ(w.fading(path[1]), 28);
    EXPECT_EQ(w.fading(path[3]), 85);
    EXPECT_EQ(w.fading(f), 101);
}

class VerticesWithoutFading : public FadingPath {
protected:
    VerticesWithoutFading() : FadingPath(ViewSchemaChoice{true, false, true}) {}
};

TEST_F(VerticesWithoutFading, EdgesStillFadeByDistance)
{
    select(path[0]);
    EXPECT_NO_THROW(fade(7));
    // The counterpart for edges: links[2] is at level 5, so 500 / 7 gives 71, though the vertices
    // on the way store no fading.
    EXPECT_EQ(w.fading(links[0]), 14);
    EXPECT_EQ(w.fading(links[2]), 71);
    EXPECT_EQ(w.fading(fg), 101);
}

// ---------------------------------------------------------------- flips and rotations

class Turns : public ::testing::Test {
protected:
    // Appends to `vertices`, so a test that places points twice has to clear the list in between.
    void place(std::initializer_list<Point> points)
    {
        for (Point p : points)
            vertices.push_back(w.addVertex(p.x, p.y));
        w.sync();
    }
    // The order is that of placing, not the drawing order, so results can be compared with the
    // points given to place().
    std::vector<Point> positions() const
    {
        std::vector<Point> result;
        for (Vertex* v : vertices)
            result.push_back(w.at(v));
        return result;
    }

    GraphViewTestWorld w;
    std::vector<Vertex*> vertices;
};

TEST_F(Turns, FlipsMirrorWithinTheBox)
{
    place({{100, 100}, {300, 100}, {300, 200}});
    EXPECT_TRUE(w.view->flipHorizontal());
    // Each x becomes 100 + 300 - x while y stays; the vertical flip then maps y to 100 + 200 - y.
    EXPECT_EQ(positions(), (std::vector<Point>{{300, 100}, {100, 100}, {100, 200}}));
    EXPECT_TRUE(w.view->flipVertical());
    EXPECT_EQ(positions(), (std::vector<Point>{{300, 200}, {100, 200}, {100, 100}}));
}

TEST_F(Turns, FlipsOfAFlatBoxReportFalseAndChangeNothing)
{
    place({{100, 100}, {100, 300}});
    // All x are equal, so the box has no width to mirror in; its height of 200 still lets the
    // vertical flip swap the two points.
    EXPECT_FALSE(w.view->flipHorizontal());
    EXPECT_TRUE(w.view->flipVertical());
    EXPECT_EQ(positions(), (std::vector<Point>{{100, 300}, {100, 100}}));
}

TEST_F(Turns, ASingleVertexNeitherFlipsNorTurns)
{
    place({{5, 6}});
    EXPECT_FALSE(w.view->flipHorizontal());
    EXPECT_FALSE(w.view->flipVertical());
    EXPECT_FALSE(w.view->rotate(1.5707964f));
    EXPECT_EQ(positions(), (std::vector<Point>{{5, 6}}));
}

TEST_F(Turns, RightQuarterTurnKeepsTheTopLeftCorner)
{
    place({{100, 100}, {300, 100}, {300, 200}});
    EXPECT_TRUE(w.view->rotate(1.5707964f));
    // The turn maps (x, y) to (-y, x), which gives (-100, 100), (-100, 300), (-200, 300). Adding
    // 300 to x brings the smallest coordinates back to (100, 100).
    EXPECT_EQ(positions(), (std::vector<Point>{{200, 100}, {200, 300}, {100, 300}}));
}

TEST_F(Turns, LeftQuarterTurnKeepsTheTopLeftCorner)
{
    place({{100, 100}, {300, 100}, {300, 200}});
    EXPECT_TRUE(w.view->rotate(-1.5707964f));
    // Here (x, y) goes to (y, -x), so the smallest y is -300 and adding 400 restores the top at
    // 100.
    EXPECT_EQ(positions(), (std::vector<Point>{{100, 300}, {100, 100}, {200, 100}}));
}

TEST_F(Turns, FourRightTurnsGiveTheIdentity)
{
    place({{100, 100}, {300, 100}, {300, 200}});
    const std::vector<Point> start = positions();
    // The box changes between 200 x 100 and 100 x 200 on the way. The exact comparison below also
    // shows that rounding does not add up over the turns.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(w.view->rotate(1.5707964f));
    EXPECT_EQ(positions(), start);
}

TEST_F(Turns, RotateAboutAPointPutsTheSmallestCoordinatesAtTheGivenCorner)
{
    struct Case {
        float angle;
        int cx, cy, left, top;
        std::vector<Point> expected;
    };
    const Case cases[] = {
        {1.5707964f, 200, 150, 10, 20, {{110, 20}, {110, 220}, {10, 220}}},
        {1.5707964f, 0, 0, 100, 100, {{200, 100}, {200, 300}, {100, 300}}},  // the centre does not matter
        {0.0f, 0, 0, -50, 7, {{-50, 7}, {150, 7}, {150, 107}}},              // a pure move
    };
    for (const Case& c : cases) {
        place({{100, 100}, {300, 100}, {300, 200}});
        EXPECT_TRUE(w.view->rotateAbout(c.angle, c.cx, c.cy, c.left, c.top));
        EXPECT_EQ(positions(), c.expected) << c.left << ", " << c.top;
        // The graph and the list must be empty before the next row, or place() would add three
        // more points to the old ones and positions() would ask for removed vertices.
        for (Vertex* v : vertices)
            w.graph->removeVertex(v);
        w.sync();
        vertices.clear();
    }
}

TEST_F(Turns, ExtremeCoordinatesStayInRange)
{
    place({{INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {0, 0}});
    EXPECT_TRUE(w.view->flipHorizontal());
    // The mirror image is INT_MIN + INT_MAX - x, that is -1 - x, so 0 lands on -1. The width of
    // this box does not fit into an int.
    EXPECT_EQ(positions()[0].x, INT_MAX);
    EXPECT_EQ(positions()[1].x, INT_MIN);
    EXPECT_EQ(positions()[2].x, -1);
    EXPECT_TRUE(w.view->rotate(1.5707964f));
    EXPECT_TRUE(w.view->rotate(0.3f));
    w.view->moveSelection(INT_MAX, INT_MAX);  // nothing selected: nothing moves
}

}  // namespace
}  // namespace bx::test
