// bx::ComponentDiscoveringVisitor: fills a component with everything reachable from a vertex.
#pragma once

#include "bx/model/graph/Visitor.h"
#include "bx/model/traversal/VisitedMarks.h"

#include <cstdint>
#include <optional>

namespace bx {

class Component;

// visitVertex(v) adds to the component every vertex reachable from v through incident edges in
// either direction and every incident edge of those vertices, marking the vertices visited. The
// caller clears the marks first. The traversal keeps its own stack.
class ComponentDiscoveringVisitor : public Visitor {
public:
    // Marks through the graph-level flag at `visitedIndex`; std::runtime_error
    // "bx::ComponentDiscoveringVisitor error: cannot find bx::Visited vertex property at
    // graph-level" unless the graph-vertex schema holds a bx::Visited (or bx::_V1) there.
    ComponentDiscoveringVisitor(Graph* graph, std::uint64_t visitedIndex, Component* component);
    // Marks through `marks`, which outlives the visitor and may be shared by several of them.
    ComponentDiscoveringVisitor(Graph* graph, VisitedMarks& marks, Component* component);

    void visitGraph(Graph*) override {}
    void visitEdge(Edge*) override {}
    void visitVertex(Vertex* vertex) override;

private:
    // Adds the vertex to the component and marks it.
    void enter(const Graph::VertexInfo& info, Vertex* vertex);

    Graph* graph_;
    std::optional<VisitedMarks> ownMarks_;
    VisitedMarks* marks_;
    Component* component_;
};

}  // namespace bx
