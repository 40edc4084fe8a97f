// The edge view factory: one view per colour and the three readers.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

#include "bx/views/EdgeViewFactory.h"
#include "bx/views/StraightEdgeView.h"
#include "bx/views/ViewFactories.h"

namespace {

using namespace bx;

// googletest builds a new fixture object for every test and every parameter row, so each one
// starts with an empty registry. The literal ids and view counts below depend on that.
class EdgeViewFactoryTest : public ::testing::Test {
protected:
    ViewFactories factories;
    // Bound through factories, which has to stay declared first, because members are initialised
    // in declaration order.
    EdgeViewFactory& factory = factories.edgeViews();
};

int colorOf(EdgeView* view)
{
    return static_cast<StraightEdgeView*>(view)->getColor();
}

TEST_F(EdgeViewFactoryTest, OneViewPerColour)
{
    EdgeView* gray = factory.getStraightEdgeView(4);
    EXPECT_EQ(factory.getStraightEdgeView(4), gray);
    // Asking twice for colour 4 gives one object with two references: each call hands out a
    // reference of its own.
    EXPECT_EQ(gray->getRefCount(), 2u);
    EXPECT_EQ(gray->getId(), 0);
    EdgeView* blue = factory.getStraightEdgeView(0);
    EXPECT_NE(blue, gray);
    EXPECT_EQ(blue->getId(), 1);
    EXPECT_EQ(factory.getView(1), blue);
    // Colours 0 to 4 are accepted, so -1 and 5 lie just outside the range. ADD_FAILURE is reached
    // only when no exception came.
    for (int bad : {-1, 5, 1 << 30}) {
        try {
            factory.getStraightEdgeView(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Error in bx::StraightEdgeView: Incorrect color");
        }
    }
    EXPECT_EQ(factory.getViewCount(), 2u);
}

// With error null, the read has to succeed, and color and rest are compared. With error set, the
// read has to throw exactly that message, and the values in the other two fields are fillers.
struct ReadCase {
    const char* text;
    const char* error;
    int color;  // -1: null
    const char* rest;
};

void PrintTo(const ReadCase& c, std::ostream* out)
{
    *out << '"' << c.text << '"';
}

// The reader comes in as a member pointer, so the numeric and the named format share one set of
// checks.
void checkRead(EdgeViewFactory& factory, EdgeView* (EdgeViewFactory::*read)(std::istream&), const ReadCase& c)
{
    // Stored before the read, so that a failed read can be shown to leave one view with one
    // reference.
    EdgeView* existing = factory.getStraightEdgeView(1);
    std::istringstream in(c.text);
    try {
        EdgeView* view = (factory.*read)(in);
        EXPECT_EQ(c.error, nullptr);
        if (c.color < 0)
            EXPECT_EQ(view, nullptr);
        else if (view)
            EXPECT_EQ(colorOf(view), c.color);
        else
            ADD_FAILURE() << "null view";
    } catch (const std::runtime_error& e) {
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
        EXPECT_EQ(factory.getViewCount(), 1u);
        EXPECT_EQ(existing->getRefCount(), 1u);
        return;
    }
    if (c.rest) {
        // Taken straight from the buffer, so whitespace counts and the stream state does not
        // matter. In "1,1,#\nnext" the reader must also take the newline, leaving "next"; in
        // "2,9,#" it must stop after the class id and its comma.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(rest, c.rest);
    }
}

const char* const hashError = "Failed to read \"#\" from input stream";
const char* const intError = "Failed to read a value of type 'int'";
const char* const colorError = "Error in bx::StraightEdgeView: Incorrect color";
const char* const nameError = "Unknown StraightEdgeView";

// WithParamInterface adds GetParam to the existing fixture; TestWithParam would bring in
// ::testing::Test a second time.
class EdgeNumericReadTest : public EdgeViewFactoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(EdgeNumericReadTest, Rows)
{
    checkRead(factory, &EdgeViewFactory::readViewText, GetParam());
}

// "1,5,#" parses as an int and then fails as a colour, while "1,Gray,#" already fails as an int.
// Class id 2 is no error: the result is null.
INSTANTIATE_TEST_SUITE_P(
    Rows, EdgeNumericReadTest,
    ::testing::Values(ReadCase{"1,2,#", nullptr, 2, ""}, ReadCase{"1,1,#\nnext", nullptr, 1, "next"},
                      ReadCase{"2,9,#", nullptr, -1, "9,#"}, ReadCase{"1,2,#x", hashError, 0, nullptr},
                      ReadCase{"1,2", hashError, 0, nullptr}, ReadCase{"1,5,#", colorError, 0, nullptr},
                      ReadCase{"1,-1,#", colorError, 0, nullptr}, ReadCase{"1,Gray,#", intError, 0, nullptr},
                      ReadCase{"one,2,#", intError, 0, nullptr}));

class EdgeNamedReadTest : public EdgeViewFactoryTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(EdgeNamedReadTest, Rows)
{
    checkRead(factory, &EdgeViewFactory::readNamedViewText, GetParam());
}

// Names match exactly, including case: "Gray" gives 4, "gray" fails. Quotes around the name are
// accepted, and a "\r\n" after the "#" is consumed whole.
INSTANTIATE_TEST_SUITE_P(
    Rows, EdgeNamedReadTest,
    ::testing::Values(ReadCase{"1,Gray,#", nullptr, 4, ""}, ReadCase{"1,\"Green\",#\r\n", nullptr, 2, ""},
                      ReadCase{"2,Gray,#", nullptr, -1, "Gray,#"},
                      // The name is checked before the closing "#" is looked at.
                      ReadCase{"1,Grey,no hash", nameError, 0, nullptr}, ReadCase{"1,gray,#", nameError, 0, nullptr},
                      ReadCase{"1,Gray,#x", hashError, 0, nullptr}, ReadCase{"1,4,#", nameError, 0, nullptr}));

struct XmlCase {
    const char* xml;
    const char* error;
    int color;  // -1: null
};

class EdgeXmlReadTest : public EdgeViewFactoryTest, public ::testing::WithParamInterface<XmlCase> {};

TEST_P(EdgeXmlReadTest, Rows)
{
    const XmlCase& c = GetParam();
    TiXmlDocument doc;
    doc.Parse(c.xml);
    ASSERT_FALSE(doc.Error()) << c.xml;
    try {
        EdgeView* view = factory.readViewXml(doc.RootElement());
        EXPECT_EQ(c.error, nullptr);
        if (c.color < 0)
            EXPECT_EQ(view, nullptr);
        else
            EXPECT_EQ(colorOf(view), c.color);
    } catch (const std::runtime_error& e) {
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
        // No view was made beforehand here, so a failed read must leave the registry empty.
        EXPECT_EQ(factory.getViewCount(), 0u);
    }
}

// ClassId decides whether a view is read at all: 5 or no id gives null. A foreign element before
// Color is skipped, and a wrong, empty or absent Color ends in the same error.
INSTANTIATE_TEST_SUITE_P(
    Rows, EdgeXmlReadTest,
    ::testing::Values(XmlCase{"<View ClassId=\"1\" ClassName=\"StraightEdgeView\"><Color>Red</Color></View>", nullptr,
                              1},
                      XmlCase{"<View ClassId=\"5\"><Color>Red</Color></View>", nullptr, -1},
                      XmlCase{"<View><Color>Red</Color></View>", nullptr, -1},
                      XmlCase{"<View ClassId=\"1\"><Other/><Color>Yellow</Color></View>", nullptr, 3},
                      XmlCase{"<View ClassId=\"1\"><Color>Grey</Color></View>", nameError, 0},
                      XmlCase{"<View ClassId=\"1\"><Color/></View>", nameError, 0},
                      XmlCase{"<View ClassId=\"1\"/>", nameError, 0}));

TEST_F(EdgeViewFactoryTest, XmlDescriptionOfAViewReadsBackToTheSameView)
{
    EdgeView* red = factory.getStraightEdgeView(1);
    TiXmlElement element("View");
    red->writeXml(&element);
    EXPECT_EQ(factory.readViewXml(&element), red);
    EXPECT_EQ(red->getRefCount(), 2u);
}

TEST_F(EdgeViewFactoryTest, WholeRegistryTextRoundTrips)
{
    factory.getStraightEdgeView(4);
    factory.getStraightEdgeView(0);
    std::ostringstream out;
    factory.writeText(out);
    // Each view line has the form that readViewText takes, in id order: gray (4) was requested
    // first and so comes before blue (0).
    EXPECT_EQ(out.str(), "0,2,\n1,4,#\n1,0,#\n");
    EdgeViewFactory copy;
    std::istringstream in(out.str());
    copy.readText(in);
    ASSERT_EQ(copy.getViewCount(), 2u);
    EXPECT_EQ(colorOf(copy.getView(0)), 4);
    EXPECT_EQ(colorOf(copy.getView(1)), 0);

    TiXmlElement element("EdgeViewFactory");
    factory.writeXml(&element);
    EXPECT_STREQ(element.Attribute("DefaultEdgeViewId"), "0");
    ASSERT_NE(element.FirstChildElement("View"), nullptr);
    EXPECT_STREQ(element.FirstChildElement("View")->FirstChildElement("Color")->GetText(), "Gray");
}

}  // namespace
