// bx::GraphView: the index of the entries' drawn shapes, measured once and kept up to date by the
// view's own moves, so that paints, moves and selection changes touch only the elements concerned.
#include <algorithm>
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

Rect pointRect(Point p)
{
    return viewmath::makeRect(p.x, p.y, std::int64_t{p.x} + 1, std::int64_t{p.y} + 1);
}

// Items changed since a grid's build that it tests one by one before it is built again.
std::size_t changedLimit(std::size_t items)
{
    return std::max<std::size_t>(256, items / 16);
}

}  // namespace

bool GraphView::shapesCurrent() const
{
    return shapes.valid && shapes.changes == Property::changeCount() && shapes.scaleX == scaleX &&
           shapes.scaleY == scaleY && shapes.vertexShapes.size() == order.VertexSequence.size() &&
           shapes.edgeShapes.size() == order.EdgeViewMap.size();
}

void GraphView::ensureShapes()
{
    if (shapesCurrent())
        return;
    shapes.valid = false;
    shapes.vertexShapes.resize(order.VertexSequence.size());
    for (std::size_t i = 0; i < order.VertexSequence.size(); ++i)
        shapes.vertexShapes[i] = measureVertex(order.VertexSequence[i]);
    shapes.edgeShapes.resize(order.EdgeViewMap.size());
    for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i)
        shapes.edgeShapes[i] = measureEdge(order.EdgeViewMap[i]);
    shapes.vertices.build(shapes.vertexShapes);
    shapes.edges.build(shapes.edgeShapes);
    shapes.scaleX = scaleX;
    shapes.scaleY = scaleY;
    shapes.changes = Property::changeCount();
    shapes.valid = true;
}

ExtentGrid::Shape GraphView::measureVertex(const VertexEntry& entry)
{
    ExtentGrid::Shape shape;
    shape.from = shape.to = scaledPosition(entry.vertex, entry.properties);
    if (!entry.view) {
        shape.extent = viewmath::everywhere;  // found everywhere: drawing it reports the error
        return shape;
    }
    // The drawing with the selection handles, whether selected or not.
    Rect extent = viewmath::unite(entry.view->getDrawnExtent(entry.vertex, this, entry.properties),
                                  pointRect(shape.from));
    Point corners[4];
    vertexHandleCorners(entry, corners);
    for (const Point& corner : corners)
        extent = viewmath::unite(extent, viewmath::grow(Rect(corner.x, corner.y, corner.x, corner.y), 4));
    shape.extent = extent;
    return shape;
}

ExtentGrid::Shape GraphView::measureEdge(const EdgeEntry& entry)
{
    ExtentGrid::Shape shape;
    const auto end = [this](Vertex* vertex) {
        const std::size_t at = sequencePosition(vertex);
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
    shape.extent = viewmath::unite(
        viewmath::grow(entry.view->getDrawnExtent(entry.edge, this, entry.properties, shape.from, shape.to), 5),
        viewmath::unite(pointRect(shape.from), pointRect(shape.to)));
    const int reach = entry.view->getDrawnReach(entry.edge, this, entry.properties, shape.from, shape.to);
    shape.reach = reach < 0 ? -1 : reach + 5;
    return shape;
}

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

std::vector<std::size_t> GraphView::incidentEdgePositions(const std::vector<std::size_t>& vertexPositions)
{
    std::vector<std::size_t> found;
    if (!graph)
        return found;
    graph->updateIncidence();
    shapes.edgeMark.resize(order.EdgeViewMap.size(), 0);
    if (++shapes.pass == 0) {
        std::fill(shapes.edgeMark.begin(), shapes.edgeMark.end(), 0);
        shapes.pass = 1;
    }
    for (const std::size_t position : vertexPositions) {
        Vertex* vertex = order.VertexSequence[position].vertex;
        if (!graph->findVertexInfo(vertex))
            continue;
        for (Edge* edge : graph->getIncidentEdges(vertex)) {
            const std::size_t at = edgePosition(edge);
            if (at == PointerIndex::npos || shapes.edgeMark[at] == shapes.pass)
                continue;
            shapes.edgeMark[at] = shapes.pass;
            found.push_back(at);
        }
    }
    return found;
}

Rect GraphView::shapesExtent(const std::vector<std::size_t>& vertexPositions,
                             const std::vector<std::size_t>& edgePositions, std::optional<Rect> extent) const
{
    const auto include = [&extent](const Rect& r) { extent = extent ? viewmath::unite(*extent, r) : r; };
    for (const std::size_t at : vertexPositions)
        include(shapes.vertexShapes[at].extent);
    for (const std::size_t at : edgePositions)
        include(shapes.edgeShapes[at].extent);
    return extent.value_or(Rect());
}

void GraphView::reshape(const std::vector<std::size_t>& vertexPositions, const std::vector<std::size_t>& edgePositions)
{
    for (const std::size_t at : vertexPositions) {
        shapes.vertexShapes[at] = measureVertex(order.VertexSequence[at]);
        shapes.vertices.markChanged(static_cast<std::uint32_t>(at));
    }
    for (const std::size_t at : edgePositions) {
        shapes.edgeShapes[at] = measureEdge(order.EdgeViewMap[at]);
        shapes.edges.markChanged(static_cast<std::uint32_t>(at));
    }
    if (shapes.vertices.changedCount() > changedLimit(shapes.vertexShapes.size()))
        shapes.vertices.build(shapes.vertexShapes);
    if (shapes.edges.changedCount() > changedLimit(shapes.edgeShapes.size()))
        shapes.edges.build(shapes.edgeShapes);
    shapes.changes = Property::changeCount();
}

}  // namespace bx
