// bx::Vertex: an element with an id and its own space-level values.
#pragma once

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Element.h"

#include <cstdint>
#include <memory>

namespace bx {

class Vertex : public Element {
public:
    // `properties` may be null (subgraphs have no vertex-level values); it is written as an
    // empty value set then.
    Vertex(std::uint64_t id, std::unique_ptr<ActualProperties> properties);
    ~Vertex() override;

    Vertex(const Vertex&) = delete;
    Vertex& operator=(const Vertex&) = delete;

    // Calls visitor.visitVertex(this).
    void accept(Visitor& visitor) override;
    // id, separator, is-graph flag ("1" or "0"), separator, the value set's text form.
    void writeText(std::ostream& out) const override;
    // <Vertex Id=".." IsGraph=".." PropertyCount="..">values</Vertex>
    void writeXml(TiXmlNode& parent) const override;
    virtual bool isGraph() const { return false; }

    // The position in the vertex factory; vertices and graphs share one sequence.
    std::uint64_t id() const { return id_; }
    // The space-level values; null only for subgraphs.
    ActualProperties* properties() const { return properties_.get(); }

private:
    std::uint64_t id_;
    std::unique_ptr<ActualProperties> properties_;
};

// Writes a value set's text form, or the form of an empty one for null.
void writeValuesText(std::ostream& out, const ActualProperties* values);
// Writes a value set's XML form onto `element`, or PropertyCount="0" for null.
void writeValuesXml(TiXmlElement& element, const ActualProperties* values);
// The "%d" form of ids and counts in XML attributes: the low 32 bits as a signed number.
int xmlNumber(std::uint64_t value);

}  // namespace bx
