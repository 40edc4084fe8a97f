// Graph creation and the graph factory's file sections.
#include "bx/model/graph/GraphFactory.h"

#include "bx/model/graph/VertexFactory.h"

#include "bx/model/support/XmlPieces.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

// Creates graphs and lists them in creation order, with a map for lookup by id. Each new graph is
// handed to the vertex factory, which owns it and whose count supplies the id, so graphs and plain
// vertices share one number sequence. The writers follow the creation order.
GraphFactory::GraphFactory(VertexFactory& vertexFactory, const FormalProperties& graphSchema,
                           const FormalProperties& graphVertexSchema, const FormalProperties& graphEdgeSchema)
    : vertexFactory_(&vertexFactory),
      graphSchema_(&graphSchema),
      graphVertexSchema_(&graphVertexSchema),
      graphEdgeSchema_(&graphEdgeSchema)
{
}

GraphFactory::~GraphFactory() = default;

Graph* GraphFactory::createGraph()
{
    auto graph = std::make_unique<Graph>(
        vertexFactory_->count(), std::make_unique<ActualProperties>(vertexFactory_->vertexSchema()),
        std::make_unique<ActualProperties>(*graphSchema_), *graphVertexSchema_, *graphEdgeSchema_);
    Graph* made = graph.get();
    // Room is made before the graph is registered, so that push_back() cannot fail on growth once
    // the vertex factory holds the graph.
    graphs_.reserve(graphs_.size() + 1);
    byId_.reserve(byId_.size() + 1);
    vertexFactory_->registerVertex(std::move(graph));
    graphs_.push_back(made);
    byId_.emplace(made->id(), made);
    return made;
}

Graph* GraphFactory::findGraph(std::uint64_t id) const
{
    // Ids have gaps here: in a space with four plain vertices the first graph has id 4, so the
    // list position cannot serve as the key.
    const auto found = byId_.find(id);
    return found == byId_.end() ? nullptr : found->second;
}

void GraphFactory::clear()
{
    // Drops pointers without following them or deleting a graph.
    graphs_.clear();
    byId_.clear();
}

void GraphFactory::writeText(std::ostream& out) const
{
    out << graphs_.size();
    for (const Graph* graph : graphs_) {
        out << '\n';
        graph->writeGraphText(out);
    }
}

void GraphFactory::writeXml(XmlPieces& out) const
{
    TiXmlElement element("GraphFactory");
    element.SetAttribute("Count", xmlNumber(graphs_.size()));
    out.open(element);
    for (const Graph* graph : graphs_)
        graph->writeGraphXml(out);
    out.close();
}

}  // namespace bx
