// The graph view at 10^5 vertices and 2 x 10^5 edges: synchronisation after a move, a full draw
// into the recording double, a vertex hit test, a rubber-band selection and a fading update.
#include <benchmark/benchmark.h>

#include "tests/support/GraphViewTestWorld.h"

namespace {

using bx::test::GraphViewTestWorld;

constexpr int vertexCount = 100000;
constexpr int columns = 400;

// Vertices on a grid 20 apart; edges i -> i + 1 and i -> (7i + 13) mod n.
struct BigWorld {
    BigWorld()
    {
        std::vector<bx::Vertex*> vertices;
        vertices.reserve(vertexCount);
        for (int i = 0; i < vertexCount; ++i)
            vertices.push_back(world.addVertex(20 * (i % columns) + 10, 20 * (i / columns) + 10));
        for (int i = 0; i < vertexCount; ++i) {
            world.addEdge(vertices[i], vertices[(i + 1) % vertexCount]);
            world.addEdge(vertices[i], vertices[(7LL * i + 13) % vertexCount]);
        }
        world.sync();
        world.view->tools.keepCalls = false;
        middle = vertices[vertexCount / 2];
    }
    GraphViewTestWorld world;
    bx::Vertex* middle = nullptr;
};

BigWorld& big()
{
    static BigWorld instance;
    return instance;
}

void BM_SyncAfterOneVertexMoved(benchmark::State& state)
{
    BigWorld& b = big();
    bx::GraphView& view = *b.world.view;
    view.setFadingDepth(bx::GraphView::fadingOff);
    for (auto _ : state) {
        view.moveX(b.middle, b.world.values(b.middle), 1);
        view.syncWithGraph();
    }
}
BENCHMARK(BM_SyncAfterOneVertexMoved)->Unit(benchmark::kMillisecond);

void BM_FullDraw(benchmark::State& state)
{
    BigWorld& b = big();
    bx::GraphView& view = *b.world.view;
    for (auto _ : state) {
        bx::Rect area(0, 0, 8000, 5000);
        view.draw(area);
    }
    state.counters["calls/draw"] = static_cast<double>(b.world.view->tools.callCount) / state.iterations();
    b.world.view->tools.clear();
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMillisecond);

void BM_FindVertexAt(benchmark::State& state)
{
    BigWorld& b = big();
    const bx::Point at = b.world.at(b.middle);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.world.view->findVertexAt(at));
}
BENCHMARK(BM_FindVertexAt)->Unit(benchmark::kMillisecond);

void BM_RubberBandSelection(benchmark::State& state)
{
    BigWorld& b = big();
    bx::GraphView& view = *b.world.view;
    view.setFadingDepth(bx::GraphView::fadingOff);
    for (auto _ : state) {
        view.onLeftButtonDown({4005, 5}, false);
        view.onMouseMove({6005, 1005});
        view.onLeftButtonUp({8005, 2005});  // a quarter of the grid's width, 100 rows
    }
    state.counters["selected"] = static_cast<double>(view.getSelectedVertices().size());
    view.clearVertexSelection();
}
BENCHMARK(BM_RubberBandSelection)->Unit(benchmark::kMillisecond);

void BM_FadingUpdateDepthSeven(benchmark::State& state)
{
    BigWorld& b = big();
    bx::GraphView& view = *b.world.view;
    view.selectVertex(view.findVertexEntry(b.middle), false);
    view.setFadingDepth(7);
    for (auto _ : state)
        view.syncWithGraph();  // brings the incidence lists up to date and recomputes the fading
    view.setFadingDepth(bx::GraphView::fadingOff);
    view.clearVertexSelection();
}
BENCHMARK(BM_FadingUpdateDepthSeven)->Unit(benchmark::kMillisecond);

}  // namespace
