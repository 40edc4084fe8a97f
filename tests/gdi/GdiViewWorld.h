// A graph view bound to screen images for the window-bound view's tests: a space with the view
// schemas, vertices placed by hand, a host that records what the view asks of its window.
#pragma once

#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/gdi/MfcView.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"

#include <memory>
#include <vector>

namespace gditest {

using namespace bx;

// Builds a graph and a view of it in steps. The constructor fills the view schemas and makes an
// empty graph, addVertex only remembers where a vertex goes and how it looks, and bind gives the
// graph to the view and then writes those values through it. Bind therefore comes after the
// vertices are added and before drawing. The host counts or stores the requests it gets without
// acting on them, and differentPixels compares the images that result.
class RecordingHost : public MfcViewHost {
public:
    int redraws = 0;
    std::vector<Rect> flushed;
    std::vector<platform::StandardCursor> cursors;
    void redrawNow() override { ++redraws; }
    void flushRect(const Rect& area) override { flushed.push_back(area); }
    void setCursor(platform::StandardCursor cursor) override { cursors.push_back(cursor); }
};

struct ViewWorld {
    explicit ViewWorld(bool buffered = true)
    {
        // Runs before the view is made below, though the members with initialisers, such as the
        // space, already exist by now.
        gditest::ensureGuiApplication();
        vertexViewSchema.add(X());
        vertexViewSchema.add(Y());
        vertexViewSchema.add(Selected());
        edgeViewSchema.add(_I1());
        edgeViewSchema.add(Selected());
        if (!factories->vertexViews().getIconViewSupport())
            factories->vertexViews().setIconViewSupport(std::make_unique<IconViewClass>());
        view = std::make_unique<MfcView>(&vertexViewSchema, &edgeViewSchema);
        view->space = &space;
        view->getDrawingTools().setBackgroundColor({255, 255, 255});
        if (buffered) {
            view->getDrawingTools().enableMemoryBuffer();
            view->getDrawingTools().drawToMemory();
        }
        graph = space.graphFactory.createGraph();
    }

    Vertex* addVertex(int x, int y, VertexView* vertexView)
    {
        Vertex* vertex = space.vertexFactory.createVertex();
        graph->addVertex(vertex);
        // Kept for bind, since the position and look belong to the view's entry, not to the
        // vertex. A vertex added after bind gets them only when bind runs again.
        placements.push_back({vertex, x, y, vertexView});
        return vertex;
    }

    void bind()
    {
        // Has to come first: the loop looks up each vertex's entry in the view, which needs the
        // graph.
        view->setGraph(graph);
        for (const auto& p : placements) {
            ActualProperties* values = view->findVertexEntry(p.vertex).properties;
            view->setX(p.vertex, values, p.x);
            view->setY(p.vertex, values, p.y);
            // With a null view the vertex keeps whatever look the view gives it by itself.
            if (p.view)
                view->setVertexView(p.vertex, p.view);
        }
    }

    struct Placement {
        Vertex* vertex;
        int x, y;
        VertexView* view;
    };

    std::unique_ptr<ViewFactories> factories = ViewFactories::exists() ? nullptr : std::make_unique<ViewFactories>();
    FormalProperties vertexSchema, edgeSchema, graphSchema, graphVertexSchema, graphEdgeSchema;
    FormalProperties vertexViewSchema, edgeViewSchema;
    // Holds the addresses of the schemas above, so a test can still add properties to them after
    // construction.
    Space space{&vertexSchema, &edgeSchema, &graphSchema, &graphVertexSchema, &graphEdgeSchema};
    Graph* graph = nullptr;
    std::unique_ptr<MfcView> view;
    std::vector<Placement> placements;
};

inline VertexView* squareDot()
{
    return VertexViewFactory::instance()->getSquareDotView(true, DotView::Blue, DotView::Red, DotView::NE, DotView::E,
                                                           6);
}

// The pixels of the area (the whole images by default) that differ between two images.
inline int differentPixels(const QImage& a, const QImage& b, const Rect& area)
{
    int different = 0;
    // Right and bottom are left out: Rect(0, 0, 300, 230) compares x 0 to 299 and y 0 to 229. An
    // empty area gives 0. The area must lie inside both images.
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            different += a.pixel(x, y) != b.pixel(x, y);
    return different;
}

// Takes its area from the first image, so the second must be at least as large.
inline int differentPixels(const QImage& a, const QImage& b)
{
    return differentPixels(a, b, Rect(0, 0, a.width(), a.height()));
}

}  // namespace gditest
