// Component discovery, depth first on an explicit stack.
#include "bx/model/traversal/ComponentDiscoveringVisitor.h"

#include "bx/model/graph/Component.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Graph.h"

#include <stdexcept>
#include <vector>

namespace bx {

namespace {

// Walks a graph depth first from one vertex and puts what it reaches into a component. Both
// constructors check their pointers through discoveredGraph while members are still being
// initialised, and leave marks_ pointing at the visitor's own marks or at shared ones, so
// visitVertex treats both alike. Neither the marks nor the incidence lists are refreshed here: the
// caller does both before visitVertex.
Graph& discoveredGraph(Graph* graph, Component* component)
{
    if (!graph || !component)
        throw std::invalid_argument("bx::ComponentDiscoveringVisitor error: a graph and a component are needed");
    return *graph;
}

}  // namespace

ComponentDiscoveringVisitor::ComponentDiscoveringVisitor(Graph* graph, std::uint64_t visitedIndex, Component* component)
    : graph_(graph),
      ownMarks_(std::in_place, discoveredGraph(graph, component), visitedIndex),
      marks_(&*ownMarks_),
      component_(component)
{
    // VisitedMarks accepts an index that holds no flag, so this check reports it at construction
    // instead of at the first mark.
    VisitedMarks::requireFlag(*graph, visitedIndex,
                              "bx::ComponentDiscoveringVisitor error: cannot find bx::Visited vertex property at "
                              "graph-level");
}

ComponentDiscoveringVisitor::ComponentDiscoveringVisitor(Graph* graph, VisitedMarks& marks, Component* component)
    : graph_(&discoveredGraph(graph, component)),
      marks_(&marks),
      component_(component)
{
}

void ComponentDiscoveringVisitor::enter(const Graph::VertexInfo& info, Vertex* vertex)
{
    component_->addVertex(vertex);
    marks_->setVisited(info, vertex);
}

void ComponentDiscoveringVisitor::visitVertex(Vertex* vertex)
{
    const Graph::VertexInfo& startInfo = marks_->infoOf(vertex);
    if (marks_->isVisited(startInfo, vertex))
        return;
    struct Frame {
        Vertex* vertex;
        const std::vector<Edge*>* edges;
        std::size_t next;
    };
    // Marked before its edges are followed, so a cycle leading back here finds the vertex already
    // visited.
    enter(startInfo, vertex);
    std::vector<Frame> stack{{vertex, &startInfo.incidentEdges, 0}};
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next == top.edges->size()) {
            stack.pop_back();
            continue;
        }
        Edge* edge = (*top.edges)[top.next++];
        // Added before the neighbour is looked at, so loops and edges to visited vertices join the
        // component too.
        if (!component_->hasEdge(edge))  // reached again from its other end
            component_->addEdge(edge);
        Vertex* neighbour = otherEnd(edge, top.vertex);
        if (!neighbour)
            continue;
        const Graph::VertexInfo& info = marks_->infoOf(neighbour);
        if (marks_->isVisited(info, neighbour))
            continue;
        enter(info, neighbour);
        // The push can move the frames, so `top` must not be used after it; its `next` was already
        // advanced above.
        stack.push_back({neighbour, &info.incidentEdges, 0});
    }
}

}  // namespace bx
