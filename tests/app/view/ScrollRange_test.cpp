// The scroll position and range: another document is shown from its top-left corner, and a property
// edit that moves a vertex gives the range to reach it.
#include "tests/app/EditorFixture.h"

#include <gtest/gtest.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace {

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
             files->pushAnswer(other);
             return host().runCommand(ID_FILE_IMPORT);
         }},
        {"recent file", [this] { return host().openRecentFile(1); }},
        {"dropped file",
         [&] {
             dropFile(other);
             return doc().pathName() == QFileInfo(other).absoluteFilePath();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        doc().setModifiedFlag(false);
        ASSERT_TRUE(host().openDocumentFile(big));
        paint();
        view().horizontalScrollBar()->setValue(900);
        view().verticalScrollBar()->setValue(700);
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
    for (const auto& entry : graphView().getVertexSequence())
        if (position(entry.vertex).x == 999999999)
            moved = entry.vertex;
    ASSERT_NE(moved, nullptr);
    EXPECT_LT(before, 1000);
    EXPECT_GT(view().horizontalScrollBar()->maximum(), 999999999 - 1000);
    view().horizontalScrollBar()->setValue(view().horizontalScrollBar()->maximum());
    paint();
    EXPECT_EQ(vertexAt(position(moved)), moved);
}

}  // namespace
