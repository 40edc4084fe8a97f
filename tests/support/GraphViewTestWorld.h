// A graph view bound to a small space for the graph view tests: a recording subclass that counts
// repaint requests, the document's seven schemas and helpers to place vertices and edges.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/RecordingDrawingTools.h"
#include "bx/drawing/Bitmap.h"
#include "bx/drawing/CursorTools.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/files/Space.h"
#include "bx/model/values/String.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/GraphView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"

namespace bx::test {

class RecordingCursorTools : public CursorTools {
public:
    std::string last;  // the cursor set last
    void setArrowCursor() override { last = "arrow"; }
    void setWaitCursor() override { last = "wait"; }
    void setAppStartingCursor() override { last = "appStarting"; }
    void setCrossCursor() override { last = "cross"; }
    void setSizeAllCursor() override { last = "sizeAll"; }
    void setSizeNSCursor() override { last = "sizeNS"; }
    void setSizeWECursor() override { last = "sizeWE"; }
    void setSizeNESWCursor() override { last = "sizeNESW"; }
    void setSizeNWSECursor() override { last = "sizeNWSE"; }
    void setHelpCursor() override { last = "help"; }
    void setUpArrowCursor() override { last = "upArrow"; }
    void setIBeamCursor() override { last = "iBeam"; }
    void setNoCursor() override { last = "no"; }
};

class NullBitmap : public Bitmap {
public:
    void loadFromResource(unsigned) override {}
    void create(Size) override {}
    void release() override {}
    int getWidth() override { return 0; }
    int getHeight() override { return 0; }
};

// The graph view with recording tools; its update synchronises (as the window-bound view does)
// and counts the repaint it would request.
class TestGraphView : public GraphView {
public:
    using GraphView::GraphView;
    RecordingDrawingTools tools;
    RecordingCursorTools cursors;
    NullBitmap bitmap;
    int updates = 0;

    void eraseBackground(Rect&) override {}
    void copyToScreen(Rect) override {}
    DrawingTools& getDrawingTools() override { return tools; }
    CursorTools& getCursorTools() override { return cursors; }
    Bitmap& getBitmap() override { return bitmap; }
    void update() override
    {
        ++updates;
        syncWithGraph();
    }
};

// A new edge of the graph from first to second.
inline Edge* addNewEdge(Space& space, Graph& graph, Vertex* first, Vertex* second)
{
    Edge* edge = space.edgeFactory.createEdge(first, second);
    graph.addEdge(edge);
    return edge;
}

// Binds the view to the graph the first time, synchronises it after.
inline void bindOrSync(GraphView& view, Graph* graph)
{
    if (view.getGraph() != graph)
        view.setGraph(graph);
    else
        view.syncWithGraph();
}

// Places a vertex at (x, y) in the view's own values.
inline void placeVertex(GraphView& view, Vertex* vertex, int x, int y)
{
    ActualProperties* values = view.findVertexEntry(vertex).properties;
    view.setX(vertex, values, x);
    view.setY(vertex, values, y);
}

// Which classes the view schemas hold.
struct ViewSchemaChoice {
    bool vertexXY = true;  // else X and Y live at graph level
    bool vertexFading = true;
    bool edgeFading = true;
};

struct GraphViewTestWorld {
    explicit GraphViewTestWorld(ViewSchemaChoice choice = {})
    {
        vertexSchema.add(Name());
        edgeSchema.add(Name());
        graphVertexSchema.add(_V1());
        if (!choice.vertexXY) {
            graphVertexSchema.add(X());
            graphVertexSchema.add(Y());
        }
        graphEdgeSchema.add(Weight());
        if (choice.vertexXY) {
            vertexViewSchema.add(X());
            vertexViewSchema.add(Y());
        }
        vertexViewSchema.add(Selected());
        if (choice.vertexFading)
            vertexViewSchema.add(Fading());
        edgeViewSchema.add(Selected());
        edgeViewSchema.add(_I1());
        if (choice.edgeFading)
            edgeViewSchema.add(Fading());
        view = std::make_unique<TestGraphView>(&vertexViewSchema, &edgeViewSchema);
        view->space = &space;
        graph = space.graphFactory.createGraph();
        view->tools.memoryBufferEnabled = true;
        view->tools.toMemory = true;
    }

    // A new member vertex; after the next synchronisation it is placed at (x, y).
    Vertex* addVertex(int x, int y)
    {
        Vertex* vertex = space.vertexFactory.createVertex();
        graph->addVertex(vertex);
        pending.push_back({vertex, x, y});
        return vertex;
    }

    Edge* addEdge(Vertex* first, Vertex* second) { return addNewEdge(space, *graph, first, second); }

    // Binds (first time) or synchronises, then places the vertices added since.
    void sync()
    {
        bindOrSync(*view, graph);
        for (const Placement& p : pending)
            placeVertex(*view, p.vertex, p.x, p.y);
        pending.clear();
    }

    // View-level values (null when the vertex has no entry).
    ActualProperties* values(Vertex* vertex) const { return view->findVertexEntry(vertex).properties; }
    Point at(Vertex* vertex) const { return {view->getX(vertex, values(vertex)), view->getY(vertex, values(vertex))}; }
    bool selected(Vertex* vertex) const { return view->isVertexSelected(vertex, values(vertex)); }
    bool selected(Edge* edge) const { return view->isEdgeSelected(edge, view->findEdgeEntry(edge).properties); }
    int fading(Vertex* vertex) const { return values(vertex)->get<Fading>().value(); }
    int fading(Edge* edge) const { return view->findEdgeEntry(edge).properties->get<Fading>().value(); }
    int parallel(Edge* edge) const { return view->findEdgeEntry(edge).properties->get<_I1>().value(); }

    struct Placement {
        Vertex* vertex;
        int x;
        int y;
    };

    // The one view factory context; a world made while another lives shares that one (and must be
    // destroyed first).
    std::unique_ptr<ViewFactories> factories = ViewFactories::exists() ? nullptr : std::make_unique<ViewFactories>();
    FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    FormalProperties vertexViewSchema, edgeViewSchema;
    Space space{&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema};
    Graph* graph = nullptr;
    std::unique_ptr<TestGraphView> view;
    std::vector<Placement> pending;
};

}  // namespace bx::test
