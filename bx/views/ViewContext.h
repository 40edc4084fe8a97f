// What vertex and edge views read from the graph view that shows them.
#pragma once

namespace bx {

class ActualProperties;
class DrawingTools;
class Graph;
class Vertex;
class VertexView;

// The graph view implements this interface; the views hold no reference to it beyond a call.
// Member names differ from the graph view's data members (scaleX, scaleY, graph) on purpose, so
// that the graph view can keep those members and answer through these functions.
class ViewContext {
public:
    virtual ~ViewContext() = default;

    virtual DrawingTools& getDrawingTools() = 0;
    // The graph view's scaleX and scaleY: the zoom that views apply to sizes, pens and texts.
    virtual float horizontalScale() const = 0;
    virtual float verticalScale() const = 0;
    // The graph shown, or null.
    virtual Graph* shownGraph() const = 0;
    // The vertex's X and Y (view level when viewValues has them, else graph level; 0 when neither).
    virtual int getX(Vertex* vertex, ActualProperties* viewValues) = 0;
    virtual int getY(Vertex* vertex, ActualProperties* viewValues) = 0;
    // The view that draws the vertex; std::runtime_error when the vertex has no entry.
    virtual VertexView* getVertexView(Vertex* vertex) = 0;
    // The vertex's view-level values; std::runtime_error when the vertex has no entry.
    virtual ActualProperties* getVertexProperties(Vertex* vertex) = 0;
};

}  // namespace bx
