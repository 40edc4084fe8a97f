// The view's paint: its error box, the document's lock around it and around a context menu's
// command, the fading depth it hands to the graph view, rubber lines on a scrolled view, and the
// handles of a selection made in a properties dialog.
#include "tests/app/EditorFixture.h"

#include "bx/views/SquareDotView.h"
#include "tests/support/LockProbe.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

namespace {

// A square dot that calls a hook before it draws.
class ProbeVertexView : public bx::SquareDotView {
public:
    ProbeVertexView() : SquareDotView(true, Gray, Gray, E, W, 9) {}
    void draw(bx::Vertex* vertex, bx::ViewContext* view, bx::ActualProperties* viewValues, bx::Point position) override
    {
        if (onDraw)
            onDraw();
        SquareDotView::draw(vertex, view, viewValues, position);
    }
    std::function<void()> onDraw;
};

using bx::test::heldForAnotherThread;

class ViewPaintTest : public CommandTest {
protected:
    void TearDown() override
    {
        CommandTest::TearDown();
        app.reset();  // the document lets go of the probe before it goes
    }
    // Vertex A of the hand-made file is drawn by the probe from now on.
    ProbeVertexView& probeVertexA()
    {
        m_probe.addRef();
        graphView().setVertexView(vertexA(), &m_probe);
        return m_probe;
    }
    ProbeVertexView m_probe;
};

TEST_F(ViewPaintTest, APaintErrorIsShownAfterThePaintOnceUntilTheDocumentChanges)
{
    const struct {
        const char* name;
        std::function<void()> fail;
        QString text;
    } cases[] = {
        {"an error with a text", [] { throw std::runtime_error("no view for you"); },
         QStringLiteral("Error in CBxEditView::OnDraw() :\nno view for you")},
        {"any other", [] { throw 42; }, QStringLiteral("Unknown exception in CBxEditView::OnDraw()")},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        messages->clear();
        for (int replaced = 1; replaced <= 2; ++replaced) {
            openHandMade(QStringLiteral("paint%1.bx").arg(++file), kTextGraph);
            probeVertexA().onDraw = c.fail;
            view().OnUpdate();
            view().viewport()->repaint();
            EXPECT_EQ(messages->shown().size(), std::size_t(replaced - 1)) << "no box inside the paint";
            QApplication::processEvents();
            ASSERT_EQ(messages->shown().size(), std::size_t(replaced));
            const platform::MessageRequest& box = messages->shown().back();
            EXPECT_EQ(box.text, c.text);
            EXPECT_EQ(box.caption, QStringLiteral("BxEdit"));
            EXPECT_EQ(box.buttons, platform::MessageButtons::Ok);
            EXPECT_EQ(box.owner, &view());
            // The same error again on later paints of this document: no new box.
            for (int i = 0; i < 2; ++i) {
                view().OnUpdate();
                paint();
            }
            EXPECT_EQ(messages->shown().size(), std::size_t(replaced));
        }
    }
}

TEST_F(ViewPaintTest, ThePaintAndAContextMenusCommandHoldTheDocumentsMutex)
{
    openHandMade("lock.bx", kTextGraph);
    int draws = 0;
    bool heldWhileDrawing = true;
    probeVertexA().onDraw = [&] {
        ++draws;
        heldWhileDrawing = heldWhileDrawing && heldForAnotherThread(doc().m_mutex);
    };
    view().OnUpdate();
    paint();
    EXPECT_GT(draws, 0);
    EXPECT_TRUE(heldWhileDrawing);

    const struct {
        const char* name;
        int command;
        bx::Point at;
    } cases[] = {
        {"vertex properties", ID_VERTEX_PROPERTIES, {100, 100}},
        {"edge properties", ID_EDGE_PROPERTIES, {200, 100}},
        {"graph properties", ID_GRAPH_PROPERTIES, {200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        bool ran = false;
        dialogs->push([&](QDialog&) {
            ran = true;
            EXPECT_TRUE(heldForAnotherThread(doc().m_mutex));
            return int(QDialog::Rejected);
        });
        popups->pushChoice(c.command);
        rightClick(c.at);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(heldForAnotherThread(doc().m_mutex)) << "free again after the menu";
    }
}

TEST_F(ViewPaintTest, ADepthOfFieldOfMinusOneIsTheOffValue)
{
    openHandMade("depth.bx", kTextGraph);
    app->m_bFadingEnabled = true;
    const struct {
        const char* name;
        std::function<void()> hand;  // gives the application's depth to the graph view
    } cases[] = {
        {"paint",
         [this] {
             view().OnUpdate();
             paint();
         }},
        {"Options",
         [this] {
             graphView().setFadingDepth(3);
             dialogs->push([](QDialog& shown) {
                 auto& dialog = static_cast<COptionsDlg&>(shown);
                 dialog.OnInitDialog();
                 dialog.OnBnClickedOk();
                 return dialog.result();
             });
             ASSERT_TRUE(host().runCommand(ID_GRAPH_OPTIONS));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const int depth : {5, -1}) {
            app->m_nDepthOfField = depth;
            c.hand();
            EXPECT_EQ(app->m_nDepthOfField, depth);
            EXPECT_EQ(graphView().getFadingDepth(), depth < 0 ? bx::GraphView::fadingOff : std::uint64_t(depth));
        }
    }
}

TEST_F(EditorTest, ANewEdgesFirstRubberLineIsDrawnAtTheScrolledPlace)
{
    openHandMade("rubber.bx", kTextGraph);
    frame().resize(260, 260);
    QApplication::processEvents();
    view().UpdateScrollSizes();
    paint();
    popups->pushChoice(ID_VERTEX_NEW_OUTCOMING_EDGE);
    rightClick({100, 100});
    ASSERT_TRUE(graphView().isNewEdgeMode());
    // Scrolled, and not yet painted again.
    view().horizontalScrollBar()->setValue(40);
    ASSERT_EQ(view().horizontalScrollBar()->value(), 40);
    move({100, 200}, Qt::NoButton);
    // The line from A (100, 100) down to (100, 200) is 40 pixels left of its unscrolled place.
    const QImage& screen = view().ScreenImage();
    EXPECT_NE(screen.pixelColor(60, 170), QColor(Qt::white));
    EXPECT_EQ(screen.pixelColor(100, 170), QColor(Qt::white));
}

// With fading off a click repaints only the selection's areas: a vertex or an edge selected in its
// properties dialog loses its handles on the screen when the next click, band or drag clears it.
TEST_F(CommandTest, ASelectionMadeInADialogLeavesNoHandlesBehindWhenCleared)
{
    const struct {
        const char* name;
        int command;
        bx::Point at;
        int row;  // the view-level Selected row
    } elements[] = {
        {"vertex", ID_VERTEX_PROPERTIES, {100, 100}, 2},
        {"edge", ID_EDGE_PROPERTIES, {200, 100}, 1},
    };
    const struct {
        const char* name;
        std::function<void()> run;
        std::size_t selectedAfter;  // B is selected by a click or drag on it
    } clears[] = {
        {"click on empty space",
         [this] {
             press({450, 300});
             release({450, 300});
         },
         0},
        {"click on the other vertex",
         [this] {
             press({300, 100});
             release({300, 100});
         },
         1},
        {"drag of the other vertex", [this] { drag({300, 100}, {330, 160}); }, 1},
    };
    int file = 0;
    for (const auto& element : elements) {
        for (const auto& clear : clears) {
            SCOPED_TRACE(testing::Message() << element.name << ", " << clear.name);
            doc().setModifiedFlag(false);
            openHandMade(QStringLiteral("handles%1.bx").arg(++file), kTextGraph);
            app->m_bFadingEnabled = false;
            view().OnUpdate();
            paint();
            const QImage unselected = view().ScreenImage().copy();
            dialogs->push(editValue(2, element.row, platform::oleaut::Variant::fromBool(true)));
            popups->pushChoice(element.command);
            rightClick(element.at);
            ASSERT_TRUE(dialogs->exhausted());
            paint();
            ASSERT_NE(view().ScreenImage(), unselected) << "the handles are drawn";
            bx::Vertex* a = vertexA();
            clear.run();
            paint();
            std::size_t selectedVertices = 0;
            for (const auto& entry : graphView().getVertexSequence())
                selectedVertices += graphView().isVertexSelected(entry.vertex, entry.properties);
            for (const auto& entry : graphView().getEdgeEntries())
                EXPECT_FALSE(graphView().isEdgeSelected(entry.edge, entry.properties));
            EXPECT_FALSE(graphView().isVertexSelected(a, graphView().findVertexEntry(a).properties));
            EXPECT_EQ(selectedVertices, clear.selectedAfter);
            const QImage shown = view().ScreenImage().copy();
            view().OnUpdate();
            paint();
            int different = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    different += shown.pixel(x, y) != view().ScreenImage().pixel(x, y);
            EXPECT_EQ(different, 0);
        }
    }
}

// An area as wide as the int range (what an element without a view reaches) repaints the whole
// window, scrolled or not, instead of wrapping around to nothing.
TEST_F(CommandTest, AnAreaAcrossTheWholeRangeRepaintsTheWindow)
{
    const bx::Rect everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
    const struct {
        const char* name;
        int scroll;
    } cases[] = {{"unscrolled", 0}, {"scrolled", 40}};
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        openHandMade(QStringLiteral("everywhere%1.bx").arg(++file), kTextGraph);
        view().resize(120, 120);
        view().UpdateScrollSizes();
        view().horizontalScrollBar()->setValue(c.scroll);
        view().verticalScrollBar()->setValue(c.scroll);
        view().OnUpdate();
        paint();
        const QImage before = view().ScreenImage().copy();
        // Moved without telling the window: only a repaint of the area shows it.
        bx::Vertex* a = vertexA();
        bx::ActualProperties* values = graphView().findVertexEntry(a).properties;
        graphView().setX(a, values, graphView().getX(a, values) + 7);
        view().redrawArea(everywhere);
        paint();
        const QImage shown = view().ScreenImage().copy();
        EXPECT_NE(shown, before);
        view().OnUpdate();
        paint();
        EXPECT_EQ(shown, view().ScreenImage());
    }
}

}  // namespace
