// Outlines on a printed page looked at closely: a page (printer or preview) is drawn through a
// painter whose transform may magnify it, as a PDF viewer or a high-resolution printer does.
#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/gdi/MfcDrawingTools.h"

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

}  // namespace
