// Binding and synchronisation, parallel numbers, draw order, level accessors and element views.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "tests/support/GraphViewTestWorld.h"
#include "bx/views/EdgeView.h"
#include "bx/views/ParallelNumbering.h"
#include "bx/views/VertexView.h"

namespace bx::test {
namespace {

// Reduces the draw order to plain vertices for comparison. The last one is in front: bringToFront
// moves a vertex to the end of this sequence.
std::vector<Vertex*> sequenceOf(const GraphView& view)
{
    std::vector<Vertex*> order;
    for (const auto& entry : view.getVertexSequence())
        order.push_back(entry.vertex);
    return order;
}

TEST(GraphViewBinding, SetGraphBuildsOneEntryPerMemberWithDefaultViews)
{
    GraphViewTestWorld w;
    Vertex* a = w.addVertex(10, 10);
    Vertex* b = w.addVertex(20, 20);
    Edge* ab = w.addEdge(a, b);
    w.sync();
    ASSERT_EQ(w.view->getVertexSequence().size(), 2u);
    ASSERT_EQ(w.view->getEdgeEntries().size(), 1u);
    EXPECT_EQ(sequenceOf(*w.view), (std::vector<Vertex*>{a, b}));
    // Peeking adds no reference, so it does not disturb the counts checked below.
    View* gray = w.view->peekDefaultVertexView();
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(w.view->getVertexView(a), gray);
    EXPECT_EQ(w.view->getEdgeView(ab), w.view->peekDefaultEdgeView());
    // The default slot and one entry per vertex hold a reference each.
    EXPECT_EQ(gray->getRefCount(), 3u);
    // One for the default slot and one for the single edge entry.
    EXPECT_EQ(w.view->peekDefaultEdgeView()->getRefCount(), 2u);
}

TEST(GraphViewBinding, SetGraphWithTheBoundGraphDoesNothingUntilSynchronised)
{
    GraphViewTestWorld w;
    w.addVertex(0, 0);
    w.sync();
    w.addVertex(5, 5);
    // Passing the graph that is already bound returns without looking at its members, so the
    // second vertex stays unknown until syncWithGraph compares the two.
    w.view->setGraph(w.graph);
    EXPECT_EQ(w.view->getVertexSequence().size(), 1u);
    w.view->syncWithGraph();
    EXPECT_EQ(w.view->getVertexSequence().size(), 2u);
}

TEST(GraphViewBinding, UnbindingReleasesEveryReference)
{
    GraphViewTestWorld w;
    Vertex* a = w.addVertex(0, 0);
    w.addEdge(a, w.addVertex(1, 1));
    w.sync();
    // Fetched before unbinding, when the entries still hold their references. The default slot
    // keeps both views alive afterwards, so the pointers can still be read.
    View* vertexDefault = w.view->peekDefaultVertexView();
    View* edgeDefault = w.view->peekDefaultEdgeView();
    w.view->setGraph(nullptr);
    EXPECT_TRUE(w.view->getVertexSequence().empty());
    EXPECT_TRUE(w.view->getEdgeEntries().empty());
    // The remaining reference is that of the default slot. A higher count would mean that an entry
    // was dropped without releasing its view.
    EXPECT_EQ(vertexDefault->getRefCount(), 1u);
    EXPECT_EQ(edgeDefault->getRefCount(), 1u);
}

TEST(GraphViewSync, KeepsSurvivorsInPlaceDropsLeaversAndAppendsNewcomers)
{
    GraphViewTestWorld w;
    Vertex* a = w.addVertex(0, 0);
    Vertex* b = w.addVertex(0, 0);
    Vertex* c = w.addVertex(0, 0);
    Edge* bc = w.addEdge(b, c);
    w.sync();
    // Bringing to front swaps with the last entry instead of shifting the rest: a, b, c becomes c,
    // b, a, not b, c, a.
    w.view->bringToFront(a);  // c, b, a
    // Marks c's entry with a value the graph does not have, so the later read of 77 proves that
    // the entry was kept and not built anew.
    w.view->setX(c, w.values(c), 77);
    ASSERT_TRUE(w.view->selectVertex(w.view->findVertexEntry(b), false));
    // Leaving takes the edge b to c along, so the sync has to drop a vertex entry, an edge entry
    // and a selected vertex in one pass.
    w.graph->removeVertex(b);
    Vertex* d = w.addVertex(0, 0);
    w.view->syncWithGraph();
    // The survivors c and a keep the swapped order, and d goes to the end, in front of them.
    EXPECT_EQ(sequenceOf(*w.view), (std::vector<Vertex*>{c, a, d}));
    EXPECT_EQ(w.view->getX(c, w.values(c)), 77);
    EXPECT_FALSE(w.view->findEdgeEntry(bc).edge);
    EXPECT_TRUE(w.view->getSelectedVertices().empty());
    EXPECT_THROW(w.view->getVertexView(b), std::runtime_error);
}

TEST(GraphViewSync, ParallelNumbersFollowZeroOneMinusOne)
{
    GraphViewTestWorld w;
    Vertex* u = w.addVertex(0, 0);
    Vertex* v = w.addVertex(100, 0);
    // Binds the graph while it has no edges. Edges present at the first binding would all be
    // numbered 0, and the numbering under test happens when a later sync finds new ones.
    w.sync();
    Edge* e1 = w.addEdge(u, v);
    Edge* e2 = w.addEdge(v, u);
    Edge* e3 = w.addEdge(u, v);
    Edge* loop1 = w.addEdge(v, v);
    Edge* loop2 = w.addEdge(v, v);
    w.sync();
    EXPECT_EQ(w.parallel(e1), 0);
    // The direction does not matter: this edge runs from v to u and still counts as parallel to
    // the first.
    EXPECT_EQ(w.parallel(e2), 1);
    EXPECT_EQ(w.parallel(e3), -1);
    // A loop counts only the loops of its own vertex.
    EXPECT_EQ(w.parallel(loop1), 0);
    // The three edges between u and v also touch v. Had they been counted, the loops would not
    // start again at 0.
    EXPECT_EQ(w.parallel(loop2), 1);
}

TEST(GraphViewSync, NewParallelEdgeAfterADeletionTakesTheFreedNumber)
{
    GraphViewTestWorld w;
    Vertex* u = w.addVertex(0, 0);
    Vertex* v = w.addVertex(100, 0);
    w.sync();
    w.addEdge(u, v);
    Edge* second = w.addEdge(u, v);
    Edge* third = w.addEdge(v, u);
    w.sync();
    ASSERT_EQ(w.parallel(second), 1);
    ASSERT_EQ(w.parallel(third), -1);
    w.graph->removeEdge(second);
    Edge* fourth = w.addEdge(u, v);
    w.sync();
    // The edges left hold 0 and -1. Going by their number, the new edge would be the third and get
    // -1, so the first unused value of the sequence is taken, which is 1.
    EXPECT_EQ(w.parallel(fourth), 1);  // not -1 again, which would draw on top of `third`
}

TEST(GraphViewSync, SetGraphNumbersEveryEdgeZero)
{
    GraphViewTestWorld w;
    Vertex* u = w.addVertex(0, 0);
    Vertex* v = w.addVertex(100, 0);
    Edge* e1 = w.addEdge(u, v);
    Edge* e2 = w.addEdge(u, v);
    // This sync is the first, so it binds the graph with both edges already in it, and parallel
    // edges are not told apart.
    w.sync();
    EXPECT_EQ(w.parallel(e1), 0);
    EXPECT_EQ(w.parallel(e2), 0);
}

TEST(ParallelNumberingSequence, Table)
{
    // Odd k gives (k + 1) / 2 and even k gives -(k / 2): k = 3 gives 2 and k = 4 gives -2.
    const int expected[] = {0, 1, -1, 2, -2, 3, -3};
    for (std::uint64_t k = 0; k < std::size(expected); ++k)
        EXPECT_EQ(ParallelNumbering::sequenceValue(k), expected[k]) << k;
}

TEST(GraphViewDrawOrder, Table)
{
    struct Case {
        const char* operation;
        int vertex;  // index into A, B, C, D
        const char* expected;
    };
    // Each operation is one swap. Bringing B to the front exchanges it with D, giving ADCB; moving
    // B forward exchanges it with its neighbour C, giving ACBD. D forward and A backward have no
    // neighbour to swap with, so the order stays.
    const Case cases[] = {
        {"bringToFront", 1, "ADCB"}, {"sendToBack", 2, "CBAD"},  {"moveForward", 3, "ABCD"},
        {"moveBackward", 0, "ABCD"}, {"moveForward", 1, "ACBD"}, {"moveBackward", 2, "ACBD"},
        {"bringToFront", 3, "ABCD"}, {"sendToBack", 0, "ABCD"},
    };
    for (const Case& c : cases) {
        // A new world for each row, so that every operation starts from ABCD.
        GraphViewTestWorld w;
        Vertex* vertices[4];
        for (auto& v : vertices)
            v = w.addVertex(0, 0);
        w.sync();
        const std::string op = c.operation;
        Vertex* v = vertices[c.vertex];
        if (op == "bringToFront")
            w.view->bringToFront(v);
        else if (op == "sendToBack")
            w.view->sendToBack(v);
        else if (op == "moveForward")
            w.view->moveForward(v);
        else
            w.view->moveBackward(v);
        std::string order;
        // Turns the position in the creation array into a letter: the vertex made third has index
        // 2 and becomes C.
        for (Vertex* in : sequenceOf(*w.view))
            order += static_cast<char>('A' + (std::find(vertices, vertices + 4, in) - vertices));
        EXPECT_EQ(order, c.expected) << c.operation << " " << c.vertex;
        // Lookups by vertex follow the swaps.
        for (Vertex* in : vertices)
            EXPECT_EQ(w.view->findVertexEntry(in).vertex, in);
    }
}

TEST(GraphViewDrawOrder, OperationsOnANonMemberOrAShortSequenceDoNothing)
{
    GraphViewTestWorld w;
    Vertex* a = w.addVertex(0, 0);
    w.sync();
    // Made by the factory but never added to the graph, so the view has no entry for it.
    Vertex* stranger = w.space.vertexFactory.createVertex();
    w.view->bringToFront(stranger);
    w.view->sendToBack(a);
    w.view->moveForward(a);
    EXPECT_EQ(sequenceOf(*w.view), (std::vector<Vertex*>{a}));
}

// Where X lives: view level when the view schema has it and values are given, else graph level.
TEST(GraphViewLevels, ResolutionTable)
{
    struct Case {
        bool viewHasXY;
        bool passValues;
        bool member;
        int expectedAfterSet;  // read back through the same path
        bool viewValueChanged;
    };
    const Case cases[] = {
        {true, true, true, 40, true},     // view level
        {true, false, true, 0, false},    // no values, graph schema lacks X: nowhere
        {false, true, true, 40, false},   // graph level
        {false, false, true, 40, false},  // graph level without values
        {false, false, false, 0, false},  // non-member at graph level: lookup fails, reads 0
    };
    for (const Case& c : cases) {
        GraphViewTestWorld w(ViewSchemaChoice{c.viewHasXY, true, true});
        Vertex* v = w.addVertex(0, 0);
        w.sync();
        Vertex* target = c.member ? v : w.space.vertexFactory.createVertex();
        // The values come from v even when the target is another vertex. The one row with a
        // non-member passes none, so the two never mix.
        ActualProperties* values = c.passValues ? w.values(v) : nullptr;
        w.view->setX(target, values, 40);
        EXPECT_EQ(w.view->getX(target, values), c.expectedAfterSet) << c.viewHasXY << c.passValues << c.member;
        const X* viewX = w.values(v)->find<X>();
        // Looks past the accessors at the view's own value. Where the view schema has no X the
        // pointer is null and the comparison gives false, as the rows for graph level expect.
        EXPECT_EQ(viewX && viewX->value() == 40, c.viewValueChanged);
    }
}

TEST(GraphViewLevels, MoveSaturatesAndMissingValuesGiveZero)
{
    GraphViewTestWorld w;
    Vertex* v = w.addVertex(INT_MAX - 1, 0);
    w.sync();
    // INT_MAX - 1 plus 10 does not fit in an int, so the sum stops at INT_MAX instead of
    // overflowing.
    EXPECT_EQ(w.view->moveX(v, w.values(v), 10), INT_MAX);
    EXPECT_EQ(w.view->getZ(v, w.values(v)), 0);  // no Z anywhere
    EXPECT_EQ(w.view->findZProperty(v, w.values(v)), nullptr);
}

TEST(GraphViewLevels, SelectedAtViewAndGraphLevel)
{
    GraphViewTestWorld w;
    Vertex* v = w.addVertex(0, 0);
    w.sync();
    const auto entry = w.view->findVertexEntry(v);
    EXPECT_TRUE(w.view->setVertexSelected(entry, true));
    // The value is already true, so the setter reports that nothing changed.
    EXPECT_FALSE(w.view->setVertexSelected(entry, true));
    EXPECT_TRUE(w.selected(v));
    // The graph-vertex schema has no Selected: without view values there is none.
    EXPECT_FALSE(w.view->isVertexSelected(v, nullptr));
}

TEST(GraphViewElementViews, ErrorsNameTheElementAndTheGraph)
{
    GraphViewTestWorld w;
    w.addVertex(0, 0);
    w.sync();
    Vertex* stranger = nullptr;
    // Creates vertices until one has id 7, because the message below is compared word for word.
    // The assertion after the loop stops the test if that id was skipped.
    while (!stranger || stranger->id() < 7)
        stranger = w.space.vertexFactory.createVertex();
    ASSERT_EQ(stranger->id(), 7u);
    try {
        w.view->getVertexView(stranger);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Vertex 7 does not belong to graph " + std::to_string(w.graph->id()) + "\n");
    }
    EXPECT_THROW(w.view->getVertexProperties(stranger), std::runtime_error);
    // Also known to the factory alone. Both edge lookups must throw, just as the vertex lookups
    // do.
    Edge* strayEdge = w.space.edgeFactory.createEdge(stranger, stranger);
    EXPECT_THROW(w.view->getEdgeView(strayEdge), std::runtime_error);
    EXPECT_THROW(w.view->getEdgeProperties(strayEdge), std::runtime_error);
}

TEST(GraphViewElementViews, SetterTakesOverTheReferenceAndReleasesTheOld)
{
    GraphViewTestWorld w;
    Vertex* v = w.addVertex(0, 0);
    w.sync();
    View* gray = w.view->getVertexView(v);
    // The count depends on how many entries share the default view, so it is noted here and
    // compared by difference.
    const auto before = gray->getRefCount();
    View* circle =
        VertexViewFactory::instance()->getCircleDotView(true, DotView::Red, DotView::Red, DotView::N, DotView::S, 12);
    w.view->setVertexView(v, circle);
    EXPECT_EQ(w.view->getVertexView(v), circle);
    // Still 1, so the reference obtained from the factory passed to the entry and the caller must
    // not release it. Reading the view back adds none either.
    EXPECT_EQ(circle->getRefCount(), 1u);
    EXPECT_EQ(gray->getRefCount(), before - 1);
    // An edge view is no vertex view: refused, nothing changes.
    View* edgeView = EdgeViewFactory::instance()->getStraightEdgeView(1);
    // The type is checked before ownership moves: after the throw the caller still owns the edge
    // view, which is why the test releases it at the end.
    EXPECT_THROW(w.view->setVertexView(v, edgeView), std::runtime_error);
    EXPECT_EQ(w.view->getVertexView(v), circle);
    edgeView->release();
}

TEST(GraphViewDefaultViews, GetAddsAReferenceAndSetReplaces)
{
    GraphViewTestWorld w;
    // Unlike the peek function, this getter adds a reference for its caller, and each call has to
    // be matched by a release.
    View* first = w.view->getDefaultVertexView();
    View* second = w.view->getDefaultVertexView();
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->getRefCount(), 3u);  // the slot and two callers
    first->release();
    second->release();
    View* circle =
        VertexViewFactory::instance()->getCircleDotView(false, DotView::Blue, DotView::Blue, DotView::N, DotView::S, 5);
    w.view->setDefaultVertexView(circle);
    // After both callers have released, the slot held the last reference, and replacing the
    // default gives it up. A missing release above would leave a count of 1 or more.
    EXPECT_EQ(first->getRefCount(), 0u);
    View* now = w.view->getDefaultVertexView();
    EXPECT_EQ(now, circle);
    now->release();
}

}  // namespace
}  // namespace bx::test
