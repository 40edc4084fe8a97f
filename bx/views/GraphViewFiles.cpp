// bx::GraphView: the view's section of the text and XML space files, and its stand-alone text file.
#include <cctype>
#include <climits>
#include <fstream>
#include <sstream>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>

#include <tinyxml.h>

#include "bx/model/files/AtomicFile.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/EdgeFactory.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/graph/GraphFactory.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/values/RgbColor.h"
#include "bx/model/files/Space.h"
#include "bx/model/graph/VertexFactory.h"
#include "bx/model/files/XmlRecordStream.h"
#include "bx/model/files/XmlSettings.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/model/support/XmlTree.h"
#include "bx/views/EdgeView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/GraphView.h"
#include "bx/views/GraphViewSupport.h"
#include "bx/views/VertexView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/model/support/MessageText.h"

namespace bx {

using namespace graphview;

namespace {

const char* const wrongPropertyCount = "Incorrect number of properties";
const char* const wrongXmlGraphId = "Incorrect GraphId found file reading GraphView from xml file";
const char* const edgeNotFound = "Edge not found";

// xmlNumberAttribute clamped to the 32-bit range (ids and counts).
long long attributeNumber(const TiXmlElement& element, const char* name)
{
    // Clamping keeps an oversized number recognisably large: 5000000000 becomes 2147483647, where
    // cutting it to 32 bits would give a plausible 705032704.
    return std::clamp<long long>(xmlNumberAttribute(element, name), INT_MIN, INT_MAX);
}

std::uint8_t lowByte(long long value)
{
    // Keeps the lowest eight bits, going through an unsigned type so that negative values are well
    // defined too: 300 gives 44 and -1 gives 255.
    return static_cast<std::uint8_t>(static_cast<unsigned long long>(value) & 0xFF);
}

// The token is the caller's scratch string, passed along so that long lists do not need a new one
// for each field. It holds the raw field afterwards.
std::uint64_t readUnsignedField(std::istream& in, char separator, std::string& token)
{
    readRawToken(in, separator, token);
    return readValue<unsigned long long>(token);
}

// For numbers that end their line, such as the counts; readUnsignedField is for those followed by
// a separator.
std::uint64_t readUnsignedLine(std::istream& in, std::string& token)
{
    readLine(in, token);
    return readValue<unsigned long long>(token);
}

[[noreturn]] void throwVertexCount(long long read, std::size_t sequenceSize, std::size_t mapSize)
{
    throw std::runtime_error("Incorrect number of vertices.\n\tVertex count read from file: " + std::to_string(read) +
                             "\n\tVertex sequence size: " + std::to_string(sequenceSize) +
                             "\n\tVertex view map size: " + std::to_string(mapSize) + "\n");
}

void writeRgbAttributes(TiXmlElement& element, const char* prefix, const RgbColor& color)
{
    // The channel letter is appended to the prefix, so PenColor yields PenColorR, PenColorG and
    // PenColorB. readRgbAttributes builds the same names and must change together with this.
    const std::string p(prefix);
    element.SetAttribute(p + "R", color.r);
    element.SetAttribute(p + "G", color.g);
    element.SetAttribute(p + "B", color.b);
}

RgbColor readRgbAttributes(const TiXmlElement& element, const char* prefix)
{
    const std::string p(prefix);
    return {lowByte(xmlNumberAttribute(element, (p + "R").c_str())),
            lowByte(xmlNumberAttribute(element, (p + "G").c_str())),
            lowByte(xmlNumberAttribute(element, (p + "B").c_str()))};
}

// <list Count> with one <record Id> per entry, holding its <Properties> and its <View>; each
// record is freed once handed over.
template <class Entries, class IdOf>
void writeEntriesXml(XmlPieces& out, const char* list, const char* record, const Entries& entries, IdOf idOf)
{
    TiXmlElement element(list);
    element.SetAttribute("Count", xmlNumber(entries.size()));
    // Opened with the attributes already set; the records then follow inside it one at a time
    // until close().
    out.open(element);
    for (const auto& entry : entries)
        out.addBuilt([&](TiXmlElement& parent) {
            TiXmlElement& item = appendElement(parent, record);
            item.SetAttribute("Id", xmlNumber(idOf(entry)));
            entry.properties->writeXml(appendElement(item, "Properties"));
            // The View element is added even when the entry has no view, and then stays empty.
            TiXmlElement* view = &appendElement(item, "View");
            if (entry.view)
                entry.view->writeXml(view);
        });
    out.close();
}

}  // namespace

// Reads and writes the graph view's sections of the space files. A friend of bx::GraphView, so
// that the readers' helpers stay out of its header.
class GraphViewSections {
public:
    // Holds just a reference, so the view has to outlive this object; GraphView creates one for
    // each call.
    explicit GraphViewSections(GraphView& view) : view_(view) {}

    void writeText(std::ostream& out);
    void readText(std::istream& in);
    void writeXml(XmlPieces& out);
    void readXml(const TiXmlElement& spaceElement);
    void readXmlSection(XmlRecordStream& in);

private:
    using VertexEntry = GraphView::VertexEntry;
    using EdgeEntry = GraphView::EdgeEntry;

    void requireSpace() const;
    void bindGraphById(std::uint64_t id, bool xml);  // unbinds, then binds the graph or raises
    void checkVertexCount(long long count) const;
    // Moves the vertex's entry to `index` (a swap); raises for an unknown or repeated vertex.
    std::size_t placeVertex(Vertex* vertex, const std::string& id, long long graphId, std::size_t index);
    // Takes over the reference of a view already read, then releases the entry's old one.
    void replaceVertexView(std::size_t index, View* view);
    void replaceEdgeView(const Edge* edge, View* view);
    void ensureDefaultViews(bool vertex);  // makes the default vertex (or edge) view exist
    void finishReading();                  // synchronisation and both selection lists
    void readValuesText(std::istream& in, ActualProperties& values, std::string& token);
    void readVertexLine(std::istream& in, std::size_t index, std::uint64_t graphId, std::string& token);
    void readEdgeLine(std::istream& in, std::string& token);
    void readXmlSection(const TiXmlElement& section);
    long long readXmlSectionStart(const TiXmlElement& section);  // binds the graph; returns its id
    void readDefaultViewXml(const TiXmlElement& element, bool vertex);
    void readXmlVertex(const TiXmlElement& child, long long graphId, std::size_t index);
    void readXmlEdge(const TiXmlElement& child);
    void readValuesXml(const TiXmlElement& element, ActualProperties& values, const char* missing);
    void readXmlVertices(const TiXmlElement& sequence, long long graphId);
    void readXmlEdges(const TiXmlElement* edges);

    GraphView& view_;
};

// ---------------------------------------------------------------- shared by both readers

void GraphViewSections::requireSpace() const
{
    // All ids of graphs, vertices and edges are looked up through the space. The readers check
    // this before they unbind the old graph, so this failure leaves the view as it was.
    if (!view_.space)
        throw std::runtime_error("bx::GraphView error: no space to resolve the ids of the view section");
}

void GraphViewSections::bindGraphById(std::uint64_t id, bool xml)
{
    // Done before the lookup, so an unknown id leaves the view without a graph instead of showing
    // the previous one. It also means that the binding below starts from an unbound view even if
    // the id names the same graph.
    view_.setGraph(nullptr);
    Graph* found = view_.space->graphFactory.findGraph(id);
    if (!found) {
        if (xml)
            throw std::runtime_error(wrongXmlGraphId);
        throw std::runtime_error("bx::GraphView error: the view section names no graph (graph id " +
                                 std::to_string(id) + ")");
    }
    view_.setGraph(found);
}

// Reading fills and reorders the entries that binding the graph has made and adds none, so the
// count must match both containers. A negative count is caught before the cast, which would turn
// it into a huge number.
void GraphViewSections::checkVertexCount(long long count) const
{
    if (count < 0 || static_cast<unsigned long long>(count) != view_.order.VertexSequence.size() ||
        static_cast<unsigned long long>(count) != view_.order.VertexViewMap.size())
        throwVertexCount(count, view_.order.VertexSequence.size(), view_.order.VertexViewMap.size());
}

// Entries before index are already placed, and each call settles one more. If the view holds A, B,
// C and the file lists C, A, B, the first swap gives C, B, A, the second gives C, A, B, and B is
// then in place.
std::size_t GraphViewSections::placeVertex(Vertex* vertex, const std::string& id, long long graphId, std::size_t index)
{
    const std::size_t at = view_.sequencePosition(vertex);
    if (at == PointerIndex::npos)
        throw std::runtime_error("Vertex " + id + " not found in VertexViewMap[" +
                                 std::to_string(view_.order.VertexViewMap.size()) + "]\nGraph " +
                                 std::to_string(graphId) +
                                 " order = " + std::to_string(view_.graph ? view_.graph->vertexCount() : 0) + "\n");
    // A position before index belongs to an entry that was read earlier, so the same vertex has
    // come up again. Together with the count check this means each vertex must be listed exactly
    // once.
    if (at < index)
        throw std::runtime_error("bx::GraphView error: vertex " + id + " is listed twice in the vertex sequence");
    if (at != index)
        view_.swapSequenceEntries(index, at);
    return index;
}

// The caller's reference passes to this method in every case: it ends up in the entry, or is
// released before the exception when the view is of the wrong kind.
void GraphViewSections::replaceVertexView(std::size_t index, View* view)
{
    auto* vertexView = dynamic_cast<VertexView*>(view);
    if (!vertexView) {
        releaseView(view);
        throw std::runtime_error(notAVertexView);
    }
    // The new view is stored before the old one is released, so the entry never points at a
    // released view. If both are the same shared default view, the reference just taken over keeps
    // it alive.
    View* old = view_.order.VertexSequence[index].view;
    view_.order.VertexSequence[index].view = vertexView;
    releaseView(old);
}

// Follows the ownership rules of replaceVertexView. The edge must have an entry, because its
// position is used unchecked; both callers have tested that.
void GraphViewSections::replaceEdgeView(const Edge* edge, View* view)
{
    auto* edgeView = dynamic_cast<EdgeView*>(view);
    if (!edgeView) {
        releaseView(view);
        throw std::runtime_error(notAnEdgeView);
    }
    EdgeEntry& entry = view_.order.EdgeViewMap[view_.edgePosition(edge)];
    View* old = entry.view;
    entry.view = edgeView;
    releaseView(old);
}

void GraphViewSections::ensureDefaultViews(bool vertex)
{
    // The getter creates a missing default view and hands out a reference. That reference is not
    // needed here and goes straight back, while the view keeps its own.
    releaseView(vertex ? view_.getDefaultVertexView() : view_.getDefaultEdgeView());
}

// Runs after all entries are read. The selection lists are built anew because the values and the
// order they depend on have just changed, and the synchronisation comes first so that they are
// built from the final entries.
void GraphViewSections::finishReading()
{
    view_.syncWithGraph();
    view_.rebuildVertexSelection();
    view_.rebuildEdgeSelection();
}

// ---------------------------------------------------------------- text section

namespace {

// One line of the vertex sequence or the edges: id, view-level values, view description.
template <class ElementView>
void writeEntryText(std::ostream& out, std::uint64_t id, const ActualProperties& values, ElementView* view)
{
    const char sep = listSeparator();
    out << id << sep;
    values.writeText(out) << sep;
    // An entry without a view is written as -1 and '#', so the line keeps its form. With ';' as
    // the separator and id 7 it reads 7, the values, then -1;#.
    if (view)
        view->writeText(out);
    else
        out << "-1" << sep << '#';
    out << '\n';
}

}  // namespace

// The reader goes by position and checks the section names and the '#' marks, so the order of
// fields and lines here must stay in step with readText.
void GraphViewSections::writeText(std::ostream& out)
{
    const char sep = listSeparator();
    // A view without a graph writes id 0.
    out << (view_.graph ? view_.graph->id() : 0);
    writeRgbColor(out, view_.penColor, sep);
    writeRgbColor(out, view_.backgroundColor, sep);
    out << sep << "#\n";

    out << "DefaultVertexView" << sep;
    // A missing default view gives a null cast and is written like an entry without a view.
    if (auto* view = dynamic_cast<VertexView*>(view_.defaultVertexView))
        view->writeText(out);
    else
        out << "-1" << sep << '#';
    out << "\nDefaultEdgeView" << sep;
    if (auto* view = dynamic_cast<EdgeView*>(view_.defaultEdgeView))
        view->writeText(out);
    else
        out << "-1" << sep << '#';

    out << "\nVertexSequence" << sep << view_.order.VertexSequence.size() << '\n';
    for (const VertexEntry& entry : view_.order.VertexSequence)
        writeEntryText(out, entry.vertex->id(), *entry.properties, entry.view);
    out << "Edges" << sep << view_.order.EdgeViewMap.size() << '\n';
    for (const EdgeEntry& entry : view_.order.EdgeViewMap)
        writeEntryText(out, entry.edge->id(), *entry.properties, entry.view);
    out.flush();
}

// Reads strictly in the order of writeText. An exception partway is not rolled back: what was read
// until then stays in the view.
void GraphViewSections::readText(std::istream& in)
{
    requireSpace();
    const char sep = listSeparator();
    std::string token;
    const std::uint64_t graphId = readUnsignedField(in, sep, token);
    // Must come before the entries are read, since it is the graph that supplies the vertex and
    // edge entries to fill.
    bindGraphById(graphId, false);
    readRgbColor(in, view_.penColor, sep);
    readRgbColor(in, view_.backgroundColor, sep);
    expectLine(in, "#");

    expectToken(in, sep, "DefaultVertexView");
    if (View* view = VertexViewFactory::instance()->readViewText(in)) {
        view_.setDefaultVertexView(view);
    } else {
        readLine(in, token);  // the rest of an unknown description
        ensureDefaultViews(true);
    }
    expectToken(in, sep, "DefaultEdgeView");
    if (View* view = EdgeViewFactory::instance()->readViewText(in)) {
        view_.setDefaultEdgeView(view);
    } else {
        // Consumes the rest of the description; otherwise the next expectToken would meet its tail
        // instead of VertexSequence.
        readLine(in, token);
        ensureDefaultViews(false);
    }

    expectToken(in, sep, "VertexSequence");
    const std::uint64_t count = readUnsignedLine(in, token);
    // Compared before the first vertex line is read, so a wrong count changes no entry, and the
    // loop below cannot run past the sequence.
    if (count != view_.order.VertexSequence.size() || count != view_.order.VertexViewMap.size())
        throwVertexCount(static_cast<long long>(std::min<std::uint64_t>(count, LLONG_MAX)),
                         view_.order.VertexSequence.size(), view_.order.VertexViewMap.size());
    for (std::size_t i = 0; i < count; ++i)
        readVertexLine(in, i, graphId, token);

    expectToken(in, sep, "Edges");
    // This count only says how many lines follow and is not compared with the map. Edges that are
    // not listed keep the values and views they have after the binding.
    const std::uint64_t edgeCount = readUnsignedLine(in, token);
    for (std::uint64_t i = 0; i < edgeCount; ++i)
        readEdgeLine(in, token);
    finishReading();
}

// Expects the number of values, the values themselves and a closing '#'. Values are matched by
// position, not by name, so a different number is refused before any is read. The '#' shows that
// the values took up just their own fields.
void GraphViewSections::readValuesText(std::istream& in, ActualProperties& values, std::string& token)
{
    const char sep = listSeparator();
    if (readUnsignedField(in, sep, token) != values.count())
        throw std::runtime_error(wrongPropertyCount);
    for (std::uint64_t k = 0; k < values.count(); ++k)
        values.getProperty(k)->read(in, sep);
    expectToken(in, sep, "#");
}

void GraphViewSections::readVertexLine(std::istream& in, std::size_t index, std::uint64_t graphId, std::string& token)
{
    const std::uint64_t id = readUnsignedField(in, listSeparator(), token);
    Vertex* vertex = view_.space->vertexFactory.getVertex(id);
    // Brings the vertex's entry to this index, which is why the steps below can use the index
    // alone. A vertex that is not in this view raises here.
    placeVertex(vertex, std::to_string(id), static_cast<long long>(graphId), index);
    readValuesText(in, *view_.order.VertexSequence[index].properties, token);
    // The new view is read before the old one is released, so a failure leaves the counts alone.
    View* view = VertexViewFactory::instance()->readViewText(in);
    // No view could be made from the description, so the rest of the line is skipped and the
    // default view takes its place. The getter's reference is the one that replaceVertexView takes
    // over.
    if (!view) {
        readLine(in, token);
        view = view_.getDefaultVertexView();
    }
    replaceVertexView(index, view);
}

// Edges are filled in where they stand; unlike vertices they are not moved to the order of the
// file.
void GraphViewSections::readEdgeLine(std::istream& in, std::string& token)
{
    const std::uint64_t id = readUnsignedField(in, listSeparator(), token);
    Edge* edge = view_.space->edgeFactory.getEdge(id);
    const std::size_t at = view_.edgePosition(edge);
    if (at == PointerIndex::npos)
        throw std::runtime_error(edgeNotFound);
    // The position found above stays valid, as nothing is moved between the lookup and this use.
    readValuesText(in, *view_.order.EdgeViewMap[at].properties, token);
    View* view = EdgeViewFactory::instance()->readViewText(in);
    if (!view) {
        readLine(in, token);
        view = view_.getDefaultEdgeView();
    }
    replaceEdgeView(edge, view);
}

// ---------------------------------------------------------------- XML section

void GraphViewSections::writeXml(XmlPieces& out)
{
    ensureXmlWhiteSpaceKept();
    TiXmlElement element("GraphView");
    element.SetAttribute("GraphId", xmlNumber(view_.graph ? view_.graph->id() : 0));
    writeRgbAttributes(element, "PenColor", view_.penColor);
    writeRgbAttributes(element, "BackgroundColor", view_.backgroundColor);
    TiXmlElement* defaultVertex = &appendElement(element, "DefaultVertexView");
    if (auto* view = dynamic_cast<VertexView*>(view_.defaultVertexView))
        view->writeXml(defaultVertex);
    TiXmlElement* defaultEdge = &appendElement(element, "DefaultEdgeView");
    if (auto* view = dynamic_cast<EdgeView*>(view_.defaultEdgeView))
        view->writeXml(defaultEdge);

    // Opened only now because the element must already hold its attributes and both default views.
    // The two lists follow inside it as separate pieces.
    out.open(element);
    writeEntriesXml(out, "VertexSequence", "Vertex", view_.order.VertexSequence,
                    [](const VertexEntry& entry) { return entry.vertex->id(); });
    writeEntriesXml(out, "Edges", "Edge", view_.order.EdgeViewMap,
                    [](const EdgeEntry& entry) { return entry.edge->id(); });
    // Ends the GraphView element; each list has closed its own.
    out.close();
}

// Works on a section that is already in memory as a tree. If there are several GraphView sections
// they are read in turn, and since each binds its graph anew, the last one determines what the
// view shows.
void GraphViewSections::readXml(const TiXmlElement& spaceElement)
{
    ensureXmlWhiteSpaceKept();
    requireSpace();
    const TiXmlElement* section = spaceElement.FirstChildElement("GraphView");
    if (!section) {
        // Leaves the view unbound, the same outcome as for a section with an unknown graph id.
        view_.setGraph(nullptr);
        throw std::runtime_error("bx::GraphView error: the file has no GraphView section");
    }
    for (; section; section = section->NextSiblingElement("GraphView"))
        readXmlSection(*section);
}

// Finds its parts by name, so unlike the stream reader it accepts a section without default views
// or lists.
void GraphViewSections::readXmlSection(const TiXmlElement& section)
{
    const long long graphId = readXmlSectionStart(section);
    const TiXmlElement* defaultVertex = section.FirstChildElement("DefaultVertexView");
    if (defaultVertex)
        readDefaultViewXml(*defaultVertex, true);
    // The search continues after DefaultVertexView if there is one and otherwise starts at the
    // first child, so the edge default is expected behind the vertex default.
    const TiXmlElement* defaultEdge = defaultVertex ? defaultVertex->NextSiblingElement("DefaultEdgeView")
                                                    : section.FirstChildElement("DefaultEdgeView");
    if (defaultEdge)
        readDefaultViewXml(*defaultEdge, false);
    // Each list must carry the full vertex count and is placed from index 0 again, so the order of
    // the last one stands.
    for (const TiXmlElement* sequence = section.FirstChildElement("VertexSequence"); sequence;
         sequence = sequence->NextSiblingElement("VertexSequence"))
        readXmlVertices(*sequence, graphId);
    for (const TiXmlElement* edges = section.FirstChildElement("Edges"); edges;
         edges = edges->NextSiblingElement("Edges"))
        readXmlEdges(edges);
    finishReading();
}

// Reads record by record instead of from a tree, and therefore needs the elements in exactly the
// order in which writeXml puts them. The results are the same calls for vertices, edges and
// default views as in the tree reader.
void GraphViewSections::readXmlSection(XmlRecordStream& in)
{
    // TinyXML by default condenses runs of white space while parsing, which would alter text
    // values, so this has to be set before the first record is read.
    ensureXmlWhiteSpaceKept();
    requireSpace();
    const long long graphId = readXmlSectionStart(in.open("GraphView"));
    readDefaultViewXml(in.record("DefaultVertexView"), true);
    readDefaultViewXml(in.record("DefaultEdgeView"), false);
    const long long count = attributeNumber(in.open("VertexSequence"), "Count");
    checkVertexCount(count);
    // The cast is sound because checkVertexCount has refused negative counts.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        readXmlVertex(in.record(), graphId, i);
    in.close();
    const long long edgeCount = attributeNumber(in.open("Edges"), "Count");
    // A negative count reads no edges, as the signed loop ends at once.
    for (long long i = 0; i < edgeCount; ++i)
        readXmlEdge(in.record());
    in.close();
    in.close();
    finishReading();
}

long long GraphViewSections::readXmlSectionStart(const TiXmlElement& section)
{
    const long long graphId = attributeNumber(section, "GraphId");
    // Refused before the conversion to unsigned, where -1 would turn into 18446744073709551615.
    // The view is unbound first, as bindGraphById does for an unknown id.
    if (graphId < 0) {
        view_.setGraph(nullptr);
        throw std::runtime_error(wrongXmlGraphId);
    }
    bindGraphById(static_cast<std::uint64_t>(graphId), true);
    view_.penColor = readRgbAttributes(section, "PenColor");
    view_.backgroundColor = readRgbAttributes(section, "BackgroundColor");
    return graphId;
}

void GraphViewSections::readDefaultViewXml(const TiXmlElement& element, bool vertex)
{
    auto* mutableElement = const_cast<TiXmlElement*>(&element);
    // The casts give both branches of the conditional the common type View*, which the vertex and
    // edge views share.
    View* view = vertex ? static_cast<View*>(VertexViewFactory::instance()->readViewXml(mutableElement))
                        : static_cast<View*>(EdgeViewFactory::instance()->readViewXml(mutableElement));
    if (view) {
        if (vertex)
            view_.setDefaultVertexView(view);
        else
            view_.setDefaultEdgeView(view);
    } else {
        // No view could be read, so the default view is made to exist without replacing one that
        // is there.
        ensureDefaultViews(vertex);
    }
}

// The children are taken in order and their names are not looked at. The stated count must equal
// the number of values, and a child missing despite that raises with the caller's message.
// Children beyond the count are ignored.
void GraphViewSections::readValuesXml(const TiXmlElement& element, ActualProperties& values, const char* missing)
{
    if (attributeNumber(element, "PropertyCount") != static_cast<long long>(values.count()))
        throw std::runtime_error(wrongPropertyCount);
    const TiXmlElement* child = element.FirstChildElement();
    // The step to the next sibling is sound because the body has already thrown when the child is
    // null.
    for (std::uint64_t k = 0; k < values.count(); ++k, child = child->NextSiblingElement()) {
        if (!child)
            throw std::runtime_error(missing);
        values.getProperty(k)->readXml(*child);
    }
}

// The count has to match the view's entries, and the child elements have to match the count: with
// a Count of 3 and only two children, the third round raises.
void GraphViewSections::readXmlVertices(const TiXmlElement& sequence, long long graphId)
{
    const long long count = attributeNumber(sequence, "Count");
    checkVertexCount(count);
    const TiXmlElement* child = sequence.FirstChildElement();
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i, child = child->NextSiblingElement()) {
        if (!child)
            throw std::runtime_error(errorReadingVertices);
        readXmlVertex(*child, graphId, i);
    }
}

void GraphViewSections::readXmlVertex(const TiXmlElement& child, long long graphId, std::size_t i)
{
    const long long id = attributeNumber(child, "Id");
    // A negative id becomes a null vertex, which placeVertex reports with the id as it was read.
    Vertex* vertex = id >= 0 ? view_.space->vertexFactory.getVertex(static_cast<std::uint64_t>(id)) : nullptr;
    placeVertex(vertex, std::to_string(id), graphId, i);
    const TiXmlElement* properties = child.FirstChildElement("Properties");
    if (!properties)
        throw std::runtime_error("Error reading vertex properties");
    // The entry at i is this vertex's own only because placeVertex has just moved it there.
    readValuesXml(*properties, *view_.order.VertexSequence[i].properties, "Error reading vertex properties");
    const TiXmlElement* viewElement = child.FirstChildElement("View");
    View* view =
        viewElement ? VertexViewFactory::instance()->readViewXml(const_cast<TiXmlElement*>(viewElement)) : nullptr;
    // A missing View element and one that gives no view both end with the default view, whose
    // reference passes to the entry.
    replaceVertexView(i, view ? view : view_.getDefaultVertexView());
}

void GraphViewSections::readXmlEdges(const TiXmlElement* edges)
{
    const long long count = attributeNumber(*edges, "Count");
    const TiXmlElement* child = edges->FirstChildElement();
    // Count governs the loop: too few children raise, and further ones are not read.
    for (long long i = 0; i < count; ++i, child = child->NextSiblingElement()) {
        if (!child)
            throw std::runtime_error(errorReadingEdges);
        readXmlEdge(*child);
    }
}

void GraphViewSections::readXmlEdge(const TiXmlElement& child)
{
    const long long id = attributeNumber(child, "Id");
    Edge* edge = id >= 0 ? view_.space->edgeFactory.getEdge(static_cast<std::uint64_t>(id)) : nullptr;
    const std::size_t at = view_.edgePosition(edge);
    if (at == PointerIndex::npos)
        throw std::runtime_error(edgeNotFound);
    // Unlike for a vertex, missing properties are no error here; the edge then keeps the values it
    // has.
    if (const TiXmlElement* properties = child.FirstChildElement("Properties"))
        readValuesXml(*properties, *view_.order.EdgeViewMap[at].properties, "Error reading edge properties");
    const TiXmlElement* viewElement = child.FirstChildElement("View");
    View* view =
        viewElement ? EdgeViewFactory::instance()->readViewXml(const_cast<TiXmlElement*>(viewElement)) : nullptr;
    // The reference from either source is handed on to the entry, as for vertices.
    replaceEdgeView(edge, view ? view : view_.getDefaultEdgeView());
}

// ---------------------------------------------------------------- GraphView's file operations

void GraphView::forEachViewValueSet(const ValueSetVisit& visit) const
{
    // Visits vertices in sequence order and then the edges. The kind and id let the visitor name
    // the element in a message, as saveText does.
    for (const VertexEntry& entry : order.VertexSequence)
        visit(*entry.properties, "vertex", entry.vertex->id());
    for (const EdgeEntry& entry : order.EdgeViewMap)
        visit(*entry.properties, "edge", entry.edge->id());
}

void GraphView::writeText(std::ostream& out)
{
    GraphViewSections(*this).writeText(out);
}

void GraphView::readText(std::istream& in)
{
    GraphViewSections(*this).readText(in);
}

void GraphView::writeXml(XmlPieces& out)
{
    GraphViewSections(*this).writeXml(out);
}

void GraphView::readXml(const TiXmlElement& spaceElement)
{
    GraphViewSections(*this).readXml(spaceElement);
}

void GraphView::readXmlSection(XmlRecordStream& in)
{
    GraphViewSections(*this).readXmlSection(in);
}

// ---------------------------------------------------------------- stand-alone file

void GraphView::saveText(const std::string& fileName)
{
    const char sep = listSeparator();
    std::string text;
    // Checks all values before any text is produced, so one that the text form cannot carry stops
    // the save while an existing file is still untouched. The message names the element, the kind
    // of value and the reason.
    forEachViewValueSet([&](const ActualProperties& values, const char* kind, std::uint64_t id) {
        for (std::uint64_t i = 0; i < values.count(); ++i) {
            // One string serves all values, so it must be emptied before each is appended.
            text.clear();
            values.getProperty(i)->appendText(text);
            if (const char* why = textFormProblem(text, sep))
                throw std::runtime_error("bx::GraphView error: cannot save " + describe(kind, id) + " as text: its " +
                                         boundedText(values.getProperty(i)->className()) + " value \"" +
                                         boundedText(text) + "\" " + why);
        }
    });
    // The whole text is built in memory first, so an exception from writeText also leaves the file
    // on disk alone.
    std::ostringstream out;
    // Another global locale could group digits and write 12345 as 12,345, which the reader would
    // not take as one number.
    out.imbue(std::locale::classic());
    // loadText compares its first line with this word, so both must change together.
    out << "Brellix\n";
    writeText(out);
    try {
        writeFileAtomically(fileName, out.view());
    } catch (const FileOpenError& error) {
        // Handlers are tried in order, so this special case stands before the general one. It adds
        // the file name and the reason for the failed opening.
        throw std::runtime_error("bx::GraphView error: Failed to open output file " + fileName +
                                 " for writing: " + error.reason());
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("bx::GraphView error: ") + error.what());
    }
}

void GraphView::loadText(const std::string& fileName)
{
    std::ifstream in;
    if (!openRegularFile(in, fileName))
        throw std::runtime_error("bx::GraphView error: Failed to open input file " + fileName + " for reading");
    std::string header;
    readLine(in, header);
    // Compared exactly and before readText unbinds the graph, so picking a file of another kind
    // leaves the view unchanged.
    if (header != "Brellix")
        throw std::runtime_error("bx::GraphView error: " + fileName + " is not a graph view file");
    readText(in);
}

}  // namespace bx
