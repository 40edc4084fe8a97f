// The graph's records in the graph factory's text and XML sections.
#include "bx/model/graph/Graph.h"

#include "bx/model/support/XmlTree.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/support/ListSeparator.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

// Puts each line end ahead of a count or member record, not behind it, so the text stops without
// one and whoever writes next has to supply it. The two counts tell a reader how many member
// records follow, so they must agree with what the loops over `vertices_` and `edges_` write.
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
    TiXmlElement& record = appendElement(parent, "Graph");
    record.SetAttribute("Id", xmlNumber(id()));
    record.SetAttribute("IsGraph", 1);
    writeValuesXml(record, graphProperties());

    TiXmlElement& vertices = appendElement(record, "Vertices");
    // `Count` comes from `vertexCount()` while the children come from `vertices_`. A list that
    // ends before its count is a read error, so the two must stay in step; the same holds for the
    // edges below.
    vertices.SetAttribute("Count", xmlNumber(vertexCount()));
    for (const auto& entry : vertices_) {
        TiXmlElement& member = appendElement(vertices, "Vertex");
        member.SetAttribute("Id", xmlNumber(entry.member->id()));
        writeValuesXml(member, entry.info.properties);
    }

    TiXmlElement& edges = appendElement(record, "Edges");
    edges.SetAttribute("Count", xmlNumber(edgeCount()));
    for (const auto& entry : edges_) {
        TiXmlElement& member = appendElement(edges, "Edge");
        member.SetAttribute("Id", xmlNumber(entry.member->id()));
        writeValuesXml(member, entry.info.properties);
    }
}

}  // namespace bx
