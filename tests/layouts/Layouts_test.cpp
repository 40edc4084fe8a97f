// The layouts on a graph and its graph view: the level rule, the refusals, and the results
// that reach the vertices' X and Y.
#include "tests/support/LayoutTestWorld.h"

#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/SquareGridLayoutVisitor.h"
#include "bx/layouts/TreeLayout.h"
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

// Looks the property up by index; an index at or past the count means the list lacks it. That case
// and a null list both give -1, which no test here expects as a coordinate. The cast is unchecked,
// so sample must name a property stored as PrimitiveValue<int>.
int valueOf(ActualProperties* values, const Property& sample)
{
    if (!values || values->indexOf(sample) >= values->count())
        return -1;
    return static_cast<PropertyTemplate::PrimitiveValue<int>*>(values->getProperty(values->indexOf(sample)))->value();
}

// A level serves a layout only when it holds both X and Y, and the view level is preferred. A
// split pair is as unfit as no pair at all, because the layouts never combine X from one level
// with Y from the other.
TEST(Layout, LevelRule)
{
    struct Row {
        const char* name;
        Where where;
        bool applicable;
        bool atView;   // setPosition reaches the view-level values
        bool atGraph;  // ... or the graph-level ones
    };
    const Row rows[] = {
        {"view level", Where::view, true, true, false},
        {"graph level", Where::graph, true, false, true},
        {"both: view level wins", Where::both, true, true, false},
        {"neither", Where::none, false, false, false},
        {"X only at view, both at graph", Where::viewXOnlyGraphBoth, true, false, true},
        {"X at view, Y at graph", Where::viewXGraphY, false, false, false},
    };
    for (const Row& row : rows) {
        LayoutWorld world(row.where);
        Vertex* v = world.add();
        world.sync();
        ForceDirectedLayout layout(world.view.get());
        EXPECT_EQ(layout.isApplicable(), row.applicable) << row.name;
        layout.setPosition(v, 7, 8);
        // Both coordinates have to match, so a level that holds only one of them counts as not
        // reached.
        EXPECT_EQ(valueOf(world.viewValues(v), X()) == 7 && valueOf(world.viewValues(v), Y()) == 8, row.atView)
            << row.name;
        EXPECT_EQ(valueOf(&world.graphValues(v), X()) == 7 && valueOf(&world.graphValues(v), Y()) == 8, row.atGraph)
            << row.name;
        EXPECT_EQ(layout.getX(v), row.applicable ? 7 : 0) << row.name;
        // moveX returns the new X, here 7 + 5 = 12, or 0 when no level fits.
        EXPECT_EQ(layout.moveX(v, 5), row.applicable ? 12 : 0) << row.name;
    }
}

TEST(Layout, LookupOfAVertexWithoutEntryFails)
{
    LayoutWorld world;
    world.add();
    world.sync();
    Vertex* late = world.add();  // not synchronised: no view entry
    ForceDirectedLayout layout(world.view.get());
    // Reading and writing both throw, so a missing entry cannot be mistaken for the 0 that an
    // unfit layout returns.
    EXPECT_THROW(layout.getX(late), std::runtime_error);
    EXPECT_THROW(layout.setPosition(late, 1, 1), std::runtime_error);
}

using LayoutRun = std::function<void(GraphView*)>;

TEST(Layouts, RefuseGraphsWithoutTheirPropertiesAndChangeNothing)
{
    const LayoutRun tree = [](GraphView* view) { TreeLayout(view, 90, 80, 70).arrange(); };
    const LayoutRun radial = [](GraphView* view) { RadialLayout(view, 70, 0.9).arrange(); };
    const LayoutRun spring = [](GraphView* view) { ForceDirectedLayout(view).arrange(); };
    const std::string treeText =
        "TreeLayout requires that vertices have the following properties:\n\tX and Y at view or graph level,\n"
        "\t_I1, _I2 and _V1 system properties at graph level";
    const std::string radialText =
        "RadialLayout requires that vertices have the following properties:\n\tX and Y at view or graph level,\n"
        "\t_I1, _I2, _R1, _R2 and _V1 system properties at graph level";
    struct Row {
        const char* name;
        Where where;
        bool workingValues;
        LayoutRun run;
        std::string message;
    };
    // Each tree or radial row breaks one of the two requirements, and the message names both
    // whichever it is. The force-directed layout needs no working values, so its message asks for
    // X and Y alone.
    const Row rows[] = {
        {"tree without working values", Where::view, false, tree, treeText},
        {"tree without X and Y", Where::none, true, tree, treeText},
        {"tree with X and Y split", Where::viewXGraphY, true, tree, treeText},
        {"radial without working values", Where::graph, false, radial, radialText},
        {"radial without X and Y", Where::none, true, radial, radialText},
        {"force-directed without X and Y", Where::viewXGraphY, true, spring,
         "ForceDirectedLayout requires the following vertex properties:\n\tX, Y"},
    };
    for (const Row& row : rows) {
        LayoutWorld world(row.where, row.workingValues);
        auto v = world.add(2);
        world.connect(v[0], v[1]);
        world.sync();
        // Away from the margin of 50, so that a layout which moved vertices before refusing would
        // show in the comparison below.
        world.place(v[0], 300, 300);
        const auto before = world.positions();
        try {
            row.run(world.view.get());
            ADD_FAILURE() << row.name << ": no error";
        } catch (const std::runtime_error& error) {
            // One side is a std::string, so the texts are compared and not the pointers.
            EXPECT_EQ(error.what(), row.message) << row.name;
        }
        EXPECT_EQ(world.positions(), before) << row.name;
    }
}

TEST(Layouts, EmptyGraphIsLeftAlone)
{
    LayoutWorld world(Where::none, false);  // not even fit: an empty graph is not looked at
    world.sync();
    EXPECT_NO_THROW(TreeLayout(world.view.get(), 90, 80, 70).arrange());
    EXPECT_NO_THROW(RadialLayout(world.view.get(), 70, 0.9).arrange());
    EXPECT_NO_THROW(ForceDirectedLayout(world.view.get()).arrange());
}

TEST(TreeLayout, RefusesCyclesAndVerticesWithTwoParents)
{
    struct Row {
        const char* name;
        std::vector<std::pair<int, int>> edges;
    };
    // In the directed cycle every vertex has exactly one parent, so counting parents is not enough
    // to find it; it shows in the lack of a root. With two parents there is no cycle, but vertex 2
    // has two incoming edges. The self-loop gives vertex 1 itself as a second parent.
    const Row rows[] = {
        {"directed cycle", {{0, 1}, {1, 2}, {2, 0}}},
        {"two parents", {{0, 2}, {1, 2}}},
        {"self-loop", {{0, 1}, {1, 1}}},
    };
    for (const Row& row : rows) {
        LayoutWorld world;
        auto v = world.add(3);
        for (auto [a, b] : row.edges)
            world.connect(v[static_cast<std::size_t>(a)], v[static_cast<std::size_t>(b)]);
        world.sync();
        const auto before = world.positions();
        try {
            TreeLayout(world.view.get(), 90, 80, 70).arrange();
            ADD_FAILURE() << row.name;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "TreeLayout error: Graph is not a tree") << row.name;
        }
        // The tree check must be complete before the first coordinate is written.
        EXPECT_EQ(world.positions(), before) << row.name;
    }
}

// With the settings 90, 80 and 70, the leaves stand 90 below the root (50 + 90 = 140), and
// neighbouring leaves are 80 plus one vertex width apart. If the width were 20, the leaves would
// be at X 50 and 150 and the root halfway at 100.
TEST(TreeLayout, RootWithTwoLeavesAtDefaultSettings)
{
    LayoutWorld world;
    auto v = world.add(3);
    // Vertex 2 is connected first but placed further right below, so the result shows that the
    // previous X orders the children and not the order of the edges.
    world.connect(v[0], v[2]);
    world.connect(v[0], v[1]);
    world.sync();
    world.place(v[1], 10, 0);  // leaf 1 left of leaf 2
    world.place(v[2], 20, 0);
    TreeLayout(world.view.get(), 90, 80, 70).arrange();
    // The width is read from the world rather than written as a number, so the expected positions
    // follow whatever size the vertices have.
    const int w = world.width(v[1]);
    EXPECT_EQ(world.at(v[1]), (Point{50, 140}));
    EXPECT_EQ(world.at(v[2]), (Point{50 + 80 + w, 140}));
    EXPECT_EQ(world.at(v[0]), (Point{50 + (80 + w) / 2, 50}));
    // Working values: preliminary x and modifier kept, the visited mark cleared.
    EXPECT_EQ(world.graphValues(v[2]).get<_I1>().value(), 80 + w);
    EXPECT_EQ(world.graphValues(v[0]).get<_I2>().value(), 0);
    EXPECT_FALSE(world.graphValues(v[0]).get<_V1>().value());
}

TEST(TreeLayout, KeepsTheLeftToRightOrderOfXForRootsAndChildren)
{
    LayoutWorld world;
    auto v = world.add(6);
    // Tree 0 -> 1, 2, 3 and isolated 4, 5.
    for (int c = 1; c <= 3; ++c)
        world.connect(v[0], v[static_cast<std::size_t>(c)]);
    world.sync();
    // The children's X run against their numbers, giving the order 3, 2, 1. They are also smaller
    // than the 100 of vertex 5, yet the tree must come after it: a tree is ranked by the X of its
    // root, 500, and not by its leftmost member.
    const int oldX[] = {500, 30, 20, 10, 900, 100};
    for (std::size_t i = 0; i < 6; ++i)
        world.place(v[i], oldX[i], 0);
    TreeLayout layout(world.view.get(), 90, 80, 70);
    layout.arrange();
    EXPECT_LT(world.at(v[3]).x, world.at(v[2]).x);
    EXPECT_LT(world.at(v[2]).x, world.at(v[1]).x);
    // Roots by previous X: 5 (100), the tree (500), 4 (900); isolated ones on the top layer.
    EXPECT_EQ(world.at(v[5]), (Point{50, 50}));
    // The isolated vertex 5 is at 50 and the next tree starts 70 further right, which is the third
    // setting.
    EXPECT_EQ(world.at(v[3]).x, 120);
    EXPECT_EQ(world.at(v[4]).x, world.at(v[1]).x + 70);
    // The roots are left in the order in which they were laid out, not in the order of the graph.
    EXPECT_EQ(layout.getRoots(), (std::vector<Vertex*>{v[5], v[0], v[4]}));
}

TEST(TreeLayout, FailedMeasureChangesNothing)
{
    LayoutWorld world;
    auto v = world.add(2);
    world.connect(v[0], v[1]);
    world.sync();
    world.place(v[0], 300, 300);
    world.place(v[1], 400, 400);
    Vertex* late = world.add();  // a member the view has no entry for yet
    (void)late;
    // One vertex without a view entry fails the whole run. The error has to come up before any
    // result is written, or the two placed vertices would be left half arranged.
    EXPECT_THROW(TreeLayout(world.view.get(), 90, 80, 70).arrange(), std::runtime_error);
    EXPECT_EQ(world.at(v[0]), (Point{300, 300}));
    EXPECT_EQ(world.at(v[1]), (Point{400, 400}));
}

TEST(RadialLayout, SingleVertexLandsOnTheMargins)
{
    LayoutWorld world(Where::graph);
    Vertex* v = world.add();
    world.sync();
    world.place(v, 700, 800);
    RadialLayout layout(world.view.get(), 70, 0.9);
    layout.arrange();
    // The smallest X and Y of a drawing are moved to 50, so the previous position of a lone vertex
    // has no effect.
    EXPECT_EQ(world.at(v), (Point{50, 50}));
    // No centre was given, so arrange chose one and left it in the public list.
    EXPECT_EQ(layout.centers, (std::vector<Vertex*>{v}));
    EXPECT_EQ(currentComponentNumber.value(), 1);
}

// Centred on an end, the path has a single leaf that owns the full circle. Its middle direction is
// pi, so the whole path runs to the left of the centre in a straight line.
TEST(RadialLayout, GivenCentreAndWorkingValues)
{
    LayoutWorld world;
    auto v = world.add(4);  // path 0 - 1 - 2 - 3, centred on 3
    world.connect(v[0], v[1]);
    world.connect(v[1], v[2]);
    world.connect(v[2], v[3]);
    world.sync();
    RadialLayout layout(world.view.get(), 70, 0.9);
    layout.centers.push_back(v[3]);
    layout.arrange();
    // The ring steps are 70, 63 and 56, each 0.9 of the one before with the fraction dropped, and
    // their sum of 189 separates vertex 0 from the centre.
    EXPECT_EQ(world.at(v[3]), (Point{50 + 189, 50}));
    EXPECT_EQ(world.at(v[0]), (Point{50, 50}));
    // Vertex 0 is three edges away from the centre.
    EXPECT_EQ(world.graphValues(v[0]).get<_I2>().value(), 3);
    EXPECT_EQ(world.graphValues(v[3]).get<_I1>().value(), 1);
    EXPECT_DOUBLE_EQ(world.graphValues(v[1]).get<_R2>().value(), std::numbers::pi);
    // Unlike the tree layout with its root, the radial layout leaves this mark set when it is
    // done.
    EXPECT_TRUE(world.graphValues(v[2]).get<_V1>().value());
}

// Checks two inputs that plain arithmetic would turn into undefined conversions: a stored angle
// that is not a number, and ring steps that grow instead of shrinking.
TEST(RadialLayout, CentreWithNaNAngleAndDampingAboveOneStayDefined)
{
    LayoutWorld world;
    auto v = world.add(40);
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
        world.connect(v[i], v[i + 1]);
    world.sync();
    // Every vertex starts with NaN. The centre's angle is not written by the run, and 0 * cos(NaN)
    // is still NaN, so its position must not be derived from the stored angle.
    for (Vertex* vertex : v)
        world.graphValues(vertex).get<_R2>().setValue(std::numeric_limits<double>::quiet_NaN());
    // With a factor of 3 the step passes INT_MAX after sixteen multiplications, as 70 * 3^16 is
    // about 3.0e9, and the path has 39 steps.
    RadialLayout layout(world.view.get(), 70, 3.0);
    layout.centers.push_back(v[0]);
    layout.arrange();
    // The centre keeps its NaN angle but sits on the rings' origin, at the right end.
    EXPECT_TRUE(std::isnan(world.graphValues(v[0]).get<_R2>().value()));
    EXPECT_EQ(world.at(v[0]).y, 50);
    EXPECT_EQ(world.at(v[0]).x, std::numeric_limits<int>::max());  // clamped: the path is far too long
    // The far end is the leftmost vertex, so it still gets the margin although the centre's X had
    // to be clamped.
    EXPECT_EQ(world.at(v[39]).x, 50);
}

TEST(ForceDirectedLayout, RefusesSeparationBelowOneAndChangesNothing)
{
    LayoutWorld world;
    auto v = world.add(2);
    world.sync();
    world.place(v[0], 100, 100);
    world.place(v[1], 100, 100);
    ForceDirectedLayout layout(world.view.get());
    // Zero is the nearest integer below the smallest separation that is accepted.
    layout.separation = 0;
    EXPECT_THROW(layout.arrange(), std::runtime_error);
    // A run that went ahead would have shifted the drawing to the margins of 50.
    EXPECT_EQ(world.at(v[0]), (Point{100, 100}));
}

TEST(ForceDirectedLayout, ArrangesAtGraphLevel)
{
    LayoutWorld world(Where::graph);
    auto v = world.add(3);
    world.connect(v[0], v[1]);
    world.connect(v[1], v[2]);
    world.sync();
    world.place(v[0], 100, 100);
    world.place(v[1], 400, 100);
    world.place(v[2], 400, 500);
    ForceDirectedLayout layout(world.view.get());
    layout.arrange();
    // Starts above any coordinate expected here, so the first vertex replaces it.
    int minX = 1 << 30, minY = 1 << 30;
    for (Vertex* vertex : v) {
        minX = std::min(minX, world.graphValues(vertex).get<X>().value());
        minY = std::min(minY, world.graphValues(vertex).get<Y>().value());
    }
    EXPECT_EQ(minX, 50);
    EXPECT_EQ(minY, 50);
    const Point a = world.at(v[0]), b = world.at(v[1]);
    // The pair started 300 apart and its edge has to pull it together. The tolerance accepts 56.6
    // to 72.6, because the coordinates are whole numbers and the third vertex acts on the pair
    // too.
    EXPECT_NEAR(std::hypot(a.x - b.x, a.y - b.y), 64.6, 8.0);
}

TEST(ForceDirectedLayout, CoincidentPairDrawsFromTheSharedGenerator)
{
    LayoutWorld world;
    auto v = world.add(2);
    world.sync();
    world.place(v[0], 200, 200);
    world.place(v[1], 200, 200);
    // The generator is shared by the whole process. Without the reset, the draws would depend on
    // which tests ran earlier.
    Random::shared().reset();
    ForceDirectedLayout layout(world.view.get());
    // A single iteration keeps the result directly tied to the two draws.
    layout.maxIterations = 1;
    layout.arrange();
    // Offsets (-32, 4) from the draws 41 and 18467.
    EXPECT_EQ(world.at(v[0]), (Point{59, 50}));
    EXPECT_EQ(world.at(v[1]), (Point{50, 51}));
    // The third number of the sequence comes next, which shows that exactly two were used.
    EXPECT_EQ(Random::shared().next(), 6334);
}

TEST(SquareGridLayoutVisitor, FillsStacksOfColumnsTopToBottom)
{
    struct Row {
        std::size_t n;
        std::uint64_t rows, columns;
    };
    // For every n above 0 listed here, rows is the square root of n rounded down, and columns is n
    // / rows rounded up. For example, 7 gives 2 rows and 7 / 2 = 3.5, so 4 columns.
    const Row rows[] = {{0, 0, 0}, {1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {5, 2, 3}, {7, 2, 4}, {9, 3, 3}, {10, 3, 4}};
    for (const Row& row : rows) {
        LayoutWorld world;
        auto v = world.add(row.n);
        world.sync();
        // The constructor does the whole arrangement; there is no separate call to start it.
        SquareGridLayoutVisitor grid(world.graph, world.view.get(), 200, 200);
        EXPECT_EQ(grid.rowCount(), row.rows) << row.n;
        EXPECT_EQ(grid.columnCount(), row.columns) << row.n;
        for (std::size_t k = 0; k < row.n; ++k) {
            // A stack holds as many vertices as there are columns and is filled downwards before
            // the next one begins to its right. With n = 10 and 4 columns, vertex 9 is in stack 2
            // at place 1, so at (250, 150). For n = 0 the loop does not run, so nothing is divided
            // by 0 columns.
            const int stack = static_cast<int>(k / row.columns), place = static_cast<int>(k % row.columns);
            EXPECT_EQ(world.at(v[k]), (Point{100 * stack + 50, 100 * place + 50})) << row.n << " vertex " << k;
        }
    }
}

TEST(SquareGridLayoutVisitor, WritesEachCoordinateAtItsOwnLevel)
{
    // X only at view level, Y only at graph level: the view's setters place each one.
    LayoutWorld world(Where::viewXGraphY);
    auto v = world.add(3);
    world.sync();
    SquareGridLayoutVisitor grid(world.graph, world.view.get(), 200, 200);
    for (std::size_t k = 0; k < v.size(); ++k) {
        // Three vertices give 1 row and 3 columns, so they form one stack: X stays 50 while Y goes
        // 50, 150, 250.
        EXPECT_EQ(valueOf(world.viewValues(v[k]), X()), 50) << k;
        EXPECT_EQ(valueOf(&world.graphValues(v[k]), Y()), 50 + 100 * static_cast<int>(k)) << k;
    }
}

}  // namespace
}  // namespace bx::test
