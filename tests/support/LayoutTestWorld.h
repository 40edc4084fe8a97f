// A space, a graph and a graph view for the layout tests, with a choice of where X and Y live
// and which working values the graph-vertex schema holds.
#pragma once

#include "tests/support/GraphViewTestWorld.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/values/NamedProperties.h"

#include <memory>
#include <vector>

namespace bx::test {

// Where the schemas hold X and Y.
enum class Where { view, graph, both, none, viewXOnlyGraphBoth, viewXGraphY };

// Members are declared in dependency order: the factories and schemas come before the space that
// takes the schemas' addresses, and the view comes after the space it points to. Destruction runs
// the other way, so the view goes before what it uses.
struct LayoutWorld {
    explicit LayoutWorld(Where where = Where::view, bool workingValues = true)
    {
        vertexSchema.add(Name());
        edgeSchema.add(Name());
        if (workingValues) {
            graphVertexSchema.add(_I1());
            graphVertexSchema.add(_I2());
            graphVertexSchema.add(_R1());
            graphVertexSchema.add(_R2());
            graphVertexSchema.add(_V1());
        }
        // Splits the choice into one flag for each value and place. For example,
        // viewXOnlyGraphBoth gives X to the view and both values to the graph, viewXGraphY gives X
        // to the view and only Y to the graph, and none leaves all four flags false.
        const bool viewX = where == Where::view || where == Where::both || where == Where::viewXOnlyGraphBoth ||
                           where == Where::viewXGraphY;
        const bool viewY = where == Where::view || where == Where::both;
        const bool graphX = where == Where::graph || where == Where::both || where == Where::viewXOnlyGraphBoth;
        const bool graphY = graphX || where == Where::viewXGraphY;
        if (graphX)
            graphVertexSchema.add(X());
        if (graphY)
            graphVertexSchema.add(Y());
        if (viewX)
            vertexViewSchema.add(X());
        if (viewY)
            vertexViewSchema.add(Y());
        vertexViewSchema.add(Selected());
        edgeViewSchema.add(Selected());
        edgeViewSchema.add(_I1());
        // The space took the schemas' addresses in its member initialiser, while they were still
        // empty. They are filled above so that the view and the graph are made from complete
        // schemas.
        view = std::make_unique<TestGraphView>(&vertexViewSchema, &edgeViewSchema);
        view->space = &space;
        graph = space.graphFactory.createGraph();
    }

    // No position is queued for the new vertex, unlike in GraphViewTestWorld, so a test calls
    // sync() and then place() to set one.
    Vertex* add()
    {
        Vertex* v = space.vertexFactory.createVertex();
        graph->addVertex(v);
        vertices.push_back(v);
        return v;
    }
    std::vector<Vertex*> add(std::size_t n)
    {
        std::vector<Vertex*> made;
        for (std::size_t i = 0; i < n; ++i)
            made.push_back(add());
        return made;
    }
    Edge* connect(Vertex* first, Vertex* second) { return addNewEdge(space, *graph, first, second); }
    // Binds or synchronises the view with the graph.
    void sync() { bindOrSync(*view, graph); }

    ActualProperties* viewValues(Vertex* v) const { return view->findVertexEntry(v).properties; }
    ActualProperties& graphValues(Vertex* v) const { return graph->getVertexProperties(v); }
    Point at(Vertex* v) const { return {view->getX(v, viewValues(v)), view->getY(v, viewValues(v))}; }
    void place(Vertex* v, int x, int y) { placeVertex(*view, v, x, y); }
    // Entry i belongs to vertices[i], in the order of the add() calls, so results taken before and
    // after a layout can be compared by index.
    std::vector<Point> positions() const
    {
        std::vector<Point> result;
        for (Vertex* v : vertices)
            result.push_back(at(v));
        return result;
    }
    // Width of a vertex's shape as its view reports it.
    int width(Vertex* v) const
    {
        const Rect r = view->getVertexView(v)->getRect(v, view.get(), viewValues(v));
        return r.right - r.left;
    }

    // Declared first so that the factories outlive the view.
    ViewFactories factories;
    FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    FormalProperties vertexViewSchema, edgeViewSchema;
    Space space{&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema};
    Graph* graph = nullptr;
    std::unique_ptr<TestGraphView> view;
    std::vector<Vertex*> vertices;
};

}  // namespace bx::test
