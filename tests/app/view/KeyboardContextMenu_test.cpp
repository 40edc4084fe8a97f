// The context menus asked for from the keyboard (the Menu key's context-menu event, Shift+F10):
// the selected element's menu at its drawn position, else the graph's at the mouse or at the top-left
// corner of the visible area.
#include "tests/app/EditorFixture.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QTest>
#include <QWindow>

namespace {

class KeyboardMenuTest : public EditorTest {
protected:
    // What the window system sends for the Menu key: a keyboard event at the middle of the window.
    void menuKey()
    {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, view().rect().center(),
                                view().mapToGlobal(view().rect().center()));
        QApplication::sendEvent(&view(), &event);
    }
    void shiftF10()
    {
        QKeyEvent event(QEvent::KeyPress, Qt::Key_F10, Qt::ShiftModifier);
        QApplication::sendEvent(&view(), &event);
    }
    QPoint screenOf(bx::Point logical) { return view().viewport()->mapToGlobal(toViewport(logical)); }
    // The left button through the window system, as the pointer gives it: the application then
    // knows which buttons are held.
    QWindow* window() { return frame().windowHandle(); }
    QPoint inWindow(bx::Point logical) { return window()->mapFromGlobal(screenOf(logical)); }
    void systemPress(bx::Point p) { QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, inWindow(p)); }
    void systemMove(bx::Point p) { QTest::mouseMove(window(), inWindow(p)); }
    void systemRelease(bx::Point p) { QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, inWindow(p)); }
    void click(bx::Point p)
    {
        press(p);
        release(p);
    }
    void pointerAt(bx::Point logical)
    {
        QCursor::setPos(screenOf(logical));
        QApplication::processEvents();
    }
    void pointerOutside()
    {
        QCursor::setPos(view().viewport()->mapToGlobal(QPoint(-20, -20)));
        QApplication::processEvents();
    }
    // A scrolled view: a far vertex makes the range, the scroll bars stand at (x, y).
    void scrolled(int x = 150, int y = 120)
    {
        addVertex(2000, 1500);
        view().UpdateScrollSizes();
        view().horizontalScrollBar()->setValue(x);
        view().verticalScrollBar()->setValue(y);
        ASSERT_EQ(view().horizontalScrollBar()->value(), x);
        ASSERT_EQ(view().verticalScrollBar()->value(), y);
        paint();
    }
    // The next case starts from a fresh default document.
    void nextCase()
    {
        doc().setModifiedFlag(false);
        ASSERT_TRUE(newDefault());
    }
    const platform::ScriptedPopupMenu::Shown& lastMenu()
    {
        EXPECT_FALSE(popups->shown().empty());
        return popups->shown().back();
    }
};

TEST_F(KeyboardMenuTest, TheSelectedElementsMenuAtItsDrawnPosition)
{
    const struct {
        const char* name;
        bool scroll;
        bx::Point clickAt;  // selects the element
        bx::Point drawnAt;  // its drawn position
        const char* menu;
        int command;  // deletes it
    } cases[] = {
        {"vertex", false, {300, 100}, {300, 100}, "id316", ID_VERTEX_DELETE},
        {"edge", false, {200, 100}, {200, 100}, "id317", ID_EDGE_DELETE},
        {"vertex, scrolled", true, {300, 100}, {300, 100}, "id316", ID_VERTEX_DELETE},
        {"edge, scrolled", true, {200, 100}, {200, 100}, "id317", ID_EDGE_DELETE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHandMade("select.bx", kTextGraph);
        if (c.scroll)
            scrolled(150, 50);
        click(c.clickAt);
        // The mouse over the other vertex does not matter: the selection does.
        pointerAt({100, 100});
        const std::size_t vertices = doc().m_pGraph->vertexCount();
        popups->pushChoice(c.command);
        messages->pushAnswer(platform::MessageAnswer::Yes);
        const std::size_t shown = popups->shown().size();
        menuKey();
        ASSERT_EQ(popups->shown().size(), shown + 1);
        EXPECT_EQ(lastMenu().objectName, QString::fromLatin1(c.menu));
        EXPECT_EQ(lastMenu().screenPoint, screenOf(c.drawnAt));
        EXPECT_EQ(graphView().contextPoint, c.drawnAt);
        ASSERT_TRUE(messages->exhausted());
        // The selected element was the context element: it is gone, the other vertex stays.
        EXPECT_NE(vertexAt({100, 100}), nullptr);
        if (c.command == ID_EDGE_DELETE) {
            EXPECT_EQ(doc().m_pGraph->edgeCount(), 0u);
            EXPECT_EQ(doc().m_pGraph->vertexCount(), vertices);
        } else {
            EXPECT_EQ(doc().m_pGraph->vertexCount(), vertices - 1);
            EXPECT_EQ(vertexAt(c.drawnAt), nullptr);
        }
        nextCase();
    }
}

TEST_F(KeyboardMenuTest, AVertexScrolledOutOfSightGetsItsMenuAtTheNearestVisiblePoint)
{
    openHandMade("far.bx", kTextGraph);
    click({100, 100});
    scrolled();
    menuKey();
    EXPECT_EQ(lastMenu().objectName, QStringLiteral("id316"));
    EXPECT_EQ(lastMenu().screenPoint, view().viewport()->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(view().m_pContextVertex, vertexAt({100, 100}));
}

TEST_F(KeyboardMenuTest, OtherwiseTheGraphsMenuAndNewVertexAtItsPoint)
{
    const struct {
        const char* name;
        bool scroll;
        bool selectBoth;  // two selected vertices: no single element
        bool pointerInside;
        bx::Point expected;  // where the menu opens and the vertex goes
    } cases[] = {
        {"nothing selected, mouse inside", false, false, true, {250, 300}},
        {"two selected, mouse inside", false, true, true, {250, 300}},
        {"mouse outside", false, false, false, {0, 0}},
        {"scrolled, mouse inside", true, false, true, {400, 350}},
        {"scrolled, mouse outside", true, false, false, {150, 120}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openHandMade("graph.bx", kTextGraph);
        if (c.scroll)
            scrolled();
        if (c.selectBoth)
            graphView().selectAllVertices();
        if (c.pointerInside)
            pointerAt(c.expected);
        else
            pointerOutside();
        const std::size_t vertices = doc().m_pGraph->vertexCount();
        popups->pushChoice(ID_GRAPH_NEW_VERTEX);
        const std::size_t shown = popups->shown().size();
        menuKey();
        ASSERT_EQ(popups->shown().size(), shown + 1);
        EXPECT_EQ(lastMenu().objectName, QStringLiteral("id318"));
        EXPECT_EQ(lastMenu().screenPoint, screenOf(c.expected));
        EXPECT_EQ(view().m_pContextEdge, nullptr);
        ASSERT_EQ(doc().m_pGraph->vertexCount(), vertices + 1);
        ASSERT_NE(view().m_pContextVertex, nullptr);
        EXPECT_EQ(position(view().m_pContextVertex), c.expected);
        nextCase();
    }
}

TEST_F(KeyboardMenuTest, TheGraphsMenuIsGreyedAsForTheMouse)
{
    pointerAt({200, 200});
    shiftF10();
    const auto& empty = lastMenu();
    ASSERT_EQ(empty.objectName, QStringLiteral("id318"));
    EXPECT_FALSE(empty.enabled.at(ID_GRAPH_RADIAL_LAYOUT));
    EXPECT_FALSE(empty.enabled.at(ID_GRAPH_ROTATE_RIGHT));
    EXPECT_TRUE(empty.enabled.at(ID_GRAPH_NEW_VERTEX));
    addVertex(100, 100);
    shiftF10();
    EXPECT_TRUE(lastMenu().enabled.at(ID_GRAPH_RADIAL_LAYOUT));
    EXPECT_FALSE(lastMenu().enabled.at(ID_GRAPH_ROTATE_RIGHT));
}

TEST_F(KeyboardMenuTest, ShiftF10OpensTheMenuAndANewEdgeIsDrawnFromIt)
{
    openHandMade("edge.bxx", kXmlGraph);
    click({300, 100});
    popups->pushChoice(ID_VERTEX_NEW_OUTCOMING_EDGE);
    shiftF10();
    ASSERT_EQ(popups->shown().size(), 1u);
    EXPECT_EQ(lastMenu().objectName, QStringLiteral("id316"));
    EXPECT_TRUE(graphView().isNewEdgeMode());
    // While the new edge is drawn no menu opens.
    shiftF10();
    menuKey();
    EXPECT_EQ(popups->shown().size(), 1u);
    move({100, 100}, Qt::NoButton);
    click({100, 100});
    EXPECT_FALSE(graphView().isNewEdgeMode());
    ASSERT_EQ(doc().m_pGraph->edgeCount(), 2u);
}

// While a button is held the keys open no menu: the menu would take the release, and the drag
// would stop half way. The drag ends whole, and then the keys open the menu.
TEST_F(KeyboardMenuTest, NoMenuWhileAButtonIsHeldAndTheDragEndsWhole)
{
    openHandMade("drag.bx", kTextGraph);
    ASSERT_NE(window(), nullptr);
    bx::Vertex* a = vertexAt({100, 100});
    ASSERT_NE(a, nullptr);
    systemPress({100, 100});
    ASSERT_EQ(QApplication::mouseButtons(), Qt::LeftButton);
    systemMove({150, 130});
    menuKey();
    shiftF10();
    EXPECT_TRUE(popups->shown().empty());
    systemMove({200, 160});
    systemRelease({200, 160});
    ASSERT_EQ(QApplication::mouseButtons(), Qt::NoButton);
    EXPECT_EQ(position(a), bx::Point(200, 160));
    EXPECT_EQ(vertexAt({200, 160}), a);
    EXPECT_TRUE(doc().isModified());
    systemMove({250, 250});  // the pointer moves on: the vertex stays
    EXPECT_EQ(position(a), bx::Point(200, 160));

    popups->pushChoice(0);
    menuKey();
    ASSERT_EQ(popups->shown().size(), 1u);
    EXPECT_EQ(lastMenu().objectName, QStringLiteral("id316"));  // the dragged vertex is the selection
}

TEST_F(KeyboardMenuTest, TheMousesContextMenuEventOpensNothing)
{
    openHandMade("mouse.bx", kTextGraph);
    // The right button's release opens the mouse's menu; the event that follows it does not.
    QContextMenuEvent event(QContextMenuEvent::Mouse, toViewport({100, 100}), screenOf({100, 100}));
    QApplication::sendEvent(view().viewport(), &event);
    QApplication::sendEvent(&view(), &event);
    EXPECT_TRUE(popups->shown().empty());
    rightClick({100, 100});
    EXPECT_EQ(popups->shown().size(), 1u);
}

}  // namespace
