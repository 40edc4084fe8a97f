/*
 * Fills a Graph with its own property values and its member vertices and edges, from a text
 * stream, a parsed XML element or an XML record stream. The order is the same in the three forms:
 * graph values, vertices, edges. Members are given by Id and looked up in the Space, which must
 * already hold them, because nothing here creates a vertex or an edge. The text and element record
 * readers reach the lists through Graph's own methods, which forward to the free functions here.
 * Nothing is rolled back on an exception: members added before it stay in the graph.
 */
#include "bx/model/files/GraphRecordReaders.h"

#include "bx/model/graph/Graph.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/files/XmlRecordStream.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/files/Space.h"

#include <algorithm>
#include <stdexcept>
#include <tinyxml.h>

namespace bx {

namespace {

// Reads `count` values of `values` in order, each up to the separator; a count beyond the
// schema raises "Property does not exist" (std::logic_error).
void readValuesText(std::istream& in, ActualProperties& values, std::uint64_t count, char separator)
{
    // The count is not compared with the schema up front, so with 3 properties and a count of 5
    // the first three are read before i = 3 raises.
    for (std::uint64_t i = 0; i < count; ++i)
        values.getProperty(i)->read(in, separator);
}

// Room for the members a record announces; they are elements of the space, so never more than it
// holds, whatever the count says.
void reserveVertices(Graph& graph, const Space& space, std::uint64_t count)
{
    // Only the vertex figure grows; the edge figure is passed as it stands. A count of 1000000 in
    // a space of 12 vertices asks for room for 12 more, so a damaged count cannot force a huge
    // allocation.
    graph.reserveMembers(graph.vertexCount() + std::min<std::uint64_t>(count, space.vertexFactory.count()),
                         graph.edgeCount());
}

// Counterpart of reserveVertices, bounded by the edges of the space.
void reserveEdges(Graph& graph, const Space& space, std::uint64_t count)
{
    graph.reserveMembers(graph.vertexCount(),
                         graph.edgeCount() + std::min<std::uint64_t>(count, space.edgeFactory.count()));
}

// Turns an Id from the file into the space's own vertex. The reference is to the shared element,
// not to a copy, and an unknown Id ends the read with an error that names the graph.
Vertex& memberVertex(Space& space, std::uint64_t id, const Graph& graph)
{
    Vertex* vertex = space.vertexFactory.getVertex(id);
    if (vertex == nullptr)
        throw std::runtime_error(describe("Graph", graph.id()) + " lists a member vertex with Id " +
                                 std::to_string(id) + ", which names no vertex");
    return *vertex;
}

Edge& memberEdge(Space& space, std::uint64_t id, const Graph& graph)
{
    Edge* edge = space.edgeFactory.getEdge(id);
    if (edge == nullptr)
        throw std::runtime_error(describe("Graph", graph.id()) + " lists a member edge with Id " + std::to_string(id) +
                                 ", which names no edge");
    return *edge;
}

std::uint64_t memberId(const TiXmlElement& member, const Graph& graph)
{
    const long long id = xmlNumberAttribute(member, "Id");
    // Must be tested before the cast: -1 would turn into 18446744073709551615 and be reported as
    // an unknown Id instead of a negative one.
    if (id < 0)
        throw std::runtime_error(describe("Graph", graph.id()) + " lists a member with the negative Id " +
                                 std::to_string(id));
    return static_cast<std::uint64_t>(id);
}

// Reads up to `count` values from the element children of `record`, by position.
void readValuesXml(const TiXmlElement& record, ActualProperties& values, long long count, const char* missing)
{
    const TiXmlElement* child = firstChildElement(record);
    for (long long j = 0; j < count; ++j) {
        // Too few children is an error here, unlike for the graph's own values: a count of 3 with
        // two children reads both and throws at j = 2. Surplus children are ignored, and a
        // negative count reads nothing.
        if (child == nullptr)
            throw std::runtime_error(missing);
        values.getProperty(static_cast<std::uint64_t>(j))->readXml(*child);
        child = nextElement(*child);
    }
}

void readVertexMemberXml(Graph& graph, const TiXmlElement& member, Space& space)
{
    Vertex& vertex = memberVertex(space, memberId(member, graph), graph);
    // The vertex has to join the graph before its values are read, since they are fetched from the
    // graph by vertex and belong to this membership.
    graph.addVertex(&vertex);
    readValuesXml(member, graph.getVertexProperties(&vertex), xmlNumberAttribute(member, "PropertyCount"),
                  "Error reading vertex properties");
}

void readEdgeMemberXml(Graph& graph, const TiXmlElement& member, Space& space)
{
    Edge& edge = memberEdge(space, memberId(member, graph), graph);
    // Same order as for a vertex: membership first, then the values the graph keeps for this edge.
    graph.addEdge(&edge);
    readValuesXml(member, graph.getEdgeProperties(&edge), xmlNumberAttribute(member, "PropertyCount"),
                  "Error reading edge properties");
}

// A member list of exactly Count records.
template <class Reserve, class Read>
void readMembers(XmlRecordStream& in, const char* name, Reserve&& reserve, Read&& read)
{
    const long long count = xmlNumberAttribute(in.open(name), "Count");
    // A negative count is taken as 0 so that the cast cannot make it huge; the loop below then
    // runs no pass, and the list is still closed.
    reserve(count > 0 ? static_cast<std::uint64_t>(count) : 0);
    for (long long i = 0; i < count; ++i)
        read(in.record());
    in.close();
}

}  // namespace

// Reads a complete record and then updates the incidence once, when both vertices and edges are in
// place. readGraphRecordText returns without that update, so whoever calls it directly has to see
// to it.
void readGraphText(Graph& graph, std::istream& in, Space& space)
{
    readGraphRecordText(graph, in, space);
    graph.updateIncidence();
}

void readGraphRecordText(Graph& graph, std::istream& in, Space& space)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedField(in, separator, "Failed to read graph property count");
    ActualProperties* values = graph.graphProperties();
    // A graph without a schema is still readable as long as its record announces 0 values.
    if (values == nullptr && count != 0)
        throw std::logic_error(propertyDoesNotExist);
    if (values != nullptr)
        readValuesText(in, *values, count, separator);
    // The marker closes the graph's values; a mismatch in their number shows up here, before the
    // lists are read.
    expectLine(in, "#");
    graph.readVerticesText(in, space);
    graph.readEdgesText(in, space);
}

// Expects a line with the count, then for each member its Id, its number of values, the values and
// a closing "#".
void readVerticesText(Graph& graph, std::istream& in, Space& space)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedLine(in, "Failed to read graph vertex count");
    reserveVertices(graph, space, count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t id = readUnsignedField(in, separator, "Failed to read graph vertex Id");
        Vertex& vertex = memberVertex(space, id, graph);
        graph.addVertex(&vertex);
        const std::uint64_t valueCount = readUnsignedField(in, separator, "Failed to read graph vertex property count");
        readValuesText(in, graph.getVertexProperties(&vertex), valueCount, separator);
        expectLine(in, "#");
    }
}

// Same layout as the vertex list, which comes before it in the stream and has to be consumed
// first.
void readEdgesText(Graph& graph, std::istream& in, Space& space)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedLine(in, "Failed to read graph edge count");
    reserveEdges(graph, space, count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t id = readUnsignedField(in, separator, "Failed to read graph edge Id");
        Edge& edge = memberEdge(space, id, graph);
        graph.addEdge(&edge);
        const std::uint64_t valueCount = readUnsignedField(in, separator, "Failed to read graph edge property count");
        readValuesText(in, graph.getEdgeProperties(&edge), valueCount, separator);
        expectLine(in, "#");
    }
}

// The element form of readGraphText, with the same single incidence update after both lists.
void readGraphXml(Graph& graph, const TiXmlElement& record, Space& space)
{
    readGraphRecordXml(graph, record, space);
    graph.updateIncidence();
}

void readGraphRecordXml(Graph& graph, const TiXmlElement& record, Space& space)
{
    const long long count = xmlNumberAttribute(record, "PropertyCount");
    ActualProperties* values = graph.graphProperties();
    const TiXmlElement* child = firstChildElement(record);
    for (long long i = 0; i < count; ++i) {
        // Tested inside the loop, so a graph without a schema fails only if the record announces
        // at least one value.
        if (values == nullptr)
            throw std::logic_error(propertyDoesNotExist);
        // Looked up before the test for a child, so that a count beyond the schema raises even
        // when the children have run out.
        Property* value = values->getProperty(static_cast<std::uint64_t>(i));
        if (child == nullptr)
            continue;  // a missing value keeps its value
        value->readXml(*child);
        child = nextElement(*child);
    }
    graph.readVerticesXml(record, space);
    graph.readEdgesXml(record, space);
}

void readVerticesXml(Graph& graph, const TiXmlElement& record, Space& space)
{
    // Found by name, so its position among the children does not matter; a record without the
    // element simply adds no vertices.
    const TiXmlElement* vertices = record.FirstChildElement("Vertices");
    if (vertices == nullptr)
        return;
    const long long count = xmlNumberAttribute(*vertices, "Count");
    reserveVertices(graph, space, count > 0 ? static_cast<std::uint64_t>(count) : 0);
    const TiXmlElement* member = firstChildElement(*vertices);
    // The step dereferences member, which is sound because the body has already thrown on null.
    // With Count 3 and two children, both are read and the third pass throws; children beyond
    // Count are ignored.
    for (long long i = 0; i < count; ++i, member = nextElement(*member)) {
        if (member == nullptr)
            throw std::runtime_error(errorReadingVertices);
        readVertexMemberXml(graph, *member, space);
    }
}

void readEdgesXml(Graph& graph, const TiXmlElement& record, Space& space)
{
    // As with the vertices, an absent list means no edges, not an error.
    const TiXmlElement* edges = record.FirstChildElement("Edges");
    if (edges == nullptr)
        return;
    const long long count = xmlNumberAttribute(*edges, "Count");
    reserveEdges(graph, space, count > 0 ? static_cast<std::uint64_t>(count) : 0);
    const TiXmlElement* member = firstChildElement(*edges);
    for (long long i = 0; i < count; ++i, member = nextElement(*member)) {
        if (member == nullptr)
            throw std::runtime_error(errorReadingEdges);
        readEdgeMemberXml(graph, *member, space);
    }
}

// The streamed form takes one record at a time, so the values, Vertices and Edges must arrive in
// exactly this order. It does not update the incidence.
void readGraphRecordXml(Graph& graph, long long propertyCount, XmlRecordStream& in, Space& space)
{
    ActualProperties* values = graph.graphProperties();
    for (long long i = 0; i < propertyCount; ++i) {
        if (values == nullptr)
            throw std::logic_error(propertyDoesNotExist);
        const TiXmlElement& value = in.record();
        // Fewer values than announced: with a propertyCount of 2 and one value, the second record
        // is already the list. It is refused before it can be read as a property value.
        if (value.ValueStr() == "Vertices" || value.ValueStr() == "Edges")
            throw XmlStreamLayoutError();
        values->getProperty(static_cast<std::uint64_t>(i))->readXml(value);
    }
    readMembers(
        in, "Vertices", [&](std::uint64_t count) { reserveVertices(graph, space, count); },
        [&](const TiXmlElement& member) { readVertexMemberXml(graph, member, space); });
    readMembers(
        in, "Edges", [&](std::uint64_t count) { reserveEdges(graph, space, count); },
        [&](const TiXmlElement& member) { readEdgeMemberXml(graph, member, space); });
}

// The bx:: qualifier is needed in these forwarders: inside the class, the plain name finds the
// method itself and hides the free function.
void Graph::readGraphText(std::istream& in, Space& space)
{
    bx::readGraphText(*this, in, space);
}

void Graph::readVerticesText(std::istream& in, Space& space)
{
    bx::readVerticesText(*this, in, space);
}

void Graph::readEdgesText(std::istream& in, Space& space)
{
    bx::readEdgesText(*this, in, space);
}

void Graph::readGraphXml(const TiXmlElement& record, Space& space)
{
    bx::readGraphXml(*this, record, space);
}

void Graph::readVerticesXml(const TiXmlElement& record, Space& space)
{
    bx::readVerticesXml(*this, record, space);
}

void Graph::readEdgesXml(const TiXmlElement& record, Space& space)
{
    bx::readEdgesXml(*this, record, space);
}

}  // namespace bx
