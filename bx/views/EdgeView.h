// The interface through which a graph view draws, measures and hit-tests its edges.
#pragma once

#include <iosfwd>
#include <vector>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"
#include "bx/views/View.h"
#include "bx/views/ViewMath.h"

class TiXmlElement;

namespace bx {

class ActualProperties;
class Edge;
class ViewContext;

class EdgeView : public View {
public:
    // Forgets the cached positions of the Name, Weight (and parallel index) values.
    virtual void resetPropertyCache() = 0;
    // Draws the edge between the scaled end positions; `points` (when given) receives the line's points.
    virtual void draw(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                      std::vector<Point>* points) = 0;
    // The line, the arrow head and the labels.
    virtual Rect getExtentBetween(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first,
                                  Point second) = 0;
    // A rectangle holding every pixel that draw() between these ends touches: lines, shadow, arrow
    // heads and labels as the drawing tools measure them. Views that cannot tell give everywhere.
    virtual Rect getDrawnExtent(Edge*, ViewContext*, ActualProperties*, Point, Point) { return viewmath::everywhere; }
    // Whether draw() between these ends touches the (normalised) area; may decide without the
    // whole geometry.
    virtual bool drawsInto(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                           const Rect& area)
    {
        return viewmath::overlaps(getDrawnExtent(edge, view, viewValues, first, second), area);
    }
    // A distance from the segment between the ends within which every pixel that draw() touches
    // lies; -1 when the view cannot bound it so (then only the drawn extent does).
    virtual int getDrawnReach(Edge*, ViewContext*, ActualProperties*, Point, Point) { return -1; }
    // getExtentBetween with the end positions taken from the view.
    virtual Rect getExtent(Edge* edge, ViewContext* view, ActualProperties* viewValues) = 0;
    virtual Point getContourPoint(Point p) = 0;
    virtual Point findContourPoint(Point p) = 0;
    // Whether `p` lies on the edge's line.
    virtual bool hitTest(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                         Point p) = 0;
    // 1 straight edge.
    virtual int getClassId() = 0;
    virtual void writeText(std::ostream& out) = 0;
    virtual void writeXml(TiXmlElement* element) = 0;
};

}  // namespace bx
