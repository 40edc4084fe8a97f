// Graph building, incidence lists, searches and graph algorithms at 10^5 and 10^6 vertices with
// two edges per vertex.
#include "bx/model/graph/Component.h"
#include "bx/model/graph/EdgeFactory.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/GraphFactory.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/Random.h"
#include "bx/model/graph/SpanningTree.h"
#include "bx/model/graph/VertexFactory.h"
#include "bx/model/traversal/VertexSearchVisitor.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

// A space whose graph has n vertices and 2n edges: i -> i+1 and i -> a pseudo-random vertex.
struct BenchSpace {
    explicit BenchSpace(int n)
    {
        graphVertexSchema.add(bx::_I1()).add(bx::_V1());
        graphEdgeSchema.add(bx::Weight());
        graph = graphs.createGraph();
        for (int i = 0; i < n; ++i)
            vertices.createVertex();
        bx::Random random;
        for (int i = 0; i < n; ++i) {
            // Two draws serve as the high and low digits of a number in base max + 1, which gives
            // a far wider range than one draw and lets the remainder below reach vertices beyond
            // max.
            const int wide = random.next() * (bx::Random::max + 1) + random.next();
            // The remainder closes these edges into a ring, so every vertex can be reached from
            // every other along edge directions, whatever the random edges are.
            edges.createEdge(vertex(i), vertex((i + 1) % n));
            edges.createEdge(vertex(i), vertex(wide % n));
        }
        fill();
    }

    // Turns an index from 0 into a factory number from 1: vertex(0) is number 1. fill() also
    // starts at 1 and leaves number 0 out of the graph.
    bx::Vertex* vertex(int i) const { return vertices.getVertex(static_cast<std::uint64_t>(i) + 1); }

    // Puts the existing vertices and edges back into an emptied graph. The factories' objects are
    // reused, so BM_BuildGraph times the insertions and not the creation of vertices and edges.
    void fill()
    {
        graph->clear();
        for (std::uint64_t id = 1; id < vertices.count(); ++id)
            graph->addVertex(vertices.getVertex(id));
        for (const auto& edge : edges.edges())
            graph->addEdge(edge.get());
    }

    // Members are initialised in this order: the factories take the schemas, and edges and graphs
    // also take vertices, so each must be declared after what it uses.
    bx::FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    bx::VertexFactory vertices{vertexSchema};
    bx::EdgeFactory edges{vertices, edgeSchema};
    bx::GraphFactory graphs{vertices, graphSchema, graphVertexSchema, graphEdgeSchema};
    bx::Graph* graph = nullptr;
};

BenchSpace& spaceOf(int n)
{
    // One space per size is kept for the whole process and shared by the benchmarks, so each of
    // them must leave the same vertices and edges in the graph.
    static std::map<int, std::unique_ptr<BenchSpace>> spaces;
    auto& space = spaces[n];
    if (!space)
        space = std::make_unique<BenchSpace>(n);
    return *space;
}

void setSize(benchmark::State& state)
{
    state.SetComplexityN(state.range(0));
    state.counters["vertices"] = static_cast<double>(state.range(0));
}

void BM_BuildGraph(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    for (auto _ : state)
        space.fill();
    setSize(state);
}

void BM_UpdateIncidence(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    bx::Edge* edge = space.edges.getEdge(0);
    for (auto _ : state) {
        // Taking the edge out and putting it back changes the graph, so that each timed update
        // follows a change, while the set of edges ends up the same. The timer is stopped for the
        // change itself.
        state.PauseTiming();
        space.graph->removeEdge(edge);
        space.graph->addEdge(edge);
        state.ResumeTiming();
        space.graph->updateIncidence();
    }
    setSize(state);
}

template <class Search> void searchAll(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    space.graph->updateIncidence();
    for (auto _ : state) {
        // The predicate rejects every vertex, so first() cannot stop at an early match; thanks to
        // the ring, the whole graph is reachable from the start.
        Search search(
            space.graph, space.vertex(0), space.graph->getVisitedIndex(), [](bx::Vertex*, bx::Graph*) { return false; },
            0);
        benchmark::DoNotOptimize(search.first());
    }
    setSize(state);
}

void BM_DepthFirstSearch(benchmark::State& state)
{
    searchAll<bx::DepthFirstVertexSearchVisitor>(state);
}

void BM_BreadthFirstSearch(benchmark::State& state)
{
    searchAll<bx::BreadthFirstVertexSearchVisitor>(state);
}

void BM_GetComponents(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Discards the components of the previous iteration, so that they are worked out again
        // rather than reused.
        space.graph->clearComponents();
        benchmark::DoNotOptimize(space.graph->getComponents().size());
    }
    setSize(state);
}

void BM_IsForest(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        space.graph->clearComponents();
        benchmark::DoNotOptimize(space.graph->isForest());
    }
    setSize(state);
}

void BM_FindRoots(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<bx::Vertex*> roots;
        space.graph->findRoots(roots);
        benchmark::DoNotOptimize(roots.size());
    }
    setSize(state);
}

void BM_BuildSpanningTrees(benchmark::State& state)
{
    BenchSpace& space = spaceOf(static_cast<int>(state.range(0)));
    // One root is enough to reach all vertices, because the ring passes through each of them.
    const std::vector<bx::Vertex*> roots{space.vertex(0)};
    for (auto _ : state) {
        space.graph->buildSpanningTrees(roots);
        benchmark::DoNotOptimize(space.graph->spanningTrees().size());
    }
    setSize(state);
}

// Complexity(oN) fits the times to a linear cost using the N that setSize() reports, so a
// benchmark registered here has to call setSize().
#define BX_GRAPH_BENCH(name) \
    BENCHMARK(name)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN)

BX_GRAPH_BENCH(BM_BuildGraph);
BX_GRAPH_BENCH(BM_UpdateIncidence);
BX_GRAPH_BENCH(BM_DepthFirstSearch);
BX_GRAPH_BENCH(BM_BreadthFirstSearch);
BX_GRAPH_BENCH(BM_GetComponents);
BX_GRAPH_BENCH(BM_IsForest);
BX_GRAPH_BENCH(BM_FindRoots);
BX_GRAPH_BENCH(BM_BuildSpanningTrees);

}  // namespace
