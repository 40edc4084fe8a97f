// Subgraphs: membership with values borrowed from the parent.
#include "bx/model/graph/Subgraph.h"

#include "bx/model/graph/Component.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/SpanningTree.h"

#include <stdexcept>
#include <string>

namespace bx {

// Builds graphs whose entries point to the parent's values and own none, so a member's values must
// stay alive in the parent while the subgraph uses them. Each addition looks the values up in the
// parent first.
Subgraph::Subgraph(Graph& parent)
    : Graph(parent.id(), nullptr, nullptr, parent.graphVertexSchema(), parent.graphEdgeSchema()),
      parent_(&parent)
{
}

Subgraph::~Subgraph() = default;
InducedSubgraph::~InducedSubgraph() = default;
SpanningTree::~SpanningTree() = default;
Component::~Component() = default;

void Subgraph::addVertex(Vertex* vertex)
{
    if (!vertex)
        throw std::invalid_argument("Cannot add a vertex to a subgraph: no vertex given");
    if (hasVertex(vertex))
        return;
    insertVertex(vertex, &parent_->getVertexProperties(vertex), nullptr);
}

void Subgraph::addEdge(Edge* edge)
{
    if (!edge)
        throw std::invalid_argument("Cannot add an edge to a subgraph: no edge given");
    ActualProperties* values = parent_->findEdgeProperties(edge);
    // Check before changing anything; the messages are those the lookups in order would give.
    if (!values) {
        // Called for their exceptions: a missing end is reported before the missing edge. With
        // both ends present the last call throws, so values is not null below.
        parent_->getVertexProperties(edge->first());
        parent_->getVertexProperties(edge->second());
        parent_->getEdgeProperties(edge);
    }
    // Marked only after the checks, so a rejected edge leaves the subgraph unchanged.
    markIncidenceDirty();
    addVertex(edge->first());
    addVertex(edge->second());
    if (!hasEdge(edge))
        insertEdge(edge, values, nullptr);
}

}  // namespace bx
