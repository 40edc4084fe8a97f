// The radial rings on plain graphs: exact positions of small cases, the wedges, the centre
// choice against a search from every vertex, and ring radii that cannot overflow.
#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/RadialLayoutVisitor.h"
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>

namespace bx::test {
namespace {

using Settings = RadialLayoutVisitor::Settings;
using Edges = std::vector<LayoutGraph::EdgeEnds>;

// Joins vertices 0 to n - 1 in a line, with edge i between i and i + 1. The test is written as i +
// 1 < n because n - 1 would wrap around for n = 0; both 0 and 1 give no edges.
Edges path(std::uint32_t n)
{
    Edges edges;
    for (std::uint32_t i = 0; i + 1 < n; ++i)
        edges.push_back({i, i, i + 1});
    return edges;
}

// Four leaves get a quarter of the circle each and sit in the middle of their quarter, at pi/4,
// 3pi/4 and so on. 70 * cos(pi/4) is 49.5, cut to 49, so X runs from -49 to 49 around the centre.
// Moving the smallest to 50 adds 99, which puts the centre at 99 and the right-hand leaves at 148.
TEST(RadialLayoutVisitor, StarLeavesSitOnTheFirstRingInEdgeOrder)
{
    // The edges are numbered against the vertex order, so edge order decides the angles.
    const LayoutGraph graph(5, {{0, 0, 4}, {1, 0, 3}, {2, 2, 0}, {3, 0, 1}});
    RadialLayoutVisitor visitor(graph, Settings{70, 0.9});
    const std::uint32_t centers[] = {0};
    visitor.arrange(centers);
    const double pi = std::numbers::pi;
    // Edge 2 is stored from the leaf to the centre, so its direction must not matter either.
    const std::uint32_t byEdge[] = {4, 3, 2, 1};
    const std::int64_t expectedX[] = {148, 50, 50, 148};
    const std::int64_t expectedY[] = {148, 148, 50, 50};
    for (int k = 0; k < 4; ++k) {
        const std::uint32_t leaf = byEdge[k];
        EXPECT_DOUBLE_EQ(visitor.wedge()[leaf], pi / 2) << leaf;
        EXPECT_DOUBLE_EQ(visitor.angle()[leaf], pi / 4 + k * pi / 2) << leaf;
        EXPECT_EQ(visitor.x()[leaf], expectedX[k]) << leaf;
        EXPECT_EQ(visitor.y()[leaf], expectedY[k]) << leaf;
    }
    EXPECT_EQ(visitor.x()[0], 99);
    EXPECT_EQ(visitor.y()[0], 99);
    EXPECT_EQ(visitor.leaves()[0], 4);
    // The centre has no direction of its own. The flag tells a caller not to take its angle as a
    // result.
    EXPECT_FALSE(visitor.angleWritten()[0]);
}

TEST(RadialLayoutVisitor, WedgesFollowTheLeafCounts)
{
    // Centre 0 with children 1 (leaves 2, 3) and 4 (a leaf): 3 leaves share the circle.
    const LayoutGraph graph(5, {{0, 0, 1}, {1, 0, 4}, {2, 1, 2}, {3, 1, 3}});
    RadialLayoutVisitor visitor(graph, Settings{70, 0.9});
    const std::uint32_t centers[] = {0};
    visitor.arrange(centers);
    const double pi = std::numbers::pi;
    EXPECT_EQ(visitor.leaves(), (std::vector<int>{3, 2, 1, 1, 1}));
    EXPECT_EQ(visitor.depth(), (std::vector<int>{0, 1, 2, 2, 1}));
    // One leaf is worth 2pi/3, and an inner vertex gets the sum of its leaves: vertex 1 has two,
    // so 4pi/3.
    const double wedge[] = {2 * pi, 4 * pi / 3, 2 * pi / 3, 2 * pi / 3, 2 * pi / 3};
    // 1 takes [0, 4pi/3) and 4 the rest; 2 and 3 split the wedge of 1 from its start.
    const double angle[] = {0, 2 * pi / 3, pi / 3, pi, 5 * pi / 3};
    // Before the shift: (0, 0), (-34, 60), (66, 115), (-133, 0), (34, -60).
    const std::int64_t x[] = {183, 149, 249, 50, 217};
    // The shift adds 50 + 133 = 183 to X and 50 + 60 = 110 to Y. Vertex 1 has -34 and not -35
    // because the cosine of 2pi/3 falls just short of -0.5 in floating point and the fraction is
    // cut towards zero.
    const std::int64_t y[] = {110, 170, 225, 110, 50};
    for (std::uint32_t v = 0; v < 5; ++v) {
        EXPECT_DOUBLE_EQ(visitor.wedge()[v], wedge[v]) << v;
        // The first entry of angle is only a filler, since the centre's angle is not written.
        if (v > 0) {
            EXPECT_DOUBLE_EQ(visitor.angle()[v], angle[v]) << v;
        }
        EXPECT_EQ(visitor.x()[v], x[v]) << v;
        EXPECT_EQ(visitor.y()[v], y[v]) << v;
    }
}

TEST(RadialLayoutVisitor, PathFromAnEndShrinksItsRingSteps)
{
    // The steps are 70, 63, 56, 50 and 45. Each is cut to a whole number before the next factor of
    // 0.9 is applied; with the fractions carried along, the fourth would be 51 and the last
    // distance 285.
    const LayoutGraph graph(6, path(6));
    RadialLayoutVisitor visitor(graph, Settings{70, 0.9});
    const std::uint32_t centers[] = {0};
    visitor.arrange(centers);
    // Distances 70, 133, 189, 239, 284 to the left of the centre; the farthest lands on X = 50.
    const std::int64_t distance[] = {0, 70, 133, 189, 239, 284};
    for (std::uint32_t v = 0; v < 6; ++v) {
        EXPECT_EQ(visitor.x()[v], 50 + 284 - distance[v]) << v;
        EXPECT_EQ(visitor.y()[v], 50) << v;
        if (v > 0) {
            EXPECT_DOUBLE_EQ(visitor.wedge()[v], 2 * std::numbers::pi);
            EXPECT_DOUBLE_EQ(visitor.angle()[v], std::numbers::pi);
        }
    }
}

TEST(RadialLayoutVisitor, ComponentsStandTwiceTheMarginApart)
{
    // Component A: star 0 - 1, 0 - 2; component B: 3 - 4.
    const LayoutGraph graph(5, {{0, 0, 1}, {1, 0, 2}, {2, 3, 4}});
    // The leaves of A point to pi/2 and 3pi/2, so A is a vertical line with all X at 50. B points
    // to the left from its centre, so it takes X from 150 to 220. Each component is moved to the
    // top margin separately.
    RadialLayoutVisitor visitor(graph, Settings{70, 0.9});
    const std::uint32_t centers[] = {0, 3};
    visitor.arrange(centers);
    const auto& x = visitor.x();
    const std::int64_t rightOfA = std::max({x[0], x[1], x[2]});
    EXPECT_EQ(std::min({x[0], x[1], x[2]}), 50);
    EXPECT_EQ(std::min(x[3], x[4]), rightOfA + 100);
    EXPECT_EQ(std::min({visitor.y()[0], visitor.y()[1], visitor.y()[2]}), 50);
    EXPECT_EQ(std::min(visitor.y()[3], visitor.y()[4]), 50);
}

TEST(RadialLayoutVisitor, ChildWedgesFillTheirParentsWedge)
{
    Random random;
    // A fixed seed makes each run test the same trees.
    random.reset(9);
    for (int round = 0; round < 30; ++round) {
        const std::uint32_t n = 2 + random.next() % 200;
        Edges edges;
        // Every new vertex is attached to one with a lower number, so the graph is connected and
        // has no cycle.
        for (std::uint32_t v = 1; v < n; ++v)
            edges.push_back({v, static_cast<std::uint32_t>(random.next()) % v, v});
        const LayoutGraph graph(n, edges);
        RadialLayoutVisitor visitor(graph, Settings{70, 0.9});
        // The centre can be any vertex, so the neighbour with the lower number is not necessarily
        // the parent.
        const std::uint32_t centers[] = {static_cast<std::uint32_t>(random.next()) % n};
        visitor.arrange(centers);
        std::vector<double> sum(n, 0.0);
        const auto& depth = visitor.depth();
        for (std::uint32_t v = 0; v < n; ++v)
            for (const auto& edge : graph.incident(v)) {
                const std::uint32_t child = edge.otherEnd(v);
                // Only depth tells children from the parent: in a tree a neighbour is either one
                // ring further out or one further in.
                if (depth[child] != depth[v] + 1)
                    continue;
                sum[v] += visitor.wedge()[child];
                // The angle is the middle of a wedge, so the wedge starts half its width earlier.
                // The centre has no written angle, and its wedge is the full circle from 0 to 2pi.
                const double parentStart = depth[v] == 0 ? 0.0 : visitor.angle()[v] - visitor.wedge()[v] / 2;
                const double parentEnd = depth[v] == 0 ? 2 * std::numbers::pi : parentStart + visitor.wedge()[v];
                EXPECT_GE(visitor.angle()[child] - visitor.wedge()[child] / 2, parentStart - 1e-9);
                EXPECT_LE(visitor.angle()[child] + visitor.wedge()[child] / 2, parentEnd + 1e-9);
            }
        for (std::uint32_t v = 0; v < n; ++v) {
            // A leaf has no children to fill its wedge and is skipped. A vertex with one child on
            // the way to a single leaf has a leaf count of 1 as well, so the sum is needed to
            // include it.
            if (visitor.leaves()[v] > 1 || sum[v] > 0) {
                EXPECT_NEAR(sum[v], visitor.wedge()[v], 1e-9) << "round " << round << " vertex " << v;
            }
        }
    }
}

TEST(RadialLayoutVisitor, RingRadiiClampStepsThatLeaveTheIntRange)
{
    // The second step would be 7e13 and is held at INT_MAX, and so is each later one. The sums are
    // kept in 64 bits and go on growing past the int range.
    const auto big = RadialLayoutVisitor::ringRadii(70, 1e12, 4);
    EXPECT_EQ(big, (std::vector<std::int64_t>{0, 70, 70 + std::int64_t{INT_MAX}, 70 + 2 * std::int64_t{INT_MAX},
                                              70 + 3 * std::int64_t{INT_MAX}}));
    // A NaN step counts as 0, so all later rings coincide with the first.
    const auto nan = RadialLayoutVisitor::ringRadii(70, std::numeric_limits<double>::quiet_NaN(), 3);
    EXPECT_EQ(nan, (std::vector<std::int64_t>{0, 70, 70, 70}));
    EXPECT_EQ(RadialLayoutVisitor::ringRadii(70, 0.9, 3), (std::vector<std::int64_t>{0, 70, 133, 189}));
}

// The centre as found by one search from every vertex of the component.
std::uint32_t centreBySearchFromEach(const LayoutGraph& graph, std::uint32_t start, const std::vector<int>& number)
{
    // Searches outwards in order of distance, so the first leaf taken from the queue is the
    // nearest. Gives 0 for a leaf itself and -1 when no leaf can be reached.
    auto nearestLeaf = [&](std::uint32_t from) {
        std::vector<int> level(graph.vertexCount(), -1);
        std::vector<std::uint32_t> queue{from};
        level[from] = 0;
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const std::uint32_t v = queue[i];
            if (graph.isLeaf(v))
                return level[v];
            for (const auto& edge : graph.incident(v)) {
                const std::uint32_t o = edge.otherEnd(v);
                if (level[o] < 0) {
                    level[o] = level[v] + 1;
                    queue.push_back(o);
                }
            }
        }
        return -1;
    };
    // A component without leaves has no distances to compare, so the start vertex is kept.
    if (nearestLeaf(start) < 0)
        return start;
    std::uint32_t best = start;
    int bestLevel = -1;
    // The centre is the vertex farthest from its nearest leaf. The strict comparison keeps the
    // lowest number among equals: on the path 0 - 1 - 2 - 3, both 1 and 2 are one step from a
    // leaf, and 1 wins.
    for (std::uint32_t u = 0; u < graph.vertexCount(); ++u)
        if (number[u] == number[start] && nearestLeaf(u) > bestLevel) {
            bestLevel = nearestLeaf(u);
            best = u;
        }
    return best;
}

TEST(RadialLayoutVisitor, CentresAgreeWithASearchFromEveryVertex)
{
    Random random;
    random.reset(21);
    for (int round = 0; round < 60; ++round) {
        const std::uint32_t n = 1 + random.next() % 40;
        Edges edges;
        const std::uint32_t m = random.next() % (2 * n);
        // Both ends are drawn independently, so loops, parallel edges and isolated vertices can
        // occur.
        for (std::uint32_t e = 0; e < m; ++e)
            edges.push_back(
                {e, static_cast<std::uint32_t>(random.next()) % n, static_cast<std::uint32_t>(random.next()) % n});
        const LayoutGraph graph(n, edges);
        std::vector<std::uint32_t> centers;
        std::vector<int> number;
        RadialLayout::findComponentCenters(graph, centers, number);
        // Component numbers start at 1, hence the extra slot; slot 0 is left out of the count
        // below.
        std::vector<char> covered(centers.size() + 1, 0);
        for (std::size_t j = 0; j < centers.size(); ++j) {
            EXPECT_EQ(number[centers[j]], static_cast<int>(j + 1));
            EXPECT_EQ(centers[j], centreBySearchFromEach(graph, centers[j], number)) << "round " << round;
        }
        for (std::uint32_t v = 0; v < n; ++v)
            covered[static_cast<std::size_t>(number[v])] = 1;
        // Each centre's component number must be used by at least one vertex, and the numbers have
        // no gaps.
        EXPECT_EQ(std::count(covered.begin() + 1, covered.end(), 1), static_cast<long>(centers.size()));
    }
}

TEST(RadialLayoutVisitor, CentreChoiceCases)
{
    struct Row {
        const char* name;
        std::uint32_t n;
        Edges edges;
        std::uint32_t centre;
    };
    // The parallel edges and the loop are chosen so that a wrong leaf test changes the answer. If
    // vertex 0 with its two edges to 1 were no leaf, it would be two steps from leaf 2 and become
    // the centre itself; the loop would do the same for vertex 2.
    const Row rows[] = {
        {"odd path: the middle", 5, path(5), 2},
        {"even path: the first of the two middles", 4, path(4), 1},
        {"cycle without leaves: the first vertex", 3, {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}}, 0},
        {"parallel edges count once", 3, {{0, 0, 1}, {1, 1, 0}, {2, 1, 2}}, 1},
        {"loop on a leaf keeps it a leaf", 3, {{0, 0, 1}, {1, 1, 2}, {2, 2, 2}}, 1},
        {"isolated vertex", 1, {}, 0},
    };
    for (const Row& row : rows) {
        const LayoutGraph graph(row.n, row.edges);
        std::vector<std::uint32_t> centers;
        std::vector<int> number;
        RadialLayout::findComponentCenters(graph, centers, number);
        // Stops the test here on a wrong count, because centers[0] must exist for the next check.
        ASSERT_EQ(centers.size(), 1u) << row.name;
        EXPECT_EQ(centers[0], row.centre) << row.name;
    }
}

TEST(RadialLayoutVisitor, GivenCentresComeFirstAndLaterOnesNumberTheRest)
{
    // Components {0, 1}, {2, 3, 4}, {5}; the caller names 3.
    const LayoutGraph graph(6, {{0, 0, 1}, {1, 2, 3}, {2, 3, 4}});
    // The list is both input and output: given centres keep their places, and those found for the
    // remaining components are appended.
    std::vector<std::uint32_t> centers{3};
    std::vector<int> number;
    RadialLayout::findComponentCenters(graph, centers, number);
    EXPECT_EQ(centers, (std::vector<std::uint32_t>{3, 0, 5}));
    // A component's number is the place of its centre in the list, counted from 1. Vertices 2, 3
    // and 4 therefore get 1 although 0 and 1 come earlier in the graph.
    EXPECT_EQ(number, (std::vector<int>{2, 2, 1, 1, 1, 3}));
}

}  // namespace
}  // namespace bx::test
