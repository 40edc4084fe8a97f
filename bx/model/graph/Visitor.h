// bx::Visitor: the call-back interface through which elements are traversed.
#pragma once

namespace bx {

class Graph;
class Edge;
class Vertex;

// An element calls back the visit that matches its kind (Element::accept). Traversals walk on
// through the graph's neighbour and incidence operations.
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void visitGraph(Graph* graph) = 0;
    virtual void visitEdge(Edge* edge) = 0;
    virtual void visitVertex(Vertex* vertex) = 0;
};

}  // namespace bx
