// Graph membership, incident-edge lists, traversal call-backs, lookups and the graph records.
#include "tests/support/GraphTestSpace.h"

#include "bx/model/graph/Component.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/Random.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/graph/Visitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records the ids of every visit, in order.
struct Recorder : Visitor {
    // Repeated visits are kept, so an element visited twice shows up twice in the comparison.
    std::vector<std::uint64_t> vertices;
    std::vector<std::uint64_t> edges;
    void visitGraph(Graph*) override {}
    void visitEdge(Edge* edge) override { edges.push_back(edge->id()); }
    void visitVertex(Vertex* vertex) override { vertices.push_back(vertex->id()); }
};

// Reads the Weight that this graph holds for the edge, not a value of the edge itself. The lookup
// throws if the edge is not a member.
int weightOf(Graph& graph, Edge* edge)
{
    return graph.getEdgeProperties(edge).get<Weight>().value();
}

TEST(GraphMembership, AddingAnEdgeAddsBothEndsWithFreshValues)
{
    GraphTestSpace space;
    Graph* graph = space.graphs.createGraph();
    Vertex* a = space.vertices.createVertex();
    Vertex* b = space.vertices.createVertex();
    Edge* edge = space.edges.createEdge(a, b);
    // Neither end was added by hand: addEdge brings both into the graph, each with one value per
    // entry of the graph-level vertex schema.
    graph->addEdge(edge);
    EXPECT_TRUE(graph->hasVertex(a));
    EXPECT_TRUE(graph->hasVertex(b));
    EXPECT_EQ(graph->getVertexProperties(a).count(), space.graphVertexSchema.count());
    EXPECT_EQ(graph->getVertexProperties(a).get<_I1>().value(), 0);
    EXPECT_EQ(weightOf(*graph, edge), 1);
    // With one shared set of values, a write for one vertex would show up at the other.
    EXPECT_NE(&graph->getVertexProperties(a), &graph->getVertexProperties(b));
}

TEST(GraphMembership, AddingAMemberAgainKeepsItsValuesButMarksTheListsDirty)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 1}});
    Edge* edge = space.madeEdges[0];
    graph->getEdgeProperties(edge).get<Weight>().setValue(9);
    graph->getVertexProperties(space.made[0]).get<_I1>().setValue(4);
    // Clears the mark left by the first inserts. Without this the last check would hold whatever
    // the repeated adds did.
    graph->updateIncidence();
    graph->addEdge(edge);
    graph->addVertex(space.made[0]);
    EXPECT_EQ(weightOf(*graph, edge), 9);
    EXPECT_EQ(graph->getVertexProperties(space.made[0]).get<_I1>().value(), 4);
    EXPECT_EQ(graph->edgeCount(), 1u);
    EXPECT_TRUE(graph->isIncidenceDirty());
}

TEST(GraphMembership, IncidentListsChangeOnlyAtUpdateIncidence)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(3, {{0, 1}});
    graph->updateIncidence();
    // Vertex 0 is the second end of this edge and the first end of the earlier one; its list must
    // show both, whatever their direction.
    Edge* later = space.edges.createEdge(space.made[2], space.made[0]);
    Edge* earlierId = space.madeEdges[0];
    graph->addEdge(later);
    // The new edge is a member already, but the list still shows the state of the last update.
    // Code that adds edges must call updateIncidence before it reads the lists.
    EXPECT_THAT(idsOf(graph->getIncidentEdges(space.made[0])), ElementsAre(earlierId->id()));
    graph->updateIncidence();
    EXPECT_THAT(idsOf(graph->getIncidentEdges(space.made[0])), ElementsAre(earlierId->id(), later->id()));
    EXPECT_FALSE(graph->isIncidenceDirty());
}

TEST(GraphMembership, IncidentListsAreInEdgeIdOrderWhateverTheInsertionOrder)
{
    GraphTestSpace space;
    Graph* graph = space.graphs.createGraph();
    Vertex* hub = space.vertices.createVertex();
    std::vector<Edge*> made;
    for (int i = 0; i < 40; ++i)
        made.push_back(space.edges.createEdge(hub, space.vertices.createVertex()));
    // The factory numbers edges as it makes them, so made is in ascending id order. Adding them
    // backwards gives the graph the exact opposite of the order expected below.
    for (auto it = made.rbegin(); it != made.rend(); ++it)
        graph->addEdge(*it);
    graph->updateIncidence();
    EXPECT_EQ(idsOf(graph->getIncidentEdges(hub)), idsOf(made));
}

// The lists come out sorted when the member edges stand in ascending id order; one edge out of
// place anywhere, at either end or in the middle, is enough to need the sort.
TEST(GraphMembership, OneEdgeOutOfIdOrderAnywhereStillGivesSortedLists)
{
    constexpr int count = 40;
    // Exchanges two places and leaves the rest in order: swapped(0, 1) gives 1, 0, 2, 3 and so on
    // up to 39.
    const auto swapped = [](int a, int b) {
        std::vector<int> order(count);
        for (int i = 0; i < count; ++i)
            order[i] = i;
        std::swap(order[a], order[b]);
        return order;
    };
    // Shifts the whole order round: rotated(1) gives 1, 2, ..., 39, 0, so the first edge comes
    // last, and rotated(39) gives 39, 0, 1, ..., 38, so the last comes first. rotated(0) changes
    // nothing.
    const auto rotated = [](int by) {
        std::vector<int> order(count);
        for (int i = 0; i < count; ++i)
            order[i] = (i + by) % count;
        return order;
    };
    const struct {
        const char* name;
        std::vector<int> order;  // of the edges made, as added to the graph
        int removed;             // an edge taken out after adding them all, or -1
    } cases[] = {
        {"in order", rotated(0), -1},
        {"the first two swapped", swapped(0, 1), -1},
        {"two in the middle swapped", swapped(19, 20), -1},
        {"the last two swapped", swapped(count - 2, count - 1), -1},
        {"the last edge first", rotated(count - 1), -1},
        {"the first edge last", rotated(1), -1},
        {"in order, then one taken out of the middle", rotated(0), 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphTestSpace space;
        Graph* graph = space.graphs.createGraph();
        Vertex* hub = space.vertices.createVertex();
        Vertex* other = space.vertices.createVertex();
        std::vector<Edge*> made;
        // Directions alternate, so each of the two vertices is the first end of half the edges and
        // the second end of the other half. Both lists must still hold all of them.
        for (int i = 0; i < count; ++i)
            made.push_back(i % 2 ? space.edges.createEdge(hub, other) : space.edges.createEdge(other, hub));
        for (const int i : c.order)
            graph->addEdge(made[static_cast<std::size_t>(i)]);
        // The same edge leaves made, which stays the expected list. The remaining ids still
        // ascend, with a gap at 7.
        if (c.removed >= 0) {
            graph->removeEdge(made[static_cast<std::size_t>(c.removed)]);
            made.erase(made.begin() + c.removed);
        }
        graph->updateIncidence();
        EXPECT_EQ(idsOf(graph->getIncidentEdges(hub)), idsOf(made));
        EXPECT_EQ(idsOf(graph->getIncidentEdges(other)), idsOf(made));
    }
}

TEST(GraphMembership, SelfLoopIsListedOnceAndRemovedOnce)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 0}, {0, 1}, {0, 1}, {1, 0}});
    graph->updateIncidence();
    // Both ends of the loop are vertex 0, yet it counts once: one loop, two edges from 0 to 1 and
    // one from 1 to 0 make four entries.
    EXPECT_EQ(graph->getIncidentEdges(space.made[0]).size(), 4u);
    Recorder recorder;
    graph->visitNeighbours(recorder, space.made[0]);
    const std::uint64_t b = space.made[1]->id();
    EXPECT_THAT(recorder.vertices, ElementsAre(b, b, b)) << "the loop leads nowhere, parallels once each";

    // Takes all four edges along, the loop included, so vertex 1 is left alone in the graph.
    graph->removeVertex(space.made[0]);
    EXPECT_EQ(graph->edgeCount(), 0u);
    EXPECT_EQ(graph->vertexCount(), 1u);
    EXPECT_EQ(space.edges.count(), 4u) << "the space keeps its edges";
    // The lists follow a removal only after an update, so this has to come before the list of
    // vertex 1 is read.
    graph->updateIncidence();
    EXPECT_THAT(graph->getIncidentEdges(space.made[1]), IsEmpty());
}

TEST(GraphMembership, RemovingAVertexRemovesItsEdgesFromTheGraphOnly)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(3, {{0, 1}, {1, 2}, {2, 0}});
    // Vertex 1 is an end of edge 0 (0 to 1) and edge 1 (1 to 2), so both leave with it. Edge 2 (2
    // to 0) does not touch it and stays.
    graph->removeVertex(space.made[1]);
    EXPECT_FALSE(graph->hasVertex(space.made[1]));
    EXPECT_FALSE(graph->hasEdge(space.madeEdges[0]));
    EXPECT_FALSE(graph->hasEdge(space.madeEdges[1]));
    EXPECT_TRUE(graph->hasEdge(space.madeEdges[2]));
    EXPECT_THROW(graph->getEdgeProperties(space.madeEdges[0]), std::runtime_error);
    // The vertex has left the graph but not the space: the factory still finds the same object
    // under its id.
    EXPECT_EQ(space.vertices.getVertex(space.made[1]->id()), space.made[1]);
}

TEST(GraphMembership, NonMembersChangeNothing)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 1}});
    graph->updateIncidence();
    Vertex* stranger = space.vertices.createVertex();
    Edge* strangeEdge = space.edges.createEdge(stranger, stranger);
    // Removing a stranger or null is silent and must leave the dirty mark clear. Adding null, or
    // asking for the list of null, throws instead.
    graph->removeVertex(stranger);
    graph->removeEdge(strangeEdge);
    graph->removeVertex(nullptr);
    graph->removeEdge(nullptr);
    EXPECT_FALSE(graph->hasVertex(nullptr));
    EXPECT_THROW(graph->getIncidentEdges(nullptr), std::runtime_error);
    EXPECT_EQ(graph->vertexCount(), 2u);
    EXPECT_EQ(graph->edgeCount(), 1u);
    EXPECT_FALSE(graph->isIncidenceDirty());
    EXPECT_THROW(graph->addVertex(nullptr), std::invalid_argument);
    EXPECT_THROW(graph->addEdge(nullptr), std::invalid_argument);
}

TEST(GraphMembership, ClearKeepsTheGraphsOwnValues)
{
    GraphTestSpace space;
    space.graphSchema.add(Weight());
    Graph* graph = space.makeGraph(3, {{0, 1}, {1, 1}});
    graph->graphProperties()->get<Weight>().setValue(6);
    graph->clear();
    EXPECT_EQ(graph->vertexCount(), 0u);
    EXPECT_EQ(graph->edgeCount(), 0u);
    EXPECT_EQ(graph->graphProperties()->get<Weight>().value(), 6);
    // The space still holds the vertex after the graph is cleared, so it can join the same graph
    // again.
    graph->addVertex(space.made[0]);
    EXPECT_EQ(graph->vertexCount(), 1u);
}

TEST(GraphMembership, MemberOrderIsInsertionOrderThroughRemovals)
{
    GraphTestSpace space;
    Graph* graph = space.graphs.createGraph();
    std::vector<Vertex*> expected;
    for (int i = 0; i < 200; ++i) {
        Vertex* vertex = space.vertices.createVertex();
        graph->addVertex(vertex);
        expected.push_back(vertex);
    }
    // Remove most of them so that the table squeezes its holes at least once.
    for (int i = 0; i < 200; ++i)
        if (i % 5 != 0)
            graph->removeVertex(expected[i]);
    // Of the 200 vertices, the 40 at multiples of 5 remain. erase_if keeps their relative order,
    // so expected is still in insertion order.
    std::erase_if(expected, [&](Vertex* v) { return !graph->hasVertex(v); });
    Vertex* late = space.vertices.createVertex();
    // A vertex added after the removals must come last in the member order, not in a place that a
    // removed one left free.
    graph->addVertex(late);
    expected.push_back(late);
    EXPECT_EQ(graph->memberVertices(), expected);
    EXPECT_EQ(graph->vertexCount(), expected.size());
    // The order alone does not show that lookups work: each remaining member must still be found
    // after entries have moved within the table.
    for (Vertex* vertex : expected)
        EXPECT_NO_THROW(graph->getVertexProperties(vertex));
}

// Every member edge at v, once, in id order: the definition the lists must meet.
std::vector<std::uint64_t> bruteForceIncidence(const Graph& graph, const Vertex* vertex)
{
    std::vector<std::uint64_t> ids;
    // One test covers both ends, so a loop, which matches at each, is still taken once.
    for (const Edge* edge : graph.memberEdges())
        if (edge->first() == vertex || edge->second() == vertex)
            ids.push_back(edge->id());
    // Member edges come in insertion order, which the caller below makes differ from id order,
    // hence the sort.
    std::sort(ids.begin(), ids.end());
    return ids;
}

TEST(GraphIncidence, RandomMultigraphsMatchTheBruteForceLists)
{
    Random random;
    for (int round = 0; round < 30; ++round) {
        GraphTestSpace space;
        Graph* graph = space.graphs.createGraph();
        // Between 1 and 12 vertices and 0 to 39 edges: an empty graph and a single vertex with
        // nothing but loops can both come up.
        const int vertexCount = 1 + random.next() % 12;
        std::vector<Vertex*> vertices;
        for (int i = 0; i < vertexCount; ++i)
            vertices.push_back(space.vertices.createVertex());
        const int edgeCount = random.next() % 40;
        for (int i = 0; i < edgeCount; ++i) {
            Vertex* from = vertices[random.next() % vertexCount];
            // About one edge in four is made a loop on purpose and chance adds more; with so few
            // vertices, parallel edges are frequent too.
            Vertex* to = random.next() % 4 == 0 ? from : vertices[random.next() % vertexCount];
            space.edges.createEdge(from, to);
        }
        // Insert the edges out of id order, then remove some edges and vertices.
        for (int i = edgeCount - 1; i >= 0; --i)
            graph->addEdge(space.edges.getEdge(i));
        for (int i = 0; i < edgeCount; i += 3)
            graph->removeEdge(space.edges.getEdge(i));
        // Building the lists before the vertex goes makes the second update work on lists that are
        // already filled, not just on fresh ones.
        graph->updateIncidence();
        // Vertices join the graph only through their edges here, so the one picked may not be a
        // member; its removal then changes nothing.
        if (vertexCount > 2)
            graph->removeVertex(vertices[random.next() % vertexCount]);
        graph->updateIncidence();
        for (const auto& entry : graph->vertexMembers())
            ASSERT_EQ(idsOf(entry.info.incidentEdges), bruteForceIncidence(*graph, entry.member))
                << "round " << round << ", vertex " << entry.member->id();
    }
}

TEST(GraphVisits, EndpointsIncidentAndAdjacentEdges)
{
    GraphTestSpace space;
    // e0: 0->1, e1: 0->1 (parallel), e2: 1->2, e3: 0->0 (loop)
    Graph* graph = space.makeGraph(3, {{0, 1}, {0, 1}, {1, 2}, {0, 0}});
    graph->updateIncidence();
    const auto& e = space.madeEdges;
    Recorder endpoints;
    graph->visitEndpoints(endpoints, e[2]);
    // The first end is visited before the second, so the order of the ids gives the direction of
    // the edge.
    EXPECT_THAT(endpoints.vertices, ElementsAre(space.made[1]->id(), space.made[2]->id()));

    Recorder incident;
    graph->visitIncidentEdges(incident, space.made[0]);
    EXPECT_THAT(incident.edges, ElementsAre(e[0]->id(), e[1]->id(), e[3]->id()));

    Recorder adjacent;
    graph->visitAdjacentEdges(adjacent, e[0]);
    // The edges at vertex 0 come first, without e0 itself: e1 and e3. Then those at vertex 1,
    // again without e0: e1 and e2.
    EXPECT_THAT(adjacent.edges, ElementsAre(e[1]->id(), e[3]->id(), e[1]->id(), e[2]->id()))
        << "the parallel edge shares both ends and comes twice";

    Recorder aroundLoop;
    graph->visitAdjacentEdges(aroundLoop, e[3]);
    // Both ends of the loop are vertex 0, so the same list is walked twice, each time without the
    // loop.
    EXPECT_THAT(aroundLoop.edges, ElementsAre(e[0]->id(), e[1]->id(), e[0]->id(), e[1]->id()));
}

TEST(GraphLookups, NonMembersRaiseTheirErrors)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(1, {});
    Vertex* stranger = space.vertices.createVertex();
    Edge* strangeEdge = space.edges.createEdge(stranger, stranger);
    Recorder recorder;
    const struct {
        const char* what;
        std::function<void()> call;
        // The edge passed to visitAdjacentEdges has ends outside the graph, and the error reported
        // is the one about the vertex, not one about the edge.
        const char* message;
    } cases[] = {
        {"getVertexProperties", [&] { graph->getVertexProperties(stranger); }, "Vertex properties not found"},
        {"getEdgeProperties", [&] { graph->getEdgeProperties(strangeEdge); }, "Edge properties not found"},
        {"getIncidentEdges", [&] { graph->getIncidentEdges(stranger); }, "Vertex not found"},
        {"visitNeighbours", [&] { graph->visitNeighbours(recorder, stranger); }, "Vertex not found"},
        {"visitIncidentEdges", [&] { graph->visitIncidentEdges(recorder, stranger); }, "Vertex not found"},
        {"visitAdjacentEdges", [&] { graph->visitAdjacentEdges(recorder, strangeEdge); }, "Vertex not found"},
    };
    for (const auto& row : cases) {
        try {
            row.call();
            ADD_FAILURE() << row.what << " did not throw";
        } catch (const std::runtime_error& error) {
            // All rows throw the same type, so only the text shows which lookup failed.
            EXPECT_STREQ(error.what(), row.message) << row.what;
        }
    }
}

TEST(GraphLookups, VisitedIndexPrefersV1)
{
    const struct {
        std::vector<const Property*> schema;
        // The index is the position in the schema. In the first row Visited stands at 0, but _V1
        // at 1 wins, so the preference is not just for the earlier entry. In the second row there
        // is no _V1, and Visited at 1 is taken.
        std::uint64_t expected;  // ~0 for the error
    } cases[] = {
        {{&Visited::staticPrototype(), &_V1::staticPrototype()}, 1},
        {{&_I1::staticPrototype(), &Visited::staticPrototype()}, 1},
        {{&_V1::staticPrototype(), &Visited::staticPrototype()}, 0},
        {{&_I1::staticPrototype()}, ~0ull},
        {{}, ~0ull},
    };
    for (const auto& row : cases) {
        GraphTestSpace space(Flag::None);
        space.graphVertexSchema.clear();
        // The schema is filled before the graph is made, in the order of the row, since that order
        // decides the index.
        for (const Property* entry : row.schema)
            space.graphVertexSchema.add(*entry);
        Graph* graph = space.graphs.createGraph();
        if (row.expected != ~0ull) {
            EXPECT_EQ(graph->getVisitedIndex(), row.expected);
            continue;
        }
        try {
            graph->getVisitedIndex();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Visited vertex property not found at graph level");
        }
    }
}

TEST(GraphLookups, SetVertexPropertyCopiesTheComponentNumber)
{
    GraphTestSpace space;
    space.vertices.createVertex();
    space.vertices.createVertex();
    Graph* graph = space.graphs.createGraph();
    ASSERT_EQ(graph->id(), 2u);
    Vertex* member = space.vertices.createVertex();
    graph->addVertex(member);
    // The graph has id 2 and the member id 3, so this loop makes 4, 5 and 6 and the stranger
    // becomes 7. The error message below names both 7 and 2.
    while (space.vertices.count() < 7)
        space.vertices.createVertex();
    Vertex* stranger = space.vertices.createVertex();
    ASSERT_EQ(stranger->id(), 7u);

    // setVertexProperty takes its number from this object, which belongs to no space. It is set
    // back to 0 below so that the 3 does not carry over into later tests.
    currentComponentNumber.setValue(3);
    graph->setVertexProperty(member);
    EXPECT_EQ(graph->getVertexProperties(member).get<_I1>().value(), 3);
    try {
        graph->setVertexProperty(stranger);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        // The two spaces before the graph id and the closing line break are part of the text
        // compared.
        EXPECT_STREQ(error.what(), "Vertex 7 does not belong to graph  2\n");
    }
    currentComponentNumber.setValue(0);

    GraphTestSpace noCounter(Flag::V1);
    // With the schema emptied, member vertices have no value to receive the number. That is a
    // logic_error, while a vertex outside the graph gives a runtime_error.
    noCounter.graphVertexSchema.clear();
    Graph* bare = noCounter.makeGraph(1, {});
    EXPECT_THROW(bare->setVertexProperty(noCounter.made[0]), std::logic_error);
}

TEST(GraphCaches, RemovalsAndClearDropComponentsAndSpanningTrees)
{
    const struct {
        const char* what;
        // Takes the space and the graph as arguments because each row runs on a fresh pair made in
        // the loop.
        std::function<void(GraphTestSpace&, Graph&)> change;
    } cases[] = {
        {"removeVertex of an isolated vertex", [](GraphTestSpace& s, Graph& g) { g.removeVertex(s.made[3]); }},
        {"removeVertex with edges", [](GraphTestSpace& s, Graph& g) { g.removeVertex(s.made[1]); }},
        {"removeEdge", [](GraphTestSpace& s, Graph& g) { g.removeEdge(s.madeEdges[0]); }},
        {"clear", [](GraphTestSpace&, Graph& g) { g.clear(); }},
    };
    for (const auto& row : cases) {
        GraphTestSpace space;
        Graph* graph = space.makeGraph(4, {{0, 1}, {1, 2}});
        // Vertices 0, 1 and 2 hang together and 3 stands alone, which makes two components. This
        // call and the next build the results that the change must drop.
        ASSERT_EQ(graph->getComponents().size(), 2u);
        graph->buildSpanningTrees({space.made[0]});
        ASSERT_EQ(graph->spanningTrees().size(), 1u);
        row.change(space, *graph);
        EXPECT_THAT(graph->spanningTrees(), IsEmpty()) << row.what;
        // The recomputed components cover exactly the remaining members.
        std::size_t covered = 0;
        // After vertex 3 is removed the sum must be 3; components kept from before the change
        // would still cover 4.
        for (const auto& component : graph->getComponents())
            covered += component->vertexCount();
        EXPECT_EQ(covered, graph->vertexCount()) << row.what;
    }
}

TEST(GraphCaches, AddingAnIsolatedVertexIsCoveredByTheComponents)
{
    GraphTestSpace space;
    Graph* graph = space.makeGraph(2, {{0, 1}});
    // Asks for the components before the vertex is added, so the next call has an earlier result
    // that it must not simply return.
    ASSERT_EQ(graph->getComponents().size(), 1u);
    graph->addVertex(space.vertices.createVertex());
    EXPECT_EQ(graph->getComponents().size(), 2u);
    // An edge and a lone vertex are two trees without a cycle, so the graph is a forest though not
    // connected.
    EXPECT_TRUE(graph->isForest());
}

TEST(GraphObservers, NotifyUpdatesInOrderOfAttachment)
{
    struct Logger : Observer {
        Logger(std::string& log, char mark) : log(log), mark(mark) {}
        void update() override { log += mark; }
        // A reference, so both loggers append to one string and the string shows the order of the
        // calls. The string has to outlive them.
        std::string& log;
        char mark;
    };
    GraphTestSpace space;
    Graph* graph = space.graphs.createGraph();
    std::string log;
    Logger first(log, '1'), second(log, '2');
    graph->attach(&first);
    graph->attach(&second);
    // Attaching the same observer again adds no second call: the log reads 12 and not 121.
    graph->attach(&first);
    graph->notify();
    EXPECT_EQ(log, "12");
    graph->addVertex(space.vertices.createVertex());
    EXPECT_EQ(log, "12") << "edits do not notify";
}

TEST(GraphRecords, TextAndXmlInMemberOrder)
{
    GraphTestSpace space;
    space.graphSchema.add(Weight());
    Graph* graph = space.graphs.createGraph();  // id 0
    Vertex* a = space.vertices.createVertex();  // 1
    Vertex* b = space.vertices.createVertex();  // 2
    // Vertex 2 joins first and addEdge then brings in vertex 1, so member order differs from id
    // order and the records show which one is followed.
    graph->addVertex(b);
    graph->addEdge(space.edges.createEdge(a, b));
    graph->getVertexProperties(a).get<_I1>().setValue(5);

    std::ostringstream text;
    space.graphs.writeText(text);
    // Below the graph's own record come the vertex count and a record per member with id, number
    // of values and values: 1,2,5,0 is vertex 1 with the two values 5 and 0. The edges follow in
    // the same form, without their ends.
    EXPECT_EQ(text.str(), "1\n0,1,1,#\n2\n2,2,0,0,#\n1,2,5,0,#\n1\n0,1,1,#");

    TiXmlElement factory("");
    XmlTreePieces pieces(factory);
    space.graphs.writeXml(pieces);
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    factory.FirstChildElement()->Accept(&printer);
    EXPECT_EQ(std::string(printer.CStr()),
              "<GraphFactory Count=\"1\"><Graph Id=\"0\" IsGraph=\"1\" PropertyCount=\"1\"><Weight>1</Weight>"
              "<Vertices Count=\"2\"><Vertex Id=\"2\" PropertyCount=\"2\"><_I1>0</_I1><_V1>0</_V1></Vertex>"
              "<Vertex Id=\"1\" PropertyCount=\"2\"><_I1>5</_I1><_V1>0</_V1></Vertex></Vertices>"
              "<Edges Count=\"1\"><Edge Id=\"0\" PropertyCount=\"1\"><Weight>1</Weight></Edge></Edges>"
              "</Graph></GraphFactory>");
}

}  // namespace
}  // namespace bx::test
