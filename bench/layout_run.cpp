// layout_run: loads a space file, runs one layout on its main graph with the given settings and
// saves the result, printing the time the layout took, so that the layouts can be compared with
// other layout programs on the same input.
//
//   layout_run INPUT OUTPUT tree [LAYER SIBLING SUBTREE]     (defaults 90 80 70)
//   layout_run INPUT OUTPUT radial [SEPARATION DAMPING]      (defaults 70 0.9)
//   layout_run INPUT OUTPUT force [SEPARATION ITERATIONS]    (defaults 65 500)
//   layout_run INPUT OUTPUT grid
//
// Files ending in .bx are read and written as text, .bxx and .xml as XML.
#include "tests/support/GraphViewTestWorld.h"

#include "bx/layouts/ForceDirectedLayout.h"
#include "bx/layouts/RadialLayout.h"
#include "bx/layouts/SquareGridLayoutVisitor.h"
#include "bx/layouts/TreeLayout.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <exception>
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

template <class T>
T argument(int argc, char** argv, int at, T fallback)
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

int run(int argc, char** argv)
{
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
