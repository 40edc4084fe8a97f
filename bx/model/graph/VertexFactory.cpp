// Vertex creation, lookup by id and the vertex factory's file sections.
#include "bx/model/graph/VertexFactory.h"

#include "bx/model/support/XmlPieces.h"

#include <tinyxml.h>

#include <ostream>
#include <stdexcept>
#include <string>

namespace bx {

VertexFactory::VertexFactory(const FormalProperties& vertexSchema) : schema_(&vertexSchema) {}

VertexFactory::~VertexFactory()
{
    // Goes through clear() because the vector's own destructor promises no order of destruction.
    clear();
}

Vertex* VertexFactory::createVertex()
{
    auto values = std::make_unique<ActualProperties>(*schema_);
    // The id is the count before the append, so the first vertex gets 0 and an id equals its index
    // in vertices_.
    return registerVertex(std::make_unique<Vertex>(count(), std::move(values)));
}

Vertex* VertexFactory::registerVertex(std::unique_ptr<Vertex> vertex)
{
    // Keeps id equal to index, which getVertex and vertexAt rely on: with 3 vertices only id 3
    // passes. On a throw the rejected vertex is deleted along with the parameter.
    if (!vertex || vertex->id() != count())
        throw std::logic_error("Cannot register vertex: its id must be the vertex count " + std::to_string(count()));
    vertices_.push_back(std::move(vertex));
    // The pointer survives later growth of the vector, which moves the owning pointers and not the
    // vertices; it dangles after clear().
    return vertices_.back().get();
}

void VertexFactory::clear()
{
    // Newest first; no element's destructor looks at another element.
    while (!vertices_.empty())
        vertices_.pop_back();
}

Vertex* VertexFactory::getVertex(std::uint64_t id) const
{
    return id < count() ? vertices_[id].get() : nullptr;
}

Vertex& VertexFactory::vertexAt(std::uint64_t id) const
{
    if (id >= count())
        throw std::runtime_error("Vertex id " + std::to_string(id) + " does not exist (the space has " +
                                 std::to_string(count()) + " vertices)");
    return *vertices_[id];
}

void VertexFactory::writeText(std::ostream& out) const
{
    out << count();
    for (const auto& vertex : vertices_) {
        out << '\n';
        vertex->writeText(out);
    }
}

void VertexFactory::writeXml(XmlPieces& out) const
{
    TiXmlElement element("VertexFactory");
    element.SetAttribute("Count", xmlNumber(count()));
    out.open(element);
    for (const auto& vertex : vertices_)
        out.addBuilt([&](TiXmlElement& parent) { vertex->writeXml(parent); });
    out.close();
}

}  // namespace bx
