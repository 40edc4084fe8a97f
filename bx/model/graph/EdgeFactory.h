// bx::EdgeFactory: makes, numbers and owns every edge of a space.
#pragma once

#include "bx/model/graph/Edge.h"
#include "bx/model/values/FormalProperties.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class TiXmlElement;

namespace bx {
class XmlPieces;
}

namespace bx {

class VertexFactory;

class EdgeFactory {
public:
    // The vertex factory and the schema are shared: they must outlive this factory.
    EdgeFactory(VertexFactory& vertexFactory, const FormalProperties& edgeSchema);
    virtual ~EdgeFactory();

    EdgeFactory(const EdgeFactory&) = delete;
    EdgeFactory& operator=(const EdgeFactory&) = delete;

    // A new edge from `first` to `second` with id count() and the schema's default values.
    // Both ends must be given (std::invalid_argument otherwise); they should be vertices of
    // the same space.
    virtual Edge* createEdge(Vertex* first, Vertex* second);
    // Makes the edge's values and id, then two new vertices n and n + 1 (n = vertex count
    // before the call); the edge runs from n + 1 to n.
    virtual Edge* createEdgeWithNewVertices();
    // Appends an already made edge, whose id must be count() (std::logic_error otherwise).
    Edge* registerEdge(std::unique_ptr<Edge> edge);
    // Deletes every edge.
    void clear();

    std::uint64_t count() const { return edges_.size(); }
    // The edge with that id, or null when the id is not below count().
    Edge* getEdge(std::uint64_t id) const;
    // The edge with that id; std::runtime_error when there is none (ids from files and dialogs).
    Edge& edgeAt(std::uint64_t id) const;
    const std::vector<std::unique_ptr<Edge>>& edges() const { return edges_; }
    const FormalProperties& edgeSchema() const { return *schema_; }
    VertexFactory& vertexFactory() const { return *vertexFactory_; }

    // The count, then per edge a line break and its record; nothing after the last record.
    virtual void writeText(std::ostream& out) const;
    // <EdgeFactory Count>, then one Edge record per edge in id order, each freed once handed over.
    virtual void writeXml(XmlPieces& out) const;

private:
    VertexFactory* vertexFactory_;
    const FormalProperties* schema_;
    std::vector<std::unique_ptr<Edge>> edges_;
};

}  // namespace bx
