// The graph view's section of both file forms: round trips through the space, the exact text
// form, and malformed sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <tinyxml.h>
#include <unistd.h>

#include "tests/support/GraphViewTestWorld.h"
#include "tests/support/XmlWholeTree.h"
#include "bx/model/files/MemoryBudget.h"
#include "bx/model/files/XmlRecordStream.h"
#include "bx/model/values/Color.h"
#include "bx/model/support/XmlPieces.h"
#include "bx/views/EdgeView.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexView.h"

namespace bx::test {
namespace {

// Binary mode keeps line ends as they are, so a comparison covers the exact bytes. A file that
// cannot be opened gives an empty string.
std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the message of a refused save, or an empty string if the save went through. Exceptions
// other than std::runtime_error pass on and fail the test.
std::string errorOf(const std::function<void()>& save)
{
    try {
        save();
        return std::string();
    } catch (const std::runtime_error& e) {
        return std::string(e.what());
    }
}

// Lists the ids in drawing order, the vertex drawn first at the front.
std::vector<std::uint64_t> sequenceIds(const GraphView& view)
{
    std::vector<std::uint64_t> ids;
    for (const auto& entry : view.getVertexSequence())
        ids.push_back(entry.vertex->id());
    return ids;
}

// Every registered view's count equals the references the view holds on it (entries and default
// slots); the tests hold no others.
::testing::AssertionResult referencesBalanced(GraphView& view)
{
    // Looking up a view that nobody holds inserts 0, so registered views without a holder are
    // checked too and must have a count of zero.
    std::map<const View*, std::uint64_t> held;
    for (const auto& entry : view.getVertexSequence())
        ++held[entry.view];
    for (const auto& entry : view.getEdgeEntries())
        ++held[entry.view];
    // An unset default slot is null and holds no reference.
    if (view.peekDefaultVertexView())
        ++held[view.peekDefaultVertexView()];
    if (view.peekDefaultEdgeView())
        ++held[view.peekDefaultEdgeView()];
    // The factories are shared by all worlds of the process, so this check fails while another
    // world's view still holds references. That is why the tests reset the first world's view
    // before they check a second one.
    auto& vertexViews = *VertexViewFactory::instance();
    for (std::size_t i = 0; i < vertexViews.getViewCount(); ++i) {
        const View* v = vertexViews.getView(static_cast<int>(i));
        if (v->getRefCount() != held[v])
            return ::testing::AssertionFailure()
                   << "vertex view " << i << " counts " << v->getRefCount() << " references, held " << held[v];
    }
    auto& edgeViews = *EdgeViewFactory::instance();
    for (std::size_t i = 0; i < edgeViews.getViewCount(); ++i) {
        const View* v = edgeViews.getView(static_cast<int>(i));
        if (v->getRefCount() != held[v])
            return ::testing::AssertionFailure()
                   << "edge view " << i << " counts " << v->getRefCount() << " references, held " << held[v];
    }
    return ::testing::AssertionSuccess();
}

// a (10, 20), b (30, 40), c (50, 60); edges a->b, b->a, b->c; c drawn first, b selected, the
// edge b->c selected; c has a red circle, b->a the Red edge view, the default vertex view a
// blue diamond.
class SectionFixture : public ::testing::Test {
protected:
    void SetUp() override { build(w); }
    // Static and given its world, as expectBuilt() is, so that neither depends on the fixture's
    // own `w`; expectBuilt() is given worlds loaded from a file.
    static void build(GraphViewTestWorld& world)
    {
        Vertex* a = world.addVertex(10, 20);
        Vertex* b = world.addVertex(30, 40);
        Vertex* c = world.addVertex(50, 60);
        world.addEdge(a, b);
        Edge* ba = world.addEdge(b, a);
        Edge* bc = world.addEdge(b, c);
        // The calls below look up entries of the view, which the sync makes for the new vertices
        // and edges.
        world.sync();
        // Moves c to the front, which makes the drawing order c, b, a differ from the order of
        // creation; a form that lost the order would be noticed.
        world.view->sendToBack(c);
        world.view->setVertexSelected(world.view->findVertexEntry(b), true);
        world.view->setEdgeSelected(world.view->findEdgeEntry(bc), true);
        world.view->setVertexView(c, VertexViewFactory::instance()->getCircleDotView(true, DotView::Red, DotView::Red,
                                                                                     DotView::N, DotView::S, 12));
        world.view->setEdgeView(ba, EdgeViewFactory::instance()->getStraightEdgeView(1));
        // The default changes after the entries exist, so a keeps the class 1 view it got at the
        // sync. expectBuilt() relies on it: class 1 for a, class 3 for the default slot.
        world.view->setDefaultVertexView(VertexViewFactory::instance()->getDiamondDotView(
            false, DotView::Blue, DotView::Blue, DotView::E, DotView::W, 7));
        world.view->penColor = {1, 2, 3};
        world.view->backgroundColor = {250, 251, 252};
    }

    // Checks that `view` shows what build() made.
    static void expectBuilt(GraphViewTestWorld& world)
    {
        GraphView& view = *world.view;
        ASSERT_NE(view.getGraph(), nullptr);
        // The vertices were made one after the other, so c has the highest id and b and a follow
        // with one less each. Taking the ids relative to c spares the test from knowing where
        // numbering starts.
        const std::uint64_t first = view.getVertexSequence().front().vertex->id();
        EXPECT_EQ(sequenceIds(view), (std::vector<std::uint64_t>{first, first - 1, first - 2}));
        Vertex* c = view.getVertexSequence()[0].vertex;
        Vertex* b = view.getVertexSequence()[1].vertex;
        Vertex* a = view.getVertexSequence()[2].vertex;
        EXPECT_EQ(world.at(a), Point(10, 20));
        EXPECT_EQ(world.at(c), Point(50, 60));
        ASSERT_EQ(view.getSelectedVertices().size(), 1u);
        EXPECT_EQ(view.getSelectedVertices()[0].vertex, b);
        ASSERT_EQ(view.getSelectedEdges().size(), 1u);
        EXPECT_EQ(view.getSelectedEdges()[0].edge->second(), c);
        EXPECT_EQ(view.getVertexView(c)->getClassId(), 2);
        EXPECT_EQ(view.getVertexView(a)->getClassId(), 1);
        EXPECT_EQ(static_cast<VertexView*>(view.peekDefaultVertexView())->getClassId(), 3);
        // Views are compared by address: the edge view at index 1 of the shared factory is the
        // object build() gave to b->a, and the loaded entry must point to it again.
        int redEdges = 0;
        for (const auto& entry : view.getEdgeEntries())
            redEdges += entry.view == EdgeViewFactory::instance()->getView(1) ? 1 : 0;
        EXPECT_EQ(redEdges, 1);
        EXPECT_EQ(view.penColor, (RgbColor{1, 2, 3}));
        EXPECT_EQ(view.backgroundColor, (RgbColor{250, 251, 252}));
        // Holds for a file saved after the test has set _I1 of b->a to 1; build() sets no such
        // number itself.
        int parallel = 0;
        for (const auto& entry : view.getEdgeEntries())
            parallel += entry.properties->get<_I1>().value() != 0 ? 1 : 0;
        EXPECT_EQ(parallel, 1);  // b->a kept its number through the file
        EXPECT_TRUE(referencesBalanced(view));
    }

    // Writes the view's section alone, without the space around it, which is what the malformed
    // text cases cut up.
    std::string sectionText()
    {
        std::ostringstream out;
        w.view->writeText(out);
        return out.str();
    }
    // Reads into the fixture's own view, so the ids in the text are looked up in the space that
    // build() filled.
    void readSection(const std::string& text)
    {
        std::istringstream in(text);
        w.view->readText(in);
    }

    GraphViewTestWorld w;
};

TEST_F(SectionFixture, TextRoundTripThroughTheSpace)
{
    // The parallel number of b->a is 1 only after a synchronisation that numbers it.
    w.view->findEdgeEntry(w.view->getEdgeEntries()[1].edge).properties->get<_I1>().setValue(1);
    std::stringstream file;
    w.space.writeText(file, w.view.get());
    w.view.reset();  // its references would count in the shared factories
    GraphViewTestWorld loaded;
    loaded.space.readText(file, loaded.view.get());
    expectBuilt(loaded);
    // Writing the loaded world again compares whatever the text form holds, including values
    // expectBuilt() does not look at.
    std::stringstream again;
    loaded.space.writeText(again, loaded.view.get());
    EXPECT_EQ(again.str(), file.str());
}

TEST_F(SectionFixture, XmlRoundTripThroughTheSpace)
{
    // As in the text test, b->a needs a parallel number other than 0 for expectBuilt() to find
    // after loading.
    w.view->findEdgeEntry(w.view->getEdgeEntries()[1].edge).properties->get<_I1>().setValue(1);
    const std::string file = w.space.printXml("test.bxx", w.view.get());
    // Releases the references of this view before expectBuilt() counts those of the loaded one in
    // the same factories.
    w.view.reset();
    GraphViewTestWorld loaded;
    loaded.space.parseXml(file, loaded.view.get());
    expectBuilt(loaded);
    EXPECT_EQ(loaded.space.printXml("test.bxx", loaded.view.get()), file);
}

TEST(SectionText, ExactLinesWithTheDefaultSchemas)
{
    // The lines below depend on this choice of schemas: a vertex record holds three values and an
    // edge record two.
    GraphViewTestWorld w(ViewSchemaChoice{true, false, false});
    w.space.vertexFactory.createVertex();  // id 0 is not in the graph
    Vertex* v = w.addVertex(120, 80);
    Vertex* u = w.addVertex(0, 0);
    w.addEdge(v, u);
    w.sync();
    std::ostringstream out;
    w.view->writeText(out);
    std::istringstream lines(out.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // One line for the graph and colours, two for the default views, one head line and two records
    // for the vertices, one head line and one record for the edges.
    ASSERT_EQ(got.size(), 8u);
    // The graph id comes first, then the pen colour 0,0,0 and the background colour 255,255,255;
    // the # closes the list.
    EXPECT_EQ(got[0], std::to_string(w.graph->id()) + ",0,0,0,255,255,255,#");
    EXPECT_EQ(got[1], "DefaultVertexView,1,1,4,4,2,6,9,#");
    EXPECT_EQ(got[2], "DefaultEdgeView,1,4,#");
    EXPECT_EQ(got[3], "VertexSequence,2");
    // Id, number of values, the values with the position first, a #, then the view's description
    // with its own closing #. The description is the one the default view has in got[1], since the
    // vertex uses that view.
    EXPECT_EQ(got[4], std::to_string(v->id()) + ",3,120,80,0,#,1,1,4,4,2,6,9,#");
    EXPECT_EQ(got[6], "Edges,1");
    // An edge record has the same build: id 0, two values that are both 0, and the description of
    // the default edge view from got[2].
    EXPECT_EQ(got[7], "0,2,0,0,#,1,4,#");
}

TEST(SectionText, WithoutDefaultViewsWritesMinusOneAndReadsTheGraySquare)
{
    GraphViewTestWorld w;
    // The graph is set without a sync, and both default slots are still empty when the section is
    // written.
    w.view->setGraph(w.graph);  // empty graph: no entry has asked for a default view
    ASSERT_EQ(w.view->peekDefaultVertexView(), nullptr);
    std::ostringstream out;
    w.view->writeText(out);
    // Where a description would stand, -1 alone marks an empty slot.
    EXPECT_NE(out.str().find("DefaultVertexView,-1,#\nDefaultEdgeView,-1,#\n"), std::string::npos);
    std::istringstream in(out.str());
    w.view->readText(in);
    // Reading -1 does not leave the slot empty: it now holds a view of class 1. The balance check
    // below covers the reference taken for it.
    auto* square = dynamic_cast<VertexView*>(w.view->peekDefaultVertexView());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->getClassId(), 1);
    EXPECT_TRUE(referencesBalanced(*w.view));
}

// One row per malformed text section: a replacement in the valid text and the error expected
// (empty: the read succeeds).
TEST_F(SectionFixture, MalformedTextTable)
{
    // The offsets below are taken from this one text before any case is read, so what a case does
    // to the view cannot shift the cuts of a later one.
    const std::string valid = sectionText();
    const std::string firstLine = valid.substr(0, valid.find('\n'));
    const std::size_t seq = valid.find("VertexSequence");
    // line1, line2 and line3 are the starts of the records of c, b and a, in drawing order. Each
    // is found as the position after the line break before it, so replacing one record means
    // joining the text before its start and from the next start on.
    const std::size_t line1 = valid.find('\n', seq) + 1;
    const std::size_t line2 = valid.find('\n', line1) + 1;
    const std::size_t line3 = valid.find('\n', line2) + 1;
    const std::size_t edges = valid.find("Edges");
    const std::string vertexLine1 = valid.substr(line1, line2 - line1);
    const std::string vertexLine2 = valid.substr(line2, line3 - line2);
    const std::string id1 = vertexLine1.substr(0, vertexLine1.find(','));
    const std::string id2 = vertexLine2.substr(0, vertexLine2.find(','));
    // Despite its name this holds all edge records up to the end of the text, everything after the
    // head line of the edges.
    const std::string edgeLine = valid.substr(valid.find('\n', edges) + 1);

    struct Case {
        const char* what;
        std::string text;
        std::string error;  // a part of the message
    };
    // The cuts rely on what build() writes. The property count is one digit, so two characters
    // after the id are replaced by ",9"; 14 is the length of "VertexSequence"; the bad colour row
    // goes on at ",250", the start of the background colour; the truncated row ends three
    // characters into b's record.
    const Case cases[] = {
        {"valid", valid, ""},
        {"vertex listed twice", valid.substr(0, line2) + id1 + vertexLine2.substr(id2.size()) + valid.substr(line3),
         "listed twice"},
        {"vertex count", valid.substr(0, seq) + "VertexSequence,2\n" + valid.substr(line1),
         "Incorrect number of vertices.\n\tVertex count read from file: 2\n\tVertex sequence size: 3\n\tVertex view "
         "map size: 3\n"},
        {"unknown vertex", valid.substr(0, line1) + "999" + vertexLine1.substr(id1.size()) + valid.substr(line2),
         "Vertex 999 not found in VertexViewMap[3]"},
        {"property count",
         valid.substr(0, line1) + id1 + ",9" + vertexLine1.substr(id1.size() + 2) + valid.substr(line2),
         "Incorrect number of properties"},
        {"unknown view class skips its line",
         valid.substr(0, line1) + vertexLine1.substr(0, vertexLine1.find("#,") + 2) + "7,x,y,z,#\n" +
             valid.substr(line2),
         ""},
        {"bad view description",
         valid.substr(0, line1) + vertexLine1.substr(0, vertexLine1.find("#,") + 2) + "1,1,4,4,2,6,9,#x\n" +
             valid.substr(line2),
         "Failed to read \"#\" from input stream"},
        {"unknown edge", valid.substr(0, valid.find('\n', edges) + 1) + "77" + edgeLine.substr(edgeLine.find(',')),
         "Edge not found"},
        {"edge count beyond the lines", valid.substr(0, edges) + "Edges,5\n" + edgeLine,
         "Failed to read a value of type 'unsigned long long'"},
        {"no such graph", "12345" + valid.substr(firstLine.find(',')), "names no graph"},
        {"missing #", valid.substr(0, firstLine.size() - 1) + "x" + valid.substr(firstLine.size()),
         "Failed to read \"#\" from input stream"},
        {"missing keyword", valid.substr(0, seq) + "VertexSequenze" + valid.substr(seq + 14),
         "Failed to read \"VertexSequence\" from input stream"},
        {"bad colour", std::to_string(w.graph->id()) + ",1,x,3" + valid.substr(firstLine.find(",250")), "bx::RgbColor"},
        {"truncated", valid.substr(0, line2 + 3), "Failed to read"},
    };
    // All rows are read into the same view, so each one also starts from whatever the row before
    // left there, be it a full read or one that broke off.
    for (const Case& c : cases) {
        std::string message;
        try {
            // The catch takes std::exception, so an error of another type is compared by its
            // message like the rest.
            readSection(c.text);
        } catch (const std::exception& e) {
            message = e.what();
        }
        if (c.error.empty())
            EXPECT_EQ(message, "") << c.what;
        else
            EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        // Checked after failures too: a read that stops halfway must have released the views it
        // replaced and counted the ones it took.
        EXPECT_TRUE(referencesBalanced(*w.view)) << c.what;
        // Whatever was read, no two entries share a vertex.
        std::set<const Vertex*> seen;
        for (const auto& entry : w.view->getVertexSequence())
            EXPECT_TRUE(seen.insert(entry.vertex).second) << c.what;
    }
}

TEST_F(SectionFixture, AnUnknownViewClassGivesTheDefaultView)
{
    const std::string valid = sectionText();
    const std::size_t line1 = valid.find('\n', valid.find("VertexSequence")) + 1;
    // The record of c without its line break. Up to and including "#," it is id and values; what
    // follows is the view's description, replaced below by one of the unknown class 7.
    const std::string line = valid.substr(line1, valid.find('\n', line1) - line1);
    readSection(valid.substr(0, line1) + line.substr(0, line.find("#,") + 2) + "7,x,#" +
                valid.substr(line1 + line.size()));
    // c had the red circle before, not the default view, so equal addresses show that the read
    // replaced it.
    EXPECT_EQ(w.view->getVertexSequence()[0].view, w.view->peekDefaultVertexView());
}

TEST_F(SectionFixture, StandAloneFileRoundTripAndOpenErrors)
{
    const std::string path = ::testing::TempDir() + "graphview_standalone.bx";
    w.view->saveText(path);
    std::ifstream written(path, std::ios::binary);
    std::string header;
    // The stand-alone file starts with a header line that the section from writeText() does not
    // have.
    std::getline(written, header);
    EXPECT_EQ(header, "Brellix");
    const std::string before = sectionText();
    // Loads into the view that wrote the file. The section text must be the same before and after,
    // and the replaced views must have given their references back.
    w.view->loadText(path);
    EXPECT_EQ(sectionText(), before);
    EXPECT_TRUE(referencesBalanced(*w.view));

    // The directory does not exist, so opening fails for writing as well as for reading. The
    // message for writing ends with the system's reason, the one for reading does not.
    const std::string missing = ::testing::TempDir() + "no-such-dir/view.bx";
    try {
        w.view->saveText(missing);
        // Reached if the save did not throw; FAIL() leaves the test at once.
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "bx::GraphView error: Failed to open output file " + missing +
                                             " for writing: No such file or directory");
    }
    try {
        w.view->loadText(missing);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "bx::GraphView error: Failed to open input file " + missing + " for reading");
    }
    // A link to a device is no file to read: refused at once, not read without end.
    const std::string device = ::testing::TempDir() + "graphview_zero.bx";
    // A link left by an interrupted run would make symlink() fail, as it does not replace an
    // existing name.
    std::remove(device.c_str());
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    EXPECT_EQ(errorOf([&] { w.view->loadText(device); }),
              "bx::GraphView error: Failed to open input file " + device + " for reading");
    // Removes the link itself, not the device it points to.
    std::remove(device.c_str());
    std::remove(path.c_str());
}

// ---------------------------------------------------------------- XML

class XmlSection : public SectionFixture {
public:
    // The members are public because the rows of MalformedTable are plain functions that reach the
    // fixture through a reference to XmlSection, where protected members would be out of reach.
    void SetUp() override
    {
        SectionFixture::SetUp();
        // The section is written once, under a root element of its own; tests work on copies of
        // this tree.
        pristine = std::make_unique<TiXmlElement>("Space");
        bx::XmlTreePieces pieces(*pristine);
        w.view->writeXml(pieces);
        restore();
    }
    // Replaces the working tree by a fresh copy, so the changes of one row do not reach the next.
    // References from section(), vertex() and edge() taken before the call are invalid after it.
    void restore() { space = std::make_unique<TiXmlElement>(*pristine); }
    // Must not be called once a row has removed the section, since the result of the search is
    // used unchecked.
    TiXmlElement& section() { return *space->FirstChildElement("GraphView"); }
    // Counts from 0 in drawing order, so vertex(0) is the record of c. The index must be below the
    // number of records, as the walk does not test for the end.
    TiXmlElement& vertex(int i)
    {
        TiXmlElement* v = section().FirstChildElement("VertexSequence")->FirstChildElement("Vertex");
        while (i-- > 0)
            v = v->NextSiblingElement("Vertex");
        return *v;
    }
    // Counts from 0 in the order of the records, with the same limit on the index as vertex().
    TiXmlElement& edge(int i)
    {
        TiXmlElement* e = section().FirstChildElement("Edges")->FirstChildElement("Edge");
        while (i-- > 0)
            e = e->NextSiblingElement("Edge");
        return *e;
    }
    // Reads the working copy into the fixture's view and returns the error text, or an empty
    // string if the read succeeds.
    std::string read()
    {
        try {
            w.view->readXml(*space);
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }

    // Written in SetUp() and left unchanged from then on.
    std::unique_ptr<TiXmlElement> pristine;
    // The copy that a test alters and read() then reads.
    std::unique_ptr<TiXmlElement> space;
};

TEST_F(XmlSection, MalformedTable)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough for lambdas without captures, and the fixture comes
        // in as the argument.
        void (*mutate)(XmlSection&);
        const char* error;  // a part of the message; empty: success
    };
    // The rows differ in how strict the reader is: a vertex without its properties is an error, an
    // edge without properties and view is not, and an unknown view class is accepted. The count
    // rows change the number in one case and the records in another, since the reader has to
    // notice both.
    const Case cases[] = {
        {"valid", [](XmlSection&) {}, ""},
        {"vertex listed twice", [](XmlSection& t) { t.vertex(1).SetAttribute("Id", t.vertex(0).Attribute("Id")); },
         "listed twice"},
        {"negative id", [](XmlSection& t) { t.vertex(0).SetAttribute("Id", -4); },
         "Vertex -4 not found in VertexViewMap[3]"},
        {"count", [](XmlSection& t) { t.section().FirstChildElement("VertexSequence")->SetAttribute("Count", 4); },
         "Incorrect number of vertices."},
        {"fewer vertices",
         [](XmlSection& t) {
             // Count still says 3 while two records are left, so the reader runs out of vertices
             // before it has read the number announced.
             TiXmlElement* sequence = t.section().FirstChildElement("VertexSequence");
             sequence->RemoveChild(sequence->LastChild());
         },
         "Error reading vertices"},
        {"no vertex properties",
         [](XmlSection& t) { t.vertex(0).RemoveChild(t.vertex(0).FirstChildElement("Properties")); },
         "Error reading vertex properties"},
        {"property count",
         [](XmlSection& t) { t.vertex(0).FirstChildElement("Properties")->SetAttribute("PropertyCount", 1); },
         "Incorrect number of properties"},
        {"unknown vertex view class",
         [](XmlSection& t) { t.vertex(0).FirstChildElement("View")->SetAttribute("ClassId", 7); }, ""},
        {"edge without properties and view",
         [](XmlSection& t) {
             // Both children go, so the record has nothing left but the element itself and its
             // attributes.
             t.edge(0).RemoveChild(t.edge(0).FirstChildElement("Properties"));
             t.edge(0).RemoveChild(t.edge(0).FirstChildElement("View"));
         },
         ""},
        {"unknown edge", [](XmlSection& t) { t.edge(0).SetAttribute("Id", 40); }, "Edge not found"},
        {"fewer edges", [](XmlSection& t) { t.section().FirstChildElement("Edges")->SetAttribute("Count", 9); },
         "Error reading edges"},
        {"bad edge colour",
         [](XmlSection& t) { t.edge(0).FirstChildElement("View")->FirstChildElement("Color")->Clear(); },
         "Unknown StraightEdgeView"},
        {"no graph", [](XmlSection& t) { t.section().SetAttribute("GraphId", 999); },
         "Incorrect GraphId found file reading GraphView from xml file"},
        {"no section", [](XmlSection& t) { t.space->RemoveChild(&t.section()); }, "no GraphView section"},
        {"comment among vertices",
         [](XmlSection& t) {
             // The tree keeps a copy of the node it is given, so a local object will do. It goes
             // in front of the first vertex, where a reader that took the first child for a vertex
             // would fail.
             TiXmlComment note("note");
             TiXmlElement* sequence = t.section().FirstChildElement("VertexSequence");
             sequence->InsertBeforeChild(sequence->FirstChild(), note);
         },
         ""},
    };
    for (const Case& c : cases) {
        // The order matters: a fresh copy, then the row's change, then the read. The view itself
        // is not rebuilt between the rows.
        restore();
        c.mutate(*this);
        const std::string message = read();
        if (*c.error == '\0')
            EXPECT_EQ(message, "") << c.what;
        else
            EXPECT_NE(message.find(c.error), std::string::npos) << c.what << ": " << message;
        // A row that fails in the middle of the section must leave the reference counts balanced
        // just as a complete read does.
        EXPECT_TRUE(referencesBalanced(*w.view)) << c.what;
    }
}

TEST_F(XmlSection, ColourChannelsKeepTheLowEightBitsOfTheLeadingNumber)
{
    struct Case {
        const char* text;  // nullptr: the attribute is absent
        int channel;
    };
    // The number is read up to the first character that does not belong to it, then cut to eight
    // bits: 300 is 256 + 44 and gives 44, and -1 has all bits set and gives 255. The largest long
    // ends in eight one bits and the smallest in eight zero bits, hence 255 and 0 for the
    // saturated rows.
    const Case cases[] = {
        {"7", 7},
        {" +12abc", 12},
        {"300", 44},
        {"-1", 255},
        {"x9", 0},
        {nullptr, 0},
        {"4294967297", 1},              // beyond 32 bits: the low bits of the whole number
        {"99999999999999999999", 255},  // saturates as strtol does
        {"-99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        restore();
        // A null text stands for a missing attribute, which reads as 0 and is no error.
        if (c.text)
            section().SetAttribute("BackgroundColorG", c.text);
        else
            section().RemoveAttribute("BackgroundColorG");
        ASSERT_EQ(read(), "") << (c.text ? c.text : "absent");
        EXPECT_EQ(w.view->backgroundColor.g, c.channel) << (c.text ? c.text : "absent");
        // The blue channel keeps the value from build(), so a strange green value does not disturb
        // its neighbour.
        EXPECT_EQ(w.view->backgroundColor.b, 252);
    }
}

TEST_F(XmlSection, UnknownViewsGiveTheDefaultsAndEdgeValuesStay)
{
    // Two ways to end up without a usable view: a class number the reader does not know for the
    // vertex, and no view element at all for the edge. Neither is an error.
    vertex(0).FirstChildElement("View")->SetAttribute("ClassId", 7);
    edge(2).RemoveChild(edge(2).FirstChildElement("Properties"));
    edge(2).RemoveChild(edge(2).FirstChildElement("View"));
    ASSERT_EQ(read(), "");
    EXPECT_EQ(w.view->getVertexSequence()[0].view, w.view->peekDefaultVertexView());
    EXPECT_EQ(w.view->getEdgeEntries()[2].view, w.view->peekDefaultEdgeView());
}

TEST_F(XmlSection, TwoSectionsAreReadInOrderAndTheSecondWins)
{
    // A copy of the whole section with one changed value. The pen's red is 1 in the first section
    // and 99 in the second, so the value shows which one had the last word.
    TiXmlElement second(section());
    second.SetAttribute("PenColorR", 99);
    space->InsertEndChild(second);
    ASSERT_EQ(read(), "");
    EXPECT_EQ(w.view->penColor.r, 99);
    // Two sections mean two rounds of taking views; the second has to give back what the first one
    // took.
    EXPECT_TRUE(referencesBalanced(*w.view));
}

}  // namespace
// View-level values the file forms cannot hold are refused before anything is written, as the
// space's own values are.
TEST(SectionValues, ValuesTheFileCannotHoldAreRefusedAndTheOldFileStays)
{
    GraphViewTestWorld w;
    // The schema is extended before the vertex is added, and the view is told to look up its
    // property positions again, so that the new entry has a Name to set.
    w.vertexViewSchema.add(Name());
    w.view->updateViewPropertyIndices();
    Vertex* v = w.addVertex(10, 20);
    w.sync();
    const std::string path = ::testing::TempDir() + "graphview_values.bx";
    // A first save that succeeds, whose bytes are the old file that later refusals must leave
    // alone.
    w.space.saveText(path, w.view.get());
    const auto contents = [&] {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string good = contents();

    struct Row {
        const char16_t* value;
        bool text, xml;  // refused by each form
    };
    // The comma separates values in the text form but means nothing in XML, so that row is refused
    // by one form only. A row that the text form accepts overwrites the file and would spoil the
    // comparison with `good`, so the plain value has to stay last.
    for (const Row row : {Row{u"a,b", true, false}, Row{u"two\nlines", true, true}, Row{u" \r", true, true},
                          Row{u"plain", false, false}}) {
        w.values(v)->get<Name>().setValue(row.value);
        // Gives the message of a refusal, or an empty string if the save succeeded, so that one
        // test for emptiness serves both outcomes.
        const auto refused = [](auto&& save) {
            try {
                save();
                return std::string();
            } catch (const std::runtime_error& e) {
                return std::string(e.what());
            }
        };
        const std::string text = refused([&] { w.space.saveText(path, w.view.get()); });
        EXPECT_EQ(!text.empty(), row.text) << text;
        if (row.text) {
            // The message has to say that the value belongs to the view, since a vertex can have a
            // Name of its own in the space too.
            EXPECT_NE(text.find("(view-level values)"), std::string::npos) << text;
            EXPECT_EQ(contents(), good);
            // The view's stand-alone save must refuse the same value and must not touch the file
            // either.
            EXPECT_FALSE(refused([&] { w.view->saveText(path); }).empty());
            EXPECT_EQ(contents(), good);
        }
        const std::string xml = refused([&] { w.space.printXml("test.bxx", w.view.get()); });
        EXPECT_EQ(!xml.empty(), row.xml) << xml;
    }
}

// The refusals quote a view-level value by its first 200 characters, as they stand in the message.
TEST(SectionValues, ARefusedLongValueIsQuotedByItsFirst200Characters)
{
    GraphViewTestWorld w;
    w.vertexViewSchema.add(Name());
    w.edgeViewSchema.add(Name());
    // Called once after both schemas have changed, so vertex and edge entries alike find their
    // Name.
    w.view->updateViewPropertyIndices();
    Vertex* a = w.addVertex(10, 20);
    Vertex* b = w.addVertex(30, 40);
    Edge* e = w.addEdge(a, b);
    w.sync();
    // The expected messages below spell out these two ids, so the test stops here if the numbering
    // differs.
    ASSERT_EQ(a->id(), 1u);
    ASSERT_EQ(e->id(), 0u);
    const std::string path = ::testing::TempDir() + "graphview_long_values.bx";
    {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the saves are tried.
        std::ofstream(path, std::ios::binary) << "previous";
    }
    w.values(a)->get<Name>().setValue(u"a," + std::u16string(1 << 16, u'\u00e9'));
    // The quote has 200 characters: "a," and 198 times an accented letter that takes two bytes in
    // UTF-8. A cut after 200 bytes would give a shorter quote.
    std::string quoted = "a,";
    for (int i = 0; i < 198; ++i)
        quoted += "\u00e9";
    quoted += "\u2026";
    EXPECT_EQ(errorOf([&] { w.view->saveText(path); }),
              "bx::GraphView error: cannot save vertex 1 as text: its Name value \"" + quoted +
                  "\" contains the list separator");
    // The same value through the space's save: another prefix and the added note on view-level
    // values, but the same reason and the same quote.
    EXPECT_EQ(errorOf([&] { w.space.saveText(path, w.view.get()); }),
              "bx::Space error: cannot save vertex 1 (view-level values) as text: its Name value \"" + quoted +
                  "\" contains the list separator");
    EXPECT_EQ(contentsOf(path), "previous");

    // The vertex gets a harmless name, so the edge's value is the one left to refuse.
    w.values(a)->get<Name>().setValue(u"fine");
    // The line break stands after 300 letters, beyond the quoted part. The reason must name it
    // though the quote does not show it.
    w.view->findEdgeEntry(e).properties->get<Name>().setValue(std::u16string(300, u'x') + u"\n");
    EXPECT_EQ(errorOf([&] { w.view->saveText(path); }),
              "bx::GraphView error: cannot save edge 0 as text: its Name value \"" + std::string(200, 'x') +
                  "\u2026\" contains a line break");
    EXPECT_EQ(contentsOf(path), "previous");
}

// View-level values of nothing but white space come back through the XML form.
TEST(SectionValues, WhiteSpaceValuesSurviveTheXmlForm)
{
    // U+FEFF and U+FFFF are in the list because TinyXML skips their UTF-8 forms as it skips white
    // space, so a value made of them would be lost if written plainly.
    for (const std::u16string value : {u" ", u"\t", u"  ", u"\uFEFF", u"\uFFFF"}) {
        GraphViewTestWorld w;
        w.vertexViewSchema.add(Name());
        w.view->updateViewPropertyIndices();
        Vertex* v = w.addVertex(10, 20);
        w.sync();
        w.values(v)->get<Name>().setValue(value);
        const std::string xml = w.space.printXml("values.bxx", w.view.get());
        GraphViewTestWorld loaded;
        // The loading world needs the same schema before it reads, as the reader compares the
        // number of properties in the file with its own.
        loaded.vertexViewSchema.add(Name());
        loaded.view->updateViewPropertyIndices();
        loaded.space.parseXml(xml, loaded.view.get());
        const Vertex* back = loaded.view->getVertexSequence()[0].vertex;
        EXPECT_EQ(loaded.view->findVertexEntry(back).properties->get<Name>().value(), value) << toUtf8(value);
    }
}

// An icon view whose file or resource name the text form cannot hold is refused at save with
// the view's names, and the old file stays; the XML form keeps the names.
TEST(SectionIconViews, NamesTheTextFormCannotHoldAreRefusedAndXmlKeepsThem)
{
    struct Row {
        std::u16string file, name;
        std::string shownFile, shownName;  // as the message quotes them: 200 characters at most, then "…"
        std::string why;
    };
    const std::string ellipsis = "\u2026";
    // Repeats a UTF-8 string, so that a count of characters can be given for letters of several
    // bytes.
    const auto times = [](std::size_t n, const std::string& part) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text += part;
        return text;
    };
    // The limit of 4095 is broken by one with 4096 letters. A name that is one single double quote
    // begins and ends with it and is refused too. In the last row the file name is one letter over
    // the 200 shown and so gets the ellipsis, and the comma that causes the refusal lies behind
    // the part that is quoted.
    const Row rows[] = {
        {u"a,b.ico", u"", "a,b.ico", "", "its file name contains the list separator"},
        {u"a.ico", u"two\nlines", "a.ico", "two\nlines", "its resource name contains a line break"},
        {u"cr\r.ico", u"", "cr\r.ico", "", "its file name contains a line break"},
        {u"\"a.ico\"", u"", "\"a.ico\"", "",
         "its file name begins and ends with a double quote, which the reader removes"},
        {u"\"\"\"\"", u"", "\"\"\"\"", "",
         "its file name begins and ends with a double quote, which the reader removes"},
        {u"a.ico", u"\"", "a.ico", "\"",
         "its resource name begins and ends with a double quote, which the reader removes"},
        {std::u16string(4096, u'a'), u"", times(200, "a") + ellipsis, "", "its file name is longer than 4095 bytes"},
        // Long names are quoted by their first 200 characters, whatever their bytes.
        {u"x," + std::u16string(300, u'\u00e9') + u".ico", u"icon", "x," + times(198, "\u00e9") + ellipsis, "icon",
         "its file name contains the list separator"},
        {u"a.ico", u"\n" + std::u16string(500, u'r'), "a.ico", "\n" + times(199, "r") + ellipsis,
         "its resource name contains a line break"},
        {std::u16string(201, u'f'), std::u16string(300, u'\u4e00') + u",", times(200, "f") + ellipsis,
         times(200, "\u4e00") + ellipsis, "its resource name contains the list separator"},
    };
    const std::string path = ::testing::TempDir() + "graphview_icon_names.bx";
    for (const Row& row : rows) {
        // The rows share the checks below, so a failure also prints the reason expected for its
        // row.
        SCOPED_TRACE(row.why);
        GraphViewTestWorld w;
        Vertex* v = w.addVertex(10, 20);
        w.sync();
        VertexView* icon =
            VertexViewFactory::instance()->getIconView(row.file, row.name, 0, 0, 32, {}, IconView::NE, {}, IconView::E);
        w.view->setVertexView(v, icon);
        {
            std::ofstream(path, std::ios::binary) << "previous";
        }
        // The message quotes both names whichever of them is at fault; the reason at its end tells
        // which.
        const std::string names =
            "the icon view of the file \"" + row.shownFile + "\" and the resource name \"" + row.shownName + "\"";
        const std::string expected = "Error in bx::IconView : cannot save " + names + " as text: " + row.why;
        // The same text is expected from both saves: the refusal is worded by the icon view, not
        // by the space or the graph view that asked for it.
        EXPECT_EQ(errorOf([&] { w.space.saveText(path, w.view.get()); }), expected);
        EXPECT_EQ(errorOf([&] { w.view->saveText(path); }), expected);
        EXPECT_EQ(contentsOf(path), "previous");

        const std::string xml = w.space.printXml("icons.bxx", w.view.get());
        GraphViewTestWorld loaded;  // shares the view factories of `w`
        loaded.space.parseXml(xml, loaded.view.get());
        // Compared by address: the file must lead the factory back to the very view that `w` still
        // holds, which it can do only if both names came through unchanged.
        EXPECT_EQ(loaded.view->getVertexView(loaded.view->getVertexSequence()[0].vertex), icon);
    }
}

// Names of nothing but white space come back through the XML form; one with a carriage return,
// which the XML form cannot keep among white space, is refused there while the text form keeps it.
TEST(SectionIconViews, WhiteSpaceNamesSurviveTheXmlForm)
{
    struct Row {
        std::u16string name;
        bool xmlKeeps;
    };
    // The rows with "&#x41;" hold these six characters literally. A reader that took them for a
    // character reference would return the letter A, so the writer has to escape the ampersand.
    for (const Row& row :
         {Row{u" ", true}, Row{u"\t", true}, Row{u"   ", true}, Row{u"\uFEFF", true}, Row{u"\uFFFF", true},
          Row{u"\uFFFE", true}, Row{u" \uFEFF\t", true}, Row{u"&#x41;", true}, Row{u"\uFEFF&#x41;", true}}) {
        GraphViewTestWorld w;
        Vertex* v = w.addVertex(10, 20);
        w.sync();
        VertexView* icon =
            VertexViewFactory::instance()->getIconView(u"a.ico", row.name, 0, 0, 32, {}, IconView::NE, {}, IconView::E);
        w.view->setVertexView(v, icon);
        const std::string xml = w.space.printXml("icons.bxx", w.view.get());
        GraphViewTestWorld loaded;
        loaded.space.parseXml(xml, loaded.view.get());
        EXPECT_EQ(loaded.view->getVertexView(loaded.view->getVertexSequence()[0].vertex), icon) << toUtf8(row.name);
        std::stringstream text;
        // The same names go through the text form as well, which must also lead back to the same
        // icon view.
        w.space.writeText(text, w.view.get());
        GraphViewTestWorld fromText;
        fromText.space.readText(text, fromText.view.get());
        EXPECT_EQ(fromText.view->getVertexView(fromText.view->getVertexSequence()[0].vertex), icon) << toUtf8(row.name);
    }
    // A world of its own for the refused name, a carriage return between two blanks. An XML parser
    // turns a plain carriage return into a line feed, so it would not come back as it was.
    GraphViewTestWorld w;
    Vertex* v = w.addVertex(10, 20);
    w.sync();
    w.view->setVertexView(
        v, VertexViewFactory::instance()->getIconView(u"a.ico", u" \r ", 0, 0, 32, {}, IconView::NE, {}, IconView::E));
    EXPECT_EQ(errorOf([&] { w.space.printXml("icons.bxx", w.view.get()); }),
              "Error in bx::IconView : cannot save the icon view of the file \"a.ico\" and the resource name \" \r \" "
              "as XML: its resource name is only white space with a carriage return, which XML does not keep");
}

// The reader one record at a time reads a section with many vertex and edge records, icon and
// dot views and values at every level as the whole-tree reader does: from memory, in pieces of
// any size, and from a file where only the stream fits into the memory left. Another layout is
// left to the whole-tree reader.
TEST(SectionStream, TheStreamReadsTheSectionAsTheWholeTreeDoes)
{
    GraphViewTestWorld w;
    w.graphSchema.add(Name());
    w.graphVertexSchema.add(Name());
    w.space.clearFactories();  // the graph again, with a graph-level value
    w.graph = w.space.graphFactory.createGraph();
    std::vector<Vertex*> vertices;
    for (int i = 0; i < 8; ++i)
        vertices.push_back(w.addVertex(10 * i, 20 + i));
    std::vector<Edge*> edges;
    // Edge i runs from vertex i % 8 to (3i + 1) % 8. Edges 8 to 11 repeat the ends of edges 0 to
    // 3, for example 0 -> 1 for both i = 0 and i = 8, so the file has parallel edges; no edge is a
    // loop.
    for (int i = 0; i < 12; ++i)
        edges.push_back(w.addEdge(vertices[static_cast<std::size_t>(i % 8)],
                                  vertices[static_cast<std::size_t>((i * 3 + 1) % 8)]));
    w.graph->updateIncidence();
    w.sync();
    auto& vertexViews = *VertexViewFactory::instance();
    // The first icon view has characters in both names that XML must escape, the second has an
    // empty resource name and other settings.
    w.view->setVertexView(vertices[1], vertexViews.getIconView(u"a & b.ico", u"<icon>", 0, 0, 32, {}, IconView::NE,
                                                               {}, IconView::E));
    w.view->setVertexView(vertices[2], vertexViews.getIconView(u"c.ico", u"", 1, 2, 16, {}, IconView::S, {},
                                                               IconView::W));
    w.view->setVertexView(vertices[3], vertexViews.getCircleDotView(true, DotView::Red, DotView::Green, DotView::N,
                                                                    DotView::S, 12));
    w.view->setVertexView(vertices[4], vertexViews.getTriangleDotView(false, DotView::Yellow, DotView::Gray,
                                                                      DotView::SE, DotView::NW, 5));
    w.view->setDefaultVertexView(vertexViews.getDiamondDotView(false, DotView::Blue, DotView::Blue, DotView::E,
                                                               DotView::W, 7));
    w.view->setEdgeView(edges[0], EdgeViewFactory::instance()->getStraightEdgeView(1));
    w.view->setEdgeView(edges[5], EdgeViewFactory::instance()->getStraightEdgeView(3));
    // Makes the order of the vertex records differ from the order of the ids.
    w.view->sendToBack(vertices[6]);
    w.view->setVertexSelected(w.view->findVertexEntry(vertices[5]), true);
    w.view->setEdgeSelected(w.view->findEdgeEntry(edges[7]), true);
    // Sets a value at each level a vertex has: its own, the one it has as a member of the graph,
    // and the one of the view. A reader that mixed the levels up would print another file.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Quotes, an ampersand, angle brackets and a letter outside ASCII. The member name below
        // begins with a blank, which must not be trimmed.
        vertices[i]->properties()->get<Name>().setValue(u"v\u00E9 \"" + fromUtf8(std::to_string(i)) + u"\" & <x>");
        w.graph->getVertexProperties(vertices[i]).get<_V1>().setValue(i % 2 == 0);
        w.graph->getVertexProperties(vertices[i]).get<Name>().setValue(u" member " + fromUtf8(std::to_string(i)));
        w.values(vertices[i])->get<Fading>().setValue(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < edges.size(); ++i) {
        edges[i]->properties()->get<Name>().setValue(u"e" + fromUtf8(std::to_string(i)));
        // Runs from -5 to 6, so negative numbers, zero and positive numbers occur.
        w.graph->getEdgeProperties(edges[i]).get<Weight>().setValue(static_cast<int>(i) - 5);
        w.view->findEdgeEntry(edges[i]).properties->get<Fading>().setValue(static_cast<int>(i % 4));
    }
    w.graph->graphProperties()->get<Name>().setValue(u"<main> & \u4E2D");
    w.view->penColor = {1, 2, 3};
    w.view->backgroundColor = {250, 251, 252};
    // The yardstick for the blocks below: each reads the world in another way, prints it again and
    // must arrive at this text.
    const std::string file = w.space.printXml("stream.bxx", w.view.get());
    w.view.reset();  // its references would count in the shared factories
    const std::string path = ::testing::TempDir() + "graphview_stream.bxx";
    {
        std::ofstream(path, std::ios::binary) << file;
    }

    {
        // First the whole-tree reader, so that the streamed results are measured against a text
        // this reader is known to reproduce.
        GraphViewTestWorld wholeTree;
        wholeTree.space.parseXml(file, wholeTree.view.get());
        EXPECT_EQ(wholeTree.space.printXml("stream.bxx", wholeTree.view.get()), file);
    }
    {
        GraphViewTestWorld streamed;
        // True means that the stream did the reading; with false the result would have come from
        // the whole-tree reader and the comparison would say nothing about the stream.
        EXPECT_TRUE(streamed.space.readXmlText(file, streamed.view.get()));
        EXPECT_EQ(streamed.space.printXml("stream.bxx", streamed.view.get()), file);
        EXPECT_TRUE(referencesBalanced(*streamed.view));
    }
    // Input in small pieces splits records and tags at every point and refills the buffer.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
        // Counts the bytes already handed out. The callback gives at most `piece` bytes at a time
        // and returns 0 once the text is used up, which ends the input.
        std::size_t at = 0;
        XmlRecordStream in([&](char* buffer, std::size_t size) {
            const std::size_t n = std::min({size, piece, file.size() - at});
            std::copy_n(file.data() + at, n, buffer);
            at += n;
            return n;
        });
        GraphViewTestWorld pieces;
        pieces.space.readXml(in, pieces.view.get());
        EXPECT_EQ(pieces.space.printXml("stream.bxx", pieces.view.get()), file) << piece;
    }
    {
        // Removes the hook when the block is left, by an exception too; otherwise later tests
        // would run with the small amount of memory.
        struct ResetHook {
            ~ResetHook() { setAvailableMemoryHook({}); }
        } reset;
        // Reports twice the size of the file as the memory left, whenever it is asked.
        setAvailableMemoryHook([&] { return std::optional<std::uint64_t>(2 * file.size()); });
        GraphViewTestWorld fromFile;
        // This load reads the file on disk, not the string, and must not be refused for lack of
        // memory.
        EXPECT_EQ(errorOf([&] { fromFile.space.loadXml(path, fromFile.view.get()); }), "");
        EXPECT_EQ(fromFile.space.printXml("stream.bxx", fromFile.view.get()), file);
    }
    {
        // The comment goes in front of the vertex sequence and is enough to make the layout
        // unusual. readXmlText() then returns false, yet the world is fully read, and it prints
        // without the comment.
        std::string commented = file;
        commented.insert(commented.find("<VertexSequence"), "<!-- note -->");
        GraphViewTestWorld other;
        EXPECT_FALSE(other.space.readXmlText(commented, other.view.get()));
        EXPECT_EQ(other.space.printXml("stream.bxx", other.view.get()), file);
    }
    std::remove(path.c_str());
}

}  // namespace bx::test

namespace bx::test {
namespace {

// A space of 10^5 vertices and 2*10^5 edges with values of every type at every level and the
// view's records: the file printed piece by piece is the whole tree printed at once, and it reads
// back to the same file through either reader.
TEST(XmlPiecewiseSave, EveryTypeAtATenthOfAMillionIsTheWholeTreeAndReadsBack)
{
    GraphViewTestWorld w;
    // Values of different types are spread over the schemas of the space and of the graph. The
    // schemas are complete before the graph is made again below.
    w.vertexSchema.add(X()).add(_R1()).add(Selected()).add(Color());
    w.edgeSchema.add(Weight()).add(_R2());
    w.graphSchema.add(Name());
    w.graphVertexSchema.add(Z());
    w.graphEdgeSchema.add(_I2());
    w.space.clearFactories();  // the graph again, with the values of the schemas above
    w.graph = w.space.graphFactory.createGraph();
    constexpr int n = 100000;
    std::vector<Vertex*> vertices;
    // Lays the vertices out in rows of 1000, so vertex 12345 stands at (345, 12).
    for (int i = 0; i < n; ++i)
        vertices.push_back(w.addVertex(i % 1000, i / 1000));
    // The ends depend on i modulo n, so edge i + n repeats the ends of edge i and each pair of
    // ends occurs twice. No edge is a loop: 6i + 1 is odd and so no multiple of n.
    for (int i = 0; i < 2 * n; ++i)
        w.addEdge(vertices[static_cast<std::size_t>(i % n)], vertices[static_cast<std::size_t>((i * 7 + 1) % n)]);
    w.graph->updateIncidence();
    w.sync();
    for (int i = 0; i < n; ++i) {
        ActualProperties& values = *vertices[static_cast<std::size_t>(i)]->properties();
        values.get<Name>().setValue(u"v & " + fromUtf8(std::to_string(i)));
        values.get<X>().setValue(i);
        // Multiples of a quarter are exact in binary and short in decimal, so they can be compared
        // as printed text without rounding getting in the way.
        values.get<_R1>().setValue(i * 0.25);
        values.get<Selected>().setValue(i % 2 == 0);
        values.get<Color>().setValue(i % 3);
        w.graph->getVertexProperties(vertices[static_cast<std::size_t>(i)]).get<Z>().setValue(-i);
    }
    for (const auto& edge : w.space.edgeFactory.edges()) {
        edge->properties()->get<Weight>().setValue(static_cast<int>(edge->id() % 10));
        edge->properties()->get<_R2>().setValue(1.5);
    }
    w.graph->graphProperties()->get<Name>().setValue(u"<main>");

    const std::string file = w.space.printXml("every.bxx", w.view.get());
    // Compares with == inside EXPECT_TRUE because EXPECT_EQ would print both of these very long
    // strings on a failure.
    EXPECT_TRUE(file == wholeTreeXml(w.space, w.view.get())) << "the pieces differ from the whole tree";
    w.view.reset();
    GraphViewTestWorld loaded;
    loaded.space.parseXml(file, loaded.view.get());
    // Counts the vertices of the space, one more than the loop above adds to the graph.
    EXPECT_EQ(loaded.space.vertexFactory.count(), static_cast<std::size_t>(n + 1));
    EXPECT_TRUE(loaded.space.printXml("every.bxx", loaded.view.get()) == file) << "the file does not read back";
    // Gives up the loaded view before the second reader starts, so one view at a time holds
    // references in the shared factories.
    loaded.view.reset();
    GraphViewTestWorld streamed;
    // As in the stream test above, true shows that no fallback to the whole tree took place, so
    // the comparison on the next line is about the stream.
    EXPECT_TRUE(streamed.space.readXmlText(file, streamed.view.get())) << "not read one record at a time";
    EXPECT_TRUE(streamed.space.printXml("every.bxx", streamed.view.get()) == file) << "the stream reads it otherwise";
}

}  // namespace
}  // namespace bx::test
