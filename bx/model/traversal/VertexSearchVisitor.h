// Vertex searches: depth-first and breadth-first, with a predicate and a limit on the matches.
#pragma once

#include "bx/model/traversal/BreadthFirstQueue.h"
#include "bx/model/graph/Visitor.h"
#include "bx/model/traversal/VisitedMarks.h"

#include <cstdint>
#include <functional>
#include <list>

namespace bx {

class Edge;

// True for a matching vertex of the graph being searched.
using VertexPredicate = std::function<bool(Vertex*, Graph*)>;

// A search from a start vertex that follows edges in either direction (never along a loop) and
// marks vertices through the graph-level visited flag at `visitedIndex`. Iterate with first(),
// then next() until null. The searches keep their own stack or queue.
class VertexSearchVisitor : public Visitor {
public:
    // std::runtime_error "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property
    // at graph-level" unless the graph-vertex schema holds a bx::Visited (or bx::_V1) at
    // `visitedIndex`. `limit` 0 means no limit.
    VertexSearchVisitor(Graph* graph, Vertex* start, std::uint64_t visitedIndex, VertexPredicate predicate,
                        std::uint64_t limit);

    void visitGraph(Graph*) override {}

    // Forgets the matches and clears the visited flag of every member.
    virtual void reset();
    // Runs the search from the start vertex.
    virtual void search() = 0;
    // The first match; searches once when nothing was searched yet. Null when there is none.
    virtual Vertex* first();
    // The match after the cursor, or null at the end.
    virtual Vertex* next();
    // Moves the cursor on and returns the match there, or null at the end.
    virtual Vertex* advance();

    const std::list<Vertex*>& found() const { return found_; }
    std::uint64_t matchCount() const { return matchCount_; }
    bool done() const { return done_; }

protected:
    // Marks the vertex and records it when it matches; false when the limit is reached.
    bool reach(const Graph::VertexInfo& info, Vertex* vertex);

    Graph* graph_;
    Vertex* start_;
    VisitedMarks marks_;
    VertexPredicate predicate_;
    std::uint64_t limit_;
    std::list<Vertex*> found_;
    std::list<Vertex*>::iterator cursor_;
    bool done_ = false;
    std::uint64_t matchCount_ = 0;
};

// Pre-order, deepest first along the incidence lists (in edge-id order).
class DepthFirstVertexSearchVisitor : public VertexSearchVisitor {
public:
    using VertexSearchVisitor::VertexSearchVisitor;

    // Visits both ends of the edge (the graph's visitEndpoints).
    void visitEdge(Edge* edge) override;
    // Searches depth-first from the vertex unless it is visited or the search is done.
    void visitVertex(Vertex* vertex) override;
    void search() override;
};

// Level by level; firstMatchLevel() is the distance in edges (either direction) of the first
// match from the start, or -1 when nothing matched.
class BreadthFirstVertexSearchVisitor : public VertexSearchVisitor, public BreadthFirstQueue {
public:
    using VertexSearchVisitor::VertexSearchVisitor;

    void visitEdge(Edge*) override {}
    // Runs the whole search from the vertex.
    void visitVertex(Vertex* vertex) override;
    void search() override;

    int firstMatchLevel() const { return firstMatchLevel_; }

private:
    int firstMatchLevel_ = -1;
};

}  // namespace bx
