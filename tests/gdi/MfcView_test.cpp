// The window-bound graph view: erase, draw and copy through the buffer, the host's repaints and
// cursors, and a small graph drawn pixel for pixel as its reference image.
#include "tests/gdi/GdiViewWorld.h"

#include "bx/drawing/gdi/MfcView.h"
#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/model/support/Random.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/files/Space.h"
#include "bx/model/values/String.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <unistd.h>

namespace {

using namespace bx;
using namespace gditest;

TEST(MfcView, UpdateWithoutAHostOnlySynchronises)
{
    ViewWorld world;
    world.addVertex(10, 10, nullptr);
    world.view->setGraph(world.graph);
    // Joins the graph after setGraph, so the view has to pick it up in update(); the count of 2
    // below shows that it did, even with no host to repaint.
    world.addVertex(20, 20, nullptr);
    world.view->update();
    EXPECT_EQ(world.view->getVertexSequence().size(), 2u);

    RecordingHost host;
    world.view->hostWindow = &host;
    world.view->update();
    // Exactly one: the earlier update without a host is not made up for later.
    EXPECT_EQ(host.redraws, 1);
}

TEST(MfcView, DrawNormalisesTheAreaAndCopiesItFromTheBuffer)
{
    ViewWorld world;
    world.addVertex(30, 30, squareDot());
    world.bind();
    Screen screen(100, 80);
    MfcDrawingTools& tools = world.view->getDrawingTools();
    tools.init(screen.context.get(), Size(100, 80));
    // The corners are swapped on purpose. Both calls take the rectangle by reference and write the
    // ordered form back, here (0, 0, 60, 50).
    Rect area(60, 50, 0, 0);
    world.view->eraseBackground(area);
    EXPECT_EQ(area, Rect(0, 0, 60, 50));
    // Swapped again, so that draw has to order the corners itself and does not profit from the
    // erase before it.
    area = Rect(60, 50, 0, 0);
    world.view->draw(area);
    EXPECT_EQ(area, Rect(0, 0, 60, 50));
    EXPECT_NE(screen.pixel(30, 30), qRgb(255, 255, 255));  // the dot, copied
    // A marker beyond the 60 by 50 area. A copy of the whole buffer would overwrite it, a copy of
    // the area alone leaves it.
    screen.image.setPixel(70, 70, qRgb(1, 2, 3));
    Rect again(0, 0, 60, 50);
    world.view->draw(again);
    EXPECT_EQ(screen.pixel(70, 70), qRgb(1, 2, 3));  // outside the area: untouched
}

TEST(MfcView, EraseHappensInTheBufferAndReachesTheScreenWithTheCopy)
{
    ViewWorld world;
    world.bind();
    Screen screen(40, 40);
    // An unusual colour, so that a write to the screen during the erase would show at once.
    screen.image.fill(qRgb(9, 9, 9));
    MfcDrawingTools& tools = world.view->getDrawingTools();
    tools.init(screen.context.get(), Size(40, 40));
    tools.setBackgroundColor({200, 100, 0});
    Rect area(0, 0, 40, 40);
    world.view->eraseBackground(area);
    // The erase has so far changed only the buffer; the new background appears with the copy that
    // draw makes.
    EXPECT_EQ(screen.pixel(5, 5), qRgb(9, 9, 9));
    world.view->draw(area);
    EXPECT_EQ(screen.pixel(5, 5), qRgb(200, 100, 0));
}

TEST(MfcView, WithoutTheBufferDrawsStraightToTheScreen)
{
    ViewWorld world(false);
    world.addVertex(20, 20, squareDot());
    world.bind();
    Screen screen(50, 50);
    world.view->getDrawingTools().init(screen.context.get(), Size(50, 50));
    Rect area(0, 0, 50, 50);
    world.view->draw(area);
    // Drawing must not create a buffer that was never enabled.
    EXPECT_EQ(world.view->getDrawingTools().memoryContext(), nullptr);
    EXPECT_NE(screen.pixel(20, 20), qRgb(255, 255, 255));
}

TEST(MfcView, CopyWithoutAScreenContextReportsTheError)
{
    ViewWorld world;
    // The tools were never given a context with init, so there is no screen to copy to.
    EXPECT_THROW(world.view->copyToScreen(Rect(0, 0, 5, 5)), std::runtime_error);
}

TEST(MfcView, CursorsReachTheCurrentHost)
{
    ViewWorld world;
    world.view->getCursorTools().setCrossCursor();  // no host: nothing to show
    RecordingHost host;
    world.view->hostWindow = &host;
    world.view->getCursorTools().setCrossCursor();
    world.view->getCursorTools().setArrowCursor();
    // The whole list is compared: the cross set while there was no host must not be delivered
    // late, which would give three entries.
    EXPECT_EQ(host.cursors, (std::vector<platform::StandardCursor>{platform::StandardCursor::Cross,
                                                                   platform::StandardCursor::Arrow}));
}

TEST(MfcView, RubberBandIsXoredOnTheScreenAndFlushed)
{
    ViewWorld world;
    world.addVertex(80, 80, squareDot());
    world.bind();
    Screen screen(120, 120);
    RecordingHost host;
    world.view->hostWindow = &host;
    world.view->getDrawingTools().init(screen.context.get(), Size(120, 120));
    Rect area(0, 0, 120, 120);
    world.view->eraseBackground(area);
    world.view->draw(area);
    screen.context->finish();
    // A deep copy, because the screen keeps drawing into its own image afterwards.
    const QImage before = screen.image.copy();
    // Pressing on empty space, away from the dot at (80, 80), starts a rubber band; the move then
    // gives it a size and makes it visible.
    world.view->onLeftButtonDown({10, 10}, false);
    world.view->onMouseMove({40, 40});
    screen.context->finish();
    EXPECT_NE(screen.image, before);
    ASSERT_FALSE(host.flushed.empty());
    EXPECT_EQ(host.flushed.back(), Rect(0, 0, 120, 120));
    // The band goes straight to the screen, so the tools must be switched back to the buffer
    // afterwards, or the next normal drawing would bypass it.
    EXPECT_EQ(world.view->getDrawingTools().isDrawingToMemory(), true);
}

TEST(MfcView, EveryMouseOperationShowsTheWholeScreenImageAfterwards)
{
    ViewWorld world;
    Vertex* vertex = world.addVertex(80, 80, squareDot());
    world.bind();
    Screen screen(120, 120);
    RecordingHost host;
    world.view->hostWindow = &host;
    world.view->getDrawingTools().init(screen.context.get(), Size(120, 120));
    ActualProperties* values = world.view->findVertexEntry(vertex).properties;
    // The operations run in this order on one view, and each one starts from the state the last
    // one left: the release ends the band, and the right button ends the outgoing edge before the
    // incoming one begins.
    const std::function<void()> operations[] = {
        [&] { world.view->onLeftButtonDown({10, 10}, false); }, [&] { world.view->onMouseMove({30, 30}); },
        [&] { world.view->onLeftButtonUp({30, 30}); },          [&] { world.view->onMouseLeave(); },
        [&] { world.view->beginOutgoingEdge(vertex, values); }, [&] { world.view->onRightButtonDown(); },
        [&] { world.view->beginIncomingEdge(vertex, values); },
    };
    for (std::size_t i = 0; i < std::size(operations); ++i) {
        // Emptied before each operation, so a flush left over from the previous one cannot satisfy
        // the checks.
        host.flushed.clear();
        operations[i]();
        // Stops the test here, because back() on an empty vector is undefined.
        ASSERT_FALSE(host.flushed.empty()) << "operation " << i;
        EXPECT_EQ(host.flushed.back(), Rect(0, 0, 120, 120)) << "operation " << i;
    }
}

// The reference image is written by running the test with BX_WRITE_REFERENCE=1.
TEST(MfcView, SmallGraphMatchesItsReferenceImage)
{
    ViewWorld world;
    const bxtest::TemporaryFolder temporary{"bx-reference"};
    const std::filesystem::path& folder = temporary.path();
    // An opaque green icon made on the spot, so the picture needs no icon file from outside. The
    // folder lives to the end of the test and so is still there when the icon is drawn.
    gditest::writeFile(folder / "green.ico", gditest::solidIco(16, 0xFF20C040u));
    VertexViewFactory& factory = *VertexViewFactory::instance();
    Vertex* a = world.addVertex(30, 30, squareDot());
    Vertex* b = world.addVertex(
        130, 40, factory.getCircleDotView(false, DotView::Green, DotView::Gray, DotView::NE, DotView::E, 8));
    Vertex* c = world.addVertex(
        60, 100, factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::NE, DotView::E, 7));
    Vertex* d = world.addVertex(
        150, 110,
        factory.getIconView((folder / "green.ico").u16string(), u"", 0, 0, 16, {}, IconView::NE, {}, IconView::E));
    Vertex* e = world.addVertex(
        100, 70, factory.getTriangleDotView(true, DotView::Gray, DotView::Blue, DotView::NE, DotView::E, 9));
    // The five edges join the graph before bind(), so that setGraph finds the complete graph.
    for (auto [from, to] : {std::pair{a, b}, {b, d}, {c, a}, {e, d}, {c, e}}) {
        Edge* edge = world.space.edgeFactory.createEdge(from, to);
        world.graph->addEdge(edge);
    }
    world.bind();
    Screen screen(180, 140);
    world.view->getDrawingTools().init(screen.context.get(), Size(180, 140));
    Rect area(0, 0, 180, 140);
    world.view->eraseBackground(area);
    world.view->draw(area);
    screen.context->finish();

    // The data folder beside this file when the test runner does not name it.
    const char* data = std::getenv("BX_TEST_DATA");
    const std::string folderOfData =
        data ? std::string(data) : std::filesystem::path(__FILE__).parent_path().append("data").string();
    const std::string path = folderOfData + "/small_graph.png";
    if (std::getenv("BX_WRITE_REFERENCE")) {
        // In this mode the comparison below still runs, against the picture just written, which
        // shows that the file can be read back.
        ASSERT_TRUE(screen.image.save(QString::fromStdString(path)));
    }
    QImage reference(QString::fromStdString(path));
    ASSERT_FALSE(reference.isNull()) << path;
    // Removes an alpha channel that the PNG may have brought along, which would otherwise count as
    // a difference in pixels that look the same.
    reference = reference.convertToFormat(QImage::Format_RGB32);
    // Must hold before the loop, which uses the reference's coordinates to read the screen image
    // too.
    ASSERT_EQ(reference.size(), screen.image.size());
    int different = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x)
            different += reference.pixel(x, y) != screen.image.pixel(x, y);
    // Exact equality, with one total instead of a failure for each pixel: any change in lines,
    // dots or colours calls for a new reference image.
    EXPECT_EQ(different, 0);
}

// A repaint while a figure is live must not leave part of it behind once the figure is erased.
TEST(MfcView, ARepaintUnderALiveFigureLeavesNoTraceOnceItEnds)
{
    // Both kinds of figure run through the same steps in a fresh world: a repaint of part of the
    // window, another move, then the end of the figure.
    for (const bool newEdge : {false, true}) {
        SCOPED_TRACE(newEdge ? "rubber line" : "rubber band");
        ViewWorld world;
        Vertex* source = world.addVertex(30, 30, squareDot());
        world.addVertex(90, 60, squareDot());
        world.bind();
        Screen screen(120, 90);
        MfcDrawingTools& tools = world.view->getDrawingTools();
        tools.init(screen.context.get(), Size(120, 90));
        Rect whole(0, 0, 120, 90);
        world.view->eraseBackground(whole);
        world.view->draw(whole);
        screen.context->finish();
        // The picture with no figure on it, which must be back exactly at the end.
        const QImage before = screen.image.copy();

        if (newEdge) {
            world.view->beginOutgoingEdge(source, world.view->findVertexEntry(source).properties);
            // The line runs from the dot at (30, 30) towards (100, 80) and so crosses x = 60, the
            // right side of the repaint below. One piece of it is painted over and the other is
            // not.
            world.view->onMouseMove({100, 80});
        } else {
            world.view->onLeftButtonDown({5, 85}, false);  // empty space: a band that catches nothing
            // The band spans (5, 70) to (20, 85), clear of both dots, so the selection and with it
            // the picture stay the same.
            world.view->onMouseMove({20, 70});
        }
        Rect part(0, 0, 60, 90);  // the window repaints part of itself under the figure
        world.view->eraseBackground(part);
        // XOR figures are erased by drawing them a second time. Where a repaint has already
        // removed the figure, that second drawing would put it back, so the view has to account
        // for the figure while it repaints.
        world.view->draw(part);
        if (newEdge) {
            // Another move makes the view erase the old figure over both the repainted and the
            // untouched part before it draws the new one.
            world.view->onMouseMove({110, 85});
            world.view->onRightButtonDown();  // cancels the new edge and erases the line
        } else {
            world.view->onMouseMove({25, 75});
            world.view->onLeftButtonUp({25, 75});
        }
        EXPECT_FALSE(world.view->hasXorFigure());
        screen.context->finish();
        int different = 0;
        for (int y = 0; y < 90; ++y)
            for (int x = 0; x < 120; ++x)
                different += before.pixel(x, y) != screen.image.pixel(x, y);
        EXPECT_EQ(different, 0);
    }
}

// A window that redraws what it is asked to at once, erasing and drawing only that area.
class AreaRedrawingHost : public MfcViewHost {
public:
    explicit AreaRedrawingHost(MfcView& view) : view_(view) {}
    std::vector<Rect> areas;
    int fullRedraws = 0;
    void redrawNow() override
    {
        ++fullRedraws;
        // Larger than the screens used with this host (300 by 240 and 260 by 200), so it covers
        // the whole window.
        Rect all(0, 0, 1000, 1000);
        view_.eraseBackground(all);
        view_.draw(all);
    }
    void redrawArea(const Rect& logicalArea) override
    {
        areas.push_back(logicalArea);
        // A copy, since erasing and drawing take a changeable rectangle and may reorder its
        // corners, while the recorded one must stay as it was asked for.
        Rect area = logicalArea;
        view_.eraseBackground(area);
        view_.draw(area);
    }
    // Nothing to do, because the tests with this host read the screen image directly.
    void flushRect(const Rect&) override {}
    void setCursor(platform::StandardCursor) override {}

private:
    MfcView& view_;
};

// Drags redraw only the area of what moved, and the screen then shows exactly what a full redraw
// shows: labels, shadows, arrow heads, bends of parallel edges and handles included.
TEST(MfcView, ADragRedrawsItsAreaWithTheSamePixelsAsAFullRedraw)
{
    struct Case {
        const char* name;
        float scale;
        bool selectEdge;           // also select an incident edge (its handles move with it)
        bool two;                  // drag two selected vertices
        std::vector<Point> moves;  // mouse positions after the press at the first vertex
    };
    const Case cases[] = {
        {"short steps", 1.0f, false, false, {{62, 61}, {65, 66}, {70, 70}}},
        {"long jump across the window", 1.0f, false, false, {{190, 150}}},
        {"with a selected incident edge", 1.0f, true, false, {{70, 52}, {40, 90}}},
        {"two vertices", 1.0f, false, true, {{75, 65}, {90, 95}}},
        {"zoomed", 1.5f, false, false, {{50, 50}, {70, 80}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewWorld world;
        world.vertexSchema.add(Name());
        world.vertexSchema.add(Weight());
        world.edgeSchema.add(Name());
        world.edgeSchema.add(Weight());
        VertexViewFactory& factory = *VertexViewFactory::instance();
        const auto named = [&](int x, int y, VertexView* view, const char* name) {
            Vertex* vertex = world.addVertex(x, y, view);
            // The labels are set through the vertex's own properties, which have Name and Weight
            // only because the schemas received them above.
            vertex->properties()->find<Name>()->setValue(fromUtf8(name));
            vertex->properties()->find<Weight>()->setValue(7);
            return vertex;
        };
        Vertex* a = named(60, 60, squareDot(), "a fairly long name");
        Vertex* b = named(
            160, 60, factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::N, DotView::S, 9), "b");
        Vertex* d = named(
            110, 130, factory.getCircleDotView(true, DotView::Green, DotView::Gray, DotView::W, DotView::SW, 7), "dd");
        named(220, 170, squareDot(), "bystander");
        std::vector<Edge*> edges;
        // Chosen for what can go wrong at the rim of an area: three parallel edges between a and b
        // in both directions, a loop at a, and an edge b to d that moves only when d is dragged as
        // well.
        for (auto [from, to] : {std::pair{a, b}, {b, a}, {a, b}, {d, a}, {a, a}, {b, d}}) {
            Edge* edge = world.space.edgeFactory.createEdge(from, to);
            edge->properties()->find<Name>()->setValue(u"edge");
            edge->properties()->find<Weight>()->setValue(2);
            world.graph->addEdge(edge);
            edges.push_back(edge);
        }
        // Done after the schemas have gained their properties and before the first drawing, so
        // that no view works with something it cached earlier.
        factory.resetViewCaches();
        EdgeViewFactory::instance()->resetViewCaches();
        world.bind();
        world.view->scaleX = world.view->scaleY = c.scale;
        Screen screen(300, 240);
        world.view->getDrawingTools().init(screen.context.get(), Size(300, 240));
        AreaRedrawingHost host(*world.view);
        world.view->hostWindow = &host;
        // Gives the screen a complete starting picture; from here on only areas are redrawn, so
        // anything they miss stays visible.
        host.redrawNow();

        // The position given to vertex a. The zoomed case uses it unchanged, so mouse positions
        // count in the same unscaled coordinates as the vertices.
        const Point press{60, 60};
        world.view->onLeftButtonDown(press, false);
        if (c.two)
            world.view->selectVertex(world.view->findVertexEntry(d), true);
        if (c.selectEdge)
            world.view->selectEdge(world.view->findEdgeEntry(edges[3]), true);
        if (c.two || c.selectEdge)
            host.redrawNow();  // selected without a repaint: shown now; the click redrew its own area
        else
            EXPECT_EQ(host.areas.size(), 1u) << "the click";
        host.areas.clear();
        const int fullRedraws = host.fullRedraws;
        for (Point p : c.moves)
            world.view->onMouseMove(p);
        world.view->onLeftButtonUp(c.moves.back());
        // One area for each move and one for the release, so the three short steps give 4.
        ASSERT_EQ(host.areas.size(), c.moves.size() + 1);
        EXPECT_EQ(host.fullRedraws, fullRedraws);
        screen.context->finish();
        // Kept before the full redraw below overwrites the picture that the areas produced.
        const QImage byAreas = screen.image.copy();
        host.redrawNow();
        screen.context->finish();
        // A difference means that some area was too small and left an old trace, or cut off
        // something that had moved.
        EXPECT_EQ(differentPixels(byAreas, screen.image), 0);
        for (const Rect& area : host.areas)
            EXPECT_LT(static_cast<long long>(area.width()) * area.height(), 1000LL * 1000) << "not the whole window";
    }
}

// The area of a move holds the moved vertex before and after, its labels, its handles and every
// incident edge with its labels, and leaves out an unrelated vertex.
TEST(MfcView, TheAreaOfAMoveHoldsTheVertexItsEdgesLabelsAndHandles)
{
    ViewWorld world;
    world.vertexSchema.add(Name());
    Vertex* a = world.addVertex(100, 100, squareDot());
    Vertex* b = world.addVertex(300, 120, squareDot());
    Vertex* far = world.addVertex(600, 500, squareDot());
    // A long label makes the extent reach well beyond the dot, so an area computed from the dot
    // alone would fail below.
    a->properties()->find<Name>()->setValue(u"a name that reaches far to the east");
    Edge* ab = world.space.edgeFactory.createEdge(a, b);
    world.graph->addEdge(ab);
    VertexViewFactory::instance()->resetViewCaches();
    world.bind();
    // Records the areas without drawing, so what is tested is the calculation of the area and not
    // the picture.
    struct Recorder : RecordingHost {
        std::vector<Rect> areas;
        void redrawArea(const Rect& area) override { areas.push_back(area); }
    } recorder;
    world.view->hostWindow = &recorder;
    ASSERT_TRUE(world.view->onLeftButtonDown({100, 100}, false));
    // Sides may coincide: an area that fits its content exactly counts as holding it.
    const auto inside = [](const Rect& outer, const Rect& inner) {
        return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    // Taken after the click, when the vertex is selected, so its handles belong to the extent from
    // before the move as well.
    const Rect before = world.view->drawnExtent(world.view->findVertexEntry(a));
    const Rect edgeBefore = world.view->drawnExtent(world.view->findEdgeEntry(ab));
    EXPECT_EQ(recorder.areas.size(), 1u) << "the click's";
    recorder.areas.clear();
    const int redraws = recorder.redraws;
    // Moves the vertex by (30, 40), from (100, 100) to (130, 140); the limits below are measured
    // from the new x of 130.
    world.view->onMouseMove({130, 140});
    ASSERT_EQ(recorder.areas.size(), 1u);
    EXPECT_EQ(recorder.redraws, redraws);
    const Rect area = recorder.areas.back();
    const Rect after = world.view->drawnExtent(world.view->findVertexEntry(a));
    const Rect edgeAfter = world.view->drawnExtent(world.view->findEdgeEntry(ab));
    for (const Rect& r : {before, after, edgeBefore, edgeAfter})
        EXPECT_TRUE(inside(area, r));
    EXPECT_GT(after.right, 130 + 100) << "the label counts";
    // The dot was made with size 6, so reaching more than 9 to the left of its centre takes the
    // handles.
    EXPECT_LT(after.left, 130 - 9) << "the handles count";
    const Rect untouched = world.view->drawnExtent(world.view->findVertexEntry(far));
    EXPECT_FALSE(inside(area, untouched));
    // Stronger than not containing it: the area ends above the distant vertex and does not even
    // touch it.
    EXPECT_LT(area.bottom, untouched.top);
}

// Drawing any area of the window gives there the pixels of a drawing of the whole window, with
// labels, lines and arrow heads that reach in from elements outside the area.
TEST(MfcView, AnAreaDrawsThePixelsOfTheWholeDrawingThere)
{
    ViewWorld world;
    world.vertexSchema.add(Name());
    world.edgeSchema.add(Name());
    VertexViewFactory& factory = *VertexViewFactory::instance();
    const auto named = [&](int x, int y, VertexView* view, const char16_t* name) {
        Vertex* vertex = world.addVertex(x, y, view);
        vertex->properties()->find<Name>()->setValue(name);
        return vertex;
    };
    Vertex* a = named(40, 40, squareDot(), u"a name running east over the strip");
    Vertex* b =
        named(260, 50, factory.getCircleDotView(true, DotView::Green, DotView::Gray, DotView::W, DotView::SW, 8),
              u"west label");
    Vertex* c = named(
        60, 200, factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::N, DotView::S, 9), u"north");
    Vertex* d = named(250, 190,
                      factory.getTriangleDotView(true, DotView::Gray, DotView::Blue, DotView::SE, DotView::E, 7), u"d");
    for (auto [from, to] : {std::pair{a, d}, {b, c}, {c, d}, {d, c}, {a, b}}) {
        Edge* edge = world.space.edgeFactory.createEdge(from, to);
        world.graph->addEdge(edge);
    }
    factory.resetViewCaches();
    EdgeViewFactory::instance()->resetViewCaches();
    world.bind();
    // Full-height and full-width strips, small squares, an empty corner and a strip one pixel
    // wide. The first runs from x = 100 to 130, where no vertex is centred at scale 1, so whatever
    // shows there reaches in from outside.
    const Rect areas[] = {{100, 0, 130, 240}, {0, 100, 300, 120},   {140, 110, 170, 140}, {200, 30, 230, 70},
                          {0, 0, 10, 10},     {120, 180, 300, 240}, {150, 0, 151, 240}};
    for (const float scale : {1.0f, 0.8f}) {
        world.view->scaleX = world.view->scaleY = scale;
        // The reference for this scale: one drawing of the whole window, compared with each area
        // drawn alone.
        Screen whole(300, 240);
        world.view->getDrawingTools().init(whole.context.get(), Size(300, 240));
        Rect all(0, 0, 300, 240);
        world.view->eraseBackground(all);
        world.view->draw(all);
        whole.context->finish();
        for (const Rect& area : areas) {
            SCOPED_TRACE(testing::Message()
                         << scale << ": " << area.left << "," << area.top << "," << area.right << "," << area.bottom);
            // A new screen for each area, so nothing from the whole drawing or an earlier area can
            // hide a missing piece.
            Screen part(300, 240);
            world.view->getDrawingTools().init(part.context.get(), Size(300, 240));
            Rect drawn = area;
            world.view->eraseBackground(drawn);
            world.view->draw(drawn);
            part.context->finish();
            // Compares inside the area only; the rest of the new screen was never drawn.
            EXPECT_EQ(differentPixels(whole.image, part.image, area), 0);
        }
        world.view->getDrawingTools().releaseContext(whole.context.get());
    }
}

// Clicks and rubber bands that change the selection redraw the selected elements' areas before and
// after (everything when automatic fading follows the selection), and the screen then shows what a
// full redraw shows.
TEST(MfcView, SelectionChangesRedrawTheirAreasWithTheSamePixelsAsAFullRedraw)
{
    for (const bool fading : {false, true}) {
        SCOPED_TRACE(fading ? "automatic fading" : "no fading");
        ViewWorld world;
        world.vertexSchema.add(Name());
        world.vertexViewSchema.add(Fading());
        world.edgeViewSchema.add(Fading());
        // The view was built before Fading joined its schemas, so it has to look up the positions
        // of its properties again before it uses them.
        world.view->updateViewPropertyIndices();
        Vertex* a = world.addVertex(50, 50, squareDot());
        Vertex* b = world.addVertex(200, 60, squareDot());
        Vertex* c = world.addVertex(120, 160, squareDot());
        a->properties()->find<Name>()->setValue(u"first");
        for (auto [from, to] : {std::pair{a, b}, {b, c}}) {
            Edge* edge = world.space.edgeFactory.createEdge(from, to);
            world.graph->addEdge(edge);
        }
        VertexViewFactory::instance()->resetViewCaches();
        world.bind();
        if (fading)
            world.view->setFadingDepth(2);
        Screen screen(260, 200);
        world.view->getDrawingTools().init(screen.context.get(), Size(260, 200));
        AreaRedrawingHost host(*world.view);
        world.view->hostWindow = &host;
        host.redrawNow();
        struct Step {
            const char* name;
            std::function<void()> run;
        };
        // The steps build on each other: each starts with the selection the previous one left, so
        // areas of elements that lose their selection are tested too.
        const Step steps[] = {
            {"click a",
             [&] {
                 world.view->onLeftButtonDown({50, 50}, false);
                 world.view->onLeftButtonUp({50, 50});
             }},
            {"click b",
             [&] {
                 world.view->onLeftButtonDown({200, 60}, false);
                 world.view->onLeftButtonUp({200, 60});
             }},
            {"control-click c",
             [&] {
                 world.view->onLeftButtonDown({120, 160}, true);
                 world.view->onLeftButtonUp({120, 160});
             }},
            {"click the edge b-c",
             [&] {
                 // The middle of the edge between b at (200, 60) and c at (120, 160): (160, 110),
                 // far from both dots.
                 world.view->onLeftButtonDown({160, 110}, false);
                 world.view->onLeftButtonUp({160, 110});
             }},
            {"band around a and b",
             [&] {
                 world.view->onLeftButtonDown({10, 10}, false);
                 world.view->onMouseMove({150, 100});
                 // The band grows in two moves: up to x = 150 it encloses only a, up to 240 also
                 // b. With its bottom at 100 it leaves out c at y = 160.
                 world.view->onMouseMove({240, 100});
                 world.view->onLeftButtonUp({240, 100});
             }},
            {"band over nothing",
             [&] {
                 world.view->onLeftButtonDown({5, 190}, false);
                 // The band covers x 5 to 30 and y 170 to 190, where there is no vertex, so this
                 // step ends without catching one.
                 world.view->onMouseMove({30, 170});
                 world.view->onLeftButtonUp({30, 170});
             }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            // Read anew for each step, because the comparison at the end of the previous step made
            // a full redraw of its own.
            const int fullRedraws = host.fullRedraws;
            host.areas.clear();
            step.run();
            if (fading)
                EXPECT_GT(host.fullRedraws, fullRedraws);
            else
                EXPECT_EQ(host.fullRedraws, fullRedraws);
            screen.context->finish();
            // What the step alone has put on the screen, saved before the full redraw replaces it.
            const QImage shown = screen.image.copy();
            host.redrawNow();
            screen.context->finish();
            EXPECT_EQ(differentPixels(shown, screen.image), 0);
        }
    }
}


// A line's pixel is drawn wherever it falls in the image: edges that cross the window's borders and
// go on beyond them, drawn scrolled by 0 to 20 pixels either way, give exactly the pixels of the
// drawing unscrolled, on the first rows and columns too.
TEST(MfcView, ScrolledDrawingsGiveThePixelsOfTheUnscrolledOne)
{
    ViewWorld world;
    VertexViewFactory& factory = *VertexViewFactory::instance();
    VertexView* const shapes[] = {
        squareDot(), factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::N, DotView::S, 9),
        factory.getTriangleDotView(true, DotView::Gray, DotView::Blue, DotView::SE, DotView::E, 7)};
    // Nearly horizontal lines through the first rows, nearly vertical ones through the first columns,
    // each way round, and steeper ones through both.
    const std::pair<Point, Point> ends[] = {
        {{12, 12}, {1150, 90}}, {{1180, 14}, {16, 40}},   {{14, 10}, {70, 650}},  {{25, 640}, {11, 18}},
        {{1100, 20}, {30, 500}}, {{12, 300}, {1200, 316}}, {{120, 11}, {150, 620}}, {{40, 15}, {600, 260}},
    };
    int made = 0;
    for (const auto& [from, to] : ends) {
        VertexView* first = shapes[made++ % 3];
        VertexView* second = shapes[made++ % 3];
        first->addRef();
        second->addRef();
        Edge* edge = world.space.edgeFactory.createEdge(world.addVertex(from.x, from.y, first),
                                                        world.addVertex(to.x, to.y, second));
        world.graph->addEdge(edge);
    }
    for (VertexView* view : shapes)
        view->release();
    world.bind();
    MfcDrawingTools& tools = world.view->getDrawingTools();
    // Every end lies inside the unscrolled image, so none of its lines is clipped.
    Screen whole(1300, 700);
    tools.init(whole.context.get(), Size(1300, 700));
    Rect all(0, 0, 1300, 700);
    world.view->eraseBackground(all);
    world.view->draw(all);
    whole.context->finish();
    tools.releaseContext(whole.context.get());
    constexpr int width = 240, height = 160;
    for (int dy = 0; dy <= 20; ++dy) {
        for (int dx = 0; dx <= 20; ++dx) {
            Screen part(width, height);
            part.context->setViewportOrigin(platform::Point(-dx, -dy));
            tools.init(part.context.get(), Size(width, height));
            Rect area(dx, dy, dx + width, dy + height);
            world.view->eraseBackground(area);
            world.view->draw(area);
            part.context->finish();
            tools.releaseContext(part.context.get());
            int different = 0;
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    different += part.image.pixel(x, y) != whole.image.pixel(x + dx, y + dy);
            EXPECT_EQ(different, 0) << "scrolled by " << dx << ", " << dy;
        }
    }
}

}  // namespace

// After every kind of change (drags of one vertex and of all, values set from outside, a layout,
// deletions, flips and rotations, draw order, views and scale), each tile of the window drawn on its
// own gives there the pixels of the whole drawing measured afresh.
TEST(MfcView, AfterEachChangeEveryAreaDrawsThePixelsOfTheWholeDrawing)
{
    constexpr int width = 600, height = 400;
    ViewWorld world;
    world.vertexSchema.add(Name());
    world.edgeSchema.add(Name());
    VertexViewFactory& factory = *VertexViewFactory::instance();
    VertexView* const shapes[] = {
        squareDot(), factory.getCircleDotView(true, DotView::Green, DotView::Gray, DotView::W, DotView::SW, 8),
        factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::N, DotView::S, 9),
        factory.getTriangleDotView(true, DotView::Gray, DotView::Blue, DotView::SE, DotView::E, 7)};
    Random random;
    std::vector<Vertex*> vertices;
    for (int i = 0; i < 50; ++i) {
        shapes[i % 4]->addRef();
        Vertex* vertex =
            world.addVertex(20 + random.next() % (width - 40), 20 + random.next() % (height - 40), shapes[i % 4]);
        vertex->properties()->find<Name>()->setValue(std::u16string(1 + i % 13, u'n'));
        vertices.push_back(vertex);
    }
    for (VertexView* view : shapes)
        view->release();
    for (int i = 0; i < 80; ++i) {
        Vertex* from = vertices[random.next() % vertices.size()];
        Vertex* to = i % 20 == 0 ? from : vertices[random.next() % vertices.size()];
        for (int k = 0; k < (i % 9 == 0 ? 2 : 1); ++k) {  // some parallel pairs
            Edge* edge = world.space.edgeFactory.createEdge(from, to);
            if (i % 7 == 0)
                edge->properties()->find<Name>()->setValue(u"edge label");
            world.graph->addEdge(edge);
        }
    }
    factory.resetViewCaches();
    EdgeViewFactory::instance()->resetViewCaches();
    world.bind();
    MfcView& view = *world.view;
    Screen screen(width, height);
    view.getDrawingTools().init(screen.context.get(), Size(width, height));
    AreaRedrawingHost host(view);
    view.hostWindow = &host;
    host.redrawNow();
    const auto at = [&](Vertex* vertex) {
        const GraphView::VertexEntry entry = view.findVertexEntry(vertex);
        return Point(view.getX(vertex, entry.properties), view.getY(vertex, entry.properties));
    };
    const auto drag = [&](Vertex* vertex, std::vector<Point> steps) {
        const Point start = at(vertex);
        view.onLeftButtonDown(start, false);
        for (const Point step : steps)
            view.onMouseMove(Point(start.x + step.x, start.y + step.y));
        view.onLeftButtonUp(Point(start.x + steps.back().x, start.y + steps.back().y));
    };
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step steps[] = {
        {"as loaded", [] {}},
        {"a drag of one vertex",
         [&] {
             drag(vertices[3], {{5, 3}, {40, -20}, {-60, 70}});
         }},
        {"a drag of all",
         [&] {
             view.selectAllVertices();
             const Point start = at(vertices[7]);
             view.onLeftButtonDown(start, false);
             view.onMouseMove(Point(start.x + 13, start.y - 9));
             view.onMouseMove(Point(start.x + 30, start.y + 4));
             view.onLeftButtonUp(Point(start.x + 30, start.y + 4));
         }},
        {"many small moves",
         [&] {
             for (int i = 0; i < 150; ++i) {
                 view.selectVertex(view.findVertexEntry(vertices[i % vertices.size()]), false);
                 view.moveSelection(i % 3 - 1, i % 5 - 2);
             }
         }},
        {"a longer name set from outside",
         [&] { vertices[5]->properties()->find<Name>()->setValue(u"a name now far longer than before"); }},
        {"a position set from outside", [&] { view.setX(vertices[9], view.getVertexProperties(vertices[9]), 480); }},
        {"a force-directed layout",
         [&] {
             ForceDirectedLayout layout(&view);
             layout.maxIterations = 40;
             layout.arrange();
         }},
        {"a deleted vertex",
         [&] {
             world.graph->removeVertex(vertices[11]);
             view.syncWithGraph();
         }},
        {"a flip", [&] { view.flipHorizontal(); }},
        {"a rotation", [&] { view.rotate(0.5f); }},
        {"brought to front", [&] { view.bringToFront(vertices[2]); }},
        {"another view",
         [&] {
             view.setVertexView(
                 vertices[4], factory.getSquareDotView(true, DotView::Red, DotView::Blue, DotView::S, DotView::N, 20));
         }},
        {"zoomed", [&] { view.scaleX = view.scaleY = 1.5f; }},
        {"a drag when zoomed",
         [&] {
             drag(vertices[6], {{12, 8}, {-30, 25}});
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // The tiles first, with the view as the change left it: blocks, and thin strips that catch
        // arrow heads and labels reaching in beside their lines.
        std::vector<Rect> areas;
        for (int y = 0; y < height; y += 80)
            for (int x = 0; x < width; x += 100)
                areas.emplace_back(x, y, x + 100 - (y / 80) * 7, y + 80);
        for (int x = 3; x < width; x += 9)
            areas.emplace_back(x, 0, x + 2, height);
        for (int y = 5; y < height; y += 9)
            areas.emplace_back(0, y, width, y + 2);
        std::vector<std::pair<Rect, QImage>> tiles;
        Screen part(width, height);
        for (const Rect& area : areas) {
            view.getDrawingTools().init(part.context.get(), Size(width, height));
            part.image.fill(Qt::black);
            Rect drawn = area;
            view.eraseBackground(drawn);
            view.draw(drawn);
            part.context->finish();
            tiles.emplace_back(area, part.image.copy(area.left, area.top, area.width(), area.height()));
        }
        view.getDrawingTools().releaseContext(part.context.get());
        // A value set anywhere has the view measure everything again for the whole drawing.
        Name().setValue(u"");
        Screen whole(width, height);
        view.getDrawingTools().init(whole.context.get(), Size(width, height));
        Rect all(0, 0, width, height);
        view.eraseBackground(all);
        view.draw(all);
        whole.context->finish();
        for (const auto& [area, image] : tiles)
            EXPECT_TRUE(whole.image.copy(area.left, area.top, area.width(), area.height()) == image)
                << area.left << "," << area.top << "," << area.right << "," << area.bottom;
        view.getDrawingTools().releaseContext(whole.context.get());
        view.getDrawingTools().init(screen.context.get(), Size(width, height));
    }
    view.hostWindow = nullptr;
}

namespace {

// A window over part of the drawing, as the view window shows it: a full redraw and the areas of
// changes draw only what lies in the window, and a scroll draws only the part it uncovers.
class ScrollingHost : public MfcViewHost {
public:
    explicit ScrollingHost(MfcView& view) : view_(view) {}
    Rect window;
    std::vector<Rect> areas;  // of the changes
    void redrawNow() override { drawPart(window); }
    void redrawArea(const Rect& area) override
    {
        areas.push_back(area);
        drawPart(Rect(std::max(area.left, window.left), std::max(area.top, window.top),
                      std::min(area.right, window.right), std::min(area.bottom, window.bottom)));
    }
    void flushRect(const Rect&) override {}
    void setCursor(platform::StandardCursor) override {}
    void scrollTo(Point topLeft)
    {
        const Rect next(topLeft.x, topLeft.y, topLeft.x + window.width(), topLeft.y + window.height());
        // The rows, then the columns of the new window that the old one did not hold.
        if (next.top < window.top)
            drawPart(Rect(next.left, next.top, next.right, std::min(window.top, next.bottom)));
        if (next.bottom > window.bottom)
            drawPart(Rect(next.left, std::max(window.bottom, next.top), next.right, next.bottom));
        const int top = std::max(next.top, window.top), bottom = std::min(next.bottom, window.bottom);
        if (next.left < window.left)
            drawPart(Rect(next.left, top, std::min(window.left, next.right), bottom));
        if (next.right > window.right)
            drawPart(Rect(std::max(window.right, next.left), top, next.right, bottom));
        window = next;
    }

private:
    void drawPart(Rect area)
    {
        if (area.left >= area.right || area.top >= area.bottom)
            return;
        view_.eraseBackground(area);
        view_.draw(area);
    }
    MfcView& view_;
};

}  // namespace

// Labels are measured only once a paint may show them. Scrolling a window over a drawing larger
// than it, with moves and new names of elements not yet shown between the scrolls, the window
// always holds the pixels of the whole drawing drawn without the index.
TEST(MfcView, LabelsFirstShownByScrollingDrawAsTheWholeDrawing)
{
    constexpr int side = 900;
    ViewWorld world;
    world.vertexSchema.add(Name());
    world.vertexSchema.add(Weight());
    world.edgeSchema.add(Name());
    VertexViewFactory& factory = *VertexViewFactory::instance();
    const DotView::DotTextPos positions[] = {DotView::E,  DotView::W,  DotView::N,  DotView::S,
                                             DotView::NE, DotView::SW, DotView::SE, DotView::NW};
    Random random;
    std::vector<Vertex*> vertices;
    for (int i = 0; i < 64; ++i) {
        VertexView* view = factory.getSquareDotView(true, DotView::Blue, DotView::Red, positions[i % 8],
                                                    positions[(i + 3) % 8], 4 + i % 5);
        Vertex* vertex =
            world.addVertex(20 + (i % 8) * 110 + random.next() % 40, 20 + (i / 8) * 110 + random.next() % 40, view);
        const std::string name = "label " + std::to_string(i) + std::string(i % 7 * 4, 'w') + " end";
        vertex->properties()->find<Name>()->setValue(fromUtf8(name));
        if (i % 3 == 0)
            vertex->properties()->find<Weight>()->setValue(i * 1000);
        vertices.push_back(vertex);
    }
    for (int i = 0; i < 60; ++i) {
        Edge* edge = world.space.edgeFactory.createEdge(vertices[random.next() % vertices.size()],
                                                        vertices[random.next() % vertices.size()]);
        if (i % 5 == 0)
            edge->properties()->find<Name>()->setValue(u"edge label");
        world.graph->addEdge(edge);
    }
    factory.resetViewCaches();
    EdgeViewFactory::instance()->resetViewCaches();
    world.bind();
    MfcView& view = *world.view;
    Screen screen(side, side);
    view.getDrawingTools().init(screen.context.get(), Size(side, side));
    ScrollingHost host(view);
    host.window = Rect(0, 0, 320, 250);
    view.hostWindow = &host;
    host.redrawNow();  // the first paint

    const auto windowMatches = [&](const char* step) {
        SCOPED_TRACE(step);
        screen.context->finish();
        const QImage shown = screen.image.copy();
        Screen whole(side, side);
        view.getDrawingTools().init(whole.context.get(), Size(side, side));
        view.printing = true;  // every element, no index
        Rect all(0, 0, side, side);
        view.eraseBackground(all);
        view.draw(all);
        view.printing = false;
        whole.context->finish();
        view.getDrawingTools().releaseContext(whole.context.get());
        view.getDrawingTools().init(screen.context.get(), Size(side, side));
        EXPECT_EQ(differentPixels(shown, whole.image, host.window), 0) << host.window.left << "," << host.window.top;
    };
    windowMatches("the first paint");
    for (int y = 37; y <= 400; y += 37)
        host.scrollTo(Point(0, y));
    windowMatches("scrolled down");
    for (int x = 53; x <= 500; x += 53)
        host.scrollTo(Point(x, host.window.top));
    windowMatches("scrolled right");
    // Everything moves, most of it never shown, then the selection is cleared by a click.
    view.selectAllVertices();
    view.moveSelection(17, -11);
    view.onLeftButtonDown(Point(host.window.left + 1, host.window.top + 1), false);
    view.onLeftButtonUp(Point(host.window.left + 1, host.window.top + 1));
    windowMatches("after a move of all");
    ASSERT_FALSE(host.areas.empty());
    for (const Rect& area : host.areas)  // measured, not spanning the int range
        EXPECT_TRUE(area.left > -side && area.top > -side && area.right < 2 * side && area.bottom < 2 * side)
            << area.left << "," << area.top << "," << area.right << "," << area.bottom;
    host.scrollTo(Point(560, 620));
    windowMatches("a jump to the far corner");
    // A vertex not shown since the move gets a longer name; then the window scrolls over it.
    vertices[8]->properties()->find<Name>()->setValue(u"a name set from outside, much longer than the others");
    host.redrawNow();
    for (int y = 620; y >= 0; y -= 41)
        host.scrollTo(Point(std::max(0, host.window.left - 29), y));
    windowMatches("scrolled back up and left");
    for (int y = 37; y <= 600; y += 61)
        host.scrollTo(Point(host.window.left + 13, y));
    windowMatches("scrolled down again");
    view.hostWindow = nullptr;
}
