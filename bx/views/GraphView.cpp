// bx::GraphView: construction, binding and synchronisation, draw order, level accessors and views.
#include "bx/views/GraphView.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <stdexcept>
#include <string>

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/views/EdgeView.h"
#include "bx/views/GraphViewSupport.h"
#include "bx/views/ParallelNumbering.h"
#include "bx/views/VertexView.h"

namespace bx {

using namespace graphview;

GraphView::GraphView(FormalProperties* vertexSchema, FormalProperties* edgeSchema)
{
    vertexViewSchema = vertexSchema;
    edgeViewSchema = edgeSchema;
    // The accessors below read the cached positions, so they are looked up before any entry
    // exists.
    updateViewPropertyIndices();
}

GraphView::~GraphView()
{
    // An exception that left a destructor would end the program.
    try {
        releaseAllEntries();
        releaseView(defaultVertexView);
        releaseView(defaultEdgeView);
    } catch (...) {
        // A failed release ends the clean-up; the members go in any case.
    }
}

// Has to run again when a view schema changes: the accessors use these cached positions and do not
// search the schemas. A position at or beyond the schema's count is taken by viewHas() and
// edgeViewHas() to mean that the view level lacks the property.
void GraphView::updateViewPropertyIndices()
{
    positions.view.x = positionIn(vertexViewSchema, X::staticPrototype());
    positions.view.y = positionIn(vertexViewSchema, Y::staticPrototype());
    positions.view.z = positionIn(vertexViewSchema, Z::staticPrototype());
    positions.view.selected = positionIn(vertexViewSchema, Selected::staticPrototype());
    positions.edgeSelected = positionIn(edgeViewSchema, Selected::staticPrototype());
    positions.edgeParallel = positionIn(edgeViewSchema, _I1::staticPrototype());
    fading.vertexPosition = positionIn(vertexViewSchema, Fading::staticPrototype());
    fading.edgePosition = positionIn(edgeViewSchema, Fading::staticPrototype());
    // Coordinates may now come from another level, so shapes measured earlier no longer hold.
    invalidateShapes();
}

// ---------------------------------------------------------------- binding and synchronisation

void GraphView::releaseAllEntries()
{
    // The views are collected first and released last, when no entry points to them any more, even
    // if a release throws.
    std::vector<View*> views;
    views.reserve(order.VertexSequence.size() + order.EdgeViewMap.size());
    for (const VertexEntry& entry : order.VertexSequence)
        views.push_back(entry.view);
    for (const EdgeEntry& entry : order.EdgeViewMap)
        views.push_back(entry.view);
    // Entries hold plain pointers into the value lists, and the indexes hold positions in the
    // sequences, so all of them are emptied together.
    order.VertexSequence.clear();
    order.vertexValues.clear();
    order.EdgeViewMap.clear();
    order.edgeValues.clear();
    order.VertexViewMap.clear();
    order.edgeIndex.clear();
    selectedVertices.clear();
    selectedEdges.clear();
    releaseViews(views);
}

// Returns to the idle state and drops the pointers to vertices and their values, which would
// dangle once the entries go.
void GraphView::resetMouseState()
{
    mouse.dragging = mouse.rubberBand = mouse.rubberBandAdds = false;
    mouse.outgoingEdge = mouse.incomingEdge = false;
    mouse.target = {};
    mouse.sourceVertex = nullptr;
    mouse.sourceValues = nullptr;
}

void GraphView::setGraph(Graph* newGraph)
{
    // Setting the same graph again does nothing; changes to its members are picked up by
    // syncWithGraph().
    if (newGraph == graph)
        return;
    ScopedLock lock(mutex);
    // Mouse state and entries refer to members of the old graph, so they go before `graph`
    // changes.
    resetMouseState();
    releaseAllEntries();
    invalidateShapes();
    graph = newGraph;
    // The graph-level positions keep their old values here; levelProperty() and
    // edgeLevelProperty() test `graph` before they use them.
    if (!graph)
        return;
    positions.graph.x = positionIn(&graph->graphVertexSchema(), X::staticPrototype());
    positions.graph.y = positionIn(&graph->graphVertexSchema(), Y::staticPrototype());
    positions.graph.z = positionIn(&graph->graphVertexSchema(), Z::staticPrototype());
    positions.graph.selected = positionIn(&graph->graphVertexSchema(), Selected::staticPrototype());
    positions.graphEdgeSelected = positionIn(&graph->graphEdgeSchema(), Selected::staticPrototype());
    order.VertexSequence.reserve(graph->vertexCount());
    for (const auto& member : graph->vertexMembers())
        addVertexEntry(member.member);
    order.EdgeViewMap.reserve(graph->edgeCount());
    // Edges present at binding start with parallel number 0; syncEdges() works out numbers for
    // those that arrive later.
    for (const auto& member : graph->edgeMembers())
        addEdgeEntry(member.member, 0);
    // The values must exist before the selection can be rebuilt from them.
    rebuildVertexSelection();
    rebuildEdgeSelection();
}

void GraphView::addVertexEntry(Vertex* vertex)
{
    auto values = std::make_unique<ActualProperties>(schemaOrEmpty(vertexViewSchema));
    // Comes with a reference added for the caller, which the new entry takes over.
    View* view = getDefaultVertexView();
    auto* vertexView = dynamic_cast<VertexView*>(view);
    // setDefaultVertexView() accepts any View, so the kind is checked here. The reference is given
    // back before the throw, and nothing has been entered yet.
    if (!vertexView) {
        releaseView(view);
        throw std::runtime_error(notAVertexView);
    }
    // The size before push_back is the position the entry is about to get.
    order.VertexViewMap.insert(vertex, order.VertexSequence.size());
    order.VertexSequence.push_back({vertex, values.get(), vertexView});
    // Moving the owner does not move the object it owns, so the plain pointer stored in the entry
    // stays good. Entry and owner must keep the same position in their two lists.
    order.vertexValues.push_back(std::move(values));
}

void GraphView::addEdgeEntry(Edge* edge, int parallelNumber)
{
    auto values = std::make_unique<ActualProperties>(schemaOrEmpty(edgeViewSchema));
    // Edges carry a parallel number only when the edge view schema has the property; otherwise the
    // argument is dropped.
    if (auto* number = intAt(values.get(), positions.edgeParallel, _I1::staticPrototype()))
        number->setValue(parallelNumber);
    View* view = getDefaultEdgeView();
    auto* edgeView = dynamic_cast<EdgeView*>(view);
    // As for vertices, a default view of the wrong kind gives its reference back and leaves the
    // lists as they were.
    if (!edgeView) {
        releaseView(view);
        throw std::runtime_error(notAnEdgeView);
    }
    order.edgeIndex.insert(edge, order.EdgeViewMap.size());
    order.EdgeViewMap.push_back({edge, values.get(), edgeView});
    order.edgeValues.push_back(std::move(values));
}

void GraphView::syncWithGraph()
{
    if (!graph)
        return;
    ScopedLock lock(mutex);
    // Entries are settled first; selection and mouse state are then pruned against them, since
    // they may still point to values that have just been freed.
    syncVertices();
    syncEdges();
    pruneSelection();
    pruneMouseState();
    // The incidence is refreshed before the fading is worked out; with fading off both steps are
    // skipped.
    if (fading.depth != fadingOff) {
        graph->updateIncidence();
        updateFading();
    }
}

// Closes the gaps left by departed vertices, appends the new ones at the end and then releases the
// views of the departed. Survivors keep their values, views and relative order.
void GraphView::syncVertices()
{
    std::vector<View*> leaving;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order.VertexSequence.size(); ++i) {
        if (graph->hasVertex(order.VertexSequence[i].vertex)) {
            // `kept` never passes i, so nothing unread is overwritten. With A B C D and B gone, C
            // moves to 1, D to 2, and kept ends at 3. Until the first gap, elements are assigned
            // to themselves, which leaves the owning pointer intact.
            order.VertexSequence[kept] = order.VertexSequence[i];
            order.vertexValues[kept++] = std::move(order.vertexValues[i]);
            continue;
        }
        leaving.push_back(order.VertexSequence[i].view);
    }
    if (kept != order.VertexSequence.size()) {
        order.VertexSequence.resize(kept);
        order.vertexValues.resize(kept);
        // Positions after a gap have shifted. The search for new vertices below relies on the
        // index, so it is rebuilt first.
        rebuildVertexIndex();
        invalidateShapes();
    }
    // A vertex without a position is new; it goes to the end of the sequence, which is the front
    // of the drawing order.
    for (const auto& member : graph->vertexMembers())
        if (order.VertexViewMap.find(member.member) == PointerIndex::npos) {
            addVertexEntry(member.member);
            invalidateShapes();
        }
    // Last, when no entry refers to these views any longer.
    releaseViews(leaving);
}

// Works like syncVertices(), except that new edges are gathered first so that their parallel
// numbers can be chosen with all of them known.
void GraphView::syncEdges()
{
    std::vector<View*> leaving;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i) {
        if (graph->hasEdge(order.EdgeViewMap[i].edge)) {
            order.EdgeViewMap[kept] = order.EdgeViewMap[i];
            order.edgeValues[kept++] = std::move(order.edgeValues[i]);
            continue;
        }
        leaving.push_back(order.EdgeViewMap[i].view);
    }
    if (kept != order.EdgeViewMap.size()) {
        order.EdgeViewMap.resize(kept);
        order.edgeValues.resize(kept);
        rebuildEdgeIndex();
        invalidateShapes();
    }

    std::vector<Edge*> arriving;
    for (const auto& member : graph->edgeMembers())
        if (order.edgeIndex.find(member.member) == PointerIndex::npos)
            arriving.push_back(member.member);
    if (!arriving.empty()) {
        // Without the parallel property the numbers stay 0 and no numbering is done.
        std::vector<int> numbers(arriving.size(), 0);
        if (edgeViewHas(positions.edgeParallel)) {
            ParallelNumbering numbering(arriving);
            // Numbers held by edges already shown are marked before any is handed out, so the
            // newcomers are numbered around them.
            for (const EdgeEntry& entry : order.EdgeViewMap)
                if (const auto* number = intAt(entry.properties, positions.edgeParallel, _I1::staticPrototype()))
                    numbering.markUsed(entry.edge, number->value());
            for (std::size_t i = 0; i < arriving.size(); ++i)
                numbers[i] = numbering.next(arriving[i]);
        }
        for (std::size_t i = 0; i < arriving.size(); ++i)
            addEdgeEntry(arriving[i], numbers[i]);
        invalidateShapes();
    }
    releaseViews(leaving);
}

void GraphView::pruneMouseState()
{
    // The target goes when its vertex has left; with its source gone, a new edge being drawn is
    // abandoned altogether, target included.
    if (mouse.target.vertex && sequencePosition(mouse.target.vertex) == PointerIndex::npos)
        mouse.target = {};
    if (isNewEdgeMode() && sequencePosition(mouse.sourceVertex) == PointerIndex::npos) {
        mouse.outgoingEdge = mouse.incomingEdge = false;
        mouse.sourceVertex = nullptr;
        mouse.sourceValues = nullptr;
        mouse.target = {};
    }
}

void GraphView::rebuildVertexIndex()
{
    // Cleared rather than patched, because one removal shifts all later positions.
    order.VertexViewMap.clear();
    for (std::size_t i = 0; i < order.VertexSequence.size(); ++i)
        order.VertexViewMap.insert(order.VertexSequence[i].vertex, i);
}

void GraphView::rebuildEdgeIndex()
{
    order.edgeIndex.clear();
    for (std::size_t i = 0; i < order.EdgeViewMap.size(); ++i)
        order.edgeIndex.insert(order.EdgeViewMap[i].edge, i);
}

// ---------------------------------------------------------------- draw order

std::size_t GraphView::sequencePosition(const Vertex* vertex) const
{
    return order.VertexViewMap.find(vertex);
}

std::size_t GraphView::edgePosition(const Edge* edge) const
{
    return order.edgeIndex.find(edge);
}

// Exchanges two places in the draw order and keeps all that is stored by position in step:
// entries, their values, the index and the cached shapes.
void GraphView::swapSequenceEntries(std::size_t a, std::size_t b)
{
    std::swap(order.VertexSequence[a], order.VertexSequence[b]);
    std::swap(order.vertexValues[a], order.vertexValues[b]);
    // The entries have already changed places, so each lookup here names the new occupant of the
    // position.
    order.VertexViewMap.update(order.VertexSequence[a].vertex, a);
    order.VertexViewMap.update(order.VertexSequence[b].vertex, b);
    // The cached shapes are touched only when they match the sequence in length; otherwise they do
    // not describe these positions.
    if (shapes.vertexShapes.size() == order.VertexSequence.size()) {
        std::swap(shapes.vertexShapes[a], shapes.vertexShapes[b]);
        std::swap(shapes.labelsAcross[a], shapes.labelsAcross[b]);
        // The grid knows items by position, and both positions now hold another shape. Marking
        // them has the grid test the two on their own and spares a full build.
        shapes.vertices.markChanged(static_cast<std::uint32_t>(a));
        shapes.vertices.markChanged(static_cast<std::uint32_t>(b));
    }
    shapes.endsCurrent = false;
}

void GraphView::moveForward(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    // The range test also catches npos, so a vertex that is not in the view is ignored, as is one
    // already in front.
    if (order.VertexSequence.size() < 2 || at >= order.VertexSequence.size() || at + 1 == order.VertexSequence.size())
        return;
    swapSequenceEntries(at, at + 1);
}

void GraphView::moveBackward(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    if (order.VertexSequence.size() < 2 || at >= order.VertexSequence.size() || at == 0)
        return;
    swapSequenceEntries(at, at - 1);
}

void GraphView::bringToFront(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    if (order.VertexSequence.size() < 2 || at >= order.VertexSequence.size() || at + 1 == order.VertexSequence.size())
        return;
    // A plain swap, not a shift of those between: bringing A to the front of A B C D gives D B C
    // A, so the former front vertex takes A's old place.
    swapSequenceEntries(at, order.VertexSequence.size() - 1);
}

void GraphView::sendToBack(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    if (order.VertexSequence.size() < 2 || at >= order.VertexSequence.size() || at == 0)
        return;
    // Swaps with the rearmost vertex in the same way: sending C to the back of A B C D gives C B A
    // D.
    swapSequenceEntries(at, 0);
}

// ---------------------------------------------------------------- entries and values

GraphView::VertexEntry GraphView::findVertexEntry(const Vertex* vertex) const
{
    // The result is a copy and does not follow later changes to the sequence; a vertex without an
    // entry gives an empty one.
    const std::size_t at = sequencePosition(vertex);
    return at == PointerIndex::npos ? VertexEntry{} : order.VertexSequence[at];
}

GraphView::EdgeEntry GraphView::findEdgeEntry(const Edge* edge) const
{
    const std::size_t at = edgePosition(edge);
    return at == PointerIndex::npos ? EdgeEntry{} : order.EdgeViewMap[at];
}

// Throws for a vertex without an entry, where endValues() returns null for the same case.
ActualProperties* GraphView::getVertexProperties(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    if (at == PointerIndex::npos)
        throw std::runtime_error(vertexPropertiesNotFound);
    return order.VertexSequence[at].properties;
}

ActualProperties* GraphView::getEdgeProperties(Edge* edge)
{
    const std::size_t at = edgePosition(edge);
    if (at == PointerIndex::npos)
        throw std::runtime_error(edgePropertiesNotFound);
    return order.EdgeViewMap[at].properties;
}

ActualProperties* GraphView::endValues(const Vertex* vertex) const
{
    const std::size_t at = sequencePosition(vertex);
    return at == PointerIndex::npos ? nullptr : order.VertexSequence[at].properties;
}

bool GraphView::viewHas(std::uint64_t position) const
{
    // Covers both a missing schema and a position that positionIn() did not find within it.
    return vertexViewSchema && position < vertexViewSchema->count();
}

bool GraphView::edgeViewHas(std::uint64_t position) const
{
    return edgeViewSchema && position < edgeViewSchema->count();
}

Property* GraphView::levelProperty(Vertex* vertex, ActualProperties* viewValues, std::uint64_t viewPos,
                                   std::uint64_t graphPos) const
{
    // The view level wins: if its schema has the property, the graph's value is not consulted.
    // Null `viewValues` goes straight to the graph level, and null comes back when neither level
    // has the property.
    if (viewValues && viewHas(viewPos))
        return propertyAt(viewValues, viewPos);
    if (graph && graphPos < graph->graphVertexSchema().count())
        return propertyAt(&graph->getVertexProperties(vertex), graphPos);
    return nullptr;
}

Property* GraphView::edgeLevelProperty(Edge* edge, ActualProperties* viewValues, std::uint64_t viewPos,
                                       std::uint64_t graphPos) const
{
    if (viewValues && edgeViewHas(viewPos))
        return propertyAt(viewValues, viewPos);
    if (graph && graphPos < graph->graphEdgeSchema().count())
        return propertyAt(&graph->getEdgeProperties(edge), graphPos);
    return nullptr;
}

Property* GraphView::findXProperty(Vertex* vertex, ActualProperties* viewValues) const
{
    return levelProperty(vertex, viewValues, positions.view.x, positions.graph.x);
}

Property* GraphView::findYProperty(Vertex* vertex, ActualProperties* viewValues) const
{
    return levelProperty(vertex, viewValues, positions.view.y, positions.graph.y);
}

Property* GraphView::findZProperty(Vertex* vertex, ActualProperties* viewValues) const
{
    return levelProperty(vertex, viewValues, positions.view.z, positions.graph.z);
}

// Reads as 0 when the property is missing or the lookup throws a std::exception, so callers cannot
// tell such a vertex from one at 0.
int GraphView::readCoordinate(Vertex* vertex, ActualProperties* viewValues, std::uint64_t viewPos,
                              std::uint64_t graphPos, const IntValue& sample) const
{
    try {
        const auto* value = asInt(levelProperty(vertex, viewValues, viewPos, graphPos), sample);
        return value ? value->value() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

int GraphView::getX(Vertex* vertex, ActualProperties* viewValues)
{
    return readCoordinate(vertex, viewValues, positions.view.x, positions.graph.x, X::staticPrototype());
}

int GraphView::getY(Vertex* vertex, ActualProperties* viewValues)
{
    return readCoordinate(vertex, viewValues, positions.view.y, positions.graph.y, Y::staticPrototype());
}

int GraphView::getZ(Vertex* vertex, ActualProperties* viewValues)
{
    return readCoordinate(vertex, viewValues, positions.view.z, positions.graph.z, Z::staticPrototype());
}

// Hands out the stored value itself, not a copy, so writing to it changes whichever level holds
// the coordinate: this view's values or the graph's own.
IntValue* GraphView::coordinateObject(Vertex* vertex, ActualProperties* viewValues, bool horizontal) const
{
    try {
        if (horizontal)
            return asInt(findXProperty(vertex, viewValues), X::staticPrototype());
        return asInt(findYProperty(vertex, viewValues), Y::staticPrototype());
    } catch (const std::exception&) {
        return nullptr;
    }
}

void GraphView::setX(Vertex* vertex, ActualProperties* viewValues, int value)
{
    // Without a coordinate at either level the call has no effect.
    if (auto* x = coordinateObject(vertex, viewValues, true))
        x->setValue(value);
}

void GraphView::setY(Vertex* vertex, ActualProperties* viewValues, int value)
{
    if (auto* y = coordinateObject(vertex, viewValues, false))
        y->setValue(value);
}

int GraphView::moveX(Vertex* vertex, ActualProperties* viewValues, int delta)
{
    auto* x = coordinateObject(vertex, viewValues, true);
    if (!x)
        return 0;
    // Added in 64 bits, then brought back into range: 2147483000 + 1000 ends at 2147483647 instead
    // of overflowing. The caller gets the value really stored, which may differ from old + delta.
    x->setValue(clampToInt(std::int64_t{x->value()} + delta));
    return x->value();
}

int GraphView::moveY(Vertex* vertex, ActualProperties* viewValues, int delta)
{
    auto* y = coordinateObject(vertex, viewValues, false);
    if (!y)
        return 0;
    y->setValue(clampToInt(std::int64_t{y->value()} + delta));
    return y->value();
}

void GraphView::moveAll(int dx, int dy)
{
    // Clamping works vertex by vertex, so distances between vertices can shrink when some of them
    // reach the end of the int range.
    for (const VertexEntry& entry : order.VertexSequence) {
        moveX(entry.vertex, entry.properties, dx);
        moveY(entry.vertex, entry.properties, dy);
    }
}

bool GraphView::isVertexSelected(Vertex* vertex, ActualProperties* viewValues) const
{
    try {
        const auto* value = asBool(levelProperty(vertex, viewValues, positions.view.selected, positions.graph.selected),
                                   Selected::staticPrototype());
        // A missing property counts as not selected, and so does a lookup that throws.
        return value && value->value();
    } catch (const std::exception&) {
        return false;
    }
}

bool GraphView::isEdgeSelected(Edge* edge, ActualProperties* viewValues) const
{
    try {
        const auto* value =
            asBool(edgeLevelProperty(edge, viewValues, positions.edgeSelected, positions.graphEdgeSelected),
                   Selected::staticPrototype());
        return value && value->value();
    } catch (const std::exception&) {
        return false;
    }
}

// Returns true only when the stored value really changed. The list of selected vertices is not
// touched here, and unlike isVertexSelected() an exception from the lookup passes to the caller.
bool GraphView::setVertexSelected(const VertexEntry& entry, bool selected)
{
    auto* value =
        asBool(levelProperty(entry.vertex, entry.properties, positions.view.selected, positions.graph.selected),
               Selected::staticPrototype());
    if (!value || value->value() == selected)
        return false;
    value->setValue(selected);
    return true;
}

// The same contract for edges: false for a missing property or an unchanged value, and
// selectedEdges is left to the caller.
bool GraphView::setEdgeSelected(const EdgeEntry& entry, bool selected)
{
    auto* value =
        asBool(edgeLevelProperty(entry.edge, entry.properties, positions.edgeSelected, positions.graphEdgeSelected),
               Selected::staticPrototype());
    if (!value || value->value() == selected)
        return false;
    value->setValue(selected);
    return true;
}

// ---------------------------------------------------------------- element and default views

std::string GraphView::graphIdText() const
{
    return graph ? std::to_string(graph->id()) : std::string("none");
}

// The view comes without an added reference, unlike the one from getDefaultVertexView(). A null
// vertex that is not found is reported with id 0.
VertexView* GraphView::getVertexView(Vertex* vertex)
{
    const std::size_t at = sequencePosition(vertex);
    if (at == PointerIndex::npos)
        throw std::runtime_error("Vertex " + std::to_string(vertex ? vertex->id() : 0) + " does not belong to graph " +
                                 graphIdText() + "\n");
    return order.VertexSequence[at].view;
}

void GraphView::setVertexView(Vertex* vertex, View* view)
{
    getVertexView(vertex);  // raises for a non-member
    // Null fails this cast too, so an entry cannot lose its view. Both checks come before any
    // change; after a throw the caller still holds its reference.
    auto* vertexView = dynamic_cast<VertexView*>(view);
    if (!vertexView)
        throw std::runtime_error("bx::GraphView error: setVertexView needs a vertex view");
    VertexEntry& entry = order.VertexSequence[sequencePosition(vertex)];
    View* old = entry.view;
    // No reference is added: the entry takes over the caller's and gives up its old one. Setting
    // the view already in place therefore keeps the count balanced.
    entry.view = vertexView;
    invalidateShapes();
    releaseView(old);
}

EdgeView* GraphView::getEdgeView(Edge* edge)
{
    const std::size_t at = edgePosition(edge);
    if (at == PointerIndex::npos)
        throw std::runtime_error("Edge " + std::to_string(edge ? edge->id() : 0) + " does not belong to graph " +
                                 graphIdText() + "\n");
    return order.EdgeViewMap[at].view;
}

// Follows setVertexView(): membership and kind are checked first, then the entry takes over the
// caller's reference and the old view is released last.
void GraphView::setEdgeView(Edge* edge, View* view)
{
    getEdgeView(edge);  // raises for a non-member
    auto* edgeView = dynamic_cast<EdgeView*>(view);
    if (!edgeView)
        throw std::runtime_error("bx::GraphView error: setEdgeView needs an edge view");
    EdgeEntry& entry = order.EdgeViewMap[edgePosition(edge)];
    View* old = entry.view;
    entry.view = edgeView;
    invalidateShapes();
    releaseView(old);
}

View* GraphView::getDefaultVertexView()
{
    // Made on first use, and again after the default has been set to null. The member keeps one
    // reference of its own; the one added below belongs to the caller.
    if (!defaultVertexView)
        defaultVertexView = makeGraySquareView();
    defaultVertexView->addRef();
    return defaultVertexView;
}

View* GraphView::getDefaultEdgeView()
{
    if (!defaultEdgeView)
        defaultEdgeView = makeGrayEdgeView();
    defaultEdgeView->addRef();
    return defaultEdgeView;
}

// Takes over the caller's reference. Entries already made keep their views; the new default
// applies to those added later, and its kind is checked only then, in addVertexEntry().
void GraphView::setDefaultVertexView(View* view)
{
    View* old = defaultVertexView;
    defaultVertexView = view;
    releaseView(old);
}

void GraphView::setDefaultEdgeView(View* view)
{
    View* old = defaultEdgeView;
    // Replaced before the old one is released, so the member does not point to a released view
    // even if the release throws.
    defaultEdgeView = view;
    releaseView(old);
}

}  // namespace bx
