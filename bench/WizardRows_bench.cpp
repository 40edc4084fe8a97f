// The wizard's vertex and edge tables at 10^4 to 10^5 rows: deleting a vertex (one pass over the
// edges, no renumbering of every row), the three ways of adding edges and the random graph, each
// announced to the table models in one step.
#include "app/wizard/VertexEdgeTables.h"

#include "bx/model/support/Random.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

const ElementValueTexts values{{"\"v\""}, {"1"}, {"50", "50", "0", "0"}};

// `rows` vertex rows with values and twice as many random edges among them.
std::unique_ptr<VertexEdgeTables> makeTables(std::int64_t rows)
{
    auto tables = std::make_unique<VertexEdgeTables>();
    tables->addVertices(rows, values);
    bx::Random random;
    tables->generateRandomGraph(0, 2 * rows, random);
    return tables;
}

void BM_DeleteVertex(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = makeTables(rows);
        state.ResumeTiming();
        tables->deleteVertex(rows / 2);
        benchmark::DoNotOptimize(tables->rows().edgeCount());
    }
    state.SetComplexityN(rows);
}

void BM_DeleteTenVerticesFromTheTop(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto tables = makeTables(rows);
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i)
            tables->deleteVertex(0);
        benchmark::DoNotOptimize(tables->rows().edgeCount());
    }
    state.SetComplexityN(rows);
}

void BM_AddEdges(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        VertexEdgeTables tables;
        tables.addEdgesWithNewVertices(rows / 2, values);
        for (std::int64_t i = 0; i < rows / 4; ++i)
            tables.addEdgeBetween(i, i + 1, values);
        for (std::int64_t i = 0; i < rows / 4; ++i)
            tables.addEdgeWithNewVertices(values);
        benchmark::DoNotOptimize(tables.rows().edgeCount());
    }
    state.SetComplexityN(rows);
}

void BM_RandomGraph(benchmark::State& state)
{
    const std::int64_t rows = state.range(0);
    for (auto _ : state) {
        VertexEdgeTables tables;
        bx::Random random;
        tables.generateRandomGraph(rows, 2 * rows, random);
        benchmark::DoNotOptimize(tables.rows().edgeCount());
    }
    state.SetComplexityN(rows);
}

}  // namespace

BENCHMARK(BM_DeleteVertex)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_DeleteTenVerticesFromTheTop)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_AddEdges)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_RandomGraph)
    ->RangeMultiplier(10)
    ->Range(10'000, 100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
