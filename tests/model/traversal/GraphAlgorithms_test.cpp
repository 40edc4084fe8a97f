// Trees, forests, components, roots, spanning trees and subgraphs.
#include "tests/support/GraphTestSpace.h"

#include "bx/model/graph/Component.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/support/Random.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/traversal/VertexSearchVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

using ::testing::IsEmpty;

// One graph and the answers expected for it. Edges are pairs of vertex indices, source first, and
// the roots are listed in the order findRoots must return them, which is not always index order.
struct Shape {
    const char* name;
    std::size_t vertexCount;
    std::vector<std::pair<int, int>> edges;
    bool isTree;
    bool isForest;
    std::size_t componentCount;
    std::vector<int> roots;
};

// A=0, B=1, C=2, D=3; vertices are members in index order.
const Shape shapes[] = {
    {"empty", 0, {}, true, false, 0, {}},
    {"single vertex", 1, {}, true, true, 1, {0}},
    {"A->B, A->C", 3, {{0, 1}, {0, 2}}, true, true, 1, {0}},
    {"A->B, A->C, C->B", 3, {{0, 1}, {0, 2}, {2, 1}}, false, false, 1, {0}},
    {"two trees", 4, {{0, 1}, {2, 3}}, false, true, 2, {0, 2}},
    {"cycle", 3, {{0, 1}, {1, 2}, {2, 0}}, false, false, 1, {}},
    {"cycle plus isolated vertex", 4, {{0, 1}, {1, 2}, {2, 0}}, true, false, 2, {3}},
    {"A->B, C->B", 3, {{0, 1}, {2, 1}}, false, false, 1, {0}},
    {"self-loop", 1, {{0, 0}}, false, false, 1, {}},
    {"parallel edges", 2, {{0, 1}, {0, 1}}, false, false, 1, {0}},
    {"isolated vertices come last", 4, {{1, 2}}, false, true, 3, {1, 0, 3}},
    {"second source found by search", 4, {{3, 1}, {0, 1}, {2, 3}}, false, false, 1, {0}},
};

TEST(GraphShapes, TreesForestsComponentsAndRoots)
{
    // The same answers must come out whichever flag the vertex schema has, or with none at all;
    // only the roots are limited to one kind.
    for (Flag flag : {Flag::V1, Flag::Visited, Flag::None}) {
        for (const Shape& shape : shapes) {
            GraphTestSpace space(flag);
            Graph* graph = space.makeGraph(shape.vertexCount, shape.edges);
            EXPECT_EQ(graph->isTree(), shape.isTree) << shape.name;
            EXPECT_EQ(graph->isForest(), shape.isForest) << shape.name;
            EXPECT_EQ(graph->getComponents().size(), shape.componentCount) << shape.name;
            if (flag != Flag::V1)
                continue;  // findRoots needs its search flag; see RootsWithoutV1
            std::vector<Vertex*> roots;
            // A component with several sources gets one root, the first source in member order. In
            // the last shape 0 and 2 are sources; 0 is taken first, and the search from 2 runs
            // over 3 and 1 to 0, so 2 is dropped. Vertices without edges follow after all others,
            // as in 1, 0, 3.
            graph->findRoots(roots);
            EXPECT_EQ(space.indices(roots), shape.roots) << shape.name;
        }
    }
}

TEST(GraphComponents, HoldEveryEdgeOnceWithLoopsAndParallels)
{
    GraphTestSpace space;
    // {0, 1, 2} with a parallel pair and a loop; {3, 4}; {5}
    Graph* graph = space.makeGraph(6, {{0, 1}, {1, 0}, {1, 1}, {2, 1}, {3, 4}});
    const auto& components = graph->getComponents();
    ASSERT_EQ(components.size(), 3u);
    // Components come in the order of their first member, so the one with vertex 0 is first and
    // the isolated vertex 5 last.
    EXPECT_EQ(space.indices(components[0]->memberVertices()), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(components[0]->edgeCount(), 4u);
    EXPECT_EQ(components[1]->edgeCount(), 1u);
    EXPECT_EQ(space.indices(components[2]->memberVertices()), (std::vector<int>{5}));
    // The failed insert shows an edge held twice, and the final size shows an edge held nowhere;
    // both checks are needed to prove that the components split the edges exactly.
    std::set<Edge*> all;
    for (const auto& component : components)
        for (Edge* edge : component->memberEdges())
            EXPECT_TRUE(all.insert(edge).second) << "edge " << edge->id() << " in two components";
    EXPECT_EQ(all.size(), graph->edgeCount());
}

TEST(GraphComponents, RandomMultigraphsMatchUnionFind)
{
    Random random;
    for (int round = 0; round < 200; ++round) {
        // Alternates between a schema with a flag and one without, so that both ways of marking
        // visited vertices meet random graphs.
        GraphTestSpace space(round % 2 ? Flag::V1 : Flag::None);
        const int vertexCount = 1 + random.next() % 10;
        std::vector<std::pair<int, int>> edges;
        // A union-find over the vertex indices, kept apart from the graph as a second opinion. At
        // first each vertex is its own class.
        std::vector<int> parent(vertexCount);
        for (int i = 0; i < vertexCount; ++i)
            parent[i] = i;
        // Follows the parent links up to the index that is its own parent, which stands for the
        // class. Links are only ever set from one such index to another, so the walk ends.
        auto root = [&](int i) {
            while (parent[i] != i)
                i = parent[i];
            return i;
        };
        // Makes 0 to 11 edges among 1 to 10 vertices. Both ends are drawn independently, so loops
        // and parallel edges turn up often.
        for (int i = random.next() % 12; i > 0; --i) {
            edges.emplace_back(random.next() % vertexCount, random.next() % vertexCount);
            // For a loop, or for two ends already in one class, this writes the class index back
            // to itself and changes nothing.
            parent[root(edges.back().first)] = root(edges.back().second);
        }
        Graph* graph = space.makeGraph(static_cast<std::size_t>(vertexCount), edges);
        std::size_t vertexTotal = 0, edgeTotal = 0;
        std::set<int> roots;
        for (const auto& component : graph->getComponents()) {
            const std::vector<int> members = space.indices(component->memberVertices());
            // The first member names the class expected for the whole component. A class seen
            // twice means that a component was split; a member with another label means that two
            // were merged.
            const int label = root(members.front());
            EXPECT_TRUE(roots.insert(label).second) << "two components for one class, round " << round;
            for (int member : members)
                EXPECT_EQ(root(member), label) << "round " << round;
            for (Edge* edge : component->memberEdges())
                EXPECT_TRUE(component->hasVertex(edge->first()) && component->hasVertex(edge->second()));
            vertexTotal += members.size();
            edgeTotal += component->edgeCount();
        }
        // The totals catch what the checks per component cannot see: a vertex or an edge that is
        // in no component.
        EXPECT_EQ(vertexTotal, static_cast<std::size_t>(vertexCount)) << "round " << round;
        EXPECT_EQ(edgeTotal, edges.size()) << "round " << round;
    }
}

TEST(GraphComponents, AreCachedUntilTheEdgesChange)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(3, {{0, 1}});
    const Component* first = graph->getComponents().front().get();
    // The same address shows that the second call returned the stored component and did not build
    // a new one.
    EXPECT_EQ(graph->getComponents().front().get(), first);
    EXPECT_TRUE(graph->isForest());
    // The graph view's check: add an edge, ask, take it away again.
    Edge* closing = space.edges.createEdge(space.made[1], space.made[0]);
    graph->addEdge(closing);
    // Edge 1->0 closes a cycle with 0->1, so an answer left over from before the change would be
    // wrong here. After the removal the components are {0, 1} and {2} again.
    EXPECT_FALSE(graph->isForest());
    graph->removeEdge(closing);
    EXPECT_TRUE(graph->isForest());
    EXPECT_EQ(graph->getComponents().size(), 2u);
}

TEST(GraphComponents, TheFlagIsUsedAndWrittenWhenTheSchemaHasOne)
{
    for (Flag flag : {Flag::V1, Flag::Visited}) {
        GraphTestSpace space(flag);
        Graph* graph = space.makeGraph(3, {{0, 1}});
        // Called for its side effect: every vertex is left with its flag set, including vertex 2,
        // which has no edges.
        graph->getComponents();
        for (Vertex* vertex : space.made)
            EXPECT_TRUE(space.visited(*graph, vertex));
    }
}

// The roots as the undirected search defines them: a source is a root unless a depth-first
// search from it finds a vertex with the id of a root found before.
std::vector<Vertex*> rootsBySearch(Graph& graph)
{
    // The loop below reads the incident edges directly, so they are brought up to date first.
    graph.updateIncidence();
    std::vector<Vertex*> roots, isolated;
    for (Vertex* vertex : graph.memberVertices()) {
        const auto& edges = graph.getIncidentEdges(vertex);
        // Set aside and appended at the end, because findRoots also lists vertices without edges
        // after all others.
        if (edges.empty()) {
            isolated.push_back(vertex);
            continue;
        }
        // One incoming edge is enough to rule a vertex out, and a self-loop counts as incoming.
        if (std::any_of(edges.begin(), edges.end(), [&](Edge* e) { return e->second()->id() == vertex->id(); }))
            continue;
        // The predicate looks at the roots collected so far, and the vertex itself is not yet
        // among them, so a match is always an earlier root. Limit 0 means that the search may
        // cover the whole component.
        DepthFirstVertexSearchVisitor search(
            &graph, vertex, graph.getVisitedIndex(),
            [&](Vertex* candidate, Graph*) {
                return std::any_of(roots.begin(), roots.end(),
                                   [&](Vertex* root) { return root->id() == candidate->id(); });
            },
            0);
        // The first source is accepted without running its search, as there is no earlier root to
        // find.
        if (roots.empty() || !search.first())
            roots.push_back(vertex);
    }
    roots.insert(roots.end(), isolated.begin(), isolated.end());
    return roots;
}

TEST(GraphRoots, RandomMultigraphsMatchTheSearchDefinition)
{
    Random random;
    for (int round = 0; round < 200; ++round) {
        GraphTestSpace space;
        const int vertexCount = 1 + random.next() % 10;
        std::vector<std::pair<int, int>> edges;
        for (int i = random.next() % 12; i > 0; --i)
            edges.emplace_back(random.next() % vertexCount, random.next() % vertexCount);
        Graph* graph = space.makeGraph(static_cast<std::size_t>(vertexCount), edges);
        std::vector<Vertex*> roots;
        graph->findRoots(roots);
        // Stops at the first round that differs, because its number is enough to repeat the case:
        // the generator starts the same way in each run.
        ASSERT_EQ(space.indices(roots), space.indices(rootsBySearch(*graph))) << "round " << round;
    }
}

TEST(GraphRoots, AppendToWhatTheCallerGave)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(5, {{0, 1}, {2, 3}});
    // Vertex 3 is no source, but as a given root it still counts. 0 cannot reach it and is added,
    // 2 reaches it over 2->3 and is left out, and 4 has no edges and is added last.
    std::vector<Vertex*> roots{space.made[3]};
    graph->findRoots(roots);
    EXPECT_EQ(space.indices(roots), (std::vector<int>{3, 0, 4})) << "C's component already holds a root";
}

TEST(GraphRoots, WithoutV1TheNeededSearchFails)
{
    for (Flag flag : {Flag::Visited, Flag::None}) {
        GraphTestSpace space(flag);
        Graph* single = space.makeGraph(3, {{0, 1}});
        std::vector<Vertex*> roots;
        // A search is only needed when a source meets an earlier root. Here 0 is the only source
        // with edges, and 2 is isolated, so the missing flag does not matter.
        single->findRoots(roots);
        EXPECT_EQ(space.indices(roots), (std::vector<int>{0, 2})) << "one source needs no search";

        Graph* graph = space.makeGraph(4, {{0, 1}, {2, 3}});
        roots.clear();
        try {
            // 0 is taken without a search, then 2 has to be searched from, and that search cannot
            // be set up without the flag.
            graph->findRoots(roots);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(),
                         "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property at "
                         "graph-level");
        }
        EXPECT_EQ(space.indices(roots), std::vector<int>{0}) << "roots found before the error stay";
    }
}

TEST(GraphSpanningTrees, OneTreePerRootInOrder)
{
    for (Flag flag : {Flag::V1, Flag::None}) {
        GraphTestSpace space(flag);
        Graph* graph = space.makeGraph(5, {{0, 1}, {1, 2}, {3, 4}});
        // The roots are given against index order on purpose: the trees must follow the list, so
        // the tree of 3 comes before the tree of 0.
        graph->buildSpanningTrees({space.made[3], space.made[0]});
        const auto& trees = graph->spanningTrees();
        ASSERT_EQ(trees.size(), 2u);
        EXPECT_EQ(space.indices(trees[0]->memberVertices()), (std::vector<int>{3, 4}));
        EXPECT_EQ(space.indices(trees[1]->memberVertices()), (std::vector<int>{0, 1, 2}));
        EXPECT_EQ(trees[1]->edgeCount(), 2u);
        EXPECT_EQ(&trees[1]->parent(), graph);
        EXPECT_TRUE(trees[1]->isTree());

        // Building again drops the two earlier trees, so pointers to them must not be kept across
        // a build.
        graph->buildSpanningTrees({space.made[4]});
        EXPECT_EQ(graph->spanningTrees().size(), 1u) << "a new build replaces the trees";
    }
}

TEST(GraphSpanningTrees, EachVertexComesWithTheEdgeThatFirstReachedItBreadthFirst)
{
    for (Flag flag : {Flag::V1, Flag::None}) {
        GraphTestSpace space(flag);
        // e0: 3-1, e1: 0-2, e2 and e3: 0-1 (parallel), e4: 2-3. From 0 the queue is 2 (e1), 1 (e2);
        // 3 is first reached from 2, by e4, although e0 was made first.
        Graph* graph = space.makeGraph(4, {{3, 1}, {0, 2}, {0, 1}, {0, 1}, {2, 3}});
        graph->buildSpanningTrees({space.made[0]});
        ASSERT_EQ(graph->spanningTrees().size(), 1u);
        const SpanningTree& tree = *graph->spanningTrees().front();
        EXPECT_EQ(tree.vertexCount(), 4u);
        // One entry per edge in order of creation. e0 loses to e4 for vertex 3, and e3 comes after
        // its parallel e2, when vertex 1 is already in the tree.
        std::vector<bool> held;
        for (Edge* edge : space.madeEdges)
            held.push_back(tree.hasEdge(edge));
        EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, true}));
        // Compares addresses, not values, so a copy with equal contents would fail.
        EXPECT_EQ(&tree.getEdgeProperties(space.madeEdges[4]), &graph->getEdgeProperties(space.madeEdges[4]))
            << "the tree borrows the parent's values";
    }
}

TEST(GraphSpanningTrees, ANonMemberRootEndsTheBuild)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 1}});
    Vertex* stranger = space.vertices.createVertex();
    // The vertex outside the graph raises no error. Its tree is kept but stays empty, and the root
    // after it is not handled, so three roots give two trees.
    graph->buildSpanningTrees({space.made[0], stranger, space.made[1]});
    const auto& trees = graph->spanningTrees();
    ASSERT_EQ(trees.size(), 2u);
    EXPECT_EQ(trees[0]->vertexCount(), 2u);
    EXPECT_EQ(trees[1]->vertexCount(), 0u);
}

TEST(GraphSubgraphs, BorrowValuesAndLeaveTheParentAlone)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(3, {{0, 1}, {1, 2}});
    Component* component = graph->getComponents().front().get();
    // Written through the parent and read through the component, which works only if both refer to
    // the same value.
    graph->getEdgeProperties(space.madeEdges[0]).get<Weight>().setValue(8);
    EXPECT_EQ(component->getEdgeProperties(space.madeEdges[0]).get<Weight>().value(), 8);
    EXPECT_EQ(component->id(), graph->id());
    EXPECT_EQ(component->graphProperties(), nullptr);

    // Removing the middle vertex takes both of its edges out of the component, while the parent
    // keeps all three vertices and both edges.
    component->removeVertex(space.made[1]);
    EXPECT_EQ(component->vertexCount(), 2u);
    EXPECT_EQ(component->edgeCount(), 0u);
    EXPECT_EQ(graph->vertexCount(), 3u);
    EXPECT_EQ(graph->edgeCount(), 2u);
    EXPECT_EQ(graph->getEdgeProperties(space.madeEdges[0]).get<Weight>().value(), 8);
    component->clear();
    // The component only borrows the properties, so clearing it must leave the parent's set as
    // complete as its schema.
    EXPECT_EQ(graph->getVertexProperties(space.made[1]).count(), space.graphVertexSchema.count());
}

TEST(GraphSubgraphs, ElementsOutsideTheParentAreRefusedWithoutChange)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 1}});
    // Made straight from the graph and not by getComponents, it starts without members.
    Component component(*graph);
    Vertex* stranger = space.vertices.createVertex();
    // Only one end of this edge is in the parent. The refusal must not leave vertex 0 behind in
    // the component.
    Edge* toStranger = space.edges.createEdge(space.made[0], stranger);
    // Both ends are in the parent here, so the vertex lookups succeed and only the edge itself is
    // refused.
    Edge* notInParent = space.edges.createEdge(space.made[1], space.made[0]);
    const struct {
        std::function<void()> call;
        const char* message;
    } cases[] = {
        {[&] { component.addVertex(stranger); }, "Vertex properties not found"},
        {[&] { component.addEdge(toStranger); }, "Vertex properties not found"},
        {[&] { component.addEdge(notInParent); }, "Edge properties not found"},
    };
    for (const auto& row : cases) {
        try {
            row.call();
            ADD_FAILURE() << "no error for " << row.message;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
        EXPECT_EQ(component.vertexCount(), 0u);
        EXPECT_EQ(component.edgeCount(), 0u);
    }
}

// A path 0 - 1 - ... - n-1 (edges i -> i+1) or a star 0 -> i; the path is deep enough to exhaust
// the stack of any traversal that recurses per vertex.
void runLargeGraph(bool star)
{
    constexpr int n = 1'000'000;
    {
        GraphTestSpace space;
        Graph* graph = space.graphs.createGraph();
        std::vector<Vertex*> vertices;
        vertices.reserve(n);
        for (int i = 0; i < n; ++i)
            vertices.push_back(space.vertices.createVertex());
        // In the star each edge starts at 0, in the path at the vertex before. Either way 0 is the
        // only vertex without an incoming edge.
        for (int i = 1; i < n; ++i)
            graph->addEdge(space.edges.createEdge(vertices[star ? 0 : i - 1], vertices[i]));
        Vertex* far = vertices[n - 1];

        // The predicate never matches, which forces the search through all million vertices. It
        // starts at the far end, so the edges are followed against their direction.
        DepthFirstVertexSearchVisitor depth(
            graph, far, graph->getVisitedIndex(), [](Vertex*, Graph*) { return false; }, 0);
        EXPECT_EQ(depth.first(), nullptr);
        BreadthFirstVertexSearchVisitor breadth(
            graph, far, graph->getVisitedIndex(), [&](Vertex* v, Graph*) { return v == vertices[1]; }, 0);
        EXPECT_EQ(breadth.first(), vertices[1]);
        // In the star the way is far, 0, 1, so the level is 2. In the path it runs from n - 1 down
        // to 1, which is n - 2 = 999998 steps.
        EXPECT_EQ(breadth.firstMatchLevel(), star ? 2 : n - 2);

        ASSERT_EQ(graph->getComponents().size(), 1u);
        EXPECT_EQ(graph->getComponents().front()->vertexCount(), static_cast<std::size_t>(n));
        EXPECT_TRUE(graph->isForest());
        std::vector<Vertex*> roots;
        graph->findRoots(roots);
        EXPECT_EQ(roots, std::vector<Vertex*>{vertices[0]});
        // The root is a vertex with an incoming edge, yet the tree must span the whole graph, so
        // direction plays no part here either.
        graph->buildSpanningTrees({far});
        ASSERT_EQ(graph->spanningTrees().size(), 1u);
        EXPECT_EQ(graph->spanningTrees().front()->edgeCount(), static_cast<std::size_t>(n - 1));
    }
}

TEST(LargeGraphs, MillionVertexPath)
{
    // Depth is the strain here: the search goes a million vertices down.
    runLargeGraph(false);
}

TEST(LargeGraphs, MillionVertexStar)
{
    // Width is the strain here: vertex 0 alone has 999999 incident edges.
    runLargeGraph(true);
}

}  // namespace
}  // namespace bx::test
