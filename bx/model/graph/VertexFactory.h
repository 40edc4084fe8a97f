// bx::VertexFactory: makes, numbers and owns every vertex and graph of a space.
#pragma once

#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/Vertex.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class TiXmlElement;

namespace bx {
class XmlPieces;
}

namespace bx {

class VertexFactory {
public:
    // The schema is shared: it must outlive the factory.
    explicit VertexFactory(const FormalProperties& vertexSchema);
    virtual ~VertexFactory();

    VertexFactory(const VertexFactory&) = delete;
    VertexFactory& operator=(const VertexFactory&) = delete;

    // A new vertex with id count() and the schema's default values; owned by the factory.
    Vertex* createVertex();
    // Appends an already made vertex or graph, whose id must be count()
    // (std::logic_error otherwise); returns it.
    Vertex* registerVertex(std::unique_ptr<Vertex> vertex);
    // Deletes every vertex and graph.
    void clear();

    std::uint64_t count() const { return vertices_.size(); }
    // The vertex with that id, or null when the id is not below count().
    Vertex* getVertex(std::uint64_t id) const;
    // The vertex with that id; std::runtime_error when there is none (ids from files and dialogs).
    Vertex& vertexAt(std::uint64_t id) const;
    // Every vertex and graph in id order.
    const std::vector<std::unique_ptr<Vertex>>& vertices() const { return vertices_; }
    const FormalProperties& vertexSchema() const { return *schema_; }

    // The count, then per vertex a line break and its record; nothing after the last record.
    virtual void writeText(std::ostream& out) const;
    // <VertexFactory Count>, then one Vertex record per vertex in id order, each freed once handed over.
    virtual void writeXml(XmlPieces& out) const;

private:
    const FormalProperties* schema_;
    std::vector<std::unique_ptr<Vertex>> vertices_;
};

}  // namespace bx
