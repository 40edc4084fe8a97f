// Drawing dot and edge views into the recording double, and get-or-create over distinct descriptions.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"

namespace {

using namespace bx;

// n labelled vertices on a grid, each with one of a few shared dot views, and 2n edges.
struct Scene {
    explicit Scene(int n)
    {
        // Keeps the double from storing a record per call over many draws; the benchmarks read
        // only callCount.
        context.tools.keepCalls = false;
        auto& views = factories.vertexViews();
        VertexView* shapes[] = {
            views.getSquareDotView(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9),
            views.getCircleDotView(true, DotView::Red, DotView::Blue, DotView::N, DotView::S, 7),
            views.getDiamondDotView(true, DotView::Green, DotView::Yellow, DotView::SE, DotView::W, 9),
            views.getTriangleDotView(false, DotView::Blue, DotView::Gray, DotView::NW, DotView::E, 5),
        };
        edgeView = factories.edgeViews().getStraightEdgeView(4);
        for (int i = 0; i < n; ++i) {
            vertices.push_back(test::makeVertex(i, schema));
            test::setLabels(*vertices.back()->properties(), u"v" + std::u16string(1, u'0' + i % 10), i);
            // Rows of 300 vertices, 40 units apart: vertex 725 lands in column 125 of row 2, at
            // (5000, 80), and gets shape 725 % 4 = 1, the circle.
            context.place(vertices.back().get(), {(i % 300) * 40, (i / 300) * 40}, shapes[i % 4]);
        }
        for (int i = 0; i < 2 * n; ++i) {
            Vertex* a = vertices[i % n].get();
            // Edge 3 joins vertices 3 and 22. Edges i and i + n join the same pair, so each edge
            // has a parallel one. An even n gives no loops, since 6i + 1 is odd and cannot be a
            // multiple of n.
            Vertex* b = vertices[(i * 7 + 1) % n].get();
            edges.push_back(test::makeEdge(i, a, b, schema));
            test::setLabels(*edges.back()->properties(), u"e", i);
        }
    }

    // Declared first and so destroyed last: the context and edgeView hold plain pointers to views
    // obtained here. Likewise the edges go before the vertices they join.
    ViewFactories factories;
    FormalProperties schema = test::schemaOf({test::name(), test::weight()});
    std::vector<std::unique_ptr<Vertex>> vertices;
    std::vector<std::unique_ptr<Edge>> edges;
    EdgeView* edgeView = nullptr;
    test::FakeViewContext context;
};

void BM_DrawDotViews(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Looking up each vertex's view in the context is timed along with the drawing.
        for (auto& v : scene.vertices)
            scene.context.getVertexView(v.get())->draw(v.get(), &scene.context, nullptr, {});
        benchmark::DoNotOptimize(scene.context.tools.callCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawDotViews)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_DrawEdgeViews(benchmark::State& state)
{
    // A scene has twice as many edges as vertices, so the argument is halved to make it the edge
    // count: 20000 gives 10000 vertices and 20000 edges.
    Scene scene(static_cast<int>(state.range(0)) / 2);
    auto& c = scene.context;
    for (auto _ : state) {
        for (auto& e : scene.edges) {
            // Both end points are looked up anew for each edge, inside the timed loop.
            const Point from{c.getX(e->first(), nullptr), c.getY(e->first(), nullptr)};
            const Point to{c.getX(e->second(), nullptr), c.getY(e->second(), nullptr)};
            scene.edgeView->draw(e.get(), &c, nullptr, from, to, nullptr);
        }
        benchmark::DoNotOptimize(c.tools.callCount);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DrawEdgeViews)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// n distinct numeric descriptions, each read twice: the second read finds the view made by the first.
void BM_GetOrCreateDistinct(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::string text;
    for (int i = 0; i < n; ++i) {
        // Splits i into mixed-radix digits of 4, 5 and 8 values and an open-ended rest, so no two
        // lines match: i = 1234 gives "3,1,3,4,5,6,7,#".
        const std::string line = std::to_string(1 + i % 4) + ",1," + std::to_string(i / 4 % 5) + ",4," +
                                 std::to_string(i / 20 % 8) + ",6," + std::to_string(i / 160) + ",#\n";
        text += line;
    }
    for (auto _ : state) {
        // Fresh factories per iteration; with kept ones, only the very first pass would create
        // views.
        ViewFactories factories;
        auto& views = factories.vertexViews();
        for (int pass = 0; pass < 2; ++pass) {
            std::istringstream in(text);
            for (int i = 0; i < n; ++i)
                benchmark::DoNotOptimize(views.readViewText(in));
        }
        // Fewer than n views would mean that descriptions coincided, more that the second pass
        // failed to find existing ones; either way the run reports an error instead of a time.
        if (views.getViewCount() != static_cast<std::size_t>(n))
            state.SkipWithError("descriptions were not distinct");
    }
    // Two passes make 2n reads per iteration, while the complexity is fitted against n.
    state.SetItemsProcessed(state.iterations() * 2 * n);
    state.SetComplexityN(n);
}
BENCHMARK(BM_GetOrCreateDistinct)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
