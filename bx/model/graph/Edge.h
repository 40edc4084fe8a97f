// bx::Edge: a directed element from a first to a second vertex.
#pragma once

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Element.h"

#include <cstdint>
#include <memory>

namespace bx {

class Vertex;

class Edge : public Element {
public:
    // The ends are not owned; the same vertex twice makes a loop.
    Edge(std::uint64_t id, Vertex* first, Vertex* second, std::unique_ptr<ActualProperties> properties);
    ~Edge() override;

    Edge(const Edge&) = delete;
    Edge& operator=(const Edge&) = delete;

    // Calls visitor.visitEdge(this).
    void accept(Visitor& visitor) override;
    // id, first id, second id, then the value set's text form, joined by the separator.
    void writeText(std::ostream& out) const override;
    // <Edge Id=".." FirstVertexId=".." SecondVertexId=".." PropertyCount="..">values</Edge>
    void writeXml(TiXmlNode& parent) const override;

    std::uint64_t id() const { return id_; }
    Vertex* first() const { return first_; }
    Vertex* second() const { return second_; }
    bool isLoop() const { return first_ == second_; }
    ActualProperties* properties() const { return properties_.get(); }

private:
    std::uint64_t id_;
    Vertex* first_;
    Vertex* second_;
    std::unique_ptr<ActualProperties> properties_;
};

}  // namespace bx
