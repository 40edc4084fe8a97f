// Selection and mouse editing: scripted mouse events against results, selection, mode and repaints,
// with every XOR figure drawn and erased in pairs.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <tuple>

#include "tests/support/GraphViewTestWorld.h"

namespace bx::test {
namespace {

// Every rectangle and line drawn in XOR mode was drawn an even number of times (empty figures
// draw nothing and do not count), and the tools are back in copy mode, drawing to memory, with no
// persistent pen.
::testing::AssertionResult xorFiguresErased(const RecordingDrawingTools& tools)
{
    // Counts each figure by kind letter and four coordinates. Drawing the same figure twice in XOR
    // mode restores the pixels, so two draws of one rectangle pass and three fail. The match is
    // exact: a line drawn from p to q and again from q to p makes two keys with a count of 1 each,
    // and fails.
    std::map<std::tuple<char, int, int, int, int>, int> drawn;
    bool xorMode = false;
    for (const DrawCall& call : tools.calls) {
        // The mode is followed by replaying the log in order, because a draw call does not carry
        // its mode. Figures drawn in copy mode are final painting and stay out of the count.
        if (call.op == "setXorMode") {
            xorMode = true;
        } else if (call.op == "setCopyMode") {
            xorMode = false;
        } else if (xorMode && (call.op == "penDrawRectangle" || call.op == "drawRectangle")) {
            const Rect& r = call.rect;
            if (r.left != r.right && r.top != r.bottom)
                ++drawn[{'r', r.left, r.top, r.right, r.bottom}];
        } else if (xorMode && call.op == "penDrawLine") {
            if (call.points[0] != call.points[1])
                ++drawn[{'l', call.points[0].x, call.points[0].y, call.points[1].x, call.points[1].y}];
        }
    }
    for (const auto& [figure, count] : drawn)
        if (count % 2 != 0)
            return ::testing::AssertionFailure()
                   << "figure " << std::get<0>(figure) << " (" << std::get<1>(figure) << ", " << std::get<2>(figure)
                   << ", " << std::get<3>(figure) << ", " << std::get<4>(figure) << ") drawn " << count << " times";
    // Judged from the last mode switch in the log, while the two checks after it read the current
    // state of the tools.
    if (xorMode)
        return ::testing::AssertionFailure() << "left in XOR mode";
    if (!tools.toMemory)
        return ::testing::AssertionFailure() << "left drawing to the screen";
    if (tools.penSelected)
        return ::testing::AssertionFailure() << "left a persistent pen selected";
    return ::testing::AssertionSuccess();
}

// a (100, 100), b (300, 100), c (100, 300); the edge a -> b runs along y = 100.
class MouseEditing : public ::testing::Test {
protected:
    // The sync comes last because the view has entries for vertices and edges only once it has
    // been synchronised. A test that adds a member later has to sync again.
    void SetUp() override
    {
        a = w.addVertex(100, 100);
        b = w.addVertex(300, 100);
        c = w.addVertex(100, 300);
        ab = w.addEdge(a, b);
        w.sync();
    }
    // Runs after each test of this fixture and of the fixtures derived from it, so a script
    // without expectations of its own still fails if it leaves a figure on the screen.
    void TearDown() override { EXPECT_TRUE(xorFiguresErased(w.view->tools)); }

    GraphView& view() { return *w.view; }
    // Finds the entry by a hit test at the vertex's own position, so the view must be synchronised
    // and no other vertex may lie on that spot.
    GraphView::VertexEntry entry(Vertex* v) { return view().findVertexAt(w.at(v)); }
    std::size_t edgeCount() const { return w.graph->edgeCount(); }

    GraphViewTestWorld w;
    Vertex* a = nullptr;
    Vertex* b = nullptr;
    Vertex* c = nullptr;
    Edge* ab = nullptr;
    // Halfway between a and b, 100 away from either, so a press here meets the edge and neither of
    // its end vertices.
    const Point onEdge{200, 100};
    const Point empty{500, 500};
};

TEST_F(MouseEditing, ClickOnAnUnselectedVertexSelectsItAndDragsIt)
{
    // The result tells whether the selection changed, not whether a drag began: here a was
    // unselected, so it is true.
    EXPECT_TRUE(view().onLeftButtonDown(w.at(a), false));
    EXPECT_TRUE(w.selected(a));
    EXPECT_TRUE(view().isDragging());
    EXPECT_TRUE(view().onMouseMove({110, 120}));
    EXPECT_TRUE(view().onLeftButtonUp({115, 120}));
    EXPECT_FALSE(view().isDragging());
    // The release point decides, not the last move. From the press at (100, 100) to the release at
    // (115, 120) is (15, 20), which is added to the starting position.
    EXPECT_EQ(w.at(a), Point(115, 120));
    EXPECT_EQ(w.at(b), Point(300, 100));
    EXPECT_GE(w.view->updates, 3);  // selection, move, end of drag
}

TEST_F(MouseEditing, ClickOnASelectedVertexKeepsAMultipleSelectionAndDragsItAll)
{
    ASSERT_TRUE(view().selectVertices({entry(a), entry(c)}, false));
    // False because c was selected already, yet the drag starts. Reducing the selection to c here
    // would leave a behind when the group moves.
    EXPECT_FALSE(view().onLeftButtonDown(w.at(c), false));
    EXPECT_TRUE(view().isDragging());
    EXPECT_TRUE(view().onMouseMove({110, 310}));
    EXPECT_TRUE(view().onLeftButtonUp({110, 310}));
    // The offset comes from the press on c, (100, 300) to (110, 310), and the same (10, 10) is
    // applied to a. The unselected b stays.
    EXPECT_EQ(w.at(a), Point(110, 110));
    EXPECT_EQ(w.at(c), Point(110, 310));
    EXPECT_EQ(w.at(b), Point(300, 100));
}

TEST_F(MouseEditing, DraggingPastTheLeftEdgeShiftsTheWholeGraph)
{
    view().onLeftButtonDown(w.at(a), false);
    view().onLeftButtonUp({-15, 100});
    // The drag of -115 would put a at x = -15. Coordinates stop at 0, so the whole graph moves
    // right by 15: a to 0, b from 300 to 315, c from 100 to 115.
    EXPECT_EQ(w.at(a), Point(0, 100));
    EXPECT_EQ(w.at(b), Point(315, 100));
    EXPECT_EQ(w.at(c), Point(115, 300));
}

TEST_F(MouseEditing, MouseLeaveDuringADragEndsItWithoutMovingAndRepaints)
{
    view().onLeftButtonDown(w.at(a), false);
    // Taken after the press, so the repaint caused by selecting a is not counted as the one for
    // leaving.
    const int updates = w.view->updates;
    EXPECT_TRUE(view().onMouseLeave());
    EXPECT_FALSE(view().isDragging());
    EXPECT_EQ(w.at(a), Point(100, 100));
    EXPECT_EQ(w.view->updates, updates + 1);
}

TEST_F(MouseEditing, ClickOnEmptySpaceClearsTheEdgeSelectionAtOnceAndBandsVerticesOnRelease)
{
    ASSERT_TRUE(view().onLeftButtonDown(onEdge, false));
    ASSERT_TRUE(w.selected(ab));
    view().onLeftButtonUp(onEdge);

    // The point is 50 above the edge and away from the vertices, so the press starts a band.
    EXPECT_TRUE(view().onLeftButtonDown({250, 50}, false));  // the cleared edge selection counts
    EXPECT_FALSE(w.selected(ab));
    EXPECT_TRUE(view().isRubberBanding());
    EXPECT_EQ(w.view->cursors.last, "cross");
    // Moves stretch the band without touching the selection, so they report no change even when b
    // is already inside.
    EXPECT_FALSE(view().onMouseMove({320, 80}));
    EXPECT_FALSE(view().onMouseMove({350, 120}));
    // The band spans (250, 50) to (350, 120). It holds b at (300, 100), while a at x = 100 lies to
    // its left.
    EXPECT_TRUE(view().onLeftButtonUp({350, 120}));
    EXPECT_FALSE(view().isRubberBanding());
    EXPECT_EQ(w.view->cursors.last, "arrow");
    EXPECT_TRUE(w.selected(b));
    EXPECT_FALSE(w.selected(a));
}

TEST_F(MouseEditing, ABandThatCatchesNothingClearsTheVertexSelection)
{
    ASSERT_TRUE(view().selectVertex(entry(a), false));
    // False although a is selected: the press clears edges at once but leaves the vertices alone
    // until the release, and no edge is selected here.
    EXPECT_FALSE(view().onLeftButtonDown(empty, false));
    view().onMouseMove({600, 600});
    EXPECT_TRUE(view().onLeftButtonUp({600, 600}));  // the cleared selection is a change
    EXPECT_FALSE(w.selected(a));
    EXPECT_TRUE(view().getSelectedVertices().empty());
    // Nothing left to clear: no change.
    view().onLeftButtonDown(empty, false);
    EXPECT_FALSE(view().onLeftButtonUp({600, 600}));
}

TEST_F(MouseEditing, ControlBandAddsAndNeverRemoves)
{
    ASSERT_TRUE(view().selectVertex(entry(a), false));
    ASSERT_TRUE(view().onLeftButtonDown(onEdge, true));  // Ctrl adds the edge
    view().onLeftButtonUp(onEdge);
    // With Ctrl the press keeps the edge selection, so nothing has changed yet. The band to (150,
    // 350) then holds c at (100, 300) and leaves out a at y = 100.
    EXPECT_FALSE(view().onLeftButtonDown({50, 250}, true));
    view().onMouseMove({150, 350});
    EXPECT_TRUE(view().onLeftButtonUp({150, 350}));
    EXPECT_TRUE(w.selected(a));
    EXPECT_TRUE(w.selected(c));
    EXPECT_TRUE(w.selected(ab));
    // A Ctrl band over nothing changes nothing.
    view().onLeftButtonDown(empty, true);
    EXPECT_FALSE(view().onLeftButtonUp({600, 600}));
    EXPECT_TRUE(w.selected(a));
}

TEST_F(MouseEditing, ControlClickOnASelectedVertexDeselectsItAndReportsTheChange)
{
    ASSERT_TRUE(view().selectVertices({entry(a), entry(b)}, false));
    EXPECT_TRUE(view().onLeftButtonDown(w.at(a), true));
    EXPECT_FALSE(view().isDragging());
    EXPECT_FALSE(w.selected(a));
    EXPECT_TRUE(w.selected(b));
    // The list of selected vertices is kept apart from each vertex's selected value, so both are
    // checked.
    ASSERT_EQ(view().getSelectedVertices().size(), 1u);
}

TEST_F(MouseEditing, ControlClickOnASelectedEdgeDeselectsIt)
{
    ASSERT_TRUE(view().onLeftButtonDown(onEdge, false));
    view().onLeftButtonUp(onEdge);
    EXPECT_TRUE(view().onLeftButtonDown(onEdge, true));
    EXPECT_FALSE(w.selected(ab));
    EXPECT_TRUE(view().getSelectedEdges().empty());
}

TEST_F(MouseEditing, AnUnselectedVertexOnASelectedEdgeTakesTheClick)
{
    // Placed on the middle of the edge, so one press hits both. It joins after the setup, hence
    // the second sync.
    Vertex* d = w.addVertex(onEdge.x, onEdge.y);
    w.sync();
    // Selecting the edge beforehand makes the test strict: even a selected edge must give way to a
    // vertex that is not selected.
    ASSERT_TRUE(view().selectEdge(w.view->findEdgeEntry(ab), false));
    EXPECT_TRUE(view().onLeftButtonDown(onEdge, false));
    EXPECT_TRUE(w.selected(d));
    EXPECT_FALSE(w.selected(ab));
    view().onLeftButtonUp({205, 100});
    EXPECT_EQ(w.at(d), Point(205, 100));
}

struct NewEdgeCase {
    bool outgoing;
    int clickOn;  // 0 a (the source), 1 b, -1 nothing
    // Indexes into {a, b} for the ends of the new edge, not read when clickOn is -1. An incoming
    // edge clicked on b runs from b to a, hence 1, 0.
    int expectFirst, expectSecond;
};

class NewEdgeScripts : public MouseEditing, public ::testing::WithParamInterface<NewEdgeCase> {};

TEST_P(NewEdgeScripts, MakeTheEdgeToTheHighlightedVertex)
{
    // This c hides the fixture's vertex c, so the scripts use a and b as targets.
    const NewEdgeCase& c = GetParam();
    Vertex* vertices[] = {a, b};
    if (c.outgoing)
        view().beginOutgoingEdge(a, w.values(a));
    else
        view().beginIncomingEdge(a, w.values(a));
    EXPECT_TRUE(view().isNewEdgeMode());
    EXPECT_FALSE(view().isContextMenuAllowed());
    EXPECT_FALSE(view().onMouseMove({200, 200}));
    // The last move picks the target by highlighting the vertex under it, and the click merely
    // confirms. Without this move the press below would have no vertex to connect.
    const Point last = c.clickOn < 0 ? empty : w.at(vertices[c.clickOn]);
    EXPECT_FALSE(view().onMouseMove(last));
    const std::size_t edgesBefore = edgeCount();
    const bool made = view().onLeftButtonDown({1, 1}, false);  // the point plays no part
    EXPECT_FALSE(view().isNewEdgeMode());
    EXPECT_EQ(w.view->cursors.last, "arrow");
    if (c.clickOn < 0) {
        EXPECT_FALSE(made);
        EXPECT_EQ(edgeCount(), edgesBefore);
        return;
    }
    EXPECT_TRUE(made);
    ASSERT_EQ(edgeCount(), edgesBefore + 1);
    // Takes the edge the factory made last, so no other edge may be created between the click and
    // this line.
    Edge* edge = w.space.edgeFactory.getEdge(w.space.edgeFactory.count() - 1);
    EXPECT_EQ(edge->first(), vertices[c.expectFirst]);
    EXPECT_EQ(edge->second(), vertices[c.expectSecond]);
    // The test does not sync after the click, so an entry for the new edge shows that the view did
    // so itself.
    EXPECT_TRUE(w.view->findEdgeEntry(edge).edge) << "the update synchronised";
    EXPECT_TRUE(view().isContextMenuAllowed());
}

// The third case moves back onto the source and makes a loop on a. The two cases with -1 end over
// empty space, one for each direction, and must make no edge.
INSTANTIATE_TEST_SUITE_P(Cases, NewEdgeScripts,
                         ::testing::Values(NewEdgeCase{true, 1, 0, 1}, NewEdgeCase{false, 1, 1, 0},
                                           NewEdgeCase{true, 0, 0, 0}, NewEdgeCase{true, -1, 0, 0},
                                           NewEdgeCase{false, -1, 0, 0}));

TEST_F(MouseEditing, RightClickCancelsNewEdgeModeAndRefusesOneContextMenu)
{
    view().beginOutgoingEdge(a, w.values(a));
    view().onMouseMove(w.at(b));
    EXPECT_FALSE(view().onRightButtonDown());
    EXPECT_FALSE(view().isNewEdgeMode());
    // Asking uses up the refusal: the first call answers false and the next one true. An extra
    // call before these two lines would make the test fail.
    EXPECT_FALSE(view().isContextMenuAllowed());
    EXPECT_TRUE(view().isContextMenuAllowed());
    EXPECT_EQ(edgeCount(), 1u);
    EXPECT_FALSE(view().onRightButtonDown());  // outside new-edge mode: nothing
    EXPECT_TRUE(view().isContextMenuAllowed());
}

TEST_F(MouseEditing, HighlightOfTheSourceIsErasedEvenWithoutALine)
{
    // The body has no expectations. The check in TearDown decides whether the line to (150, 150)
    // and the highlight around a were both erased.
    view().beginOutgoingEdge(a, w.values(a));
    view().onMouseMove({150, 150});
    view().onMouseMove(w.at(a));  // back onto the source: no line, the source highlighted
    view().onRightButtonDown();
}

TEST_F(MouseEditing, AFailedNewEdgeLeavesNoModeAndNoLine)
{
    view().beginOutgoingEdge(a, w.values(a));
    view().onMouseMove(w.at(b));
    // Without a space the edge cannot be made and the press throws, after the figures for b have
    // been drawn. The mode must be left and the figures erased all the same.
    w.view->space = nullptr;
    EXPECT_THROW(view().onLeftButtonDown(w.at(b), false), std::runtime_error);
    EXPECT_FALSE(view().isNewEdgeMode());
    EXPECT_TRUE(view().isContextMenuAllowed());
    EXPECT_EQ(edgeCount(), 1u);
}

TEST_F(MouseEditing, MovesOutsideAnyModeChangeNothing)
{
    EXPECT_FALSE(view().onMouseMove({10, 10}));
    EXPECT_FALSE(view().onLeftButtonUp({10, 10}));
    // Not even a mode switch may be logged, so idle moves do not touch the drawing tools.
    EXPECT_TRUE(w.view->tools.calls.empty());
}

// ---------------------------------------------------------------- selection operations

TEST_F(MouseEditing, SelectVertexCases)
{
    // One selected: another replaces it; the same one changes nothing.
    EXPECT_TRUE(view().selectVertex(entry(a), false));
    EXPECT_FALSE(view().selectVertex(entry(a), false));
    EXPECT_TRUE(view().selectVertex(entry(b), false));
    EXPECT_FALSE(w.selected(a));
    ASSERT_EQ(view().getSelectedVertices().size(), 1u);
    EXPECT_EQ(view().getSelectedVertices()[0].vertex, b);
    // Several selected: all but the new one are cleared.
    view().selectVertex(entry(c), true);
    EXPECT_TRUE(view().selectVertex(entry(a), false));
    EXPECT_FALSE(w.selected(b));
    EXPECT_FALSE(w.selected(c));
    EXPECT_EQ(view().getSelectedVertices().size(), 1u);
    // Selecting a vertex without Ctrl clears the edge selection, and that counts.
    view().selectEdge(w.view->findEdgeEntry(ab), true);
    // The vertex a is already the sole selected one, so the true result comes from clearing the
    // edge alone.
    EXPECT_TRUE(view().selectVertex(entry(a), false));
    EXPECT_FALSE(w.selected(ab));
}

TEST_F(MouseEditing, RebuildAndPruneFollowTheValues)
{
    // Writes the selected value without adding to the selection list, which is why the rebuild has
    // to follow.
    w.view->setVertexSelected(entry(a), true);
    w.view->setVertexSelected(entry(c), true);
    view().rebuildVertexSelection();
    ASSERT_EQ(view().getSelectedVertices().size(), 2u);
    // The sequence is a, b, c, so the walk from the end meets c first and a second.
    EXPECT_EQ(view().getSelectedVertices()[0].vertex, c);  // walked from the last entry
    // Removing the vertex from the graph does not update the view. The sync drops c from the
    // selection and a moves up to index 0.
    w.graph->removeVertex(c);
    w.view->syncWithGraph();
    ASSERT_EQ(view().getSelectedVertices().size(), 1u);
    EXPECT_EQ(view().getSelectedVertices()[0].vertex, a);
}

TEST_F(MouseEditing, SelectAllVerticesInDrawOrder)
{
    EXPECT_TRUE(view().selectAllVertices());
    ASSERT_EQ(view().getSelectedVertices().size(), 3u);
    EXPECT_EQ(view().getSelectedVertices()[0].vertex, a);
    // Everything is selected already, so the second call reports no change.
    EXPECT_FALSE(view().selectAllVertices());
}

}  // namespace
}  // namespace bx::test
