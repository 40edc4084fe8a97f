// bx::Space: its factories, its text and XML file forms and the checks around them.
#include "bx/model/files/Space.h"

#include "bx/model/files/AtomicFile.h"
#include "bx/model/files/GraphRecordReaders.h"
#include "bx/model/files/GraphViewBase.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/MessageText.h"
#include "bx/model/files/MemoryBudget.h"
#include "bx/model/support/ChunkOutputBuffer.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/files/XmlLimits.h"
#include "bx/model/files/XmlRecordStream.h"
#include "bx/model/support/XmlStreamPrinter.h"
#include "bx/model/support/XmlTree.h"
#include "bx/model/files/XmlSettings.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <locale>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <tinyxml.h>

namespace bx {

namespace {

const char* const headerLine = "Brellix1.0.0";
// `readHeaderLine` compares exactly seven characters, the length of this name; a name of another
// length needs that number changed with it.
const char* const headerName = "Brellix";
const char* const versionText = "1.0.0";
// `parseXml` finds the version by its position in this text, so a change to the name, the spacing
// or the quotes moves the offset it uses.
const char* const processingInstruction = "<?brellix version='1.0.0'?>";
const char* const noticeText = " Brellix space: schemas, vertices, edges and graphs with their values ";

// Indexed in step with `schemasOf` and `schemaRoles`: entry i of all three must mean the same
// schema, or a schema would be written under another's name.
const char* const formalPropertiesNames[] = {"VertexFormalProperties", "EdgeFormalProperties", "GraphFormalProperties",
                                             "GraphVertexFormalProperties", "GraphEdgeFormalProperties"};
const char* const vertexViewName = "VertexViewFormalProperties";
const char* const edgeViewName = "EdgeViewFormalProperties";

// The five schemas in file order.
struct SchemaList {
    FormalProperties* schemas[5];
};
// The list holds the space's own schema pointers, not copies of the schemas, so clearing or
// reading through it changes the space even though the parameter is const.
SchemaList schemasOf(const Space& space)
{
    return {{space.vertexSchema, space.edgeSchema, space.graphSchema, space.graphVertexSchema, space.graphEdgeSchema}};
}

const char* const noGraphForView = "The GraphView section names no graph of the space";
const char* const wrongVertexPropertyCount = "Incorrect number of vertex properties";
const char* const wrongEdgePropertyCount = "Incorrect number of edge properties";
const char* const wrongGraphId = "Incorrect graph Id";

const char* const schemaRoles[] = {"vertex", "edge", "graph", "graph vertex", "graph edge"};

// A header line: only its first seven characters are compared.
bool readHeaderLine(std::istream& in)
{
    // A line shorter than seven characters compares unequal, so an empty line or the end of the
    // input gives false. The line is consumed either way, and the version after the name plays no
    // part in the result.
    std::string line;
    readLine(in, line);
    return line.compare(0, 7, headerName) == 0;
}

void writeSchemaLine(std::ostream& out, const char* name, const FormalProperties& schema)
{
    out << name << listSeparator();
    schema.writeText(out);
    out << '\n';
}

// Skips the section name and its separator (not compared) and reads the schema's line.
void readSchemaLine(std::istream& in, const char* name, FormalProperties& schema)
{
    // For "VertexFormalProperties" this drops 22 characters of name and 1 of separator, 23 in all,
    // which leaves the stream at the schema's own text. The name passed here must therefore be as
    // long as the one written.
    in.ignore(static_cast<std::streamsize>(std::char_traits<char>::length(name) + 1));
    schema.readText(in);
}

// Turns a missing view schema into a `std::logic_error`, a mistake of the calling program and not
// of the file, before the pointer is dereferenced.
FormalProperties& required(FormalProperties* schema, const char* what)
{
    if (schema == nullptr)
        throw std::logic_error(std::string("bx::Space error: the graph view has no ") + what + " schema");
    return *schema;
}

// --- What each file form can hold. ---

// Walks every value set of the space with a description of its owner.
template <class Visit> void forEachValueSet(const Space& space, Visit&& visit)
{
    // Graphs are among the vertices here, so their vertex-level values are visited in this loop
    // and their graph-level values in the one below. The description is passed as a callable that
    // captures by reference: the visitor may call it during the visit but must not keep it.
    for (const auto& vertex : space.vertexFactory.vertices())
        visit(*vertex->properties(), [&] { return describe(vertex->isGraph() ? "graph" : "vertex", vertex->id()); });
    for (const auto& edge : space.edgeFactory.edges())
        visit(*edge->properties(), [&] { return describe("edge", edge->id()); });
    for (const Graph* graph : space.graphFactory.graphs()) {
        // A graph can be without graph-level values, and the null pointer is then skipped. Member
        // values need no such test here and are dereferenced directly.
        if (const ActualProperties* values = graph->graphProperties())
            visit(*values, [&] { return describe("graph", graph->id()) + " (graph-level values)"; });
        for (const auto& member : graph->vertexMembers())
            visit(*member.info.properties, [&] {
                return describe("graph", graph->id()) + " member " + describe("vertex", member.member->id());
            });
        for (const auto& member : graph->edgeMembers())
            visit(*member.info.properties,
                  [&] { return describe("graph", graph->id()) + " member " + describe("edge", member.member->id()); });
    }
}

// What the printed XML form takes besides the values' texts: a record's element with its
// attributes, and each value's tags, indent and line end.
constexpr std::uint64_t xmlRecordBytes = 64;
constexpr std::uint64_t xmlValueBytes = 20;

// Checks the space's value sets and, when a view is given, the view-level ones; returns about
// how many bytes the XML form prints for the largest of them.
template <class Problem>
std::uint64_t checkValues(const Space& space, const GraphViewBase* view, const char* form, Problem&& problem)
{
    std::string text;
    std::uint64_t largest = 0;
    const auto check = [&](const ActualProperties& values, auto&& owner) {
        std::uint64_t xmlBytes = xmlRecordBytes;
        for (std::uint64_t i = 0; i < values.count(); ++i) {
            const Property& value = *values.getProperty(i);
            text.clear();
            value.appendText(text);
            xmlBytes += text.size() + 2 * value.className().size() + xmlValueBytes;
            if (const char* why = problem(text))
                throw std::runtime_error("bx::Space error: cannot save " + owner() + " as " + form + ": its " +
                                         boundedText(value.className()) + " value \"" + boundedText(text) + "\" " +
                                         why);
        }
        largest = std::max(largest, xmlBytes);
    };
    forEachValueSet(space, check);
    if (view != nullptr)
        view->forEachViewValueSet([&](const ActualProperties& values, const char* kind, std::uint64_t id) {
            check(values, [&] { return describe(kind, id) + " (view-level values)"; });
        });
    return largest;
}

void checkXmlNames(const FormalProperties& schema, const char* role)
{
    for (std::uint64_t i = 0; i < schema.count(); ++i) {
        const std::string& name = schema.getProperty(i)->className();
        if (!isXmlName(name))
            throw std::runtime_error("bx::Space error: cannot save as XML: the " + std::string(role) +
                                     " schema's class \"" + boundedText(name) + "\" is not a valid XML element name");
    }
}

// --- Files. ---

// What reading an XML file of `size` bytes one record at a time takes at its peak: mostly the
// model it builds, and the buffer. Measured at 0.67 times the file for a space of 10^6 vertices
// and 2*10^6 edges with its view (0.78 at 10^5, where the records parsed ahead weigh more). A
// little is kept in hand.
std::uint64_t xmlLoadBytesNeeded(std::uint64_t size)
{
    constexpr std::uint64_t hundredthsPerByte = 80;
    return size > UINT64_MAX / hundredthsPerByte ? UINT64_MAX : size * hundredthsPerByte / 100;
}

// What the whole-tree reader takes for a file of `size` bytes at its peak: the text and
// TinyXML's tree of it, measured at 9.4 times the text for a space of 5*10^5 vertices and 10^6
// edges; the model is built while the text is gone and the tree shrinks.
std::uint64_t xmlTreeLoadBytesNeeded(std::uint64_t size)
{
    constexpr std::uint64_t tenthsPerByte = 100;
    return size > UINT64_MAX / tenthsPerByte ? UINT64_MAX : size * tenthsPerByte / 10;
}

// The memory check of the whole-tree reader. Where the tree does not fit and the stream met an
// error of the model's readers, that error is the file's: it stands in for the refusal.
void checkTreeMemory(std::uint64_t size, const std::exception_ptr& streamError)
{
    try {
        checkMemoryFor("The file", xmlTreeLoadBytesNeeded(size));
    } catch (const std::runtime_error&) {
        if (streamError)
            std::rethrow_exception(streamError);
        throw;
    }
}

// What saving the XML form takes besides the model: the printer's and the file's buffers, and one
// record's tree at a time, the largest printing to about `largestRecord` bytes.
std::uint64_t xmlSaveBytesNeeded(std::uint64_t largestRecord)
{
    constexpr std::uint64_t buffers = std::uint64_t{16} << 20;
    constexpr std::uint64_t treePerPrintedByte = 16;
    return largestRecord > (UINT64_MAX - buffers) / treePerPrintedByte ? UINT64_MAX
                                                                       : buffers + largestRecord * treePerPrintedByte;
}

// What loading a text file of `size` bytes takes at its peak: measured at 11.8 times the file
// for a space of 2*10^5 vertices and 4*10^5 edges (loaded and saved again); a record without a
// line break is read whole. A little is kept in hand.
std::uint64_t textLoadBytesNeeded(std::uint64_t size)
{
    constexpr std::uint64_t timesTheFile = 12;
    return size > UINT64_MAX / timesTheFile ? UINT64_MAX : size * timesTheFile;
}

std::string savingFailure(const std::string& fileName)
{
    return "bx::Space error: Failed to save " + fileName;
}

// Runs a load or a save; a failed allocation in it becomes "<failure>: not enough memory". What
// the work built is gone by then, so the words fit into what is left.
template <class Work> void reportingMemory(const std::string& failure, Work&& work)
{
    try {
        work();
    } catch (const std::bad_alloc&) {
        throw std::runtime_error(failure + ": " + notEnoughMemory);
    }
}

// The checks of the nodes before the `Space` element; returns that element.
TiXmlElement* spaceElementOf(const TiXmlDocument& document)
{
    const TiXmlNode* declaration = document.FirstChild();
    if (declaration == nullptr || declaration->ToDeclaration() == nullptr)
        throw std::runtime_error("Incorrect file format");
    const TiXmlNode* instruction = declaration->NextSibling();
    if (instruction == nullptr || instruction->ToUnknown() == nullptr)
        throw std::runtime_error("Unknown version");
    const std::string version = instruction->ValueStr().substr(18);  // std::out_of_range when shorter
    if (version.size() < 2 || version.compare(0, version.size() - 2, versionText) != 0)
        throw std::runtime_error("Incorrect version");
    for (const TiXmlNode* node = instruction->NextSibling(); node; node = node->NextSibling())
        if (node->ToElement() != nullptr && node->ValueStr() == "Space")
            return const_cast<TiXmlElement*>(node->ToElement());
    throw std::runtime_error("<Space> tag cannot be found");
}

template <class Data> void writeFile(const std::string& fileName, const Data& data)
{
    try {
        writeFileAtomically(fileName, data);
    } catch (const FileOpenError& error) {
        throw std::runtime_error("bx::Space error: Failed to open output file " + fileName +
                                 " for writing: " + error.reason());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("bx::Space error: ") + error.what());
    }
}

// The values of one element record, in schema order, and the "#" that ends the record.
void readRecordValues(std::istream& in, ActualProperties& values, char separator)
{
    // The number of values comes from the element's schema, not from the file, so the caller
    // compares the record's count with the schema first. Otherwise the reads would run past the
    // "#" or stop ahead of it.
    for (std::uint64_t j = 0; j < values.count(); ++j)
        values.getProperty(j)->read(in, separator);
    expectLine(in, "#");
}

// After the graph records: each graph rebuilds its lists once, however many records it had.
void updateIncidenceOfGraphs(const GraphFactory& graphs)
{
    for (Graph* graph : graphs.graphs())
        graph->updateIncidence();
}

}  // namespace

// The initialisers dereference the schema pointers, so none of the five may be null. Inside them
// the names mean the parameters, not the members of the same name. The destructor does not delete
// the schemas, which must outlive the factories that were given references to them.
Space::Space(FormalProperties* vertexSchema, FormalProperties* edgeSchema, FormalProperties* graphSchema,
             FormalProperties* graphVertexSchema, FormalProperties* graphEdgeSchema)
    : vertexFactory(*vertexSchema),
      edgeFactory(vertexFactory, *edgeSchema),
      graphFactory(vertexFactory, *graphSchema, *graphVertexSchema, *graphEdgeSchema),
      vertexSchema(vertexSchema),
      edgeSchema(edgeSchema),
      graphSchema(graphSchema),
      graphVertexSchema(graphVertexSchema),
      graphEdgeSchema(graphEdgeSchema)
{
}

Space::~Space()
{
    // Edges are made from pointers to vertices, and graphs have vertices and edges as members, so
    // the vertex factory is emptied last.
    edgeFactory.clear();
    graphFactory.clear();
    vertexFactory.clear();
}

void Space::clearFactories()
{
    edgeFactory.clear();
    graphFactory.clear();
    vertexFactory.clear();
}

// ---------------------------------------------------------------------------------------------
// Text form

void Space::saveText(const std::string& fileName, GraphViewBase* view)
{
    reportingMemory(savingFailure(fileName), [&] {
        checkTextValues(view);
        writeTextFile(fileName, view);
    });
}

void Space::writeTextFile(const std::string& fileName, GraphViewBase* view) const
{
    // Written to the file in pieces as it is formatted: the text is never held whole. An error of
    // the text itself (a view that refuses to be written, a failed allocation) is passed on as it
    // stands; only a failed write is the file's error.
    std::exception_ptr textError;
    try {
        writeFile(fileName, std::function([&](const FileChunkWriter& write) {
                      bool writing = false;
                      ChunkOutputBuffer buffer([&](std::string_view piece) {
                          writing = true;
                          write(piece);
                          writing = false;
                      });
                      try {
                          std::ostream out(&buffer);
                          // A stream keeps a failed allocation or write to itself as its bad state; let it pass.
                          out.exceptions(std::ios::badbit);
                          writeCheckedText(out, view);
                          if (!out)
                              throw std::runtime_error("bx::Space error: Failed to format the text of " + fileName);
                          buffer.flush();
                      } catch (...) {
                          if (!writing)
                              textError = std::current_exception();
                          throw;
                      }
                  }));
    } catch (...) {
        if (textError)
            std::rethrow_exception(textError);
        throw;
    }
}

void Space::loadText(const std::string& fileName, GraphViewBase* view)
{
    reportingMemory("bx::Space error: Failed to read input file " + fileName, [&] { loadTextFile(fileName, view); });
}

void Space::loadTextFile(const std::string& fileName, GraphViewBase* view)
{
    // Only a regular file is a document: a folder reads nothing, a FIFO would block the open and
    // a device could give bytes without end.
    const std::string openError = "bx::Space error: Failed to open input file " + fileName + " for reading";
    std::ifstream in;
    if (!openRegularFile(in, fileName))
        throw std::runtime_error(openError);
    // A file without line breaks would be read as one record of its whole size.
    try {
        checkMemoryFor("The file", textLoadBytesNeeded(checkRegularFile(fileName)));
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(openError + ": " + error.what());
    }
    readText(in, view);
}

void Space::writeText(std::ostream& out, GraphViewBase* view) const
{
    checkTextValues(view);
    writeCheckedText(out, view);
}

void Space::writeCheckedText(std::ostream& out, GraphViewBase* view) const
{
    out.imbue(std::locale::classic());
    writeFormalPropertiesText(out);
    writeFactoriesText(out);
    if (view != nullptr) {
        writeViewFormalPropertiesText(out, required(view->vertexViewSchema, "vertex-view"),
                                      required(view->edgeViewSchema, "edge-view"));
        writeGraphViewText(out, *view);
    }
}

void Space::readText(std::istream& in, GraphViewBase* view)
{
    in.imbue(std::locale::classic());
    // The schemas come first because the factory readers compare each record's value count with
    // them, and new elements take their values from them.
    readFormalPropertiesText(in);
    readFactoriesText(in);
    if (view != nullptr)
        readViewText(in, *view);
}

// The order is fixed: the view schemas are read, the view then looks up its positions in them, and
// only after that does it read values that depend on those positions. A section that leaves the
// view without a graph is an error.
void Space::readViewText(std::istream& in, GraphViewBase& view)
{
    readViewFormalPropertiesText(in, required(view.vertexViewSchema, "vertex-view"),
                                 required(view.edgeViewSchema, "edge-view"));
    view.updateViewPropertyIndices();
    readGraphViewText(in, view);
    if (view.getGraph() == nullptr)
        throw std::runtime_error(noGraphForView);
}

void Space::checkTextValues(const GraphViewBase* view) const
{
    const char separator = listSeparator();
    checkValues(*this, view, "text", [separator](std::string_view text) { return textFormProblem(text, separator); });
}

void Space::writeFormalPropertiesText(std::ostream& out) const
{
    out << headerLine << '\n';
    const SchemaList list = schemasOf(*this);
    for (int i = 0; i < 5; ++i)
        writeSchemaLine(out, formalPropertiesNames[i], *list.schemas[i]);
}

// Vertices come before edges and edges before graphs, because a reader resolves ids as it goes: an
// edge record names vertices, and a graph record names a graph that a vertex record has already
// created.
void Space::writeFactoriesText(std::ostream& out) const
{
    const char separator = listSeparator();
    out << headerLine << '\n';
    out << "VertexFactory" << separator;
    vertexFactory.writeText(out);
    out << '\n' << "EdgeFactory" << separator;
    edgeFactory.writeText(out);
    out << '\n' << "GraphFactory" << separator;
    graphFactory.writeText(out);
    out << '\n';
}

void Space::writeViewFormalPropertiesText(std::ostream& out, const FormalProperties& vertexViewSchema,
                                          const FormalProperties& edgeViewSchema)
{
    out << headerLine << '\n';
    writeSchemaLine(out, vertexViewName, vertexViewSchema);
    writeSchemaLine(out, edgeViewName, edgeViewSchema);
}

void Space::writeGraphViewText(std::ostream& out, GraphViewBase& view)
{
    out << headerLine << '\n' << "GraphView" << listSeparator();
    view.writeText(out);
    out << '\n';
}

void Space::readFormalPropertiesText(std::istream& in)
{
    // When the header does not match, the schemas keep their contents, because the clearing comes
    // after this test.
    if (!readHeaderLine(in))
        return;
    const SchemaList list = schemasOf(*this);
    for (FormalProperties* schema : list.schemas)
        schema->clear();
    for (int i = 0; i < 5; ++i)
        readSchemaLine(in, formalPropertiesNames[i], *list.schemas[i]);
}

void Space::readFactoriesText(std::istream& in)
{
    if (!readHeaderLine(in))
        return;
    // Old elements go before new ones are created, so that the ids in the file are resolved among
    // the elements of this file alone.
    clearFactories();
    const char separator = listSeparator();
    expectToken(in, separator, "VertexFactory");
    readVertexFactoryText(in);
    expectToken(in, separator, "EdgeFactory");
    readEdgeFactoryText(in);
    expectToken(in, separator, "GraphFactory");
    readGraphFactoryText(in);
}

void Space::readVertexFactoryText(std::istream& in)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedLine(in, "Failed to read vertex count");
    for (std::uint64_t i = 0; i < count; ++i) {
        // The Id has to parse as a number but is not passed on. The order of the records decides
        // which element the factory makes next, so records must stand in the order of their ids
        // for the edge and graph sections to find the right ones.
        readUnsignedField(in, separator, "Failed to read vertex Id");
        const int isGraph = readIntField(in, separator, "Failed to read isGraph flag");
        const std::uint64_t valueCount = readUnsignedField(in, separator, "Failed to read vertex property count");
        if (valueCount != vertexSchema->count())
            throw std::runtime_error(wrongVertexPropertyCount);
        // A nonzero flag makes a graph, which is itself a vertex and takes its place in the same
        // sequence. The graph's members are not filled here but by its record in the graph
        // section.
        Vertex* vertex = isGraph != 0 ? graphFactory.createGraph() : vertexFactory.createVertex();
        readRecordValues(in, *vertex->properties(), separator);
    }
}

void Space::readEdgeFactoryText(std::istream& in)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedLine(in, "Failed to read edge count");
    for (std::uint64_t i = 0; i < count; ++i) {
        readUnsignedField(in, separator, "Failed to read edge Id");
        const std::uint64_t firstId = readUnsignedField(in, separator, "Failed to read first vertex Id");
        const std::uint64_t secondId = readUnsignedField(in, separator, "Failed to read second vertex Id");
        const std::uint64_t valueCount = readUnsignedField(in, separator, "Failed to read edge property count");
        if (valueCount != edgeSchema->count())
            throw std::runtime_error(wrongEdgePropertyCount);
        // Both ends are looked up before the edge is created, so a bad id leaves no half-made edge
        // behind. The message numbers the edge by the count made so far: the first record is edge
        // 0.
        Vertex* first = vertexFactory.getVertex(firstId);
        Vertex* second = vertexFactory.getVertex(secondId);
        if (first == nullptr || second == nullptr)
            throw std::runtime_error(describe("Edge", edgeFactory.count()) + " names a vertex with Id " +
                                     std::to_string(first == nullptr ? firstId : secondId) + ", which names no vertex");
        readRecordValues(in, *edgeFactory.createEdge(first, second)->properties(), separator);
    }
}

void Space::readGraphFactoryText(std::istream& in)
{
    const char separator = listSeparator();
    const std::uint64_t count = readUnsignedLine(in, "Failed to read graph count");
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t id = readUnsignedField(in, separator, "Failed to read graph Id");
        // Finds only graphs that the vertex section has created. An id that belongs to a plain
        // vertex, or to nothing, ends the load.
        Graph* graph = graphFactory.findGraph(id);
        if (graph == nullptr)
            throw std::runtime_error(wrongGraphId);
        readGraphRecordText(*graph, in, *this);
    }
    updateIncidenceOfGraphs(graphFactory);
}

void Space::readViewFormalPropertiesText(std::istream& in, FormalProperties& vertexViewSchema,
                                         FormalProperties& edgeViewSchema)
{
    if (!readHeaderLine(in))
        return;
    vertexViewSchema.clear();
    edgeViewSchema.clear();
    readSchemaLine(in, vertexViewName, vertexViewSchema);
    readSchemaLine(in, edgeViewName, edgeViewSchema);
}

void Space::readGraphViewText(std::istream& in, GraphViewBase& view)
{
    std::string header;
    // This header line is consumed without a comparison; the check of the section rests on the
    // "GraphView" token that follows.
    readLine(in, header);
    expectToken(in, listSeparator(), "GraphView");
    // Has to be set before the view reads, as it resolves the section's ids through this space's
    // factories.
    view.space = this;
    view.readText(in);
}

// ---------------------------------------------------------------------------------------------
// XML form

void Space::saveXml(const std::string& fileName, GraphViewBase* view)
{
    const std::string failure = savingFailure(fileName);
    reportingMemory(failure, [&] {
        const std::uint64_t largestRecord = checkXmlValues(view);
        try {
            checkMemoryFor("The document", xmlSaveBytesNeeded(largestRecord), "to save as XML");
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(failure + ": " + error.what());
        }
        writeFile(fileName, std::function([&](const FileChunkWriter& write) {
                      XmlStreamPrinter printer(write);
                      writeXml(printer, view);
                      printer.finish();
                  }));
    });
}

void Space::loadXml(const std::string& fileName, GraphViewBase* view)
{
    try {
        std::ifstream file;
        if (!openRegularFile(file, fileName))
            throw std::runtime_error("Failed to open file");
        const std::uint64_t size = checkRegularFile(fileName);
        checkMemoryFor("The file", xmlLoadBytesNeeded(size));
        readStreamOr(
            [&](char* buffer, std::size_t bytes) {
                file.read(buffer, static_cast<std::streamsize>(bytes));
                if (file.bad())
                    throw std::runtime_error("Failed to read file");
                return static_cast<std::size_t>(file.gcount());
            },
            [&](const std::exception_ptr& streamError) {
                std::string text;
                try {
                    text = readWholeFile(fileName, XmlLimits{}.maxBytes, [&](std::uint64_t wholeSize) {
                        checkTreeMemory(wholeSize, streamError);
                    });
                } catch (const FileOpenError&) {
                    throw std::runtime_error("Failed to open file");
                }
                parseXml(std::move(text), view);
            },
            view);
        // Hand the heap that the parsed records left back to the system, so that the next
        // command does not pay for glibc's housekeeping of it.
        malloc_trim(0);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("Error loading xml file " + fileName + ". There is " + notEnoughMemory);
    } catch (const std::exception& error) {
        throw std::runtime_error("Error loading xml file " + fileName + ". " + error.what());
    } catch (...) {
        throw std::runtime_error("Unknown error loading xml file " + fileName);
    }
}

bool Space::readXmlText(std::string_view text, GraphViewBase* view, std::size_t batchBytes)
{
    std::size_t at = 0;
    return readStreamOr(
        [&](char* buffer, std::size_t bytes) {
            const std::size_t n = std::min(bytes, text.size() - at);
            std::copy_n(text.data() + at, n, buffer);
            at += n;
            return n;
        },
        [&](const std::exception_ptr&) { parseXml(std::string(text), view); }, view, batchBytes);
}

bool Space::readStreamOr(const std::function<std::size_t(char*, std::size_t)>& source,
                         const std::function<void(const std::exception_ptr&)>& wholeTree, GraphViewBase* view,
                         std::size_t batchBytes)
{
    std::exception_ptr streamError;
    try {
        XmlRecordStream in(source, batchBytes);
        readXml(in, view);
        return true;
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const XmlStreamLayoutError&) {
        // Another layout: only the whole-tree reader can say what the file holds.
    } catch (const std::exception&) {
        // An error of the model's own readers: the whole-tree reader gives the result, and each
        // error in the order it checks them, where it has the memory for its tree.
        streamError = std::current_exception();
    }
    try {
        wholeTree(streamError);
    } catch (const std::bad_alloc&) {
        if (streamError)
            std::rethrow_exception(streamError);
        throw;
    }
    return false;
}

std::string Space::printXml(const std::string&, GraphViewBase* view) const
{
    checkXmlValues(view);
    std::string text;
    XmlStreamPrinter printer([&](std::string_view piece) { text.append(piece); });
    writeXml(printer, view);
    printer.finish();
    return text;
}

void Space::writeXml(XmlPieces& out, GraphViewBase* view) const
{
    ensureXmlWhiteSpaceKept();
    out.add(TiXmlDeclaration("1.0", "UTF-8", "no"));
    TiXmlUnknown instruction;
    instruction.Parse(processingInstruction, nullptr, TIXML_ENCODING_UTF8);
    out.add(instruction);
    out.add(TiXmlComment(noticeText));

    out.open(TiXmlElement("Space"));
    writeFormalPropertiesXml(out);
    writeFactoriesXml(out);
    if (view != nullptr) {
        writeViewFormalPropertiesXml(out, *view->vertexViewSchema, *view->edgeViewSchema);
        view->writeXml(out);
    }
    out.close();
}

void Space::parseXml(std::string text, GraphViewBase* view)
{
    if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
        text.erase(0, 3);
    normaliseLineEnds(text);
    checkXmlLimits(text);
    ensureXmlWhiteSpaceKept();
    TiXmlDocument document;
    document.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    std::string().swap(text);  // the tree holds it all now; the model is built without the text
    if (document.Error())
        throw std::runtime_error(document.ErrorDesc());

    TiXmlElement* space = spaceElementOf(document);
    readFormalPropertiesXml(*space);
    readFactoriesXml(*space);
    if (view != nullptr)
        readViewXml(*space, *view);
}

void Space::readViewXml(const TiXmlElement& space, GraphViewBase& view)
{
    readViewFormalPropertiesXml(space, required(view.vertexViewSchema, "vertex-view"),
                                required(view.edgeViewSchema, "edge-view"));
    view.updateViewPropertyIndices();
    // Set before `readXml`, which needs the factories. Those are filled by now, since `parseXml`
    // reads them before it turns to the view.
    view.space = this;
    if (space.FirstChildElement("GraphView") == nullptr)
        throw std::runtime_error("<GraphView> tag cannot be found");
    view.readXml(space);
    if (view.getGraph() == nullptr)
        throw std::runtime_error(noGraphForView);
}

std::uint64_t Space::checkXmlValues(const GraphViewBase* view) const
{
    const SchemaList list = schemasOf(*this);
    for (int i = 0; i < 5; ++i)
        checkXmlNames(*list.schemas[i], schemaRoles[i]);
    if (view != nullptr) {
        checkXmlNames(required(view->vertexViewSchema, "vertex-view"), "vertex-view");
        checkXmlNames(required(view->edgeViewSchema, "edge-view"), "edge-view");
    }
    return checkValues(*this, view, "XML", [](std::string_view text) { return xmlFormProblem(text); });
}

namespace {

void writeSchemaXml(XmlPieces& out, const char* name, const FormalProperties& schema)
{
    out.addBuilt([&](TiXmlElement& parent) { schema.writeXml(appendElement(parent, name)); });
}

}  // namespace

void Space::writeFormalPropertiesXml(XmlPieces& out) const
{
    const SchemaList list = schemasOf(*this);
    for (int i = 0; i < 5; ++i)
        writeSchemaXml(out, formalPropertiesNames[i], *list.schemas[i]);
}

void Space::writeFactoriesXml(XmlPieces& out) const
{
    vertexFactory.writeXml(out);
    edgeFactory.writeXml(out);
    graphFactory.writeXml(out);
}

void Space::writeViewFormalPropertiesXml(XmlPieces& out, const FormalProperties& vertexViewSchema,
                                         const FormalProperties& edgeViewSchema)
{
    writeSchemaXml(out, vertexViewName, vertexViewSchema);
    writeSchemaXml(out, edgeViewName, edgeViewSchema);
}

void Space::readFormalPropertiesXml(const TiXmlElement& space)
{
    const SchemaList list = schemasOf(*this);
    for (FormalProperties* schema : list.schemas)
        schema->clear();
    // An absent section raises no error: the schema just stays empty after the clearing above. The
    // record readers then accept only records with a property count of 0.
    for (int i = 0; i < 5; ++i)
        for (auto* e = space.FirstChildElement(formalPropertiesNames[i]); e;
             e = e->NextSiblingElement(formalPropertiesNames[i]))
            list.schemas[i]->readXml(*e);
}

namespace {

// Reads each child called `name` in turn and drops it from the tree once read, so that the
// model grows while the tree shrinks.
template <class Read> void readAndDrop(TiXmlElement& parent, const char* name, Read&& read)
{
    for (TiXmlElement* e = parent.FirstChildElement(name); e != nullptr;) {
        read(*e);
        // `RemoveChild` deletes the element, so the next one has to be fetched before the call.
        // The references that `read` was given must not be kept either.
        TiXmlElement* next = e->NextSiblingElement(name);
        parent.RemoveChild(e);
        e = next;
    }
}

}  // namespace

void Space::readFactoriesXml(TiXmlElement& space)
{
    // Clearing happens once, ahead of the sections, so several elements of the same name add to
    // one another. The space element is not const because each section is removed after reading;
    // `GraphView` stays in the tree for the view.
    clearFactories();
    readAndDrop(space, "VertexFactory", [this](const TiXmlElement& e) { readVertexFactoryXml(e); });
    readAndDrop(space, "EdgeFactory", [this](const TiXmlElement& e) { readEdgeFactoryXml(e); });
    readAndDrop(space, "GraphFactory", [this](const TiXmlElement& e) { readGraphFactoryXml(e); });
}

namespace {

// Reads the record's values from its first child elements; fewer children raise `missing`.
void readRecordValues(const TiXmlElement& record, ActualProperties& values, const char* missing)
{
    const TiXmlElement* child = firstChildElement(record);
    // Stepping on from `child` is sound because the body has thrown if it was null. With no values
    // to read, no child is needed, and children beyond the schema's count are ignored.
    for (std::uint64_t i = 0; i < values.count(); ++i, child = nextElement(*child)) {
        if (child == nullptr)
            throw std::runtime_error(missing);
        values.getProperty(i)->readXml(*child);
    }
}

// A record's vertex id: negative or beyond the table names no vertex.
Vertex& edgeEnd(const VertexFactory& vertices, const TiXmlElement& record, const char* attribute, std::uint64_t edgeId)
{
    // The sign is tested before the cast, since -1 would otherwise turn into a huge unsigned id
    // and the message would no longer show the number from the file.
    const long long id = xmlNumberAttribute(record, attribute);
    Vertex* vertex = id < 0 ? nullptr : vertices.getVertex(static_cast<std::uint64_t>(id));
    if (vertex == nullptr)
        throw std::runtime_error(describe("Edge", edgeId) + " has the " + attribute + " " + std::to_string(id) +
                                 ", which names no vertex");
    return *vertex;
}

// Calls readRecord on each of the factory's first Count child elements; fewer children name the factory.
template <class ReadRecord>
void readFactoryRecords(const TiXmlElement& factory, const char* name, ReadRecord readRecord)
{
    const long long count = xmlNumberAttribute(factory, "Count");
    const TiXmlElement* record = firstChildElement(factory);
    for (long long i = 0; i < count; ++i, record = nextElement(*record)) {
        if (record == nullptr)
            throw std::runtime_error(std::string(name) + " holds fewer records than its Count");
        readRecord(*record);
    }
}

void checkPropertyCount(const TiXmlElement& record, const FormalProperties& schema, const char* wrong)
{
    if (xmlNumberAttribute(record, "PropertyCount") != static_cast<long long>(schema.count()))
        throw std::runtime_error(wrong);
}

}  // namespace

void Space::readVertexFactoryXml(const TiXmlElement& factory)
{
    readFactoryRecords(factory, "VertexFactory", [this](const TiXmlElement& record) { readVertexRecordXml(record); });
}

void Space::readEdgeFactoryXml(const TiXmlElement& factory)
{
    readFactoryRecords(factory, "EdgeFactory", [this](const TiXmlElement& record) { readEdgeRecordXml(record); });
}

void Space::readGraphFactoryXml(const TiXmlElement& factory)
{
    readFactoryRecords(factory, "GraphFactory",
                       [this](const TiXmlElement& record) { readGraphRecordXml(recordGraph(record), record, *this); });
    updateIncidenceOfGraphs(graphFactory);
}

void Space::readVertexRecordXml(const TiXmlElement& record)
{
    const long long isGraph = xmlNumberAttribute(record, "IsGraph");
    checkPropertyCount(record, *vertexSchema, wrongVertexPropertyCount);
    Vertex* vertex = isGraph != 0 ? graphFactory.createGraph() : vertexFactory.createVertex();
    readRecordValues(record, *vertex->properties(), "Error reading vertex properties");
}

void Space::readEdgeRecordXml(const TiXmlElement& record)
{
    checkPropertyCount(record, *edgeSchema, wrongEdgePropertyCount);
    Vertex& first = edgeEnd(vertexFactory, record, "FirstVertexId", edgeFactory.count());
    Vertex& second = edgeEnd(vertexFactory, record, "SecondVertexId", edgeFactory.count());
    Edge* edge = edgeFactory.createEdge(&first, &second);
    readRecordValues(record, *edge->properties(), "Error reading edge properties");
}

Graph& Space::recordGraph(const TiXmlElement& record) const
{
    const long long id = xmlNumberAttribute(record, "Id");
    Graph* graph = id < 0 ? nullptr : graphFactory.findGraph(static_cast<std::uint64_t>(id));
    if (graph == nullptr)
        throw std::runtime_error(wrongGraphId);
    return *graph;
}

// --- The XML form one record at a time. ---

namespace {

// A container of exactly Count records, each read by `read`.
template <class Read> void readRecords(XmlRecordStream& in, const char* name, Read&& read)
{
    const long long count = xmlNumberAttribute(in.open(name), "Count");
    for (long long i = 0; i < count; ++i)
        read(in);
    in.close();
}

}  // namespace

void Space::readXml(XmlRecordStream& in, GraphViewBase* view)
{
    spaceElementOf(in.readProlog("Space"));
    const SchemaList list = schemasOf(*this);
    for (FormalProperties* schema : list.schemas)
        schema->clear();
    for (int i = 0; i < 5; ++i)
        list.schemas[i]->readXml(in.record(formalPropertiesNames[i]));
    clearFactories();
    readRecords(in, "VertexFactory", [this](XmlRecordStream& s) { readVertexRecordXml(s.record()); });
    readRecords(in, "EdgeFactory", [this](XmlRecordStream& s) { readEdgeRecordXml(s.record()); });
    readRecords(in, "GraphFactory", [this](XmlRecordStream& s) {
        const TiXmlElement& start = s.open("Graph");
        Graph& graph = recordGraph(start);
        readGraphRecordXml(graph, xmlNumberAttribute(start, "PropertyCount"), s, *this);
        s.close();
    });
    updateIncidenceOfGraphs(graphFactory);
    if (view != nullptr)
        readViewXml(in, *view);
    if (!in.peekName().empty())
        throw XmlStreamLayoutError();
    in.close();
    in.finish();
}

void Space::readViewXml(XmlRecordStream& in, GraphViewBase& view)
{
    FormalProperties& vertexViewSchema = required(view.vertexViewSchema, "vertex-view");
    FormalProperties& edgeViewSchema = required(view.edgeViewSchema, "edge-view");
    vertexViewSchema.clear();
    edgeViewSchema.clear();
    vertexViewSchema.readXml(in.record(vertexViewName));
    edgeViewSchema.readXml(in.record(edgeViewName));
    view.updateViewPropertyIndices();
    view.space = this;
    view.readXmlSection(in);
    if (view.getGraph() == nullptr)
        throw std::runtime_error(noGraphForView);
}

void Space::readViewFormalPropertiesXml(const TiXmlElement& space, FormalProperties& vertexViewSchema,
                                        FormalProperties& edgeViewSchema)
{
    // Both schemas are emptied before either is read, so classes from an earlier load do not mix
    // with those of this file. The caller must refresh the view's positions afterwards, as they
    // may have shifted.
    vertexViewSchema.clear();
    edgeViewSchema.clear();
    for (auto* e = space.FirstChildElement(vertexViewName); e; e = e->NextSiblingElement(vertexViewName))
        vertexViewSchema.readXml(*e);
    for (auto* e = space.FirstChildElement(edgeViewName); e; e = e->NextSiblingElement(edgeViewName))
        edgeViewSchema.readXml(*e);
}

}  // namespace bx
