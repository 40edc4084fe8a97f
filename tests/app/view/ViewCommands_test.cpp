// The view's editing commands: the turn of the rotations, Delete Edge's question, what a layout
// error leaves on the screen and the fading recomputed after Options.
#include "tests/app/EditorFixture.h"

#include "bx/model/values/NamedProperties.h"

#include <gtest/gtest.h>

namespace {

// Each test drives the view through the host's commands or a simulated right click, then checks
// the graph's data, the document's modified flag and often the pixels of the screen image
// together. Menu choices, message answers and dialog handlers are queued before the action that
// opens them, because the whole exchange is over when that call returns. Pixel checks need pending
// paint events processed first.
TEST_F(EditorTest, RotateRightTurnsClockwiseOnTheScreenAndRotateLeftTheOtherWay)
{
    // A (100, 100) and B (300, 100) turn about their centre and keep the top left corner.
    const struct {
        const char* name;
        int command;
        // Worked for a right turn: the centre is (200, 100), so A at offset (-100, 0) goes to (0,
        // -100) and B to (0, 100). The 200 wide box is now 200 high, and moving its corner back to
        // (100, 100) puts B at (100, 300).
        bx::Point a, b;
    } cases[] = {
        {"right", ID_GRAPH_ROTATE_RIGHT, {100, 100}, {100, 300}},
        {"left", ID_GRAPH_ROTATE_LEFT, {100, 300}, {100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's rotation left the document modified, so the flag is cleared before
        // another file replaces it.
        doc().setModifiedFlag(false);
        openHandMade("turn.bx", kTextGraph);
        // Both vertices are looked up by position, so they must be fetched before the turn moves
        // them.
        bx::Vertex* a = vertexAt({100, 100});
        bx::Vertex* b = vertexAt({300, 100});
        ASSERT_TRUE(host().runCommand(c.command));
        EXPECT_EQ(position(a), c.a);
        EXPECT_EQ(position(b), c.b);
        EXPECT_TRUE(doc().isModified());
        // The scroll range follows the turned drawing.
        EXPECT_GT(view().TotalSize().height(), 200 + view().m_nMarginY);
    }
}

TEST_F(EditorTest, DeleteEdgeAsksAndOnlyYesTakesTheEdgeOutOfTheGraph)
{
    const struct {
        platform::MessageAnswer answer;
        bool deleted;
    } cases[] = {{platform::MessageAnswer::No, false}, {platform::MessageAnswer::Yes, true}};
    // No runs first and leaves the document unmodified, so the second file opens without the flag
    // being cleared.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted ? "Yes" : "No");
        openHandMade("edge.bx", kTextGraph);
        messages->clear();
        bx::Edge* edge = graphView().findEdgeAt({200, 100}).edge;
        ASSERT_NE(edge, nullptr);
        // Proves the line was drawn at its midpoint; otherwise a white pixel after Yes would show
        // nothing.
        EXPECT_NE(view().ScreenImage().pixelColor(200, 100), QColor(Qt::white));
        popups->pushChoice(ID_EDGE_DELETE);
        messages->pushAnswer(c.answer);
        rightClick({200, 100});
        ASSERT_EQ(messages->shown().size(), 1u);
        EXPECT_EQ(messages->shown().front().caption, QStringLiteral("Delete Edge"));
        EXPECT_EQ(messages->shown().front().text,
                  QStringLiteral("Do you want to remove edge %1 from the graph?").arg(edge->id()));
        EXPECT_EQ(messages->shown().front().buttons, platform::MessageButtons::YesNo);
        EXPECT_EQ(doc().m_pGraph->edgeCount(), c.deleted ? 0u : 1u);
        EXPECT_EQ(doc().m_pGraph->vertexCount(), 2u);
        // Deletion takes the edge out of the graph only: the factory counts it after either
        // answer, and its id is still read above.
        EXPECT_EQ(doc().m_pSpace->edgeFactory.count(), 1u);
        EXPECT_EQ(doc().isModified(), c.deleted);
        EXPECT_EQ(graphView().findEdgeAt({200, 100}).edge == nullptr, c.deleted);
        EXPECT_EQ(view().m_pContextEdge == nullptr, c.deleted);
        // The line is gone from the screen after Yes only.
        QApplication::processEvents();
        EXPECT_EQ(view().ScreenImage().pixelColor(200, 100) == QColor(Qt::white), c.deleted);
    }
}

TEST_F(EditorTest, ALayoutErrorStillResizesAndRepaints)
{
    openHandMade("cycle.bx", kTextGraph);
    bx::Vertex* a = vertexAt({100, 100});
    bx::Vertex* b = vertexAt({300, 100});
    // With the file's own edge this closes a cycle, which the tree layout answers with an error.
    addEdge(b, a);
    // B moved without a repaint or a new scroll range, as a layout that fails half-way leaves it.
    graphView().setX(b, graphView().findVertexEntry(b).properties, 500);
    graphView().setY(b, graphView().findVertexEntry(b).properties, 300);
    QApplication::processEvents();
    const QSize before = view().TotalSize();
    // Still white although events were processed: the direct move asked for no repaint, so a later
    // change here comes from the command.
    ASSERT_EQ(view().ScreenImage().pixelColor(500, 300), QColor(Qt::white));
    messages->clear();
    ASSERT_TRUE(host().runCommand(ID_GRAPH_HIERARCHICAL_TREE_LAYOUT));
    ASSERT_EQ(errorTexts().size(), 1);
    EXPECT_FALSE(doc().isModified());
    EXPECT_GT(view().TotalSize().width(), before.width());
    EXPECT_GT(view().TotalSize().height(), before.height());
    QApplication::processEvents();
    EXPECT_NE(view().ScreenImage().pixelColor(500, 300), QColor(Qt::white));
    // B's old place must be cleared too, not just its new one drawn.
    EXPECT_EQ(view().ScreenImage().pixelColor(300, 100), QColor(Qt::white));
}

// A chain a -> b -> c -> d whose vertices and edges have Fading values, with a selected.
class FadingCommandTest : public CommandTest {
protected:
    void SetUp() override
    {
        CommandTest::SetUp();
        pushFinishedWizard([](CNewSpaceWiz& sheet) {
            sheet.m_vertexProperties = {prototype("Name")};
            sheet.m_vertexViewProperties = {prototype("X"), prototype("Y"), prototype("Selected"), prototype("Fading")};
            sheet.m_vertexRows.space = {{"\"a\""}, {"\"b\""}, {"\"c\""}, {"\"d\""}};
            // Pairs are zero-based indices into the vertex rows, so {0, 1} is a -> b.
            sheet.m_edgeEnds = {{0, 1}, {1, 2}, {2, 3}};
        });
        ASSERT_TRUE(host().fileNew());
        ASSERT_EQ(doc().m_pGraph->vertexCount(), 4u);
        const auto& sequence = graphView().getVertexSequence();
        app->m_bFadingEnabled = true;
        graphView().setFadingDepth(7);
        graphView().selectVertex(sequence.front(), false);
        // Must come last, since the fading values are computed here from the depth and the
        // selection set above.
        graphView().syncWithGraph();
    }
    std::vector<int> fadingValues()
    {
        std::vector<int> values;
        for (const auto& entry : graphView().getVertexSequence())
            values.push_back(entry.properties->get<bx::Fading>().value());
        return values;
    }
    void runOptions(int depth)
    {
        dialogs->push([depth](QDialog& shown) {
            auto& dialog = static_cast<COptionsDlg&>(shown);
            dialog.OnInitDialog();
            // The depth is addressed by its row position, so a row inserted before it in the
            // dialog would shift this index. The rows are used only after OnInitDialog, and the
            // value is set before OK applies it.
            dialog.m_wndPropList->setValue(dialog.m_rows[8], platform::oleaut::Variant::fromInt(depth));
            dialog.OnBnClickedOk();
            return dialog.result();
        });
        ASSERT_TRUE(host().runCommand(ID_GRAPH_OPTIONS));
    }
};

TEST_F(FadingCommandTest, OptionsRecomputeTheFadingOfANewDepth)
{
    const std::vector<int> atSeven = fadingValues();
    runOptions(1);
    EXPECT_EQ(graphView().getFadingDepth(), 1u);
    // Taken before the explicit synchronisation below, so it holds what Options alone computed.
    const std::vector<int> afterOptions = fadingValues();
    EXPECT_NE(afterOptions, atSeven);
    // What a synchronisation at the new depth gives.
    graphView().syncWithGraph();
    EXPECT_EQ(fadingValues(), afterOptions);
}

}  // namespace
