// Vertex records in text and XML.
#include "bx/model/graph/Vertex.h"

#include "bx/model/support/XmlTree.h"
#include "bx/model/graph/Visitor.h"
#include "bx/model/support/ListSeparator.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

// Holds a vertex's id and owned values and writes both as a text or XML record, with helpers that
// give absent values the form of an empty set.
Vertex::Vertex(std::uint64_t id, std::unique_ptr<ActualProperties> properties)
    : id_(id),
      properties_(std::move(properties))
{
}

Vertex::~Vertex() = default;

void Vertex::accept(Visitor& visitor)
{
    visitor.visitVertex(this);
}

void Vertex::writeText(std::ostream& out) const
{
    const char separator = listSeparator();
    // The virtual isGraph() lets graphs share this code. With a comma as separator, graph 7
    // without values gives 7,1,0,#.
    out << id_ << separator << (isGraph() ? '1' : '0') << separator;
    writeValuesText(out, properties_.get());
}

void Vertex::writeXml(TiXmlNode& parent) const
{
    TiXmlElement& element = appendElement(parent, "Vertex");
    element.SetAttribute("Id", xmlNumber(id_));
    element.SetAttribute("IsGraph", isGraph() ? 1 : 0);
    writeValuesXml(element, properties_.get());
}

void writeValuesText(std::ostream& out, const ActualProperties* values)
{
    if (values) {
        values->writeText(out);
        return;
    }
    out << '0' << listSeparator() << '#';
}

void writeValuesXml(TiXmlElement& element, const ActualProperties* values)
{
    if (values)
        values->writeXml(element);
    else
        element.SetAttribute("PropertyCount", 0);
}

int xmlNumber(std::uint64_t value)
{
    // The first cast keeps the low 32 bits and the second reads them as signed: 4294967301 becomes
    // 5 and 4294967295 becomes -1.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

}  // namespace bx
