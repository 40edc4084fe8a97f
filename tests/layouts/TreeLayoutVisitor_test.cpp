// The tidy tree passes on plain forests: exact positions of small trees, the apportion fixture,
// and agreement with the step-by-step reference on random forests.
#include "tests/layouts/TreeReference.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/TreeLayoutVisitor.h"
#include "bx/model/support/Random.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

using Forest = TreeLayoutVisitor::Forest;
using Settings = TreeLayoutVisitor::Settings;

struct Positions {
    std::vector<std::int64_t> x, y;
};

Positions layOut(const Forest& forest, Settings settings = {})
{
    TreeLayoutVisitor visitor(forest, settings);
    visitor.run();
    return {visitor.x(), visitor.y()};
}

TEST(TreeLayoutVisitor, RootWithTwoLeavesIsCentredOverThem)
{
    // 0 -> 1, 2; every shape 10 wide.
    const Forest forest = forestFromParents({-1, 0, 0}, {10, 10, 10});
    const Positions p = layOut(forest);
    EXPECT_EQ(p.x, (std::vector<std::int64_t>{95, 50, 140}));
    EXPECT_EQ(p.y, (std::vector<std::int64_t>{50, 140, 140}));
}

TEST(TreeLayoutVisitor, IsolatedVerticesStandSubtreeSeparationApart)
{
    const Forest forest = forestFromParents({-1, -1, -1}, {9, 9, 9});
    const Positions p = layOut(forest);
    EXPECT_EQ(p.x, (std::vector<std::int64_t>{50, 120, 190}));
    EXPECT_EQ(p.y, (std::vector<std::int64_t>{50, 50, 50}));
}

TEST(TreeLayoutVisitor, TreesStandSideBySideAndLayersFollowDepth)
{
    // Tree A: 0 -> 1 -> 2; tree B: 3 -> 4, 5. Widths 0, layer separation 100.
    const Forest forest = forestFromParents({-1, 0, 1, -1, 3, 3}, std::vector<std::int64_t>(6, 0));
    Settings settings;
    settings.layerSeparation = 100;
    const Positions p = layOut(forest, settings);
    EXPECT_EQ(p.y, (std::vector<std::int64_t>{50, 150, 250, 50, 150, 150}));
    // A is a vertical chain at the cursor; B starts one subtree separation to its right.
    EXPECT_EQ(p.x, (std::vector<std::int64_t>{50, 50, 50, 160, 120, 200}));
}

// A root with children c0, c1, c2; c2 has children g0..g6 and g0 has children gc0, gc1; every
// shape 32 wide, default separations.
struct ApportionFixture {
    enum : std::uint32_t { root, c0, c1, c2, g0, g1, g2, g3, g4, g5, g6, gc0, gc1 };
    Forest forest = forestFromParents({-1, root, root, root, c2, c2, c2, c2, c2, c2, c2, g0, g0},
                                      std::vector<std::int64_t>(13, 32));
};

TEST(TreeLayoutVisitor, ContourStartingAtZeroMisreadsTheApportionFixtureAsNoTree)
{
    // Measured against 0 instead of "nothing there", the grandchildren of c2 (left of X = 0
    // before the final shift) look as if they overlapped c0 and c1, and no sibling is deep enough
    // to spread from.
    const ApportionFixture fixture;
    try {
        referenceTreeLayout(fixture.forest, {}, true);
        FAIL() << "expected the false not-a-tree error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Runtime error in bx::TreeLayoutVisitor: Graph is not a tree");
    }
}

TEST(TreeLayoutVisitor, ApportionFixtureNeedsNoShift)
{
    const ApportionFixture f;
    const Positions p = layOut(f.forest);
    using F = ApportionFixture;
    // Every layer keeps the sibling step 80 + 32 and the tree is moved so its leftmost vertex
    // (gc0) lands on the margin.
    EXPECT_EQ(p.x[F::gc0], 50);
    EXPECT_EQ(p.x[F::gc1], 162);
    for (std::uint32_t g = F::g0; g <= F::g6; ++g)
        EXPECT_EQ(p.x[g], 106 + 112 * (g - F::g0)) << g;
    EXPECT_EQ(p.x[F::c0], 218);
    EXPECT_EQ(p.x[F::c1], 330);
    EXPECT_EQ(p.x[F::c2], 442);
    EXPECT_EQ(p.x[F::root], 330);
    EXPECT_EQ(p.y[F::gc0], 320);
    const TreeReferenceResult reference = referenceTreeLayout(f.forest, {});
    EXPECT_EQ(p.x, reference.x);
}

TEST(TreeLayoutVisitor, DeepSubtreesArePushedApartAndSmallOnesBetweenAreSpread)
{
    // 0 has children 1, 2, 3, 4; 1 -> 5 -> four leaves and 4 -> 10 -> four leaves, so the two
    // deep subtrees meet at depth 2 with the leaves 2 and 3 between them. Widths 0, both
    // separations 10.
    const std::vector<int> parent{-1, 0, 0, 0, 0, 1, 5, 5, 5, 5, 4, 10, 10, 10, 10};
    const Forest forest = forestFromParents(parent, std::vector<std::int64_t>(parent.size(), 0));
    Settings settings;
    settings.siblingSeparation = 10;
    settings.subtreeSeparation = 10;
    const Positions p = layOut(forest, settings);
    EXPECT_EQ(p.x[11] - p.x[9], 10);  // the closest leaves of the two deep subtrees
    // 4 moved right by 10; 2 and 3 follow evenly: step (40 / 3) from 1.
    EXPECT_EQ(p.x[2] - p.x[1], 13);
    EXPECT_EQ(p.x[3] - p.x[2], 13);
    EXPECT_EQ(p.x[4] - p.x[3], 14);
    EXPECT_EQ(p.x, referenceTreeLayout(forest, settings).x);
}

// Random forests of several shapes.
enum class Shape { random, bushy, caterpillar, deep, comb };

// A root whose children are leaves or chains ending in fans of leaves: deep neighbours meet at
// their fans, with leaves between them to spread.
std::vector<int> combParents(Random& random, std::size_t n)
{
    std::vector<int> parent{-1};
    while (parent.size() < n) {
        if (random.next() % 2 == 0) {
            parent.push_back(0);
            continue;
        }
        int top = 0;
        for (int chain = 1 + random.next() % 4; chain > 0 && parent.size() < n; --chain) {
            parent.push_back(top);
            top = static_cast<int>(parent.size()) - 1;
        }
        for (int fan = 1 + random.next() % 5; fan > 0 && parent.size() < n; --fan)
            parent.push_back(top);
    }
    return parent;
}

std::vector<int> randomParents(Random& random, std::size_t n, Shape shape)
{
    std::vector<int> parent(n, -1);
    for (std::size_t v = 1; v < n; ++v) {
        const int r = random.next();
        switch (shape) {
        case Shape::random: parent[v] = r % 10 == 0 ? -1 : r % static_cast<int>(v); break;
        case Shape::bushy: parent[v] = r % static_cast<int>(std::min<std::size_t>(v, 6)); break;
        case Shape::caterpillar:
            parent[v] = v % 2 == 1 ? static_cast<int>(v) - 1 - (v > 1) : static_cast<int>(v) - 2;
            if (parent[v] < 0)
                parent[v] = 0;
            break;
        case Shape::deep: parent[v] = static_cast<int>(v) - 1 - r % std::min<int>(static_cast<int>(v), 3); break;
        case Shape::comb: break;
        }
    }
    if (shape == Shape::comb)
        return combParents(random, n);
    return parent;
}

TEST(TreeLayoutVisitor, AgreesWithTheReferenceOnRandomForests)
{
    Random random;
    random.reset(7);
    const Shape shapes[] = {Shape::random, Shape::bushy, Shape::caterpillar, Shape::deep, Shape::comb};
    for (int round = 0; round < 300; ++round) {
        const Shape shape = shapes[round % 5];
        const std::size_t n = 1 + static_cast<std::size_t>(random.next() % 60);
        const std::vector<int> parent = randomParents(random, n, shape);
        std::vector<std::int64_t> width(n);
        for (auto& w : width)
            w = random.next() % 41;
        Settings settings;
        settings.layerSeparation = 1 + random.next() % 100;
        const bool tight = shape == Shape::comb;
        settings.siblingSeparation = random.next() % (tight ? 21 : 121);
        settings.subtreeSeparation = random.next() % 121;
        const Forest forest = forestFromParents(parent, width);
        TreeLayoutVisitor visitor(forest, settings);
        visitor.run();
        const TreeReferenceResult reference = referenceTreeLayout(forest, settings);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(visitor.x(), reference.x);
        ASSERT_EQ(visitor.y(), reference.y);
        ASSERT_EQ(visitor.preliminaryX(), reference.prelim);
        ASSERT_EQ(visitor.modifier(), reference.modifier);
    }
}

TEST(TreeLayoutVisitor, RandomForestsKeepLayersSiblingGapsAndCentring)
{
    Random random;
    random.reset(11);
    for (int round = 0; round < 40; ++round) {
        const std::size_t n = 2 + static_cast<std::size_t>(random.next() % 300);
        const std::vector<int> parent = randomParents(random, n, round % 2 ? Shape::random : Shape::bushy);
        const Forest forest = forestFromParents(parent, std::vector<std::int64_t>(n, 9));
        const Positions p = layOut(forest);
        std::vector<int> depth(n, 0);
        for (std::size_t v = 0; v < n; ++v)
            depth[v] = parent[v] < 0 ? 0 : depth[static_cast<std::size_t>(parent[v])] + 1;
        for (std::size_t v = 0; v < n; ++v) {
            ASSERT_EQ(p.y[v], 50 + 90 * depth[v]);
            ASSERT_GE(p.x[v], 50);
            const auto kids = forest.childrenOf(static_cast<std::uint32_t>(v));
            if (kids.empty())
                continue;
            for (std::size_t k = 1; k < kids.size(); ++k)  // sibling separation + width 9 at least
                ASSERT_GE(p.x[kids[k]] - p.x[kids[k - 1]], 80 + 9);
            const std::int64_t centre = (p.x[kids.front()] + p.x[kids.back()]) / 2;
            ASSERT_LE(std::abs(p.x[v] - centre), 1);
        }
        EXPECT_EQ(layOut(forest).x, p.x);  // the same on every run
    }
}

// Random recursive trees: each new vertex's parent is uniform among the earlier ones.
std::vector<int> recursiveTreeParents(Random& random, std::size_t n)
{
    std::vector<int> parent(n, -1);
    for (std::size_t v = 1; v < n; ++v)
        parent[v] = (random.next() * 32768 + random.next()) % static_cast<int>(v);
    return parent;
}

// Neighbours on one layer, left to right in tree order, that stand closer than the separations
// allow: siblings closer than the sibling separation plus their half widths, others closer than
// the subtree separation (a pair out of order counts too).
std::size_t crowdedPairs(const Forest& forest, const Settings& settings, const std::vector<std::int64_t>& x)
{
    const std::size_t n = forest.vertexCount();
    std::vector<std::uint32_t> parent(n, UINT32_MAX), depth(n, 0);
    std::vector<std::vector<std::uint32_t>> layers;
    std::vector<std::uint32_t> stack;
    for (auto root = forest.roots.rbegin(); root != forest.roots.rend(); ++root)
        stack.push_back(*root);
    while (!stack.empty()) {
        const std::uint32_t v = stack.back();
        stack.pop_back();
        if (layers.size() <= depth[v])
            layers.emplace_back();
        layers[depth[v]].push_back(v);
        const auto kids = forest.childrenOf(v);
        for (auto c = kids.rbegin(); c != kids.rend(); ++c) {
            parent[*c] = v;
            depth[*c] = depth[v] + 1;
            stack.push_back(*c);
        }
    }
    std::size_t crowded = 0;
    for (std::size_t d = 1; d < layers.size(); ++d)
        for (std::size_t k = 1; k < layers[d].size(); ++k) {
            const std::uint32_t a = layers[d][k - 1], b = layers[d][k];
            const std::int64_t need = parent[a] == parent[b]
                                          ? settings.siblingSeparation + (forest.width[a] + forest.width[b]) / 2
                                          : settings.subtreeSeparation;
            crowded += x[b] - x[a] < need;
        }
    return crowded;
}

TEST(TreeLayoutVisitor, RandomRecursiveTreesKeepEveryLayerApart)
{
    struct Row {
        std::size_t n;
        std::int64_t width;
        Settings settings;
    };
    const Row rows[] = {
        {1000, 9, {}},
        {10000, 9, {}},
        {100000, 9, {}},
        {30000, 32, {}},
        {30000, 0, {90, 10, 10, 50, 50}},
        {30000, 40, {90, 0, 100, 50, 50}},
    };
    Random random;
    random.reset(23);
    for (const Row& row : rows) {
        const Forest forest =
            forestFromParents(recursiveTreeParents(random, row.n), std::vector<std::int64_t>(row.n, row.width));
        TreeLayoutVisitor visitor(forest, row.settings);
        visitor.run();
        EXPECT_EQ(crowdedPairs(forest, row.settings, visitor.x()), 0u) << row.n << " vertices, width " << row.width;
    }
}

TEST(TreeLayoutVisitor, KeepsTheReferencePositionsWhereTheyLeaveNoCrowdedPair)
{
    Random random;
    random.reset(29);
    int crowdedTrees = 0;
    for (int round = 0; round < 60; ++round) {
        const std::size_t n = 200 + static_cast<std::size_t>(random.next() % 2800);
        const std::vector<int> parent = recursiveTreeParents(random, n);
        std::vector<std::int64_t> width(n);
        for (auto& w : width)
            w = round % 2 ? 9 : random.next() % 41;
        Settings settings;
        settings.siblingSeparation = round % 3 == 0 ? random.next() % 121 : 80;
        settings.subtreeSeparation = round % 3 == 0 ? random.next() % 121 : 70;
        const Forest forest = forestFromParents(parent, width);
        TreeLayoutVisitor visitor(forest, settings);
        visitor.run();
        const TreeReferenceResult reference = referenceTreeLayout(forest, settings);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(crowdedPairs(forest, settings, visitor.x()), 0u);
        ASSERT_EQ(visitor.y(), reference.y);
        if (crowdedPairs(forest, settings, reference.x) == 0) {
            ASSERT_EQ(visitor.x(), reference.x);
            ASSERT_EQ(visitor.preliminaryX(), reference.prelim);
            ASSERT_EQ(visitor.modifier(), reference.modifier);
        } else {
            ++crowdedTrees;
        }
    }
    EXPECT_GT(crowdedTrees, 0);  // the mend was needed on some of them
}

TEST(TreeLayoutVisitor, LongPathNeedsNoDeepStack)
{
    const std::size_t n = 100000;
    std::vector<int> parent(n);
    for (std::size_t v = 0; v < n; ++v)
        parent[v] = static_cast<int>(v) - 1;
    const Positions p = layOut(forestFromParents(parent, std::vector<std::int64_t>(n, 9)));
    EXPECT_EQ(p.x.back(), 50);
    EXPECT_EQ(p.y.back(), 50 + 90 * static_cast<std::int64_t>(n - 1));
}

TEST(TreeLayoutVisitor, ForestFromGraphOrdersChildrenByXThenId)
{
    // Edges 0->1, 0->2, 0->3, 2->4 (undirected structure is what counts).
    const LayoutGraph graph(5, {{0, 0, 1}, {1, 0, 2}, {2, 0, 3}, {3, 4, 2}});
    const std::vector<std::int64_t> x{0, 30, 10, 10, 0};
    const std::vector<std::uint64_t> id{0, 1, 9, 5, 4};
    const std::uint32_t roots[] = {0};
    const Forest forest = TreeLayoutVisitor::forestFrom(graph, roots, x, id, std::vector<std::int64_t>(5, 0));
    const auto kids = forest.childrenOf(0);
    EXPECT_EQ(std::vector<std::uint32_t>(kids.begin(), kids.end()), (std::vector<std::uint32_t>{3, 2, 1}));
    const auto below = forest.childrenOf(2);
    EXPECT_EQ(std::vector<std::uint32_t>(below.begin(), below.end()), (std::vector<std::uint32_t>{4}));
}

TEST(TreeLayoutVisitor, ForestFromGraphRefusesACycle)
{
    const LayoutGraph graph(3, {{0, 0, 1}, {1, 1, 2}, {2, 2, 0}});
    const std::uint32_t roots[] = {0};
    const std::vector<std::int64_t> x(3, 0);
    const std::vector<std::uint64_t> id{0, 1, 2};
    EXPECT_THROW(TreeLayoutVisitor::forestFrom(graph, roots, x, id, std::vector<std::int64_t>(3, 0)), std::logic_error);
}

}  // namespace
}  // namespace bx::test
