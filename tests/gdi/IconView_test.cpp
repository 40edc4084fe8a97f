// The icon vertex view: geometry, labels, descriptions, the factory's class 5 path, and icons
// shared across documents.
#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "bx/drawing/gdi/MfcIconImpl.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/String.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <climits>
#include <sstream>

namespace {

using namespace bx;
using bx::test::DrawCall;
using bx::test::FakeViewContext;

// Both label colours are black and the weight stands at E, so a test names only the size, name
// position or file it varies. The text and XML tests below depend on these exact defaults.
std::unique_ptr<IconView> makeIconView(int size = 32, IconView::IconTextPos namePos = IconView::NE,
                                       const std::u16string& file = u"icons/a.ico")
{
    return std::make_unique<IconView>(file, u"", 0, 0, size, RgbColor{0, 0, 0}, namePos, RgbColor{0, 0, 0},
                                      IconView::E);
}

// Each test gets a fresh vertex with a name and a weight property, placed at (100, 100) in a fake
// context whose tools record calls instead of drawing. Expected rectangles are worked out from
// that centre. Until a test sets labels, drawing yields the icon alone.
class IconViewTest : public ::testing::Test {
protected:
    IconViewTest()
    {
        vertex = test::makeVertex(0, schema);
        context.place(vertex.get(), {100, 100});
        context.tools.charWidth = 15;  // "ab" measures 30 x 12
    }

    // Draws the view and returns the rectangle of the first text call. The recorded calls are
    // cleared before drawing but not afterwards, so a caller can still inspect the pen, face or
    // font size of the label through calls.back(). When no text was drawn, the test is marked
    // failed but goes on with an empty rectangle.
    Rect labelRect(IconView& view)
    {
        context.tools.calls.clear();
        view.draw(vertex.get(), &context, nullptr, {0, 0});
        for (const DrawCall& c : context.tools.calls)
            if (c.op == "drawText")
                return c.rect;
        ADD_FAILURE() << "no label drawn";
        return {};
    }

    // Declared before the vertex, so that it is destroyed after the vertex made from it.
    FormalProperties schema = test::schemaOf({test::name(), test::weight()});
    std::unique_ptr<Vertex> vertex;
    FakeViewContext context;
};

TEST_F(IconViewTest, DrawsTheIconCentredOnTheVertex)
{
    auto view = makeIconView();
    view->draw(vertex.get(), &context, nullptr, {0, 0});
    ASSERT_EQ(context.tools.calls.size(), 1u);  // no Name: only the icon
    EXPECT_EQ(context.tools.calls[0].op, "drawIcon");
    // Half of 32 is 16, so the top-left corner is 100 - 16 = 84 on both axes.
    EXPECT_EQ(context.tools.calls[0].points[0], Point(84, 84));
    EXPECT_EQ(context.tools.calls[0].size, Size(32, 32));
    EXPECT_EQ(view->getRect(vertex.get(), &context, nullptr), Rect(84, 84, 116, 116));

    // Unequal factors show that each axis is scaled on its own. The centre moves to (200, 50) and
    // the icon becomes 64 x 16, so drawing starts at (200 - 32, 50 - 8) = (168, 42). getRect
    // scales the centre but keeps the half size of 16, giving 184 to 216 across and 34 to 66 down.
    context.scaleX = 2.0f;
    context.scaleY = 0.5f;
    context.tools.calls.clear();
    view->draw(vertex.get(), &context, nullptr, {0, 0});
    EXPECT_EQ(context.tools.calls[0].points[0], Point(168, 42));
    EXPECT_EQ(context.tools.calls[0].size, Size(64, 16));
    EXPECT_EQ(view->getRect(vertex.get(), &context, nullptr), Rect(184, 34, 216, 66));  // unscaled half
}

// Covers all seventeen positions. The margins are not symmetric: the E label starts at 100 + 16 +
// 4 = 120 and ends at 120 + 30 + 1 = 151, while the W label ends at 100 - 16 - 4 = 80 and starts
// at 80 - 30 = 50, with no extra unit. The S label starts 5 below the icon, at 121, but the N
// label's bottom touches the icon's top edge at 84.
TEST_F(IconViewTest, LabelRectanglesAtScaleOne)
{
    test::setLabels(*vertex->properties(), u"ab");
    struct Case {
        IconView::IconTextPos pos;
        Rect expected;
    };
    // Icon 32 at (100, 100): hx = hy = 16, u = 1, offsets k; label 30 x 12.
    const Case cases[] = {
        {IconView::N, {85, 70, 116, 84}},           {IconView::NE, {120, 70, 151, 84}},
        {IconView::E, {120, 94, 151, 107}},         {IconView::SE, {120, 121, 151, 133}},
        {IconView::S, {85, 121, 116, 133}},         {IconView::SW, {50, 121, 80, 133}},
        {IconView::W, {50, 94, 80, 107}},           {IconView::NW, {50, 67, 80, 84}},
        {IconView::CENTER, {85, 94, 116, 107}},     {IconView::N_INSIDE, {85, 84, 116, 98}},
        {IconView::NE_INSIDE, {86, 84, 116, 98}},   {IconView::E_INSIDE, {86, 94, 116, 107}},
        {IconView::SE_INSIDE, {86, 104, 116, 118}}, {IconView::S_INSIDE, {85, 104, 116, 118}},
        {IconView::SW_INSIDE, {84, 104, 114, 118}}, {IconView::W_INSIDE, {84, 94, 114, 107}},
        {IconView::NW_INSIDE, {84, 84, 114, 98}},
    };
    // The failure message looks up the position's name by its enum value, so the name table must
    // follow the order of the enum.
    for (const Case& c : cases) {
        auto view = makeIconView(32, c.pos);
        EXPECT_EQ(labelRect(*view), c.expected) << IconView::IconTextPosNames[c.pos];
    }
}

// The gaps grow with the scale, but the fake measures the text as 30 x 12 regardless. NE starts at
// 200 + 32 + 2 * 4 = 240 and ends at 240 + 30 + 1 = 271, so its extra unit stays 1. N and CENTER
// end at 200 + 15 + 2 = 217, where the extra unit is scaled.
TEST_F(IconViewTest, LabelRectanglesAtScaleTwo)
{
    test::setLabels(*vertex->properties(), u"ab");
    context.scaleX = context.scaleY = 2.0f;
    // Centre (200, 200); hx = hy = 32, u = 2, ox(k) = oy(k) = 2k; label 30 x 12.
    struct Case {
        IconView::IconTextPos pos;
        Rect expected;
    };
    const Case cases[] = {
        {IconView::N, {185, 152, 217, 168}},         {IconView::NE, {240, 152, 271, 168}},
        {IconView::NW, {130, 146, 160, 168}},        {IconView::CENTER, {185, 194, 217, 208}},
        {IconView::SE_INSIDE, {202, 220, 232, 236}},
    };
    for (const Case& c : cases) {
        auto view = makeIconView(32, c.pos);
        EXPECT_EQ(labelRect(*view), c.expected) << IconView::IconTextPosNames[c.pos];
    }
    auto view = makeIconView(32, IconView::N);
    // Called only for the calls it leaves behind; the label is the last of them, and its number is
    // the font size.
    labelRect(*view);
    EXPECT_EQ(context.tools.calls.back().number, 150);  // trunc(2 * 75) tenths of a point
}

// The drawn band holds the drawn extent and keeps its rows at every label position and scale;
// without a name, or when the tools cannot tell a line's height, it is the drawn extent.
TEST_F(IconViewTest, TheDrawnBandHoldsTheDrawnExtentAcrossTheLabelsRows)
{
    for (const float scale : {1.0f, 2.0f, 0.5f})
        for (int pos = IconView::N; pos <= IconView::NW_INSIDE; ++pos) {
            SCOPED_TRACE(testing::Message() << scale << " " << IconView::IconTextPosNames[pos]);
            context.scaleX = context.scaleY = scale;
            auto view = makeIconView(32, static_cast<IconView::IconTextPos>(pos));
            test::setLabels(*vertex->properties(), u"a name");
            context.tools.tellsLineHeight = true;
            const Rect extent = view->getDrawnExtent(vertex.get(), &context, nullptr);
            EXPECT_EQ(view->getDrawnBand(vertex.get(), &context, nullptr),
                      Rect(INT_MIN, extent.top, INT_MAX, extent.bottom));
            context.tools.tellsLineHeight = false;
            EXPECT_EQ(view->getDrawnBand(vertex.get(), &context, nullptr), extent);
            test::setLabels(*vertex->properties(), u"");
            context.tools.tellsLineHeight = true;
            EXPECT_EQ(view->getDrawnBand(vertex.get(), &context, nullptr),
                      view->getDrawnExtent(vertex.get(), &context, nullptr));
        }
}

// Pins a difference that is easy to even out by accident: with the same icon and text the N
// label's top is 70 and the NW label's is 67. Both end at 84, so the NW rectangle is the taller
// one.
TEST_F(IconViewTest, NwLabelSitsThreeUnitsAboveN)
{
    test::setLabels(*vertex->properties(), u"ab");
    auto n = makeIconView(32, IconView::N);
    auto nw = makeIconView(32, IconView::NW);
    EXPECT_EQ(labelRect(*n).top - labelRect(*nw).top, 3);
}

TEST_F(IconViewTest, LabelIsDrawnInTheNameColour)
{
    test::setLabels(*vertex->properties(), u"ab");
    // The two label colours differ, so a mix-up of name and weight colour would show.
    IconView view(u"a.ico", u"", 0, 0, 32, {10, 20, 30}, IconView::S, {1, 2, 3}, IconView::N);
    labelRect(view);
    const DrawCall& text = context.tools.calls.back();
    EXPECT_EQ(text.pen, (RgbColor{10, 20, 30}));
    EXPECT_EQ(text.face, "Tahoma");
    EXPECT_EQ(text.number, 75);
}

// The basic extent is the icon's rectangle widened by 2 on each side: 84 - 2 = 82 and 116 + 2 =
// 118. A vertex that has only a name keeps it, even though its label may reach outside.
TEST_F(IconViewTest, ExtentGrowsOnlyWithBothLabels)
{
    auto view = makeIconView();
    EXPECT_EQ(view->getExtent(vertex.get(), &context, nullptr), Rect(82, 82, 118, 118));
    // This schema has no weight property at all, unlike the fixture's vertex, which has one.
    FormalProperties nameOnly = test::schemaOf({test::name()});
    auto named = test::makeVertex(1, nameOnly);
    test::setLabels(*named->properties(), u"a");
    context.place(named.get(), {100, 100});
    auto other = makeIconView();
    EXPECT_EQ(other->getExtent(named.get(), &context, nullptr), Rect(82, 82, 118, 118));
    // The wider label decides the growth: 24 goes on the left and on the right, 82 - 24 = 58 and
    // 118 + 24 = 142. Above and below it is 8, giving 74 and 126. These widths count 6 per
    // character, not the fake's 15.
    test::setLabels(*vertex->properties(), u"abc", 12);  // name 18, weight 6 * 2 + 12 = 24
    auto both = makeIconView();
    EXPECT_EQ(both->getExtent(vertex.get(), &context, nullptr), Rect(58, 74, 142, 126));
}

// The hit area includes its border: with the centre at (100, 100) it runs from 84 to 116, so the
// corner (116, 84) hits while x = 117 and y = 83 miss.
TEST_F(IconViewTest, SizeHitTestAndSizeZero)
{
    auto view = makeIconView();
    EXPECT_EQ(view->getSize(), Size(32, 32));
    struct Case {
        Point p;
        bool hit;
    };
    for (const Case c :
         {Case{{100, 100}, true}, Case{{116, 84}, true}, Case{{117, 100}, false}, Case{{100, 83}, false}})
        EXPECT_EQ(view->hitTest(vertex.get(), &context, nullptr, {100, 100}, c.p), c.hit);

    // Size 0 is accepted, but its two faces differ: the property list shows the default 32, while
    // the geometry really uses 0. The rectangle shrinks to the centre point, and a point one unit
    // away misses.
    auto zero = makeIconView(0);
    EXPECT_EQ(zero->getPropertyValues()[4], "32");
    EXPECT_EQ(zero->getSize(), Size(0, 0));
    EXPECT_EQ(zero->getRect(vertex.get(), &context, nullptr), Rect(100, 100, 100, 100));
    EXPECT_FALSE(zero->hitTest(vertex.get(), &context, nullptr, {100, 100}, {101, 100}));
}

TEST_F(IconViewTest, ContourIsTheIconsRectangle)
{
    auto view = makeIconView();
    Point outer;
    // The direction is given relative to the icon's centre, so a target straight to the east must
    // meet the contour on the axis, with y = 0. The second call shows that the outer point is
    // optional and that both functions agree on the result.
    const Point east = view->getContourPoint({10, 0}, &context, &outer);
    EXPECT_GT(east.x, 0);
    EXPECT_EQ(east.y, 0);
    EXPECT_EQ(view->findContourPoint({10, 0}, &context, nullptr), east);
}

// The nine values, their descriptors and the arguments of hasParameters share one order, that of
// the constructor. Property editing addresses them by index, so a new parameter in the middle
// would shift every later one.
TEST_F(IconViewTest, ParametersAndDescriptors)
{
    IconView view(u"icons/ä.ico", u"Res", 7, 2, 48, {1, 2, 3}, IconView::CENTER, {4, 5, 6}, IconView::NW_INSIDE);
    // The UTF-16 file name comes out as UTF-8, colours as three comma-separated numbers and
    // positions by name.
    const std::vector<std::string> expected = {"icons/ä.ico", "Res",    "7",     "2",        "48",
                                               "1,2,3",       "CENTER", "4,5,6", "NW_INSIDE"};
    EXPECT_EQ(view.getPropertyValues(), expected);
    const auto& descriptors = view.getPropertyDescriptors();
    ASSERT_EQ(descriptors.size(), 9u);
    EXPECT_EQ(descriptors[0].name, "File");
    EXPECT_EQ(descriptors[4].defaultValue, "32");
    EXPECT_EQ(descriptors[6].kind, View::Choice);
    EXPECT_EQ(descriptors[6].defaultValue, "NE");
    // Index 16 is the last of the seventeen positions.
    EXPECT_STREQ(descriptors[8].choices[16], "NW_INSIDE");
    EXPECT_EQ(descriptors[5].kind, View::Color);
    // Equality is exact. The file name is compared with regard to case, so Ä and ä differ, and one
    // step in one colour component is enough to make the parameters different.
    EXPECT_TRUE(view.hasParameters(u"icons/ä.ico", u"Res", 7, 2, 48, {1, 2, 3}, IconView::CENTER, {4, 5, 6},
                                   IconView::NW_INSIDE));
    EXPECT_FALSE(view.hasParameters(u"icons/Ä.ico", u"Res", 7, 2, 48, {1, 2, 3}, IconView::CENTER, {4, 5, 6},
                                    IconView::NW_INSIDE));
    EXPECT_FALSE(view.hasParameters(u"icons/ä.ico", u"Res", 7, 2, 48, {1, 2, 4}, IconView::CENTER, {4, 5, 6},
                                    IconView::NW_INSIDE));
}

// Valid positions are 0 to 16, so 17 and -1 lie just outside. Sizes are refused below 0 and above
// maxSize. getTextRectangle checks its own position argument as well, because it can be called
// with a value that never went through the constructor.
TEST_F(IconViewTest, BadPositionsAndSizesAreRefused)
{
    EXPECT_THROW(makeIconView(32, static_cast<IconView::IconTextPos>(17)), std::runtime_error);
    EXPECT_THROW(makeIconView(32, static_cast<IconView::IconTextPos>(-1)), std::runtime_error);
    EXPECT_THROW(makeIconView(-1), std::runtime_error);
    EXPECT_THROW(makeIconView(IconView::maxSize + 1), std::runtime_error);
    auto view = makeIconView();
    try {
        view->getTextRectangle(0, 0, Size(1, 1), static_cast<IconView::IconTextPos>(40));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Error in bx::IconView::getTextRectangle: Incorrect text position");
    }
}

// In the plain text form positions are numbers: NE is written as 1 and E as 2. The leading 5 is
// the class number and the # closes the description.
TEST_F(IconViewTest, TextDescriptionRoundTrip)
{
    auto view = makeIconView();
    std::ostringstream out;
    view->writeText(out);
    EXPECT_EQ(out.str(), "5,icons/a.ico,,0,0,32,0,0,0,1,0,0,0,2,#");

    // The parameter reader starts after the class number, so "5," is cut off. The line feed ends
    // the description as it would in a longer text.
    std::istringstream in(out.str().substr(2) + "\n");
    std::u16string file, name;
    // The start values of -1 and 9 differ from the expected results, so a field the reader forgot
    // to set would be noticed.
    int id = -1, index = -1, size = -1;
    RgbColor nc{9, 9, 9}, wc{9, 9, 9};
    IconView::IconTextPos np{}, wp{};
    IconView::readParametersText(in, false, file, name, id, index, size, nc, np, wc, wp);
    EXPECT_EQ(file, u"icons/a.ico");
    EXPECT_TRUE(name.empty());
    EXPECT_EQ(size, 32);
    EXPECT_EQ(np, IconView::NE);
    EXPECT_EQ(wp, IconView::E);
    EXPECT_EQ(nc, (RgbColor{0, 0, 0}));
}

// The flag named chooses how positions are read: as numbers when false, as names when true. So NE
// fails as an int in the second case, and ne fails in the third because names are matched with
// regard to case. The last two cases need the # to stand alone in its field.
TEST_F(IconViewTest, TextReaderErrors)
{
    struct Case {
        const char* text;
        bool named;
        const char* error;
    };
    const Case cases[] = {
        {"a.ico,,x,0,32,0,0,0,1,0,0,0,2,#\n", false, "Failed to read a value of type 'int'"},
        {"a.ico,,0,0,32,0,0,0,NE,0,0,0,2,#\n", false, "Failed to read a value of type 'int'"},
        {"a.ico,,0,0,32,0,0,0,ne,0,0,0,E,#\n", true, "Unknown IconView::IconTextPos"},
        {"a.ico,,0,0,32,0,0,0,NE,0,0,0,E,#x\n", true, "Failed to read \"#\" from input stream"},
        {"a.ico,,0,0,32,0,0,0,NE,0,0,0,E,\n", true, "Failed to read \"#\" from input stream"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        std::u16string file, name;
        int id = 0, index = 0, size = 0;
        RgbColor nc, wc;
        IconView::IconTextPos np{}, wp{};
        try {
            IconView::readParametersText(in, c.named, file, name, id, index, size, nc, np, wc, wp);
            ADD_FAILURE() << c.text;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), c.error) << c.text;
            // In these inputs the file name itself is readable and the error comes later. An empty
            // file name therefore shows that the outputs are assigned only after the whole
            // description has been read.
            EXPECT_TRUE(file.empty());  // nothing is written on failure
        }
    }
    std::istringstream badColour("a.ico,,0,0,32,0,x,0,1,0,0,0,2,#\n");
    std::u16string file, name;
    int id = 0, index = 0, size = 0;
    RgbColor nc, wc;
    IconView::IconTextPos np{}, wp{};
    try {
        IconView::readParametersText(badColour, false, file, name, id, index, size, nc, np, wc, wp);
        FAIL();
    } catch (const std::runtime_error& error) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. The rest of the message is left open.
        EXPECT_EQ(
            std::string(error.what()).rfind("Failed to read a value of type 'bx::RgbColor' from input stream. ", 0),
            0u);
    }
}

// Unlike the plain text form, the XML form writes positions by name. The children are walked as
// siblings, so the order of the elements is fixed by this test as well as their content.
TEST_F(IconViewTest, XmlDescriptionRoundTrip)
{
    auto view = makeIconView();
    TiXmlElement element("View");
    view->writeXml(&element);
    EXPECT_STREQ(element.Attribute("ClassId"), "5");
    EXPECT_STREQ(element.Attribute("ClassName"), "IconView");
    const std::pair<const char*, const char*> children[] = {
        {"FileName", "icons/a.ico"},
        {"Name", nullptr},
        {"Id", "0"},
        {"Index", "0"},
        {"Size", "32"},
        {"NameTextColor", "0,0,0"},
        {"NamePos", "NE"},
        {"WeightTextColor", "0,0,0"},
        {"WeightPos", "E"},
    };
    const TiXmlElement* child = element.FirstChildElement();
    for (auto [name, text] : children) {
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->Value(), name);
        // An empty name may come back as no text node or as an empty one; either is accepted.
        if (text)
            EXPECT_STREQ(child->GetText(), text);
        else
            EXPECT_TRUE(child->GetText() == nullptr || *child->GetText() == '\0');
        child = child->NextSiblingElement();
    }

    std::u16string file, name;
    int id = -1, index = -1, size = -1;
    RgbColor nc{9, 9, 9}, wc{9, 9, 9};
    IconView::IconTextPos np{}, wp{};
    // Reads straight from the element just written, without printing and parsing it.
    IconView::readParametersXml(&element, file, name, id, index, size, nc, np, wc, wp);
    EXPECT_EQ(file, u"icons/a.ico");
    EXPECT_EQ(size, 32);
    EXPECT_EQ(np, IconView::NE);
    EXPECT_EQ(nc, (RgbColor{0, 0, 0}));
}

TEST_F(IconViewTest, XmlReaderErrors)
{
    TiXmlElement element("View");
    makeIconView()->writeXml(&element);
    element.RemoveChild(element.FirstChildElement("Size"));
    std::u16string file, name;
    int id = 0, index = 0, size = 0;
    RgbColor nc, wc;
    IconView::IconTextPos np{}, wp{};
    try {
        IconView::readParametersXml(&element, file, name, id, index, size, nc, np, wc, wp);
        FAIL();
    } catch (const std::runtime_error& error) {
        // Only the name of the missing element is required in the message, not its full wording.
        EXPECT_NE(std::string(error.what()).find("Size"), std::string::npos);
    }
    TiXmlElement lower("View");
    makeIconView(32, IconView::NE)->writeXml(&lower);
    // The position's name is held in a text node below the element, so the value is changed there.
    // Changing the element's own value would rename the element instead.
    lower.FirstChildElement("NamePos")->FirstChild()->SetValue("ne");
    EXPECT_THROW(IconView::readParametersXml(&lower, file, name, id, index, size, nc, np, wc, wp), std::runtime_error);
}

TEST_F(IconViewTest, FactoryClassFivePath)
{
    VertexViewFactory factory;
    factory.setIconViewSupport(std::make_unique<IconViewClass>());
    VertexView* first = factory.getIconView(u"icons/a.ico", u"", 0, 0, 32, {}, IconView::NE, {}, IconView::E);
    ASSERT_NE(dynamic_cast<IconView*>(first), nullptr);
    std::istringstream text("5,icons/a.ico,,0,0,32,0,0,0,1,0,0,0,2,#\n");
    EXPECT_EQ(factory.readViewText(text), first);
    std::istringstream named("5,icons/a.ico,,0,0,32,0,0,0,NE,0,0,0,E,#\n");
    EXPECT_EQ(factory.readNamedViewText(named), first);
    std::istringstream badName("5,icons/a.ico,,0,0,32,0,0,0,ne,0,0,0,E,#\n");
    EXPECT_THROW(factory.readNamedViewText(badName), std::runtime_error);
    TiXmlElement element("View");
    first->writeXml(&element);
    EXPECT_EQ(factory.readViewXml(&element), first);
    EXPECT_NE(factory.getIconView(u"icons/A.ico", u"", 0, 0, 32, {}, IconView::NE, {}, IconView::E), first);
    std::istringstream outOfRange("5,icons/a.ico,,0,0,32,0,0,0,40,0,0,0,2,#\n");
    const std::size_t before = factory.getViewCount();
    EXPECT_THROW(factory.readViewText(outOfRange), std::runtime_error);
    EXPECT_EQ(factory.getViewCount(), before);
    // A NUL in a name could not come back through the XML form: refused when read.
    std::istringstream nul(std::string("5,icons/a.ico,x\0y,0,0,32,0,0,0,1,0,0,0,2,#\n", 43));
    try {
        factory.readViewText(nul);
        ADD_FAILURE() << "a name with a NUL was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error in bx::IconView : a file or resource name with a NUL character");
    }
    std::istringstream truncated("5,icons/a.ico,x\xC3,0,0,32,0,0,0,1,0,0,0,2,#\n");
    try {
        factory.readViewText(truncated);
        ADD_FAILURE() << "a name with invalid UTF-8 was read";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error in bx::IconView : a file or resource name that is not valid UTF-8 at byte 1");
    }
    EXPECT_EQ(factory.getViewCount(), before);
}

// A file name of quote characters and a resource name with a line feed read from a text
// description: the text writer refuses the view, the XML form gives it back.
TEST_F(IconViewTest, ReadNamesTheTextFormCannotHoldAreRefusedByItsWriter)
{
    VertexViewFactory factory;
    factory.setIconViewSupport(std::make_unique<IconViewClass>());
    // Reading takes off one outer pair of quotes and keeps the rest, so 67 quotes become a name of
    // 65, which still begins and ends with a quote.
    const std::string quotes(67, '"');
    // The name holds both a # and a line feed, yet it runs on to the next comma, so neither ends
    // the field. The position written as 04 is read as 4.
    std::istringstream in("5," + quotes + ",#\n`4>>>>>,1,423,2,6,98,4,04,0,14,0,4,#\n");
    VertexView* view = factory.readViewText(in);
    auto* icon = dynamic_cast<IconView*>(view);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->icon.getFile(), fromUtf8(quotes.substr(1, quotes.size() - 2)));
    EXPECT_EQ(icon->icon.getName(), u"#\n`4>>>>>");
    std::ostringstream out;
    try {
        view->writeText(out);
        ADD_FAILURE() << "written as " << out.str();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("as text: its file name begins and ends with a double quote"),
                  std::string::npos)
            << e.what();
    }
    // The names are checked before anything is written, so a refusal leaves no half description in
    // the stream.
    EXPECT_TRUE(out.str().empty());
    TiXmlElement element("View");
    view->writeXml(&element);
    // Printing and parsing again takes the names through real XML text, where quotes and the line
    // feed need escaping. Reading the element directly would not show that. Getting the same view
    // back proves that every parameter survived.
    TiXmlPrinter printer;
    element.Accept(&printer);
    TiXmlDocument document;
    document.Parse(printer.CStr(), nullptr, TIXML_ENCODING_UTF8);
    ASSERT_NE(document.RootElement(), nullptr);
    EXPECT_EQ(factory.readViewXml(document.RootElement()), view);
}

// Documents come and go while the shared icon view stays: each document's tools draw it in turn.
TEST_F(IconViewTest, TwoDocumentsInTurnShareOneIconView)
{
    // The fixture does not create the application, and this is the one test here that uses the
    // real drawing tools.
    gditest::ensureGuiApplication();
    const bxtest::TemporaryFolder temporary{"bx-icon-view"};
    const std::filesystem::path& folder = temporary.path();
    gditest::writeFile(folder / "a.ico", gditest::solidIco(32, 0xFF00FF00u));
    IconView view((folder / "a.ico").u16string(), u"", 0, 0, 32, {}, IconView::NE, {}, IconView::E);
    for (int document = 0; document < 2; ++document) {
        // The screen is declared before the document's context, so the tools bound to it are
        // destroyed first. The icon view lives outside the loop and must not hold on to anything
        // of the first document.
        gditest::Screen screen(200, 200);
        // Replaces the recording tools with real ones; placement and scale still come from the
        // fake.
        struct Context : FakeViewContext {
            MfcDrawingTools real;
            DrawingTools& getDrawingTools() override { return real; }
        } documentContext;
        documentContext.real.init(screen.context.get(), Size(200, 200));
        documentContext.place(vertex.get(), {100, 100});
        // The first pass is unfaded, the second faded by 40 percent. Both fields are set because
        // the percentage and the factor are stored separately.
        documentContext.real.fading = document * 40;
        documentContext.real.fadingFactor = document * 0.4;
        view.draw(vertex.get(), &documentContext, nullptr, {0, 0});
        // The centre lies well away from the icon's one transparent pixel. Green is expected to be
        // 255 in both passes, which plain white would satisfy too, so the next check is needed to
        // show that the icon was drawn.
        EXPECT_EQ(qGreen(screen.pixel(100, 100)), 255);
        EXPECT_NE(screen.pixel(100, 100), qRgb(255, 255, 255));
    }
}

}  // namespace
