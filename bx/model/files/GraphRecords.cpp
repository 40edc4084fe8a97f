// The graph's records in the graph factory's text and XML sections.
#include "bx/model/graph/Graph.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/support/ListSeparator.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

void Graph::writeGraphText(std::ostream& out) const
{
    const char separator = listSeparator();
    out << id() << separator;
    writeValuesText(out, graphProperties());
    out << '\n' << vertexCount();
    for (const auto& entry : vertices_) {
        out << '\n' << entry.member->id() << separator;
        writeValuesText(out, entry.info.properties);
    }
    out << '\n' << edgeCount();
    for (const auto& entry : edges_) {
        out << '\n' << entry.member->id() << separator;
        writeValuesText(out, entry.info.properties);
    }
}

void Graph::writeGraphXml(TiXmlNode& parent) const
{
    auto record = std::make_unique<TiXmlElement>("Graph");
    record->SetAttribute("Id", xmlNumber(id()));
    record->SetAttribute("IsGraph", 1);
    writeValuesXml(*record, graphProperties());

    auto vertices = std::make_unique<TiXmlElement>("Vertices");
    vertices->SetAttribute("Count", xmlNumber(vertexCount()));
    for (const auto& entry : vertices_) {
        auto member = std::make_unique<TiXmlElement>("Vertex");
        member->SetAttribute("Id", xmlNumber(entry.member->id()));
        writeValuesXml(*member, entry.info.properties);
        vertices->LinkEndChild(member.release());
    }
    record->LinkEndChild(vertices.release());

    auto edges = std::make_unique<TiXmlElement>("Edges");
    edges->SetAttribute("Count", xmlNumber(edgeCount()));
    for (const auto& entry : edges_) {
        auto member = std::make_unique<TiXmlElement>("Edge");
        member->SetAttribute("Id", xmlNumber(entry.member->id()));
        writeValuesXml(*member, entry.info.properties);
        edges->LinkEndChild(member.release());
    }
    record->LinkEndChild(edges.release());
    parent.LinkEndChild(record.release());
}

}  // namespace bx
