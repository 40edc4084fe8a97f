// bx::Subgraph and bx::InducedSubgraph: graphs over a subset of a parent graph's members.
#pragma once

#include "bx/model/graph/Graph.h"

namespace bx {

// A subgraph shares its parent's member values: it borrows them and never makes or deletes
// any. It has the parent's id and schemas, no vertex-level or graph-level values, and its own
// incident-edge lists. Subgraphs are made by the graph algorithms, never registered with a
// factory and never written to a file. Removal works as in bx::Graph and deletes no value,
// since none is owned.
class Subgraph : public Graph {
public:
    explicit Subgraph(Graph& parent);
    ~Subgraph() override;

    // Makes the vertex a member with the parent's graph-vertex values; "Vertex properties not
    // found" when it is not a member of the parent.
    void addVertex(Vertex* vertex) override;
    // Adds both ends, then the edge with the parent's graph-edge values; "Edge properties not
    // found" when it is not a member of the parent.
    void addEdge(Edge* edge) override;

    Graph& parent() const { return *parent_; }

private:
    Graph* parent_;
};

// A subgraph that holds every edge of the parent between its vertices.
class InducedSubgraph : public Subgraph {
public:
    using Subgraph::Subgraph;
    ~InducedSubgraph() override;
};

}  // namespace bx
