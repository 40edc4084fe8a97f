// Edge records in text and XML.
#include "bx/model/graph/Edge.h"

#include "bx/model/support/XmlTree.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/graph/Visitor.h"
#include "bx/model/support/ListSeparator.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

// Takes over the value set but checks neither end. The writers below dereference both, so null
// must be kept out beforehand, as EdgeFactory::createEdge does.
Edge::Edge(std::uint64_t id, Vertex* first, Vertex* second, std::unique_ptr<ActualProperties> properties)
    : id_(id),
      first_(first),
      second_(second),
      properties_(std::move(properties))
{
}

Edge::~Edge() = default;

void Edge::accept(Visitor& visitor)
{
    visitor.visitEdge(this);
}

void Edge::writeText(std::ostream& out) const
{
    const char separator = listSeparator();
    // The ends are written as ids, so both vertices must still be alive here. Edge 7 looping on
    // vertex 4 gives 7, 4, 4, each followed by the separator.
    out << id_ << separator << first_->id() << separator << second_->id() << separator;
    writeValuesText(out, properties_.get());
}

void Edge::writeXml(TiXmlNode& parent) const
{
    TiXmlElement& element = appendElement(parent, "Edge");
    element.SetAttribute("Id", xmlNumber(id_));
    element.SetAttribute("FirstVertexId", xmlNumber(first_->id()));
    element.SetAttribute("SecondVertexId", xmlNumber(second_->id()));
    writeValuesXml(element, properties_.get());
}

}  // namespace bx
