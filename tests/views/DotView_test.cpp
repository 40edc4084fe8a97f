// Dot vertex views: metrics, contours, rectangles, hit tests, extents, construction and descriptions.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tinyxml.h>

#include "bx/model/support/ListSeparator.h"
#include "bx/views/CircleDotView.h"
#include "bx/views/DiamondDotView.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/TriangleDotView.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"

namespace {

using namespace bx;
using bx::test::FakeViewContext;

// Makes a view by the class id that its descriptions carry, 1 to 4; an id outside 1 to 3 gives a
// triangle. The colours are Gray and the labels sit at E and W, so tests that vary these must
// construct the view themselves.
std::unique_ptr<DotView> makeDot(int classId, int size, bool filled = true)
{
    switch (classId) {
    case 1: return std::make_unique<SquareDotView>(filled, DotView::Gray, DotView::Gray, DotView::E, DotView::W, size);
    case 2: return std::make_unique<CircleDotView>(filled, DotView::Gray, DotView::Gray, DotView::E, DotView::W, size);
    case 3: return std::make_unique<DiamondDotView>(filled, DotView::Gray, DotView::Gray, DotView::E, DotView::W, size);
    default:
        return std::make_unique<TriangleDotView>(filled, DotView::Gray, DotView::Gray, DotView::E, DotView::W, size);
    }
}

// Expected metrics at one scale used for both axes. The number in an offset's name is its length
// before scaling: ox1_7 is for 1.7, ox4_7 for 4.7.
struct MetricsCase {
    float scale;
    int hx, u, ox2, ox1_7, ox2_7, ox4_7;
};

class DotMetricsTest : public ::testing::TestWithParam<MetricsCase> {};

// The metrics are read only after updateMetrics() has seen the context. Since both scales are
// equal, hy is checked against hx, and the last offset is read through oy so that the vertical
// table is covered as well.
TEST_P(DotMetricsTest, FollowTheScale)
{
    const MetricsCase& c = GetParam();
    FakeViewContext context;
    context.scaleX = context.scaleY = c.scale;
    SquareDotView view(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9);
    view.updateMetrics(&context);
    EXPECT_EQ(view.hx(), c.hx);
    EXPECT_EQ(view.hy(), c.hx);
    EXPECT_EQ(view.u(), c.u);
    EXPECT_EQ(view.ox(DotView::K2), c.ox2);
    EXPECT_EQ(view.ox(DotView::K1_7), c.ox1_7);
    EXPECT_EQ(view.ox(DotView::K2_7), c.ox2_7);
    EXPECT_EQ(view.oy(DotView::K4_7), c.ox4_7);
}

INSTANTIATE_TEST_SUITE_P(Scales, DotMetricsTest,
                         ::testing::Values(MetricsCase{1.0f, 9, 1, 2, 2, 3, 5},
                                           // Just above 1.0 the k.7 offsets drop by one.
                                           MetricsCase{1.0000001f, 9, 1, 2, 1, 2, 4},
                                           MetricsCase{1.5f, 13, 1, 3, 2, 4, 7}, MetricsCase{2.0f, 18, 2, 4, 3, 5, 9}));

// The scales differ, so a mix-up of the axes would show. The horizontal 1.7 offset is 1 here
// although scaleX is 1.0, while it is 2 when both scales are 1.0; the vertical one is 1.7 x 2 =
// 3.4, cut to 3.
TEST(DotViewTest, ScaleYAppliesToTheVerticalMetricsOnly)
{
    FakeViewContext context;
    context.scaleX = 1.0f;
    context.scaleY = 2.0f;
    CircleDotView view(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9);
    view.updateMetrics(&context);
    EXPECT_EQ(view.hx(), 9);
    EXPECT_EQ(view.hy(), 18);
    EXPECT_EQ(view.ox(DotView::K1_7), 1);
    EXPECT_EQ(view.oy(DotView::K1_7), 3);
}

// A direction from the centre and the two points expected for it: contour is the returned point
// and outer the one written through the pointer argument. Both are relative to the centre.
struct DirectionCase {
    int classId;
    float scale;
    Point direction, contour, outer;
};

class DotContourTest : public ::testing::TestWithParam<DirectionCase> {};

// getContourPoint and findContourPoint must agree on both points. Neither is preceded by
// updateMetrics(), so they have to work from the context they are given.
TEST_P(DotContourTest, BoundaryPointInADirection)
{
    const DirectionCase& c = GetParam();
    FakeViewContext context;
    context.scaleX = context.scaleY = c.scale;
    auto view = makeDot(c.classId, 9);
    Point outer;
    EXPECT_EQ(view->getContourPoint(c.direction, &context, &outer), c.contour);
    EXPECT_EQ(outer, c.outer);
    Point found;
    EXPECT_EQ(view->findContourPoint(c.direction, &context, &found), c.contour);
    EXPECT_EQ(found, c.outer);
}

// The box contour lies one pixel outside the half size, at 9 + 1 = 10 for scale 1.0 and 13 + 1 =
// 14 for 1.5. The longer component reaches it and the other follows in proportion: (4, 8) gives y
// = 10 and x = 4 x 10 / 8 = 5. A zero direction gives the corner of a box but the centre of a
// diamond. The diamond's 19 at scale 1.5 is not a scaled 12, which would be 18, so the half
// diagonal must not be rounded before scaling.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DotContourTest,
    ::testing::Values(
        // Box contour (square, circle, triangle), size 9.
        DirectionCase{1, 1.0f, {0, 0}, {10, 10}, {10, 10}}, DirectionCase{1, 1.0f, {10, 5}, {10, 5}, {10, 6}},
        DirectionCase{2, 1.0f, {-3, 9}, {-3, 10}, {-2, 10}}, DirectionCase{4, 1.0f, {-9, -3}, {-10, -3}, {-10, -2}},
        DirectionCase{2, 1.0f, {4, 8}, {5, 10}, {4, 10}}, DirectionCase{1, 1.5f, {10, 0}, {14, 0}, {14, 1}},
        DirectionCase{4, 0.5f, {0, -1}, {0, -5}, {1, -5}},
        // Diamond contour, half diagonals 12 at scale 1.0, 19 at 1.5.
        DirectionCase{3, 1.0f, {0, 0}, {0, 0}, {1, 0}}, DirectionCase{3, 1.0f, {0, 5}, {0, 13}, {1, 13}},
        DirectionCase{3, 1.0f, {-5, 0}, {-13, 0}, {-13, 1}}, DirectionCase{3, 1.0f, {10, 5}, {10, 4}, {10, 5}},
        DirectionCase{3, 1.0f, {-4, -8}, {-4, -10}, {-5, -10}}, DirectionCase{3, 1.0f, {4, -8}, {4, -10}, {5, -10}},
        DirectionCase{3, 1.5f, {10, 0}, {20, 0}, {20, 1}}));

// At scale 1.0 the square reaches 9 from the centre and the diamond 12, its half diagonal: 100 - 9
// = 91 against 100 - 12 = 88. The vertex has no values and none are passed, so the position comes
// from the context alone.
TEST(DotViewTest, RectanglesAroundTheScaledPosition)
{
    FakeViewContext context;
    auto vertex = std::make_unique<Vertex>(0, nullptr);
    context.place(vertex.get(), {100, 50});
    auto square = makeDot(1, 9);
    auto diamond = makeDot(3, 9);
    EXPECT_EQ(square->getRect(vertex.get(), &context, nullptr), Rect(91, 41, 109, 59));
    EXPECT_EQ(diamond->getRect(vertex.get(), &context, nullptr), Rect(88, 38, 112, 62));
    // The views are reused without a new updateMetrics(), so getRect() has to follow a changed
    // scale by itself.
    context.scaleX = 1.5f;
    context.scaleY = 2.0f;
    // Centre (150, 100); half sizes 13 and 18.
    EXPECT_EQ(square->getRect(vertex.get(), &context, nullptr), Rect(137, 82, 163, 118));
}

TEST(DotViewTest, ScaledSizesAndPositionsAreSingleProductsLikeTheGraphViews)
{
    // 100 x 0.7f and 10 x 0.7f are 70 and 7 in single precision (69 and 6 in double precision): the
    // shape must sit where the graph view puts the vertex and its edges end.
    FakeViewContext context;
    context.scaleX = context.scaleY = 0.7f;
    auto vertex = std::make_unique<Vertex>(0, nullptr);
    context.place(vertex.get(), {100, 300});
    // The diamond is left out because its half diagonal, not the plain half size, sets its
    // rectangle and contour.
    for (int classId : {1, 2, 4}) {
        auto view = makeDot(classId, 10);
        view->updateMetrics(&context);
        EXPECT_EQ(view->hx(), 7) << classId;
        // The centre is (70, 210) and the half size 7, hence 63 to 77 across and 203 to 217 down.
        // A centre cut to 69 would move the whole shape by a pixel.
        EXPECT_EQ(view->getRect(vertex.get(), &context, nullptr), Rect(63, 203, 77, 217)) << classId;
        Point outer;
        EXPECT_EQ(view->getContourPoint({10, 0}, &context, &outer), Point(8, 0)) << classId;
    }
    context.scaleX = context.scaleY = 1.3f;
    // 10 x 1.3f is 13 in single precision but just below it in double precision, which would be
    // cut to 12. The half size thus needs the single product, while the k.7 offsets below are
    // worked out in double precision.
    auto view = makeDot(1, 10);
    view->updateMetrics(&context);
    EXPECT_EQ(view->hx(), 13);
    EXPECT_EQ(view->ox(DotView::K6), 7);    // 6 x 1.3f
    EXPECT_EQ(view->ox(DotView::K3_7), 4);  // 3.7 x 1.3f in double precision: 4.81
}

// Null vertex, context and values show that the test depends on the two points and the size alone.
// The corner at distance (9, 9) hits for the diamond and the circle too, although it lies outside
// their drawn shapes.
TEST(DotViewTest, HitTestIsTheUnscaledBoxForEveryShape)
{
    for (int classId = 1; classId <= 4; ++classId) {
        auto view = makeDot(classId, 9);
        SCOPED_TRACE(classId);
        EXPECT_TRUE(view->hitTest(nullptr, nullptr, nullptr, {100, 100}, {109, 109}));
        EXPECT_TRUE(view->hitTest(nullptr, nullptr, nullptr, {100, 100}, {91, 100}));
        EXPECT_FALSE(view->hitTest(nullptr, nullptr, nullptr, {100, 100}, {111, 100}));
        EXPECT_FALSE(view->hitTest(nullptr, nullptr, nullptr, {100, 100}, {100, 90}));
        // The distance between these points does not fit in an int. The answer must still be a
        // miss, so the comparison cannot rely on a plain int difference.
        EXPECT_FALSE(view->hitTest(nullptr, nullptr, nullptr, {INT_MAX, 0}, {INT_MIN, 0}));
        // Twice the half size for each shape, the diamond included, although its rectangle at
        // scale 1.0 is 24 wide.
        EXPECT_EQ(view->getSize(), Size(18, 18));
    }
}

// One vertex has a Name and a Weight, the other a Name only. Without the pair, the extent is the
// shape's rectangle grown by 2 on each side: 9 + 2 = 11 for the square, 12 + 2 = 14 for the
// diamond.
TEST(DotViewTest, ExtentGrowsForTheLabelsOnlyWhenBothExist)
{
    const FormalProperties schema = test::schemaOf({test::name(), test::weight()});
    const FormalProperties nameOnly = test::schemaOf({test::name()});
    auto both = test::makeVertex(0, schema);
    auto single = test::makeVertex(1, nameOnly);
    test::setLabels(*both->properties(), u"abc", 12);
    test::setLabels(*single->properties(), u"abc");
    FakeViewContext context;
    context.place(both.get(), {100, 100});
    context.place(single.get(), {100, 100});

    auto square = makeDot(1, 9);
    // The text is set on this vertex as well, so it is the missing Weight and not an empty name
    // that keeps the extent small.
    EXPECT_EQ(square->getExtent(single.get(), &context, nullptr), Rect(89, 89, 111, 111));
    // Name width 18, Weight width 6 * 2 + 12 = 24: 24 to each side, 8 up and down, then 2.
    EXPECT_EQ(square->getExtent(both.get(), &context, nullptr), Rect(65, 81, 135, 119));
    auto diamond = makeDot(3, 9);
    EXPECT_EQ(diamond->getExtent(single.get(), &context, nullptr), Rect(86, 86, 114, 114));
}

// The drawn band holds the drawn extent and keeps its rows, for every label position, shape and
// scale; without labels, or when the tools cannot tell a line's height, it is the drawn extent.
TEST(DotViewTest, TheDrawnBandHoldsTheDrawnExtentAcrossTheLabelsRows)
{
    const FormalProperties schema = test::schemaOf({test::name(), test::weight()});
    const FormalProperties bare = test::schemaOf({});
    auto labelled = test::makeVertex(0, schema);
    auto unlabelled = test::makeVertex(1, bare);
    test::setLabels(*labelled->properties(), u"a long name", 12345);
    FakeViewContext context;
    // Needed for a band at all: the tools answer -1 for the line height by default.
    context.tools.tellsLineHeight = true;
    context.place(labelled.get(), {300, 200});
    context.place(unlabelled.get(), {300, 200});
    const DotView::DotTextPos positions[] = {DotView::N, DotView::NE, DotView::E, DotView::SE,
                                             DotView::S, DotView::SW, DotView::W, DotView::NW};
    // Covers 3 scales, 4 shapes, 8 name positions and 3 weight positions, 288 views in all. The
    // trace names the combination, since a failure inside the loops could not be placed otherwise.
    for (const float scale : {1.0f, 1.5f, 0.5f})
        for (int shape = 1; shape <= 4; ++shape)
            for (const DotView::DotTextPos namePos : positions)
                for (const DotView::DotTextPos weightPos : {DotView::S, DotView::NE, DotView::W}) {
                    SCOPED_TRACE(testing::Message() << scale << " " << shape << " " << namePos << " " << weightPos);
                    context.scaleX = context.scaleY = scale;
                    // Set again in each round because the end of the round before turned it off.
                    context.tools.tellsLineHeight = true;
                    std::unique_ptr<DotView> view;
                    // makeDot() cannot serve here, as it fixes the label positions at E and W.
                    switch (shape) {
                    case 1:
                        view =
                            std::make_unique<SquareDotView>(true, DotView::Gray, DotView::Gray, namePos, weightPos, 9);
                        break;
                    case 2:
                        view =
                            std::make_unique<CircleDotView>(true, DotView::Gray, DotView::Gray, namePos, weightPos, 9);
                        break;
                    case 3:
                        view =
                            std::make_unique<DiamondDotView>(true, DotView::Gray, DotView::Gray, namePos, weightPos, 9);
                        break;
                    default:
                        view = std::make_unique<TriangleDotView>(true, DotView::Gray, DotView::Gray, namePos, weightPos,
                                                                 9);
                    }
                    const Rect extent = view->getDrawnExtent(labelled.get(), &context, nullptr);
                    const Rect band = view->getDrawnBand(labelled.get(), &context, nullptr);
                    // The band spans the full int range across and takes only its rows from the
                    // extent, so equality here checks the top and bottom exactly and does not
                    // accept a looser band.
                    EXPECT_EQ(band, Rect(INT_MIN, extent.top, INT_MAX, extent.bottom));
                    // Without labels there is no width to leave open, so the band must be the
                    // extent itself even though the line height is known.
                    EXPECT_EQ(view->getDrawnBand(unlabelled.get(), &context, nullptr),
                              view->getDrawnExtent(unlabelled.get(), &context, nullptr));
                    context.tools.tellsLineHeight = false;
                    EXPECT_EQ(view->getDrawnBand(labelled.get(), &context, nullptr), extent);
                }
}

// Each row breaks one argument and keeps the others valid, so the message shows which check fired.
// The rows sit just outside the limits: colour code 5 follows Gray (4), position code 8 follows NW
// (7), and the sizes are one below 0 and one above maxSize.
TEST(DotViewTest, ConstructionRejectsCodesOutsideTheTables)
{
    struct Case {
        int color, inner, namePos, weightPos, size;
        const char* message;
    };
    const Case cases[] = {
        {5, 0, 0, 0, 9, "Error in bx::DotView : Incorrect color"},
        {0, -1, 0, 0, 9, "Error in bx::DotView : Incorrect color"},
        {0, 0, 8, 0, 9, "Error in bx::DotView : Incorrect text position"},
        {0, 0, 0, -1, 9, "Error in bx::DotView : Incorrect text position"},
        {0, 0, 0, 0, -1, "Error in bx::DotView : Incorrect size -1"},
        {0, 0, 0, 0, DotView::maxSize + 1, "Error in bx::DotView : Incorrect size 10001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            SquareDotView view(true, static_cast<DotView::DotColor>(c.color), static_cast<DotView::DotColor>(c.inner),
                               static_cast<DotView::DotTextPos>(c.namePos),
                               static_cast<DotView::DotTextPos>(c.weightPos), c.size);
            // Reached only when the constructor accepts the bad code; without it such a row would
            // pass unnoticed.
            ADD_FAILURE() << "constructed";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // The limits themselves are valid: size 0 and size maxSize must both construct.
    EXPECT_NO_THROW(SquareDotView(false, DotView::Blue, DotView::Gray, DotView::N, DotView::NW, 0));
    EXPECT_NO_THROW(SquareDotView(false, DotView::Blue, DotView::Gray, DotView::N, DotView::NW, DotView::maxSize));
}

// The first colour sets the two outer shades and the second the three inner ones. Two different
// colours are used because a swap would not show with equal ones. The palette is ready after
// construction, with no updateMetrics() call.
TEST(DotViewTest, PaletteFollowsTheTwoColours)
{
    CircleDotView view(true, DotView::Red, DotView::Green, DotView::E, DotView::W, 9);
    EXPECT_EQ(view.outerLight, (RgbColor{255, 184, 148}));
    EXPECT_EQ(view.outerDark, (RgbColor{212, 82, 64}));
    EXPECT_EQ(view.innerLight, (RgbColor{128, 224, 72}));
    EXPECT_EQ(view.innerMid, (RgbColor{86, 196, 36}));
    EXPECT_EQ(view.innerDark, (RgbColor{24, 128, 12}));
}

TEST(DotViewTest, NamesConvertExactly)
{
    EXPECT_EQ(DotView::colorFromName("Blue"), DotView::Blue);
    EXPECT_EQ(DotView::colorFromName("Gray"), DotView::Gray);
    EXPECT_EQ(DotView::textPosFromName("NW"), DotView::NW);
    EXPECT_EQ(DotView::textPosFromName("N"), DotView::N);
    // Names must match in spelling and case and without surrounding blanks: a near miss, an empty
    // name and a leading space are all refused, not mapped to a default.
    for (const char* bad : {"Grey", "gray", "", " Gray"})
        EXPECT_THROW(
            try { DotView::colorFromName(bad); } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "Unknown DotView::DotColor");
                // Thrown on so that the enclosing EXPECT_THROW still sees the exception after its
                // message has been checked.
                throw;
            },
            std::runtime_error);
    // A null name must end in the same exception type and not be read as a string.
    EXPECT_THROW(DotView::colorFromName(nullptr), std::runtime_error);
    try {
        DotView::textPosFromName("ne");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Unknown DotView::DotTextPos");
    }
}

TEST(DotViewTest, TextDescriptionUsesTheListSeparator)
{
    SquareDotView standard(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9);
    std::ostringstream out;
    standard.writeText(out);
    // The fields are class id, filled flag, colour, inner colour, name position, weight position
    // and size, closed by #. Gray is 4, E is 2 and W is 6. The separator also follows the last
    // value.
    EXPECT_EQ(out.str(), "1,1,4,4,2,6,9,#");

    TriangleDotView other(false, DotView::Blue, DotView::Yellow, DotView::NW, DotView::S, 12);
    // The separator is held outside the view, so it is put back straight after the write and
    // before the check; otherwise later tests would get ';' in their texts.
    setListSeparator(';');
    std::ostringstream semi;
    other.writeText(semi);
    setListSeparator(',');
    EXPECT_EQ(semi.str(), "4;0;0;3;7;4;12;#");
}

// Checks the written form element by element, then reads it back. The order of the children
// matters, because the reader finds them in sequence.
TEST(DotViewTest, XmlDescriptionRoundTrips)
{
    SquareDotView standard(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9);
    TiXmlElement element("View");
    standard.writeXml(&element);
    EXPECT_STREQ(element.Attribute("ClassId"), "1");
    EXPECT_STREQ(element.Attribute("ClassName"), "SquareDotView");
    const char* children[][2] = {{"IsFilled", "True"}, {"Color", "Gray"},  {"InnerColor", "Gray"},
                                 {"NamePos", "E"},     {"WeightPos", "W"}, {"Size", "9"}};
    const TiXmlElement* child = element.FirstChildElement();
    for (const auto& expected : children) {
        ASSERT_NE(child, nullptr);
        EXPECT_STREQ(child->Value(), expected[0]);
        EXPECT_STREQ(child->GetText(), expected[1]);
        child = child->NextSiblingElement();
    }
    // No child may follow Size, so an element added to the description has to be added to the list
    // above too.
    EXPECT_EQ(child, nullptr);

    bool filled = false;
    DotView::DotColor color, inner;
    DotView::DotTextPos namePos, weightPos;
    int size = 0;
    DotView::readParametersXml(&element, filled, color, inner, namePos, weightPos, size);
    EXPECT_TRUE(filled);
    EXPECT_EQ(color, DotView::Gray);
    EXPECT_EQ(inner, DotView::Gray);
    EXPECT_EQ(namePos, DotView::E);
    EXPECT_EQ(weightPos, DotView::W);
    EXPECT_EQ(size, 9);

    DiamondDotView diamond(false, DotView::Red, DotView::Blue, DotView::SE, DotView::N, 4);
    TiXmlElement other("View");
    diamond.writeXml(&other);
    EXPECT_STREQ(other.Attribute("ClassName"), "DiamondDotView");
    // Reads into the same variables, which still hold the first view's values, so a parameter that
    // the reader left untouched would show up here as true, Gray or W.
    DotView::readParametersXml(&other, filled, color, inner, namePos, weightPos, size);
    EXPECT_FALSE(filled);
    EXPECT_EQ(inner, DotView::Blue);
    EXPECT_EQ(weightPos, DotView::N);
}

// For a row with an error, filled and size are not compared; they are only there to complete the
// row.
struct XmlCase {
    const char* xml;
    const char* error;  // null when the read succeeds
    bool filled;
    int size;
};

class DotXmlReadTest : public ::testing::TestWithParam<XmlCase> {};

// One body serves both outcomes: a read that succeeds needs a null error in the row, and one that
// throws needs the exact message.
TEST_P(DotXmlReadTest, ReadsOrFailsClearly)
{
    const XmlCase& c = GetParam();
    TiXmlDocument doc;
    doc.Parse(c.xml);
    // The text must be well-formed XML, so that a failure further down comes from the reader and
    // not from the parser.
    ASSERT_FALSE(doc.Error()) << c.xml;
    bool filled = false;
    DotView::DotColor color;
    DotView::DotColor inner;
    DotView::DotTextPos namePos, weightPos;
    // A marker that no row expects as a size. If it is still there after an exception, the reader
    // had not stored the size before failing.
    int size = -5;
    try {
        DotView::readParametersXml(doc.RootElement(), filled, color, inner, namePos, weightPos, size);
        EXPECT_EQ(c.error, nullptr) << "read " << c.xml;
        EXPECT_EQ(filled, c.filled);
        EXPECT_EQ(size, c.size);
    } catch (const std::runtime_error& e) {
        // Stops here when a row expected success, and prints the unexpected message.
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
        EXPECT_EQ(size, -5) << "out-parameters changed by a failing read";
    }
}

// The arguments must be string literals, since they are joined with their neighbours at compile
// time. The inner colour and both label positions stay fixed, so a row varies only the flag, the
// colour and the size.
#define DOT_XML(filled, color, size)                     \
    "<View><IsFilled>" filled "</IsFilled><Color>" color \
    "</Color><InnerColor>Red</InnerColor>"               \
    "<NamePos>N</NamePos><WeightPos>S</WeightPos><Size>" size "</Size></View>"

// The flag is false only for the exact text "False" among these rows; "true", "false" and "1" all
// read as true. The size takes the leading digits, so "9x" gives 9 and "none" gives 0, without an
// error. Unknown names, a missing element and an empty element each have their own message, and
// the last two name the element concerned.
INSTANTIATE_TEST_SUITE_P(
    Rows, DotXmlReadTest,
    ::testing::Values(XmlCase{DOT_XML("true", "Blue", "7"), nullptr, true, 7},
                      XmlCase{DOT_XML("False", "Blue", "7"), nullptr, false, 7},
                      XmlCase{DOT_XML("false", "Blue", "9x"), nullptr, true, 9},
                      XmlCase{DOT_XML("1", "Blue", "none"), nullptr, true, 0},
                      XmlCase{DOT_XML("False", "Grey", "7"), "Unknown DotView::DotColor", false, 0},
                      XmlCase{"<View><IsFilled>True</IsFilled><Color>Red</Color><InnerColor>Red</InnerColor>"
                              "<NamePos>n</NamePos><WeightPos>S</WeightPos><Size>3</Size></View>",
                              "Unknown DotView::DotTextPos", false, 0},
                      XmlCase{"<View><IsFilled>True</IsFilled><Color>Red</Color><InnerColor>Red</InnerColor>"
                              "<NamePos>N</NamePos><WeightPos>S</WeightPos></View>",
                              "Error in bx::DotView : missing XML element Size", false, 0},
                      // Children are found in order: a Color after InnerColor is not seen.
                      XmlCase{"<View><IsFilled>True</IsFilled><InnerColor>Red</InnerColor><Color>Red</Color>"
                              "<NamePos>N</NamePos><WeightPos>S</WeightPos><Size>3</Size></View>",
                              "Error in bx::DotView : missing XML element InnerColor", false, 0},
                      XmlCase{"<View><IsFilled/><Color>Red</Color><InnerColor>Red</InnerColor>"
                              "<NamePos>N</NamePos><WeightPos>S</WeightPos><Size>3</Size></View>",
                              "Error in bx::DotView : empty XML element IsFilled", false, 0}));

}  // namespace
