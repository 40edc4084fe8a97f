// bx::AutomaticFadingVisitor: lowers the Fading of every element reachable from the selection to
// the value of its distance (vertices and edges counted alternately), breadth first.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bx/model/traversal/BreadthFirstQueue.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/graph/Visitor.h"

namespace bx {

class ActualProperties;
class Element;
class Graph;
class GraphView;

// Level L from a start element gives `maximum` when L x inverseDepth >= 1, else
// trunc(maximum x L x inverseDepth); each element keeps its smallest value over all starts, and an
// element already at or below the current level's value is not expanded again. A kind whose view
// schema has no Fading (its position not below the schema's count) is walked through with values
// kept in the visitor only.
class AutomaticFadingVisitor : public Visitor, public BreadthFirstQueue {
public:
    AutomaticFadingVisitor(Graph* graph, GraphView* graphView, const std::vector<Element*>& startElements,
                           std::uint64_t vertexFadingIndex, std::uint64_t edgeFadingIndex, int maximum,
                           float inverseDepth);
    ~AutomaticFadingVisitor() override = default;

    void visitGraph(Graph*) override {}
    void visitEdge(Edge* edge) override;
    void visitVertex(Vertex* vertex) override;
    virtual void run();

private:
    // Lowers the element's Fading (its value object, or the visitor's own value when null) to the
    // current level's value; whether the element is to be expanded.
    bool lowerValue(PropertyTemplate::PrimitiveValue<int>* value, Element* element);
    // Steps to the next level and computes its value.
    void advanceLevel();

    Graph* graph;
    GraphView* graphView;
    const std::vector<Element*>& startElements;
    std::uint64_t vertexFadingIndex;
    std::uint64_t edgeFadingIndex;
    int level = 0;
    int maximum;
    float inverseDepth;
    int currentFading = 0;
    std::unordered_map<Element*, int> shadowFading;  // values of a kind without Fading
};

}  // namespace bx
