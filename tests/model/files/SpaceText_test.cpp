// The text space file: the hand-made file, round trips, the readers' errors, the header quirks
// and the checks that keep the writer from producing files it cannot read.
#include "tests/model/files/SpaceTestSupport.h"
#include "tests/support/ChildProcess.h"

#include "bx/model/files/MemoryBudget.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

using namespace spacetest;

// Drives the text form of a space through loading, saving and failing, and compares results as
// dumps, exact text or exact messages. Most tests start from the hand-made file, change one piece
// of it with replaced(), and load the result into a fresh Document from a string, so reader errors
// arrive without a file name. Tests of files, old content and memory go through loadText and
// saveText in the fixture's folder instead. Some switch the list separator, the fault hook or the
// memory hook, which are shared by the whole process and must be reset before the next test.
std::string repeated(const std::string& part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

// Adds string-based loading and saving to the folder fixture. These two helpers bypass the file
// layer, so their errors lack the "bx::Space error" text about opening a file that loadText gives.
class SpaceText : public TempFolder {
protected:
    std::string handMade() const { return readFile(dataPath("space.bx")); }
    // Lets exceptions through, so a plain call fails the test on an error, while a call inside
    // errorOf captures the message.
    void loadString(Document& document, const std::string& text, bx::GraphViewBase* view = nullptr)
    {
        std::istringstream in(text);
        document.space->readText(in, view);
    }
    std::string saved(Document& document, bx::GraphViewBase* view = nullptr)
    {
        std::ostringstream out;
        document.space->writeText(out, view);
        return out.str();
    }
};

TEST_F(SpaceText, LoadsTheHandMadeFileElementByElement)
{
    Document document;
    document.space->loadText(dataPath("space.bx"), nullptr);
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob"));

    bx::Space& space = *document.space;
    bx::Graph* main = space.graphFactory.findGraph(3);
    bx::Graph* inner = space.graphFactory.findGraph(4);
    // Fatal, because the lines below dereference both pointers.
    ASSERT_TRUE(main && inner);
    EXPECT_TRUE(main->hasVertex(inner));  // graphs nest
    // A graph is also a vertex, so an edge may end at one: edge 2 runs from graph 4 to vertex 0.
    EXPECT_EQ(space.edgeFactory.getEdge(2)->first(), inner);
    // The load has to leave the incidence index built, not merely marked for rebuilding.
    EXPECT_FALSE(main->isIncidenceDirty());
    // Within graph 3, vertex 0 touches edge 0 (0->1) and edge 2 (4->0), hence two. Edge 1 is a
    // member of graph 4 alone.
    ASSERT_EQ(main->getIncidentEdges(space.vertexFactory.getVertex(0)).size(), 2u);
    EXPECT_EQ(space.vertexFactory.getVertex(0)->properties()->get<bx::Name>().value(), u"Alice");
}

TEST_F(SpaceText, SavesTheFileItReadByteForByteAndReadsItBack)
{
    Document document;
    document.space->loadText(dataPath("space.bx"), nullptr);
    const std::string file = path("copy.bx");
    document.space->saveText(file, nullptr);
    // Equality of bytes also pins what a dump cannot show, such as header lines, quoting and line
    // ends.
    EXPECT_EQ(readFile(file), handMade());

    // A fresh document, so that nothing left from the first load can hide a loss in the saved
    // copy.
    Document again;
    again.space->loadText(file, nullptr);
    EXPECT_EQ(dump(*again.space), handMadeDump("Bob"));
}

TEST_F(SpaceText, AGraphReadsItsOwnRecordBack)
{
    Document document;
    loadString(document, handMade());
    const std::string before = dump(*document.space);
    // The pointer stays in use across clear() and the reading back, since the graph object itself
    // is kept and just its contents are replaced.
    bx::Graph* main = document.space->graphFactory.findGraph(3);
    std::ostringstream out;
    main->writeGraphText(out);
    main->clear();
    // With the name changed as well, the final dump matches only if the record restores the
    // graph-level value and not just the members.
    main->graphProperties()->get<bx::Name>().setValue(u"changed");
    // The graph factory reader has read the id and its separator before the record.
    std::istringstream in(out.str().substr(out.str().find(',') + 1) + "\n");
    main->readGraphText(in, *document.space);
    EXPECT_EQ(dump(*document.space), before);
    // Reading a single record must rebuild the incidence index too, just as a full load does; the
    // two edges of vertex 0 show that it has the right content.
    EXPECT_FALSE(main->isIncidenceDirty());
    EXPECT_EQ(main->getIncidentEdges(document.space->vertexFactory.getVertex(0)).size(), 2u);
}

TEST_F(SpaceText, AcceptsWindowsLineEnds)
{
    Document document;
    // An equal dump shows that no CR stuck to the last value or to the closing "#" of a record.
    loadString(document, withCrLf(handMade()));
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob"));
}

TEST_F(SpaceText, EachMismatchRaisesTheMessageOfItsField)
{
    // One edit of the hand-made file and the complete message it must raise.
    struct Case {
        std::string from, to, message;
    };
    // A vertex record is id, graph flag, value count, values and "#"; an edge record is id, two
    // vertex ids, count, values and "#". Too high a count gives "Incorrect number" for vertices
    // and edges, but a logic error for graph-level and member values. The bad UTF-8 byte is
    // counted from 0 without the enclosing quote, so after "Al" it is byte 2. Of the last two
    // counts, 18446744073709551615 still fits 64 bits and fails at the missing third record, while
    // 99999999999999999999 does not fit and fails as a count.
    const std::vector<Case> cases = {
        {"VertexFactory,5", "VertexFactory,x", "Failed to read vertex count"},
        {"0,0,2,Alice", "a,0,2,Alice", "Failed to read vertex Id"},
        {"0,0,2,Alice", "0,z,2,Alice", "Failed to read isGraph flag"},
        {"0,0,2,Alice", "0,0,q,Alice", "Failed to read vertex property count"},
        {"0,0,2,Alice,1.5,#", "0,0,3,Alice,1.5,x,#", "Incorrect number of vertex properties"},
        {"EdgeFactory,3", "EdgeFactory,-", "Failed to read edge count"},
        {"0,0,1,1,10,#", "e,0,1,1,10,#", "Failed to read edge Id"},
        {"0,0,1,1,10,#", "0,e,1,1,10,#", "Failed to read first vertex Id"},
        {"0,0,1,1,10,#", "0,0,e,1,10,#", "Failed to read second vertex Id"},
        {"0,0,1,1,10,#", "0,0,1,e,10,#", "Failed to read edge property count"},
        {"0,0,1,1,10,#", "0,0,1,2,10,1,#", "Incorrect number of edge properties"},
        {"GraphFactory,2", "GraphFactory,two", "Failed to read graph count"},
        {"3,1,Main graph,#", "g,1,Main graph,#", "Failed to read graph Id"},
        {"3,1,Main graph,#", "2,1,Main graph,#", "Incorrect graph Id"},   // a plain vertex
        {"3,1,Main graph,#", "99,1,Main graph,#", "Incorrect graph Id"},  // beyond the table
        {"3,1,Main graph,#", "3,x,Main graph,#", "Failed to read graph property count"},
        {"Main graph,#\n3\n", "Main graph,#\nthree\n", "Failed to read graph vertex count"},
        {"\n0,2,100,200,#", "\nv,2,100,200,#", "Failed to read graph vertex Id"},
        {"\n0,2,100,200,#", "\n0,p,100,200,#", "Failed to read graph vertex property count"},
        {"4,2,120,220,#\n2\n", "4,2,120,220,#\nzz\n", "Failed to read graph edge count"},
        {"0,1,7,#", "x,1,7,#", "Failed to read graph edge Id"},
        {"0,1,7,#", "0,y,7,#", "Failed to read graph edge property count"},
        {"0,0,2,Alice,1.5,#", "0,0,2,Alice,1.5,!", "Failed to read \"#\" from input stream"},
        {"\n0,2,100,200,#", "\n0,2,100,200,#,", "Failed to read \"#\" from input stream"},
        {"VertexFactory,5", "VertexFactorX,5", "Failed to read \"VertexFactory\" from input stream"},
        {"EdgeFactory,3", "EdgeFactor,3", "Failed to read \"EdgeFactory\" from input stream"},
        {"GraphFactory,2", "GrafFactory,2", "Failed to read \"GraphFactory\" from input stream"},
        {"3,1,Main graph,#", "3,2,Main graph,x,#", "logic: Property does not exist"},
        {"\n0,2,100,200,#", "\n0,3,100,200,1,#", "logic: Property does not exist"},
        {"0,0,2,Alice,1.5,#", "0,0,2,Alice,abc,#", "Failed to read a value of type 'double'"},
        {"0,0,2,Alice,1.5,#", "0,0,2,Al\xC3,1.5,#",
         "Failed to read a value of type 'Name': its text is not valid UTF-8 at byte 2"},
        {"0,0,2,Alice,1.5,#",
         "0,0,2,\"Al\xE2\x82"
         "ce\",1.5,#",
         "Failed to read a value of type 'Name': its text is not valid UTF-8 at byte 2"},
        // Ids and counts that the file cannot back up.
        {"0,0,1,1,10,#", "0,9,1,1,10,#", "Edge 0 names a vertex with Id 9, which names no vertex"},
        {"0,0,1,1,10,#", "0,0,5,1,10,#", "Edge 0 names a vertex with Id 5, which names no vertex"},
        {"\n0,2,100,200,#", "\n77,2,100,200,#", "Graph 3 lists a member vertex with Id 77, which names no vertex"},
        {"0,1,7,#", "5,1,7,#", "Graph 3 lists a member edge with Id 5, which names no edge"},
        {"VertexFactory,5", "VertexFactory,6", "Failed to read vertex Id"},
        {"GraphFactory,2", "GraphFactory,18446744073709551615", "Failed to read graph Id"},
        {"EdgeFactory,3", "EdgeFactory,99999999999999999999", "Failed to read edge count"},
    };
    for (const Case& c : cases) {
        // A failed load may leave a document partly filled, so each case gets its own.
        Document document;
        // The first match is the one replaced, so `from` has to be long enough to reach the
        // intended record. A leading line break ties it to the start of a line.
        const std::string text = replaced(handMade(), c.from, c.to);
        EXPECT_EQ(errorOf([&] { loadString(document, text); }), c.message) << c.from << " -> " << c.to;
    }
}

TEST_F(SpaceText, HeaderLinesAreCheckedOnlyByTheirFirstSevenCharacters)
{
    Document document;
    std::string text = handMade();
    // The seven characters are "Brellix". This changes the first header line, at the very start of
    // the text.
    text = replaced(text, "Brellix1.0.0", "Brellix9.9.9");
    // The line break in the pattern skips the start of the text and finds the second header line,
    // the one before the factories.
    text = replaced(text, "\nBrellix1.0.0", "\nBrellixWhatever");
    loadString(document, text);
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob"));
}

TEST_F(SpaceText, AFileWithoutHeaderLinesLoadsNothing)
{
    Document document;
    // The space gets some content first, so that "loads nothing" can be told from "clears
    // everything".
    document.vertex.add(bx::Name());
    document.space->vertexFactory.createVertex();
    const std::string before = dump(*document.space);
    // Differs from the expected header in its seventh character, the last one that is compared.
    const std::string text = "Brellia1.0.0\nsomething\nelse\n";
    loadString(document, text);
    EXPECT_EQ(dump(*document.space), before);

    // With a view the same text is an error, because the view's section is then required.
    FakeGraphView view(&document.vertexView, &document.edgeView);
    EXPECT_EQ(errorOf([&] { loadString(document, text, &view); }), "Failed to read \"GraphView\" from input stream");
}

TEST_F(SpaceText, QuirksThatTheReaderKeeps)
{
    struct Case {
        std::string from, to, expectedLine;
    };
    // In the third case the count drops to 1, so the record gives X alone and Y keeps its default
    // of 50. In the first, an id of 5 is read but ignored: the record is the first one and becomes
    // vertex 0.
    const std::vector<Case> cases = {
        {"0,0,2,Alice", "5,0,2,Alice", "vertex 0 Alice|1.5"},                        // record ids are positions
        {"2,0,2,Carol", "2,0,2,\"Carol\"", "vertex 2 Carol|0.25"},                   // enclosing quotes go
        {"\n0,2,100,200,#", "\n0,1,100,#", "  member vertex 0 100|50"},              // missing values keep defaults
        {"3,1,Main graph,#", "3,0,#", "graph 3 \n"},                                 // and graph-level ones too
        {"VertexFormalProperties,", "VertexFormalPropertiez,", "schema Name,Real"},  // names are skipped
    };
    for (const Case& c : cases) {
        Document document;
        loadString(document, replaced(handMade(), c.from, c.to));
        // Searches for the one line that the edit concerns, so a failure points at that quirk and
        // not at the whole dump.
        EXPECT_NE(dump(*document.space).find(c.expectedLine), std::string::npos) << c.to;
    }
}

TEST_F(SpaceText, EmptySpacesRoundTripAndAReloadReplacesTheContents)
{
    Document empty;
    const std::string emptyText = saved(empty);
    // This is the full skeleton of a file without a view: a header line, the five schemas, a
    // second header line, and the three factories with their counts.
    EXPECT_EQ(emptyText,
              "Brellix1.0.0\nVertexFormalProperties,0,#\nEdgeFormalProperties,0,#\nGraphFormalProperties,0,#\n"
              "GraphVertexFormalProperties,0,#\nGraphEdgeFormalProperties,0,#\nBrellix1.0.0\nVertexFactory,0\n"
              "EdgeFactory,0\nGraphFactory,0\n");
    Document document;
    loadString(document, handMade());
    // Loading twice into one document must not append. Otherwise the dump would hold each schema
    // class and vertex two times.
    loadString(document, handMade());
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob"));
    // An empty file clears the schemas too, not just the elements.
    loadString(document, emptyText);
    EXPECT_EQ(dump(*document.space), dump(*empty.space));
}

TEST_F(SpaceText, WritesTheSmallExampleLineByLine)
{
    Document document;
    // The class has to be in the schema first, so that the vertex created next has a Name to set.
    document.vertex.add(bx::Name());
    bx::Space& space = *document.space;
    space.vertexFactory.createVertex()->properties()->get<bx::Name>().setValue(u"a");
    // Creating a graph also creates its vertex, which takes the next id, 1. That is why the vertex
    // count below is 2.
    space.graphFactory.createGraph()->addVertex(space.vertexFactory.getVertex(0));
    const std::string text = saved(document);
    // In the expected text, "1,1,1,,#" is vertex 1, a graph, with one empty value. Below
    // GraphFactory, "1,0,#" is graph 1 without graph-level values, "1" its number of member
    // vertices, "0,0,#" vertex 0 without member values, and "0" its number of member edges.
    EXPECT_NE(text.find("Brellix1.0.0\nVertexFactory,2\n0,0,1,a,#\n1,1,1,,#\nEdgeFactory,0\nGraphFactory,1\n"
                        "1,0,#\n1\n0,0,#\n0\n"),
              std::string::npos)
        << text;
}

TEST_F(SpaceText, TheSemicolonSeparatorRoundTrips)
{
    Document document;
    loadString(document, handMade());
    // Set after the load, because the hand-made file uses commas. It stays in force for the second
    // load, which must split on semicolons, and TearDown puts the comma back.
    bx::setListSeparator(';');
    const std::string text = saved(document);
    EXPECT_NE(text.find("\n0;0;1;1;10;#\n"), std::string::npos);
    Document again;
    loadString(again, text);
    EXPECT_EQ(dump(*again.space), handMadeDump("Bob"));
}

TEST_F(SpaceText, TheGraphViewSectionPlugsIn)
{
    Document document;
    // The view schemas belong to the document and are written just when a view is passed to the
    // save.
    document.vertexView.add(bx::X()).add(bx::Y());
    document.edgeView.add(bx::Selected());
    loadString(document, handMade());
    FakeGraphView view(&document.vertexView, &document.edgeView);
    view.graph = document.space->graphFactory.findGraph(4);
    const std::string text = saved(document, &view);
    // A view adds two more header lines: one before its two schemas and one before its own record.
    EXPECT_NE(text.find("\nBrellix1.0.0\nVertexViewFormalProperties,2,\"X\",\"Y\",#\nEdgeViewFormalProperties,1,"
                        "\"Selected\",#\nBrellix1.0.0\nGraphView,4,#\n"),
              std::string::npos)
        << text;

    Document loaded;
    // Starts with empty view schemas, so whatever they hold later came from the file.
    FakeGraphView other(&loaded.vertexView, &loaded.edgeView);
    loadString(loaded, text, &other);
    EXPECT_EQ(other.indexUpdates, 1);
    EXPECT_EQ(other.vertexViewCountAtUpdate, 2u);  // the schemas were read first
    EXPECT_EQ(other.spaceAtRead, loaded.space.get());
    // Id 4 must resolve in the newly loaded space. A pointer to the graph of the first document
    // would not match.
    EXPECT_EQ(other.getGraph(), loaded.space->graphFactory.findGraph(4));
    EXPECT_EQ(schemaText(loaded.edgeView), "Selected");

    // Without a view the reader stops after the graph factory and leaves the rest of the text
    // alone, so files with a view still load where none is wanted.
    Document withoutView;  // the view's sections are not read
    loadString(withoutView, text);
    EXPECT_EQ(dump(*withoutView.space), handMadeDump("Bob"));
}

TEST_F(SpaceText, ALoadThatLeavesTheViewWithoutAGraphFails)
{
    Document document;
    FakeGraphView view(&document.vertexView, &document.edgeView);
    const std::string viewSection =
        "Brellix1.0.0\nVertexViewFormalProperties,0,#\nEdgeViewFormalProperties,0,#\n"
        "Brellix1.0.0\nGraphView,2,#\n";  // 2 is a plain vertex
    // The view reads its record without complaint and stays unbound; the error comes from the
    // space, which checks getGraph() afterwards.
    EXPECT_EQ(errorOf([&] { loadString(document, handMade() + viewSection, &view); }),
              "The GraphView section names no graph of the space");
    EXPECT_EQ(errorOf([&] { loadString(document, handMade(), &view); }),  // no view section at all
              "Failed to read \"GraphView\" from input stream");
}

TEST_F(SpaceText, RefusesValuesTheTextFormCannotHoldAndKeepsTheOldFile)
{
    struct Case {
        std::u16string name;
        std::string message;
    };
    // Each value would break the record or come back changed: a comma splits it into two fields, a
    // line break ends the line, and enclosing quotes are removed on reading. The long value is cut
    // in the message to 200 characters, "a," plus 198 times the accented letter, followed by an
    // ellipsis, so a value of a million characters does not flood it.
    const std::vector<Case> cases = {
        {u"a,b", "bx::Space error: cannot save vertex 0 as text: its Name value \"a,b\" contains the list separator"},
        {u"a\nb", "bx::Space error: cannot save vertex 0 as text: its Name value \"a\nb\" contains a line break"},
        {u"a\rb", "bx::Space error: cannot save vertex 0 as text: its Name value \"a\rb\" contains a line break"},
        {u"\"q\"",
         "bx::Space error: cannot save vertex 0 as text: its Name value \"\"q\"\" begins and ends with a "
         "double quote, which the reader removes"},
        // A long value is quoted in part only.
        {u"a," + std::u16string(1 << 20, u'\u00e9'),
         "bx::Space error: cannot save vertex 0 as text: its Name value \"a," + repeated("\u00e9", 198) +
             "\u2026\" contains the list separator"},
    };
    const std::string file = path("kept.bx");
    // Stands for an earlier good save. A save that truncated its target before checking the values
    // would lose it.
    writeFile(file, "previous");
    for (const Case& c : cases) {
        Document document;
        loadString(document, handMade());
        document.space->vertexFactory.getVertex(0)->properties()->get<bx::Name>().setValue(c.name);
        EXPECT_EQ(errorOf([&] { document.space->saveText(file, nullptr); }), c.message);
        EXPECT_EQ(readFile(file), "previous");
        // Just kept.bx itself: a refused save leaves no temporary file. The documents are loaded
        // from strings, so nothing else is in the folder.
        EXPECT_EQ(entries(), 1u);
    }

    Document member;  // values at graph level are checked as well
    loadString(member, handMade());
    bx::Graph* graph = member.space->graphFactory.findGraph(4);
    graph->graphProperties()->get<bx::Name>().setValue(u"x,y");
    // Checks just the part that names the place, since the rest of the message is covered above.
    EXPECT_NE(errorOf([&] { member.space->saveText(file, nullptr); }).find("graph 4 (graph-level values)"),
              std::string::npos);
}

TEST_F(SpaceText, FileErrorsNameTheFile)
{
    Document document;
    const std::string missing = path("no/such/folder.bx");
    // The reason after the colon is the system's own error text. The load error further down names
    // the file but gives no reason.
    EXPECT_EQ(errorOf([&] { document.space->saveText(missing, nullptr); }),
              "bx::Space error: Failed to open output file " + missing + " for writing: No such file or directory");
    EXPECT_EQ(errorOf([&] { document.space->loadText(missing, nullptr); }),
              "bx::Space error: Failed to open input file " + missing + " for reading");
    // A folder can be neither written nor read as a file; loading one is no empty success.
    const std::string folder = path("folder.bx");
    std::filesystem::create_directory(folder);
    EXPECT_EQ(errorOf([&] { document.space->saveText(folder, nullptr); }),
              "bx::Space error: Failed to open output file " + folder + " for writing: Is a directory");
    EXPECT_EQ(errorOf([&] { document.space->loadText(folder, nullptr); }),
              "bx::Space error: Failed to open input file " + folder + " for reading");
    // Removed again so that the count of entries at the end sees kept.bx alone.
    std::filesystem::remove(folder);

    const std::string file = path("kept.bx");
    writeFile(file, "previous");
    loadString(document, handMade());
    int writes = 0;
    // Makes the first write step fail with EIO and lets everything else through with 0. The
    // counter moves on write steps alone, because && skips it for other steps.
    bx::setFileFaultHook([&](bx::FileStep step) { return step == bx::FileStep::Write && ++writes == 1 ? EIO : 0; });
    const std::string message = errorOf([&] { document.space->saveText(file, nullptr); });
    // rfind with position 0 matches at the start or not at all, so this is a "starts with" test.
    // The system's reason behind the name is left open.
    EXPECT_EQ(message.rfind("bx::Space error: Failed to write " + file, 0), 0u) << message;
    // The failure strikes in the middle of writing, yet the old content survives, so the new bytes
    // cannot have gone into the target itself.
    EXPECT_EQ(readFile(file), "previous");
    EXPECT_EQ(entries(), 1u);
}

// Only regular files open as documents, in either form: a FIFO would block the open for ever
// and a device such as /dev/zero would give bytes without end. Both fail at once with the open error.
TEST_F(SpaceText, OnlyRegularFilesOpenAsDocuments)
{
    // A name for the trace and a function that creates such an entry at a given path.
    struct Kind {
        const char* name;
        std::function<void(const std::string&)> make;
    };
    const Kind kinds[] = {
        {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"link to /dev/zero", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); }},
        {"folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
    };
    for (const Kind& kind : kinds) {
        // Adds the kind to each failure message in this pass, since the paths alone show just an
        // index.
        SCOPED_TRACE(kind.name);
        // The address difference is the index in the array, which works because `kind` is a
        // reference to the element: text-0.bx, text-1.bx and so on.
        const std::string text = path(std::string("text-") + std::to_string(&kind - kinds) + ".bx");
        const std::string xml = path(std::string("xml-") + std::to_string(&kind - kinds) + ".bxx");
        kind.make(text);
        kind.make(xml);
        Document document;
        EXPECT_EQ(errorOf([&] { document.space->loadText(text, nullptr); }),
                  "bx::Space error: Failed to open input file " + text + " for reading");
        // The XML loader words the same refusal in its own way, with the file name first and the
        // reason after it.
        EXPECT_EQ(errorOf([&] { document.space->loadXml(xml, nullptr); }),
                  "Error loading xml file " + xml + ". Failed to open file");
    }
}

// A file without line breaks would be read as one record of its whole size: one that needs more
// memory than there is is refused at once, as an open error with the reason.
TEST_F(SpaceText, AFileTooLargeForTheMemoryIsRefusedAtOnce)
{
    // Clears the hook when the test ends, also after an early return or an exception. The
    // fixture's TearDown does not touch this hook.
    struct ResetHook {
        ~ResetHook() { bx::setAvailableMemoryHook({}); }
    } reset;
    // A lambda without captures may read a constexpr value, as 100 * mb does below. Passing mb
    // itself to the optional binds a reference to it, so that lambda needs a capture.
    constexpr std::uint64_t mb = 1024 * 1024;
    const std::string sparse = path("sparse.bx");
    {
        // The unnamed stream is closed at the end of the statement, so the file exists with one
        // byte before it is resized.
        std::ofstream(sparse, std::ios::binary).put('B');
    }
    std::filesystem::resize_file(sparse, 64 * mb);  // no data blocks, and no line break
    bx::setAvailableMemoryHook([] { return std::optional<std::uint64_t>(100 * mb); });
    Document document;
    FakeGraphView view(&document.vertexView, &document.edgeView);
    // The estimate is twelve times the file size: 64 MB gives 768 MB, well above the 100 MB that
    // the hook reports.
    EXPECT_EQ(errorOf([&] { document.space->loadText(sparse, &view); }),
              "bx::Space error: Failed to open input file " + sparse +
                  " for reading: The file needs about 768 MB of memory to load, and only 100 MB are available");
    // A small file loads with little memory left.
    bx::setAvailableMemoryHook([=] { return std::optional<std::uint64_t>(mb); });
    // Uses the same document as the refused load, which shows that the refusal leaves it usable.
    // One MB is enough for a file this small.
    document.space->loadText(dataPath("space.bx"), nullptr);
    EXPECT_EQ(dump(*document.space), handMadeDump("Bob"));
}

// A graph record's member count is only a claim: room is made for no more members than the space
// holds, so a small file claiming 4·10^8 of them fails with the reader's error at once, in far less
// memory than the claim would take.
TEST_F(SpaceText, AMemberCountBeyondTheSpaceReservesNoMoreThanTheSpaceHolds)
{
    // The test rests on a limit of the process's address space, so without a working limit it
    // could prove nothing.
    if (!bxtest::addressSpaceLimitsWork())
        GTEST_SKIP() << "an address-space limit does not work under the sanitizers";
    const std::string file = handMade();
    // The main graph's vertex count and edge count lines, as the hand-made file has them.
    const std::string vertexCount = "3,1,Main graph,#\n3\n";
    const std::string edgeCount = "4,2,120,220,#\n2\n";
    ASSERT_NE(file.find(vertexCount), std::string::npos);
    ASSERT_NE(file.find(edgeCount), std::string::npos);
    // Writes a copy of the file with one count changed. Both patterns end in a digit and a line
    // break, so the digit stands two characters before the pattern's end: the vertex pattern is 19
    // long, and its digit is at offset 17.
    const auto claiming = [&](const std::string& line, const std::string& count) {
        std::string text = file;
        const std::size_t at = text.find(line) + line.size() - 2;
        text.replace(at, 1, count);
        // The pattern's length, 19 or 16, keeps the files for vertices and edges apart when their
        // counts are equal.
        const std::string name = path("claims-" + count + "-" + std::to_string(line.size()) + ".bx");
        writeFile(name, text);
        return name;
    };
    const struct {
        const char* name;
        const std::string& line;
        const char* oneMore;  // one member more than the record lists
    } cases[] = {{"vertices", vertexCount, "4"}, {"edges", edgeCount, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Document small;
        const std::string smallFile = claiming(c.line, c.oneMore);
        // The claim that is one too high supplies the expected message, so the test does not
        // depend on its wording.
        const std::string expected = errorOf([&] { small.space->loadText(smallFile, nullptr); });
        ASSERT_NE(expected, "");
        const std::string hugeFile = claiming(c.line, "400000000");
        // The file stays tiny, so an estimate based on file size cannot be what stops the load.
        ASSERT_LT(std::filesystem::file_size(hugeFile), 1024u);
        // Runs in a child process, because the limit would otherwise hold for the rest of the test
        // program.
        const bxtest::ChildOutcome outcome = bxtest::runInChild(
            [&]() -> std::string {
                // 512 << 20 is 512 MB. Even 8 bytes for each of 400,000,000 claimed members would
                // take 3.2 GB, so reserving by the claim would fail with a different error.
                if (!bxtest::limitAddressSpace(std::uint64_t{512} << 20))
                    return "no address-space limit";
                Document huge;
                const std::string error = errorOf([&] { huge.space->loadText(hugeFile, nullptr); });
                // An empty string reports success; any other text says what went wrong and is
                // shown in the parent's failure message.
                return error == expected ? std::string() : "the load said \"" + error + "\"";
            },
            std::chrono::seconds(60));
        EXPECT_TRUE(outcome.passed()) << outcome << "\nexpected: " << expected;
    }
}

}  // namespace
