// bx::GraphView: the selection and mouse editing (drag, rubber band, new edges by rubber line).
#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>

#include "bx/drawing/CursorTools.h"
#include "bx/drawing/DrawingTools.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/EdgeFactory.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/files/Space.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"
#include "bx/views/VertexView.h"

namespace bx {

using namespace graphview;

namespace {

// Runs `done` when the scope ends normally (not while an exception passes through it).
template <class Done> class OnNormalExit {
public:
    explicit OnNormalExit(Done done) : done_(done) {}
    OnNormalExit(const OnNormalExit&) = delete;
    OnNormalExit& operator=(const OnNormalExit&) = delete;
    // Declared noexcept(false) because done_ may throw, and a destructor is noexcept by default,
    // which would turn that throw into std::terminate.
    ~OnNormalExit() noexcept(false)
    {
        // Comparing counts, instead of testing for zero, keeps this right inside a destructor that
        // runs during unwinding. Built at count 1 and ended at 1, it runs done_; ended at 2, a new
        // exception is passing through and done_ is skipped.
        if (std::uncaught_exceptions() == exceptions_)
            done_();
    }

private:
    Done done_;
    int exceptions_ = std::uncaught_exceptions();
};

constexpr RgbColor rubberBandColor{80, 80, 80};
constexpr RgbColor rubberLineColor{255, 255, 255};

// One XOR pass on the screen with the persistent pen; restores copy mode and the memory target
// however the pass ends.
class XorPass {
public:
    // The current target is recorded before the switch to the screen, so that the destructor goes
    // back to memory only if drawing went there before. XOR figures thus stay out of the memory
    // picture.
    XorPass(DrawingTools& tools, RgbColor color) : tools_(tools), wasDrawingToMemory_(tools.isDrawingToMemory())
    {
        if (wasDrawingToMemory_)
            tools_.drawToScreen();
        tools_.setXorMode();
        tools_.setPenColor(color);
        tools_.penWidth = 1;
        tools_.beginPen();
    }
    ~XorPass()
    {
        tools_.endPen();
        tools_.setCopyMode();
        if (wasDrawingToMemory_)
            tools_.drawToMemory();
    }
    XorPass(const XorPass&) = delete;
    XorPass& operator=(const XorPass&) = delete;

private:
    DrawingTools& tools_;
    bool wasDrawingToMemory_;
};

// The corners are taken as they come, without sorting: a = (50, 40) and b = (10, 20) give {50, 40,
// 10, 20}, with left greater than right. Code that needs an ordered rectangle must normalize it
// first, as selectInRect does.
Rect diagonal(Point a, Point b)
{
    return {a.x, a.y, b.x, b.y};
}

}  // namespace

// ---------------------------------------------------------------- selection

bool GraphView::selectVertex(const VertexEntry& entry, bool add)
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    if (add) {
        const bool changed = setVertexSelected(entry, true);
        selectedVertices.push_back(entry);
        return changed;
    }
    bool changed = clearEdgeSelection();
    if (selectedVertices.empty()) {
        // The call stands to the left of ||, so it still runs when changed is already true; the
        // other way round, short-circuiting would skip the selection itself.
        changed = setVertexSelected(entry, true) || changed;
        selectedVertices.push_back(entry);
        return changed;
    }
    if (selectedVertices.size() == 1) {
        // The vertex is already the sole selection, so the result depends only on whether
        // clearEdgeSelection had something to clear.
        if (selectedVertices.front().vertex == entry.vertex)
            return changed;
        setVertexSelected(selectedVertices.front(), false);
        setVertexSelected(entry, true);
        selectedVertices.front() = entry;
        return true;
    }
    clearVertexSelection();
    setVertexSelected(entry, true);
    selectedVertices.assign(1, entry);
    return true;
}

// Mirrors selectVertex with the roles swapped: without add, the vertex selection is cleared and
// the edge becomes the only selected element.
bool GraphView::selectEdge(const EdgeEntry& entry, bool add)
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    if (add) {
        const bool changed = setEdgeSelected(entry, true);
        selectedEdges.push_back(entry);
        return changed;
    }
    bool changed = clearVertexSelection();
    if (selectedEdges.empty()) {
        changed = setEdgeSelected(entry, true) || changed;
        selectedEdges.push_back(entry);
        return changed;
    }
    if (selectedEdges.size() == 1) {
        if (selectedEdges.front().edge == entry.edge)
            return changed;
        setEdgeSelected(selectedEdges.front(), false);
        setEdgeSelected(entry, true);
        selectedEdges.front() = entry;
        return true;
    }
    clearEdgeSelection();
    setEdgeSelected(entry, true);
    selectedEdges.assign(1, entry);
    return true;
}

bool GraphView::selectVertices(const std::vector<VertexEntry>& entries, bool add)
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = false;
    if (!selectedVertices.empty()) {
        if (add) {
            for (const VertexEntry& entry : entries) {
                // Skipping vertices that are already selected keeps them from entering the list a
                // second time.
                if (isVertexSelected(entry.vertex, entry.properties))
                    continue;
                changed = setVertexSelected(entry, true) || changed;
                selectedVertices.push_back(entry);
            }
            return changed;
        }
        // Old entries are switched off before new ones are switched on, because a vertex may be in
        // both lists. With {A, B} selected and {B, C} given, A and B go off, then B and C go on;
        // the reverse order would leave B off.
        for (const VertexEntry& entry : selectedVertices)
            changed = setVertexSelected(entry, false) || changed;
        for (const VertexEntry& entry : entries)
            changed = setVertexSelected(entry, true) || changed;
        selectedVertices = entries;
        return changed;
    }
    if (entries.empty())
        return false;
    for (const VertexEntry& entry : entries)
        setVertexSelected(entry, true);
    selectedVertices = entries;
    return true;
}

bool GraphView::selectAllVertices()
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = false;
    selectedVertices.clear();
    for (const VertexEntry& entry : order.VertexSequence) {
        changed = setVertexSelected(entry, true) || changed;
        selectedVertices.push_back(entry);
    }
    return changed;
}

bool GraphView::deselectVertex(const VertexEntry& entry)
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = setVertexSelected(entry, false);
    // Entries are matched by vertex pointer alone, and every match goes. A removed entry counts as
    // a change even if the vertex's own selected state was already off.
    const auto removed =
        std::erase_if(selectedVertices, [&](const VertexEntry& selected) { return selected.vertex == entry.vertex; });
    return changed || removed != 0;
}

bool GraphView::deselectEdge(const EdgeEntry& entry)
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = setEdgeSelected(entry, false);
    const auto removed =
        std::erase_if(selectedEdges, [&](const EdgeEntry& selected) { return selected.edge == entry.edge; });
    return changed || removed != 0;
}

// Walks the whole vertex sequence and goes by each vertex's selected state, not by the list, so a
// vertex that is marked selected but missing from selectedVertices is cleared as well.
bool GraphView::clearVertexSelection()
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = false;
    for (auto it = order.VertexSequence.rbegin(); it != order.VertexSequence.rend(); ++it)
        if (isVertexSelected(it->vertex, it->properties))
            changed = setVertexSelected(*it, false) || changed;
    selectedVertices.clear();
    return changed;
}

bool GraphView::clearEdgeSelection()
{
    const ShapesKept kept(*this);  // selection handles are part of every shape
    bool changed = false;
    for (const EdgeEntry& entry : order.EdgeViewMap)
        if (isEdgeSelected(entry.edge, entry.properties))
            changed = setEdgeSelected(entry, false) || changed;
    selectedEdges.clear();
    return changed;
}

// Derives the list from the selected state stored with the vertices, for when that state is the
// one to trust. The sequence is read backwards, so its last selected vertex becomes the first
// entry. Nothing is repainted.
void GraphView::rebuildVertexSelection()
{
    selectedVertices.clear();
    for (auto it = order.VertexSequence.rbegin(); it != order.VertexSequence.rend(); ++it)
        if (isVertexSelected(it->vertex, it->properties))
            selectedVertices.push_back(*it);
}

void GraphView::rebuildEdgeSelection()
{
    selectedEdges.clear();
    for (const EdgeEntry& entry : order.EdgeViewMap)
        if (isEdgeSelected(entry.edge, entry.properties))
            selectedEdges.push_back(entry);
}

// Works the other way from the rebuild methods: it drops list entries whose vertex or edge no
// longer has a position in this view, and leaves the selected state of the elements alone.
void GraphView::pruneSelection()
{
    std::erase_if(selectedVertices,
                  [&](const VertexEntry& entry) { return sequencePosition(entry.vertex) == PointerIndex::npos; });
    std::erase_if(selectedEdges,
                  [&](const EdgeEntry& entry) { return edgePosition(entry.edge) == PointerIndex::npos; });
}

bool GraphView::selectAt(Point point, bool add)
{
    bool changed = false;
    return selectAt(point, add, changed);
}

// The result says whether an element was hit, while changed says whether the selection became
// different; clicking the sole selected vertex gives true with changed untouched. The flag is only
// ever raised here, so the caller must start it at false.
bool GraphView::selectAt(Point point, bool add, bool& changed)
{
    // Must be measured before the selection changes, since afterwards the elements that lose their
    // handles no longer count in the extent and their old handles would stay on the screen.
    const Rect before = selectedElementsExtent();
    if (const VertexEntry vertex = findVertexAt(point); vertex.vertex) {
        if (selectVertex(vertex, add)) {
            changed = true;
            updateSelection(before);
        }
        return true;
    }
    if (const EdgeEntry edge = findEdgeAt(point); edge.edge) {
        if (selectEdge(edge, add)) {
            changed = true;
            updateSelection(before);
        }
        return true;
    }
    // A miss drops only the edges. Selected vertices stay until the rubber band that
    // onLeftButtonDown starts next is released and selectInRect replaces or clears them.
    if (!add && clearEdgeSelection()) {
        changed = true;
        updateSelection(before);
    }
    return false;
}

Rect GraphView::selectedElementsExtent()
{
    ensureShapes();
    std::vector<std::size_t> edges;
    edges.reserve(selectedEdges.size());
    // Selected edges that have no position in this view are left out, as shapesExtent works on
    // positions.
    for (const EdgeEntry& entry : selectedEdges)
        if (const std::size_t at = edgePosition(entry.edge); at != PointerIndex::npos)
            edges.push_back(at);
    return shapesExtent(positionsOf(selectedVertices), edges);
}

// Call it after the change, with the extent taken before it: the union covers both the elements
// that lost their handles and those that gained them.
void GraphView::updateSelection(const Rect& before)
{
    // Automatic fading follows the selection: then everything may change.
    if (fading.depth != fadingOff) {
        update();
        return;
    }
    updateArea(viewmath::unite(before, selectedElementsExtent()));
}

bool GraphView::selectInRect(Rect rect, bool add)
{
    bool changed = false;
    return selectInRect(rect, add, changed);
}

// Only vertices are searched for; a band never selects edges. The result means that vertices were
// found, so a band over empty space can return false and still raise changed by clearing the
// selection.
bool GraphView::selectInRect(Rect rect, bool add, bool& changed)
{
    const std::vector<VertexEntry> found = findVerticesInRect(normalized(rect));
    const Rect before = selectedElementsExtent();
    if (!found.empty()) {
        if (selectVertices(found, add)) {
            changed = true;
            updateSelection(before);
        }
        return true;
    }
    if (!add) {
        // Both results are stored first so that both selections are cleared; joining the calls
        // directly with || would skip the edges whenever a vertex had been selected.
        const bool vertices = clearVertexSelection();
        const bool edges = clearEdgeSelection();
        if (vertices || edges) {
            changed = true;
            updateSelection(before);
        }
    }
    return false;
}

bool GraphView::isInVertexSelection(const Vertex* vertex) const
{
    return std::any_of(selectedVertices.begin(), selectedVertices.end(),
                       [&](const VertexEntry& entry) { return entry.vertex == vertex; });
}

bool GraphView::isInEdgeSelection(const Edge* edge) const
{
    return std::any_of(selectedEdges.begin(), selectedEdges.end(),
                       [&](const EdgeEntry& entry) { return entry.edge == edge; });
}

bool GraphView::isSelectedAt(Point point)
{
    // The topmost vertex under the point decides; edges count only where no vertex is hit.
    if (const VertexEntry vertex = findVertexAt(point); vertex.vertex)
        return isInVertexSelection(vertex.vertex);
    if (selectedEdges.empty())
        return false;
    const EdgeEntry edge = findEdgeAt(point);
    return edge.edge && isInEdgeSelection(edge.edge);
}

// Moves the selected vertices and repaints them with their incident edges, whose shapes change as
// well. A zero delta changes no position and only repaints the area.
void GraphView::moveSelection(int dx, int dy)
{
    if (selectedVertices.empty())
        return;
    ensureShapes();
    // Positions, edges and the old extent are gathered before any vertex moves, so that the final
    // repaint also covers the place the shapes leave.
    const std::vector<std::size_t> moved = positionsOf(selectedVertices);
    const std::vector<std::size_t> edges = incidentEdgePositions(moved);
    const Rect before = shapesExtent(moved, edges);
    if (dx == 0 && dy == 0) {
        updateArea(before);
        return;
    }
    int minX = 0;
    int minY = 0;
    for (const std::size_t at : moved) {
        const VertexEntry& entry = order.VertexSequence[at];
        minX = std::min(minX, moveX(entry.vertex, entry.properties, dx));
        minY = std::min(minY, moveY(entry.vertex, entry.properties, dy));
    }
    // No moved vertex may end at a negative coordinate, so the whole picture is shifted back
    // instead. If moveX returns -15 for one vertex and 4 for another, minX is -15 and moveAll gets
    // 15 for x. The negation is done in 64 bits because the lowest int has no positive
    // counterpart.
    if (minX < 0 || minY < 0) {
        // Everything moved.
        moveAll(minX < 0 ? clampToInt(-std::int64_t{minX}) : 0, minY < 0 ? clampToInt(-std::int64_t{minY}) : 0);
        update();
        return;
    }
    moveShapes(moved, edges, dx, dy);
    updateArea(shapesExtent(moved, edges, before));
}

// ---------------------------------------------------------------- XOR figures

void GraphView::drawRubberBand()
{
    getDrawingTools().penDrawRectangle(diagonal(mouse.rubberStart, mouse.rubberEnd));
}

void GraphView::drawRubberLine()
{
    getDrawingTools().penDrawLine(mouse.rubberStart, mouse.rubberEnd);
}

// XOR drawing makes the same call both show and remove the frame, so the vertex must have the same
// rectangle both times. A rectangle {10, 10, 30, 20} gives the frame {8, 8, 33, 23}; the sums are
// 64-bit so that they cannot overflow.
void GraphView::drawHighlight(const VertexEntry& entry)
{
    if (!entry.view)
        return;
    const Rect r = entry.view->getRect(entry.vertex, this, entry.properties);
    getDrawingTools().penDrawRectangle(viewmath::makeRect(std::int64_t{r.left} - 2, std::int64_t{r.top} - 2,
                                                          std::int64_t{r.right} + 3, std::int64_t{r.bottom} + 3));
}

// Erases by drawing the same figures a second time in XOR mode, so it must run while mouse still
// holds the ends and the target that were drawn, that is, before endNewEdgeMode.
void GraphView::eraseRubberLine()
{
    XorPass pass(getDrawingTools(), rubberLineColor);
    if (mouse.rubberStart != mouse.rubberEnd)
        drawRubberLine();
    // The highlight is on the screen whenever there is a target, whether the line is or not.
    if (mouse.target.vertex)
        drawHighlight(mouse.target);
}

// Toggles the figure that the mouse state describes. It brings the figure back after the screen
// beneath was repainted; called while the figure is still visible, it would remove it.
void GraphView::redrawXorFigures()
{
    if (mouse.rubberBand) {
        XorPass pass(getDrawingTools(), rubberBandColor);
        drawRubberBand();
    } else if (isNewEdgeMode()) {
        eraseRubberLine();  // one XOR pass over the line and the highlight
    }
}

// ---------------------------------------------------------------- mouse

void GraphView::startRubberBand(Point point, bool adds)
{
    getCursorTools().setCrossCursor();
    mouse.rubberBand = true;
    mouse.rubberBandAdds = adds;
    mouse.rubberStart = mouse.rubberEnd = point;
}

void GraphView::startDragging(Point point)
{
    mouse.dragging = true;
    mouse.dragAnchor = point;
}

bool GraphView::onLeftButtonDown(Point point, bool control)
{
    // Declared first and so destroyed last: afterMouseEdit runs after everything else in the
    // handler, on each return path, but not when an exception leaves it.
    const OnNormalExit after([this] { afterMouseEdit(); });
    // In this mode the click point is not used; the edge goes to the target that the last
    // onMouseMove recorded.
    if (isNewEdgeMode())
        return finishNewEdge();
    bool changed = false;
    if (control) {
        // With control held, a press on a selected element takes it out of the selection. Dragging
        // is switched off so that the next move does not carry the remaining elements along.
        if (isSelectedAt(point)) {
            mouse.dragging = false;
            if (const VertexEntry vertex = findVertexAt(point); vertex.vertex)
                changed = deselectVertex(vertex);
            else if (const EdgeEntry edge = findEdgeAt(point); edge.edge)
                changed = deselectEdge(edge);
            if (changed)
                update();
            return changed;
        }
        if (selectAt(point, true, changed)) {
            startDragging(point);
            return true;
        }
        startRubberBand(point, true);
        return changed;
    }
    // Pressing on an element that is already selected leaves the selection as it is, so that
    // several vertices can be dragged together.
    if (isSelectedAt(point)) {
        startDragging(point);
        return false;
    }
    if (selectAt(point, false, changed)) {
        startDragging(point);
        return true;
    }
    startRubberBand(point, false);
    return changed;
}

bool GraphView::onMouseMove(Point point)
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    if (mouse.dragging) {
        const Point delta = viewmath::subtract(point, mouse.dragAnchor);
        // The anchor follows the pointer, so each move applies only the step since the last one:
        // from (10, 10) to (14, 10) and then (20, 12), the deltas are (4, 0) and (6, 2).
        mouse.dragAnchor = point;
        moveSelection(delta.x, delta.y);
        return true;
    }
    if (mouse.rubberBand) {
        getCursorTools().setCrossCursor();
        XorPass pass(getDrawingTools(), rubberBandColor);
        // The first call removes the band at its old corner and the second shows it at the new
        // one; rubberEnd must change between them and nowhere else while the band is visible.
        drawRubberBand();
        mouse.rubberEnd = point;
        drawRubberBand();
        return false;
    }
    if (!isNewEdgeMode())
        return false;
    getCursorTools().setCrossCursor();
    XorPass pass(getDrawingTools(), rubberLineColor);
    // beginNewEdge puts both ends on the same point without drawing, so the first move has no old
    // line to remove. After that only the free end follows the pointer: rubberEnd for an outgoing
    // edge, rubberStart for an incoming one.
    if (mouse.rubberStart != mouse.rubberEnd)
        drawRubberLine();
    (mouse.outgoingEdge ? mouse.rubberEnd : mouse.rubberStart) = point;
    const VertexEntry under = findVertexAt(point);
    // The frame is toggled only when the target changes. From A to B, A's frame is removed and B's
    // drawn; from A to empty space, A's is removed; staying on A draws nothing, as a second pass
    // would erase it.
    if (mouse.target.vertex && mouse.target.vertex != under.vertex)
        drawHighlight(mouse.target);
    if (under.vertex && under.vertex != mouse.target.vertex)
        drawHighlight(under);
    mouse.target = under;
    drawRubberLine();
    return false;
}

bool GraphView::onLeftButtonUp(Point point)
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    if (mouse.dragging) {
        const Point delta = viewmath::subtract(point, mouse.dragAnchor);
        mouse.dragAnchor = point;
        // Cleared before the move, so that an exception from moveSelection does not leave the view
        // dragging.
        mouse.dragging = false;
        moveSelection(delta.x, delta.y);
        return true;
    }
    if (!mouse.rubberBand)
        return false;
    mouse.rubberBand = false;
    const bool adds = mouse.rubberBandAdds;
    mouse.rubberBandAdds = false;
    const Rect band = diagonal(mouse.rubberStart, mouse.rubberEnd);
    {
        // The block ends the pass before selectInRect runs, so the repaint it triggers finds copy
        // mode and the earlier drawing target restored.
        XorPass pass(getDrawingTools(), rubberBandColor);
        getDrawingTools().drawRectangle(band);
    }
    getCursorTools().setArrowCursor();
    bool changed = false;
    const bool found = selectInRect(band, adds, changed);
    return found || changed;
}

// Acts as a button release at the last anchor. A drag ends with the delta (0, 0), so nothing moves
// further, and a rubber band selects what it encloses so far. A new edge in progress is left
// running.
bool GraphView::onMouseLeave()
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    return onLeftButtonUp(mouse.dragAnchor);
}

bool GraphView::onRightButtonDown()
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    if (!isNewEdgeMode())
        return false;
    eraseRubberLine();
    getCursorTools().setArrowCursor();
    // Remembered so that the next isContextMenuAllowed call refuses the menu, because the mode
    // itself is already over by then.
    mouse.cancelled = true;
    endNewEdgeMode();
    return false;
}

void GraphView::beginOutgoingEdge(Vertex* vertex, ActualProperties* viewValues)
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    beginNewEdge(vertex, viewValues, true);
}

void GraphView::beginIncomingEdge(Vertex* vertex, ActualProperties* viewValues)
{
    const OnNormalExit after([this] { afterMouseEdit(); });
    beginNewEdge(vertex, viewValues, false);
}

void GraphView::beginNewEdge(Vertex* vertex, ActualProperties* viewValues, bool outgoing)
{
    // Starting again while another edge is in progress first removes the old line and highlight,
    // which could not be erased once the ends and target below are overwritten.
    if (isNewEdgeMode()) {
        eraseRubberLine();
        endNewEdgeMode();
    }
    getCursorTools().setCrossCursor();
    mouse.outgoingEdge = outgoing;
    mouse.incomingEdge = !outgoing;
    // Both ends start at the vertex's position. The line keeps the direction of the edge: it
    // starts here for an outgoing edge and ends here for an incoming one.
    mouse.rubberStart = {getX(vertex, viewValues), getY(vertex, viewValues)};
    mouse.rubberEnd = mouse.rubberStart;
    mouse.sourceVertex = vertex;
    mouse.sourceValues = viewValues;
    mouse.target = {};
}

// Asking uses up the cancelled flag: after a cancelling right click the first call returns false
// and the next one true, so ask once per click.
bool GraphView::isContextMenuAllowed()
{
    if (mouse.cancelled) {
        mouse.cancelled = false;
        return false;
    }
    return !isNewEdgeMode();
}

// Resets state only; the line, the highlight and the cursor are the caller's job and must be dealt
// with beforehand.
void GraphView::endNewEdgeMode()
{
    mouse.outgoingEdge = mouse.incomingEdge = false;
    mouse.target = {};
    mouse.sourceVertex = nullptr;
    mouse.sourceValues = nullptr;
}

bool GraphView::finishNewEdge()
{
    eraseRubberLine();
    getCursorTools().setArrowCursor();
    // Copied out because endNewEdgeMode clears the fields. Begun at A with B as target, an
    // outgoing edge gives first = A and second = B, an incoming one first = B and second = A.
    Vertex* const targetVertex = mouse.target.vertex;
    Vertex* const first = mouse.outgoingEdge ? mouse.sourceVertex : targetVertex;
    Vertex* const second = mouse.outgoingEdge ? targetVertex : mouse.sourceVertex;
    // The mode ends first, so that a failure below leaves neither a line nor the mode behind.
    endNewEdgeMode();
    // A click away from any vertex just ends the mode, without making an edge.
    if (!targetVertex)
        return false;
    makeNewEdge(first, second);
    update();
    return true;
}

void GraphView::makeNewEdge(Vertex* first, Vertex* second)
{
    // Both checks come before createEdge, so a missing space or graph throws before any edge
    // exists. The exception passes through onLeftButtonDown, whose guard then skips
    // afterMouseEdit.
    if (!space)
        throw std::runtime_error("bx::GraphView error: cannot make an edge without a space");
    if (!graph)
        throw std::runtime_error("bx::GraphView error: cannot make an edge without a graph");
    Edge* edge = space->edgeFactory.createEdge(first, second);
    graph->addEdge(edge);
}

}  // namespace bx
