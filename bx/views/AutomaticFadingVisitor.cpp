// bx::AutomaticFadingVisitor: breadth-first lowering of Fading values from the start elements.
#include "bx/views/AutomaticFadingVisitor.h"

#include <climits>

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"

namespace bx {

// startElements is kept as a reference, so the caller's vector must outlive this visitor and stay
// unchanged during run().
AutomaticFadingVisitor::AutomaticFadingVisitor(Graph* graph_, GraphView* graphView_,
                                               const std::vector<Element*>& startElements_,
                                               std::uint64_t vertexFadingIndex_, std::uint64_t edgeFadingIndex_,
                                               int maximum_, float inverseDepth_)
    : graph(graph_),
      graphView(graphView_),
      startElements(startElements_),
      vertexFadingIndex(vertexFadingIndex_),
      edgeFadingIndex(edgeFadingIndex_),
      maximum(maximum_),
      inverseDepth(inverseDepth_)
{
    // Start elements of a kind without Fading begin at 0, as the others do.
    for (Element* start : startElements)
        shadowFading.emplace(start, 0);
}

void AutomaticFadingVisitor::advanceLevel()
{
    ++level;
    const float f = static_cast<float>(level) * inverseDepth;
    // With maximum 100 and inverseDepth 0.25, levels 1, 2 and 3 give 25, 50 and 75, and level 4
    // and beyond give 100.
    currentFading = f >= 1.0f ? maximum : truncToInt(static_cast<float>(maximum) * f);
}

void AutomaticFadingVisitor::run()
{
    Element* const marker = levelMarker();
    for (Element* start : startElements) {
        level = 0;
        currentFading = 0;
        // The marker separates levels in the queue. The start itself is visited at level 0 and its
        // neighbours queue up behind the marker.
        push(marker);
        Element* current = start;
        while (current) {
            if (current == marker) {
                current = pop();
                // Nothing behind the marker means the last level added no elements, so this start
                // is finished and no marker is left for the next one.
                if (!current)
                    break;
                advanceLevel();
                // The element just popped is the first of the new level. The marker goes behind
                // the rest of that level and ahead of whatever their visits push.
                push(marker);
            }
            current->accept(*this);
            current = pop();
        }
    }
    clearQueue();
}

bool AutomaticFadingVisitor::lowerValue(IntValue* value, Element* element)
{
    // INT_MAX stands for an element without a Fading object that has not been reached yet, so a
    // first visit normally lowers it.
    int stored = INT_MAX;
    if (value) {
        stored = value->value();
    } else if (const auto found = shadowFading.find(element); found != shadowFading.end()) {
        stored = found->second;
    }
    // Level 0 is exempt because a start may already hold 0 and must still be expanded. At later
    // levels an element is expanded only if its value drops, which is what ends the walk on cyclic
    // graphs.
    if (currentFading >= stored && level != 0)
        return false;
    if (currentFading < stored) {
        if (value)
            value->setValue(currentFading);
        else
            shadowFading[element] = currentFading;
    }
    return true;
}

void AutomaticFadingVisitor::visitVertex(Vertex* vertex)
{
    ActualProperties* values = graphView->getVertexProperties(vertex);
    if (!lowerValue(graphview::intAt(values, vertexFadingIndex, Fading::staticPrototype()), vertex))
        return;
    for (Edge* edge : graph->getIncidentEdges(vertex))
        push(edge);
}

void AutomaticFadingVisitor::visitEdge(Edge* edge)
{
    ActualProperties* values = graphView->getEdgeProperties(edge);
    if (!lowerValue(graphview::intAt(values, edgeFadingIndex, Fading::staticPrototype()), edge))
        return;
    // Both ends are queued, including the vertex the walk came from; lowerValue turns that one
    // away when its value is already low enough.
    push(edge->first());
    push(edge->second());
}

}  // namespace bx
