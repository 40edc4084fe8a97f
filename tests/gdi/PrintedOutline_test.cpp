// Outlines on a printed page looked at closely: a page (printer or preview) is drawn through a
// painter whose transform may magnify it, as a PDF viewer or a high-resolution printer does.
#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "bx/views/DiamondDotView.h"
#include "bx/views/ViewContext.h"
#include "tests/support/ViewTestModel.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using bx::MfcDrawingTools;
using bx::Point;
using bx::Size;

constexpr int magnification = 12;  // a 96-dpi page seen at about 1200 dpi

// A page of 40 x 40 units drawn 12 times larger.
class MagnifiedPage {
public:
    MagnifiedPage() : image_(40 * magnification, 40 * magnification, QImage::Format_RGB32)
    {
        image_.fill(Qt::white);
        painter_.begin(&image_);
        painter_.scale(magnification, magnification);
        context_ = bx::platform::makePainterContext(painter_, true, false);
    }
    bx::platform::DeviceContext& context() { return *context_; }
    // The pixel at a point in page units, after the drawing.
    QRgb at(double x, double y)
    {
        if (painter_.isActive())
            painter_.end();
        return image_.pixel(int(x * magnification), int(y * magnification));
    }

private:
    QImage image_;
    QPainter painter_;
    std::unique_ptr<bx::platform::DeviceContext> context_;
};

// A diamond's outline is one closed line: just outside each of its four corners, within a third
// of the pen's width, lies the pen's colour (sides drawn apart, each with its own flat ends, leave
// a notch there).
TEST(PrintedOutline, DiamondCornersJoinAtEveryPenWidth)
{
    gditest::ensureGuiApplication();
    for (const int width : {1, 3}) {
        SCOPED_TRACE(width);
        MagnifiedPage page;
        MfcDrawingTools tools;
        tools.init(&page.context(), Size(0, 0));
        tools.penWidth = width;
        tools.setPenColor({0, 0, 0});
        tools.drawDiamond(Point(20, 20), Size(10, 10));
        const double d = width / 3.0;
        const struct {
            double x, y;
        } corners[] = {{10 - d, 20}, {20, 10 - d}, {30 + d, 20}, {20, 30 + d}};
        for (const auto& c : corners)
            EXPECT_EQ(page.at(c.x, c.y), qRgb(0, 0, 0)) << c.x << ", " << c.y;
        // Inside, the diamond is not filled.
        EXPECT_EQ(page.at(20, 20), qRgb(255, 255, 255));
    }
}

// The graph view of a printed page for one vertex at a fixed place: the drawing's scale and the
// tools bound to the page.
class PageContext : public bx::ViewContext {
public:
    PageContext(bx::DrawingTools& tools, float scale, bx::Point at) : tools_(tools), scale_(scale), at_(at) {}
    bx::DrawingTools& getDrawingTools() override { return tools_; }
    float horizontalScale() const override { return scale_; }
    float verticalScale() const override { return scale_; }
    bx::Graph* shownGraph() const override { return nullptr; }
    int getX(bx::Vertex*, bx::ActualProperties*) override { return at_.x; }
    int getY(bx::Vertex*, bx::ActualProperties*) override { return at_.y; }
    bx::VertexView* getVertexView(bx::Vertex*) override { return nullptr; }
    bx::ActualProperties* getVertexProperties(bx::Vertex*) override { return nullptr; }

private:
    bx::DrawingTools& tools_;
    float scale_;
    bx::Point at_;
};

// How many pixels of a row between two columns have the colour.
int runOf(const QImage& image, int y, int from, int to, QRgb colour)
{
    int count = 0;
    for (int x = from; x < to; ++x)
        count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// On the screen a diamond's side is its dark two-unit outline with the one-pixel light and middle
// outlines beside and over it; every row across the side shows as much dark as light or middle.
// Drawn at a printer's scale it keeps that look: the thin outlines do not bury the dark one.
TEST(PrintedOutline, ScaledDiamondKeepsTheDarkOutlinesWeight)
{
    gditest::ensureGuiApplication();
    const QRgb dark = qRgb(24, 128, 12), light = qRgb(128, 224, 72), middle = qRgb(86, 196, 36);
    for (const float scale : {1.0f, 12.5f}) {
        SCOPED_TRACE(scale);
        const int side = int(40 * scale);
        gditest::Screen page(side, side);
        MfcDrawingTools tools;
        tools.init(page.context.get(), Size(0, 0));
        PageContext context(tools, scale, Point(20, 20));
        const bx::FormalProperties schema;
        const auto vertex = bx::test::makeVertex(1, schema);
        bx::DiamondDotView view(false, bx::DotView::Green, bx::DotView::Green, bx::DotView::NE, bx::DotView::E, 9);
        view.draw(vertex.get(), &context, nullptr, Point(0, 0));
        page.context->finish();
        // Rows across the upper left side, away from its corners.
        const int centre = int(20 * scale), diagonal = int(int(9 * scale) * 1.414213562373);
        for (const int y : {centre - diagonal / 3, centre - diagonal / 2, centre - diagonal * 2 / 3}) {
            const int darkRun = runOf(page.image, y, 0, centre, dark);
            EXPECT_GE(darkRun, runOf(page.image, y, 0, centre, light)) << "row " << y;
            EXPECT_GE(darkRun, runOf(page.image, y, 0, centre, middle)) << "row " << y;
        }
    }
}

}  // namespace
