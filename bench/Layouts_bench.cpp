// The tree, radial and force-directed layouts on generated graphs of 10^3, 10^4 and 10^5
// vertices: random trees, forests of small trees, caterpillars, stars, paths and random graphs
// with two edges per vertex. The force-directed figures are for one iteration on spread-out
// positions; whole force-directed runs are measured as well.
#include <benchmark/benchmark.h>

#include "tests/support/LayoutTestWorld.h"

#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/RadialLayoutVisitor.h"
#include "bx/layouts/SpringEmbedder.h"
#include "bx/layouts/TreeLayout.h"
#include "bx/layouts/TreeLayoutVisitor.h"
#include "bx/model/support/Random.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

using bx::test::LayoutWorld;

// The numeric values are what the registrations pass as the first argument and what the results
// print, so shape:0 is randomTree and shape:5 is randomGraph. Reordering the names changes what
// earlier result lines mean.
enum Shape { randomTree, smallTrees, caterpillar, star, path, randomGraph };

// Edges as (first, second) vertex numbers.
std::vector<std::pair<int, int>> edgesOf(Shape shape, int n)
{
    bx::Random random;
    std::vector<std::pair<int, int>> edges;
    // In the tree shapes, vertex v is linked to a smaller number at most once, so no cycle can
    // arise and vertex 0 is always a root. With n = 1 there are no edges.
    for (int v = 1; v < n; ++v) {
        // Two draws are joined to reach past the range of one: with draws below 32768 the result
        // stays below 2^30, which fits an int and covers n = 100000. The draws are made for every
        // shape, including those that ignore r.
        const int r = random.next() * 32768 + random.next();
        switch (shape) {
        case randomTree: edges.emplace_back(r % v, v); break;
        // The first vertex of a tree, a multiple of 16, gets no edge and so is its root; any other
        // picks an earlier vertex of its own tree. For v = 35, v % 16 is 3, so the other end is
        // 34, 33 or 32. BM_TreeLayoutVisitor lists its roots by the same 16.
        case smallTrees:  // trees of 16 vertices
            if (v % 16 != 0)
                edges.emplace_back(v - 1 - r % (v % 16), v);
            break;
        // Vertex 5 hangs as a leaf on 4, while vertex 4 continues the spine from 2.
        case caterpillar:  // spine of even vertices, one leaf at each
            edges.emplace_back(v % 2 == 1 ? v - 1 : v - 2, v);
            break;
        case star: edges.emplace_back(0, v); break;
        case path: edges.emplace_back(v - 1, v); break;
        case randomGraph: break;
        }
    }
    // Each vertex starts two edges whose other end may be any vertex, itself included, so loops,
    // parallel edges and cycles can occur. The result has 2n edges, against n - 1 for a single
    // tree.
    if (shape == randomGraph)
        for (int v = 0; v < n; ++v)
            for (int k = 0; k < 2; ++k) {
                const int r = random.next() * 32768 + random.next();
                edges.emplace_back(v, r % n);
            }
    return edges;
}

// The world of one shape and size (one at a time: the view factories are process-wide);
// positions spread over a square where every vertex has about 65 x 65 to itself.
LayoutWorld& worldFor(Shape shape, int n)
{
    // No real size is -1, so the first call always builds. The reference returned stays valid only
    // until a call with another shape or size replaces the world.
    static std::pair<int, int> key{-1, -1};
    static std::unique_ptr<LayoutWorld> slot;
    if (key != std::pair<int, int>{shape, n}) {
        key = {shape, n};
        // The old world must be gone before the new one is made. With the assignment below alone,
        // make_unique would construct the second world while the first still existed.
        slot.reset();
        slot = std::make_unique<LayoutWorld>();
        auto vertices = slot->add(static_cast<std::size_t>(n));
        for (auto [a, b] : edgesOf(shape, n))
            slot->connect(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]);
        slot->sync();
        bx::Random random;
        // The side grows with the square root of n, so the density is the same at every size: 2055
        // for n = 1000 and 6500 for n = 10000. n must be at least 1, or the remainders below would
        // divide by zero.
        const int side = static_cast<int>(std::sqrt(static_cast<double>(n)) * 65);
        for (bx::Vertex* v : vertices)
            slot->place(v, (random.next() * 32768 + random.next()) % side,
                        (random.next() * 32768 + random.next()) % side);
    }
    return *slot;
}

void BM_TreeLayout(benchmark::State& state)
{
    // The world is built before the loop and so is not timed. When the library calls this function
    // again with more iterations, worldFor() hands back the same world.
    LayoutWorld& world = worldFor(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        bx::TreeLayout(world.view.get(), 90, 80, 70).arrange();
    state.SetComplexityN(state.range(1));
}

void BM_RadialLayout(benchmark::State& state)
{
    LayoutWorld& world = worldFor(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    // The passes share one view, so whatever arrange() leaves in it is the starting state of the
    // next pass.
    for (auto _ : state)
        bx::RadialLayout(world.view.get(), 70, 0.9).arrange();
    state.SetComplexityN(state.range(1));
}

void BM_ForceDirectedIteration(benchmark::State& state)
{
    LayoutWorld& world = worldFor(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // A new layout for each pass, so its construction is part of the measured time; the
        // iteration limit has to be set before arrange().
        bx::ForceDirectedLayout layout(world.view.get());
        layout.maxIterations = 1;
        layout.arrange();
    }
    state.SetComplexityN(state.range(1));
}

// The algorithms alone, on plain indices (no graph, view or property lookups).
bx::LayoutGraph plainGraph(Shape shape, int n)
{
    std::vector<bx::LayoutGraph::EdgeEnds> ends;
    // An edge's id is its position in the list from edgesOf(), so ids are unique even for parallel
    // edges.
    std::uint64_t id = 0;
    for (auto [a, b] : edgesOf(shape, n))
        ends.push_back({id++, static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b)});
    return bx::LayoutGraph(static_cast<std::size_t>(n), ends);
}

void BM_TreeLayoutVisitor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(1));
    const bx::LayoutGraph graph = plainGraph(static_cast<Shape>(state.range(0)), n);
    // Every forest shape has a tree rooted at 0. Small trees add 16, 32 and so on, which makes 63
    // roots for n = 1000; this step must match the tree size in edgesOf().
    std::vector<std::uint32_t> roots{0};
    for (int v = 16; state.range(0) == smallTrees && v < n; v += 16)
        roots.push_back(static_cast<std::uint32_t>(v));
    // All vertices share one x, so position gives no order among them, while the ids are distinct
    // vertex numbers.
    const std::vector<std::int64_t> x(static_cast<std::size_t>(n), 0);
    std::vector<std::uint64_t> ids(static_cast<std::size_t>(n));
    for (int v = 0; v < n; ++v)
        ids[static_cast<std::size_t>(v)] = static_cast<std::uint64_t>(v);
    for (auto _ : state) {
        // Building the forest is timed together with the visitor's run, as is filling the
        // temporary vector of n entries.
        const auto forest =
            bx::TreeLayoutVisitor::forestFrom(graph, roots, x, ids, std::vector<std::int64_t>(x.size(), 9));
        bx::TreeLayoutVisitor visitor(forest, {});
        visitor.run();
        benchmark::DoNotOptimize(visitor.x().data());
    }
}

void BM_RadialLayoutVisitor(benchmark::State& state)
{
    const bx::LayoutGraph graph = plainGraph(static_cast<Shape>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Declared inside the loop so that each pass starts with empty lists. The search for the
        // centers is timed too, since arrange() needs its result.
        std::vector<std::uint32_t> centers;
        std::vector<int> numbers;
        bx::RadialLayout::findComponentCenters(graph, centers, numbers);
        bx::RadialLayoutVisitor visitor(graph, {});
        visitor.arrange(centers);
        benchmark::DoNotOptimize(visitor.x().data());
    }
}

void BM_SpringEmbedderIteration(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(1));
    const bx::LayoutGraph graph = plainGraph(static_cast<Shape>(state.range(0)), n);
    const auto springs = bx::SpringEmbedder::springsFrom(graph);
    bx::Random random;
    const int side = static_cast<int>(std::sqrt(static_cast<double>(n)) * 65);
    std::vector<int> x0, y0;
    for (int v = 0; v < n; ++v) {
        x0.push_back((random.next() * 32768 + random.next()) % side);
        y0.push_back((random.next() * 32768 + random.next()) % side);
    }
    // The second value is the iteration count: 1 here, 500 in BM_SpringEmbedderRun.
    const bx::SpringEmbedder embedder({65, 1, 50, 50});
    for (auto _ : state) {
        // Fresh copies make every pass start from the same spread-out positions instead of those
        // left by the pass before. The copying is timed, and the random generator carries on from
        // pass to pass.
        std::vector<int> x = x0, y = y0;
        embedder.run(x, y, springs, random);
        benchmark::DoNotOptimize(x.data());
    }
}

// Whole runs of 500 iterations on random digraphs with m = 2n (loops and parallel edges
// included), started uniformly over [0, 2000)^2 (start 0) or all on one point (start 1), on the
// given number of threads (0: all cores). The counters give the pairs closer than the cut-off
// per iteration, the pair terms formed and the time per such pair.
void BM_SpringEmbedderRun(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool stacked = state.range(1) == 1;
    const int threads = static_cast<int>(state.range(2));
    bx::Random random;
    std::vector<bx::LayoutGraph::EdgeEnds> ends;
    for (int e = 0; e < 2 * n; ++e)
        ends.push_back({static_cast<std::uint64_t>(e),
                        static_cast<std::uint32_t>((random.next() * 32768 + random.next()) % n),
                        static_cast<std::uint32_t>((random.next() * 32768 + random.next()) % n)});
    const auto springs = bx::SpringEmbedder::springsFrom(bx::LayoutGraph(static_cast<std::size_t>(n), ends));
    std::vector<int> x0, y0;
    for (int v = 0; v < n; ++v) {
        // A stacked start puts every vertex at (1000, 1000), so all pairs begin at distance zero.
        x0.push_back(stacked ? 1000 : (random.next() * 32768 + random.next()) % 2000);
        y0.push_back(stacked ? 1000 : (random.next() * 32768 + random.next()) % 2000);
    }
    const bx::SpringEmbedder embedder({65, 500, 50, 50, threads});
    bx::SpringEmbedder::Statistics statistics;
    for (auto _ : state) {
        std::vector<int> x = x0, y = y0;
        // A new generator for each pass, separate from the one that made the graph and the
        // positions.
        bx::Random draws;
        embedder.run(x, y, springs, draws, &statistics);
        benchmark::DoNotOptimize(x.data());
    }
    // These are the embedder's own iterations, not benchmark passes, so the ratios below are per
    // layout step.
    const double iterations = static_cast<double>(statistics.iterations);
    state.counters["iterations"] = iterations / static_cast<double>(state.iterations());
    state.counters["pairs_per_iteration"] = static_cast<double>(statistics.pairsWithinCutoff) / iterations;
    state.counters["candidates_per_iteration"] = static_cast<double>(statistics.candidatePairs) / iterations;
    state.counters["terms_per_iteration"] = static_cast<double>(statistics.scannedTerms) / iterations;
    // A rate divides the count by the elapsed time and the inversion turns it over, giving seconds
    // per pair: 2 x 10^9 pairs in 4 s show as 2 ns.
    state.counters["time_per_pair"] = benchmark::Counter(static_cast<double>(statistics.pairsWithinCutoff),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void forestShapes(benchmark::internal::Benchmark* b)
{
    // The order {shape, n} must match range(0) and range(1) in the benchmarks. randomGraph is
    // absent because it can hold cycles, and BM_TreeLayoutVisitor picks its roots for forests
    // only.
    for (int shape : {randomTree, smallTrees, caterpillar, star, path})
        for (int n : {1000, 10000, 100000})
            b->Args({shape, n});
}

void allShapes(benchmark::internal::Benchmark* b)
{
    forestShapes(b);
    for (int n : {1000, 10000, 100000})
        b->Args({randomGraph, n});
}

void springShapes(benchmark::internal::Benchmark* b)
{
    for (int shape : {randomTree, randomGraph})
        for (int n : {1000, 10000, 100000})
            b->Args({shape, n});
}

BENCHMARK(BM_TreeLayoutVisitor)->Apply(forestShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadialLayoutVisitor)->Apply(allShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpringEmbedderIteration)->Apply(springShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
// Real time is used because the default CPU time covers the calling thread alone and would miss
// work done on others. One iteration suffices, as a pass is already a whole run. The second and
// third cases differ only in the threads, the second and fourth only in the start.
BENCHMARK(BM_SpringEmbedderRun)
    ->Args({1000, 0, 0})
    ->Args({10000, 0, 0})
    ->Args({10000, 0, 1})
    ->Args({10000, 1, 0})
    ->ArgNames({"n", "stacked", "threads"})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(BM_TreeLayout)->Apply(forestShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RadialLayout)->Apply(allShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ForceDirectedIteration)->Apply(springShapes)->ArgNames({"shape", "n"})->Unit(benchmark::kMillisecond);

}  // namespace
