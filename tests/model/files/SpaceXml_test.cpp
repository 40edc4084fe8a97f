// The XML space file: the hand-made file, round trips, validation errors, malformed input and
// the checks that keep the writer from producing files it cannot read.
#include "tests/model/files/SpaceTestSupport.h"
#include "tests/support/XmlWholeTree.h"

#include "bx/model/graph/Graph.h"
#include "bx/model/files/MemoryBudget.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <optional>
#include <vector>

namespace {

using namespace spacetest;

// Drives the XML form of a space through loading, saving and failing, and compares dumps, exact
// bytes and exact messages. Changed copies of the hand-made file are written to in.bxx and loaded
// from there, so errors carry the loader's prefix with the file name, and an empty message means
// success. Saves go to other names in the same folder, where the tests also check that a refused
// or failed save keeps the old content. The last tests compare three ways to print one space and
// set the memory hook, which outlives a test unless it is reset. Vertex 1's name holds an
// ampersand, a comma and quotes, so escaping is part of each comparison.
const std::string bobXml = "Bob & Co, \"Ltd\"";

// Pairs loadError, which yields the message of a load, with wrapped, which builds the message
// expected for a cause.
class SpaceXml : public TempFolder {
protected:
    std::string handMade() const { return readFile(dataPath("space.bxx")); }
    // Loads `text` through a file, as the document does, so errors come wrapped.
    std::string loadError(Document& document, const std::string& text, bx::GraphViewBase* view = nullptr)
    {
        // The same name is used each time, so a later call overwrites the earlier text. The file
        // stays in the folder and counts in entries().
        const std::string file = path("in.bxx");
        writeFile(file, text);
        return errorOf([&] { document.space->loadXml(file, view); });
    }
    std::string wrapped(const std::string& cause) const
    {
        // Must name the same file as loadError does, since the whole message is compared.
        return "Error loading xml file " + path("in.bxx") + ". " + cause;
    }
};

TEST_F(SpaceXml, LoadsTheHandMadeFileElementByElement)
{
    Document document;
    document.space->loadXml(dataPath("space.bxx"), nullptr);
    EXPECT_EQ(dump(*document.space), handMadeDump(bobXml));
    bx::Graph* main = document.space->graphFactory.findGraph(3);
    // Fatal, because the pointer is dereferenced next.
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->hasVertex(document.space->graphFactory.findGraph(4)));
    EXPECT_FALSE(main->isIncidenceDirty());
}

TEST_F(SpaceXml, SavesTheFileItReadByteForByteAndReadsItBack)
{
    Document document;
    document.space->loadXml(dataPath("space.bxx"), nullptr);
    const std::string file = path("copy.bxx");
    document.space->saveXml(file, nullptr);
    // Covers what the dump leaves out: the declaration, indentation, attribute order and escaping.
    EXPECT_EQ(readFile(file), handMade());

    Document again;
    again.space->loadXml(file, nullptr);
    EXPECT_EQ(dump(*again.space), handMadeDump(bobXml));
}

TEST_F(SpaceXml, AGraphReadsItsOwnRecordBack)
{
    Document document;
    document.space->loadXml(dataPath("space.bxx"), nullptr);
    const std::string before = dump(*document.space);
    bx::Graph* main = document.space->graphFactory.findGraph(3);
    // Takes the place of the factory's element: the graph appends its record as a child, and the
    // TinyXML element owns it until the test ends.
    TiXmlElement factory("GraphFactory");
    main->writeGraphXml(factory);
    main->clear();
    // With the members cleared and the name changed, the dump returns to its old state only if the
    // record restores both.
    main->graphProperties()->get<bx::Name>().setValue(u"changed");
    // The element holds just this one record, so its first child is graph 3.
    main->readGraphXml(*factory.FirstChildElement(), *document.space);
    EXPECT_EQ(dump(*document.space), before);
    EXPECT_FALSE(main->isIncidenceDirty());
    // Edges 0 and 2 touch vertex 0 within graph 3, so the rebuilt index must list two.
    EXPECT_EQ(main->getIncidentEdges(document.space->vertexFactory.getVertex(0)).size(), 2u);
}

TEST_F(SpaceXml, AcceptsWindowsLineEndsAndAByteOrderMark)
{
    Document document;
    EXPECT_EQ(loadError(document, withCrLf(handMade())), "");
    EXPECT_EQ(dump(*document.space), handMadeDump(bobXml));
    Document marked;
    // These three bytes are the UTF-8 byte order mark. It stands before the XML declaration, which
    // must still be found as the first node.
    EXPECT_EQ(loadError(marked, "\xEF\xBB\xBF" + handMade()), "");
    EXPECT_EQ(dump(*marked.space), handMadeDump(bobXml));
}

TEST_F(SpaceXml, EachValidationFailureRaisesItsWrappedMessage)
{
    struct Case {
        std::string from, to, cause;
    };
    // Two kinds of edit look alike but fail differently. Changing a record's PropertyCount gives
    // "Incorrect number of ...", while removing a value and keeping the count gives "Error reading
    // ...". Patterns that run over a line end do so to reach one certain record, such as the edge
    // whose weight is 10. In the last case the missing Count is taken as 0, so no vertices are
    // made and the first edge fails on vertex 0.
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n", "", "Incorrect file format"},
        {"<?brellix version='1.0.0'?>", "<!-- moved -->", "Unknown version"},
        {"<?brellix version='1.0.0'?>", "<?brellix version='1.0.1'?>", "Incorrect version"},
        {"</Space>", "</Spade>", "Error reading end tag."},  // TinyXML's own description
        {"<VertexFormalProperties Count=\"2\">", "<VertexFormalProperties Count=\"3\">",
         "Error reading formal properties"},
        {"<Vertex Id=\"0\" IsGraph=\"0\" PropertyCount=\"2\">", "<Vertex Id=\"0\" IsGraph=\"0\" PropertyCount=\"3\">",
         "Incorrect number of vertex properties"},
        {"<Vertex Id=\"0\" IsGraph=\"0\" PropertyCount=\"2\">", "<Vertex Id=\"0\" IsGraph=\"0\">",
         "Incorrect number of vertex properties"},  // a missing attribute counts as 0
        {"PropertyCount=\"1\">\n            <Weight>10", "PropertyCount=\"0\">\n            <Weight>10",
         "Incorrect number of edge properties"},
        {"<Real>1.5</Real>", "", "Error reading vertex properties"},
        {"<Weight>10</Weight>", "<!-- gone -->", "Error reading edge properties"},
        {"<Graph Id=\"3\"", "<Graph Id=\"2\"", "Incorrect graph Id"},
        {"<Graph Id=\"3\"", "<Graph Id=\"-3\"", "Incorrect graph Id"},
        {"<Vertices Count=\"3\">", "<Vertices Count=\"4\">", "Error reading vertices"},
        {"<Edges Count=\"2\">", "<Edges Count=\"3\">", "Error reading edges"},
        {"<Y>200</Y>", "", "Error reading vertex properties"},
        {"<Int>7</Int>", "", "Error reading edge properties"},
        {"<Graph Id=\"3\" IsGraph=\"1\" PropertyCount=\"1\">", "<Graph Id=\"3\" IsGraph=\"1\" PropertyCount=\"2\">",
         "Property does not exist"},
        {"<Name>Alice</Name>\n            <Real>1.5</Real>", "<Name>Alice</Name>\n            <Real>x</Real>",
         "Failed to read a value of type 'double'"},
        // Ids and counts that the file cannot back up.
        {"FirstVertexId=\"0\"", "FirstVertexId=\"9\"", "Edge 0 has the FirstVertexId 9, which names no vertex"},
        {"SecondVertexId=\"1\"", "SecondVertexId=\"-1\"", "Edge 0 has the SecondVertexId -1, which names no vertex"},
        {"<Vertices Count=\"3\">\n                <Vertex Id=\"0\"",
         "<Vertices Count=\"3\">\n                <Vertex Id=\"-2\"", "Graph 3 lists a member with the negative Id -2"},
        {"<Vertices Count=\"3\">\n                <Vertex Id=\"0\"",
         "<Vertices Count=\"3\">\n                <Vertex Id=\"99\"",
         "Graph 3 lists a member vertex with Id 99, which names no vertex"},
        {"<Edges Count=\"2\">\n                <Edge Id=\"0\"", "<Edges Count=\"2\">\n                <Edge Id=\"7\"",
         "Graph 3 lists a member edge with Id 7, which names no edge"},
        {"<VertexFactory Count=\"5\">", "<VertexFactory Count=\"6\">",
         "VertexFactory holds fewer records than its Count"},
        {"<EdgeFactory Count=\"3\">", "<EdgeFactory Count=\"2147483647\">",
         "EdgeFactory holds fewer records than its Count"},
        {"<GraphFactory Count=\"2\">", "<GraphFactory Count=\"3\">", "GraphFactory holds fewer records than its Count"},
        {"<VertexFactory Count=\"5\">", "<VertexFactory>", "Edge 0 has the FirstVertexId 0, which names no vertex"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so that a partly done load cannot affect the next one.
        Document document;
        EXPECT_EQ(loadError(document, replaced(handMade(), c.from, c.to)), wrapped(c.cause))
            << c.from << " -> " << c.to;
    }
}

TEST_F(SpaceXml, BrokenFilesGiveClearErrorsAndNoCrash)
{
    // TinyXML parses nested elements by recursion, so 100,000 open tags could exhaust the stack.
    // The expected error shows that the depth is checked first, with 256 levels as the limit.
    std::string nested;
    for (int i = 0; i < 100000; ++i)
        nested += "<a>";
    // A declaration and version line that pass the first checks, so the cases built on it fail for
    // what follows.
    const std::string head = "<?xml version=\"1.0\"?>\n<?brellix version='1.0.0'?>\n";
    struct Case {
        std::string text, causeStart;
    };
    // The second field is just the beginning of the cause, because several of these texts go on
    // with details that come from a library.
    const std::vector<Case> cases = {
        {head + "<Space>" + nested, "XML elements nest deeper than 256 levels"},
        {head + "<Space><VertexFactory Count=\"1\"><Vertex \xff/></VertexFactory></Space>",
         "XML text is not valid UTF-8"},
        {"", "Error document empty."},
        {head + "<!-- c --><Spade></Spade><Space", "Failed to read Element name"},  // TinyXML's description
        {head + "<Spade/>", "<Space> tag cannot be found"},
        {"<?xml version=\"1.0\"?>\n<?b?>\n<Space/>", "basic_string"},  // shorter than 18: out of range
    };
    for (const Case& c : cases) {
        Document document;
        const std::string message = loadError(document, c.text);
        // A "starts with" test. The printed message is cut to 200 characters to keep a failure
        // readable.
        EXPECT_EQ(message.rfind(wrapped(c.causeStart), 0), 0u) << message.substr(0, 200);
    }
    Document document;
    const std::string missing = path("none.bxx");
    EXPECT_EQ(errorOf([&] { document.space->loadXml(missing, nullptr); }),
              "Error loading xml file " + missing + ". Failed to open file");
}

TEST_F(SpaceXml, ToleratedVariations)
{
    struct Case {
        std::string from, to;
    };
    // Each edit leaves the meaning of the file alone. Values and records are taken by position, so
    // an element's name or a vertex record's Id may differ, and comments or stray text between
    // them are skipped. The encoding named in the declaration is not acted on either.
    const std::vector<Case> cases = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>",
         "<?xml version=\"1.1\" encoding=\"latin1\"?>"},
        {"<?brellix version='1.0.0'?>", "<?abcdefg version='1.0.0'?>"},  // another target of the same length
        {"<Space>", "<!-- a --><Other/><Space>"},                        // other nodes before Space
        {"<Vertex Id=\"0\" IsGraph=\"0\"", "<!-- c --><Vertex Id=\"40\" IsGraph=\"0\""},  // ids are positions
        {"<Name>Alice</Name>", "<!-- c --><Name>Alice</Name>\n<!-- d -->"},               // comments among values
        {"<Vertex Id=\"1\" PropertyCount=\"2\">", "text<!-- c --><Vertex Id=\"1\" PropertyCount=\"2\">"},
        {"<Real>0.25</Real>", "<Whatever>0.25</Whatever>"},  // values are taken by position
    };
    for (const Case& c : cases) {
        Document document;
        EXPECT_EQ(loadError(document, replaced(handMade(), c.from, c.to)), "") << c.to;
        // The dump must equal that of the unedited file, so a tolerated change may not shift or
        // drop anything.
        EXPECT_EQ(dump(*document.space), handMadeDump(bobXml)) << c.to;
    }
}

TEST_F(SpaceXml, SectionsThatAreMissingOrRepeated)
{
    Document noGraphs;  // graphs exist from their vertex records but have no members
    const std::string text = handMade();
    // Cuts the section out together with its line break: the closing tag has 15 characters, and 16
    // also skips the line end behind it.
    const std::string withoutGraphFactory =
        text.substr(0, text.find("    <GraphFactory")) + text.substr(text.find("</GraphFactory>") + 16);
    EXPECT_EQ(loadError(noGraphs, withoutGraphFactory), "");
    ASSERT_NE(noGraphs.space->graphFactory.findGraph(3), nullptr);
    // Graph 3 exists because its vertex record marks it as a graph; its members would have come
    // from the section that was cut out.
    EXPECT_EQ(noGraphs.space->graphFactory.findGraph(3)->vertexCount(), 0u);

    // A repeated schema section adds to the schema and does not replace it, so Name and X both
    // remain. The text has no factories at all and still loads.
    Document twice;
    const std::string small =
        "<?xml version=\"1.0\"?><?brellix version='1.0.0'?><Space>"
        "<VertexFormalProperties Count=\"1\"><Name/></VertexFormalProperties>"
        "<VertexFormalProperties Count=\"1\"><X/></VertexFormalProperties></Space>";
    EXPECT_EQ(loadError(twice, small), "");
    EXPECT_EQ(schemaText(twice.vertex), "Name,X");

    // Within one file sections add up, but a second load starts afresh. Otherwise this dump would
    // hold everything twice.
    Document reloaded;
    EXPECT_EQ(loadError(reloaded, handMade()), "");
    EXPECT_EQ(loadError(reloaded, handMade()), "");
    EXPECT_EQ(dump(*reloaded.space), handMadeDump(bobXml));
}

TEST_F(SpaceXml, TheGraphViewSectionPlugsIn)
{
    Document document;
    // One class in the vertex view schema and none in the edge view schema, so the text below
    // shows both forms: an element with children and a self-closing one.
    document.vertexView.add(bx::X());
    ASSERT_EQ(loadError(document, handMade()), "");
    FakeGraphView view(&document.vertexView, &document.edgeView);
    view.graph = document.space->graphFactory.findGraph(3);
    const std::string text = document.space->printXml("x", &view);
    // The view's three elements come last inside Space, after the factories, with the schemas
    // ahead of the GraphView element.
    EXPECT_NE(
        text.find("    <VertexViewFormalProperties Count=\"1\">\n        <X />\n    </VertexViewFormalProperties>\n"
                  "    <EdgeViewFormalProperties Count=\"0\" />\n    <GraphView GraphId=\"3\" />\n</Space>\n"),
        std::string::npos)
        << text;

    Document loaded;
    FakeGraphView other(&loaded.vertexView, &loaded.edgeView);
    EXPECT_EQ(loadError(loaded, text, &other), "");
    // The count is 1 if the view schemas were read before the view was told to update its indices.
    EXPECT_EQ(other.vertexViewCountAtUpdate, 1u);
    EXPECT_EQ(other.spaceAtRead, loaded.space.get());
    EXPECT_EQ(other.getGraph(), loaded.space->graphFactory.findGraph(3));

    Document unbound;
    FakeGraphView third(&unbound.vertexView, &unbound.edgeView);
    // Vertex 1 is no graph, so the lookup gives null and the view stays unbound; the space then
    // raises the error.
    EXPECT_EQ(loadError(unbound, replaced(text, "GraphId=\"3\"", "GraphId=\"1\""), &third),
              wrapped("The GraphView section names no graph of the space"));
    // A file without a GraphView element is a different error from one whose id names no graph. It
    // is raised although the view itself does not complain.
    EXPECT_EQ(loadError(unbound, handMade(), &third), wrapped("<GraphView> tag cannot be found"));
}

TEST_F(SpaceXml, RefusesWhatTheXmlFormCannotHoldAndKeepsTheOldFile)
{
    const std::string file = path("kept.bxx");
    writeFile(file, "previous");
    struct Case {
        std::u16string name;
        std::string message;
    };
    // Each value would be lost or changed by a save and a load. The "&#x" case is the least
    // obvious: it would go out as it stands and be read back as the character "A".
    const std::vector<Case> cases = {
        {u"a\nb", "bx::Space error: cannot save vertex 0 as XML: its Name value \"a\nb\" contains a line feed"},
        {u"\"q\"",
         "bx::Space error: cannot save vertex 0 as XML: its Name value \"\"q\"\" begins and ends with a "
         "double quote, which the reader removes"},
        {u"&#x41;",
         "bx::Space error: cannot save vertex 0 as XML: its Name value \"&#x41;\" contains \"&#x\", which "
         "the XML printer does not escape"},
    };
    for (const Case& c : cases) {
        Document document;
        // Fatal, since the lines below need vertex 0 to exist.
        ASSERT_EQ(loadError(document, handMade()), "");
        document.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(c.name);
        EXPECT_EQ(errorOf([&] { document.space->saveXml(file, nullptr); }), c.message);
        // The check comes before the target is touched, so the old bytes are still there.
        EXPECT_EQ(readFile(file), "previous");
    }
    // Schema classes are written as elements named after the class, and parentheses or blanks are
    // not allowed in an XML name.
    for (const char* name : {"Primitive(__int64)", "Primitive(unsigned __int64)"}) {
        Document document;
        // An otherwise empty document is enough: the schema alone makes the save fail, without any
        // value.
        document.graphEdge.addByClassName(name);
        EXPECT_EQ(errorOf([&] { document.space->saveXml(file, nullptr); }),
                  std::string("bx::Space error: cannot save as XML: the graph edge schema's class \"") + name +
                      "\" is not a valid XML element name");
        EXPECT_EQ(readFile(file), "previous");
    }
    Document document;  // what the text form refuses, XML holds
    ASSERT_EQ(loadError(document, handMade()), "");
    // Holds a comma and a carriage return, both refused by the text form. Here the CR has other
    // characters beside it, unlike the values of nothing but white space and CR that are refused.
    document.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(u"a,b\r");
    document.space->saveXml(file, nullptr);
    Document back;
    back.space->loadXml(file, nullptr);
    EXPECT_EQ(back.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().value(), u"a,b\r");
    EXPECT_EQ(entries(), 2u);  // kept.bxx and the loaded in.bxx: no temporary file is left
}

// TinyXML drops a text of nothing but white space: such values are kept through a CDATA
// section, and refused where even that cannot keep them.
TEST_F(SpaceXml, WhiteSpaceValuesSurviveASaveAndALoad)
{
    const std::string file = path("blank.bxx");
    // TinyXML skips U+FEFF, U+FFFE and U+FFFF as it skips blanks, so a text of these alone would
    // vanish as well. The last two values contain the CDATA marks themselves, which must come back
    // as plain characters.
    for (const std::u16string value :
         {u" ", u"   ", u"\t", u"\uFEFF", u"\uFFFF", u"\uFFFE", u" \uFEFF\t ", u"\t\u00A0", u"]]>", u"<![CDATA[ ]]>"}) {
        Document document;
        ASSERT_EQ(loadError(document, handMade()), "");
        document.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(value);
        // The same value is set at graph level, because it is written in another part of the file
        // and needs the same treatment.
        document.space->graphFactory.findGraph(3)->graphProperties()->get<bx::Name>().setValue(value);
        document.space->saveXml(file, nullptr);
        Document back;
        back.space->loadXml(file, nullptr);
        // bx::toUtf8 is used just for the failure message; the comparison is made on the UTF-16
        // text.
        EXPECT_EQ(back.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().value(), value)
            << bx::toUtf8(value);
        EXPECT_EQ(back.space->graphFactory.findGraph(3)->graphProperties()->get<bx::Name>().value(), value)
            << bx::toUtf8(value);
    }
    // Replaces the last saved space, so that the checks below can see whether a refused save
    // touched the file.
    writeFile(file, "previous");
    struct Case {
        std::u16string value;
        std::string why;
    };
    const Case refused[] = {
        {u" \r", "is only white space with a carriage return, which XML does not keep"},
        {u"\r", "is only white space with a carriage return, which XML does not keep"},
    };
    for (const Case& c : refused) {
        Document document;
        ASSERT_EQ(loadError(document, handMade()), "");
        document.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(c.value);
        EXPECT_EQ(
            errorOf([&] { document.space->saveXml(file, nullptr); }),
            "bx::Space error: cannot save vertex 0 as XML: its Name value \"" + bx::toUtf8(c.value) + "\" " + c.why);
        EXPECT_EQ(readFile(file), "previous");
    }
    Document nul;  // TinyXML would end the whole file at the NUL
    ASSERT_EQ(loadError(nul, handMade()), "");
    // The length is given because a string built from the bare literal would end at the NUL and
    // hold just "a".
    nul.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(std::u16string(u"a\0b", 3));
    // Checks the type of the exception and not its text, unlike the cases above.
    EXPECT_THROW(nul.space->saveXml(file, nullptr), std::runtime_error);
    EXPECT_EQ(readFile(file), "previous");
}

TEST_F(SpaceXml, FileErrorsNameTheFileAndKeepTheOldOne)
{
    Document document;
    const std::string missing = path("no/such.bxx");
    EXPECT_EQ(errorOf([&] { document.space->saveXml(missing, nullptr); }),
              "bx::Space error: Failed to open output file " + missing + " for writing: No such file or directory");
    const std::string folder = path("folder.bxx");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(errorOf([&] { document.space->saveXml(folder, nullptr); }),
              "bx::Space error: Failed to open output file " + folder + " for writing: Is a directory");
    EXPECT_EQ(errorOf([&] { document.space->loadXml(folder, nullptr); }),
              "Error loading xml file " + folder + ". Failed to open file");
    // Removed so that the count of entries at the end covers kept.bxx alone.
    std::filesystem::remove(folder);

    const std::string file = path("kept.bxx");
    writeFile(file, "previous");
    // Fails at the close, after the writes have gone through. Some write errors show up that late,
    // so the old file may not be replaced before the close has succeeded.
    bx::setFileFaultHook([](bx::FileStep step) { return step == bx::FileStep::Close ? EIO : 0; });
    const std::string message = errorOf([&] { document.space->saveXml(file, nullptr); });
    EXPECT_EQ(message.rfind("bx::Space error: Failed to close " + file, 0), 0u) << message;
    EXPECT_EQ(readFile(file), "previous");
    // The temporary file is gone as well, not just unused.
    EXPECT_EQ(entries(), 1u);
}

// A load is checked against the memory it needs, not against a fixed cap on the file's size: a
// file that does not fit is refused at once, before it is read, with the size it needs.
TEST_F(SpaceXml, ALoadIsCheckedAgainstTheAvailableMemory)
{
    // Clears the hook when the test ends in any way, since TearDown resets other settings but not
    // this one.
    struct ResetHook {
        ~ResetHook() { bx::setAvailableMemoryHook({}); }
    } reset;
    constexpr std::uint64_t mb = 1024 * 1024;
    const std::string sparse = path("sparse.bxx");
    {
        std::ofstream(sparse, std::ios::binary).put('<');
    }
    // Extending the file leaves a hole, so 300 MB cost almost no disk space. The refusal comes
    // before the content is read.
    std::filesystem::resize_file(sparse, 300 * mb);  // no data blocks: nothing to write or read
    struct Case {
        std::optional<std::uint64_t> available;
        std::string error;
    };
    // The estimate is ten times the file size, 300 MB giving 3000 MB. The second case is one MB
    // short, which places the limit right at the estimate.
    const Case cases[] = {
        {1024 * mb, "The file needs about 3000 MB of memory to load, and only 1024 MB are available"},
        {2999 * mb, "The file needs about 3000 MB of memory to load, and only 2999 MB are available"},
    };
    for (const Case& c : cases) {
        // Captures the current case by reference, so the hook has to be replaced before it is
        // called again after this pass.
        bx::setAvailableMemoryHook([&] { return c.available; });
        Document document;
        EXPECT_EQ(errorOf([&] { document.space->loadXml(sparse, nullptr); }),
                  "Error loading xml file " + sparse + ". " + c.error);
    }
    // A small file loads with little memory left, and when the system does not say.
    for (const std::optional<std::uint64_t> available :
         {std::optional<std::uint64_t>(mb), std::optional<std::uint64_t>()}) {
        // An empty optional means that the amount is unknown, and the load then goes ahead instead
        // of being refused.
        bx::setAvailableMemoryHook([&] { return available; });
        Document document;
        EXPECT_EQ(loadError(document, handMade()), "");
        EXPECT_EQ(dump(*document.space), handMadeDump(bobXml));
    }
    // Without a hook the next call asks the system itself, and the test expects that to give a
    // figure.
    bx::setAvailableMemoryHook({});
    const std::optional<std::uint64_t> system = bx::availableMemory();
    ASSERT_TRUE(system.has_value());
    EXPECT_GT(*system, 0u);
}

// A save builds one record at a time: it needs the printer's buffers and the largest record's
// tree, whatever the number of records. A save that would not fit is refused before anything is
// written, and the old file stays.
TEST_F(SpaceXml, ASaveIsCheckedAgainstTheAvailableMemory)
{
    struct ResetHook {
        ~ResetHook() { bx::setAvailableMemoryHook({}); }
    } reset;
    constexpr std::uint64_t mb = 1024 * 1024;
    // Finds out how much memory a save needs by having it refused: with 2 MB available the message
    // names the figure, which is cut out between its fixed start and end.
    const auto neededFor = [&](Document& document, const std::string& file) {
        bx::setAvailableMemoryHook([] { return std::optional<std::uint64_t>(2 * mb); });
        const std::string error = errorOf([&] { document.space->saveXml(file, nullptr); });
        // Cleared at once, so that the limit applies to this one save and not to the steps between
        // calls.
        bx::setAvailableMemoryHook({});
        const std::string start = "bx::Space error: Failed to save " + file + ": The document needs about ";
        const std::string end = " MB of memory to save as XML, and only 2 MB are available";
        EXPECT_EQ(error.substr(0, start.size()), start) << error;
        EXPECT_GT(error.size(), start.size() + end.size());
        // The min keeps the start position from going below zero when the message is shorter than
        // expected, so the check fails with the message shown instead of throwing.
        EXPECT_EQ(error.substr(error.size() - std::min(error.size(), end.size())), end) << error;
        // stoi reads the digits and stops at the blank before "MB". It throws if no digits are
        // there, which fails the test too.
        return std::uint64_t(std::stoi(error.substr(start.size())));
    };
    Document document;
    document.vertex.add(bx::Name());
    // Equal names of 40 characters make all these records the same size, so just their number
    // changes between the measurements.
    const auto addVertices = [&](int count) {
        for (int i = 0; i < count; ++i)
            document.space->vertexFactory.createVertex()->properties()->get<bx::Name>().setValue(
                std::u16string(40, u'v'));
    };
    addVertices(20000);
    const std::string file = path("kept.bxx");
    writeFile(file, "previous");
    const std::uint64_t needed = neededFor(document, file);
    EXPECT_EQ(readFile(file), "previous");
    addVertices(20000);
    // 40,000 records need the same figure as 20,000. A save that built the whole tree would need
    // about twice as much for the records.
    EXPECT_EQ(neededFor(document, file), needed);  // more records of the same size need no more
    // Here mb serves as a count of characters: 1,048,576 of them, which is already 2 MB as UTF-16.
    document.space->vertexFactory.getVertex(7)->properties()->get<bx::Name>().setValue(std::u16string(mb, u'w'));
    // The figure has to grow by at least 8 MB, so the estimate looks at the largest record and not
    // at an average one.
    EXPECT_GE(neededFor(document, file), needed + 8);  // one large record's tree does
    EXPECT_EQ(readFile(file), "previous");
    // With the memory there, the same save is written.
    const std::uint64_t large = neededFor(document, file);
    // One MB above the reported figure, because that figure is given in whole MB and only as
    // "about".
    bx::setAvailableMemoryHook([&] { return std::optional<std::uint64_t>((large + 1) * mb); });
    EXPECT_EQ(errorOf([&] { document.space->saveXml(file, nullptr); }), "");
    EXPECT_EQ(readFile(file), document.space->printXml(file, nullptr));
}

// The file printed piece by piece is the whole tree printed at once, for every shape of record:
// empty factories and graphs, CDATA values, graph-level values, members with values, a view.
TEST_F(SpaceXml, APiecewiseSaveIsTheWholeTreePrinted)
{
    // Compares three outputs for one space: the saved file, a complete tree built by the test
    // support, and printXml. `what` names the shape in a failure message.
    const auto expectWholeTree = [&](Document& document, bx::GraphViewBase* view, const char* what) {
        const std::string file = path("pieces.bxx");
        document.space->saveXml(file, view);
        EXPECT_EQ(readFile(file), bx::test::wholeTreeXml(*document.space, view)) << what;
        EXPECT_EQ(document.space->printXml(file, view), readFile(file)) << what;
    };
    Document empty;
    expectWholeTree(empty, nullptr, "an empty space");
    Document handMadeSpace;
    ASSERT_EQ(loadError(handMadeSpace, handMade()), "");
    expectWholeTree(handMadeSpace, nullptr, "the hand-made file");
    FakeGraphView view(&handMadeSpace.vertexView, &handMadeSpace.edgeView);
    // The view must be bound before the save, since it writes the id of its graph.
    view.graph = handMadeSpace.space->graphFactory.findGraph(3);
    handMadeSpace.vertexView.add(bx::X());
    expectWholeTree(handMadeSpace, &view, "the hand-made file with a view");
    // Blank values go through a CDATA section, which the piecewise writer must print just as the
    // whole tree does. One is set on a vertex and one at graph level.
    handMadeSpace.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(u" ");
    handMadeSpace.space->graphFactory.findGraph(3)->graphProperties()->get<bx::Name>().setValue(u" \t");
    expectWholeTree(handMadeSpace, nullptr, "CDATA values");
    Document graphs;
    graphs.space->graphFactory.createGraph();  // a graph without members
    // Graphs take vertex ids, so the two graphs are 0 and 1 and the plain vertex created below is
    // 2, a member of the second graph alone.
    bx::Graph* full = graphs.space->graphFactory.createGraph();
    full->addVertex(graphs.space->vertexFactory.createVertex());
    expectWholeTree(graphs, nullptr, "graphs with and without members");
}

// The file is printed in pieces as it is written, exactly as the printer prints it into a string.
TEST_F(SpaceXml, TheStreamedFileIsThePrintedText)
{
    Document document;
    ASSERT_EQ(loadError(document, handMade()), "");
    const std::string file = path("streamed.bxx");
    document.space->saveXml(file, nullptr);
    EXPECT_EQ(readFile(file), document.space->printXml(file, nullptr));
    // Also ties the result to the stored file, so the two printing paths cannot agree on the same
    // wrong text.
    EXPECT_EQ(readFile(file), handMade());
}

// A save through a link writes only to a regular file: a FIFO at its end is refused and kept.
TEST_F(SpaceXml, ASaveThroughALinkToAFifoIsRefusedAndTouchesNothing)
{
    Document document;
    ASSERT_EQ(loadError(document, handMade()), "");
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string link = path("link.bxx");
    // The target is relative and is resolved from the folder of the link, not from the working
    // directory.
    std::filesystem::create_symlink("fifo", link);
    // Runs the same check for both forms, XML through the first link and text through the second,
    // which is created when its turn comes.
    for (const std::string& name : {link, path("link.bx")}) {
        if (name != link)
            std::filesystem::create_symlink("fifo", name);
        Document empty;  // the text form cannot hold the hand-made file's values
        const std::string error = errorOf([&] {
            if (name == link)
                document.space->saveXml(name, nullptr);
            else
                empty.space->saveText(name, nullptr);
        });
        // The message gives the name that was asked for and also the path the link leads to, since
        // the fault lies with the latter. Opening a FIFO for writing would otherwise wait for a
        // reader.
        EXPECT_EQ(error, "bx::Space error: Failed to open output file " + name + " for writing: " + fifo +
                             " is not a regular file");
    }
    // The FIFO is still a FIFO, so it was not replaced by a regular file.
    EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
    // The link is still a link: a save that renamed its new file over the given name would have
    // replaced it.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(entries(), 4u);  // the file loaded, the FIFO and the two links: no temporary file
}

}  // namespace
