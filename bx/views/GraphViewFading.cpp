// bx::GraphView: automatic fading, flips and rotations.
#include <climits>
#include <cmath>

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/views/AutomaticFadingVisitor.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"

namespace bx {

using namespace graphview;

namespace {

// Starts inside out, so the first vertex sets every bound that is tracked, and without vertices
// each minimum stays above its maximum, which the callers test for.
struct Box {
    int minX = INT_MAX;
    int maxX = INT_MIN;
    int minY = INT_MAX;
    int maxY = INT_MIN;
};

}  // namespace

void GraphView::writeFading(ActualProperties* values, std::uint64_t position, int value)
{
    // Elements that carry no Fading value at this position are left alone.
    if (auto* fading = intAt(values, position, Fading::staticPrototype()))
        fading->setValue(value);
}

// Leaves fading.written as it is; setFadingDepth clears that flag itself, while updateFading keeps
// it set.
void GraphView::resetFading()
{
    const ShapesKept kept(*this);  // fading leaves every shape as it is
    if (viewHas(fading.vertexPosition))
        for (const VertexEntry& entry : order.VertexSequence)
            writeFading(entry.properties, fading.vertexPosition, 0);
    if (edgeViewHas(fading.edgePosition))
        for (const EdgeEntry& entry : order.EdgeViewMap)
            writeFading(entry.properties, fading.edgePosition, 0);
}

// Switching off resets the values only if updateFading has run since the last reset here. Fading
// values that came from elsewhere survive when it has not.
void GraphView::setFadingDepth(std::uint64_t depth)
{
    fading.depth = depth;
    if (depth == fadingOff && fading.written) {
        // Values that automatic fading wrote would otherwise hide elements, also in saved files.
        resetFading();
        fading.written = false;
    }
}

void GraphView::updateFading()
{
    const ShapesKept kept(*this);  // fading leaves every shape as it is
    const bool verticesFade = viewHas(fading.vertexPosition);
    const bool edgesFade = edgeViewHas(fading.edgePosition);
    if ((!verticesFade && !edgesFade) || !graph)
        return;
    // Set before the first write, so that a later switch-off knows there are values to clear.
    fading.written = true;
    // With nothing selected every element would fade, so all of them are shown in full instead.
    if (selectedVertices.empty() && selectedEdges.empty()) {
        resetFading();
        return;
    }
    const bool spread = fading.depth != 0;
    // Depth 0 puts all unselected elements straight at fadingMaximum. Any other depth starts them
    // one above it, outside the normal range, and leaves the rest to the visitor.
    const int far = spread ? clampToInt(std::int64_t{fadingMaximum} + 1) : fadingMaximum;
    std::vector<Element*> starts;
    // Runs even when vertices have no Fading value, because the selected ones are still starting
    // points for the fading of edges.
    for (const VertexEntry& entry : order.VertexSequence) {
        const bool selected = isVertexSelected(entry.vertex, entry.properties);
        writeFading(entry.properties, fading.vertexPosition, selected ? 0 : far);
        if (selected && spread)
            starts.push_back(entry.vertex);
    }
    for (const EdgeEntry& entry : order.EdgeViewMap) {
        Vertex* first = entry.edge->first();
        Vertex* second = entry.edge->second();
        // An edge between two selected vertices counts as selected too, so a selected part of the
        // graph keeps its lines.
        const bool selected =
            isEdgeSelected(entry.edge, entry.properties) ||
            (isVertexSelected(first, endValues(first)) && isVertexSelected(second, endValues(second)));
        writeFading(entry.properties, fading.edgePosition, selected ? 0 : far);
        if (selected && spread)
            starts.push_back(entry.edge);
    }
    if (!spread)
        return;
    // The depth cannot be 0 here, as that case has returned above. A depth of 4 gives a factor of
    // 0.25.
    fading.factor = 1.0f / static_cast<float>(fading.depth);
    AutomaticFadingVisitor visitor(graph, this, starts, fading.vertexPosition, fading.edgePosition, fadingMaximum,
                                   fading.factor);
    visitor.run();
}

bool GraphView::flipHorizontal()
{
    Box box;
    for (const VertexEntry& entry : order.VertexSequence) {
        const int x = getX(entry.vertex, entry.properties);
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
    }
    // True without vertices and when all share one x; a flip would then move nothing, and false
    // tells the caller so.
    if (box.minX >= box.maxX)
        return false;
    for (const VertexEntry& entry : order.VertexSequence) {
        const std::int64_t x = getX(entry.vertex, entry.properties);
        // Mirrors within the same bounds: between 10 and 50 an x of 20 becomes 40, and the two
        // outer positions change places. The 64-bit sum cannot overflow before it is clamped.
        setX(entry.vertex, entry.properties, clampToInt(std::int64_t{box.minX} + box.maxX - x));
    }
    return true;
}

// Does for y what flipHorizontal does for x, with the same false result when there is nothing to
// mirror.
bool GraphView::flipVertical()
{
    Box box;
    for (const VertexEntry& entry : order.VertexSequence) {
        const int y = getY(entry.vertex, entry.properties);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    if (box.minY >= box.maxY)
        return false;
    for (const VertexEntry& entry : order.VertexSequence) {
        const std::int64_t y = getY(entry.vertex, entry.properties);
        setY(entry.vertex, entry.properties, clampToInt(std::int64_t{box.minY} + box.maxY - y));
    }
    return true;
}

bool GraphView::rotate(float angle)
{
    Box box;
    for (const VertexEntry& entry : order.VertexSequence) {
        const int x = getX(entry.vertex, entry.properties);
        const int y = getY(entry.vertex, entry.properties);
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
    }
    // Gives up only when there is no spread in either direction; vertices in one straight row or
    // column can still be turned.
    if (box.maxX <= box.minX && box.maxY <= box.minY)
        return false;
    // The centre is cut to a whole number: bounds of 10 and 15 give 12.5 and so 12.
    const int cx = truncToInt(static_cast<double>(std::int64_t{box.minX} + box.maxX) * 0.5);
    const int cy = truncToInt(static_cast<double>(std::int64_t{box.minY} + box.maxY) * 0.5);
    return rotateAbout(angle, cx, cy, box.minX, box.minY);
}

// Takes the angle in radians and works in two passes. The first turns each vertex and notes the
// smallest coordinates; the second moves all of them so that these land on left and top again.
bool GraphView::rotateAbout(float angle, int cx, int cy, int left, int top)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    int smallestX = INT_MAX;
    int smallestY = INT_MAX;
    for (const VertexEntry& entry : order.VertexSequence) {
        const float dx = static_cast<float>(std::int64_t{getX(entry.vertex, entry.properties)} - cx);
        const float dy = static_cast<float>(std::int64_t{getY(entry.vertex, entry.properties)} - cy);
        // Adding 0.5 before the cut rounds positive results to the nearest whole number: 12.7
        // becomes 13.2 and then 13.
        const int x = truncToInt(dx * c - dy * s + static_cast<float>(cx) + 0.5f);
        const int y = truncToInt(dx * s + dy * c + static_cast<float>(cy) + 0.5f);
        // Written only now because each new coordinate depends on both old ones.
        setX(entry.vertex, entry.properties, x);
        setY(entry.vertex, entry.properties, y);
        smallestX = std::min(smallestX, x);
        smallestY = std::min(smallestY, y);
    }
    // Known only after the whole first pass. With left at 10 and a smallest x of 4, every vertex
    // moves by 6.
    const int shiftX = clampToInt(std::int64_t{left} - smallestX);
    const int shiftY = clampToInt(std::int64_t{top} - smallestY);
    for (const VertexEntry& entry : order.VertexSequence) {
        moveX(entry.vertex, entry.properties, shiftX);
        moveY(entry.vertex, entry.properties, shiftY);
    }
    return true;
}

}  // namespace bx
