// Drawing in draw order with fading and handles, bounds, and the three hit tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <stdexcept>

#include "tests/support/GraphViewTestWorld.h"
#include "bx/views/EdgeView.h"
#include "bx/views/VertexView.h"

namespace bx::test {
namespace {

// Accepts a rectangle that contains p, borders included, and is at most 40 wide. The width limit
// keeps out rectangles that cover p only because they span much of the drawing; the height is not
// limited.
bool around(const Rect& r, Point p)
{
    return r.left <= p.x && p.x <= r.right && r.top <= p.y && p.y <= r.bottom && r.right - r.left <= 40;
}

// Indices of the recorded calls whose small rectangle lies around the point.
std::vector<std::size_t> callsAround(const RecordingDrawingTools& tools, Point p)
{
    // The scan follows recording order, so the indices ascend and front() is the earliest call
    // around the point. The result may be empty, which front() does not allow.
    std::vector<std::size_t> found;
    for (std::size_t i = 0; i < tools.calls.size(); ++i)
        if (around(tools.calls[i].rect, p))
            found.push_back(i);
    return found;
}

// An edge view that draws nothing and reports a fixed polyline, so that the handles can be checked
// against the points the view gave.
class PolylineEdgeView : public EdgeView {
public:
    // Set by the test before a drawing; draw copies it out, so one view object can serve several
    // polylines in turn.
    std::vector<Point> polyline;
    void resetPropertyCache() override {}
    void draw(Edge*, ViewContext*, ActualProperties*, Point, Point, std::vector<Point>* points) override
    {
        // Callers that do not want the points pass null. The assignment replaces whatever the
        // vector held, so an empty polyline hands back an empty vector.
        if (points)
            *points = polyline;
    }
    Rect getExtentBetween(Edge*, ViewContext*, ActualProperties*, Point, Point) override { return {}; }
    Rect getExtent(Edge*, ViewContext*, ActualProperties*) override { return {}; }
    Point getContourPoint(Point p) override { return p; }
    Point findContourPoint(Point p) override { return p; }
    bool hitTest(Edge*, ViewContext*, ActualProperties*, Point, Point, Point) override { return false; }
    int getClassId() override { return 1; }
    void writeText(std::ostream&) override {}
    void writeXml(TiXmlElement*) override {}
};

// The shared scene is two vertices 200 apart on one row, joined by an edge from a to b. Tests that
// add elements of their own must call sync again before they ask the view about them. The raw
// pointers come from the world and are not deleted here.
class Drawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = w.addVertex(100, 100);
        b = w.addVertex(300, 100);
        ab = w.addEdge(a, b);
        w.sync();
    }
    void draw()
    {
        // The recorder accumulates calls, so it is emptied first; indices and counts then speak of
        // this one drawing only.
        w.view->tools.clear();
        // The corners are swapped on purpose. The view takes the area by reference and puts it in
        // order, so (500, 500, 0, 0) comes back as (0, 0, 500, 500), and every test that uses this
        // helper checks that too.
        Rect area(500, 500, 0, 0);
        w.view->draw(area);
        EXPECT_EQ(area, Rect(0, 0, 500, 500));
    }
    RecordingDrawingTools& tools() { return w.view->tools; }

    GraphViewTestWorld w;
    Vertex* a = nullptr;
    Vertex* b = nullptr;
    Edge* ab = nullptr;
};

TEST_F(Drawing, EdgesFirstThenVerticesInDrawOrder)
{
    draw();
    // A line may reach the tools through any of these three operations, so their sum tells whether
    // an edge was drawn, whichever one its view uses.
    const auto lines = tools().count("penDrawLine") + tools().count("penLineTo") + tools().count("lineTo");
    ASSERT_GT(lines, 0u);
    const auto atA = callsAround(tools(), {100, 100});
    const auto atB = callsAround(tools(), {300, 100});
    ASSERT_FALSE(atA.empty());
    ASSERT_FALSE(atB.empty());
    // A lower index means drawn earlier and therefore lying beneath. The vertex a was added first,
    // so it comes before b until b is sent to the back.
    EXPECT_LT(atA.front(), atB.front());
    w.view->sendToBack(b);
    draw();
    EXPECT_LT(callsAround(tools(), {300, 100}).front(), callsAround(tools(), {100, 100}).front());
}

TEST_F(Drawing, FadingTable)
{
    struct Case {
        int fading;
        bool selected;
        bool drawn;
        int toolsFading;  // while the vertex is drawn
    };
    // Fading of 100 or more leaves an unselected vertex out, and 101 behaves like 100. Selection
    // overrides fading: the last row is drawn although its value is 100, and with the tools at 0.
    // In rows that are not drawn, toolsFading is not looked at.
    const Case cases[] = {{0, false, true, 0},
                          {50, false, true, 50},
                          {100, false, false, 0},
                          {101, false, false, 0},
                          {100, true, true, 0}};
    for (const Case& c : cases) {
        w.values(a)->get<Fading>().setValue(c.fading);
        w.view->setVertexSelected(w.view->findVertexEntry(a), c.selected);
        draw();
        const auto atA = callsAround(tools(), {100, 100});
        EXPECT_EQ(!atA.empty(), c.drawn) << c.fading << c.selected;
        if (!atA.empty()) {
            // The fading is read from the recorded call, since by now the drawing has ended and
            // the tools are back at 0.
            EXPECT_EQ(tools().calls[atA.front()].fading, c.toolsFading) << c.fading;
        }
        // The view must reset the fading after each element it fades; a value left behind would
        // carry over into whatever is drawn next.
        EXPECT_EQ(tools().fading, 0);
        EXPECT_EQ(tools().fadingFactor, 0.0);
    }
}

TEST_F(Drawing, AFadedOutEdgeIsSkipped)
{
    // Only the edge is faded, so both vertices are still drawn. A count of zero therefore also
    // relies on vertex shapes using none of the three line operations.
    w.view->findEdgeEntry(ab).properties->get<Fading>().setValue(100);
    draw();
    EXPECT_EQ(tools().count("penDrawLine") + tools().count("penLineTo") + tools().count("lineTo"), 0u);
}

TEST_F(Drawing, SelectedVertexGetsFourHandlesUnlessPrinting)
{
    w.view->selectVertex(w.view->findVertexEntry(a), false);
    draw();
    std::size_t blackSquares = 0;
    // A vertex handle is recognised by its black fill and its width of 6. Edge handles are 7 wide,
    // so the two kinds cannot be mistaken for each other.
    for (const DrawCall& call : tools().named("fillRectangle"))
        if (call.fill == RgbColor{0, 0, 0} && call.rect.right - call.rect.left == 6)
            ++blackSquares;
    EXPECT_EQ(blackSquares, 4u);
    // The selection stays as it was; the printing flag alone must make the handles vanish.
    w.view->printing = true;
    draw();
    for (const DrawCall& call : tools().named("fillRectangle"))
        EXPECT_FALSE((call.fill == RgbColor{0, 0, 0}) && call.rect.right - call.rect.left == 6);
}

TEST_F(Drawing, SelectedEdgeHandlesMarkTheArrowEndInverted)
{
    w.view->selectEdge(w.view->findEdgeEntry(ab), false);
    draw();
    std::vector<DrawCall> handles;
    // Edge handles are told from other outlines by their size of 7 x 7. They are collected in
    // drawing order, so front() belongs to the start of the edge and back() to its arrow end.
    for (const DrawCall& call : tools().named("penDrawRectangle"))
        if (call.rect.right - call.rect.left == 7 && call.rect.bottom - call.rect.top == 7)
            handles.push_back(call);
    // Stops the test before front() and back() are used on a list that is too short.
    ASSERT_GE(handles.size(), 2u);
    EXPECT_EQ(handles.front().pen, (RgbColor{255, 255, 255}));
    EXPECT_EQ(handles.front().penWidth, 1);
    EXPECT_EQ(handles.back().pen, (RgbColor{0, 0, 0}));
    EXPECT_EQ(handles.back().penWidth, 2);
    // Drawing the last handle widens the pen to 2, so the view has to put the width back to 1 and
    // deselect the pen when it is done.
    EXPECT_EQ(tools().penWidth, 1);
    EXPECT_FALSE(tools().penSelected);
}

TEST_F(Drawing, EdgeHandlesFollowThePolylineTheViewDrew)
{
    // The view object lives on the stack while the graph view belongs to the fixture and outlives
    // this function. The edge must therefore have another view before the function returns, or the
    // graph view would keep a dangling pointer.
    PolylineEdgeView polyline;
    polyline.addRef();  // the reference that setEdgeView takes over
    w.view->setEdgeView(ab, &polyline);
    w.view->selectEdge(w.view->findEdgeEntry(ab), false);
    struct Case {
        std::vector<Point> points;
        bool handles;  // none for fewer than two points
    };
    // The cases run from no point to three. In the last one the arrow end is (-5, 8), whose handle
    // spans x from -8 to -1 and so lies wholly outside the drawn area; it is expected all the
    // same.
    const Case cases[] = {
        {{}, false}, {{{40, 50}}, false}, {{{40, 50}, {60, 50}}, true}, {{{40, 50}, {60, 70}, {-5, 8}}, true}};
    for (const Case& c : cases) {
        polyline.polyline = c.points;
        draw();
        // With an empty polyline this loop does not run, and that case checks only that drawing
        // succeeds and leaves the pen as it should be.
        for (std::size_t i = 0; i < c.points.size(); ++i) {
            const Point p = c.points[i];
            // The handle spans 3 before the point and 4 after it: (40, 50) gives (37, 47, 44, 54).
            // The comparisons below are exact, so a handle that is off by one pixel is not
            // counted.
            const Rect handle(p.x - 3, p.y - 3, p.x + 4, p.y + 4);
            const bool last = i + 1 == c.points.size();
            // Outline and fill are counted separately. Each must occur exactly once per point,
            // which also catches a handle drawn twice, and their colours are opposite: black on
            // white at the last point, white on black at the others.
            std::size_t outlined = 0;
            for (const DrawCall& call : tools().named("penDrawRectangle")) {
                if (call.rect != handle)
                    continue;
                ++outlined;
                EXPECT_EQ(call.pen, (last ? RgbColor{0, 0, 0} : RgbColor{255, 255, 255})) << i;
                EXPECT_EQ(call.penWidth, last ? 2 : 1) << i;
                EXPECT_TRUE(call.persistentPen) << i;
            }
            std::size_t filled = 0;
            for (const DrawCall& call : tools().named("fillRectangle")) {
                if (call.rect != handle)
                    continue;
                ++filled;
                EXPECT_EQ(call.fill, (last ? RgbColor{255, 255, 255} : RgbColor{0, 0, 0})) << i;
            }
            EXPECT_EQ(outlined, c.handles ? 1u : 0u) << c.points.size() << " points, point " << i;
            EXPECT_EQ(filled, c.handles ? 1u : 0u) << c.points.size() << " points, point " << i;
        }
        EXPECT_EQ(tools().penWidth, 1);
        EXPECT_FALSE(tools().penSelected);
    }
    // Give the edge its view back before the stub goes.
    w.view->setEdgeView(ab, w.view->getDefaultEdgeView());
    // Setting the default view made the graph view give up the one reference it had taken over, so
    // none may remain.
    EXPECT_EQ(polyline.getRefCount(), 0u);
}

TEST_F(Drawing, PositionsAreScaledWhenDrawn)
{
    // The two factors differ so that mixing up the axes would show: (100, 100) becomes (200, 50).
    w.view->scaleX = 2.0f;
    w.view->scaleY = 0.5f;
    draw();
    EXPECT_FALSE(callsAround(tools(), {200, 50}).empty());
}

TEST_F(Drawing, BoundsContainTheOriginAndEveryVertexExtent)
{
    const Rect extentB = w.view->getVertexView(b)->getExtent(b, w.view.get(), w.values(b));
    const Rect bounds = w.view->getBounds();
    // The bounds start at the origin although no vertex comes near it. On the other sides b
    // decides: it is the rightmost vertex, and a shares its row and so reaches no further down.
    EXPECT_EQ(bounds.left, 0);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.right, extentB.right);
    EXPECT_EQ(bounds.bottom, extentB.bottom);
}

TEST(DrawingEmpty, NoGraphOrNoVerticesDrawNothing)
{
    GraphViewTestWorld w;
    Rect area(0, 0, 10, 10);
    // The first drawing comes before any sync, the second after a sync that brings no vertices.
    // The recorder is not cleared in between, so the single check for no calls covers both.
    w.view->draw(area);
    EXPECT_EQ(w.view->getBounds(), Rect(0, 0, 0, 0));
    w.sync();
    w.view->draw(area);
    EXPECT_TRUE(w.view->tools.calls.empty());
    EXPECT_EQ(w.view->getBounds(), Rect(0, 0, 0, 0));
}

TEST_F(Drawing, TopmostVertexWinsTheHitTest)
{
    // Placed exactly on a but added later, so it is drawn last and lies on top. Sending it to the
    // back must change the answer of the hit test as well, which ties that test to the draw order.
    Vertex* over = w.addVertex(100, 100);
    w.sync();
    EXPECT_EQ(w.view->findVertexAt({100, 100}).vertex, over);
    w.view->sendToBack(over);
    EXPECT_EQ(w.view->findVertexAt({100, 100}).vertex, a);
    EXPECT_EQ(w.view->findVertexAt({200, 200}).vertex, nullptr);
}

TEST_F(Drawing, EdgeHitTest)
{
    // The first point is the middle of the edge; the second lies 40 below it, beyond what counts
    // as a hit.
    EXPECT_EQ(w.view->findEdgeAt({200, 100}).edge, ab);
    EXPECT_EQ(w.view->findEdgeAt({200, 140}).edge, nullptr);
}

// Every edge of a family of parallel edges between two vertices, drawn in both directions, is
// found by the hit test at the middle of its own line: no two of them share one line.
TEST(DrawingParallelEdges, EachEdgeOfAFamilyInBothDirectionsIsHitOnItsOwnLine)
{
    struct Case {
        const char* name;
        Point u, v;                 // u has the smaller id
        std::vector<bool> forward;  // per edge in creation order: u->v, else v->u
    };
    // Seven edges each: four forward and three backward taking turns, or three forward followed by
    // four backward. The order matters because parallel edges are told apart by a number, while
    // their direction decides which side a bend would fall on.
    const std::vector<bool> alternating{true, false, true, false, true, false, true};
    const std::vector<bool> grouped{true, true, true, false, false, false, false};
    const Case cases[] = {
        {"u left, alternating", {100, 100}, {400, 160}, alternating},
        {"u right, alternating", {400, 160}, {100, 100}, alternating},
        {"u above, alternating", {200, 100}, {200, 400}, alternating},
        {"u below, grouped", {200, 400}, {200, 100}, grouped},
        {"u left, grouped", {100, 300}, {400, 100}, grouped},
        {"v->u first", {100, 100}, {400, 100}, {false, true, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphViewTestWorld w;
        // u has to be added before v to get the smaller id that the cases assume.
        Vertex* u = w.addVertex(c.u.x, c.u.y);
        Vertex* v = w.addVertex(c.v.x, c.v.y);
        w.sync();
        std::vector<Edge*> family;
        for (bool forward : c.forward)
            family.push_back(forward ? w.addEdge(u, v) : w.addEdge(v, u));
        w.sync();
        for (Edge* edge : family) {
            const GraphView::EdgeEntry entry = w.view->findEdgeEntry(edge);
            std::vector<Point> line;
            // The edge view is asked directly for the line it draws, at unscaled positions, so the
            // probe point comes from the real polyline and not from a second calculation in the
            // test.
            entry.view->draw(edge, w.view.get(), entry.properties, w.at(edge->first()), w.at(edge->second()), &line);
            ASSERT_GE(line.size(), 2u);
            // The bend of a bent edge; the middle of a straight one.
            const Point probe =
                line.size() > 2 ? line[1] : Point{(line[0].x + line[1].x) / 2, (line[0].y + line[1].y) / 2};
            // If two edges of the family shared a line, the hit test could return only one of them
            // here, and the check would fail for the other.
            EXPECT_EQ(w.view->findEdgeAt(probe).edge, edge) << "parallel number " << w.parallel(edge);
        }
    }
}

TEST_F(Drawing, RubberBandTouchRule)
{
    // The Gray square measures 18 x 18: a vertex is caught within 18 / 2 + 1 = 10 of the rectangle.
    struct Case {
        Rect rect;
        std::size_t found;
    };
    // With a margin of 10 the edge at 90 just reaches a at 100, while 89 stops at 99. In the third
    // case 110 - 10 and 290 + 10 land exactly on the two vertices; one pixel less on each side,
    // 111 and 289, catches neither.
    const Case cases[] = {{{0, 0, 90, 90}, 1},
                          {{0, 0, 89, 89}, 0},
                          {{110, 110, 290, 200}, 2},
                          {{111, 0, 289, 200}, 0},
                          {{0, 0, 400, 400}, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(w.view->findVerticesInRect(c.rect).size(), c.found)
            << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
}

TEST(DrawingExtremes, HugeCoordinatesDrawAndHitTestWithoutOverflow)
{
    GraphViewTestWorld w;
    // Opposite limits on the two axes, times a scale of 3, exceed the int range in both
    // directions.
    Vertex* far = w.addVertex(INT_MAX, INT_MIN);
    Vertex* near = w.addVertex(0, 0);
    w.addEdge(far, near);
    w.sync();
    w.view->scaleX = 3.0f;
    w.view->scaleY = 3.0f;
    Rect area(0, 0, 100, 100);
    EXPECT_NO_THROW(w.view->draw(area));
    // Finding the vertex at this corner requires its scaled position to stay at the int limits
    // instead of wrapping round to somewhere else.
    EXPECT_EQ(w.view->findVertexAt({INT_MAX, INT_MIN}).vertex, far);
    // The rectangle touches the limits itself, so growing it by the catch margin in plain int
    // arithmetic would overflow.
    EXPECT_EQ(w.view->findVerticesInRect({INT_MAX - 1, INT_MIN, INT_MAX, INT_MIN + 1}).size(), 1u);
    EXPECT_NO_THROW(w.view->findEdgeAt({5, 5}));
    EXPECT_NO_THROW(w.view->getBounds());
}

// On the screen and on a printed page alike, an element is drawn exactly when what it draws could
// reach the area: far elements are left out, those whose shape, label or line reaches in are drawn.
TEST(DrawingCulling, ElementsMissingTheAreaAreLeftOutAndThoseReachingInAreDrawn)
{
    struct Case {
        const char* name;
        Rect area;
        bool printing;
        // The edge is expected wherever the area touches the row between a and b, so it also
        // appears in the cases meant for a alone. The area at a's right side starts at 108 and a's
        // square of 18 reaches 109, so the shape is just met although its centre is outside.
        bool a, b, labelled, line;  // drawn: the two plain vertices, the labelled one, the a-b edge
    };
    // a (100, 100) and b (300, 100) joined by an edge; c (100, 400) with a name 240 wide to its east.
    const Case cases[] = {
        {"everything", {0, 0, 600, 600}, false, true, true, true, true},
        {"empty corner", {500, 250, 560, 300}, false, false, false, false, false},
        {"empty corner, printing", {500, 250, 560, 300}, true, false, false, false, false},
        {"around a only", {95, 95, 105, 105}, false, true, false, false, true},
        {"around a only, printing", {95, 95, 105, 105}, true, true, false, false, true},
        {"the far end of c's name, printing", {300, 390, 340, 410}, true, false, false, true, false},
        {"the middle of the edge", {190, 90, 210, 110}, false, false, false, false, true},
        {"a's right side", {108, 80, 112, 120}, false, true, false, false, true},
        {"the far end of c's name", {300, 390, 340, 410}, false, false, false, true, false},
        {"above c's name", {300, 300, 340, 360}, false, false, false, false, false},
        {"an area given upside down", {105, 105, 95, 95}, false, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so that neither the printing flag nor recorded calls carry
        // over.
        GraphViewTestWorld w;
        Vertex* a = w.addVertex(100, 100);
        Vertex* b = w.addVertex(300, 100);
        Vertex* labelled = w.addVertex(100, 400);
        labelled->properties()->find<Name>()->setValue(std::u16string(40, u'x'));
        w.addEdge(a, b);
        w.sync();
        w.view->printing = c.printing;
        w.view->tools.clear();
        // The view may reorder the corners of the area it is given, so it gets a copy of the
        // constant case.
        Rect area = c.area;
        w.view->draw(area);
        const RecordingDrawingTools& tools = w.view->tools;
        EXPECT_EQ(!callsAround(tools, {100, 100}).empty(), c.a);
        EXPECT_EQ(!callsAround(tools, {300, 100}).empty(), c.b);
        // The label is recognised by its text and not by its place, because the area may show only
        // its far end, well away from the vertex.
        const bool nameDrawn = std::any_of(tools.calls.begin(), tools.calls.end(), [](const DrawCall& call) {
            return call.op == "drawText" && call.text == std::u16string(40, u'x');
        });
        EXPECT_EQ(nameDrawn, c.labelled);
        EXPECT_EQ(tools.count("penDrawLine") + tools.count("penLineTo") + tools.count("lineTo") != 0, c.line);
    }
}

// The drawn extent of an element holds every point and rectangle its drawing uses, handles included.
TEST(DrawingCulling, DrawnExtentsHoldEverythingDrawn)
{
    GraphViewTestWorld w;
    Vertex* a = w.addVertex(100, 100);
    Vertex* b = w.addVertex(260, 180);
    a->properties()->find<Name>()->setValue(u"a longer name");
    Edge* ab = w.addEdge(a, b);
    // It runs against ab, which makes the view bend it, so its extent has to cover more than the
    // rectangle between the two vertices.
    Edge* ba = w.addEdge(b, a);  // bent
    Edge* loop = w.addEdge(a, a);
    w.sync();
    ab->properties()->find<Name>()->setValue(u"edge name");
    w.view->selectVertex(w.view->findVertexEntry(a), false);
    w.view->selectEdge(w.view->findEdgeEntry(ba), true);
    // Tells whether all the points and the rectangle of a call lie within the outer rectangle,
    // borders included. Corners are put in order first, and an all-zero rectangle counts as a call
    // that has none.
    const auto holds = [](const Rect& outer, const DrawCall& call) {
        const auto inside = [&](Point p) {
            return outer.left <= p.x && p.x <= outer.right && outer.top <= p.y && p.y <= outer.bottom;
        };
        for (Point p : call.points)
            if (!inside(p))
                return false;
        const Rect r = normalized(call.rect);
        return r == Rect() || (inside({r.left, r.top}) && inside({r.right, r.bottom}));
    };
    // Extents are in drawn coordinates, so they are asked for again at each scale.
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(scale);
        w.view->scaleX = w.view->scaleY = scale;
        const GraphView::VertexEntry va = w.view->findVertexEntry(a);
        for (Edge* edge : {ab, ba, loop}) {
            // Only this edge and no vertex: a graph view drawing one edge entry is the view's draw.
            const GraphView::EdgeEntry entry = w.view->findEdgeEntry(edge);
            const Rect extent = w.view->drawnExtent(entry);
            // Cleared after the extent was obtained, so only what the edge view draws next is
            // compared with it.
            w.view->tools.clear();
            std::vector<Point> points;
            // The edge view expects end points that are already scaled, so the stored positions
            // are multiplied here: at scale 2 the vertex at (260, 180) is passed as (520, 360).
            const Point from{static_cast<int>(w.at(edge->first()).x * scale),
                             static_cast<int>(w.at(edge->first()).y * scale)};
            const Point to{static_cast<int>(w.at(edge->second()).x * scale),
                           static_cast<int>(w.at(edge->second()).y * scale)};
            entry.view->draw(edge, w.view.get(), entry.properties, from, to, &points);
            ASSERT_FALSE(w.view->tools.calls.empty());
            for (const auto& call : w.view->tools.calls)
                EXPECT_TRUE(holds(extent, call)) << call.op;
            for (Point p : points) {  // the selected edge's handles reach 4 beyond its points
                // Only ba is selected, so the other edges need no room for handles. The edge view
                // does not draw them itself, which is why their rectangles are rebuilt here from
                // the points it gave.
                if (edge != ba)
                    break;
                DrawCall handle;
                handle.rect = Rect(p.x - 3, p.y - 3, p.x + 4, p.y + 4);
                EXPECT_TRUE(holds(extent, handle));
            }
        }
        // The whole drawing of the view holds nothing outside the union of the extents.
        Rect all = w.view->drawnExtent(va);
        // The union takes in both vertices and all three edges, so it has to hold the handles of
        // the selected a and ba as well.
        all = viewmath::unite(all, w.view->drawnExtent(w.view->findVertexEntry(b)));
        for (Edge* edge : {ab, ba, loop})
            all = viewmath::unite(all, w.view->drawnExtent(w.view->findEdgeEntry(edge)));
        w.view->tools.clear();
        // A copy, since the view may change the area it is given while the union is still needed
        // for the comparison.
        Rect area = all;
        w.view->draw(area);
        for (const auto& call : w.view->tools.calls)
            EXPECT_TRUE(holds(all, call)) << call.op;
        // The vertex alone: its shape, label and handles.
        const Rect vertexExtent = w.view->drawnExtent(va);
        w.view->tools.clear();
        va.view->draw(a, w.view.get(), va.properties, {});
        for (const auto& call : w.view->tools.calls)
            EXPECT_TRUE(holds(vertexExtent, call)) << call.op;
        // The 13 letters of the name are counted at 6 each, and that width does not grow with the
        // scale: the extent must reach beyond 178 at scale 1 and beyond 278 at scale 2.
        EXPECT_GT(vertexExtent.right, static_cast<int>(100 * scale) + 6 * 13) << "the label counts";
    }
}

}  // namespace
}  // namespace bx::test
