// Depth-first and breadth-first vertex searches on explicit stacks and queues.
#include "bx/model/traversal/VertexSearchVisitor.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"

#include <stdexcept>
#include <vector>

namespace bx {

namespace {

// Searches a graph from a start vertex for those matching a predicate, and lets the caller iterate
// over the matches. first() resets the state and runs search() when nothing is held; next() then
// moves a cursor through the stored list without searching again. Both kinds of search pass each
// new vertex through reach(), which marks it, tests it and signals when the limit stops the
// search. done_ separates a finished search without matches from one not yet run.
Graph& searchedGraph(Graph* graph, Vertex* start, const VertexPredicate& predicate)
{
    if (!graph || !start || !predicate)
        throw std::invalid_argument(
            "bx::VertexSearchVisitor error: a graph, a start vertex and a predicate are needed");
    return *graph;
}

}  // namespace

// marks_ is declared before predicate_, so searchedGraph tests `predicate` before it is moved
// from. Reversing the members would make that test see a moved-from function.
VertexSearchVisitor::VertexSearchVisitor(Graph* graph, Vertex* start, std::uint64_t visitedIndex,
                                         VertexPredicate predicate, std::uint64_t limit)
    : graph_(graph),
      start_(start),
      marks_(searchedGraph(graph, start, predicate), visitedIndex),
      predicate_(std::move(predicate)),
      limit_(limit),
      cursor_(found_.begin())
{
    VisitedMarks::requireFlag(*graph, visitedIndex,
                              "bx::VertexSearchVisitor error: cannot find bx::Visited vertex property at graph-level");
}

void VertexSearchVisitor::reset()
{
    found_.clear();
    done_ = false;
    cursor_ = found_.begin();
    marks_.clearAll();
}

Vertex* VertexSearchVisitor::first()
{
    if (!found_.empty()) {
        cursor_ = found_.begin();
        return *cursor_;
    }
    // A finished search that found nothing is not repeated until reset().
    if (done_)
        return nullptr;
    // reset() leaves the count alone, and an old count would make the limit strike at the wrong
    // match.
    matchCount_ = 0;
    reset();
    search();
    cursor_ = found_.begin();
    return found_.empty() ? nullptr : *cursor_;
}

Vertex* VertexSearchVisitor::next()
{
    // Before any search has finished, next() acts as first(), so a loop may start with either.
    if (!done_)
        return first();
    if (found_.empty())
        return nullptr;
    return cursor_ != found_.end() ? advance() : nullptr;
}

Vertex* VertexSearchVisitor::advance()
{
    if (cursor_ != found_.end())
        ++cursor_;
    return cursor_ == found_.end() ? nullptr : *cursor_;
}

bool VertexSearchVisitor::reach(const Graph::VertexInfo& info, Vertex* vertex)
{
    marks_.setVisited(info, vertex);
    if (!predicate_(vertex, graph_))
        return true;
    found_.push_back(vertex);
    ++matchCount_;
    // With limit 2 the first match gives count 1 and goes on, the second gives 2 and stops. Limit
    // 0 never stops, as the count is at least 1 here.
    return matchCount_ != limit_;
}

void DepthFirstVertexSearchVisitor::visitEdge(Edge* edge)
{
    // If the search from one end reaches the other, the second visit returns at once because that
    // vertex is marked.
    graph_->visitEndpoints(*this, edge);
}

void DepthFirstVertexSearchVisitor::visitVertex(Vertex* vertex)
{
    if (done_)
        return;
    const Graph::VertexInfo& startInfo = marks_.infoOf(vertex);
    if (marks_.isVisited(startInfo, vertex))
        return;
    struct Frame {
        Vertex* vertex;
        const std::vector<Edge*>* edges;
        std::size_t next;
    };
    if (!reach(startInfo, vertex)) {
        done_ = true;
        return;
    }
    std::vector<Frame> stack{{vertex, &startInfo.incidentEdges, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.edges->size()) {
            stack.pop_back();
            continue;
        }
        Vertex* neighbour = otherEnd((*top.edges)[top.next++], top.vertex);
        if (!neighbour)
            continue;
        const Graph::VertexInfo& info = marks_.infoOf(neighbour);
        if (marks_.isVisited(info, neighbour))
            continue;
        if (!reach(info, neighbour)) {
            done_ = true;
            return;
        }
        // `top` may dangle after this push, which is why its `next` was advanced when the edge was
        // read.
        stack.push_back({neighbour, &info.incidentEdges, 0});
    }
}

void DepthFirstVertexSearchVisitor::search()
{
    // visitVertex returns at once while done_ is set. Marks and earlier matches are not cleared
    // here; first() does that through reset().
    done_ = false;
    graph_->updateIncidence();
    start_->accept(*this);
    done_ = true;
}

void BreadthFirstVertexSearchVisitor::visitVertex(Vertex* start)
{
    firstMatchLevel_ = -1;
    matchCount_ = 0;
    int level = 0;
    Element* current = start;
    for (;;) {
        if (current == levelMarker()) {
            // When a marker reaches the front, the queue holds just the next level, so a new
            // marker at the back closes it. The start is level 0 and its neighbours, queued before
            // the first marker, are level 1. Nothing behind the marker means the search is over.
            current = pop();
            if (!current)
                return;
            ++level;
            push(levelMarker());
        }
        auto* vertex = static_cast<Vertex*>(current);
        const Graph::VertexInfo& info = marks_.infoOf(vertex);
        if (!marks_.isVisited(info, vertex)) {
            // Taken before reach() so that only the first match sets the level. With limit 1 that
            // match also ends the search, so the early return has to record it too.
            const bool hadMatches = !found_.empty();
            if (!reach(info, vertex)) {
                if (!hadMatches)
                    firstMatchLevel_ = level;
                return;
            }
            if (!hadMatches && !found_.empty())
                firstMatchLevel_ = level;
            for (Edge* edge : info.incidentEdges)
                if (Vertex* neighbour = otherEnd(edge, vertex))
                    push(neighbour);
            if (vertex == start) {
                ++level;
                push(levelMarker());
            }
        }
        current = pop();
        if (!current)
            return;
    }
}

void BreadthFirstVertexSearchVisitor::search()
{
    done_ = false;
    clearQueue();
    graph_->updateIncidence();
    start_->accept(*this);
    // Stopping at the limit leaves unvisited entries in the queue.
    clearQueue();
    done_ = true;
}

}  // namespace bx
