/*
 * Runs the real drawing tools against small in-memory images and judges them by the resulting
 * pixels. A test binds the tools to a screen context with init(), sets colours and modes, draws,
 * and reads pixels back through the screen, which finishes the context first. The memory buffer
 * adds a second target: it must be enabled before the first binding, is made by the first screen
 * binding, and reaches the screen only through an explicit copy. Further tests cover pens,
 * bitmaps, the missing-icon placeholder and text measuring, including use before any binding.
 */
#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/Icon.h"
#include "bx/drawing/gdi/MfcBitmap.h"
#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "platform/gdi/OffscreenBuffer.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using bx::MfcDrawingTools;
using bx::Point;
using bx::Rect;
using bx::RgbColor;
using bx::Size;
using gditest::Screen;

class MfcDrawingToolsTest : public ::testing::Test {
protected:
    // Text needs a running application object. This runs before each test, but the object is made
    // only once.
    void SetUp() override { gditest::ensureGuiApplication(); }
};

// The percentage and the factor are separate fields, and setting one does not update the other.
// Tests go through this helper to keep them in step: 50 goes with 0.5.
void setFading(MfcDrawingTools& tools, int fading)
{
    tools.fading = fading;
    tools.fadingFactor = fading / 100.0;
}

// The change toward the background is cut toward zero, not the result. From 0 to 255 at 50 percent
// the change is 127.5, so the result is 127. From 50 to 0 at 25 percent it is -12.5, cut to -12,
// so the result is 38 and not 37. At 100 percent only the background is left.
TEST_F(MfcDrawingToolsTest, FadesEveryColourTowardTheBackground)
{
    struct Case {
        RgbColor colour, background;
        int fading;
        RgbColor expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {255, 255, 255}, 50, {127, 127, 127}}, {{0, 0, 0}, {255, 255, 255}, 0, {0, 0, 0}},
        {{200, 100, 50}, {0, 0, 0}, 25, {150, 75, 38}},    {{10, 20, 30}, {10, 20, 30}, 70, {10, 20, 30}},
        {{0, 255, 0}, {255, 0, 255}, 100, {255, 0, 255}},  {{0, 0, 0}, {255, 255, 255}, 99, {252, 252, 252}},
    };
    for (const Case& c : cases) {
        MfcDrawingTools tools;
        tools.setBackgroundColor(c.background);
        tools.setPenColor(c.colour);
        tools.setFillColor(c.colour);
        setFading(tools, c.fading);
        EXPECT_EQ(tools.getFadedPenColor(), c.expected) << c.fading;
        EXPECT_EQ(tools.getFadedFillColor(), c.expected) << c.fading;
        // Fading is applied when a colour is used. If it were stored back, each further use would
        // fade it again.
        EXPECT_EQ(tools.getPenColor(), c.colour);  // the stored colour stays unfaded
    }
}

TEST_F(MfcDrawingToolsTest, LinesFillsAndTextAreDrawnInTheFadedColours)
{
    Screen screen(60, 40);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(60, 40));
    tools.setBackgroundColor({255, 255, 255});
    tools.setPenColor({0, 0, 0});
    tools.setFillColor({0, 0, 255});
    setFading(tools, 50);
    tools.drawLine({0, 0}, {10, 0});
    tools.fillRectangle({0, 5, 4, 9});
    tools.drawText(u"HHH", "Tahoma", 120, {10, 10, 60, 40});
    EXPECT_EQ(screen.pixel(3, 0), qRgb(127, 127, 127));
    // Blue already matches the white background at 255, so only red and green move to 127.
    EXPECT_EQ(screen.pixel(1, 6), qRgb(127, 127, 255));
    // Smoothed letter edges have other shades, so one pixel of the exact faded colour is enough.
    // The loop may read the image directly because pixel() above has finished the context and
    // nothing was drawn since.
    bool sawFadedText = false;
    for (int y = 10; y < 40; ++y)
        for (int x = 10; x < 60; ++x)
            sawFadedText = sawFadedText || screen.image.pixel(x, y) == qRgb(127, 127, 127);
    EXPECT_TRUE(sawFadedText);
}

TEST_F(MfcDrawingToolsTest, ANullContextIsRefusedAndChangesNothing)
{
    MfcDrawingTools tools;
    try {
        tools.init(nullptr, Size(800, 600));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "MfcDrawingTools::init error: incorrect device context");
    }
    EXPECT_FALSE(tools.initialized);
    // A failed binding does not count as the first one, so the buffer can still be enabled.
    EXPECT_NO_THROW(tools.enableMemoryBuffer());
}

// The size given at the first screen binding fixes the buffer. If either side is 0, both sides are
// replaced by the largest window, but never by less than the 100 x 80 of the bound screen. The 800
// of 800 x 0 is thus dropped.
TEST_F(MfcDrawingToolsTest, FirstScreenBindingFixesTheBuffer)
{
    const bx::platform::Extent largest = bx::platform::maximumWindowExtent();
    struct Case {
        const char* what;
        Size given;
        Size expected;
    };
    const Case cases[] = {
        {"0 x 0 takes the largest window", Size(0, 0),
         Size(static_cast<std::uint64_t>(std::max(largest.width, 100)),
              static_cast<std::uint64_t>(std::max(largest.height, 80)))},
        {"800 x 600 as given", Size(800, 600), Size(800, 600)},
        {"one zero side takes the largest window", Size(800, 0),
         Size(static_cast<std::uint64_t>(std::max(largest.width, 100)),
              static_cast<std::uint64_t>(std::max(largest.height, 80)))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen(100, 80);
        MfcDrawingTools tools;
        tools.enableMemoryBuffer();
        tools.init(screen.context.get(), c.given);
        EXPECT_TRUE(tools.initialized);
        EXPECT_EQ(tools.bufferSize, c.expected);
        ASSERT_NE(tools.memoryContext(), nullptr);
        EXPECT_FALSE(tools.isDrawingToMemory());  // the buffer is not made the target

        Screen other(50, 50);
        // The second screen is smaller than the buffer, so only the screen context changes. The
        // size of 300 x 200 passed here is ignored.
        tools.init(other.context.get(), Size(300, 200));
        EXPECT_EQ(tools.bufferSize, c.expected);
        EXPECT_EQ(tools.screenContext(), other.context.get());
    }
}

// Each side grows on its own and never shrinks: 120 x 90 meeting a 300 x 50 context becomes 300 x
// 90. The new width comes from the context, since the size passed with the second binding is 0 x
// 0.
TEST_F(MfcDrawingToolsTest, BufferGrowsWhenTheWindowOutgrowsIt)
{
    Screen small(100, 80);
    MfcDrawingTools tools;
    tools.enableMemoryBuffer();
    tools.init(small.context.get(), Size(120, 90));
    EXPECT_EQ(tools.bufferSize, Size(120, 90));
    Screen large(300, 50);
    tools.init(large.context.get(), Size(0, 0));
    EXPECT_EQ(tools.bufferSize, Size(300, 90));
}

// A printer binding leaves the buffer undecided: none is made, and drawing goes straight to the
// page even though memory was requested. The next screen binding then acts as the first one,
// taking its 640 x 480 and honouring the earlier request.
TEST_F(MfcDrawingToolsTest, ThePrintersBindingMakesNoBuffer)
{
    gditest::Screen page(200, 200);
    QPainter painter(&page.image);
    auto printer = bx::platform::makePainterContext(painter, true, false);
    MfcDrawingTools tools;
    tools.enableMemoryBuffer();
    tools.drawToMemory();
    tools.init(printer.get(), Size(0, 0));
    EXPECT_EQ(tools.memoryContext(), nullptr);
    EXPECT_EQ(tools.currentContext(), printer.get());
    EXPECT_FALSE(tools.isDrawingToMemory());
    // The tools let go of the printer's context before the painter beneath it ends.
    tools.releaseContext(printer.get());
    painter.end();

    Screen screen(100, 80);
    tools.init(screen.context.get(), Size(640, 480));
    EXPECT_EQ(tools.bufferSize, Size(640, 480));
    EXPECT_TRUE(tools.isDrawingToMemory());  // the earlier request still holds
}

TEST_F(MfcDrawingToolsTest, EnableMemoryBufferOnlyBeforeTheFirstBinding)
{
    Screen screen(10, 10);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(10, 10));
    try {
        tools.enableMemoryBuffer();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "DrawingTools::enableMemoryBuffer() shall only be called before initialization");
    }
    EXPECT_FALSE(tools.memoryBufferEnabled);
    // With no buffer enabled the request has no effect, and the screen stays the target.
    tools.drawToMemory();
    EXPECT_FALSE(tools.isDrawingToMemory());
    EXPECT_EQ(tools.currentContext(), screen.context.get());
}

// The chosen target is remembered separately from the buffer, so it may be set before the buffer
// exists. Once bound, the tools can switch back and forth without a new init().
TEST_F(MfcDrawingToolsTest, DrawToMemoryBeforeTheFirstBindingHoldsAfterIt)
{
    Screen screen(10, 10);
    MfcDrawingTools tools;
    tools.enableMemoryBuffer();
    tools.drawToMemory();
    tools.init(screen.context.get(), Size(10, 10));
    EXPECT_TRUE(tools.isDrawingToMemory());
    EXPECT_EQ(tools.currentContext(), tools.memoryContext());
    tools.drawToScreen();
    EXPECT_TRUE(tools.isDrawingToScreen());
    EXPECT_EQ(tools.currentContext(), screen.context.get());
}

// Enabling the buffer is not enough for a copy; both directions need a bound screen, and each
// error names its own function.
TEST_F(MfcDrawingToolsTest, CopiesNeedAScreenContext)
{
    MfcDrawingTools tools;
    tools.enableMemoryBuffer();
    try {
        tools.copyFromMemoryToScreen({0, 0}, {0, 0}, Size(1, 1));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Programming error in copyFromMemoryToScreen(): context not set");
    }
    try {
        tools.copyFromScreenToMemory({0, 0}, {0, 0}, Size(1, 1));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Programming error in copyFromScreenToMemory(): context not set");
    }
}

TEST_F(MfcDrawingToolsTest, BufferDrawingReachesTheScreenOnlyThroughTheCopy)
{
    Screen screen(50, 40);
    MfcDrawingTools tools;
    tools.enableMemoryBuffer();
    tools.init(screen.context.get(), Size(50, 40));
    // Logical (10, 5) now falls on device pixel (0, 0). The buffer has its own origin, so it must
    // be synchronised before drawing; otherwise the same logical coordinates would mean different
    // pixels in the two targets.
    screen.context->setViewportOrigin({-10, -5});  // scrolled by (10, 5)
    tools.syncViewportOrigin();
    tools.drawToMemory();
    tools.setFillColor({255, 255, 255});
    tools.fillRectangle({10, 5, 60, 45});
    tools.setFillColor({0, 0, 0});
    // In device pixels this covers 2 and 3 on both axes, since the right and bottom edges are left
    // out. After the copy (2, 2) is black and (4, 4) is white.
    tools.fillRectangle({12, 7, 14, 9});
    EXPECT_EQ(screen.pixel(2, 2), qRgb(255, 255, 255));
    tools.copyFromMemoryToScreen({10, 5}, {10, 5}, Size(50, 40));
    EXPECT_EQ(screen.pixel(2, 2), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(4, 4), qRgb(255, 255, 255));

    // Device pixel (30, 30) is logical (40, 35). It is saved to the buffer, overwritten on the
    // screen and copied back, so the first colour can return only from the buffer.
    screen.image.setPixel(30, 30, qRgb(1, 2, 3));
    tools.copyFromScreenToMemory({40, 35}, {40, 35}, Size(1, 1));
    tools.drawToScreen();
    screen.image.setPixel(30, 30, qRgb(9, 9, 9));
    tools.copyFromMemoryToScreen({40, 35}, {40, 35}, Size(1, 1));
    EXPECT_EQ(screen.pixel(30, 30), qRgb(1, 2, 3));
}

// Applying the same XOR twice gives the old value back, also where the line crosses the rectangle.
// This works only if both passes touch exactly the same pixels with the same pen. The gradient
// gives each pixel its own background, so a shifted second pass would show.
TEST_F(MfcDrawingToolsTest, XorRubberBandDrawnTwiceRestoresTheScreen)
{
    Screen screen(40, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            screen.image.setPixel(x, y, qRgb(x * 5, y * 5, 128));
    // A deep copy, so later drawing on the screen's image cannot reach it.
    const QImage before = screen.image.copy();
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(40, 40));
    tools.setPenColor({255, 255, 255});
    tools.setXorMode();
    tools.drawRectangle({5, 5, 30, 25});
    tools.drawLine({0, 39}, {39, 0});
    // The comparison reads the image itself and not through pixel(), so the context must be
    // finished here, and again after the second pass.
    screen.context->finish();
    EXPECT_NE(screen.image, before);
    tools.drawRectangle({5, 5, 30, 25});
    tools.drawLine({0, 39}, {39, 0});
    tools.setCopyMode();
    screen.context->finish();
    EXPECT_EQ(screen.image, before);
}

// The mode overrides the pen: the frame is black although the pen colour is red.
TEST_F(MfcDrawingToolsTest, BlackModeDrawsBlack)
{
    Screen screen(20, 20);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(20, 20));
    tools.setPenColor({255, 0, 0});
    tools.setBlackMode();
    tools.drawRectangle({2, 2, 10, 10});
    EXPECT_EQ(screen.pixel(2, 2), qRgb(0, 0, 0));
}

// The persistent pen takes its colour when it is begun; setting another colour later changes
// nothing until the next begin. Begins do not nest: the second one replaces the pen, and a single
// end restores the pen that was selected before the first. A further end does nothing.
TEST_F(MfcDrawingToolsTest, PersistentPenBeginTwiceEndTwice)
{
    Screen screen(30, 30);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(30, 30));
    // Kept for comparison, because restoring this exact pen is what endPen() has to achieve.
    const bx::platform::Pen original = screen.context->selectedPen();
    tools.setPenColor({255, 0, 0});
    tools.beginPen();
    tools.penDrawLine({0, 0}, {5, 0});
    tools.setPenColor({0, 0, 255});
    tools.penDrawLine({0, 2}, {5, 2});  // still the red persistent pen
    tools.beginPen();                   // replaced by a blue one
    tools.penDrawLine({0, 4}, {5, 4});
    tools.endPen();
    EXPECT_EQ(screen.context->selectedPen(), original);
    EXPECT_FALSE(tools.hasPersistentPen());
    tools.endPen();
    EXPECT_EQ(screen.context->selectedPen(), original);
    tools.penDrawLine({0, 6}, {5, 6});  // whatever pen is selected: the context's own black one
    EXPECT_EQ(screen.pixel(1, 0), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(1, 2), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(1, 4), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(1, 6), qRgb(0, 0, 0));
}

// drawLine and drawRectangle select a pen of their own for the one call and put the previous one
// back. Without that, a plain drawing call between beginPen() and endPen() would end the
// persistent pen's use early.
TEST_F(MfcDrawingToolsTest, TemporaryPensLeaveTheSelectedPenAlone)
{
    Screen screen(30, 30);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(30, 30));
    tools.setPenColor({0, 255, 0});
    tools.beginPen();
    const bx::platform::Pen persistent = screen.context->selectedPen();
    tools.setPenColor({255, 0, 0});
    tools.penWidth = 3;
    tools.drawLine({0, 10}, {20, 10});
    tools.drawRectangle({2, 2, 8, 8});
    EXPECT_EQ(screen.context->selectedPen(), persistent);
    tools.endPen();
}

TEST_F(MfcDrawingToolsTest, BitmapPartsAreClippedToTheBitmap)
{
    Screen screen(120, 80);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(120, 80));
    bx::MfcBitmap bitmap;
    bitmap.create(Size(64, 64));
    ASSERT_EQ(bitmap.getWidth(), 64);
    Rect part(0, 0, 100, 50);
    // The part is passed by reference and comes back cut to the 64 x 64 bitmap: 100 becomes 64,
    // while 50 fits. This happens even though the bitmap was not prepared with beginBitmap(), in
    // which case no pixel is drawn.
    tools.drawBitmapPart(bitmap, {0, 0}, part);  // not prepared: clipped, nothing drawn
    EXPECT_EQ(part, Rect(0, 0, 64, 50));
    EXPECT_EQ(screen.pixel(0, 0), qRgb(255, 255, 255));

    tools.beginBitmap(bitmap);
    // Set again because the call above has already shortened it.
    part = Rect(0, 0, 100, 50);
    tools.drawBitmapPart(bitmap, {10, 10}, part);
    tools.endBitmap(bitmap);
    EXPECT_EQ(part, Rect(0, 0, 64, 50));
    EXPECT_EQ(screen.pixel(10, 10), qRgb(0, 0, 0));
    // The last pixel drawn: 10 + 64 - 1 = 73 and 10 + 50 - 1 = 59. The two checks that follow look
    // one pixel beyond it to the right and below.
    EXPECT_EQ(screen.pixel(73, 59), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(74, 59), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(73, 60), qRgb(255, 255, 255));

    // A new bitmap is all zero bits and draws black; a set bit draws white. One white corner
    // proves both the placement and the orientation.
    bitmap.image().setPixel(0, 0, true);
    tools.beginBitmap(bitmap);
    tools.drawBitmap(bitmap, {50, 10});
    tools.endBitmap(bitmap);
    EXPECT_EQ(screen.pixel(50, 10), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(51, 10), qRgb(0, 0, 0));
    EXPECT_EQ(screen.pixel(113, 73), qRgb(0, 0, 0));
}

TEST_F(MfcDrawingToolsTest, BitmapCreateAndRelease)
{
    bx::MfcBitmap bitmap;
    // A width of 2 to the power of 40 does not fit an int, so the bitmap stays empty and does not
    // get a truncated size. The same object can still be created normally afterwards.
    bitmap.create(Size(std::uint64_t{1} << 40, 5));
    EXPECT_EQ(bitmap.getWidth(), 0);
    bitmap.create(Size(8, 3));
    EXPECT_EQ(bitmap.getHeight(), 3);
    bitmap.release();
    EXPECT_EQ(bitmap.getWidth(), 0);
    // No such resource exists in the test, so the bitmap remains empty and no error is thrown.
    bitmap.loadFromResource(12345);
    EXPECT_EQ(bitmap.getWidth(), 0);
}

// Repeats the placeholder check with real pixels. The frame covers x from 10 to 41 and y from 20
// to 51, because the far edges 42 and 52 are left out. The pen width of 3 has no effect, and the
// placeholder's own width and grey stay set afterwards.
TEST_F(MfcDrawingToolsTest, MissingIconPlaceholder)
{
    Screen screen(80, 80);
    MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(80, 80));
    tools.penWidth = 3;
    tools.drawMissingIcon({10, 20}, Size(32, 32));
    EXPECT_EQ(tools.penWidth, 1);
    EXPECT_EQ(tools.getPenColor(), (RgbColor{80, 80, 80}));
    const QRgb grey = qRgb(80, 80, 80);
    EXPECT_EQ(screen.pixel(10, 20), grey);
    EXPECT_EQ(screen.pixel(41, 51), grey);
    EXPECT_EQ(screen.pixel(42, 52), qRgb(255, 255, 255));
    EXPECT_EQ(screen.pixel(9, 20), qRgb(255, 255, 255));
    // The exact shape of the letters depends on the installed fonts, so the test asks only for
    // some non-white pixel within the frame.
    int inside = 0;
    for (int y = 21; y < 51; ++y)
        for (int x = 11; x < 41; ++x)
            inside += screen.image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(inside, 0);  // the word "Icon"
}

// Drawing, pen and mode calls are silently skipped without a context, so callers need no check of
// their own. Measuring text is the exception: it must give a real size even then, so that layout
// can be computed before the first binding.
TEST_F(MfcDrawingToolsTest, DrawingBeforeAnyBindingDoesNothing)
{
    MfcDrawingTools tools;
    tools.drawLine({0, 0}, {5, 5});
    tools.fillRectangle({0, 0, 5, 5});
    tools.beginPen();
    tools.endPen();
    tools.setXorMode();
    const Size measured = tools.measureText(u"Icon", "Tahoma", 96);
    EXPECT_GT(measured.width, 0u);
    EXPECT_GT(measured.height, 0u);
    EXPECT_EQ(tools.currentContext(), nullptr);
}

TEST_F(MfcDrawingToolsTest, FontSettingsAreKept)
{
    MfcDrawingTools tools;
    EXPECT_EQ(tools.getFontQuality(), 0);
    EXPECT_EQ(tools.getFontCharset(), 1);
    tools.setFontQuality(5);
    tools.setFontCharset(0);
    EXPECT_EQ(tools.getFontQuality(), 5);
    EXPECT_EQ(tools.getFontCharset(), 0);
    const Size plain = tools.measureTextWithFont(u"Hello", "Tahoma", -13, 0, 0, 400, false, false, false);
    const Size bold = tools.measureTextWithFont(u"Hello", "Tahoma", -13, 0, 0, 700, false, false, false);
    // Not strictly greater, because a system font may come out equally wide in both weights.
    EXPECT_GE(bold.width, plain.width);
    // Measuring for pen drawing must agree with normal measuring, or text placed by one and drawn
    // by the other would shift.
    EXPECT_EQ(tools.penMeasureText(u"Hello", "Tahoma", 75), tools.measureText(u"Hello", "Tahoma", 75));
}

}  // namespace
