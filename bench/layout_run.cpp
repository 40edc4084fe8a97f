// layout_run: loads a space file, runs one layout on its main graph with the given settings and
// saves the result, printing the time the layout took, so that the layouts can be compared with
// other layout programs on the same input.
//
//   layout_run INPUT OUTPUT tree [LAYER SIBLING SUBTREE]     (defaults 90 80 70)
//   layout_run INPUT OUTPUT radial [SEPARATION DAMPING]      (defaults 70 0.9)
//   layout_run INPUT OUTPUT force [SEPARATION ITERATIONS [THREADS]]  (defaults 65 500, all cores)
//   layout_run INPUT OUTPUT grid
//   layout_run generate N uniform|stacked OUTPUT EDGES
//
// generate writes a random digraph with n vertices and 2n edges (loops and parallel edges
// included) to OUTPUT, placed uniformly over [0, 2000) x [0, 2000) or all at (1000, 1000), and
// the same graph to EDGES as plain text for other programs: "n m", then one "x y" line per
// vertex and one "first second" line (vertex numbers from 0) per edge. For force, the run also
// prints the pairs closer than the cut-off per iteration and the time per such pair.
//
// Files ending in .bx are read and written as text, .bxx and .xml as XML.
#include "tests/support/GraphViewTestWorld.h"
#include "tests/support/LayoutTestWorld.h"

#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/SquareGridLayoutVisitor.h"
#include "bx/layouts/TreeLayout.h"
#include "bx/model/support/Random.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace {

bool isText(const std::string& path)
{
    const auto dot = path.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : path.substr(dot + 1);
    if (extension == "bx")
        return true;
    if (extension == "bxx" || extension == "xml")
        return false;
    throw std::runtime_error("Can only open .bxx, .bx or .xml files: " + path);
}

template <class T> T argument(int argc, char** argv, int at, T fallback)
{
    if (at >= argc)
        return fallback;
    const std::string text = argv[at];
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("not a number: " + text);
    return value;
}

int generate(int argc, char** argv)
{
    if (argc != 6)
        throw std::runtime_error("usage: layout_run generate N uniform|stacked OUTPUT EDGES");
    const int n = argument(argc, argv, 2, 0);
    const std::string start = argv[3];
    if (n < 1 || (start != "uniform" && start != "stacked"))
        throw std::runtime_error("generate needs N >= 1 and uniform or stacked");
    bx::test::LayoutWorld world;
    const std::vector<bx::Vertex*> vertices = world.add(static_cast<std::size_t>(n));
    bx::Random random;
    auto below = [&](int limit) { return (random.next() * 32768 + random.next()) % limit; };
    std::ofstream edges(argv[5]);
    edges << n << ' ' << 2 * n << '\n';
    std::vector<std::pair<int, int>> ends;
    for (int e = 0; e < 2 * n; ++e)
        ends.emplace_back(below(n), below(n));
    world.sync();
    for (bx::Vertex* v : vertices) {
        const int x = start == "stacked" ? 1000 : below(2000), y = start == "stacked" ? 1000 : below(2000);
        world.place(v, x, y);
        edges << x << ' ' << y << '\n';
    }
    for (auto [a, b] : ends) {
        world.connect(vertices[static_cast<std::size_t>(a)], vertices[static_cast<std::size_t>(b)]);
        edges << a << ' ' << b << '\n';
    }
    world.sync();
    if (!edges.flush())
        throw std::runtime_error(std::string("cannot write ") + argv[5]);
    if (isText(argv[4]))
        world.space.saveText(argv[4], world.view.get());
    else
        world.space.saveXml(argv[4], world.view.get());
    return 0;
}

int run(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "generate")
        return generate(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: layout_run INPUT OUTPUT tree|radial|force|grid [SETTINGS...]\n");
        return 2;
    }
    const std::string input = argv[1], output = argv[2], name = argv[3];
    const bool textIn = isText(input), textOut = isText(output);
    bx::ViewFactories factories;
    bx::FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    bx::FormalProperties vertexViewSchema, edgeViewSchema;
    bx::Space space(&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema);
    bx::test::TestGraphView view(&vertexViewSchema, &edgeViewSchema);
    view.space = &space;
    if (textIn)
        space.loadText(input, &view);
    else
        space.loadXml(input, &view);

    bx::SpringEmbedder::Statistics statistics;
    const auto start = std::chrono::steady_clock::now();
    if (name == "tree") {
        bx::TreeLayout(&view, argument(argc, argv, 4, 90), argument(argc, argv, 5, 80), argument(argc, argv, 6, 70))
            .arrange();
    } else if (name == "radial") {
        bx::RadialLayout(&view, argument(argc, argv, 4, 70), argument(argc, argv, 5, 0.9)).arrange();
    } else if (name == "force") {
        bx::ForceDirectedLayout layout(&view);
        layout.separation = argument(argc, argv, 4, 65);
        layout.maxIterations = argument(argc, argv, 5, 500);
        layout.threads = argument(argc, argv, 6, 0);
        layout.statistics = &statistics;
        layout.arrange();
    } else if (name == "grid") {
        bx::SquareGridLayoutVisitor grid(view.getGraph(), &view, 200, 200);
    } else {
        throw std::runtime_error("unknown layout " + name);
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

    if (textOut)
        space.saveText(output, &view);
    else
        space.saveXml(output, &view);
    const bx::Graph* graph = view.getGraph();
    std::printf("%s: %zu vertices, %zu edges, %.3f ms\n", name.c_str(), graph ? graph->vertexCount() : 0,
                graph ? graph->edgeCount() : 0, took.count());
    if (statistics.iterations > 0) {
        const double iterations = static_cast<double>(statistics.iterations);
        const double pairs = static_cast<double>(statistics.pairsWithinCutoff);
        std::printf(
            "force: %llu iterations, %.0f pairs within the cut-off per iteration (%.0f in touching cells), "
            "%.3f ns per pair, %.0f pair terms formed per iteration\n",
            static_cast<unsigned long long>(statistics.iterations), pairs / iterations,
            static_cast<double>(statistics.candidatePairs) / iterations, pairs > 0 ? took.count() * 1e6 / pairs : 0.0,
            static_cast<double>(statistics.scannedTerms) / iterations);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "layout_run: %s\n", error.what());
        return 1;
    }
}
