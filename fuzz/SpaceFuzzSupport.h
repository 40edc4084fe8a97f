// The document that the space fuzz targets load into: its seven schemas, a space, and a small
// graph view whose section is the id of the graph it shows, read whole or from the XML stream.
#pragma once

#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/GraphFactory.h"
#include "bx/model/files/GraphViewBase.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/files/Space.h"
#include "bx/model/files/XmlRecordStream.h"

#include <istream>
#include <memory>
#include <ostream>
#include <tinyxml.h>

namespace spacefuzz {

// Keeps one pointer into the graph factory of `space`, which it does not own. Each reader sets it
// to null before parsing, so a read that throws leaves no graph of an earlier one behind.
class SmallGraphView : public bx::GraphViewBase {
public:
    void updateViewPropertyIndices() override {}
    void writeText(std::ostream& out) override { out << (graph ? graph->id() : 0) << bx::listSeparator() << '#'; }
    void writeXml(bx::XmlPieces& out) override
    {
        TiXmlElement element("GraphView");
        element.SetAttribute("GraphId", graph ? int(graph->id()) : 0);
        out.add(element);
    }
    // Reads back what writeText() wrote: the id, the list separator, then "#". The graph is looked
    // up after both are read, so a malformed section leaves it null.
    void readText(std::istream& in) override
    {
        graph = nullptr;
        const std::uint64_t id = bx::readUnsignedField(in, bx::listSeparator(), "Failed to read graph view Id");
        bx::expectLine(in, "#");
        graph = space->graphFactory.findGraph(id);
    }
    void readXml(const TiXmlElement& spaceElement) override
    {
        graph = nullptr;
        if (const TiXmlElement* view = spaceElement.FirstChildElement("GraphView"))
            graph = graphOf(bx::xmlNumberAttribute(*view, "GraphId"));
    }
    // The number is taken before close() leaves the element, and the lookup needs only that
    // number.
    void readXmlSection(bx::XmlRecordStream& in) override
    {
        graph = nullptr;
        const long long id = bx::xmlNumberAttribute(in.open("GraphView"), "GraphId");
        in.close();
        graph = graphOf(id);
    }
    bx::Graph* getGraph() const override { return graph; }

    bx::Graph* graph = nullptr;

private:
    // A negative id gives null before the cast, which would turn -1 into 18446744073709551615 and
    // look that up.
    bx::Graph* graphOf(long long id) const
    {
        return id < 0 ? nullptr : space->graphFactory.findGraph(static_cast<std::uint64_t>(id));
    }
};

// The member order matters: `space` is built from the addresses of the schemas, so they come
// before it and outlive it. The view points into the space and goes first.
struct Document {
    Document()
    {
        view.vertexViewSchema = &vertexView;
        view.edgeViewSchema = &edgeView;
    }
    bx::FormalProperties vertex, edge, graph, graphVertex, graphEdge, vertexView, edgeView;
    bx::Space space{&vertex, &edge, &graph, &graphVertex, &graphEdge};
    SmallGraphView view;
};

}  // namespace spacefuzz
