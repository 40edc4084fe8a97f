// The scroll position and range: another document is shown from its top-left corner, and a property
// edit, a flip, an appearance, a deleted or a new vertex give the range of the drawing they leave.
#include "tests/app/EditorFixture.h"

#include "bx/views/VertexViewFactory.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// Scrolls the view, acts on the document through host calls, menus, dialogs or a drop, then reads
// the scroll bars. Position checks start from a scrolled drawing and expect (0, 0) after a
// replacement; range checks look at the bars' maxima, in the last test against a range computed
// afresh. Answers for dialogs, menus and messages are queued before the action that uses them,
// because that action runs to its end within one call.
class ScrollTest : public CommandTest {
protected:
    // A drawing far larger than the window, saved under the name.
    QString bigGraph(const QString& name)
    {
        addVertex(100, 100);
        addVertex(2500, 2000);
        doc().setModifiedFlag();
        EXPECT_TRUE(saveAs(path(name)));
        return path(name);
    }
    QPoint scrollPosition()
    {
        return QPoint(view().horizontalScrollBar()->value(), view().verticalScrollBar()->value());
    }
    void dropFile(const QString& file)
    {
        // The events keep only a pointer to the data, so it has to outlive both sendEvent calls.
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame(), &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame(), &drop);
    }
};

TEST_F(ScrollTest, AnotherDocumentIsShownFromItsTopLeftCorner)
{
    const QString big = bigGraph("big.bx");
    const QString other = bigGraph("other.bxx");
    const struct {
        const char* name;
        std::function<bool()> replace;
    } cases[] = {
        {"New", [this] { return newDefault(); }},
        {"Open", [&] { return host().openDocumentFile(other); }},
        {"Import",
         [&] {
             // Queued first: the command asks for the file name while it runs.
             files->pushAnswer(other);
             return host().runCommand(ID_FILE_IMPORT);
         }},
        {"recent file", [this] { return host().openRecentFile(1); }},
        {"dropped file",
         [&] {
             dropFile(other);
             // Sending the event tells nothing about the outcome, so the document's path shows
             // whether the drop opened the file.
             return doc().pathName() == QFileInfo(other).absoluteFilePath();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case may have left, so that opening the big file raises no
        // question about saving.
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().openDocumentFile(big));
        paint();
        view().horizontalScrollBar()->setValue(900);
        view().verticalScrollBar()->setValue(700);
        // A scroll bar clamps its value to its range; unless 900 and 700 were really reached, the
        // (0, 0) expected below would prove nothing.
        ASSERT_EQ(scrollPosition(), QPoint(900, 700));
        ASSERT_TRUE(c.replace());
        paint();
        EXPECT_EQ(scrollPosition(), QPoint(0, 0));
    }
    EXPECT_TRUE(errorTexts().isEmpty());
}

TEST_F(ScrollTest, AVertexMovedFarAwayInItsPropertiesCanBeScrolledTo)
{
    openHandMade("far.bx", kTextGraph);
    const int before = view().horizontalScrollBar()->maximum();
    // X of the view-level values.
    dialogs->push(editValue(2, 0, platform::oleaut::Variant::fromInt(999999999)));
    popups->pushChoice(ID_VERTEX_PROPERTIES);
    rightClick({100, 100});
    ASSERT_TRUE(dialogs->exhausted());
    bx::Vertex* moved = nullptr;
    // The vertex is found by its new x, which also proves that the edited value reached the
    // drawing.
    for (const auto& entry : graphView().getVertexSequence())
        if (position(entry.vertex).x == 999999999)
            moved = entry.vertex;
    ASSERT_NE(moved, nullptr);
    EXPECT_LT(before, 1000);
    // A scroll bar's maximum is about the content's size less the visible part, so it may fall
    // short of the vertex by one window width: here it must exceed 999998999.
    EXPECT_GT(view().horizontalScrollBar()->maximum(), 999999999 - 1000);
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
    paint();
    EXPECT_EQ(vertexAt(position(moved)), moved);
}

// Each command that changes the drawing's extent leaves the range that the drawing now needs, with
// no resize of the window to bring it up to date.
TEST_F(CommandTest, CommandsThatChangeTheExtentRecomputeTheScrollRange)
{
    const auto moveTo = [this](bx::Vertex* vertex, int x, int y) {
        bx::ActualProperties* values = graphView().findVertexEntry(vertex).properties;
        graphView().setX(vertex, values, x);
        graphView().setY(vertex, values, y);
    };
    // Mirroring two shapes of equal size would leave the extent as it was; one shape of size 80
    // makes a flip change it.
    const auto bigSquare = [] {
        return bx::VertexViewFactory::instance()->getSquareDotView(true, bx::DotView::Red, bx::DotView::Blue,
                                                                   bx::DotView::E, bx::DotView::W, 80);
    };
    const struct {
        const char* name;
        std::function<void(bx::Vertex* a, bx::Vertex* b)> prepare;
        std::function<void(bx::Vertex* b)> run;
    } cases[] = {
        {"Flip Horizontal",  // the large A goes to the right-hand end
         [&](bx::Vertex* a, bx::Vertex* b) {
             graphView().setVertexView(a, bigSquare());
             moveTo(b, 1200, 100);
         },
         [&](bx::Vertex*) { ASSERT_TRUE(host().runCommand(ID_GRAPH_FLIP_HORIZONTAL)); }},
        {"Flip Vertical",  // the large A goes to the bottom
         [&](bx::Vertex* a, bx::Vertex* b) {
             graphView().setVertexView(a, bigSquare());
             moveTo(b, 300, 900);
         },
         [&](bx::Vertex*) { ASSERT_TRUE(host().runCommand(ID_GRAPH_FLIP_VERTICAL)); }},
        {"Vertex Appearance",  // a larger shape at the drawing's right-hand end
         [&](bx::Vertex*, bx::Vertex* b) { moveTo(b, 1200, 100); },
         [&](bx::Vertex* b) {
             // Stands in for the user: the new view is put straight into the dialog, which then
             // counts as accepted.
             dialogs->push([&](QDialog& shown) {
                 static_cast<CVertexAppearanceDlg&>(shown).m_pNewView = bigSquare();
                 return int(QDialog::Accepted);
             });
             popups->pushChoice(ID_VERTEX_APPEARANCE);
             rightClick(position(b));
         }},
        {"Delete Vertex",  // the only vertex beyond the window
         [&](bx::Vertex*, bx::Vertex* b) { moveTo(b, 900, 700); },
         [&](bx::Vertex* b) {
             messages->pushAnswer(platform::MessageAnswer::Yes);
             popups->pushChoice(ID_VERTEX_DELETE);
             rightClick(position(b));
         }},
        {"New Vertex",  // beyond the window's bottom right corner
         [](bx::Vertex*, bx::Vertex*) {},
         [&](bx::Vertex*) {
             popups->pushChoice(ID_GRAPH_NEW_VERTEX);
             // The viewport is measured when the case runs, and the point lies 8 pixels inside
             // both edges so that the click still hits it: 500 by 400 gives (492, 392).
             rightClick({view().viewport()->width() - 8, view().viewport()->height() - 8});
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        openHandMade("range.bx", kTextGraph);
        // Looked up anew in each case, since opening the file replaces the graph and its vertices.
        bx::Vertex* a = vertexAt({100, 100});
        bx::Vertex* b = vertexAt({300, 100});
        c.prepare(a, b);
        // Moving a vertex in the preparation is not what is tested, so the range is brought up to
        // date before the command.
        view().UpdateScrollSizes();
        // Scrolling to the end brings a vertex such as the one at x 1200 into view for the right
        // click.
        view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
        view().verticalScrollBar()->setValue(view().verticalScrollBar()->maximum());
        paint();
        const QSize before = view().TotalSize();
        c.run(b);
        ASSERT_TRUE(dialogs->exhausted());
        paint();
        // Size and maxima are taken before the explicit update below, which would otherwise hide a
        // range that the command left stale.
        const QSize after = view().TotalSize();
        const QPoint maxima(view().horizontalScrollBar()->maximum(), view().verticalScrollBar()->maximum());
        view().UpdateScrollSizes();
        // Without a real change of extent, a command that never touched the range would pass the
        // two comparisons that follow.
        EXPECT_NE(view().TotalSize(), before) << "the command changed the extent";
        EXPECT_EQ(after, view().TotalSize());
        EXPECT_EQ(maxima, QPoint(view().horizontalScrollBar()->maximum(), view().verticalScrollBar()->maximum()));
    }
    EXPECT_TRUE(errorTexts().isEmpty());
}

}  // namespace
