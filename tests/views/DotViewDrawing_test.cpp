// Drawing of the dot views: shapes, cores, labels and the label value lookup.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "bx/views/CircleDotView.h"
#include "bx/views/DiamondDotView.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/TriangleDotView.h"
#include "tests/support/FakeViewContext.h"
#include "tests/support/ViewTestModel.h"

namespace {

using namespace bx;
using bx::test::DrawCall;
using bx::test::FakeViewContext;

// Checks what the four dot views send to the drawing tools. A fake context gives the vertex its
// place, the scale and, when set, a graph; drawing a view leaves its calls in the context's
// recording tools, and the tests compare them in order. The calls pile up, so tests that draw more
// than once clear the tools in between. The second fixture offers a Name at several levels and
// follows which one is drawn and which positions the view caches.
std::unique_ptr<DotView> makeDot(int classId, int size, bool filled = true, DotView::DotTextPos namePos = DotView::E)
{
    const auto c = DotView::Gray;
    switch (classId) {
    case 1: return std::make_unique<SquareDotView>(filled, c, c, namePos, DotView::W, size);
    case 2: return std::make_unique<CircleDotView>(filled, c, c, namePos, DotView::W, size);
    case 3: return std::make_unique<DiamondDotView>(filled, c, c, namePos, DotView::W, size);
    default: return std::make_unique<TriangleDotView>(filled, c, c, namePos, DotView::W, size);
    }
}

bool isShapeCall(const DrawCall& c)
{
    // Works by exclusion: outlines, cores and lines stay in, and just the labels drop out.
    return c.op != "drawText";
}

// Places one vertex with Name and Weight at the unscaled point (100, 100), so expected coordinates
// at scale 1.0 can be read as offsets from 100.
class DotDrawingTest : public ::testing::Test {
protected:
    DotDrawingTest()
    {
        vertex = test::makeVertex(0, schema);
        context.place(vertex.get(), {100, 100});
    }

    std::vector<DrawCall> shapeCalls() const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& c : context.tools.calls)
            if (isShapeCall(c))
                result.push_back(c);
        return result;
    }

    void draw(DotView& view, ActualProperties* viewValues = nullptr)
    {
        view.draw(vertex.get(), &context, viewValues, {0, 0});
    }

    FormalProperties schema = test::schemaOf({test::name(), test::weight()});
    std::unique_ptr<Vertex> vertex;
    FakeViewContext context;
};

struct CoreCase {
    int classId;
    int size;
    bool filled;
    std::size_t shapeCalls;  // outline plus core
};

class DotCoreTest : public DotDrawingTest, public ::testing::WithParamInterface<CoreCase> {};

// The count alone tells the core forms apart: a filled square gives 2 calls at size 2, 3 at size 3
// and 5 at size 7, while an unfilled one has 2 even at size 7.
TEST_P(DotCoreTest, CoreFormDependsOnSizeAndFill)
{
    const CoreCase& c = GetParam();
    auto view = makeDot(c.classId, c.size, c.filled);
    draw(*view);
    EXPECT_EQ(shapeCalls().size(), c.shapeCalls);
    EXPECT_FALSE(context.tools.penSelected) << "the persistent pen is left selected";
}

// Outlines: circle 2 ellipses, square 2 rectangles, triangle 3 rectangles, diamond 3 diamonds and
// 2 lines. Small cores add 1 call (diamond 2), large cores 3.
INSTANTIATE_TEST_SUITE_P(Shapes, DotCoreTest,
                         ::testing::Values(CoreCase{1, 2, true, 2}, CoreCase{1, 3, true, 3}, CoreCase{1, 7, true, 5},
                                           CoreCase{1, 7, false, 2}, CoreCase{2, 2, true, 2}, CoreCase{2, 6, true, 3},
                                           CoreCase{2, 9, true, 5}, CoreCase{2, 9, false, 2}, CoreCase{3, 2, true, 5},
                                           CoreCase{3, 3, true, 7}, CoreCase{3, 7, true, 8}, CoreCase{3, 9, false, 5},
                                           CoreCase{4, 2, true, 3}, CoreCase{4, 4, true, 4}, CoreCase{4, 7, true, 6},
                                           CoreCase{4, 9, false, 3}));

TEST_F(DotDrawingTest, OutlineWidthsAtScaleOne)
{
    struct Expect {
        int classId;
        std::vector<int> widths;  // pen width of each outline call, in order
    };
    const Expect cases[] = {{2, {2, 2}}, {1, {2, 1}}, {4, {1, 1, 1}}, {3, {2, 1, 1, 1, 1}}};
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.classId);
        // The cases share one context, so the calls of the case before must go first.
        context.tools.clear();
        auto view = makeDot(e.classId, 9, false);
        draw(*view);
        const auto calls = shapeCalls();
        ASSERT_EQ(calls.size(), e.widths.size());
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_EQ(calls[i].penWidth, e.widths[i]) << calls[i].op;
            EXPECT_TRUE(calls[i].persistentPen) << calls[i].op;
        }
    }
}

// Half size 7 around (100, 100) gives the light outline, 93 to 107. The dark one is drawn before
// it, one pixel right and down, so that a shadow remains. The core follows from the outside in:
// dark 97 to 104, light 98 to 103, fill 99 to 102.
TEST_F(DotDrawingTest, SquareOutlineShadowAndLargeCoreGeometry)
{
    SquareDotView view(true, DotView::Red, DotView::Blue, DotView::E, DotView::W, 7);
    draw(view);
    const auto calls = shapeCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].rect, Rect(94, 94, 108, 108));
    EXPECT_EQ(calls[0].pen, view.outerDark);
    EXPECT_EQ(calls[1].rect, Rect(93, 93, 107, 107));
    EXPECT_EQ(calls[1].pen, view.outerLight);
    EXPECT_EQ(calls[2].op, "penDrawRectangle");
    EXPECT_EQ(calls[2].rect, Rect(97, 97, 104, 104));
    EXPECT_EQ(calls[2].pen, view.innerDark);
    EXPECT_EQ(calls[3].rect, Rect(98, 98, 103, 103));
    EXPECT_EQ(calls[3].pen, view.innerLight);
    EXPECT_EQ(calls[4].op, "fillRectangle");
    EXPECT_EQ(calls[4].rect, Rect(99, 99, 102, 102));
    EXPECT_EQ(calls[4].fill, view.innerMid);
}

// At size 9 the outline has half diagonal 12, drawn at the centre and again one pixel below and
// above. The core starts from hx = 9 instead: 9 - 3 = 6 for the light outline and the fill, 9 - 2
// = 7 for the dark one.
TEST_F(DotDrawingTest, DiamondOutlineUsesHalfDiagonalsAndItsCoreTheHalfSizes)
{
    auto view = makeDot(3, 9);
    draw(*view);
    const auto diamonds = context.tools.named("penDrawDiamond");
    ASSERT_EQ(diamonds.size(), 5u);
    EXPECT_EQ(diamonds[0].size, Size(12, 12));
    EXPECT_EQ(diamonds[0].points[0], Point(100, 100));
    EXPECT_EQ(diamonds[1].points[0], Point(100, 101));
    EXPECT_EQ(diamonds[2].points[0], Point(100, 99));
    EXPECT_EQ(diamonds[3].size, Size(6, 6));  // light core outline, hx - ox(3)
    EXPECT_EQ(diamonds[4].size, Size(7, 7));  // dark core outline, hx - ox(2)
    const auto fills = context.tools.named("fillDiamond");
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].size, Size(6, 6));
    const auto lines = context.tools.named("penDrawLine");
    ASSERT_EQ(lines.size(), 2u);
    // The lines lengthen the side tips outward: 100 - 12 - 1 = 87 to 86, and 100 + 12 + 1 = 113 to
    // 114.
    EXPECT_EQ(lines[0].points, (std::vector<Point>{{87, 100}, {86, 100}}));
    EXPECT_EQ(lines[1].points, (std::vector<Point>{{113, 100}, {114, 100}}));
}

// E starts at 100 + 9 + 4 = 113 and W ends at 100 - 9 - 4 = 87. The rectangles are not mirror
// images: E is 31 wide but W 30, and NW begins at 74 while N and NE begin at 77, so one position
// cannot be derived from another.
TEST_F(DotDrawingTest, LabelRectanglesAroundTheShape)
{
    struct Case {
        DotView::DotTextPos pos;
        Rect expected;
    };
    // Size 9 at (100, 100), scale 1.0, label 30 x 12.
    const Case cases[] = {
        {DotView::N, {85, 77, 116, 91}},     {DotView::NE, {113, 77, 144, 91}}, {DotView::E, {113, 94, 144, 107}},
        {DotView::SE, {113, 114, 144, 126}}, {DotView::S, {85, 114, 116, 126}}, {DotView::SW, {57, 114, 87, 126}},
        {DotView::W, {57, 94, 87, 107}},     {DotView::NW, {57, 74, 87, 91}},
    };
    auto view = makeDot(1, 9);
    // getTextRectangle() gets no context, so the scaled sizes must be set beforehand.
    view->updateMetrics(&context);
    for (const Case& c : cases)
        EXPECT_EQ(view->getTextRectangle(100, 100, {30, 12}, c.pos), c.expected) << DotView::DotTextPosNames[c.pos];
    try {
        view->getTextRectangle(100, 100, {30, 12}, static_cast<DotView::DotTextPos>(8));
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Error in bx::DotView::getTextRectangle: Incorrect text position");
    }
}

// At 6 per unit u"abcde" is 30 wide and u"(5)" 18. The Name is drawn before the Weight, and W
// fixes the right edge, so the Weight starts at 87 - 18 = 69.
TEST_F(DotDrawingTest, NameAndWeightLabels)
{
    test::setLabels(*vertex->properties(), u"abcde", 5);
    auto view = makeDot(1, 9);
    draw(*view);
    const auto texts = context.tools.named("drawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].text, u"abcde");
    EXPECT_EQ(texts[0].face, "Tahoma");
    EXPECT_EQ(texts[0].number, 75);
    EXPECT_EQ(texts[0].rect, Rect(113, 94, 144, 107));  // E
    EXPECT_EQ(texts[0].pen, view->outerDark);
    EXPECT_EQ(texts[1].text, u"(5)");
    EXPECT_EQ(texts[1].pen, view->innerDark);
    EXPECT_EQ(texts[1].rect, Rect(69, 94, 87, 107));  // W, 18 x 12
}

// A Weight of 0 still counts as a label, whereas an empty Name is dropped. The second half has no
// Name in the schema at all and must still find the Weight.
TEST_F(DotDrawingTest, EmptyNameIsNotDrawnButAWeightAlwaysIs)
{
    test::setLabels(*vertex->properties(), u"", 0);
    auto view = makeDot(2, 9);
    draw(*view);
    const auto texts = context.tools.named("drawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, u"(0)");

    const FormalProperties weightOnly = test::schemaOf({test::weight()});
    auto other = test::makeVertex(1, weightOnly);
    test::setLabels(*other->properties(), u"", 5);
    context.place(other.get(), {10, 10});
    context.tools.clear();
    // A new view starts with no cached label positions; the first one saw a schema where Weight
    // comes second.
    auto view2 = makeDot(2, 9);
    view2->draw(other.get(), &context, nullptr, {});
    ASSERT_EQ(context.tools.count("drawText"), 1u);
    EXPECT_EQ(context.tools.named("drawText")[0].text, u"(5)");
}

// The position becomes 100 x 1.5 = 150, the half size 13.5 is cut to 13, and the text size 75 x
// 1.5 = 112.5 is cut to 112.
TEST_F(DotDrawingTest, ScaledDrawingUsesTheScaledPositionAndLabelSize)
{
    test::setLabels(*vertex->properties(), u"ab", 1);
    context.scaleX = context.scaleY = 1.5f;
    auto view = makeDot(1, 9, false);
    draw(*view);
    const auto calls = shapeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].rect, Rect(137, 137, 163, 163));  // centre 150, half side 13
    EXPECT_EQ(context.tools.named("drawText")[0].number, 112);
}

// The product is cut to an integer, so a double product just under 105 would give 104.
TEST_F(DotDrawingTest, LabelSizeIsTheSingleProductOfTheScale)
{
    test::setLabels(*vertex->properties(), u"ab", 1);
    context.scaleX = context.scaleY = 1.4f;  // 75 x 1.4f is 105 in single precision, 104.99... in double
    auto view = makeDot(1, 9, false);
    draw(*view);
    ASSERT_FALSE(context.tools.named("drawText").empty());
    EXPECT_EQ(context.tools.named("drawText")[0].number, 105);
}

// A vertex with Name values at all three levels; the lookup prefers view, then graph, then vertex.
class LabelLookupTest : public ::testing::Test {
protected:
    // The text at each level names that level, so the drawn label tells which one was used.
    LabelLookupTest()
    {
        vertex = test::makeVertex(3, vertexSchema);
        test::setLabels(*vertex->properties(), u"vertex");
        graph = test::makeGraph(9, graphVertexSchema, edgeSchema);
        // The vertex must be a member before getVertexProperties(), which raises an error for a
        // stranger.
        graph->addVertex(vertex.get());
        test::setLabels(graph->getVertexProperties(vertex.get()), u"graph");
        viewValues = test::valuesOf(viewSchema);
        test::setLabels(*viewValues, u"view");
        context.place(vertex.get(), {0, 0});
    }

    // The schemas hold no Weight, so a recorded text can only be the Name.
    std::u16string drawnName(DotView& view, ActualProperties* values)
    {
        context.tools.clear();
        view.draw(vertex.get(), &context, values, {});
        const auto texts = context.tools.named("drawText");
        return texts.empty() ? u"<none>" : texts[0].text;
    }

    // Name stands at position 1 here, 0 in the graph schema and 2 in the view schema, so a
    // position cached for the wrong level shows.
    FormalProperties vertexSchema = test::schemaOf({test::x(), test::name()});
    FormalProperties graphVertexSchema = test::schemaOf({test::name()});
    FormalProperties viewSchema = test::schemaOf({test::x(), test::x(), test::name()});
    FormalProperties edgeSchema;
    std::unique_ptr<Vertex> vertex;
    std::unique_ptr<Graph> graph;
    std::unique_ptr<ActualProperties> viewValues;
    FakeViewContext context;
};

// One view is used throughout, so a level that becomes available later must still take over from
// the one drawn before.
TEST_F(LabelLookupTest, ViewLevelThenGraphLevelThenVertexLevel)
{
    auto view = makeDot(1, 9);
    EXPECT_EQ(drawnName(*view, nullptr), u"vertex");
    context.graph = graph.get();
    EXPECT_EQ(drawnName(*view, nullptr), u"graph");
    EXPECT_EQ(drawnName(*view, viewValues.get()), u"view");
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::ViewLevel), 2u);
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::GraphLevel), 0u);
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::ElementLevel), 1u);
}

// Missing view values leave the view level unknown instead of marking it as having no Name, so the
// next draw searches it.
TEST_F(LabelLookupTest, ViewLevelNameIsFoundAfterAFirstDrawWithoutViewValues)
{
    context.graph = graph.get();
    auto view = makeDot(1, 9);
    EXPECT_EQ(drawnName(*view, nullptr), u"graph");
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::ViewLevel), VertexLabelCache::unknown);
    EXPECT_EQ(drawnName(*view, viewValues.get()), u"view");
}

TEST_F(LabelLookupTest, PositionsStayUntilTheCacheIsReset)
{
    auto view = makeDot(1, 9);
    EXPECT_EQ(drawnName(*view, viewValues.get()), u"view");
    // Values of another schema, where Name stands first: the cached position 2 is out of their range,
    // so the lookup falls through to the vertex level.
    const FormalProperties shortSchema = test::schemaOf({test::name()});
    auto shortValues = test::valuesOf(shortSchema);
    test::setLabels(*shortValues, u"other");
    EXPECT_EQ(drawnName(*view, shortValues.get()), u"vertex");
    // After the reset the search runs again and finds Name at position 0.
    view->resetPropertyCache();
    EXPECT_EQ(view->labelCache().namePosition(VertexLabelCache::ViewLevel), VertexLabelCache::unknown);
    EXPECT_EQ(drawnName(*view, shortValues.get()), u"other");
}

// Position 2 exists here but holds an X. The lookup then ends with no label and does not go on to
// the vertex level, unlike with a position out of range.
TEST_F(LabelLookupTest, AValueOfAnotherClassAtTheCachedPositionGivesNoLabel)
{
    auto view = makeDot(1, 9);
    EXPECT_EQ(drawnName(*view, viewValues.get()), u"view");
    const FormalProperties xs = test::schemaOf({test::x(), test::x(), test::x()});
    auto values = test::valuesOf(xs);
    EXPECT_EQ(drawnName(*view, values.get()), u"<none>");
}

// With no view values the lookup reaches the graph level, and the graph's error passes out of
// draw() unchanged; the stranger's own Name is not used instead.
TEST_F(LabelLookupTest, GraphLevelLookupOfANonMemberRaisesTheGraphsError)
{
    context.graph = graph.get();
    auto stranger = test::makeVertex(4, vertexSchema);
    context.place(stranger.get(), {0, 0});
    auto view = makeDot(1, 9);
    try {
        view->draw(stranger.get(), &context, nullptr, {});
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Vertex properties not found");
    }
}

}  // namespace
