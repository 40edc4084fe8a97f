// bx::VisitedMarks: where a traversal keeps the marks of the vertices it has reached.
#pragma once

#include "bx/model/graph/Graph.h"

#include <cstdint>
#include <typeinfo>
#include <unordered_set>

namespace bx {

// Either the graph-level visited flag of each member (a bx::Visited or bx::_V1 at a fixed
// position of its graph-vertex values), or a set of marks of the traversal's own for schemas
// that have no flag. Both kinds raise "Vertex properties not found" for a non-member.
class Visited;

class VisitedMarks {
public:
    // Uses the flags at `visitedIndex`; the caller has checked the position (holdsFlag).
    VisitedMarks(Graph& graph, std::uint64_t visitedIndex);
    // Keeps marks of its own; the members' values are not touched.
    explicit VisitedMarks(Graph& graph);
    // The flags when the schema has a bx::_V1 or bx::Visited, else marks of its own.
    static VisitedMarks forGraph(Graph& graph);

    bool isVisited(const Vertex* vertex) const { return isVisited(infoOf(vertex), vertex); }
    void setVisited(const Vertex* vertex) { setVisited(infoOf(vertex), vertex); }

    // The member's entry, for traversals that test a vertex and then walk its edges;
    // "Vertex properties not found" for a non-member.
    const Graph::VertexInfo& infoOf(const Vertex* vertex) const;
    bool isVisited(const Graph::VertexInfo& info, const Vertex* vertex) const;
    void setVisited(const Graph::VertexInfo& info, const Vertex* vertex);
    // Clears the mark of every member vertex.
    void clearAll();
    bool usesFlags() const { return usesFlags_; }

    // Whether the schema entry at `position` exists and is a bx::Visited (or derived from it).
    static bool holdsFlag(const FormalProperties& schema, std::uint64_t position);
    // std::runtime_error(message) unless holdsFlag(graph's graph-vertex schema, position).
    static void requireFlag(const Graph& graph, std::uint64_t position, const char* message);

private:
    // The flag among the member's values; checked by class, since values are built from the
    // schema whose entry was checked.
    Visited& flagOf(const Graph::VertexInfo& info) const;

    Graph* graph_;
    std::uint64_t visitedIndex_ = 0;
    bool usesFlags_;
    const std::type_info* flagType_ = nullptr;
    std::unordered_set<const Vertex*> marks_;
};

// The end of `edge` that is not `vertex`, or null for a loop. Ends are compared as objects,
// which within one space is the same as comparing their ids.
Vertex* otherEnd(const Edge* edge, const Vertex* vertex);

}  // namespace bx
