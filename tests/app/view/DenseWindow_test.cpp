// The editor's window on screens of device pixel ratios 1, 2, 1.5 and 1.25: the screen image at the
// window's device pixels and made again when the window moves to another screen, partial repaints
// and rubber bands exact in device pixels, mouse and scrolling in logical pixels as before.
#include "tests/app/EditorFixture.h"

#include "platform/gdi/PixelScale.h"
#include "tests/support/TemporaryFolder.h"

#include <QScreen>
#include <QWindow>

#include <fstream>

namespace {

// Offscreen screens side by side, of ratios 1, 2, 1.5 and 1.25: set before the application starts.
const bool kScreensConfigured = [] {
    static const bxtest::TemporaryFolder folder{"bx-dense-screens"};
    const std::string file = folder.file("screens.json");
    std::ofstream(file) << R"({"screens": [
        {"name": "one", "x": 0, "y": 0, "width": 1200, "height": 900, "logicalDpi": 96, "dpr": 1},
        {"name": "two", "x": 1200, "y": 0, "width": 2400, "height": 1800, "logicalDpi": 96, "dpr": 2},
        {"name": "three", "x": 3600, "y": 0, "width": 1800, "height": 1350, "logicalDpi": 96, "dpr": 1.5},
        {"name": "four", "x": 5400, "y": 0, "width": 1500, "height": 1125, "logicalDpi": 96, "dpr": 1.25}]})";
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QByteArray::fromStdString(file));
    return true;
}();

class DenseWindowTest : public EditorTest {
protected:
    // Moves the window to the screen of that ratio and lets it settle.
    void showOn(double ratio)
    {
        frame().show();
        QApplication::processEvents();
        QScreen* target = nullptr;
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->devicePixelRatio() == ratio)
                target = screen;
        ASSERT_NE(target, nullptr) << "no screen of ratio " << ratio;
        frame().windowHandle()->setScreen(target);
        frame().move(target->geometry().topLeft() + QPoint(20, 20));
        QApplication::processEvents();
        ASSERT_EQ(view().viewport()->devicePixelRatioF(), ratio);
        paint();
    }
    // The screen image after a repaint of the whole window.
    QImage fullRepaint()
    {
        view().OnUpdate();
        paint();
        return view().ScreenImage().copy();
    }
    // The device pixel of a logical point of the viewport.
    QRgb devicePixel(QPoint logical)
    {
        const bx::platform::PixelScale scale(view().ScreenPixelRatio());
        return view().ScreenImage().pixel(int(scale.edge(logical.x())), int(scale.edge(logical.y())));
    }
};

TEST_F(DenseWindowTest, TheScreenImageIsMadeAgainAtTheRatioOfEachScreenTheWindowMovesTo)
{
    openHandMade("screens.bx", kTextGraph);
    for (const double ratio : {2.0, 1.5, 1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        showOn(ratio);
        EXPECT_EQ(view().ScreenPixelRatio(), ratio);
        const bx::platform::PixelScale scale(ratio);
        const QSize logical = view().viewport()->size();
        EXPECT_EQ(view().ScreenImage().size(),
                  QSize(int(scale.deviceLength(logical.width())), int(scale.deviceLength(logical.height()))));
        // Vertex A (100, 100) is drawn at its device place by the move's own repaint.
        EXPECT_NE(devicePixel(QPoint(100, 100)), qRgb(255, 255, 255));
        const QImage moved = view().ScreenImage().copy();
        EXPECT_EQ(moved, fullRepaint());
    }
}

TEST_F(DenseWindowTest, DragsAndSelectionsRepaintThePixelsOfAFullRepaint)
{
    openHandMade("drag.bx", kTextGraph);
    for (const double ratio : {1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        showOn(ratio);
        const struct {
            const char* name;
            std::function<void()> edit;
        } edits[] = {
            {"a drag of A",
             [&] {
                 drag({100, 100}, {133, 121});
             }},
            {"A dragged back",
             [&] {
                 drag({133, 121}, {100, 100});
             }},
            {"B selected",
             [&] {
                 press({300, 100});
                 release({300, 100});
             }},
            {"a click on empty space",
             [&] {
                 press({217, 311});
                 release({217, 311});
             }},
        };
        for (const auto& e : edits) {
            SCOPED_TRACE(e.name);
            e.edit();
            QApplication::processEvents();
            const QImage partial = view().ScreenImage().copy();
            EXPECT_EQ(partial, fullRepaint());
        }
    }
}

TEST_F(DenseWindowTest, ARubberBandAtOneAndAHalfLeavesTheImageAsItWas)
{
    openHandMade("band.bx", kTextGraph);
    showOn(1.5);
    const QImage before = view().ScreenImage().copy();
    press({150, 200});
    for (const bx::Point p : {bx::Point(211, 263), bx::Point(177, 230), bx::Point(263, 331), bx::Point(151, 201)}) {
        move(p);
        EXPECT_NE(view().ScreenImage(), before);
    }
    release({151, 201});
    QApplication::processEvents();
    EXPECT_EQ(view().ScreenImage(), before);
}

TEST_F(DenseWindowTest, HitTestsNewVerticesAndTheScrollRangeStayInLogicalPixels)
{
    openHandMade("logical.bx", kTextGraph);
    const struct {
        double ratio;
        bx::Point newVertex;
    } cases[] = {{2.0, {210, 250}}, {1.5, {517, 389}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        showOn(1.0);
        const QSize total = view().TotalSize();
        const int horizontal = view().horizontalScrollBar()->maximum();
        const int vertical = view().verticalScrollBar()->maximum();
        showOn(c.ratio);
        view().UpdateScrollSizes();
        EXPECT_EQ(view().TotalSize(), total);
        EXPECT_EQ(view().horizontalScrollBar()->maximum(), horizontal);
        EXPECT_EQ(view().verticalScrollBar()->maximum(), vertical);
        press({103, 98});
        release({103, 98});
        EXPECT_TRUE(selected({100, 100}));
        popups->pushChoice(ID_GRAPH_NEW_VERTEX);
        rightClick(c.newVertex);
        bx::Vertex* made = vertexAt(c.newVertex);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(position(made), c.newVertex);
        paint();
        EXPECT_NE(devicePixel(QPoint(c.newVertex.x, c.newVertex.y)), qRgb(255, 255, 255));
    }
}

// Scrolled so that the window's first device row and column belong to the logical pixels before
// the first whole one, the window is still painted to its edge (in the background's colour here,
// where the new screen image of a resize is white).
TEST_F(DenseWindowTest, AScrolledWindowIsPaintedToItsFirstDevicePixel)
{
    openHandMade("coloured.bx", kTextGraph);
    graphView().getDrawingTools().setBackgroundColor({200, 220, 255});
    addVertex(150, 500);  // beyond the window's bottom
    const QSize size(300, 220);
    frame().resize(size);
    view().UpdateScrollSizes();
    for (const double ratio : {1.5, 1.25, 2.0}) {
        for (const QPoint scroll : {QPoint(1, 1), QPoint(3, 2), QPoint(2, 3)}) {
            SCOPED_TRACE(testing::Message() << ratio << ", scrolled " << scroll.x() << "," << scroll.y());
            showOn(ratio);
            view().horizontalScrollBar()->setValue(scroll.x());
            view().verticalScrollBar()->setValue(scroll.y());
            ASSERT_EQ(view().horizontalScrollBar()->value(), scroll.x());
            ASSERT_EQ(view().verticalScrollBar()->value(), scroll.y());
            frame().resize(size + QSize(1, 0));
            paint();
            frame().resize(size);
            paint();
            const QImage& image = view().ScreenImage();
            int white = 0;
            for (int x = 0; x < image.width(); ++x)
                white += image.pixel(x, 0) == qRgb(255, 255, 255);
            for (int y = 0; y < image.height(); ++y)
                white += image.pixel(0, y) == qRgb(255, 255, 255);
            EXPECT_EQ(white, 0);
        }
    }
}

}  // namespace
