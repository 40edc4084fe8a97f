// Vertex searches, component discovery and breadth-first spanning trees.
#include "tests/support/GraphTestSpace.h"

#include "bx/model/graph/Component.h"
#include "bx/model/traversal/ComponentDiscoveringVisitor.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/traversal/SpanningTreeBuildingVisitor.h"
#include "bx/model/traversal/VertexSearchVisitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Matches everything, so the vertices found are the visiting order itself.
bool everyVertex(Vertex*, Graph*)
{
    return true;
}

// A B C D E F (0..5) with e0 A->B, e1 C->A, e2 B->D, e3 C->E, e4 D->D, e5 E->F:
//   D -- B -- A -- C -- E -- F, with a loop at D.
class TraversalTest : public ::testing::Test {
protected:
    TraversalTest() : graph(space.makeGraph(6, {{0, 1}, {2, 0}, {1, 3}, {2, 4}, {3, 3}, {4, 5}})) {}

    Vertex* v(int index) { return space.made[index]; }
    std::uint64_t visitedIndex() { return graph->getVisitedIndex(); }

    // Runs a search to its end with first and next and gives the vertices as indices. The search
    // type is a parameter, so that depth first and breadth first go through the same steps.
    template <class Search>
    std::vector<int> order(int start, std::uint64_t limit = 0, VertexPredicate predicate = everyVertex)
    {
        Search search(graph, v(start), visitedIndex(), predicate, limit);
        std::vector<Vertex*> found;
        for (Vertex* vertex = search.first(); vertex; vertex = search.next())
            found.push_back(vertex);
        return space.indices(found);
    }

    // Must stay declared before graph: members are initialised in this order, and the constructor
    // makes graph from space.
    GraphTestSpace space;
    Graph* graph;
};

TEST_F(TraversalTest, VisitOrders)
{
    // Incident edges are tried in order of creation. From 4 these lead to 2 and then 5: depth
    // first follows 2 on to 0, 1 and 3 before it comes back for 5, breadth first takes 2 and 5
    // before going further. A limit of 0 means none; with 2 the search stops after two matches.
    const struct {
        int start;
        std::uint64_t limit;
        std::vector<int> depthFirst;
        std::vector<int> breadthFirst;
    } cases[] = {
        {0, 0, {0, 1, 3, 2, 4, 5}, {0, 1, 2, 3, 4, 5}},
        {4, 0, {4, 2, 0, 1, 3, 5}, {4, 2, 5, 0, 1, 3}},
        {3, 0, {3, 1, 0, 2, 4, 5}, {3, 1, 0, 2, 4, 5}},
        {4, 2, {4, 2}, {4, 2}},
        {0, 1, {0}, {0}},
        {5, 6, {5, 4, 2, 0, 1, 3}, {5, 4, 2, 0, 1, 3}},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(order<DepthFirstVertexSearchVisitor>(row.start, row.limit), row.depthFirst)
            << "depth first from " << row.start << ", limit " << row.limit;
        EXPECT_EQ(order<BreadthFirstVertexSearchVisitor>(row.start, row.limit), row.breadthFirst)
            << "breadth first from " << row.start << ", limit " << row.limit;
    }
}

TEST_F(TraversalTest, FirstMatchLevelIsTheUndirectedDistance)
{
    const struct {
        int start;
        int target;  // -1: nothing matches
        // Number of edges on the shortest way, ignoring direction: from 4 to 3 it goes over 2, 0
        // and 1, which makes 4. The start itself has level 0, and -1 means that nothing matched.
        int level;
    } cases[] = {
        {0, 0, 0}, {1, 2, 2}, {4, 5, 1}, {4, 0, 2}, {4, 1, 3}, {4, 3, 4}, {5, 3, 5}, {0, -1, -1},
    };
    for (const auto& row : cases) {
        // A null target equals no visited vertex, so the predicate never matches, and it is also
        // what first must return in that case.
        Vertex* target = row.target < 0 ? nullptr : v(row.target);
        BreadthFirstVertexSearchVisitor search(
            graph, v(row.start), visitedIndex(), [&](Vertex* vertex, Graph*) { return vertex == target; }, 0);
        EXPECT_EQ(search.first(), target) << row.start << " to " << row.target;
        EXPECT_EQ(search.firstMatchLevel(), row.level) << row.start << " to " << row.target;
    }
}

TEST_F(TraversalTest, LimitStopsTheSearchAndNextEndsWithNull)
{
    DepthFirstVertexSearchVisitor search(graph, v(0), visitedIndex(), everyVertex, 1);
    EXPECT_EQ(search.first(), v(0));
    // The limit is reached by the first match, so next has nothing more to give, and asking again
    // after the end must still give null.
    EXPECT_EQ(search.next(), nullptr);
    EXPECT_EQ(search.next(), nullptr);
    EXPECT_EQ(search.matchCount(), 1u);
    EXPECT_TRUE(space.visited(*graph, v(0)));
    EXPECT_FALSE(space.visited(*graph, v(1))) << "the search stopped before the neighbours";
}

TEST_F(TraversalTest, FirstSearchesOnceAndResetClearsTheFlags)
{
    // Counts how often the predicate is asked. Vertex 5 is the last of six in depth-first order,
    // so one full search makes 6 calls, and the second call of first must add none.
    int calls = 0;
    auto counting = [&](Vertex* vertex, Graph*) {
        ++calls;
        return vertex == v(5);
    };
    DepthFirstVertexSearchVisitor search(graph, v(0), visitedIndex(), counting, 0);
    EXPECT_EQ(search.first(), v(5));
    EXPECT_EQ(search.first(), v(5));
    EXPECT_EQ(calls, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(space.visited(*graph, v(i))) << "flags stay set after the search";
    // The flags live in the graph and not in the search, so they stay until something clears them.
    // reset does this and also drops the vertices found.
    search.reset();
    EXPECT_THAT(search.found(), IsEmpty());
    EXPECT_FALSE(space.visited(*graph, v(3)));

    DepthFirstVertexSearchVisitor none(
        graph, v(0), visitedIndex(), [](Vertex*, Graph*) { return false; }, 0);
    EXPECT_EQ(none.first(), nullptr);
    // Finding nothing still counts as a finished search, so a null from first does not mean that
    // the search has yet to run.
    EXPECT_TRUE(none.done());
    EXPECT_EQ(none.first(), nullptr);
}

TEST_F(TraversalTest, NestedGraphIsSkippedAsStartAndVisitedAsNeighbour)
{
    Graph* nested = space.graphs.createGraph();
    // A graph can stand at the end of an edge like a vertex. This edge is made last, so from 5 the
    // nested graph comes after everything reached through vertex 4.
    graph->addEdge(space.edges.createEdge(nested, v(5)));
    // Each function returns a vector with one element if its search found something and an empty
    // one if not; the numbers in it have no meaning.
    for (auto make : {std::function<std::vector<int>(int)>([&](int) {
                          DepthFirstVertexSearchVisitor s(graph, nested, visitedIndex(), everyVertex, 0);
                          return std::vector<int>(s.first() ? 1 : 0);
                      }),
                      std::function<std::vector<int>(int)>([&](int) {
                          BreadthFirstVertexSearchVisitor s(graph, nested, visitedIndex(), everyVertex, 0);
                          return std::vector<int>(s.first() ? 1 : 0);
                      })})
        EXPECT_THAT(make(0), IsEmpty()) << "a search from a nested graph finds nothing";

    DepthFirstVertexSearchVisitor fromF(graph, v(5), visitedIndex(), everyVertex, 0);
    fromF.first();
    // The six vertices and the nested graph, which is visited here because the search arrives over
    // an edge and does not start from it.
    EXPECT_EQ(fromF.found().size(), 7u);
    EXPECT_EQ(fromF.found().back(), nested);
}

TEST_F(TraversalTest, StartOutsideTheGraphRaisesTheLookupError)
{
    Vertex* stranger = space.vertices.createVertex();
    // Construction succeeds, as the vertex is not looked up there. The error comes from first,
    // when the search needs the vertex's properties.
    DepthFirstVertexSearchVisitor search(graph, stranger, visitedIndex(), everyVertex, 0);
    try {
        search.first();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Vertex properties not found");
    }
}

TEST(TraversalConstruction, VisitorsNeedAVisitedFlagAtTheGivenPosition)
{
    // A position is accepted only if the flag is exactly there: at 1 for V1 and at 0 for Visited.
    // The refused rows cover another property's position, a schema without a flag, and a position
    // that holds no flag beyond the one at 1.
    const struct {
        Flag flag;
        std::uint64_t position;
        bool accepted;
    } cases[] = {
        {Flag::V1, 1, true},       {Flag::Visited, 0, true}, {Flag::V1, 0, false},
        {Flag::Visited, 1, false}, {Flag::None, 0, false},   {Flag::V1, 2, false},
    };
    for (const auto& row : cases) {
        GraphTestSpace space(row.flag);
        Graph* graph = space.makeGraph(1, {});
        Vertex* start = space.made[0];
        Component component(*graph);
        SpanningTree tree(*graph);
        // Each function only constructs its visitor and runs nothing, so an error can come from
        // the constructor alone. All four get the same graph and position; the messages differ in
        // the name of the class.
        const struct {
            std::function<void()> make;
            const char* message;
        } visitors[] = {
            {[&] { DepthFirstVertexSearchVisitor(graph, start, row.position, everyVertex, 0); },
             "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property at graph-level"},
            {[&] { BreadthFirstVertexSearchVisitor(graph, start, row.position, everyVertex, 0); },
             "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property at graph-level"},
            {[&] { ComponentDiscoveringVisitor(graph, row.position, &component); },
             "bx::ComponentDiscoveringVisitor error: cannot find bx::Visited vertex property at graph-level"},
            {[&] { BreadthFirstSpanningTreeBuildingVisitor(graph, start, row.position, &tree); },
             "bx::SpanningTreeBuildingVisitor error: cannot find bx::Visited vertex property at graph-level"},
        };
        for (const auto& visitor : visitors) {
            if (row.accepted) {
                EXPECT_NO_THROW(visitor.make()) << visitor.message;
                continue;
            }
            try {
                visitor.make();
                ADD_FAILURE() << "accepted position " << row.position;
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), visitor.message) << "position " << row.position;
            }
        }
    }
}

TEST_F(TraversalTest, ComponentDiscoveryReachesEveryVertexAndEdgeOnce)
{
    // The visitor is driven by hand here, and it follows the incident edges, so they have to be
    // current before visitVertex.
    graph->updateIncidence();
    Component component(*graph);
    ComponentDiscoveringVisitor visitor(graph, visitedIndex(), &component);
    visitor.visitVertex(v(0));
    // Depth first from 0: over e0 and e2 to 3, back to 0, then over e1, e3 and e5. One call on the
    // start vertex reaches the whole component.
    EXPECT_EQ(space.indices(component.memberVertices()), (std::vector<int>{0, 1, 3, 2, 4, 5}));
    const auto& e = space.madeEdges;
    // e4 is the loop at 3 and is added while that vertex is handled, which puts it before e1. Each
    // other edge is met from both ends but stored once.
    EXPECT_EQ(component.memberEdges(), (std::vector<Edge*>{e[0], e[2], e[4], e[1], e[3], e[5]}));
    EXPECT_EQ(&component.getVertexProperties(v(2)), &graph->getVertexProperties(v(2))) << "values are shared";
}

TEST(ComponentDiscovery, LoopIsAddedAndNotFollowed)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 0}});
    graph->updateIncidence();
    Component component(*graph);
    ComponentDiscoveringVisitor visitor(graph, graph->getVisitedIndex(), &component);
    visitor.visitVertex(space.made[0]);
    // The loop leads back to a vertex already in the component, so it adds an edge and no member.
    // Vertex 1 has no edges and is not reached.
    EXPECT_EQ(component.memberVertices(), std::vector<Vertex*>{space.made[0]});
    EXPECT_EQ(component.memberEdges(), std::vector<Edge*>{space.madeEdges[0]});
}

TEST_F(TraversalTest, SpanningTreeJoinsEachVertexByItsFirstBreadthFirstEdge)
{
    SpanningTree tree(*graph);
    BreadthFirstSpanningTreeBuildingVisitor builder(graph, v(0), visitedIndex(), &tree);
    builder.run();
    const auto& e = space.madeEdges;
    // 0 brings in 1 by e0 and 2 by e1, then 1 brings in 3 by e2, 2 brings in 4 by e3, and 4 brings
    // in 5 by e5. The loop e4 reaches nothing new and is left out, so six vertices have five
    // edges.
    EXPECT_EQ(tree.memberEdges(), (std::vector<Edge*>{e[0], e[1], e[2], e[3], e[5]}));
    EXPECT_EQ(space.indices(tree.memberVertices()), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(SpanningTreeBuild, FirstReachedBeatsLowerEdgeId)
{
    GraphTestSpace space;
    // e0 A->B, e1 A->C, e2 C->D, e3 B->D: D is reached from B (popped first) through e3.
    Graph* graph = space.makeGraph(4, {{0, 1}, {0, 2}, {2, 3}, {1, 3}});
    SpanningTree tree(*graph);
    BreadthFirstSpanningTreeBuildingVisitor builder(graph, space.made[0], graph->getVisitedIndex(), &tree);
    builder.run();
    const auto& e = space.madeEdges;
    // When C is popped, D is already in the tree, so e2 is left out although it was made before
    // e3.
    EXPECT_EQ(tree.memberEdges(), (std::vector<Edge*>{e[0], e[1], e[3]}));
}

TEST(SpanningTreeBuild, StartWithoutEdgesToOthersMakesATreeOfItself)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(3, {{0, 0}});
    // Vertex 0 has only a loop and vertex 2 no edges at all. Both builds run on the same graph,
    // each with a new tree, and give just the start vertex.
    for (int start : {0, 2}) {
        SpanningTree tree(*graph);
        BreadthFirstSpanningTreeBuildingVisitor builder(graph, space.made[start], graph->getVisitedIndex(), &tree);
        builder.run();
        EXPECT_EQ(tree.memberVertices(), std::vector<Vertex*>{space.made[start]}) << start;
        EXPECT_EQ(tree.edgeCount(), 0u) << start;
    }
}

}  // namespace
}  // namespace bx::test
