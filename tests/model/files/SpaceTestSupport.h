// Shared pieces of the space tests: the document's schemas, a small graph view, a structural
// dump of a space, temporary folders and the hand-made files.
#pragma once

#include "bx/model/files/AtomicFile.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/files/GraphViewBase.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/files/Space.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

namespace spacetest {

// The seven schemas a document owns, and a space built on the first five.
struct Document {
    // Members are built in this order and destroyed in reverse, so the schemas exist before the
    // space takes their addresses and outlive it. The space keeps pointers to the first five, so
    // moving a Document would leave them aimed at the old object. The two view schemas are not
    // handed to the space; tests pass them to a FakeGraphView.
    bx::FormalProperties vertex, edge, graph, graphVertex, graphEdge, vertexView, edgeView;
    std::unique_ptr<bx::Space> space = std::make_unique<bx::Space>(&vertex, &edge, &graph, &graphVertex, &graphEdge);
};

// A graph view whose own section is just the id of the graph it shows ("<id>,#" in text,
// GraphId in XML). An id that names no graph leaves it unbound without an error.
class FakeGraphView : public bx::GraphViewBase {
public:
    FakeGraphView(bx::FormalProperties* vertexSchema, bx::FormalProperties* edgeSchema)
    {
        vertexViewSchema = vertexSchema;
        edgeViewSchema = edgeSchema;
    }

    // Notes how many classes the vertex view schema holds at the moment of the call. A load that
    // called this before reading the schemas would leave 0 here instead of, say, 2 for X and Y.
    void updateViewPropertyIndices() override
    {
        ++indexUpdates;
        vertexViewCountAtUpdate = vertexViewSchema->count();
    }
    // Writes just the record's own part: for graph 4 and a comma that is "4,#", while the space's
    // writer adds the "GraphView," in front and the line break behind. An unbound view writes 999,
    // an id far above those in the hand-made files.
    void writeText(std::ostream& out) override { out << (graph ? graph->id() : 999) << bx::listSeparator() << '#'; }
    void writeXml(bx::XmlPieces& out) override
    {
        TiXmlElement element("GraphView");
        element.SetAttribute("GraphId", graph ? static_cast<int>(graph->id()) : 999);
        out.add(element);
    }
    void readText(std::istream& in) override
    {
        // Kept so that a test can check that the base's space pointer was set before this call.
        // The lookup at the end of the method dereferences that pointer.
        spaceAtRead = space;
        // Unbinding comes first, so a read that throws leaves no graph of an earlier load behind.
        graph = nullptr;
        const std::uint64_t id = bx::readUnsignedField(in, bx::listSeparator(), "Failed to read graph view Id");
        bx::expectLine(in, "#");
        // An id of a plain vertex, such as 2 in the hand-made file, gives null here. Nothing is
        // thrown; the space's loader raises the error once it sees that getGraph() returns null.
        graph = space->graphFactory.findGraph(id);
    }
    void readXml(const TiXmlElement& spaceElement) override
    {
        spaceAtRead = space;
        // With several GraphView children the last one decides, since each pass unbinds and looks
        // up again. Without one the loop does not run and the graph stays as it was.
        for (auto* e = spaceElement.FirstChildElement("GraphView"); e; e = e->NextSiblingElement("GraphView")) {
            graph = nullptr;
            const long long id = bx::xmlNumberAttribute(*e, "GraphId");
            // A negative id is left out before the cast, which would turn -1 into the largest
            // 64-bit number.
            if (id >= 0)
                graph = space->graphFactory.findGraph(static_cast<std::uint64_t>(id));
        }
    }
    bx::Graph* getGraph() const override { return graph; }

    // Not owned: the graph belongs to a space, and tests set this field directly before a save.
    bx::Graph* graph = nullptr;
    int indexUpdates = 0;
    std::uint64_t vertexViewCountAtUpdate = 0;
    bx::Space* spaceAtRead = nullptr;
};

// Joins the values with "|" whatever the list separator is, so dumps taken under a comma and a
// semicolon compare equal. Alice and 1.5 give "Alice|1.5". A null list gives "-", which tells it
// apart from an empty list, whose text is "".
inline std::string valuesText(const bx::ActualProperties* values)
{
    std::string text;
    if (!values)
        return "-";
    for (std::uint64_t i = 0; i < values->count(); ++i) {
        text += i ? "|" : "";
        values->getProperty(i)->appendText(text);
    }
    return text;
}

// Joins the class names with a plain comma, again independent of the list separator, so the order
// of the schema shows: "Name,Real".
inline std::string schemaText(const bx::FormalProperties& schema)
{
    std::string text;
    for (std::uint64_t i = 0; i < schema.count(); ++i)
        text += (i ? "," : "") + schema.getProperty(i)->className();
    return text;
}

// Every schema, element, membership and value of the space, one line each.
inline std::string dump(const bx::Space& space)
{
    // Lines follow the order of the factories and member lists, so a changed order counts as a
    // difference as well.
    std::ostringstream out;
    for (const bx::FormalProperties* schema :
         {space.vertexSchema, space.edgeSchema, space.graphSchema, space.graphVertexSchema, space.graphEdgeSchema})
        out << "schema " << schemaText(*schema) << '\n';
    for (const auto& vertex : space.vertexFactory.vertices())
        out << "vertex " << vertex->id() << (vertex->isGraph() ? " graph " : " ") << valuesText(vertex->properties())
            << '\n';
    for (const auto& edge : space.edgeFactory.edges())
        out << "edge " << edge->id() << ' ' << edge->first()->id() << "->" << edge->second()->id() << ' '
            << valuesText(edge->properties()) << '\n';
    // A graph shows up twice: as a vertex line with its vertex values, "vertex 3 graph Main|0",
    // and here with its graph-level values, "graph 3 Main graph".
    for (const bx::Graph* graph : space.graphFactory.graphs()) {
        // The blank after the id stays even when the values have no text, which gives "graph 3 "
        // with a trailing blank. A test searches for exactly that.
        out << "graph " << graph->id() << ' ' << valuesText(graph->graphProperties()) << '\n';
        for (const auto& member : graph->vertexMembers())
            out << "  member vertex " << member.member->id() << ' ' << valuesText(member.info.properties) << '\n';
        for (const auto& member : graph->edgeMembers())
            out << "  member edge " << member.member->id() << ' ' << valuesText(member.info.properties) << '\n';
    }
    return out.str();
}

// What both hand-made files hold; `bobName` is vertex 1's name, which differs between them.
inline std::string handMadeDump(const std::string& bobName)
{
    // The content covers the awkward shapes: graph 4 is a member of graph 3, edge 2 starts at
    // graph 4, and vertex 1 belongs to both graphs with different values, 110|210 and 5|6.
    return "schema Name,Real\n"
           "schema Weight\n"
           "schema Name\n"
           "schema X,Y\n"
           "schema Int\n"
           "vertex 0 Alice|1.5\n"
           "vertex 1 " +
           bobName +
           "|2\n"
           "vertex 2 Carol|0.25\n"
           "vertex 3 graph Main|0\n"
           "vertex 4 graph Inner|-3\n"
           "edge 0 0->1 10\n"
           "edge 1 1->2 20\n"
           "edge 2 4->0 30\n"
           "graph 3 Main graph\n"
           "  member vertex 0 100|200\n"
           "  member vertex 1 110|210\n"
           "  member vertex 4 120|220\n"
           "  member edge 0 7\n"
           "  member edge 2 8\n"
           "graph 4 Inner graph\n"
           "  member vertex 1 5|6\n"
           "  member vertex 2 15|16\n"
           "  member edge 1 9\n";
}

// BX_TEST_DATA, else the data folder beside this header.
inline std::string dataPath(const std::string& name)
{
    // A variable that is set but empty still counts as set: the base path is then empty and names
    // resolve against the working directory.
    const char* folder = std::getenv("BX_TEST_DATA");
    const std::filesystem::path base =
        folder ? std::filesystem::path(folder) : std::filesystem::path(__FILE__).parent_path() / "data";
    return (base / name).string();
}

inline std::string readFile(const std::string& path)
{
    // Binary mode keeps line ends as they are, which the byte-for-byte comparisons rely on.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("test data missing: " + path);
    std::ostringstream out;
    // An empty file sets the fail bit of `out`, but str() still returns "".
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const std::string& path, const std::string& text)
{
    // Replaces any earlier content. The stream's destructor closes the file, so the bytes are
    // written out by the time a caller loads it.
    std::ofstream out(path, std::ios::binary);
    out << text;
}

// `text` with the first occurrence of `from` replaced by `to`; fails the test when absent.
inline std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value. The text then comes back unchanged.
    EXPECT_NE(at, std::string::npos) << "not in the file: " << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

inline std::string withCrLf(const std::string& text)
{
    // Puts a CR before each LF without looking at what precedes it, so the input must have bare LF
    // line ends.
    std::string out;
    for (const char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}

// The message of the exception that `run` raises, or "" when none; "logic: " marks logic errors.
template <class Run> std::string errorOf(Run&& run)
{
    // The logic_error handler must stand first, since that class derives from std::exception and
    // the general handler would take it without the mark. Anything not derived from std::exception
    // passes through to the test framework.
    try {
        run();
    } catch (const std::logic_error& error) {
        return std::string("logic: ") + error.what();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// Base fixture that gives each test its own temporary folder and puts shared settings back
// afterwards.
class TempFolder : public ::testing::Test {
protected:
    void TearDown() override
    {
        // The hook and the separator are set through free functions and would carry over into the
        // next test. GoogleTest runs TearDown after a failed assertion too, so a test may change
        // them and return early.
        bx::setFileFaultHook({});
        bx::setListSeparator(',');
    }
    std::string path(const std::string& name) const { return (folder_ / name).string(); }
    std::size_t entries() const
    {
        // The empty braces become the default iterator, which marks the end. Subfolders count as
        // one entry and are not entered. Tests use the number to show that a save left no
        // temporary file behind.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }

    // Must be declared before the next member, which is initialised from it.
    bxtest::TemporaryFolder temporary_{"bx-space"};
    const std::filesystem::path& folder_ = temporary_.path();
};

}  // namespace spacetest
