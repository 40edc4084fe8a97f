// bx::Space: the model of one document, with its factories, its schemas and both file forms.
#pragma once

#include "bx/model/graph/EdgeFactory.h"
#include "bx/model/values/FormalProperties.h"
#include "bx/model/graph/GraphFactory.h"
#include "bx/model/graph/VertexFactory.h"
#include "bx/model/files/XmlRecordStream.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class TiXmlDocument;
class TiXmlElement;

namespace bx {

class GraphViewBase;
class XmlPieces;

// Makes and owns every vertex, edge and graph through its three factories and knows the five
// schemas of their space-level and graph-level values. The schemas are the document's: a load
// refills them in place and never replaces the pointers.
//
// Both file forms are written to memory first and then replace the file atomically, so a failed
// save leaves the previous file as it was. Readers check every id and count they meet.
class Space {
public:
    // The schemas must outlive the space.
    Space(FormalProperties* vertexSchema, FormalProperties* edgeSchema, FormalProperties* graphSchema,
          FormalProperties* graphVertexSchema, FormalProperties* graphEdgeSchema);
    virtual ~Space();

    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;

    // The text form; with a view, also the view schemas and the view's section. Errors:
    // "bx::Space error: Failed to open output file <name> for writing" when the file cannot be
    // created, "bx::Space error: ..." for a value the text form cannot hold (nothing is written)
    // and for a failed write (the previous file stays), "bx::Space error: Failed to save <name>:
    // not enough memory" when an allocation fails (the previous file stays).
    virtual void saveText(const std::string& fileName, GraphViewBase* view);
    // Reads the text form; the readers' errors pass unchanged. "bx::Space error: Failed to open
    // input file <name> for reading" when the file cannot be opened, "bx::Space error: Failed to
    // read input file <name>: not enough memory" when an allocation fails.
    virtual void loadText(const std::string& fileName, GraphViewBase* view);
    // The XML form, printed as TinyXML prints it, straight into the file, one record at a time.
    // Errors as for saveText, and "bx::Space error: Failed to save <name>: The document needs
    // about N MB of memory to save as XML, and only M MB are available" before anything is
    // written when its largest record and the printer's buffers would not fit.
    virtual void saveXml(const std::string& fileName, GraphViewBase* view);
    // Reads the XML form; every error becomes "Error loading xml file <name>. <cause>", a failed
    // allocation "Error loading xml file <name>. There is not enough memory".
    virtual void loadXml(const std::string& fileName, GraphViewBase* view);

    // The text form to and from streams (saveText and loadText without the file).
    void writeText(std::ostream& out, GraphViewBase* view) const;
    void readText(std::istream& in, GraphViewBase* view);
    // The XML form as printed text, and read from text (loadXml without the file and without
    // wrapping the errors). The document's name is not part of its text.
    std::string printXml(const std::string& documentName, GraphViewBase* view) const;
    // The XML form piece by piece: the declaration, the version, the notice and the `Space`
    // element. The values must have passed the checks of printXml and saveXml.
    void writeXml(XmlPieces& out, GraphViewBase* view) const;
    // The whole-tree reader: TinyXML's tree of the whole text, then the model from it.
    void parseXml(std::string text, GraphViewBase* view);
    // The reader one record at a time, for the layout this program writes (see XmlRecordStream);
    // XmlStreamLayoutError for any other layout, and the model's errors as they come. A failure
    // may leave the space partly read.
    void readXml(XmlRecordStream& in, GraphViewBase* view);
    // readXml from memory, records parsed ahead in batches of `batchBytes` (see
    // XmlRecordStream); where it fails, parseXml gives the result and the error. True when the
    // stream read it, false when parseXml did.
    bool readXmlText(std::string_view text, GraphViewBase* view,
                     std::size_t batchBytes = XmlRecordStream::defaultBatchBytes);

    // --- Text sections (each appends to / reads from the stream where the last one stopped). ---
    void writeFormalPropertiesText(std::ostream& out) const;
    void writeFactoriesText(std::ostream& out) const;
    static void writeViewFormalPropertiesText(std::ostream& out, const FormalProperties& vertexViewSchema,
                                              const FormalProperties& edgeViewSchema);
    static void writeGraphViewText(std::ostream& out, GraphViewBase& view);

    void readFormalPropertiesText(std::istream& in);
    void readFactoriesText(std::istream& in);
    void readVertexFactoryText(std::istream& in);
    void readEdgeFactoryText(std::istream& in);
    void readGraphFactoryText(std::istream& in);
    static void readViewFormalPropertiesText(std::istream& in, FormalProperties& vertexViewSchema,
                                             FormalProperties& edgeViewSchema);
    void readGraphViewText(std::istream& in, GraphViewBase& view);

    // --- XML sections (children of the `Space` element). ---
    void writeFormalPropertiesXml(XmlPieces& out) const;
    void writeFactoriesXml(XmlPieces& out) const;
    static void writeViewFormalPropertiesXml(XmlPieces& out, const FormalProperties& vertexViewSchema,
                                             const FormalProperties& edgeViewSchema);

    void readFormalPropertiesXml(const TiXmlElement& space);
    // Drops each factory's element from the tree once it is read.
    void readFactoriesXml(TiXmlElement& space);
    void readVertexFactoryXml(const TiXmlElement& factory);
    void readEdgeFactoryXml(const TiXmlElement& factory);
    void readGraphFactoryXml(const TiXmlElement& factory);
    static void readViewFormalPropertiesXml(const TiXmlElement& space, FormalProperties& vertexViewSchema,
                                            FormalProperties& edgeViewSchema);

    // Deletes every edge, graph and vertex.
    void clearFactories();

    // Destroyed in reverse order: graph list, edges, then vertices and graphs.
    VertexFactory vertexFactory;
    EdgeFactory edgeFactory;
    GraphFactory graphFactory;
    FormalProperties* vertexSchema;
    FormalProperties* edgeSchema;
    FormalProperties* graphSchema;
    FormalProperties* graphVertexSchema;
    FormalProperties* graphEdgeSchema;

private:
    // Raise "bx::Space error: ..." for a value or class name that the form cannot hold.
    // checkXmlValues returns about how many bytes the largest record's values print to.
    void checkTextValues(const GraphViewBase* view) const;
    std::uint64_t checkXmlValues(const GraphViewBase* view) const;
    // writeText once its values are checked, to a stream or, in pieces, to the file.
    void writeCheckedText(std::ostream& out, GraphViewBase* view) const;
    void writeTextFile(const std::string& fileName, GraphViewBase* view) const;
    // Reads the view schemas and lets the view read its section; fails when the view is left
    // without a graph.
    void readViewText(std::istream& in, GraphViewBase& view);
    void readViewXml(const TiXmlElement& space, GraphViewBase& view);
    // loadText without turning a failed allocation into its error.
    void loadTextFile(const std::string& fileName, GraphViewBase* view);
    void readViewXml(XmlRecordStream& in, GraphViewBase& view);
    // readXml from `source`, and `wholeTree` in its place where it fails; true when the
    // stream read it. `wholeTree` is given the error the stream met in the model's readers
    // (null for another layout), which stands where the tree does not fit into memory.
    bool readStreamOr(const std::function<std::size_t(char*, std::size_t)>& source,
                      const std::function<void(const std::exception_ptr& streamError)>& wholeTree,
                      GraphViewBase* view, std::size_t batchBytes = XmlRecordStream::defaultBatchBytes);
    // One record of a factory section; the graph that a graph record names.
    void readVertexRecordXml(const TiXmlElement& record);
    void readEdgeRecordXml(const TiXmlElement& record);
    Graph& recordGraph(const TiXmlElement& record) const;
};

}  // namespace bx
