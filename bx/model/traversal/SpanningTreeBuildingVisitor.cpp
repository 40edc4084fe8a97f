// Breadth-first spanning trees.
#include "bx/model/traversal/SpanningTreeBuildingVisitor.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/SpanningTree.h"

#include <stdexcept>

namespace bx {

namespace {

// Builds a spanning tree breadth first from a start vertex. run() prepares the queue, incidence
// lists and marks, then dispatches through accept() to visitVertex, which does the work. The queue
// carries each neighbour followed by the edge that led to it, with level markers standing alone
// between such pairs.
Graph& treeGraph(Graph* graph, Vertex* start, SpanningTree* tree)
{
    if (!graph || !start || !tree)
        throw std::invalid_argument(
            "bx::SpanningTreeBuildingVisitor error: a graph, a start vertex and a tree are needed");
    return *graph;
}

}  // namespace

SpanningTreeBuildingVisitor::SpanningTreeBuildingVisitor(Graph* graph, Vertex* start, std::uint64_t visitedIndex,
                                                         SpanningTree* tree)
    : graph_(graph),
      start_(start),
      ownMarks_(std::in_place, treeGraph(graph, start, tree), visitedIndex),
      marks_(&*ownMarks_),
      tree_(tree)
{
    VisitedMarks::requireFlag(*graph, visitedIndex,
                              "bx::SpanningTreeBuildingVisitor error: cannot find bx::Visited vertex property at "
                              "graph-level");
}

SpanningTreeBuildingVisitor::SpanningTreeBuildingVisitor(Graph* graph, Vertex* start, VisitedMarks& marks,
                                                         SpanningTree* tree)
    : graph_(&treeGraph(graph, start, tree)),
      start_(start),
      marks_(&marks),
      tree_(tree)
{
}

void BreadthFirstSpanningTreeBuildingVisitor::run()
{
    // A run that ended in an exception skipped the final clearQueue and may have left entries
    // behind.
    clearQueue();
    graph_->updateIncidence();
    marks_->clearAll();
    start_->accept(*this);
    clearQueue();
}

void BreadthFirstSpanningTreeBuildingVisitor::pushNeighbours(const Graph::VertexInfo& info, Vertex* vertex)
{
    for (Edge* edge : info.incidentEdges) {
        if (Vertex* neighbour = otherEnd(edge, vertex)) {
            // The vertex goes first and its edge second, because visitVertex pops them in that
            // order; swapping them would break its casts.
            push(neighbour);
            push(edge);
        }
    }
}

void BreadthFirstSpanningTreeBuildingVisitor::visitVertex(Vertex* start)
{
    const Graph::VertexInfo& startInfo = marks_->infoOf(start);
    if (!marks_->isVisited(startInfo, start)) {
        marks_->setVisited(startInfo, start);
        pushNeighbours(startInfo, start);
        push(levelMarker());
    }
    while (Element* entry = pop()) {
        if (entry == levelMarker()) {
            // Requeued only while other entries remain; otherwise the marker would circulate for
            // ever.
            if (!queueEmpty())
                push(levelMarker());
            continue;
        }
        auto* vertex = static_cast<Vertex*>(entry);
        auto* edge = static_cast<Edge*>(pop());
        const Graph::VertexInfo& info = marks_->infoOf(vertex);
        // Vertices are marked when popped, not when pushed, so one may be queued several times and
        // only its first edge counts. For edges a-b, a-c and b-c from a, the tree takes a-b and
        // a-c; c comes up again through b-c and is dropped.
        if (marks_->isVisited(info, vertex))
            continue;
        marks_->setVisited(info, vertex);
        tree_->addEdge(edge);
        pushNeighbours(info, vertex);
    }
    // A start vertex without neighbours brings no edge, so it is added by itself.
    if (tree_->vertexCount() == 0)
        tree_->addVertex(start);
}

}  // namespace bx
