// The vertex view factory: sharing, the view factory context, the three readers and the icon path.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

#include "bx/model/support/ListSeparator.h"
#include "bx/model/support/ReadValue.h"
#include "bx/views/DotView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"

namespace {

using namespace bx;

// The reference is bound to the factory inside the context, so the context must be declared first.
// Each test gets a fresh fixture and with it an empty registry, which is why ids can be expected
// to start at 0.
class VertexViewFactoryTest : public ::testing::Test {
protected:
    ViewFactories factories;
    VertexViewFactory& factory = factories.vertexViews();

    // A call counts as one request for the view and adds a reference, even when the view exists
    // already.
    VertexView* square(int size)
    {
        return factory.getSquareDotView(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, size);
    }
};

// This test does without the fixture, whose own context would make instances exist from the start.
TEST(ViewFactoriesTest, InstancesExistExactlyAsLongAsTheContext)
{
    EXPECT_FALSE(ViewFactories::exists());
    EXPECT_THROW(VertexViewFactory::instance(), std::logic_error);
    EXPECT_THROW(EdgeViewFactory::instance(), std::logic_error);
    {
        ViewFactories factories;
        EXPECT_EQ(VertexViewFactory::instance(), &factories.vertexViews());
        EXPECT_EQ(EdgeViewFactory::instance(), &factories.edgeViews());
        // The refused second context must leave the first one in place, which the next line
        // checks. Leaving the block then takes the instances away again.
        EXPECT_THROW(ViewFactories second, std::logic_error);
        EXPECT_EQ(VertexViewFactory::instance(), &factories.vertexViews());
    }
    EXPECT_THROW(VertexViewFactory::instance(), std::logic_error);
}

TEST_F(VertexViewFactoryTest, EqualParametersShareOneViewAndADifferentSizeGetsTheNextId)
{
    VertexView* first = square(9);
    VertexView* again = square(9);
    EXPECT_EQ(first, again);
    // Two requests for the same parameters give one view with two references. Ids are handed out
    // in order of creation, and an id outside the registry gives null.
    EXPECT_EQ(first->getRefCount(), 2u);
    EXPECT_EQ(first->getId(), 0);
    VertexView* bigger = square(10);
    EXPECT_NE(bigger, first);
    EXPECT_EQ(bigger->getId(), 1);
    EXPECT_EQ(bigger->getRefCount(), 1u);
    EXPECT_EQ(factory.getViewCount(), 2u);
    EXPECT_EQ(factory.getView(1), bigger);
    EXPECT_EQ(factory.getView(2), nullptr);
    EXPECT_EQ(factory.getView(-1), nullptr);
}

// The four views have equal parameters and differ in class alone. In the fresh registry they get
// ids 0 to 3, while their class ids run from 1 to 4.
TEST_F(VertexViewFactoryTest, TheClassIsPartOfTheIdentity)
{
    const auto c = DotView::Gray;
    VertexView* views[] = {
        factory.getSquareDotView(true, c, c, DotView::E, DotView::W, 9),
        factory.getCircleDotView(true, c, c, DotView::E, DotView::W, 9),
        factory.getDiamondDotView(true, c, c, DotView::E, DotView::W, 9),
        factory.getTriangleDotView(true, c, c, DotView::E, DotView::W, 9),
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(views[i]->getClassId(), i + 1);
        EXPECT_EQ(views[i]->getId(), i);
    }
    EXPECT_EQ(factory.getTriangleDotView(true, c, c, DotView::E, DotView::W, 9), views[3]);
    // Every parameter counts.
    EXPECT_NE(factory.getSquareDotView(false, c, c, DotView::E, DotView::W, 9), views[0]);
    EXPECT_NE(factory.getSquareDotView(true, DotView::Red, c, DotView::E, DotView::W, 9), views[0]);
    EXPECT_NE(factory.getSquareDotView(true, c, DotView::Red, DotView::E, DotView::W, 9), views[0]);
    EXPECT_NE(factory.getSquareDotView(true, c, c, DotView::N, DotView::W, 9), views[0]);
    EXPECT_NE(factory.getSquareDotView(true, c, c, DotView::E, DotView::N, 9), views[0]);
    // Four classes and five variants make nine. The comparisons above are against the first view,
    // so it is this count that shows the variants to be distinct from one another too.
    EXPECT_EQ(factory.getViewCount(), 9u);
}

// Colour 5 is one past the last code, and a negative size is refused as well. Neither attempt may
// leave an entry behind or touch the view that was there, whose count goes from 1 to 2 with the
// final request.
TEST_F(VertexViewFactoryTest, RefusedParametersRegisterNothing)
{
    square(9);
    EXPECT_THROW(
        factory.getCircleDotView(true, static_cast<DotView::DotColor>(5), DotView::Gray, DotView::E, DotView::W, 9),
        std::runtime_error);
    EXPECT_THROW(square(-1), std::runtime_error);
    EXPECT_EQ(factory.getViewCount(), 1u);
    EXPECT_EQ(square(9)->getRefCount(), 2u);
}

// A null description goes with rows that give no view, and a null rest means that the remaining
// input is not compared.
struct ReadCase {
    const char* text;
    const char* error;        // null when the read succeeds
    int classId;              // 0: the read gives null
    const char* description;  // the view's numeric description
    const char* rest;         // what the read leaves in the stream
};

// GoogleTest finds this function through the type of its argument and uses it to show the row's
// text in place of a dump of the struct's bytes.
void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

// Runs one reader row against a factory that already holds one view.
void checkRead(VertexViewFactory& factory, VertexView* (VertexViewFactory::*read)(std::istream&), const ReadCase& c)
{
    // This view matches the description "1,1,4,4,2,6,9,#", so a row with that text must find it
    // again and not add another. It also has to be the first request for these parameters, since a
    // failing row expects its count to be exactly 1.
    VertexView* existing = factory.getSquareDotView(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9);
    const std::size_t before = factory.getViewCount();
    std::istringstream in(c.text);
    VertexView* view = nullptr;
    try {
        view = (factory.*read)(in);
        EXPECT_EQ(c.error, nullptr) << "read succeeded";
    } catch (const std::runtime_error& e) {
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
        EXPECT_EQ(factory.getViewCount(), before) << "a failing read changed the registry";
        EXPECT_EQ(existing->getRefCount(), 1u);
        // After an expected error there is no view to compare, and how much of the stream was
        // consumed is left open.
        return;
    }
    // A class id that the factory does not know is not an error: the read gives null.
    if (c.classId == 0) {
        EXPECT_EQ(view, nullptr);
    } else {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getClassId(), c.classId);
        // Writing the view back checks the parsed fields in one comparison, and it is always the
        // numeric form, whichever reader was used.
        std::ostringstream out;
        view->writeText(out);
        EXPECT_EQ(out.str(), c.description);
        EXPECT_GE(view->getRefCount(), 1u);
    }
    if (c.rest) {
        // The stream buffer iterators keep whitespace, so a leftover line break would show up. The
        // extra parentheses stop the line from being parsed as a function declaration.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class NumericReadTest : public VertexViewFactoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(NumericReadTest, Rows)
{
    checkRead(factory, &VertexViewFactory::readViewText, GetParam());
}

// These pointers are constants initialized at compile time, so they are ready when the row tables
// below are built during static initialization.
const char* const intError = "Failed to read a value of type 'int'";
const char* const hashError = "Failed to read \"#\" from input stream";

// An unknown class consumes its id field alone, so "7,1,2,3" leaves "1,2,3". A flag of 7 is read
// as true and written back as 1. The closing "#" must be the whole rest of the line, so a trailing
// space fails, while "\n" and "\r\n" are consumed with it. A number followed by letters, too large
// for int or longer than a field may be is refused.
INSTANTIATE_TEST_SUITE_P(
    Rows, NumericReadTest,
    ::testing::Values(
        ReadCase{"2,0,1,1,0,2,12,#", nullptr, 2, "2,0,1,1,0,2,12,#", ""},
        ReadCase{"1,1,4,4,2,6,9,#\n3,", nullptr, 1, "1,1,4,4,2,6,9,#", "3,"},
        ReadCase{"4,1,3,0,7,0,5,#\r\nnext", nullptr, 4, "4,1,3,0,7,0,5,#", "next"},
        ReadCase{"3,7,0,1,2,3,0,#", nullptr, 3, "3,1,0,1,2,3,0,#", ""},
        ReadCase{"7,1,2,3", nullptr, 0, nullptr, "1,2,3"}, ReadCase{"0,#", nullptr, 0, nullptr, "#"},
        ReadCase{"1,1,4,4,2,6,9,# ", hashError, 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,9,", hashError, 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,9", hashError, 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6", intError, 0, nullptr, nullptr},
        ReadCase{"x,1,4,4,2,6,9,#", intError, 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,9x,#", intError, 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,99999999999,#", intError, 0, nullptr, nullptr},
        ReadCase{"1,00000000000000000000000000000000000000000000000001,4,4,2,6,9,#", intError, 0, nullptr, nullptr},
        ReadCase{"", intError, 0, nullptr, nullptr},
        // Codes outside the name tables and bad sizes are refused before anything is made.
        ReadCase{"1,1,5,4,2,6,9,#", "Error in bx::DotView : Incorrect color", 0, nullptr, nullptr},
        ReadCase{"2,1,4,-1,2,6,9,#", "Error in bx::DotView : Incorrect color", 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,8,6,9,#", "Error in bx::DotView : Incorrect text position", 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,-6,9,#", "Error in bx::DotView : Incorrect text position", 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,-3,#", "Error in bx::DotView : Incorrect size -3", 0, nullptr, nullptr},
        ReadCase{"1,1,4,4,2,6,2000000000,#", "Error in bx::DotView : Incorrect size 2000000000", 0, nullptr, nullptr}));

// The fixture installs no icon support itself, so this row relies on what the context sets up. The
// empty field between two commas must survive the round trip as empty.
TEST_F(VertexViewFactoryTest, IconViewsAreReadThroughTheInstalledSupport)
{
    checkRead(
        factory, &VertexViewFactory::readViewText,
        ReadCase{"5,icons/a.ico,,0,0,32,0,0,0,1,0,0,0,2,#", nullptr, 5, "5,icons/a.ico,,0,0,32,0,0,0,1,0,0,0,2,#", ""});
}

// Class 5 stays a known class without its support, so the read throws where an unknown class would
// give null.
TEST_F(VertexViewFactoryTest, WithoutIconSupportIconViewsAreRefused)
{
    factory.setIconViewSupport(nullptr);
    checkRead(factory, &VertexViewFactory::readViewText,
              ReadCase{"5,a,b,1,2,3,4,5,6,7,#", "Error in bx::VertexViewFactory : icon views are not available", 0,
                       nullptr, nullptr});
}

class NamedReadTest : public VertexViewFactoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(NamedReadTest, Rows)
{
    checkRead(factory, &VertexViewFactory::readNamedViewText, GetParam());
}

// Colours and positions are given by name and come back as codes: SE is 3 and W is 6, for example.
// The size is read more leniently than in the numeric form, "9x" giving 9 and "none" giving 0, but
// a negative one is still refused. The flag must be a number, so "yes" fails. Quotes around a name
// are dropped, and its case must match.
INSTANTIATE_TEST_SUITE_P(
    Rows, NamedReadTest,
    ::testing::Values(ReadCase{"3,-1,Green,Yellow,SE,W,9,#", nullptr, 3, "3,1,2,3,3,6,9,#", ""},
                      ReadCase{"3,0,Green,Yellow,SE,W,9x,#", nullptr, 3, "3,0,2,3,3,6,9,#", ""},
                      ReadCase{"1,1,\"Gray\",Gray,E,W,9,#", nullptr, 1, "1,1,4,4,2,6,9,#", ""},
                      ReadCase{"2,1,Blue,Red,N,S,none,#", nullptr, 2, "2,1,0,1,0,4,0,#", ""},
                      ReadCase{"9,Blue", nullptr, 0, nullptr, "Blue"},
                      ReadCase{"3,-1,green,Yellow,SE,W,9,#", "Unknown DotView::DotColor", 0, nullptr, nullptr},
                      ReadCase{"3,-1,Grey,Yellow,SE,W,9,#", "Unknown DotView::DotColor", 0, nullptr, nullptr},
                      ReadCase{"1,1,Gray,Gray,ne,W,9,#", "Unknown DotView::DotTextPos", 0, nullptr, nullptr},
                      ReadCase{"1,yes,Gray,Gray,E,W,9,#", intError, 0, nullptr, nullptr},
                      ReadCase{"1,1,Gray,Gray,E,W,9,#x", hashError, 0, nullptr, nullptr},
                      ReadCase{"1,1,Gray,Gray,E,W,-4,#", "Error in bx::DotView : Incorrect size -4", 0, nullptr,
                               nullptr}));

// The separator is global state. It is put back before the first assertion, because a failing
// ASSERT leaves the test at once and would pass the semicolon on to later tests.
TEST_F(VertexViewFactoryTest, ReadsUseTheListSeparator)
{
    setListSeparator(';');
    std::istringstream in("2;0;1;1;0;2;12;#");
    VertexView* view = factory.readViewText(in);
    setListSeparator(',');
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getClassId(), 2);
    // The property values start after the class id, so index 5 is the sixth parameter, the size.
    EXPECT_EQ(view->getPropertyValues()[5], "12");
}

// Each read takes its description together with the line break, so the second starts cleanly at
// the next line. The two reads and the direct request add up to three references.
TEST_F(VertexViewFactoryTest, TheSameDescriptionReadTwiceGivesTheSameView)
{
    std::istringstream in("1,1,4,4,2,6,9,#\n1,1,4,4,2,6,9,#\n");
    VertexView* first = factory.readViewText(in);
    VertexView* second = factory.readViewText(in);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, square(9));
    EXPECT_EQ(first->getRefCount(), 3u);
    EXPECT_EQ(factory.getViewCount(), 1u);
}

// As in the text rows, a null error means success and class 0 means that the read gives null.
struct XmlCase {
    const char* xml;
    const char* error;
    int classId;  // 0: null
    const char* description;
};

class XmlReadTest : public VertexViewFactoryTest, public ::testing::WithParamInterface<XmlCase> {};

TEST_P(XmlReadTest, Rows)
{
    const XmlCase& c = GetParam();
    TiXmlDocument doc;
    doc.Parse(c.xml);
    // A malformed document would leave nothing useful to read, so a mistake in the row itself
    // stops the test here.
    ASSERT_FALSE(doc.Error()) << c.xml;
    try {
        VertexView* view = factory.readViewXml(doc.RootElement());
        EXPECT_EQ(c.error, nullptr);
        if (c.classId == 0) {
            EXPECT_EQ(view, nullptr);
            return;
        }
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->getClassId(), c.classId);
        std::ostringstream out;
        view->writeText(out);
        EXPECT_EQ(out.str(), c.description);
    } catch (const std::runtime_error& e) {
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
        // No view is registered before the read in this test, so a refused description must leave
        // the registry empty.
        EXPECT_EQ(factory.getViewCount(), 0u);
    }
}

// The macro expands to adjacent string literals, which the compiler joins with the tags around
// them. The six children stand for an unfilled dot in blue and red with positions N and SW,
// numerically 0,0,1,0,5,11.
#define CHILDREN                                                                \
    "<IsFilled>False</IsFilled><Color>Blue</Color><InnerColor>Red</InnerColor>" \
    "<NamePos>N</NamePos><WeightPos>SW</WeightPos><Size>11</Size>"

// A ClassId that is absent, not a number or unknown gives null. Once the class is known, the
// children are required, so a lone IsFilled ends in an error that names the element looked for
// next.
INSTANTIATE_TEST_SUITE_P(
    Rows, XmlReadTest,
    ::testing::Values(
        XmlCase{"<View ClassId=\"2\" ClassName=\"CircleDotView\">" CHILDREN "</View>", nullptr, 2, "2,0,0,1,0,5,11,#"},
        XmlCase{"<View ClassName=\"SquareDotView\" ClassId=\"4\">" CHILDREN "</View>", nullptr, 4, "4,0,0,1,0,5,11,#"},
        // ClassName is not read: the class comes from ClassId alone.
        XmlCase{"<View ClassId=\"3\" ClassName=\"SquareDotView\">" CHILDREN "</View>", nullptr, 3, "3,0,0,1,0,5,11,#"},
        XmlCase{"<View ClassName=\"SquareDotView\">" CHILDREN "</View>", nullptr, 0, nullptr},
        XmlCase{"<View ClassId=\"x\">" CHILDREN "</View>", nullptr, 0, nullptr},
        XmlCase{"<View ClassId=\"9\">" CHILDREN "</View>", nullptr, 0, nullptr},
        XmlCase{"<View ClassId=\"1\"><IsFilled>True</IsFilled></View>",
                "Error in bx::DotView : missing XML element Color", 0, nullptr},
        XmlCase{"<View ClassId=\"1\"><IsFilled>True</IsFilled><Color>Blue</Color><InnerColor>Red</InnerColor>"
                "<NamePos>N</NamePos><WeightPos>SW</WeightPos><Size>-2</Size></View>",
                "Error in bx::DotView : Incorrect size -2", 0, nullptr}));

// The Name is at position 0 in the first schema and at position 1 in the second, where an X comes
// first. A view that kept the old position would look at the X when drawing the second vertex.
TEST_F(VertexViewFactoryTest, ResetViewCachesMakesEveryViewLookItsLabelsUpAgain)
{
    const FormalProperties first = test::schemaOf({test::name()});
    const FormalProperties second = test::schemaOf({test::x(), test::name()});
    auto a = test::makeVertex(0, first);
    auto b = test::makeVertex(1, second);
    test::setLabels(*a->properties(), u"a");
    test::setLabels(*b->properties(), u"b");
    test::FakeViewContext context;
    context.place(a.get(), {0, 0});
    context.place(b.get(), {0, 0});
    auto* view = static_cast<DotView*>(square(9));
    auto* other =
        static_cast<DotView*>(factory.getCircleDotView(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9));
    // Drawing fills the label caches. Both views draw the same vertex, so that the reset can be
    // seen to reach more than one view.
    view->draw(a.get(), &context, nullptr, {});
    other->draw(a.get(), &context, nullptr, {});
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::ElementLevel), 0u);
    factory.resetViewCaches();
    for (DotView* v : {view, other})
        EXPECT_EQ(v->labelCache().namePosition(VertexLabelCache::ElementLevel), VertexLabelCache::unknown);
    // The first draw also recorded a text. Clearing the calls makes the count below cover the
    // second vertex alone.
    context.tools.clear();
    view->draw(b.get(), &context, nullptr, {});
    ASSERT_EQ(context.tools.count("drawText"), 1u);
    EXPECT_EQ(context.tools.named("drawText")[0].text, u"b");
}

TEST_F(VertexViewFactoryTest, WholeRegistryTextRoundTrips)
{
    square(9);
    factory.getDiamondDotView(false, DotView::Red, DotView::Blue, DotView::NW, DotView::S, 4);
    std::ostringstream out;
    factory.writeText(out);
    // The first line holds the default view id and the number of views. One description per line
    // follows, in the order of the ids.
    EXPECT_EQ(out.str(), "0,2,\n1,1,4,4,2,6,9,#\n3,0,1,0,7,4,4,#\n");

    VertexViewFactory copy;
    std::istringstream in(out.str());
    copy.readText(in);
    ASSERT_EQ(copy.getViewCount(), 2u);
    EXPECT_EQ(copy.getView(1)->getClassId(), 3);
    // Views restored from a registry text start without references, unlike those from the readers
    // of single views, which count the read as a use.
    EXPECT_EQ(copy.getView(1)->getRefCount(), 0u);

    TiXmlElement element("VertexViewFactory");
    factory.writeXml(&element);
    EXPECT_STREQ(element.Attribute("DefaultVertexViewId"), "0");
    // The children are counted one by one, since the view count is not compared as an attribute
    // here.
    int views = 0;
    for (TiXmlElement* v = element.FirstChildElement("View"); v; v = v->NextSiblingElement("View"))
        ++views;
    EXPECT_EQ(views, 2);
}

// The header announces a default id of 3 and three descriptions. The unknown class 8 is passed
// over with its whole line, the next line gives a view, and the end of the input then throws.
// Nothing is rolled back: the view and the default id stay, although no view has that id.
TEST_F(VertexViewFactoryTest, WholeRegistryReadSkipsUnknownClassesAndStopsAtBadInput)
{
    std::istringstream in("3,3,\n8,junk,#\n1,1,4,4,2,6,9,#\n");
    EXPECT_THROW(factory.readText(in), std::runtime_error);  // the third description is missing
    EXPECT_EQ(factory.getViewCount(), 1u);
    EXPECT_EQ(factory.getDefaultVertexViewId(), 3);
    // A huge count with no descriptions behind it must end in the same kind of error.
    std::istringstream huge("0,2000000000,\n");
    EXPECT_THROW(factory.readText(huge), std::runtime_error);
}

// An icon view stand-in: a square dot that answers class 5.
class FakeIconView : public SquareDotView {
public:
    // The base class receives fixed colours and positions plus the icon's size. The full
    // parameters are kept as well so that tests can see what the reader passed on.
    explicit FakeIconView(const IconViewParameters& p) : SquareDotView(false, Gray, Gray, N, N, p.size), parameters(p)
    {
    }
    int getClassId() override { return 5; }
    IconViewParameters parameters;
};

class FakeIconSupport : public IconViewSupport {
public:
    int made = 0;
    // A negative size throws before the counter moves, so made holds the number of views that were
    // really created.
    std::unique_ptr<VertexView> makeView(const IconViewParameters& p) override
    {
        if (p.size < 0)
            throw std::runtime_error("bad icon");
        ++made;
        return std::make_unique<FakeIconView>(p);
    }
    // File and size, then "#".
    IconViewParameters readParametersText(std::istream& in, bool named) override
    {
        IconViewParameters p;
        std::string token;
        readToken(in, listSeparator(), token);
        p.file = fromUtf8(token);
        p.size = readValue<int>(in, listSeparator());
        // The position records which reader was used, so the same text gives different parameters
        // in the named and the numeric form.
        p.namePos = named ? 1 : 0;
        std::string rest;
        readLine(in, rest);
        if (rest != "#")
            throw std::runtime_error("Failed to read \"#\" from input stream");
        return p;
    }
    IconViewParameters readParametersXml(TiXmlElement* view) override
    {
        IconViewParameters p;
        // Attribute returns null when the attribute is absent, and a string must not be built from
        // null, so an empty one takes its place.
        p.file = fromUtf8(view->Attribute("File") ? view->Attribute("File") : "");
        return p;
    }
};

TEST_F(VertexViewFactoryTest, IconDescriptionsGoThroughTheInstalledSupport)
{
    auto owned = std::make_unique<FakeIconSupport>();
    // The factory takes over ownership with the move below. This plain pointer stays usable for
    // reading the counter while the factory holds the support.
    FakeIconSupport* support = owned.get();
    factory.setIconViewSupport(std::move(owned));

    std::istringstream in("5,disk.ico,32,#\n5,disk.ico,32,#\n5,disk.ico,-1,#\n");
    VertexView* first = factory.readViewText(in);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getClassId(), 5);
    EXPECT_EQ(static_cast<FakeIconView*>(first)->parameters.file, u"disk.ico");
    // The second description has equal parameters, so the existing view comes back without another
    // call to makeView. The third fails inside makeView and registers nothing, which leaves both
    // counters at 1.
    EXPECT_EQ(factory.readViewText(in), first);
    EXPECT_THROW(factory.readViewText(in), std::runtime_error);
    EXPECT_EQ(support->made, 1);
    EXPECT_EQ(factory.getViewCount(), 1u);

    std::istringstream named("5,disk.ico,32,#");
    VertexView* withNames = factory.readNamedViewText(named);
    EXPECT_NE(withNames, first);  // the named positions differ in this stand-in
    // The reader sets file, size and a name position of 0 and leaves the other fields at their
    // defaults, which match the empty and zero arguments here. File names are compared with their
    // case, so "Disk.ico" is a different view.
    EXPECT_EQ(factory.getIconView(u"disk.ico", u"", 0, 0, 32, {}, 0, {}, 0), first);
    EXPECT_NE(factory.getIconView(u"Disk.ico", u"", 0, 0, 32, {}, 0, {}, 0), first);

    TiXmlElement element("View");
    element.SetAttribute("ClassId", "5");
    element.SetAttribute("File", "other.ico");
    VertexView* fromXml = factory.readViewXml(&element);
    ASSERT_NE(fromXml, nullptr);
    EXPECT_EQ(static_cast<FakeIconView*>(fromXml)->parameters.file, u"other.ico");
}

}  // namespace
