// bx::GraphViewBase: what the space needs of a graph view to save and load its file section.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>

class TiXmlElement;

namespace bx {

class XmlPieces;
class XmlRecordStream;

class ActualProperties;
class FormalProperties;
class Graph;
class Space;

// bx::GraphView derives from this, so that the model can save and load a view's section
// without depending on the views library.
class GraphViewBase {
public:
    virtual ~GraphViewBase() = default;

    // The schemas of the view-level values; owned by the document. The space reads them in
    // place (never replaces the pointers) before the view reads its section.
    FormalProperties* vertexViewSchema = nullptr;
    FormalProperties* edgeViewSchema = nullptr;
    // The space whose factories resolve the ids of the section; the space sets it to itself
    // before the view reads.
    Space* space = nullptr;

    // Recomputes the positions of the view's classes in the two view schemas; called after the
    // space has read them.
    virtual void updateViewPropertyIndices() = 0;

    // Writes the text section after "GraphView" and the separator (the space has written the
    // header line and the name); the space adds the line end after it.
    virtual void writeText(std::ostream& out) = 0;
    // Writes the `GraphView` element, its records one at a time.
    virtual void writeXml(XmlPieces& out) = 0;

    // Reads the text section from just after "GraphView" and the separator and shows the
    // graph that it names.
    virtual void readText(std::istream& in) = 0;
    // Reads every `GraphView` child of the given `Space` element, in order.
    virtual void readXml(const TiXmlElement& spaceElement) = 0;
    // Reads one `GraphView` section from the stream, from its start tag to its end tag, and
    // shows the graph it names. The stream raises XmlStreamLayoutError where the section is
    // not laid out as this program writes it; a view that cannot read from a stream does so
    // at once, and the space then reads the file whole.
    virtual void readXmlSection(XmlRecordStream& in);

    // Calls `visit` with every view-level value set the section would write and its owner's kind
    // ("vertex" or "edge") and id, so that the space can refuse values a file form cannot hold
    // before anything is written.
    using ValueSetVisit = std::function<void(const ActualProperties& values, const char* kind, std::uint64_t id)>;
    virtual void forEachViewValueSet(const ValueSetVisit& visit) const { (void)visit; }

    // The graph that the view shows, or null when it is unbound. A load that leaves the view
    // unbound fails: the space asks this after the view has read its section.
    virtual Graph* getGraph() const = 0;
};

}  // namespace bx
