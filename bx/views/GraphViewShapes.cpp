// bx::GraphView: the index of the entries' drawn shapes, measured once and kept up to date by the
// view's own moves, so that paints, moves and selection changes touch only the elements concerned.
#include <algorithm>
#include <climits>
#include <optional>
#include <stdexcept>

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/views/EdgeView.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"
#include "bx/views/VertexView.h"

namespace bx {

using namespace graphview;

namespace {

// A rectangle one pixel wide and high at p. The right and bottom edges are added in 64 bits, so a
// point at INT_MAX does not overflow on the way into makeRect.
Rect pointRect(Point p)
{
    return viewmath::makeRect(p.x, p.y, std::int64_t{p.x} + 1, std::int64_t{p.y} + 1);
}

// False when the left or right edge lies in the outer half of the int range, as for a label band
// that runs across whole rows. ensureShapes uses it to tell which vertices still need their label
// widths measured.
bool isBoundedAcross(const Rect& r)
{
    return r.left > INT_MIN / 2 && r.right < INT_MAX / 2;
}

// Items changed since a grid's build that it tests one by one before it is built again.
std::size_t changedLimit(std::size_t items)
{
    // Up to 4096 items the limit is 256; beyond that it is a sixteenth, so 16000 items allow 1000
    // changed ones.
    return std::max<std::size_t>(256, items / 16);
}

}  // namespace

// The stored shapes hold only while nothing they were measured from has changed: any property
// change that moves the shared count makes them stale, unless reshape has recorded the new count.
// The size tests catch entries added or removed.
bool GraphView::shapesCurrent() const
{
    return shapes.valid && shapes.changes == Property::changeCount() && shapes.scaleX == scaleX &&
           shapes.scaleY == scaleY && shapes.vertexShapes.size() == order.VertexSequence.size() &&
           shapes.edgeShapes.size() == order.EdgeViewMap.size();
}

// Measures everything again when the index is stale, as cheaply as the views permit: vertices with
// a band in place of label widths, edges with a box in place of their geometry. The exact values
// are filled in later by measureFoundLabels, measureFoundEdges and shapesExtent.
void GraphView::ensureShapes()
{
    if (shapesCurrent())
        return;
    // Cleared before any measuring, so that an exception from a view leaves the half-filled arrays
    // marked as stale and the next call starts again.
    shapes.valid = false;
    // The labels' widths wait for the first query that finds them: most lie outside the window.
    shapes.vertexShapes.resize(order.VertexSequence.size());
    shapes.labelsAcross.resize(order.VertexSequence.size());
    for (std::size_t i = 0; i < order.VertexSequence.size(); ++i) {
        shapes.vertexShapes[i] = measureVertex(order.VertexSequence[i], false);
        // 1 means the extent is a provisional band, to be replaced by measureLabels before its
        // width is relied on.
        shapes.labelsAcross[i] = !isBoundedAcross(shapes.vertexShapes[i].extent);
    }
    // So does the edges' geometry.
    shapes.edgeShapes.resize(order.EdgeViewMap.size());
    shapes.edgesBoxed.resize(order.EdgeViewMap.size());
    for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i) {
        // The vertices have to be measured before this loop, because measureEdge takes the edges'
        // ends from vertexShapes.
        shapes.edgeShapes[i] = measureEdge(order.EdgeViewMap[i], false);
        // A reach of 0 or more means that only the box around the segment was stored. With a
        // negative reach measureEdge has already asked for the exact extent.
        shapes.edgesBoxed[i] = shapes.edgeShapes[i].reach >= 0;
    }
    shapes.vertices.build(shapes.vertexShapes);
    shapes.edges.build(shapes.edgeShapes);
    // The edge ends are positions in the vertex sequence, so they are out of date now;
    // updateEdgeEnds refills them when a caller first needs them.
    shapes.endsCurrent = false;
    shapes.scaleX = scaleX;
    shapes.scaleY = scaleY;
    shapes.changes = Property::changeCount();
    shapes.valid = true;
}

// Builds a vertex's shape from the drawing, its own position and the selection handles. Without
// labelWidths the view is asked for its band, which may span whole rows but spares measuring the
// text.
ExtentGrid::Shape GraphView::measureVertex(const VertexEntry& entry, bool labelWidths)
{
    ExtentGrid::Shape shape;
    shape.from = shape.to = scaledPosition(entry.vertex, entry.properties);
    if (!entry.view) {
        shape.extent = viewmath::everywhere;  // found everywhere: drawing it reports the error
        return shape;
    }
    // The drawing with the selection handles, whether selected or not.
    const Rect drawn = labelWidths ? entry.view->getDrawnExtent(entry.vertex, this, entry.properties)
                                   : entry.view->getDrawnBand(entry.vertex, this, entry.properties);
    // The position itself is always included, so translated can rely on the extent containing from
    // and to.
    Rect extent = viewmath::unite(drawn, pointRect(shape.from));
    Point corners[4];
    vertexHandleCorners(entry, corners);
    for (const Point& corner : corners)
        extent = viewmath::unite(extent, viewmath::grow(Rect(corner.x, corner.y, corner.x, corner.y), 4));
    shape.extent = extent;
    return shape;
}

// Replaces the band by the exact extent and tells the grid, whose cells were filled from the older
// shape.
void GraphView::measureLabels(std::size_t position)
{
    shapes.vertexShapes[position] = measureVertex(order.VertexSequence[position]);
    shapes.labelsAcross[position] = 0;
    shapes.vertices.markChanged(static_cast<std::uint32_t>(position));
}

// Narrows the candidates in shapes.found to those that meet the area once their labels are
// measured. A band can be found by a query far to the side of the vertex; such a hit is dropped
// here. Entries measured earlier are kept without a second test.
void GraphView::measureFoundLabels(const Rect& area)
{
    bool measured = false;
    // The list is compacted in place: kept never passes the element being read, so no unread
    // position is overwritten.
    auto kept = shapes.found.begin();
    for (const std::uint32_t at : shapes.found) {
        if (shapes.labelsAcross[at]) {
            measureLabels(at);
            measured = true;
            if (!ExtentGrid::meets(shapes.vertexShapes[at], area))
                continue;
        }
        *kept++ = at;
    }
    shapes.found.erase(kept, shapes.found.end());
    // Done after the loop, so one query builds the grid at most once however many labels it
    // measured.
    if (measured)
        indexMeasuredLabels();
}

void GraphView::indexMeasuredLabels()
{
    // The measured shapes enter the grid's cells once there are many of them.
    if (shapes.vertices.changedCount() > changedLimit(shapes.vertexShapes.size()))
        shapes.vertices.build(shapes.vertexShapes);
}

// The same narrowing for edges, with the exact geometry taking the place of the box. The grid is
// not told, unlike in measureLabels: the edge stays filed under its box, which already covers
// every pixel it draws.
void GraphView::measureFoundEdges(const Rect& area)
{
    auto kept = shapes.found.begin();
    for (const std::uint32_t at : shapes.found) {
        if (shapes.edgesBoxed[at]) {
            shapes.edgeShapes[at] = measureEdge(order.EdgeViewMap[at]);
            shapes.edgesBoxed[at] = 0;
            if (!ExtentGrid::meets(shapes.edgeShapes[at], area))
                continue;
        }
        *kept++ = at;
    }
    shapes.found.erase(kept, shapes.found.end());
}

// Builds an edge's shape from its two end points and the view's reach or geometry. With geometry
// false and a known reach the view's exact extent is not requested at all.
ExtentGrid::Shape GraphView::measureEdge(const EdgeEntry& entry, bool geometry)
{
    ExtentGrid::Shape shape;
    const auto end = [this](Vertex* vertex) {
        const std::size_t at = sequencePosition(vertex);
        // A position past the end means the vertex is not in the sequence; its place is then
        // worked out from its own values. For the others vertexShapes must already hold the
        // current position.
        return at < shapes.vertexShapes.size() ? shapes.vertexShapes[at].from
                                               : scaledPosition(vertex, endValues(vertex));
    };
    shape.from = end(entry.edge->first());
    shape.to = end(entry.edge->second());
    if (!entry.view) {
        shape.extent = viewmath::everywhere;
        return shape;
    }
    // Handles reach 4 beyond the line's points.
    const int reach = entry.view->getDrawnReach(entry.edge, this, entry.properties, shape.from, shape.to);
    // A negative reach means the view gives no bound, and it stays -1. Otherwise the 4 of the
    // handles and one more pixel are added, so 3 becomes 8.
    shape.reach = reach < 0 ? -1 : reach + 5;
    if (!geometry && shape.reach >= 0) {
        // Every pixel lies within the reach of the segment, so within the box around it.
        const std::int64_t r = shape.reach;
        // With a reach of 8, a segment from (10, 20) to (50, 20) gives the box 2, 12, 59, 29. The
        // sums are in 64 bits because the ends may lie near the limits of int.
        shape.extent = viewmath::makeRect(std::int64_t{std::min(shape.from.x, shape.to.x)} - r,
                                          std::int64_t{std::min(shape.from.y, shape.to.y)} - r,
                                          std::int64_t{std::max(shape.from.x, shape.to.x)} + r + 1,
                                          std::int64_t{std::max(shape.from.y, shape.to.y)} + r + 1);
        return shape;
    }
    // The two ends are united in so that the extent contains them even where the drawn line stops
    // short of a vertex's centre.
    shape.extent = viewmath::unite(
        viewmath::grow(entry.view->getDrawnExtent(entry.edge, this, entry.properties, shape.from, shape.to), 5),
        viewmath::unite(pointRect(shape.from), pointRect(shape.to)));
    return shape;
}

// The entries' places in the drawing sequence, ascending and each one once; entries whose vertex
// is not in the sequence are left out.
std::vector<std::size_t> GraphView::positionsOf(const std::vector<VertexEntry>& entries) const
{
    std::vector<std::size_t> positions;
    positions.reserve(entries.size());
    for (const VertexEntry& entry : entries)
        if (const std::size_t at = sequencePosition(entry.vertex); at != PointerIndex::npos)
            positions.push_back(at);
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

// Starts a new marking pass. An element counts as marked when its mark equals the returned number,
// so earlier marks lapse without being cleared. Marks of one pass last only until the next call.
std::uint32_t GraphView::nextPass()
{
    shapes.vertexMark.resize(order.VertexSequence.size(), 0);
    shapes.edgeMark.resize(order.EdgeViewMap.size(), 0);
    // When the counter wraps round to 0, old marks could match new pass numbers, so all are
    // cleared and counting restarts at 1. 0 is never a pass, which keeps newly added elements
    // unmarked.
    if (++shapes.pass == 0) {
        std::fill(shapes.vertexMark.begin(), shapes.vertexMark.end(), 0);
        std::fill(shapes.edgeMark.begin(), shapes.edgeMark.end(), 0);
        shapes.pass = 1;
    }
    return shapes.pass;
}

// Edge i has its ends at 2 * i and 2 * i + 1. An end may be absent from the sequence, so readers
// compare it with the number of vertex marks before using it as an index.
void GraphView::updateEdgeEnds()
{
    shapes.edgeEnds.resize(2 * order.EdgeViewMap.size());
    for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i) {
        const Edge* edge = order.EdgeViewMap[i].edge;
        shapes.edgeEnds[2 * i] = static_cast<std::uint32_t>(sequencePosition(edge->first()));
        shapes.edgeEnds[2 * i + 1] = static_cast<std::uint32_t>(sequencePosition(edge->second()));
    }
    shapes.endsCurrent = true;
}

// The positions of the edges with at least one end among the given vertices, each edge once. The
// walk over all edges returns them in ascending order, the other way in the order the incidence
// lists give.
std::vector<std::size_t> GraphView::incidentEdgePositions(const std::vector<std::size_t>& vertexPositions)
{
    std::vector<std::size_t> found;
    if (!graph)
        return found;
    const std::uint32_t pass = nextPass();
    // The walk pays off above an eighth of the vertices: of 1000, 125 still use the incidence
    // lists and 126 take the walk.
    if (vertexPositions.size() * 8 > order.VertexSequence.size()) {
        // Many vertices: one walk over the edges' ends.
        if (!shapes.endsCurrent)
            updateEdgeEnds();
        for (const std::size_t at : vertexPositions)
            shapes.vertexMark[at] = pass;
        const auto marked = [&](std::uint32_t end) {
            return end < shapes.vertexMark.size() && shapes.vertexMark[end] == pass;
        };
        for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i)
            if (marked(shapes.edgeEnds[2 * i]) || marked(shapes.edgeEnds[2 * i + 1]))
                found.push_back(i);
        return found;
    }
    // Brought up to date before the first getIncidentEdges call below.
    graph->updateIncidence();
    for (const std::size_t position : vertexPositions) {
        Vertex* vertex = order.VertexSequence[position].vertex;
        if (!graph->findVertexInfo(vertex))
            continue;
        for (Edge* edge : graph->getIncidentEdges(vertex)) {
            const std::size_t at = edgePosition(edge);
            // An edge between two of the given vertices turns up in both lists; the mark lets it
            // through only the first time.
            if (at == PointerIndex::npos || shapes.edgeMark[at] == pass)
                continue;
            shapes.edgeMark[at] = pass;
            found.push_back(at);
        }
    }
    return found;
}

// The union of the given shapes with the optional starting extent, widened by shapeSlack, or an
// empty Rect when there is nothing to unite. Bands and boxes are measured exactly first; otherwise
// a single unmeasured label would stretch the result across whole rows.
Rect GraphView::shapesExtent(const std::vector<std::size_t>& vertexPositions,
                             const std::vector<std::size_t>& edgePositions, std::optional<Rect> extent)
{
    const auto include = [&extent](const Rect& r) { extent = extent ? viewmath::unite(*extent, r) : r; };
    bool measured = false;
    for (const std::size_t at : vertexPositions) {
        if (shapes.labelsAcross[at]) {
            measureLabels(at);
            measured = true;
        }
        include(shapes.vertexShapes[at].extent);
    }
    if (measured)
        indexMeasuredLabels();
    for (const std::size_t at : edgePositions) {
        if (shapes.edgesBoxed[at]) {
            shapes.edgeShapes[at] = measureEdge(order.EdgeViewMap[at]);
            shapes.edgesBoxed[at] = 0;
        }
        include(shapes.edgeShapes[at].extent);
    }
    return extent ? viewmath::grow(*extent, shapeSlack) : Rect();
}

// Measures the given elements again in full. The vertices come first, since measureEdge reads
// their new positions.
void GraphView::reshape(const std::vector<std::size_t>& vertexPositions, const std::vector<std::size_t>& edgePositions)
{
    for (const std::size_t at : vertexPositions) {
        shapes.vertexShapes[at] = measureVertex(order.VertexSequence[at]);
        shapes.labelsAcross[at] = 0;
        shapes.vertices.markChanged(static_cast<std::uint32_t>(at));
    }
    for (const std::size_t at : edgePositions) {
        shapes.edgeShapes[at] = measureEdge(order.EdgeViewMap[at]);
        shapes.edgesBoxed[at] = 0;
        shapes.edges.markChanged(static_cast<std::uint32_t>(at));
    }
    // From here on shapesCurrent accepts the index, so the two lists must name every element that
    // the preceding property changes affected; one left out would keep its old shape.
    shapes.changes = Property::changeCount();
}

namespace {

// The shape moved by (dx, dy), or nothing when a coordinate would leave the int range.
std::optional<ExtentGrid::Shape> translated(const ExtentGrid::Shape& shape, int dx, int dy)
{
    const auto fits = [](std::int64_t v) { return v > INT_MIN / 2 && v < INT_MAX / 2; };
    const Rect& e = shape.extent;
    // The old edges are tested as well as the new ones, so a band or an extent reaching to the
    // limits of int is refused rather than shifted. Such a shape has to be measured again.
    for (const std::int64_t v :
         {std::int64_t{e.left} + dx, std::int64_t{e.right} + dx, std::int64_t{e.top} + dy, std::int64_t{e.bottom} + dy,
          std::int64_t{e.left}, std::int64_t{e.right}, std::int64_t{e.top}, std::int64_t{e.bottom}})
        if (!fits(v))
            return std::nullopt;
    ExtentGrid::Shape moved = shape;
    moved.extent = Rect(e.left + dx, e.top + dy, e.right + dx, e.bottom + dy);
    // The points need no test of their own, as the measured extents contain them.
    moved.from = Point(shape.from.x + dx, shape.from.y + dy);
    moved.to = Point(shape.to.x + dx, shape.to.y + dy);
    return moved;
}

}  // namespace

// Updates the index after a move by (dx, dy) whose new positions are already in the properties.
// Shapes that only shifted are translated without asking a view; the rest are collected and
// measured by reshape.
void GraphView::moveShapes(const std::vector<std::size_t>& moved, const std::vector<std::size_t>& edgePositions, int dx,
                           int dy)
{
    // Away from scale 1 an equal move is not an equal shift in pixels: scaleCoordinate(2, 0.5f)
    // and scaleCoordinate(3, 0.5f) both give 1, while 4 gives 2. Nothing is translated there.
    const bool unscaled = scaleX == 1.0f && scaleY == 1.0f;
    const std::uint32_t pass = nextPass();
    std::vector<std::size_t> vertices;
    std::vector<std::size_t> edges;
    for (const std::size_t at : moved) {
        ExtentGrid::Shape& shape = shapes.vertexShapes[at];
        const VertexEntry& entry = order.VertexSequence[at];
        const Point now = scaledPosition(entry.vertex, entry.properties);
        const std::optional<ExtentGrid::Shape> next = unscaled ? translated(shape, dx, dy) : std::nullopt;
        // The translated position has to match the one read from the properties; a vertex that
        // ended up elsewhere, or whose label is still a band, is measured again.
        if (!next || now != next->from) {
            vertices.push_back(at);
            continue;
        }
        shape = *next;
        // Only translated vertices are marked, so an edge to a vertex that is to be measured again
        // is not translated either.
        shapes.vertexMark[at] = pass;
        shapes.vertices.markChanged(static_cast<std::uint32_t>(at));
    }
    if (!shapes.endsCurrent)
        updateEdgeEnds();
    const auto translatedEnd = [&](std::uint32_t end) {
        return end < shapes.vertexMark.size() && shapes.vertexMark[end] == pass;
    };
    for (const std::size_t at : edgePositions) {
        // An edge keeps its form only when both ends shifted alike. With one end standing still
        // its line changes, and it goes to reshape.
        const bool bothMoved = translatedEnd(shapes.edgeEnds[2 * at]) && translatedEnd(shapes.edgeEnds[2 * at + 1]);
        const std::optional<ExtentGrid::Shape> next =
            bothMoved ? translated(shapes.edgeShapes[at], dx, dy) : std::nullopt;
        if (!next) {
            edges.push_back(at);
            continue;
        }
        // An edge still held as a box is shifted as a box and keeps its edgesBoxed flag, so its
        // geometry goes on waiting for a query.
        shapes.edgeShapes[at] = *next;
        shapes.edges.markChanged(static_cast<std::uint32_t>(at));
    }
    // Called even with two empty lists, because it also records the change count that keeps the
    // index current after the move.
    reshape(vertices, edges);
    // Many small moves are indexed again; a move of most elements stays in the changed lists,
    // which cost little more than the grid to test.
    const auto settle = [](ExtentGrid& grid, const std::vector<ExtentGrid::Shape>& all, std::size_t now) {
        // With 1600 items the limit is 256: a move of 200 that brings the changed count to 300
        // builds the grid again, while a move of 1000 does not.
        if (grid.changedCount() > changedLimit(all.size()) && now <= changedLimit(all.size()))
            grid.build(all);
    };
    settle(shapes.vertices, shapes.vertexShapes, moved.size());
    settle(shapes.edges, shapes.edgeShapes, edgePositions.size());
}

}  // namespace bx
