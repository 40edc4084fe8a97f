// Vertices, edges, their factories and their text and XML records.
#include "tests/support/GraphTestSpace.h"

#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/values/String.h"
#include "bx/model/graph/Visitor.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>
#include <stdexcept>
#include <string>

namespace bx::test {
namespace {

// Builds small spaces of vertices, edges and graphs and compares their ids, lookups, text records
// and XML records with literal values. Output reaches the comparisons as strings: one helper
// prints a TinyXML node, the other collects what writeText streams. A test that needs factories
// makes its own GraphTestSpace, so numbering starts at 0 there and the literals can name ids. The
// list separator lives outside the space, so the test that changes it holds a guard that puts the
// comma back.
std::string printed(const TiXmlNode& node)
{
    TiXmlPrinter printer;
    // Stream printing drops TinyXML's indentation and line breaks, so a record compares with one
    // unbroken literal.
    printer.SetStreamPrinting();
    node.Accept(&printer);
    return printer.Str();
}

// Takes single elements and whole factories alike, since all it needs is a writeText that accepts
// a stream.
template <class Element> std::string textOf(const Element& element)
{
    std::ostringstream out;
    element.writeText(out);
    return out.str();
}

// Restores the list separator after a test that changes it.
struct SeparatorGuard {
    // Runs on an early return or an exception too. It sets the comma, not the separator found
    // before, so it presumes the comma was in force.
    ~SeparatorGuard() { setListSeparator(','); }
};

TEST(ElementIdentifiers, VerticesAndGraphsShareOneSequence)
{
    GraphTestSpace space;
    EXPECT_EQ(space.vertices.createVertex()->id(), 0u);
    Graph* graph = space.graphs.createGraph();
    EXPECT_EQ(graph->id(), 1u);
    EXPECT_EQ(space.vertices.createVertex()->id(), 2u);
    // The graph is one object known to both factories: it fills slot 1 of the vertex table and
    // findGraph reaches it by the same id.
    EXPECT_EQ(space.vertices.getVertex(1), graph);
    EXPECT_TRUE(space.vertices.getVertex(1)->isGraph());
    EXPECT_EQ(space.graphs.findGraph(1), graph);
    EXPECT_EQ(space.graphs.findGraph(0), nullptr) << "a plain vertex is not a graph";
    EXPECT_EQ(space.graphs.findGraph(7), nullptr);

    const std::string text = textOf(space.vertices);
    // The count comes first, then per vertex the id, the graph flag, the number of values and the
    // closing mark. No line break follows the last record.
    EXPECT_EQ(text, "3\n0,0,0,#\n1,1,0,#\n2,0,0,#");
}

TEST(ElementIdentifiers, EdgeWithNewVerticesRunsFromTheSecondMadeToTheFirstMade)
{
    GraphTestSpace space;
    // Ids 0 to 4 are taken here and edge 0 below, so the two new vertices must be 5 and 6 and the
    // new edge 1.
    for (int i = 0; i < 5; ++i)
        space.vertices.createVertex();
    space.edges.createEdge(space.vertices.getVertex(0), space.vertices.getVertex(1));
    Edge* edge = space.edges.createEdgeWithNewVertices();
    EXPECT_EQ(edge->id(), 1u);
    EXPECT_EQ(edge->second()->id(), 5u);
    EXPECT_EQ(edge->first()->id(), 6u);
    EXPECT_EQ(space.vertices.count(), 7u);
}

TEST(FactoryLookups, IdsOutsideTheTablesAreRefused)
{
    GraphTestSpace space;
    Vertex* vertex = space.vertices.createVertex();
    Edge* edge = space.edges.createEdge(vertex, vertex);
    EXPECT_EQ(space.edges.getEdge(0), edge);
    EXPECT_EQ(space.edges.getEdge(1), nullptr) << "the edge count as id";
    EXPECT_EQ(space.vertices.getVertex(1), nullptr);
    EXPECT_EQ(&space.vertices.vertexAt(0), vertex);
    EXPECT_EQ(&space.edges.edgeAt(0), edge);
    EXPECT_THROW(space.vertices.vertexAt(1), std::runtime_error);
    // The largest 64-bit id would wrap to 0 in a range check that adds one to it, so it tests more
    // than id 1 does.
    EXPECT_THROW(space.edges.edgeAt(~0ull), std::runtime_error);
    EXPECT_THROW(space.edges.createEdge(nullptr, vertex), std::invalid_argument);
    EXPECT_THROW(space.edges.createEdge(vertex, nullptr), std::invalid_argument);
    EXPECT_EQ(space.edges.count(), 1u) << "a refused edge takes no id";
}

TEST(FactoryLookups, RegisteringAVertexWithTheWrongIdIsRefused)
{
    GraphTestSpace space;
    space.vertices.createVertex();
    // The table holds one vertex, so the next id must be 1; a vertex that carries 0 would not
    // match its slot.
    EXPECT_THROW(space.vertices.registerVertex(std::make_unique<Vertex>(0, nullptr)), std::logic_error);
    EXPECT_THROW(space.edges.registerEdge(nullptr), std::logic_error);
    EXPECT_EQ(space.vertices.count(), 1u);
}

TEST(TextRecords, FieldsJoinedByTheSeparator)
{
    SeparatorGuard guard;
    GraphTestSpace space;
    space.vertexSchema.add(Name());
    space.edgeSchema.add(Weight());
    Vertex* vertices[4];
    for (auto& vertex : vertices)
        vertex = space.vertices.createVertex();
    vertices[3]->properties()->get<Name>().setValue(u"Alice");
    Edge* edge = space.edges.createEdge(vertices[0], vertices[1]);

    // These elements are built by hand, outside the factories, to get chosen ids and no values:
    // their records go from a count of 0 straight to the end mark.
    Vertex bare(7, std::make_unique<ActualProperties>(FormalProperties()));
    FormalProperties noValues;
    Edge plain(0, vertices[3], vertices[3], std::make_unique<ActualProperties>(noValues));
    Vertex vertex4(4, nullptr);
    Edge toFour(0, vertices[3], &vertex4, std::make_unique<ActualProperties>(noValues));

    EXPECT_EQ(textOf(*vertices[3]), "3,0,1,Alice,#");
    EXPECT_EQ(textOf(bare), "7,0,0,#");
    EXPECT_EQ(textOf(toFour), "0,3,4,0,#");
    // The separator is read when a record is written: this edge was made under the comma and still
    // comes out with semicolons. Its fields are id 0, ends 0 and 1, one value, and the Weight of 1
    // it started with.
    setListSeparator(';');
    EXPECT_EQ(textOf(*edge), "0;0;1;1;1;#");
    EXPECT_EQ(textOf(space.edges), "1\n0;0;1;1;1;#");
}

TEST(TextRecords, EmptyFactoriesWriteTheirCountOnly)
{
    GraphTestSpace space;
    // The line break goes in front of each record, not after the count, so an empty factory writes
    // a bare 0.
    EXPECT_EQ(textOf(space.vertices), "0");
    EXPECT_EQ(textOf(space.edges), "0");
    EXPECT_EQ(textOf(space.graphs), "0");
}

TEST(XmlRecords, VertexAndEdgeRecords)
{
    GraphTestSpace space;
    space.vertexSchema.add(Name());
    for (int i = 0; i < 4; ++i)
        space.vertices.createVertex();
    space.vertices.getVertex(3)->properties()->get<Name>().setValue(u"Alice");
    Edge* edge = space.edges.createEdge(space.vertices.getVertex(3), space.vertices.getVertex(1));

    // Each writeXml appends one child to this parent, so the edge record is found as the sibling
    // of the vertex record.
    TiXmlElement parent("P");
    space.vertices.getVertex(3)->writeXml(parent);
    edge->writeXml(parent);
    EXPECT_EQ(printed(*parent.FirstChildElement()),
              "<Vertex Id=\"3\" IsGraph=\"0\" PropertyCount=\"1\"><Name>Alice</Name></Vertex>");
    EXPECT_EQ(printed(*parent.FirstChildElement()->NextSiblingElement()),
              "<Edge Id=\"0\" FirstVertexId=\"3\" SecondVertexId=\"1\" PropertyCount=\"0\" />");
}

TEST(XmlRecords, FactoriesWriteCountAndOneRecordPerElement)
{
    GraphTestSpace space;
    // The root only holds the pieces; the comparison starts at its first child, so the root's own
    // name does not matter.
    TiXmlElement emptyVertices("");
    XmlTreePieces emptyPieces(emptyVertices);
    space.vertices.writeXml(emptyPieces);
    EXPECT_EQ(printed(*emptyVertices.FirstChildElement()), "<VertexFactory Count=\"0\" />");

    space.vertices.createVertex();
    space.graphs.createGraph();
    TiXmlElement vertices("");
    XmlTreePieces pieces(vertices);
    space.vertices.writeXml(pieces);
    EXPECT_EQ(printed(*vertices.FirstChildElement()),
              "<VertexFactory Count=\"2\"><Vertex Id=\"0\" IsGraph=\"0\" PropertyCount=\"0\" />"
              "<Vertex Id=\"1\" IsGraph=\"1\" PropertyCount=\"0\" /></VertexFactory>");
}

TEST(XmlRecords, NumbersAreTheLowThirtyTwoBitsSigned)
{
    // 2^31 - 1 is the largest id written as itself. 2^31 has only the sign bit set and reads as
    // -2^31, and 2^32 + 5 loses its upper bit and leaves 5.
    const struct {
        std::uint64_t id;
        const char* expected;
    } cases[] = {
        {2147483647ull, "2147483647"},
        {2147483648ull, "-2147483648"},
        {(1ull << 32) + 5, "5"},
    };
    for (const auto& row : cases) {
        Vertex vertex(row.id, nullptr);
        TiXmlElement parent("P");
        vertex.writeXml(parent);
        EXPECT_STREQ(parent.FirstChildElement()->Attribute("Id"), row.expected) << row.id;
    }
}

TEST(ElementAccept, EachElementCallsItsOwnVisit)
{
    struct Recorder : Visitor {
        std::string calls;
        void visitGraph(Graph*) override { calls += 'G'; }
        void visitEdge(Edge*) override { calls += 'E'; }
        void visitVertex(Vertex*) override { calls += 'V'; }
    } recorder;
    GraphTestSpace space;
    Vertex* vertex = space.vertices.createVertex();
    Graph* graph = space.graphs.createGraph();
    Edge* edge = space.edges.createEdge(vertex, graph);
    vertex->accept(recorder);
    edge->accept(recorder);
    // A graph is a vertex by type, yet it must arrive at visitGraph and not at visitVertex.
    graph->accept(recorder);
    EXPECT_EQ(recorder.calls, "VEG");
}

TEST(FactoryClear, FactoriesDeleteEverything)
{
    GraphTestSpace space;
    space.graphs.createGraph();
    space.vertices.createVertex();
    space.edges.createEdgeWithNewVertices();
    space.edges.clear();
    space.graphs.clear();
    space.vertices.clear();
    EXPECT_EQ(space.vertices.count(), 0u);
    EXPECT_EQ(space.edges.count(), 0u);
    EXPECT_EQ(space.graphs.count(), 0u);
    // Id 0 belonged to the graph made first, so an entry that outlived the clear would be found
    // here.
    EXPECT_EQ(space.graphs.findGraph(0), nullptr);
    EXPECT_EQ(space.vertices.createVertex()->id(), 0u) << "numbering starts again";
}

}  // namespace
}  // namespace bx::test
