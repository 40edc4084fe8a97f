// A full draw of the window-bound graph view into a 1920 x 1080 buffer plus the copy to the screen
// image: 10^4 square dots and 2 x 10^4 straight edges, without and with Name labels, placed at
// random (edges across the whole screen) and on a grid (edges between neighbours). Then a drag move
// with the repaint it causes, and a paint of the whole drawing and a scroll step's repaint of a
// drawing of 10^5 vertices and 2 x 10^5 edges with labels, far larger than the window, beside the
// same scene painted through a bare QPainter.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <string>

#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/Random.h"
#include "bx/model/files/Space.h"
#include "bx/model/values/String.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "bench/PainterFloor.h"
#include "platform/gdi/QtDeviceContext.h"

namespace {

using namespace bx;

constexpr int width = 1920;
constexpr int height = 1080;

QGuiApplication& application()
{
    static int argc = 1;
    static char name[] = "Gdi_bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

// Random: vertices anywhere and edges between any two (long lines across the screen).
// Grid: vertices on a 100 x 100 grid and each joined to its right and lower neighbours.
// Spread: vertices 20 apart in rows of 400, joined likewise; the drawing is far larger than the
// screen (8000 x 5000 at 10^5 vertices).
enum class Layout { Random, Grid, Spread };

struct DrawWorld {
    DrawWorld(int vertices, int edges, bool labels, Layout layout = Layout::Random, bool bound = true)
    {
        vertexSchema.add(Name());
        vertexViewSchema.add(X());
        vertexViewSchema.add(Y());
        vertexViewSchema.add(Selected());
        edgeViewSchema.add(_I1());
        edgeViewSchema.add(Selected());
        view = std::make_unique<MfcView>(&vertexViewSchema, &edgeViewSchema);
        view->space = &space;
        view->getDrawingTools().setBackgroundColor({255, 255, 255});
        view->getDrawingTools().enableMemoryBuffer();
        view->getDrawingTools().drawToMemory();
        graph = space.graphFactory.createGraph();
        Random random;
        std::vector<Vertex*> made;
        for (int i = 0; i < vertices; ++i) {
            Vertex* vertex = space.vertexFactory.createVertex();
            if (labels)
                vertex->properties()->find<Name>()->setValue(fromUtf8("v" + std::to_string(i)));
            graph->addVertex(vertex);
            made.push_back(vertex);
        }
        const std::size_t columns = layout == Layout::Spread ? 400 : 100;
        for (int i = 0; i < edges; ++i) {
            std::size_t from = static_cast<std::size_t>(random.next()) % made.size();
            std::size_t to = static_cast<std::size_t>(random.next()) % made.size();
            if (layout != Layout::Random) {
                from = static_cast<std::size_t>(i / 2) % made.size();
                to = i % 2 == 0 ? (from % columns + 1 < columns ? from + 1 : from - 1)
                                : (from + columns < made.size() ? from + columns : from - columns);
            }
            graph->addEdge(space.edgeFactory.createEdge(made[from], made[to]));
        }
        view->setGraph(graph);
        VertexView* dot = VertexViewFactory::instance()->getSquareDotView(true, DotView::Blue, DotView::Red,
                                                                          DotView::NE, DotView::E, 5);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Vertex* vertex = made[i];
            ActualProperties* values = view->findVertexEntry(vertex).properties;
            const bool grid = layout == Layout::Grid;
            const int column = static_cast<int>(i % columns), line = static_cast<int>(i / columns);
            if (layout == Layout::Spread) {
                view->setX(vertex, values, 10 + 20 * column);
                view->setY(vertex, values, 10 + 20 * line);
            } else {
                view->setX(vertex, values,
                           grid ? 10 + column * (width - 20) / columns : 10 + random.next() % (width - 20));
                view->setY(vertex, values,
                           grid ? 10 + line * (height - 20) / columns : 10 + random.next() % (height - 20));
            }
            dot->addRef();
            view->setVertexView(vertex, dot);
        }
        dot->release();
        screen.fill(Qt::white);
        context = platform::makeImageContext(screen);
        if (bound)
            view->getDrawingTools().init(context.get(), Size(width, height));
    }

    void drawOnce() { drawArea(Rect(0, 0, width, height)); }

    void drawArea(Rect area)
    {
        view->eraseBackground(area);
        view->draw(area);
        context->finish();
        if (platform::DeviceContext* memory = view->getDrawingTools().memoryContext())
            memory->finish();
    }

    // The live factories serve every world while the shared large world keeps its own until exit.
    std::unique_ptr<ViewFactories> factories = ViewFactories::exists() ? nullptr : std::make_unique<ViewFactories>();
    FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    FormalProperties vertexViewSchema, edgeViewSchema;
    Space space{&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema};
    Graph* graph = nullptr;
    std::unique_ptr<MfcView> view;
    QImage screen{width, height, QImage::Format_RGB32};
    std::unique_ptr<platform::DeviceContext> context;
};

void drawGraph(benchmark::State& state, bool labels, Layout layout = Layout::Random)
{
    application();
    DrawWorld world(10000, 20000, labels, layout);
    world.drawOnce();
    for (auto _ : state)
        world.drawOnce();
}

void BM_DrawDotsAndEdges(benchmark::State& state)
{
    drawGraph(state, false);
}
void BM_DrawDotsAndEdgesWithLabels(benchmark::State& state)
{
    drawGraph(state, true);
}
void BM_DrawGridOfDotsAndEdges(benchmark::State& state)
{
    drawGraph(state, false, Layout::Grid);
}

// The same draw with unbound tools: the graph view's and the element views' own share of the time.
void BM_DrawGridWithoutTarget(benchmark::State& state)
{
    application();
    DrawWorld world(10000, 20000, false, Layout::Grid, false);
    for (auto _ : state)
        world.drawOnce();
}
void BM_DrawGridOfDotsAndEdgesWithLabels(benchmark::State& state)
{
    drawGraph(state, true, Layout::Grid);
}

// A window that repaints what it is asked to at once: only the area, or all of its screen.
class RepaintingHost : public MfcViewHost {
public:
    explicit RepaintingHost(DrawWorld& world) : world_(world) {}
    void redrawNow() override { world_.drawOnce(); }
    void redrawArea(const Rect& logicalArea) override { world_.drawArea(logicalArea); }
    void flushRect(const Rect&) override {}
    void setCursor(platform::StandardCursor) override {}

private:
    DrawWorld& world_;
};

// One mouse move of a drag at 10^4 vertices and 2 x 10^4 edges with labels, with the repaint it
// causes: the vertex in the middle of the grid goes back and forth by a few pixels.
void BM_DragMoveWithLabels(benchmark::State& state)
{
    application();
    DrawWorld world(10000, 20000, true, Layout::Grid);
    world.drawOnce();
    RepaintingHost host(world);
    world.view->hostWindow = &host;
    const GraphView::VertexEntry middle = world.view->getVertexSequence()[5050];
    const Point at(world.view->getX(middle.vertex, middle.properties),
                   world.view->getY(middle.vertex, middle.properties));
    world.view->onLeftButtonDown(at, false);
    int step = 0;
    for (auto _ : state) {
        const int d = (step++ % 2 == 0) ? 3 : 0;
        world.view->onMouseMove(Point(at.x + d, at.y + d));
    }
    world.view->onLeftButtonUp(at);
    world.view->hostWindow = nullptr;
}

// 10^5 vertices and 2 x 10^5 edges with Name labels, spread over 8000 x 5000.
DrawWorld& hundredThousand()
{
    application();
    static DrawWorld world(100000, 200000, true, Layout::Spread);
    return world;
}

// A paint of the whole drawing of 10^5 vertices and 2 x 10^5 edges with Name labels, 8000 x 5000,
// through a screen-sized window.
void BM_FullPaintHundredThousandWithLabels(benchmark::State& state)
{
    DrawWorld& world = hundredThousand();
    const Rect all = world.view->getBounds();
    world.drawArea(all);
    for (auto _ : state)
        world.drawArea(all);
}

// One scroll step of the window over that drawing: the newly shown strip of 40 pixels is drawn.
void BM_ScrollStepHundredThousandWithLabels(benchmark::State& state)
{
    DrawWorld& world = hundredThousand();
    int offset = 0;
    for (auto _ : state) {
        offset = (offset + 40) % 3000;
        world.context->setViewportOrigin(platform::Point{-offset, -offset});
        world.drawArea(Rect(offset, offset + height - 40, offset + width, offset + height));
    }
    world.context->setViewportOrigin(platform::Point{0, 0});
}

// The floor of those paints: the same scene through a bare QPainter into a screen-sized image,
// every primitive (0) or only those whose box meets the image (1).
void BM_PainterFloorHundredThousand(benchmark::State& state)
{
    DrawWorld& world = hundredThousand();
    const bxbench::PainterFloor floor(*world.view);
    QImage image(width, height, QImage::Format_RGB32);
    for (auto _ : state)
        floor.paint(image, QPoint(0, 0), state.range(0) != 0);
    state.SetLabel(state.range(0) ? "culled" : "every primitive");
}

void BM_CopyBufferToScreen(benchmark::State& state)
{
    application();
    DrawWorld world(1, 0, false);
    MfcDrawingTools& tools = world.view->getDrawingTools();
    for (auto _ : state)
        tools.copyFromMemoryToScreen({0, 0}, {0, 0}, Size(width, height));
}

}  // namespace

BENCHMARK(BM_DrawDotsAndEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDotsAndEdgesWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGridOfDotsAndEdges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGridOfDotsAndEdgesWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGridWithoutTarget)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragMoveWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FullPaintHundredThousandWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollStepHundredThousandWithLabels)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PainterFloorHundredThousand)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyBufferToScreen)->Unit(benchmark::kMillisecond);
