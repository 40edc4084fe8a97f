// The interface through which a graph view draws, measures and hit-tests its vertices.
#pragma once

#include <iosfwd>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"
#include "bx/drawing/Size.h"
#include "bx/views/View.h"
#include "bx/views/ViewMath.h"

class TiXmlElement;

namespace bx {

class ActualProperties;
class Vertex;
class ViewContext;

class VertexView : public View {
public:
    // Forgets the cached positions of the Name and Weight values.
    virtual void resetPropertyCache() = 0;
    // Draws the shape and its labels at the vertex's scaled position.
    virtual void draw(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point position) = 0;
    // The shape and its labels.
    virtual Rect getExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) = 0;
    // A rectangle holding every pixel that draw() touches now: shape, shading and labels as the
    // drawing tools measure them. Views that cannot tell give viewmath::everywhere.
    virtual Rect getDrawnExtent(Vertex*, ViewContext*, ActualProperties*) { return viewmath::everywhere; }
    // A rectangle holding getDrawnExtent's, found without measuring the labels: each label's rows
    // are known, its width is not, so a view with labels gives its left as INT_MIN and its right
    // as INT_MAX. Views that measure nothing give getDrawnExtent.
    virtual Rect getDrawnBand(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
    {
        return getDrawnExtent(vertex, view, viewValues);
    }
    // Whether draw() touches the (normalised) area; may decide without measuring the labels.
    virtual bool drawsInto(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, const Rect& area)
    {
        return viewmath::overlaps(getDrawnExtent(vertex, view, viewValues), area);
    }
    // The shape alone, around the scaled position.
    virtual Rect getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) = 0;
    // Width and height of the shape, unscaled.
    virtual Size getSize() = 0;
    // Boundary point in `direction`, as an offset from the centre at the view's scale; `outer` (when
    // given) receives the point one pixel towards the side of an edge's light shadow line.
    virtual Point getContourPoint(Point direction, ViewContext* view, Point* outer) = 0;
    virtual Point findContourPoint(Point direction, ViewContext* view, Point* outer) = 0;
    // Whether `p` lies on the shape centred at `centre` (unscaled coordinates).
    virtual bool hitTest(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point centre, Point p) = 0;
    // 1 square dot, 2 circle dot, 3 diamond dot, 4 triangle dot, 5 icon.
    virtual int getClassId() = 0;
    // Class id, parameters and "#", joined by the list separator.
    virtual void writeText(std::ostream& out) = 0;
    // Attributes ClassId and ClassName and one child element per parameter.
    virtual void writeXml(TiXmlElement* element) = 0;
};

}  // namespace bx
