// The graph's records in the graph factory's text and XML sections.
#include "bx/model/graph/Graph.h"

#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/support/ListSeparator.h"

#include <tinyxml.h>

#include <ostream>

namespace bx {

// Line ends are written before a line, not after it, so the record ends without one. With two
// member vertices and no edges it has five lines: own values, 2, two members, 0.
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

namespace {

// <name Count> with one <member Id PropertyCount> and its values per entry.
template <class Entries>
void writeMembersXml(XmlPieces& out, const char* name, const char* member, const Entries& entries)
{
    TiXmlElement list(name);
    // Set before the list is opened, since the stream reader takes exactly Count records; an empty
    // list still states 0.
    list.SetAttribute("Count", xmlNumber(entries.size()));
    out.open(list);
    // One piece per member lets a streaming printer hold a single member's tree at a time.
    for (const auto& entry : entries)
        out.addBuilt([&](TiXmlElement& parent) {
            TiXmlElement& record = appendElement(parent, member);
            record.SetAttribute("Id", xmlNumber(entry.member->id()));
            writeValuesXml(record, entry.info.properties);
        });
    out.close();
}

}  // namespace

void Graph::writeGraphXml(TiXmlNode& parent) const
{
    // Goes through the piecewise writer, so tree and stream share one layout.
    XmlTreePieces pieces(parent);
    writeGraphXml(pieces);
}

void Graph::writeGraphXml(XmlPieces& out) const
{
    TiXmlElement record("Graph");
    record.SetAttribute("Id", xmlNumber(id()));
    record.SetAttribute("IsGraph", 1);
    // The graph's own values go in before the lists, because the stream reader expects values,
    // Vertices, Edges in that order.
    writeValuesXml(record, graphProperties());
    out.open(record);
    writeMembersXml(out, "Vertices", "Vertex", vertices_);
    writeMembersXml(out, "Edges", "Edge", edges_);
    out.close();
}

}  // namespace bx
