/*
 * Draws on small images and compares the pixels with coordinates computed by plain loops or with
 * what QPainter paints for the same shape. The fixture supplies a white 40 x 30 image and a
 * context on it; a typical test sets origin, raster mode and pen, draws, and ends the painter with
 * finish(), directly or through drawn(), before it looks at the image. XOR serves as a probe
 * throughout: a pixel touched twice in one figure falls back to its old value, and a second
 * identical pass must restore the picture. Separate tests cover fonts, monochrome bitmaps, painter
 * contexts, the offscreen buffer and cursors.
 */
#include "tests/platform/QtTestApp.h"

#include "platform/gdi/FontSpec.h"
#include "platform/gdi/MonoBitmap.h"
#include "platform/gdi/OffscreenBuffer.h"
#include "platform/gdi/QtCursors.h"
#include "platform/gdi/QtDeviceContext.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <utility>

namespace {

using namespace bx::platform;

// Both constants carry a full alpha byte, because QImage::pixel() reports RGB32 pixels as opaque.
constexpr QRgb white = 0xFFFFFFFFu;
constexpr QRgb black = 0xFF000000u;

class DeviceContextTest : public ::testing::Test {
protected:
    // Tests with several cases call this again in their loop to get a blank image and a context
    // with default pen, origin and mode.
    void SetUp() override
    {
        ensureGuiApplication();
        image = QImage(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        dc = makeImageContext(image);
    }

    // The set of pixels that differ from white, after the painter has ended.
    std::set<std::pair<int, int>> drawn()
    {
        dc->finish();
        // A set compares by content, so the expectation does not depend on the order in which
        // pixels are found. Something drawn in white would not appear in it.
        std::set<std::pair<int, int>> pixels;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != white)
                    pixels.insert({x, y});
        return pixels;
    }

    // Declared before the context that draws on it, so the context is destroyed first.
    QImage image;
    std::unique_ptr<DeviceContext> dc;
};

// Right and bottom are exclusive, as in Rect: box(2, 2, 6, 6) holds the 16 pixels from 2 to 5 on
// each axis. It is empty when right <= left or bottom <= top.
std::set<std::pair<int, int>> box(int left, int top, int right, int bottom)
{
    std::set<std::pair<int, int>> pixels;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            pixels.insert({x, y});
    return pixels;
}

// Takes the box without its interior. For (2, 3, 8, 7) that is 6 x 4 = 24 pixels less 4 x 2 = 8,
// which leaves 16. A box one or two pixels wide or high has no interior and stays whole.
std::set<std::pair<int, int>> outline(int left, int top, int right, int bottom)
{
    auto all = box(left, top, right, bottom);
    for (auto p : box(left + 1, top + 1, right - 1, bottom - 1))
        all.erase(p);
    return all;
}

TEST_F(DeviceContextTest, RectangleOutlineCoversLeftTopToRightBottomExclusive)
{
    dc->rectangle({2, 3, 8, 7});
    EXPECT_EQ(drawn(), outline(2, 3, 8, 7));
}

TEST_F(DeviceContextTest, TwoPixelOutlinesMatchThePaintersStroke)
{
    // Besides an ordinary box these include one 2 x 2 pixels in size, one a single pixel wide, one
    // a single pixel high, and two that reach over the edges of the image.
    const Rect rects[] = {{5, 5, 15, 12}, {5, 5, 7, 7}, {5, 5, 6, 9}, {3, 4, 20, 5}, {-5, -5, 8, 8}, {30, 20, 60, 60}};
    for (const Rect& r : rects) {
        SetUp();
        QImage expected = image.copy();
        QPainter painter(&expected);
        QPen pen(Qt::black);
        pen.setWidth(2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        // drawRect strokes lines through x and x + width, so the size is reduced by one to put the
        // far lines on the last pixels inside. {5, 5, 15, 12} becomes a width of 9, with upright
        // lines at 5 and 14.
        painter.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
        painter.end();
        dc->selectPen({{0, 0, 0}, 2});
        dc->rectangle(r);
        dc->finish();
        EXPECT_EQ(image, expected) << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

// The sides are 4,000,000,000 long, more than a 32-bit int can hold, and far too long to be
// stepped through pixel by pixel.
TEST_F(DeviceContextTest, HugeShapesAreClippedWithoutWalkingTheirLength)
{
    dc->selectPen({{0, 0, 0}, 2});
    // All four sides of this box lie far outside the image, so it should leave no mark.
    dc->rectangle({-2000000000, -2000000000, 2000000000, 2000000000});
    dc->selectPen({{0, 0, 0}, 1});
    // Here the top side at y = 3 is the one that crosses the image; pixel (0, 3) below stands for
    // it.
    dc->rectangle({-2000000000, 3, 2000000000, 2000000000});
    // This line follows y = x + 10, so it must pass through (10, 20) although it starts two
    // billion pixels away. The level line after it runs from right to left through (20, 15).
    dc->moveTo({-2000000000, -1999999990});
    dc->lineTo({2000000000, 2000000010});
    dc->moveTo({2000000000, 15});
    dc->lineTo({-2000000000, 15});
    const auto pixels = drawn();
    EXPECT_TRUE(pixels.count({0, 3}));
    EXPECT_TRUE(pixels.count({20, 15}));
    EXPECT_TRUE(pixels.count({10, 20}));
}

TEST_F(DeviceContextTest, ViewportOriginShiftsEveryPrimitive)
{
    // The origin is added to each coordinate: left 2 becomes 12 and top 3 becomes 8, while the
    // fill from (-10, -5) lands in the corner (0, 0).
    dc->setViewportOrigin({10, 5});
    dc->rectangle({2, 3, 8, 7});
    dc->fillRect({-10, -5, -8, -3}, {0, 0, 0});
    auto expected = outline(12, 8, 18, 12);
    expected.merge(box(0, 0, 2, 2));
    EXPECT_EQ(drawn(), expected);
}

TEST_F(DeviceContextTest, FillRectLeavesTheRightAndBottomEdgesAndIgnoresXor)
{
    dc->setRasterMode(RasterMode::Xor);
    // XOR with black would leave the white image unchanged, so black pixels after two fills show
    // that the fill simply writes its colour.
    dc->fillRect({4, 4, 9, 6}, {0, 0, 0});
    dc->fillRect({4, 4, 9, 6}, {0, 0, 0});
    EXPECT_EQ(drawn(), box(4, 4, 9, 6));
}

// A background where every pixel differs, so that a fill or line in the wrong place shows.
void paintPattern(QImage& image)
{
    // Red is x * 6 and green is y * 8. At most 234 and 232, they stay within a byte, so the pair
    // differs for each pixel of the 40 x 30 image.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
}

// Runs the same calls on the image context and on a context over a QPainter, and expects equal
// images. The cases cover clipping at each edge, shifted origins, a box wholly outside, a reversed
// box and coordinates far beyond the image.
TEST_F(DeviceContextTest, FillRectWritesThePaintersPixelsInEveryMode)
{
    struct Case {
        Rect rect;
        Point origin;
    };
    const Case cases[] = {
        {{4, 4, 9, 6}, {0, 0}},
        {{-3, -2, 5, 4}, {0, 0}},
        {{35, 25, 45, 35}, {0, 0}},
        {{-10, 5, 50, 6}, {0, 0}},
        {{7, -10, 8, 40}, {0, 0}},
        {{2, 3, 8, 7}, {10, 5}},
        {{-12, -7, -8, -3}, {10, 5}},
        {{0, 0, 40, 30}, {-20, -10}},
        {{50, 2, 60, 8}, {0, 0}},
        {{9, 6, 4, 4}, {0, 0}},
        {{-1000000000, -1000000000, 1000000000, 1000000000}, {0, 0}},
    };
    const RasterMode modes[] = {RasterMode::Copy, RasterMode::Xor, RasterMode::Black};
    const Color colour{200, 100, 50};
    for (const Case& c : cases) {
        for (RasterMode mode : modes) {
            paintPattern(image);
            QImage expected = image.copy();
            QPainter painter(&expected);
            auto reference = makePainterContext(painter, false, false);
            for (DeviceContext* context : {dc.get(), reference.get()}) {
                // Both contexts get identical state and calls. The image context lives on through
                // the loops, so origin and mode are set anew each time.
                context->setViewportOrigin(c.origin);
                context->setRasterMode(mode);
                context->moveTo({0, 0});
                context->lineTo({5, 5});  // the painter of each is open while the fill writes
                context->fillRect(c.rect, colour);
            }
            // Both sides must have ended their painting before the images are compared.
            reference->finish();
            painter.end();
            dc->finish();
            dc->setViewportOrigin({0, 0});
            EXPECT_EQ(image, expected) << c.rect.left << "," << c.rect.top << "," << c.rect.right << ","
                                       << c.rect.bottom << " mode " << static_cast<int>(mode);
        }
    }
}

// The pixels where two images differ.
std::set<std::pair<int, int>> changedPixels(const QImage& a, const QImage& b)
{
    // Both images must have the same size, since the loops take their bounds from the first.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                pixels.insert({x, y});
    return pixels;
}

TEST_F(DeviceContextTest, RectangleOutlinesWriteThePaintersPixels)
{
    struct Case {
        Rect rect;
        Point origin;
    };
    const Case cases[] = {
        {{5, 5, 15, 12}, {0, 0}}, {{5, 5, 7, 7}, {0, 0}},    {{5, 5, 6, 9}, {0, 0}},     {{3, 4, 20, 5}, {0, 0}},
        {{1, 1, 39, 29}, {0, 0}}, {{0, 0, 40, 30}, {0, 0}},  {{-5, -5, 8, 8}, {0, 0}},   {{30, 20, 60, 60}, {0, 0}},
        {{2, 3, 8, 7}, {10, 5}},  {{-8, -3, 4, 4}, {10, 5}}, {{5, 5, 15, 12}, {28, 20}},
    };
    const Color colour{200, 100, 50};
    for (int width : {1, 2}) {
        for (const Case& c : cases) {
            // Sets origin, mode and pen on each call, because the same context is used with
            // several modes, and finishes at the end so that the image can be read straight away.
            const auto draw = [&](DeviceContext& context, RasterMode mode) {
                context.setViewportOrigin(c.origin);
                context.setRasterMode(mode);
                context.selectPen({colour, width});
                context.rectangle(c.rect);
                context.finish();
            };
            for (RasterMode mode : {RasterMode::Copy, RasterMode::Black}) {
                paintPattern(image);
                QImage expected = image.copy();
                if (width == 1) {
                    // The painter leaves out the far corner of a clipped one-pixel outline, so the rule
                    // itself is the reference here.
                    const QRgb value = mode == RasterMode::Black ? black : qRgb(colour.red, colour.green, colour.blue);
                    // The outline is computed with the origin added and without regard to the
                    // image; valid() then drops the pixels outside. Clipping therefore never draws
                    // a new side along the image edge.
                    for (auto [x, y] : outline(c.rect.left + c.origin.x, c.rect.top + c.origin.y,
                                               c.rect.right + c.origin.x, c.rect.bottom + c.origin.y))
                        if (expected.valid(x, y))
                            expected.setPixel(x, y, value);
                } else {
                    QPainter painter(&expected);
                    // The temporary context is gone at the end of this statement, before the
                    // painter it draws with is ended.
                    draw(*makePainterContext(painter, false, false), mode);
                    painter.end();
                }
                draw(*dc, mode);
                EXPECT_EQ(image, expected)
                    << "width " << width << " mode " << static_cast<int>(mode) << " at " << c.rect.left << ","
                    << c.rect.top << "," << c.rect.right << "," << c.rect.bottom;
            }
            // XOR changes the pixels that copy mode sets, each once, and a second pass restores them.
            paintPattern(image);
            const QImage before = image.copy();
            draw(*dc, RasterMode::Copy);
            // Comparing with the pattern finds each pixel that was set, since none of the pattern
            // has this colour: its red is a multiple of 6 and 200 is not. These pixels are the
            // yardstick for XOR.
            const auto outline = changedPixels(image, before);
            image = before.copy();
            // The image was just given another pixel buffer, so the drawing goes on with a new
            // context made for it.
            dc = makeImageContext(image);
            draw(*dc, RasterMode::Xor);
            // A pixel that XOR touched twice, such as a corner shared by two sides, would have its
            // old value again and be missing from the set.
            EXPECT_EQ(changedPixels(image, before), outline) << "width " << width << " XOR at " << c.rect.left;
            draw(*dc, RasterMode::Xor);
            EXPECT_EQ(image, before) << "width " << width << " XOR twice at " << c.rect.left;
            dc = makeImageContext(image);
        }
    }
}

// The thin-line rule: step k of |major| steps sets major start + k and minor start +
// floor((2 k |minor| + |major|) / (2 |major|)) in the minor's direction, leaving out the end.
std::set<std::pair<int, int>> referenceLine(Point from, Point to, int width, int height)
{
    const long long dx = to.x - from.x, dy = to.y - from.y;
    // The longer axis is stepped one pixel at a time; at equal lengths that is x.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy, minor = xMajor ? dy : dx;
    // Zero for a line that ends where it starts. The loop then does not run, and the division by 2
    // * count is never reached with zero.
    const long long count = std::llabs(major);
    std::set<std::pair<int, int>> pixels;
    for (long long k = 0; k < count; ++k) {
        const long long along = (major > 0 ? k : -k);
        // The sign is applied after the division, so a half is rounded towards the end point in
        // either direction. From (5, 5) to (6, 7) y is the major axis with count 2: k = 0 gives 2
        // / 4 = 0 and pixel (5, 5), k = 1 gives 4 / 4 = 1 and pixel (6, 6).
        const long long across = (2 * k * std::llabs(minor) + count) / (2 * count) * (minor < 0 ? -1 : 1);
        const long long x = from.x + (xMajor ? along : across), y = from.y + (xMajor ? across : along);
        // Pixels outside are dropped after their position was computed from the true start, so a
        // clipped line keeps the steps of the whole line.
        if (x >= 0 && y >= 0 && x < width && y < height)
            pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
    return pixels;
}

TEST_F(DeviceContextTest, ThinLinesStepTheirMinorAxisByRoundingInsideAndAcrossTheEdges)
{
    struct Case {
        Point from, to;
    };
    // Many lines appear in both directions, because the reversed line leaves out the other end and
    // rounds halves the other way, so its pixels can differ.
    const Case cases[] = {
        {{1, 1}, {38, 12}},    {{38, 12}, {1, 1}},   {{2, 28}, {9, 0}},    {{9, 0}, {2, 28}},     {{0, 0}, {39, 29}},
        {{39, 0}, {0, 29}},    {{5, 5}, {6, 7}},     {{20, 15}, {27, 16}}, {{-10, 3}, {50, 25}},  {{50, 25}, {-10, 3}},
        {{10, -20}, {30, 60}}, {{-5, -5}, {45, 12}}, {{39, 29}, {40, 31}}, {{-30, 10}, {-2, 20}}, {{3, 0}, {39, 30}},
        // Long shallow and steep lines that run in across an edge and out across another.
        {{2, -2}, {300, 25}},    {{300, 25}, {2, -2}},    {{-2, 2}, {25, 300}},     {{25, 300}, {-2, 2}},
        {{0, 27}, {300, 57}},    {{300, 57}, {0, 27}},    {{37, 0}, {67, 300}},     {{-500, 2}, {900, -4}},
        {{-50, 29}, {700, 33}},
    };
    for (const Case& c : cases) {
        SetUp();
        dc->moveTo(c.from);
        dc->lineTo(c.to);
        EXPECT_EQ(drawn(), referenceLine(c.from, c.to, image.width(), image.height()))
            << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
        // The same line shifted by the origin, and XOR twice over a pattern restores it.
        SetUp();
        paintPattern(image);
        const QImage before = image.copy();
        // The expectation below is the thin-line rule applied to end points moved by the same (3,
        // -2), so the origin must be added before clipping.
        dc->setViewportOrigin({3, -2});
        dc->setRasterMode(RasterMode::Xor);
        dc->selectPen({{200, 100, 50}, 1});
        dc->moveTo(c.from);
        dc->lineTo(c.to);
        dc->finish();
        EXPECT_EQ(changedPixels(image, before),
                  referenceLine({c.from.x + 3, c.from.y - 2}, {c.to.x + 3, c.to.y - 2}, image.width(), image.height()));
        // lineTo left the position at the end point, so the second pass has to move back to the
        // start.
        dc->moveTo(c.from);
        dc->lineTo(c.to);
        dc->finish();
        EXPECT_EQ(image, before);
    }
}

TEST_F(DeviceContextTest, LinesLeaveOutTheirEndPixel)
{
    struct Case {
        Point from, to;
        std::set<std::pair<int, int>> pixels;
    };
    // Each line comes with its reverse, which keeps its own start and drops the other end. A line
    // from a point to itself sets no pixel.
    const Case cases[] = {
        {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
        {{3, 2}, {3, 6}, {{3, 2}, {3, 3}, {3, 4}, {3, 5}}},
        {{3, 6}, {3, 2}, {{3, 6}, {3, 5}, {3, 4}, {3, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {{3, 3}, {0, 0}, {{3, 3}, {2, 2}, {1, 1}}},
        {{0, 3}, {3, 0}, {{0, 3}, {1, 2}, {2, 1}}},
        {{3, 0}, {0, 3}, {{3, 0}, {2, 1}, {1, 2}}},
        {{4, 4}, {4, 4}, {}},
    };
    for (const Case& c : cases) {
        SetUp();
        dc->moveTo(c.from);
        dc->lineTo(c.to);
        EXPECT_EQ(drawn(), c.pixels);
        // The position moves to the end point although that pixel was not drawn; the next segment
        // draws it as its start.
        EXPECT_EQ(dc->currentPosition(), c.to);
    }
}

TEST_F(DeviceContextTest, AClosedPolylineDrawsEachCornerOnce)
{
    dc->setRasterMode(RasterMode::Xor);
    // White XORed onto white gives black, so a pixel drawn once shows, while one drawn twice would
    // be white again and missing from the set.
    dc->selectPen({{255, 255, 255}, 1});
    const Point corners[] = {{10, 2}, {14, 6}, {10, 10}, {6, 6}, {10, 2}};
    dc->moveTo(corners[0]);
    for (int i = 1; i < 5; ++i)
        dc->lineTo(corners[i]);
    const auto pixels = drawn();
    // Four sides of four diagonal steps each make 16 pixels. Each side leaves out its end, which
    // the next side draws as its start, and the last side ends on the first corner.
    EXPECT_EQ(pixels.size(), 16u);
    for (const Point& corner : corners)
        EXPECT_TRUE(pixels.count({corner.x, corner.y})) << corner.x << "," << corner.y;
}

TEST_F(DeviceContextTest, XorDrawnTwiceRestoresEveryPixel)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 8, (x * y) & 0xFF));
    const QImage before = image.copy();
    dc->setRasterMode(RasterMode::Xor);
    const Point diamond[] = {{20, 2}, {30, 12}, {20, 22}, {10, 12}};
    // The figures overlap, which does not matter: XOR gives the same result in any order, so the
    // second pass cancels the first pixel by pixel. Pens and start points are set again in each
    // pass to make both identical.
    for (int pass = 0; pass < 2; ++pass) {
        dc->selectPen({{200, 100, 50}, 1});
        dc->rectangle({1, 1, 15, 12});
        dc->ellipse({5, 5, 25, 20});
        dc->moveTo({0, 29});
        dc->lineTo({39, 0});
        dc->lineTo({39, 29});
        dc->selectPen({{77, 1, 200}, 2});
        dc->rectangle({3, 3, 20, 28});
        dc->selectPen({{10, 200, 30}, 3});
        dc->moveTo({2, 20});
        dc->lineTo({30, 25});
        dc->fillEllipse({20, 3, 35, 18}, {1, 2, 3});
        dc->fillPolygon(diamond, 4, {90, 0, 255});
        // Shows that the first pass left a mark. Without this check a context that drew nothing
        // would pass.
        if (pass == 0) {
            dc->finish();
            EXPECT_NE(image, before);
        }
    }
    dc->finish();
    EXPECT_EQ(image, before);
}

TEST_F(DeviceContextTest, BlackModeDrawsShapesBlackButNotFillRect)
{
    // The mode overrides the red pen and the green polygon fill with black, while fillRect keeps
    // its own blue.
    dc->setRasterMode(RasterMode::Black);
    dc->selectPen({{255, 0, 0}, 1});
    dc->rectangle({0, 0, 4, 4});
    const Point triangle[] = {{10, 0}, {20, 0}, {10, 10}};
    dc->fillPolygon(triangle, 3, {0, 255, 0});
    dc->fillRect({30, 0, 32, 2}, {0, 0, 255});
    dc->finish();
    EXPECT_EQ(image.pixel(0, 0), black);
    EXPECT_EQ(image.pixel(11, 1), black);
    EXPECT_EQ(image.pixel(30, 0), qRgb(0, 0, 255));
}

// Covers zero width, zero height, both at once and a polygon of two points, which encloses no
// area.
TEST_F(DeviceContextTest, EmptyShapesDrawNothing)
{
    dc->rectangle({5, 5, 5, 9});
    dc->ellipse({5, 5, 9, 5});
    dc->fillRect({5, 5, 5, 5}, {0, 0, 0});
    dc->fillEllipse({1, 1, 1, 1}, {0, 0, 0});
    const Point two[] = {{0, 0}, {9, 9}};
    dc->fillPolygon(two, 2, {0, 0, 0});
    EXPECT_TRUE(drawn().empty());
}

TEST_F(DeviceContextTest, ReversedRectanglesAreNormalised)
{
    // Left is greater than right and top greater than bottom; the result is the outline of the
    // same box given in the usual order.
    dc->rectangle({8, 7, 2, 3});
    EXPECT_EQ(drawn(), outline(2, 3, 8, 7));
}

TEST_F(DeviceContextTest, PolygonFillCoversTheInteriorWithoutOutline)
{
    const Point square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
    dc->fillPolygon(square, 4, {0, 0, 0});
    // The corners lie at 2 and 6, but the filled pixels run from 2 to 5. The right and bottom
    // edges stay out, as they do for rectangles.
    EXPECT_EQ(drawn(), box(2, 2, 6, 6));
}

TEST_F(DeviceContextTest, SelectPenReturnsThePreviousPen)
{
    // A new context starts with a black pen one pixel wide. Each selection returns the pen it
    // replaces, so a caller can put that one back later.
    EXPECT_EQ(dc->selectedPen(), (Pen{{0, 0, 0}, 1}));
    const Pen red{{255, 0, 0}, 2};
    EXPECT_EQ(dc->selectPen(red), (Pen{{0, 0, 0}, 1}));
    EXPECT_EQ(dc->selectPen({}), red);
}

// Reference copy: every destination pixel inside the block whose source lies inside the source image.
QImage referenceCopy(const QImage& source, QImage target, QPoint from, QPoint to, QSize size)
{
    // The target was passed by value, so writing to it leaves the caller's image as it was.
    for (int y = 0; y < target.height(); ++y)
        for (int x = 0; x < target.width(); ++x) {
            // 64-bit arithmetic, because a source point and an offset of about two billion each
            // would overflow an int when added.
            const long long bx = static_cast<long long>(x) - to.x();
            const long long by = static_cast<long long>(y) - to.y();
            if (bx < 0 || by < 0 || bx >= size.width() || by >= size.height())
                continue;
            const long long sx = from.x() + bx;
            const long long sy = from.y() + by;
            // Where the source has no pixel the target keeps its own, so a block reaching outside
            // the source does not blank anything.
            if (sx >= 0 && sy >= 0 && sx < source.width() && sy < source.height())
                target.setPixel(x, y, source.pixel(static_cast<int>(sx), static_cast<int>(sy)));
        }
    return target;
}

TEST_F(DeviceContextTest, BlockCopiesClipOnEverySide)
{
    QImage source(20, 10, QImage::Format_RGB32);
    // Red tells the column and green the row, so a block copied from a place one pixel off would
    // show.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            source.setPixel(x, y, qRgb(x * 10, y * 20, 77));
    auto from = makeImageContext(source);
    struct Case {
        const char* what;
        Point sourceOrigin, targetOrigin;
        Point sourcePoint, destination;
        int width, height;
    };
    // In the case with both origins the source point (6, 3) becomes (2, 1) and the destination (0,
    // 0) becomes (3, 1): each context applies its own origin to its own point.
    const Case cases[] = {
        {"inside", {0, 0}, {0, 0}, {2, 1}, {5, 6}, 8, 4},
        {"source left and top outside", {0, 0}, {0, 0}, {-3, -2}, {1, 1}, 10, 6},
        {"source right and bottom outside", {0, 0}, {0, 0}, {15, 7}, {0, 0}, 10, 10},
        {"destination outside on all sides", {0, 0}, {0, 0}, {0, 0}, {-5, -4}, 60, 60},
        {"destination right and bottom outside", {0, 0}, {0, 0}, {0, 0}, {35, 25}, 20, 10},
        {"with both origins", {-4, -2}, {3, 1}, {6, 3}, {0, 0}, 9, 5},
        {"wholly outside", {0, 0}, {0, 0}, {100, 100}, {0, 0}, 5, 5},
        {"huge coordinates", {0, 0}, {0, 0}, {2147483000, 0}, {2147483000, 0}, 2147483000, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        from->setViewportOrigin(c.sourceOrigin);
        dc->setViewportOrigin(c.targetOrigin);
        // Computed before the copy, while the image still holds the white background.
        const QImage expected = referenceCopy(
            source, image, QPoint(c.sourcePoint.x + c.sourceOrigin.x, c.sourcePoint.y + c.sourceOrigin.y),
            QPoint(c.destination.x + c.targetOrigin.x, c.destination.y + c.targetOrigin.y), QSize(c.width, c.height));
        dc->copyFrom(*from, c.sourcePoint, c.destination, c.width, c.height);
        dc->finish();
        EXPECT_EQ(image, expected);
    }
}

TEST_F(DeviceContextTest, OverlappingCopyWithinOneImage)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x, y, 0));
    // The blocks overlap: (2, 2) is written to (5, 6), which is itself the source of (8, 10). The
    // reference reads from a separate copy, so the context must behave as if it had read the whole
    // block first.
    const QImage expected = referenceCopy(image.copy(), image, {2, 2}, {5, 6}, {20, 15});
    dc->copyFrom(*dc, {2, 2}, {5, 6}, 20, 15);
    EXPECT_EQ(image, expected);
}

TEST_F(DeviceContextTest, CopyAfterDrawingSeesTheDrawnPixels)
{
    OffscreenBuffer buffer(40, 30);
    buffer.context().fillRect({0, 0, 40, 30}, {255, 255, 255});
    buffer.context().fillRect({3, 3, 6, 6}, {0, 0, 0});  // painter still open
    // The copy has to include the fills just made, although the buffer's painter has not been
    // finished.
    dc->copyFrom(buffer.context(), {0, 0}, {0, 0}, 40, 30);
    EXPECT_EQ(drawn(), box(3, 3, 6, 6));
}

TEST_F(DeviceContextTest, MonochromeBitmapPartsDrawBlackAndWhite)
{
    // Red differs from both colours the bitmap can produce, so pixels that were not touched can be
    // told from black and white ones.
    image.fill(qRgb(255, 0, 0));
    MonoBitmap bitmap;
    ASSERT_TRUE(bitmap.create(8, 4));
    // A set pixel is drawn white and a clear one black: (1, 1) lands on (11, 11), and the clear
    // (0, 0) on (10, 10).
    bitmap.setPixel(1, 1, true);
    dc->drawMonoBitmap(bitmap, {0, 0, 3, 2}, {10, 10});
    dc->finish();
    EXPECT_EQ(image.pixel(10, 10), black);
    EXPECT_EQ(image.pixel(11, 11), white);
    // The 3 x 2 part covers x 10 to 12 and y 10 to 11. This pixel and the next one are the first
    // beyond it on the right and below.
    EXPECT_EQ(image.pixel(13, 10), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 12), qRgb(255, 0, 0));
}

TEST(MonoBitmap, CreateAndRelease)
{
    ensureGuiApplication();
    MonoBitmap bitmap;
    EXPECT_TRUE(bitmap.isNull());
    // Sizes that cannot be used are refused with false and no exception, and so is an unknown
    // resource number further down.
    EXPECT_FALSE(bitmap.create(0, 5));
    EXPECT_FALSE(bitmap.create(40000, 5));
    ASSERT_TRUE(bitmap.create(64, 32));
    EXPECT_EQ(bitmap.width(), 64);
    EXPECT_EQ(bitmap.height(), 32);
    // A new bitmap starts with its pixels clear.
    EXPECT_FALSE(bitmap.pixel(5, 5));
    bitmap.release();
    EXPECT_TRUE(bitmap.isNull());
    EXPECT_FALSE(bitmap.loadFromResource(999999));
}

TEST_F(DeviceContextTest, SingleLineTextIsClippedToItsRectangle)
{
    const FontSpec font = FontSpec::fromTenthsOfPoint("Tahoma", 120);
    // At 120 tenths of a point the font is 16 pixels high, so ten wide letters need far more than
    // the 20 pixels of the rectangle and must be cut on both sides.
    dc->drawText(u"WWWWWWWWWW", font, {10, 5, 30, 25}, TextLayout::CenteredSingleLine, {0, 0, 0});
    const auto pixels = drawn();
    // Without any pixels the loop below would check nothing and pass.
    ASSERT_FALSE(pixels.empty());
    for (auto [x, y] : pixels) {
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 30);
        EXPECT_GE(y, 5);
        EXPECT_LT(y, 25);
    }
}

TEST_F(DeviceContextTest, TextIsCentredAndDrawnInItsColour)
{
    const FontSpec font = FontSpec::fromTenthsOfPoint("Tahoma", 75);
    const Extent size = dc->measureText(u"Ab", font);
    ASSERT_GT(size.width, 0);
    ASSERT_GT(size.height, 0);
    dc->drawText(u"Ab", font, {0, 0, 40, 20}, TextLayout::CenteredSingleLine, {0, 0, 255});
    // Start values beyond either side of the image, so that the first pixel found replaces both.
    int left = 40, right = -1;
    bool blueSeen = false;
    for (auto [x, y] : drawn()) {
        left = std::min(left, x);
        right = std::max(right, x);
        // One pixel in the full colour is enough, since the edges of letters may be blended with
        // the white background.
        blueSeen = blueSeen || image.pixel(x, y) == qRgb(0, 0, 255);
    }
    EXPECT_TRUE(blueSeen);
    // The rectangle is 40 wide, so its middle is 20. The tolerance allows for blank space at the
    // sides of the letters, which is measured with the text but leaves no ink.
    EXPECT_NEAR((left + right) / 2.0, 20.0, 2.0);
}

TEST_F(DeviceContextTest, MeasuringIsStableAndGrowsWithTheText)
{
    const FontSpec font = FontSpec::fromTenthsOfPoint("Tahoma", 75);
    const Extent one = dc->measureText(u"a", font);
    EXPECT_EQ(dc->measureText(u"a", font), one);
    EXPECT_GT(dc->measureText(u"aaaa", font).width, one.width);
    // More letters widen the text but leave its height alone; that follows the font size, which
    // the next line doubles.
    EXPECT_EQ(dc->measureText(u"aaaa", font).height, one.height);
    EXPECT_GT(dc->measureText(u"a", FontSpec::fromTenthsOfPoint("Tahoma", 150)).height, one.height);
}

TEST(FontSpec, TenthsOfAPointBecomePixelsAt96Dpi)
{
    struct Case {
        int tenths, pixels;
    };
    // At 96 dpi the size is tenths * 96 / 720, rounded: 80 gives 10.67 and so 11, 96 gives 12.8
    // and so 13. Zero and negative sizes become 1, and very large ones stop at 100000.
    for (const Case c : {Case{75, 10}, Case{80, 11}, Case{90, 12}, Case{96, 13}, Case{120, 16}, Case{0, 1},
                         Case{-50, 1}, Case{2147483647, 100000}})
        EXPECT_EQ(pixelSizeFromTenthsOfPoint(c.tenths), c.pixels) << c.tenths;
}

TEST(FontSpec, LogicalFontFields)
{
    // The negative height -13 gives a pixel size of 13. Below, a height of zero falls back to 12
    // and a weight of zero to 400.
    const FontSpec spec = FontSpec::fromLogicalFont("Tahoma", -13, 700, true, false, true);
    EXPECT_EQ(spec.pixelSize, 13);
    EXPECT_EQ(spec.weight, 700);
    EXPECT_TRUE(spec.italic);
    EXPECT_TRUE(spec.strikeout);
    EXPECT_EQ(FontSpec::fromLogicalFont("Tahoma", 0, 0, false, false, false).weight, 400);
    EXPECT_EQ(FontSpec::fromLogicalFont("Tahoma", 0, 0, false, false, false).pixelSize, 12);
}

TEST_F(DeviceContextTest, ArgbImagesBlendWithTheirAlphaAndOpacity)
{
    // Two rows of two pixels with alpha in the top byte: opaque blue, fully transparent, half
    // transparent, opaque blue. The colour is not multiplied by the alpha, as 0x800000FF shows.
    const std::uint32_t pixels[] = {0xFF0000FFu, 0x000000FFu, 0x800000FFu, 0xFF0000FFu};
    dc->drawArgbImage(pixels, 2, 2, {0, 0, 2, 2}, 1.0);
    dc->drawArgbImage(pixels, 2, 2, {10, 0, 12, 2}, 0.5);
    // Enlarges the 2 x 2 image to 8 x 8. The opaque pixels in opposite corners must reach the
    // outermost target pixels (20, 0) and (27, 7) unblended.
    dc->drawArgbImage(pixels, 2, 2, {20, 0, 28, 8}, 1.0);
    dc->finish();
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), white);
    // Blue has no red, so what remains is the white behind it: 255 * (1 - 128 / 255) = 127. An
    // opaque pixel at opacity 0.5 comes to about the same.
    EXPECT_NEAR(qRed(image.pixel(0, 1)), 127, 2);
    EXPECT_NEAR(qRed(image.pixel(10, 0)), 127, 2);
    EXPECT_EQ(image.pixel(20, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(27, 7), qRgb(0, 0, 255));
}

TEST(ImageContext, RequiresAnRgb32Image)
{
    // Has the same pixel size as RGB32 but a real alpha channel, and is refused when the context
    // is made.
    QImage argb(4, 4, QImage::Format_ARGB32);
    EXPECT_THROW(makeImageContext(argb), std::invalid_argument);
}

TEST(PainterContext, KeepsThePaintersTransformBeneathTheOrigin)
{
    ensureGuiApplication();
    QImage page(40, 30, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.translate(5, 5);
    auto dc = makePainterContext(painter, true, false);
    EXPECT_TRUE(dc->isPrinter());
    EXPECT_FALSE(dc->isPrintPreview());
    // The origin adds to the painter's own translation: 5 + 10 = 15 across and 5 + 0 = 5 down, so
    // the fill starts at (15, 5).
    dc->setViewportOrigin({10, 0});
    dc->fillRect({0, 0, 2, 2}, {0, 0, 0});
    painter.end();
    EXPECT_EQ(page.pixel(15, 5), black);
    EXPECT_EQ(page.pixel(14, 5), white);
}

TEST(OffscreenBuffer, GrowsKeepingItsPictureAndNeverShrinks)
{
    ensureGuiApplication();
    OffscreenBuffer buffer(10, 10);
    buffer.context().fillRect({2, 2, 4, 4}, {0, 0, 0});
    // Width and height grow separately: 30 is more than 10 and is taken, 5 is less than 10 and
    // leaves the height alone.
    buffer.ensureSize(30, 5);
    EXPECT_EQ(buffer.width(), 30);
    EXPECT_EQ(buffer.height(), 10);
    buffer.ensureSize(5, 5);
    EXPECT_EQ(buffer.width(), 30);
    QImage screen(30, 10, QImage::Format_RGB32);
    screen.fill(Qt::white);
    auto dc = makeImageContext(screen);
    buffer.context().fillRect({25, 0, 26, 1}, {0, 0, 0});  // drawing still works after growing
    dc->copyFrom(buffer.context(), {0, 0}, {0, 0}, 30, 10);
    // The old picture survived the growth and (25, 0) lies in the new part, which is white where
    // nothing was drawn, as (20, 0) shows.
    EXPECT_EQ(screen.pixel(3, 3), black);
    EXPECT_EQ(screen.pixel(25, 0), black);
    EXPECT_EQ(screen.pixel(20, 0), white);
    EXPECT_THROW(buffer.ensureSize(100000, 10), std::runtime_error);
}

TEST(Cursors, MapToQtShapes)
{
    const std::pair<StandardCursor, Qt::CursorShape> table[] = {
        {StandardCursor::Arrow, Qt::ArrowCursor},        {StandardCursor::Wait, Qt::WaitCursor},
        {StandardCursor::AppStarting, Qt::BusyCursor},   {StandardCursor::Cross, Qt::CrossCursor},
        {StandardCursor::SizeAll, Qt::SizeAllCursor},    {StandardCursor::SizeNS, Qt::SizeVerCursor},
        {StandardCursor::SizeWE, Qt::SizeHorCursor},     {StandardCursor::SizeNESW, Qt::SizeBDiagCursor},
        {StandardCursor::SizeNWSE, Qt::SizeFDiagCursor}, {StandardCursor::Help, Qt::WhatsThisCursor},
        {StandardCursor::UpArrow, Qt::UpArrowCursor},    {StandardCursor::IBeam, Qt::IBeamCursor},
        {StandardCursor::No, Qt::ForbiddenCursor},
    };
    // Stops the build when a cursor is added without a row here, so the table cannot silently fall
    // behind.
    static_assert(std::size(table) == standardCursorCount);
    for (auto [cursor, shape] : table)
        EXPECT_EQ(qtCursorShape(cursor), shape);
}

}  // namespace
