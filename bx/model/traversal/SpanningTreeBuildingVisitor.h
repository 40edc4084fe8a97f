// Spanning-tree builders: bx::SpanningTreeBuildingVisitor and its breadth-first kind.
#pragma once

#include "bx/model/traversal/BreadthFirstQueue.h"
#include "bx/model/graph/Visitor.h"
#include "bx/model/traversal/VisitedMarks.h"

#include <cstdint>
#include <optional>

namespace bx {

class SpanningTree;

// Fills a spanning tree of the component of a start vertex.
class SpanningTreeBuildingVisitor : public Visitor {
public:
    // Marks through the graph-level flag at `visitedIndex`; std::runtime_error
    // "bx::SpanningTreeBuildingVisitor error: cannot find bx::Visited vertex property at
    // graph-level" unless the graph-vertex schema holds a bx::Visited (or bx::_V1) there.
    SpanningTreeBuildingVisitor(Graph* graph, Vertex* start, std::uint64_t visitedIndex, SpanningTree* tree);
    // Marks through `marks`, which outlives the visitor.
    SpanningTreeBuildingVisitor(Graph* graph, Vertex* start, VisitedMarks& marks, SpanningTree* tree);

    void visitGraph(Graph*) override {}
    void visitEdge(Edge*) override {}

protected:
    Graph* graph_;
    Vertex* start_;
    std::optional<VisitedMarks> ownMarks_;
    VisitedMarks* marks_;
    SpanningTree* tree_;
};

// Each vertex joins the tree through the first edge by which the breadth-first order, along the
// incidence lists in edge-id order and in either direction, reached it.
class BreadthFirstSpanningTreeBuildingVisitor : public SpanningTreeBuildingVisitor, public BreadthFirstQueue {
public:
    using SpanningTreeBuildingVisitor::SpanningTreeBuildingVisitor;

    // Clears every mark and builds the tree from the start vertex (a nested graph as start
    // gives an empty tree: it is visited as a graph).
    virtual void run();
    void visitVertex(Vertex* vertex) override;

private:
    // Pushes (other end, edge) for every incident edge of the vertex that leads somewhere.
    void pushNeighbours(const Graph::VertexInfo& info, Vertex* vertex);
};

}  // namespace bx
