// The straight edge view: bends, loops, arrow heads, labels, extent, hit test and descriptions.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <tinyxml.h>

#include "bx/views/SquareDotView.h"
#include "bx/views/StraightEdgeView.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"

namespace {

using namespace bx;
using bx::test::FakeViewContext;

constexpr double pi = 3.141592653589793;

// The expected angles are n * pi / d, with d growing so that n / d stays under a third. An index
// of 3 still fits d = 10 (0.3), 10 needs 40 because 10/30 is exactly a third, and 14 needs 50
// because 14/40 is 0.35. A negative index gives the mirrored angle.
TEST(StraightEdgeBendTest, BendAnglesOfParallelIndices)
{
    struct Case {
        int n;
        double angle;
    };
    const Case cases[] = {
        {0, 0.0},           {1, pi / 10},       {-1, -pi / 10},       {2, 2 * pi / 10},
        {-2, -2 * pi / 10}, {3, 3 * pi / 10},   {4, 4 * pi / 30},     {-4, -4 * pi / 30},
        {5, 5 * pi / 30},   {10, 10 * pi / 40}, {-10, -10 * pi / 40}, {13, 13 * pi / 40},
        {14, 14 * pi / 50},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(StraightEdgeView::bendAngle(c.n), c.angle, 1e-12) << c.n;
    // An index read from a file can be anything: the bend stays below pi/3 and costs no loop.
    for (std::int64_t n : {std::int64_t{INT_MAX}, std::int64_t{INT_MIN}, std::int64_t{1} << 40}) {
        // The indices are 64 bits wide because INT_MIN has no positive counterpart in int and 1 <<
        // 40 does not fit there. The lower bound of 0.9 * pi/3 rules out an angle that collapses
        // towards zero for a huge index.
        const double c = StraightEdgeView::bendAngle(n);
        EXPECT_LT(std::abs(c), pi / 3) << n;
        EXPECT_GE(std::abs(c), pi / 3 * 0.9) << n;
    }
}

// Rectangles are left, top, right, bottom, with y growing downward. The left-hand side of an edge
// running east is therefore above it, at smaller y, and that of an edge running down is to the
// right of it.
struct SideCase {
    Point to;           // the segment runs from (0, 0) to here; labels anchored at its middle
    Rect name, weight;  // rectangles of a 30 x 12 label on each side
};

class StraightEdgeLabelSideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(StraightEdgeLabelSideTest, NameOnTheLeftWeightOnTheRight)
{
    const SideCase& c = GetParam();
    StraightEdgeView view(4);
    // Both offsets are set explicitly so that the expected pixels do not depend on the view's
    // defaults.
    view.setLabelOffsets(1.0f, 1.0f);
    // The side argument picks the rectangle: -1 gives the Name on the left of the direction of
    // travel, 1 the Weight on the right. The factor 0.5 anchors both at the middle of the segment.
    EXPECT_EQ(view.getTextRectangle({0, 0}, c.to, 0.5, -1, {30, 12}), c.name);
    EXPECT_EQ(view.getTextRectangle({0, 0}, c.to, 0.5, 1, {30, 12}), c.weight);
}

// For the east row the anchor is (50, 0). The 30 x 12 Name gets one extra pixel at either end, so
// it spans x 34 to 66, and it ends 4 pixels above the line, so it spans y -16 to -4. The codes in
// the row comments run like a keypad mirrored left to right: 4 lies right of the anchor, 6 left, 7
// upper right and 9 upper left.
INSTANTIATE_TEST_SUITE_P(
    EightDirections, StraightEdgeLabelSideTest,
    ::testing::Values(SideCase{{100, 0}, {34, -16, 66, -4}, {34, 4, 66, 16}},         // east: above (8), below (2)
                      SideCase{{-100, 0}, {-66, 4, -34, 16}, {-66, -16, -34, -4}},    // west: the sides change
                      SideCase{{0, 100}, {4, 43, 34, 57}, {-34, 43, -4, 57}},         // down: right (4), left (6)
                      SideCase{{0, -100}, {-34, -57, -4, -43}, {4, -57, 34, -43}},    // up
                      SideCase{{100, 100}, {52, 36, 82, 48}, {18, 52, 48, 64}},       // codes 7 and 3
                      SideCase{{-100, 100}, {-48, 52, -18, 64}, {-82, 36, -52, 48}},  // codes 1 and 9
                      SideCase{{100, -100}, {18, -64, 48, -52}, {52, -48, 82, -36}},  // codes 9 and 1
                      SideCase{{-100, -100}, {-82, -48, -52, -36}, {-48, -64, -18, -52}}));  // codes 3 and 7

TEST(StraightEdgeLabelTest, AnchorCodesOutsideOneToNineAreAnError)
{
    // Code 5 centres the box on the anchor with one pixel added all round: a 4 x 2 label at (10,
    // 10) reaches 2 + 1 sideways and 1 + 1 up and down, giving 7..13 by 8..12.
    EXPECT_EQ(StraightEdgeView::anchorRectangle(5, {10, 10}, {4, 2}), Rect(7, 8, 13, 12));
    for (int code : {0, 10, -1}) {
        try {
            // Reaching the next statement means no exception came, which is why the failure is
            // recorded there. An exception of another type is not caught here and fails the test
            // as well.
            StraightEdgeView::anchorRectangle(code, {0, 0}, {1, 1});
            ADD_FAILURE() << code;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Error in bx::StraightEdgeView: Incorrect text position");
        }
    }
}

// Two vertices drawn as size-9 squares, an edge between them with Name and Weight.
class StraightEdgeTest : public ::testing::Test {
protected:
    // The size of 9 matters to the expected numbers: the square reaches 9 pixels from its centre,
    // and edges are clipped one pixel further out, so an edge leaving (100, 100) eastward starts
    // at x = 110.
    StraightEdgeTest() : dot(true, DotView::Gray, DotView::Gray, DotView::E, DotView::W, 9)
    {
        from = test::makeVertex(0, noValues);
        to = test::makeVertex(1, noValues);
        edge = test::makeEdge(0, from.get(), to.get(), edgeSchema);
        loop = test::makeEdge(1, from.get(), from.get(), edgeSchema);
        viewValues = test::valuesOf(viewSchema);
        place({100, 100}, {300, 100});
    }

    // Tests call this again to move the two ends. The dot is handed over with the position because
    // the edge view clips its line at the vertex's shape.
    void place(Point a, Point b)
    {
        context.place(from.get(), a, &dot);
        context.place(to.get(), b, &dot);
    }

    // The parallel index lives in the view's values, not in the edge's own properties, so changing
    // it here affects the calls that are given viewValues.
    void setParallel(int n) { viewValues->find<_I1>()->setValue(n); }

    // With no edge given, the ordinary one between the two vertices is measured. The line runs
    // between a and b, not between the placed positions, so a test can reverse the direction
    // without placing the vertices again.
    StraightEdgeView::Geometry geometry(Point a, Point b, Edge* e = nullptr)
    {
        return view.computeGeometry(e ? e : edge.get(), &context, viewValues.get(), a, b);
    }

    // Members are destroyed in reverse order of declaration. The schemas come first so that they
    // outlive the elements and values made from them, and the vertices come before the edges that
    // join them.
    FormalProperties noValues;
    FormalProperties edgeSchema = test::schemaOf({test::name(), test::weight()});
    FormalProperties viewSchema = test::schemaOf({test::index()});
    SquareDotView dot;
    StraightEdgeView view{4};
    std::unique_ptr<Vertex> from, to;
    std::unique_ptr<Edge> edge, loop;
    std::unique_ptr<ActualProperties> viewValues;
    FakeViewContext context;
};

TEST_F(StraightEdgeTest, StraightGeometryIsClippedAtBothShapes)
{
    const auto g = geometry({100, 100}, {300, 100});
    ASSERT_EQ(g.line.count, 2);
    EXPECT_EQ(g.line[0], Point(110, 100));
    EXPECT_EQ(g.line[1], Point(290, 100));
    // The shadow runs one pixel below the line, so its points are the line's points with y + 1.
    EXPECT_EQ(g.outer[0], Point(110, 101));
    EXPECT_EQ(g.outer[1], Point(290, 101));
    ASSERT_EQ(g.arrow.count, 3);
    // The arrow's outer points lie 13 pixels back from the tip and 4 to either side, which fits
    // strokes of about 14 pixels at 18 degrees to the line. Index 0 is on the right of the
    // direction of travel, index 2 on the left.
    EXPECT_EQ(g.arrow[0], Point(277, 104));
    EXPECT_EQ(g.arrow[1], Point(290, 100));
    EXPECT_EQ(g.arrow[2], Point(277, 96));
    EXPECT_EQ(g.shadowArrow[1], Point(290, 101));
}

TEST_F(StraightEdgeTest, ArrowPointsBackAlongTheEdgeInBothDirections)
{
    const auto g = geometry({300, 100}, {100, 100});
    EXPECT_EQ(g.line[1], Point(110, 100));
    // Travelling west, the right-hand side is above the line, so index 0 now has the smaller y.
    EXPECT_EQ(g.arrow[0], Point(123, 96));
    EXPECT_EQ(g.arrow[2], Point(123, 104));
}

// Index 1 bends by pi/10, or 18 degrees. Half of the clipped length is 90 pixels, and 90 *
// tan(18°) is 29.2, so the corner lands at (200, 129). Index -1 mirrors it to y = 71.
TEST_F(StraightEdgeTest, ParallelEdgeIsBentIntoTwoLegs)
{
    setParallel(1);
    const auto g = geometry({100, 100}, {300, 100});
    ASSERT_EQ(g.line.count, 3);
    EXPECT_EQ(g.line[1], Point(200, 129));
    EXPECT_EQ(g.outer[1], Point(200, 130));
    // The arrow follows the second leg, which climbs from (200, 129) to the tip at (290, 100). Its
    // strokes are therefore tilted, and one of them comes out level at y = 100.
    EXPECT_EQ(g.arrow[0], Point(279, 108));
    EXPECT_EQ(g.arrow[2], Point(276, 100));
    EXPECT_EQ(g.labelTo, Point(200, 129));
    // With a factor of 1 the label anchor is the end of the label segment, which is the corner of
    // the bend and not the middle of a leg.
    EXPECT_EQ(g.labelFactor, 1.0);
    setParallel(-1);
    EXPECT_EQ(geometry({100, 100}, {300, 100}).line[1], Point(200, 71));
}

// The square is 18 pixels wide, so the two far corners lie 8 * 18 = 144 from its centre, at 30 and
// 39 degrees. The first is near (225, 172). The tolerances allow for rounding to whole pixels:
// 0.01 radian is about 1.4 pixels at that distance.
TEST_F(StraightEdgeTest, LoopReachesEightTimesTheShapeAtItsAngles)
{
    const auto g = geometry({100, 100}, {100, 100}, loop.get());
    ASSERT_EQ(g.line.count, 4);
    const auto reach = [](Point p) { return std::hypot(p.x - 100.0, p.y - 100.0); };
    const auto angle = [](Point p) { return std::atan2(p.y - 100.0, p.x - 100.0); };
    EXPECT_NEAR(reach(g.line[1]), 144, 1.5);
    EXPECT_NEAR(reach(g.line[2]), 144, 1.5);
    EXPECT_NEAR(angle(g.line[1]), pi / 6, 0.01);
    EXPECT_NEAR(angle(g.line[2]), pi / 6 + pi / 20, 0.01);
    // Both ends leave the square's box one pixel outside it.
    EXPECT_EQ(g.line[0].x, 110);
    // Both angles are below 45 degrees, so both legs cross the right side of the box before its
    // lower side.
    EXPECT_EQ(g.line[3].x, 110);
    EXPECT_EQ(g.labelFrom, g.line[1]);
    EXPECT_EQ(g.labelTo, g.line[2]);
}

// Two ends at one point give no direction. The arrow then takes the shape it has on an eastward
// edge, 13 back and 4 to either side, and both line ends land on the same box corner.
TEST_F(StraightEdgeTest, EndsAtOnePointDrawWithoutNaN)
{
    place({100, 100}, {100, 100});
    const auto g = geometry({100, 100}, {100, 100});
    EXPECT_EQ(g.line[0], Point(110, 110));
    EXPECT_EQ(g.line[1], Point(110, 110));
    EXPECT_EQ(g.arrow[0], Point(97, 114));
    EXPECT_EQ(g.arrow[2], Point(97, 106));
    // A bend is proportional to the length of the edge, so at zero length even index 3 leaves the
    // middle point on the ends.
    setParallel(3);
    const auto bent = geometry({100, 100}, {100, 100});
    EXPECT_EQ(bent.line[1], Point(110, 110));
    view.draw(edge.get(), &context, viewValues.get(), {100, 100}, {100, 100}, nullptr);
    EXPECT_FALSE(context.tools.calls.empty());
}

// The light shadow is drawn first so that the darker line and arrow lie on top of it. The points
// handed back are the clipped ends of the line alone, without shadow or arrow.
TEST_F(StraightEdgeTest, DrawsShadowThenLineThenArrowAndReportsThePoints)
{
    std::vector<Point> points;
    view.draw(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, &points);
    EXPECT_EQ(points, (std::vector<Point>{{110, 100}, {290, 100}}));
    const auto& tools = context.tools;
    const RgbColor light = view.getLightColor(), pen = view.getPenColor();
    std::vector<std::pair<std::vector<Point>, RgbColor>> strokes;
    // Other recorded operations are filtered out, leaving strokes as pairs of points and the
    // colour of the pen that drew them.
    for (const auto& c : tools.calls)
        if (c.op == "penLineTo" || c.op == "penDrawLine")
            strokes.push_back({c.points, c.pen});
    const std::vector<std::pair<std::vector<Point>, RgbColor>> expected = {
        {{{277, 105}, {290, 101}}, light}, {{{277, 97}, {290, 101}}, light},   // shadow arrow
        {{{290, 101}, {290, 101}}, light}, {{{290, 101}, {110, 101}}, light},  // shadow line, back
        {{{110, 101}, {110, 100}}, light},                                     // to S
        {{{110, 100}, {290, 100}}, pen},   {{{290, 100}, {290, 101}}, pen},    // line, to E'
        {{{277, 104}, {290, 100}}, pen},   {{{277, 96}, {290, 100}}, pen},     // arrow
    };
    EXPECT_EQ(strokes, expected);
    // One pen is begun for the light colour and one for the dark, and none may stay selected after
    // the drawing.
    EXPECT_EQ(tools.beginPenCalls, 2);
    EXPECT_FALSE(tools.penSelected);
    EXPECT_EQ(tools.penWidth, 1);
}

// The second draw at scale 1 shows that the width is worked out again at each of these calls and
// not kept from the larger scale.
TEST_F(StraightEdgeTest, PenWidthFollowsTheScale)
{
    context.scaleX = context.scaleY = 2.0f;
    view.draw(edge.get(), &context, viewValues.get(), {200, 200}, {600, 200}, nullptr);
    EXPECT_EQ(view.getPenWidth(), 2);
    EXPECT_EQ(context.tools.penWidth, 2);
    context.scaleX = context.scaleY = 1.0f;
    view.draw(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, nullptr);
    EXPECT_EQ(view.getPenWidth(), 1);
}

TEST_F(StraightEdgeTest, ScaledExtentsAndSizesAreSingleProducts)
{
    // At 0.7f the graph view places (100, 100) and (300, 100) at (70, 70) and (210, 70); getExtent must
    // measure the edge there (in double precision it would take 69 and 209).
    const FormalProperties none;
    // This edge has no Name or Weight and is measured without view values, so its extent depends
    // on the scaled ends alone.
    auto bare = test::makeEdge(2, from.get(), to.get(), none);
    context.scaleX = context.scaleY = 0.7f;
    EXPECT_EQ(view.getExtent(bare.get(), &context, nullptr),
              view.getExtentBetween(bare.get(), &context, nullptr, {70, 70}, {210, 70}));
    // The font size is 75 x 1.4f = 105 in single precision.
    view.resetPropertyCache();  // the bare edge's values follow another schema
    test::setLabels(*edge->properties(), u"ab", 3);
    context.scaleX = context.scaleY = 1.4f;
    // The ends are the placed positions times 1.4. The value 1.4f lies slightly below 1.4, so a
    // double product with 75 would truncate to 104.
    view.draw(edge.get(), &context, viewValues.get(), {140, 140}, {420, 140}, nullptr);
    const auto texts = context.tools.named("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].number, 105);
}

// The anchor is the middle of the line, (200, 100). Both labels are centred on x = 200 and keep 4
// pixels from the line, the Name ending at y = 96 and the Weight starting at y = 104. The Name is
// drawn first, and the Weight is wrapped in brackets.
TEST_F(StraightEdgeTest, LabelsBesideTheMiddleOfTheLine)
{
    test::setLabels(*edge->properties(), u"ab", 3);
    view.draw(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, nullptr);
    const auto texts = context.tools.named("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"ab");
    EXPECT_EQ(texts[0].rect, Rect(193, 84, 207, 96));
    EXPECT_EQ(texts[0].pen, (RgbColor{64, 64, 64}));
    EXPECT_EQ(texts[0].number, 75);
    EXPECT_EQ(texts[1].text, u"[3]");
    EXPECT_EQ(texts[1].rect, Rect(190, 104, 210, 116));
    EXPECT_EQ(texts[1].pen, (RgbColor{128, 128, 128}));
}

// An empty Name is skipped, but a Weight of zero still counts as a label.
TEST_F(StraightEdgeTest, EmptyNameIsNotDrawn)
{
    test::setLabels(*edge->properties(), u"", 0);
    view.draw(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, nullptr);
    const auto texts = context.tools.named("drawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"[0]");
}

TEST_F(StraightEdgeTest, ExtentCases)
{
    const auto extent = [this] {
        return view.getExtentBetween(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100});
    };
    test::setLabels(*edge->properties(), u"", 3);
    EXPECT_EQ(extent(), Rect(110, 96, 290, 104));
    test::setLabels(*edge->properties(), u"ab", 3);
    EXPECT_EQ(extent(), Rect(30, 26, 370, 174));  // 40 * 2 to each side, 70 up and down
    test::setLabels(*edge->properties(), u"a", 1234);
    // The line and arrow span x 110 to 290. Four digits give 160 to each side, hence -50 and 450;
    // the brackets drawn around the Weight are not counted.
    EXPECT_EQ(extent(), Rect(-50, 26, 450, 174));  // the Weight's 40 * 4 is larger
}

TEST_F(StraightEdgeTest, ExtentWithoutLabelsIsTheBoxOfLineAndArrow)
{
    const FormalProperties none;
    auto bare = test::makeEdge(2, from.get(), to.get(), none);
    EXPECT_EQ(view.getExtentBetween(bare.get(), &context, nullptr, {100, 100}, {300, 100}), Rect(110, 96, 290, 104));
    // getExtent takes the scaled ends from the view.
    context.scaleX = context.scaleY = 2.0f;
    EXPECT_EQ(view.getExtent(bare.get(), &context, nullptr),
              view.getExtentBetween(bare.get(), &context, nullptr, {200, 200}, {600, 200}));
}

// The distance is taken to the clipped segment, so x = 292 is within 2 of the end at 290 and 293
// is not. In the last rows the difference of the ends needs more than 32 bits and its square more
// than 63, so integer products there would overflow.
TEST_F(StraightEdgeTest, HitTestWithinTwoPixelsOfTheLine)
{
    struct Case {
        Point from, to, q;
        bool hit;
    };
    const Case cases[] = {
        {{100, 100}, {300, 100}, {200, 102}, true},
        {{100, 100}, {300, 100}, {200, 103}, false},
        {{100, 100}, {300, 100}, {200, 98}, true},
        {{100, 100}, {300, 100}, {292, 100}, true},   // 2 beyond the clipped end
        {{100, 100}, {300, 100}, {293, 100}, false},  // 3 beyond it
        {{100, 100}, {300, 100}, {107, 100}, false},  // before the start
        {{100, 100}, {100, 100}, {111, 111}, true},   // zero length: distance to the point
        {{100, 100}, {100, 100}, {112, 112}, false},
        {{100000, 100000}, {300000, 100000}, {200000, 100002}, true},
        {{100000, 100000}, {300000, 100000}, {200000, 100003}, false},
        {{100000, 100000}, {200000, 200000}, {150001, 149999}, true},
        {{100000, 100000}, {200000, 200000}, {150002, 149998}, false},
        {{-INT_MAX, INT_MAX}, {INT_MAX, -INT_MAX}, {0, 0}, true},
        {{-INT_MAX, INT_MAX}, {INT_MAX, -INT_MAX}, {3, 3}, false},
    };
    for (const Case& c : cases) {
        // The vertices are moved along with the ends passed in, so that both describe the same
        // edge.
        place(c.from, c.to);
        EXPECT_EQ(view.hitTest(edge.get(), &context, viewValues.get(), c.from, c.to, c.q), c.hit)
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y << " at " << c.q.x << "," << c.q.y;
    }
}

TEST_F(StraightEdgeTest, HitTestFollowsTheBend)
{
    setParallel(1);
    // The point (200, 128) is one pixel from the corner at (200, 129), while (200, 100), on the
    // direct connection, is more than 27 pixels from either leg.
    EXPECT_TRUE(view.hitTest(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, {200, 128}));
    EXPECT_FALSE(view.hitTest(edge.get(), &context, viewValues.get(), {100, 100}, {300, 100}, {200, 100}));
}

// The same Weight gets a different value at each level, 1 on the edge, 7 in the graph and 9 in the
// view values, so the drawn text tells which level won.
TEST_F(StraightEdgeTest, EdgeLabelsPreferViewThenGraphThenEdgeLevel)
{
    const FormalProperties graphEdgeSchema = test::schemaOf({test::weight()});
    const FormalProperties graphVertexSchema;
    auto graph = test::makeGraph(5, graphVertexSchema, graphEdgeSchema);
    graph->addEdge(edge.get());
    graph->getEdgeProperties(edge.get()).find<Weight>()->setValue(7);
    test::setLabels(*edge->properties(), u"", 1);
    const FormalProperties labelledView = test::schemaOf({test::index(), test::weight()});
    auto values = test::valuesOf(labelledView);
    values->find<Weight>()->setValue(9);

    // Earlier calls are cleared so that the texts come from this draw. The last one is the Weight,
    // because the Name is drawn before it and is empty here anyway.
    const auto drawnWeight = [&](ActualProperties* v) {
        context.tools.clear();
        view.draw(edge.get(), &context, v, {100, 100}, {300, 100}, nullptr);
        const auto texts = context.tools.named("drawText");
        return texts.empty() ? std::u16string(u"<none>") : texts.back().text;
    };
    EXPECT_EQ(drawnWeight(nullptr), u"[1]");
    context.graph = graph.get();
    EXPECT_EQ(drawnWeight(nullptr), u"[7]");
    // Found at view level although the first calls had no view values.
    EXPECT_EQ(drawnWeight(values.get()), u"[9]");
    // After a reset the view level position is unknown again and has to be looked up at the next
    // use.
    view.resetPropertyCache();
    EXPECT_EQ(view.labelCache().weightPosition(EdgeLabelCache::ViewLevel), EdgeLabelCache::unknown);
}

TEST_F(StraightEdgeTest, ParallelIndexComesFromTheViewValues)
{
    EXPECT_EQ(view.parallelIndex(nullptr), 0);
    // This lookup finds the index at position 0. The later one gets values with another type at
    // that position and must answer 0, so a position alone is not enough to trust a value.
    setParallel(-2);
    EXPECT_EQ(view.parallelIndex(viewValues.get()), -2);
    const FormalProperties other = test::schemaOf({test::x()});
    auto noIndex = test::valuesOf(other);
    EXPECT_EQ(view.parallelIndex(noIndex.get()), 0);  // position 0 holds an X
}

// The text form holds the class id, the colour as a number and a closing "#". The XML form names
// the colour instead.
TEST(StraightEdgeDescriptionTest, TextAndXmlForms)
{
    StraightEdgeView gray(4);
    std::ostringstream out;
    gray.writeText(out);
    EXPECT_EQ(out.str(), "1,4,#");
    TiXmlElement element("View");
    gray.writeXml(&element);
    EXPECT_STREQ(element.Attribute("ClassId"), "1");
    EXPECT_STREQ(element.Attribute("ClassName"), "StraightEdgeView");
    ASSERT_NE(element.FirstChildElement("Color"), nullptr);
    EXPECT_STREQ(element.FirstChildElement("Color")->GetText(), "Gray");
    EXPECT_EQ(gray.getPenColor(), (RgbColor{142, 142, 142}));
    EXPECT_EQ(gray.getLightColor(), (RgbColor{224, 224, 224}));
}

// Names must match exactly, including case. Numbers are checked by the constructor, which accepts
// 0 to 4 and refuses the neighbours on both sides.
TEST(StraightEdgeDescriptionTest, ColourNamesAndNumbers)
{
    EXPECT_EQ(StraightEdgeView::colorFromName("Blue"), 0);
    EXPECT_EQ(StraightEdgeView::colorFromName("Gray"), 4);
    for (const char* bad : {"gray", "Grey", ""}) {
        try {
            StraightEdgeView::colorFromName(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Unknown StraightEdgeView");
        }
    }
    for (int bad : {-1, 5}) {
        try {
            StraightEdgeView view(bad);
            ADD_FAILURE() << bad;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Error in bx::StraightEdgeView: Incorrect color");
        }
    }
}

// The text starts after the class id, which the caller has already read. A null error marks a row
// that must succeed; in the other rows the colour is not compared. The number is read before the
// "#", so "x,#" reports the number and "2," the "#".
TEST(StraightEdgeDescriptionTest, ReadParametersText)
{
    struct Case {
        const char* text;
        int color;
        const char* error;
    };
    const Case cases[] = {
        {"2,#", 2, nullptr},
        {"2,#\r\n1,", 2, nullptr},
        {"9,#", 9, nullptr},  // the range is the constructor's business
        {"2,#x", 0, "Failed to read \"#\" from input stream"},
        {"2,", 0, "Failed to read \"#\" from input stream"},
        {"x,#", 0, "Failed to read a value of type 'int'"},
        {"", 0, "Failed to read a value of type 'int'"},
        // Fields are at most 49 characters.
        {"0000000000000000000000000000000000000000000000002,#", 2, nullptr},
        {"00000000000000000000000000000000000000000000000002,#", 0, "Failed to read a value of type 'int'"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        try {
            EXPECT_EQ(StraightEdgeView::readParametersText(in), c.color) << c.text;
            EXPECT_EQ(c.error, nullptr) << c.text;
        } catch (const std::runtime_error& e) {
            ASSERT_NE(c.error, nullptr) << c.text << ": " << e.what();
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

}  // namespace
