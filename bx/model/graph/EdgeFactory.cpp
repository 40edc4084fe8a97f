// Edge creation, lookup by id and the edge factory's file sections.
#include "bx/model/graph/EdgeFactory.h"

#include "bx/model/graph/VertexFactory.h"

#include "bx/model/support/XmlPieces.h"

#include <tinyxml.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace bx {

// Makes edges, numbers them by their position in edges_ and owns them. Both creation methods build
// a value set from the shared schema and end in registerEdge(), which checks the number before
// storing, so that lookups can index by id. The writers walk the same vector, so records come out
// in id order. Edges point to their vertices without owning them.
EdgeFactory::EdgeFactory(VertexFactory& vertexFactory, const FormalProperties& edgeSchema)
    : vertexFactory_(&vertexFactory),
      schema_(&edgeSchema)
{
}

EdgeFactory::~EdgeFactory()
{
    clear();
}

Edge* EdgeFactory::createEdge(Vertex* first, Vertex* second)
{
    if (!first || !second)
        throw std::invalid_argument("Cannot create an edge: both of its vertices must be given");
    auto values = std::make_unique<ActualProperties>(*schema_);
    return registerEdge(std::make_unique<Edge>(count(), first, second, std::move(values)));
}

Edge* EdgeFactory::createEdgeWithNewVertices()
{
    // Built before the vertices, so an exception here leaves the vertex factory unchanged.
    auto values = std::make_unique<ActualProperties>(*schema_);
    const std::uint64_t id = count();
    Vertex* madeFirst = vertexFactory_->createVertex();
    Vertex* madeSecond = vertexFactory_->createVertex();
    return registerEdge(std::make_unique<Edge>(id, madeSecond, madeFirst, std::move(values)));
}

Edge* EdgeFactory::registerEdge(std::unique_ptr<Edge> edge)
{
    // The id doubles as the index: with three edges stored, id 3 is accepted and 2 or 4 throws
    // before the vector changes.
    if (!edge || edge->id() != count())
        throw std::logic_error("Cannot register edge: its id must be the edge count " + std::to_string(count()));
    edges_.push_back(std::move(edge));
    return edges_.back().get();
}

void EdgeFactory::clear()
{
    // Edge pointers handed out earlier dangle from here on, and the next edge gets id 0 again.
    edges_.clear();
}

Edge* EdgeFactory::getEdge(std::uint64_t id) const
{
    return id < count() ? edges_[id].get() : nullptr;
}

Edge& EdgeFactory::edgeAt(std::uint64_t id) const
{
    if (id >= count())
        throw std::runtime_error("Edge id " + std::to_string(id) + " does not exist (the space has " +
                                 std::to_string(count()) + " edges)");
    return *edges_[id];
}

void EdgeFactory::writeText(std::ostream& out) const
{
    out << count();
    for (const auto& edge : edges_) {
        out << '\n';
        edge->writeText(out);
    }
}

void EdgeFactory::writeXml(XmlPieces& out) const
{
    TiXmlElement element("EdgeFactory");
    element.SetAttribute("Count", xmlNumber(count()));
    out.open(element);
    for (const auto& edge : edges_)
        out.addBuilt([&](TiXmlElement& parent) { edge->writeXml(parent); });
    out.close();
}

}  // namespace bx
