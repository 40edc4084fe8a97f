// bx::GraphView: drawing in draw order with fading and selection handles, bounds and hit tests.
#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

#include "bx/drawing/DrawingTools.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/views/EdgeView.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"
#include "bx/views/VertexView.h"

namespace bx {

using namespace graphview;

namespace {

// Raised by painting, getBounds and drawnExtent when an entry has no view; the hit tests and
// selectionDrawnExtent skip such an entry instead.
const char* const edgeViewUnknown = "Error in bx::GraphView: Edge view class is unknown";
const char* const vertexViewUnknown = "Error in bx::GraphView: Vertex view class is unknown";

constexpr RgbColor white{255, 255, 255};
constexpr RgbColor black{0, 0, 0};

// Sets the tools' fading for one element and puts it back to 0 however the drawing ends.
class FadingScope {
public:
    FadingScope(DrawingTools& tools, int fading) : tools_(tools)
    {
        tools_.fading = fading;
        // Divided by a double on purpose: 40 gives 0.4, where an integer division would give 0.
        tools_.fadingFactor = fading / 100.0;
    }
    ~FadingScope()
    {
        tools_.fading = 0;
        tools_.fadingFactor = 0.0;
    }
    // A copy's destructor would put the fading back to 0 while the first scope is still drawing.
    FadingScope(const FadingScope&) = delete;
    FadingScope& operator=(const FadingScope&) = delete;

private:
    DrawingTools& tools_;
};

// The square of a handle around a point: (x - before, y - before, x + after, y + after).
Rect handleRect(Point p, int before, int after)
{
    // The sums are made in 64 bits, so a point near the ends of the int range does not overflow.
    // The point (10, 20) with before 3 and after 4 gives (7, 17, 14, 24).
    return viewmath::makeRect(std::int64_t{p.x} - before, std::int64_t{p.y} - before, std::int64_t{p.x} + after,
                              std::int64_t{p.y} + after);
}

}  // namespace

Point GraphView::scaledPosition(Vertex* vertex, ActualProperties* viewValues) const
{
    return {scaleCoordinate(
                readCoordinate(vertex, viewValues, positions.view.x, positions.graph.x, X::staticPrototype()), scaleX),
            scaleCoordinate(
                readCoordinate(vertex, viewValues, positions.view.y, positions.graph.y, Y::staticPrototype()), scaleY)};
}

// An element without a Fading value at this position counts as unfaded.
int GraphView::fadingOf(ActualProperties* values, std::uint64_t position) const
{
    const auto* fading = intAt(values, position, Fading::staticPrototype());
    return fading ? fading->value() : 0;
}

void GraphView::draw(Rect& area)
{
    // contains() finds no point in a rectangle whose left lies beyond its right, so the sides are
    // put in order first. The area is a reference, so the caller's rectangle changes with it.
    area = normalized(area);
    // Held for the whole paint, because the loops walk the entry lists, the shape index and the
    // shared point buffer.
    ScopedLock lock(mutex);
    if (!graph)
        return;
    DrawingTools& tools = getDrawingTools();
    graph->updateIncidence();
    // Filled while the edges are drawn and used after the vertices, so that the handles of
    // selected edges lie on top of both.
    std::vector<std::vector<Point>> handleLists;
    // A printed page, like the screen, gets what lies on it: the cost of a tiled job follows what
    // each page shows, not pages times the whole drawing.
    drawEdges(tools, &area, handleLists);
    drawVertices(tools, &area);
    drawEdgeHandles(tools, handleLists);
}

// Both the extent query and the overlap test for selected edges come through here. Printing shows
// no handles, so there the view's own extent is enough.
Rect GraphView::edgeDrawnExtent(const EdgeEntry& entry, Point from, Point to)
{
    const Rect extent = entry.view->getDrawnExtent(entry.edge, this, entry.properties, from, to);
    // Handles reach 4 beyond the line's points.
    return !printing && isEdgeSelected(entry.edge, entry.properties) ? viewmath::grow(extent, 5) : extent;
}

// Normally the view itself decides, as it knows its line. A selected edge on screen is judged by
// its extent instead, because a handle can reach into the area where the line does not.
bool GraphView::edgeDrawsInto(const EdgeEntry& entry, Point from, Point to, const Rect& area)
{
    if (!printing && isEdgeSelected(entry.edge, entry.properties))
        return viewmath::overlaps(edgeDrawnExtent(entry, from, to), area);
    return entry.view->drawsInto(entry.edge, this, entry.properties, from, to, area);
}

// The same split as for edges: with handles shown, the extent including them decides.
bool GraphView::vertexDrawsInto(const VertexEntry& entry, const Rect& area)
{
    if (!printing && isVertexSelected(entry.vertex, entry.properties))
        return viewmath::overlaps(drawnExtent(entry), area);
    return entry.view->drawsInto(entry.vertex, this, entry.properties, area);
}

// Takes the end positions from the vertices' values just as drawEdge does, so that the measured
// extent and the drawn line agree.
Rect GraphView::drawnExtent(const EdgeEntry& entry)
{
    if (!entry.view)
        throw std::runtime_error(edgeViewUnknown);
    Vertex* first = entry.edge->first();
    Vertex* second = entry.edge->second();
    return edgeDrawnExtent(entry, scaledPosition(first, endValues(first)), scaledPosition(second, endValues(second)));
}

Rect GraphView::drawnExtent(const VertexEntry& entry)
{
    if (!entry.view)
        throw std::runtime_error(vertexViewUnknown);
    Rect extent = entry.view->getDrawnExtent(entry.vertex, this, entry.properties);
    if (printing || !isVertexSelected(entry.vertex, entry.properties))
        return extent;
    Point corners[4];
    vertexHandleCorners(entry, corners);
    // Each corner starts as a single point and grows by 4, one more than the 3 that its drawn
    // handle reaches.
    for (const Point& corner : corners)
        extent = viewmath::unite(extent, viewmath::grow(Rect(corner.x, corner.y, corner.x, corner.y), 4));
    return extent;
}

// Covers the selected vertices and the edges that end at them. A selected edge with no selected
// end is not included. An edge between two selected vertices is taken in twice, which leaves the
// union the same.
Rect GraphView::selectionDrawnExtent()
{
    if (!graph || selectedVertices.empty())
        return {};
    graph->updateIncidence();
    // Empty until the first extent arrives. Starting from a default Rect would unite that
    // rectangle into the result as well.
    std::optional<Rect> extent;
    const auto include = [&extent](const Rect& r) { extent = extent ? viewmath::unite(*extent, r) : r; };
    for (const VertexEntry& entry : selectedVertices) {
        if (entry.view)
            include(drawnExtent(entry));
        // A vertex the graph does not know has no incident edges to ask for; its own extent has
        // already been counted.
        if (!graph->findVertexInfo(entry.vertex))
            continue;
        // An edge without a view is passed over here, since drawnExtent would throw for it.
        for (Edge* edge : graph->getIncidentEdges(entry.vertex))
            if (const EdgeEntry edgeEntry = findEdgeEntry(edge); edgeEntry.view)
                include(drawnExtent(edgeEntry));
    }
    return extent.value_or(Rect());
}

void GraphView::updateArea(const Rect& /*area*/)
{
    update();
}

namespace {

bool contains(const Rect& r, Point p)
{
    // Left and top belong to the rectangle, right and bottom do not, so a point on the border of
    // two adjoining tiles lies in just one of them. With left 0 and right 10, x = 0 is inside and
    // x = 10 is outside.
    return r.left <= p.x && p.x < r.right && r.top <= p.y && p.y < r.bottom;
}

}  // namespace

// Without an area all edges are drawn in map order. With one, the shape index narrows the
// candidates and drawEdge makes the final decision for each.
void GraphView::drawEdges(DrawingTools& tools, const Rect* area, std::vector<std::vector<Point>>& handleLists)
{
    const bool edgesFade = edgeViewHas(fading.edgePosition);
    if (!area) {
        for (const EdgeEntry& entry : order.EdgeViewMap)
            drawEdge(tools, entry, area, edgesFade, handleLists);
        return;
    }
    // The query returns positions in EdgeViewMap, so the shapes must match the current entries
    // before it runs.
    ensureShapes();
    // The query looks a margin of shapeSlack beyond the area. Whatever it finds too much is
    // dropped by drawEdge, which tests against the area itself.
    const Rect reach = viewmath::grow(*area, shapeSlack);
    shapes.edges.query(reach, shapes.edgeShapes, shapes.found);
    measureFoundEdges(reach);
    for (const std::uint32_t at : shapes.found)
        drawEdge(tools, order.EdgeViewMap[at], area, edgesFade, handleLists);
}

void GraphView::drawEdge(DrawingTools& tools, const EdgeEntry& entry, const Rect* area, bool edgesFade,
                         std::vector<std::vector<Point>>& handleLists)
{
    if (!entry.view)
        throw std::runtime_error(edgeViewUnknown);
    std::vector<Point>& points = drawnPoints;  // kept from paint to paint
    Vertex* first = entry.edge->first();
    Vertex* second = entry.edge->second();
    const Point from = scaledPosition(first, endValues(first));
    const Point to = scaledPosition(second, endValues(second));
    // The cheap tests come first: one end inside the area settles it. With both ends outside the
    // line can still cross the area, so only then is the more costly question asked.
    if (area && !contains(*area, from) && !contains(*area, to) && !edgeDrawsInto(entry, from, to, *area))
        return;
    // The buffer still holds the points of the edge drawn before.
    points.clear();
    const bool selected = isEdgeSelected(entry.edge, entry.properties);
    // A selected edge is drawn at full strength whatever its fading value says.
    if (selected || !edgesFade) {
        entry.view->draw(entry.edge, this, entry.properties, from, to, &points);
    } else {
        const int amount = fadingOf(entry.properties, fading.edgePosition);
        // 100 would be a fading factor of 1.0, so from there on the element is not drawn at all.
        if (amount >= 100)
            return;
        FadingScope scope(tools, amount);
        entry.view->draw(entry.edge, this, entry.properties, from, to, &points);
    }
    // The list is copied, since the next edge reuses the buffer. Requiring two points also keeps
    // empty lists away from drawEdgeHandles, which takes the last point unasked.
    if (!printing && selected && points.size() >= 2)
        handleLists.push_back(points);
}

// Works like drawEdges with the vertex index. Both queries write to shapes.found, so the edge loop
// must be finished before this one starts.
void GraphView::drawVertices(DrawingTools& tools, const Rect* area)
{
    const bool verticesFade = viewHas(fading.vertexPosition);
    if (!area) {
        for (const VertexEntry& entry : order.VertexSequence)
            drawVertex(tools, entry, area, verticesFade);
        return;
    }
    ensureShapes();
    const Rect reach = viewmath::grow(*area, shapeSlack);
    shapes.vertices.query(reach, shapes.vertexShapes, shapes.found);
    measureFoundLabels(reach);
    for (const std::uint32_t at : shapes.found)
        drawVertex(tools, order.VertexSequence[at], area, verticesFade);
}

// Handles are drawn right after their vertex, so a vertex later in the sequence can cover them,
// unlike the handles of edges.
void GraphView::drawVertex(DrawingTools& tools, const VertexEntry& entry, const Rect* area, bool verticesFade)
{
    if (!entry.view)
        throw std::runtime_error(vertexViewUnknown);
    const Point position = scaledPosition(entry.vertex, entry.properties);
    if (area && !contains(*area, position) && !vertexDrawsInto(entry, *area))
        return;
    const bool selected = isVertexSelected(entry.vertex, entry.properties);
    if (selected || !verticesFade) {
        entry.view->draw(entry.vertex, this, entry.properties, position);
    } else {
        const int amount = fadingOf(entry.properties, fading.vertexPosition);
        if (amount >= 100)
            return;
        FadingScope scope(tools, amount);
        entry.view->draw(entry.vertex, this, entry.properties, position);
    }
    if (!printing && selected)
        drawVertexHandles(tools, entry);
}

// Asks the contour for its points towards the far upper left and the far lower right, then
// combines their coordinates for the other two corners. With a = (-20, -10) and b = (20, 10), b
// becomes (21, 11) and the corners lie at (-20, -10), (-20, 11), (21, -10) and (21, 11) from the
// centre.
void GraphView::vertexHandleCorners(const VertexEntry& entry, Point (&corners)[4])
{
    const Point centre{getX(entry.vertex, entry.properties), getY(entry.vertex, entry.properties)};
    // The call wants a place for a second point, which is not used here.
    Point outer;
    const Point a = entry.view->getContourPoint(Point(-10000, -10000), this, &outer);
    Point b = entry.view->getContourPoint(Point(10000, 10000), this, &outer);
    b = viewmath::add(b, Point(1, 1));
    corners[0] = viewmath::add(centre, a);
    corners[1] = viewmath::add(centre, Point(a.x, b.y));
    corners[2] = viewmath::add(centre, Point(b.x, a.y));
    corners[3] = viewmath::add(centre, b);
}

void GraphView::drawVertexHandles(DrawingTools& tools, const VertexEntry& entry)
{
    Point corners[4];
    vertexHandleCorners(entry, corners);
    tools.setFillColor(black);
    for (const Point& corner : corners)
        tools.fillRectangle(handleRect(corner, 3, 3));
    tools.setPenColor(white);
    tools.penWidth = 1;
    tools.beginPen();
    for (const Point& corner : corners)
        tools.penDrawRectangle(handleRect(corner, 3, 3));
    tools.endPen();
}

// The last point gets a white square with a black outline, the others black squares with white
// outlines, so the two ends can be told apart. Three points give two black handles and one white.
// No list may be empty.
void GraphView::drawEdgeHandles(DrawingTools& tools, const std::vector<std::vector<Point>>& handleLists)
{
    for (const std::vector<Point>& points : handleLists) {
        tools.penWidth = 1;
        tools.setPenColor(white);
        tools.setFillColor(black);
        tools.beginPen();
        // Written as i + 1 < size() because size() - 1 would wrap around for an empty list.
        for (std::size_t i = 0; i + 1 < points.size(); ++i) {
            tools.fillRectangle(handleRect(points[i], 3, 4));
            tools.penDrawRectangle(handleRect(points[i], 3, 4));
        }
        tools.setPenColor(black);
        tools.penWidth = 2;
        tools.beginPen();
        tools.setFillColor(white);
        tools.fillRectangle(handleRect(points.back(), 3, 4));
        tools.penDrawRectangle(handleRect(points.back(), 3, 4));
        tools.endPen();
        tools.penWidth = 1;
    }
}

Rect GraphView::getBounds()
{
    ScopedLock lock(mutex);
    // The bounds start at the origin and only grow, so they contain (0, 0) even when no vertex is
    // near it: one extent from 50 to 80 gives 0 to 80.
    Rect bounds(0, 0, 0, 0);
    if (!graph)
        return bounds;
    graph->updateIncidence();
    for (const VertexEntry& entry : order.VertexSequence) {
        if (!entry.view)
            throw std::runtime_error(vertexViewUnknown);
        const Rect extent = entry.view->getExtent(entry.vertex, this, entry.properties);
        // Both sides enter each comparison, so an extent with swapped sides still counts in full:
        // left 30 and right 10 raise bounds.right to 30.
        bounds.left = std::min({bounds.left, extent.left, extent.right});
        bounds.top = std::min({bounds.top, extent.top, extent.bottom});
        bounds.right = std::max({bounds.right, extent.left, extent.right});
        bounds.bottom = std::max({bounds.bottom, extent.top, extent.bottom});
    }
    return bounds;
}

GraphView::VertexEntry GraphView::findVertexAt(Point point)
{
    // Goes backwards because later vertices are drawn over earlier ones, so the first hit is the
    // topmost. Without a hit the result is an empty entry.
    for (auto it = order.VertexSequence.rbegin(); it != order.VertexSequence.rend(); ++it) {
        if (!it->view)
            continue;
        const Point centre{getX(it->vertex, it->properties), getY(it->vertex, it->properties)};
        if (it->view->hitTest(it->vertex, this, it->properties, centre, point))
            return *it;
    }
    return {};
}

GraphView::EdgeEntry GraphView::findEdgeAt(Point point)
{
    for (const EdgeEntry& entry : order.EdgeViewMap) {
        if (!entry.view)
            continue;
        Vertex* first = entry.edge->first();
        Vertex* second = entry.edge->second();
        const Point from = scaledPosition(first, endValues(first));
        const Point to = scaledPosition(second, endValues(second));
        if (entry.view->hitTest(entry.edge, this, entry.properties, from, to, point))
            return entry;
    }
    return {};
}

// A vertex counts as found when its centre lies within the rectangle widened by half the vertex's
// size plus 1. For a width of 40 and a rectangle from 100 to 200, x may run from 79 to 221. The
// topmost vertices come first.
std::vector<GraphView::VertexEntry> GraphView::findVerticesInRect(const Rect& rect)
{
    std::vector<VertexEntry> found;
    for (auto it = order.VertexSequence.rbegin(); it != order.VertexSequence.rend(); ++it) {
        if (!it->view)
            continue;
        const std::int64_t x = getX(it->vertex, it->properties);
        const std::int64_t y = getY(it->vertex, it->properties);
        const Size size = it->view->getSize();
        // The extra 1 makes up for the half lost with odd sizes: 41 / 2 is 20, so 21 is used. The
        // clamp keeps the 64-bit sums below from overflowing.
        const std::int64_t hw = static_cast<std::int64_t>(std::min<std::uint64_t>(size.width / 2, INT_MAX)) + 1;
        const std::int64_t hh = static_cast<std::int64_t>(std::min<std::uint64_t>(size.height / 2, INT_MAX)) + 1;
        if (rect.left - hw <= x && x <= rect.right + hw && rect.top - hh <= y && y <= rect.bottom + hh)
            found.push_back(*it);
    }
    return found;
}

}  // namespace bx
