// Device contexts on high-density images: the mapping of logical pixels to device pixels, lines
// several device pixels wide, shapes, fills, text and copies at fractional and whole ratios.
#include "tests/platform/QtTestApp.h"

#include "platform/gdi/OffscreenBuffer.h"
#include "platform/gdi/PixelScale.h"
#include "platform/gdi/PixelWriter.h"
#include "platform/gdi/QtDeviceContext.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using namespace bx::platform;

constexpr QRgb white = 0xFFFFFFFFu;
constexpr QRgb black = 0xFF000000u;

TEST(PixelScale, LogicalPixelsTileTheDeviceWithoutGapsOrOverlaps)
{
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}) {
        SCOPED_TRACE(ratio);
        const PixelScale scale(ratio);
        EXPECT_EQ(scale.edge(0), 0);
        for (long long v = -50; v < 50; ++v) {
            const long long side = scale.edge(v + 1) - scale.edge(v);
            EXPECT_GE(side, static_cast<long long>(std::floor(ratio)));
            EXPECT_LE(side, static_cast<long long>(std::ceil(ratio)));
            // Within half a device pixel of the exact boundary.
            EXPECT_LE(std::abs(static_cast<double>(scale.edge(v)) - v * ratio), 0.5);
        }
        EXPECT_EQ(scale.deviceLength(100), static_cast<long long>(std::ceil(100 * ratio)));
        // The device pixels of a logical length show it, and part of the next pixel at most.
        for (const long long length : {1LL, 2LL, 333LL, 1000LL}) {
            EXPECT_GE(scale.logicalLength(scale.deviceLength(length)), length);
            EXPECT_LE(scale.logicalLength(scale.deviceLength(length)), length + 1);
        }
    }
}

TEST(PixelScale, PensWidenByTheRatioTruncatedAndNeverVanish)
{
    const struct {
        double ratio;
        int width;
        int pixels;
    } cases[] = {
        {1.0, 0, 1},  {1.0, 1, 1}, {1.0, 3, 3}, {1.25, 1, 1}, {1.5, 1, 1}, {1.5, 2, 3},
        {1.75, 1, 1}, {2.0, 1, 2}, {2.0, 2, 4}, {3.0, 1, 3},  {0.5, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PixelScale(c.ratio).penPixels(c.width), c.pixels) << c.ratio << " x " << c.width;
}

TEST(PixelScale, RatiosOutOfRangeAreRefused)
{
    for (const double ratio : {0.0, -1.0, 0.2, 8.5, std::nan(""), double(INFINITY)})
        EXPECT_THROW(PixelScale{ratio}, std::invalid_argument) << ratio;
    ensureGuiApplication();
    QImage image(4, 4, QImage::Format_RGB32);
    EXPECT_THROW(makeImageContext(image, 0.0), std::invalid_argument);
}

// A line `across` pixels wide is the union of that many one-pixel lines side by side along its
// minor axis, each pixel drawn once (XOR once gives the union), clipped on every side of the image.
TEST(PixelWriter, AWideLineIsItsThinLinesSideBySideEachPixelOnce)
{
    const int width = 37, height = 29;
    std::uint32_t seed = 7;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<long long>((seed >> 8) % static_cast<std::uint32_t>(range)) - range / 4;
    };
    for (int trial = 0; trial < 3000; ++trial) {
        const long long x0 = next(60), y0 = next(50), x1 = next(60), y1 = next(50);
        const int across = 2 + trial % 3;
        const int sign = trial % 2 ? 1 : -1;
        std::vector<std::uint32_t> wide(width * height, 0xFFFFFFFFu), thin(width * height, 0xFFFFFFFFu);
        PixelWriter(PixelWriter::Target{wide.data(), width, width, height}, RasterMode::Xor, Color{255, 255, 255})
            .wideLine(x0, y0, x1, y1, across, sign);
        PixelWriter lines(PixelWriter::Target{thin.data(), width, width, height}, RasterMode::Copy, Color{0, 0, 0});
        const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
        for (int k = 0; k < across; ++k) {
            const long long shift = static_cast<long long>(k) * sign;
            xMajor ? lines.line(x0, y0 + shift, x1, y1 + shift) : lines.line(x0 + shift, y0, x1 + shift, y1);
        }
        ASSERT_EQ(wide, thin) << x0 << "," << y0 << " -> " << x1 << "," << y1 << " across " << across << " sign "
                              << sign;
    }
}

class DenseContextTest : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override { ensureGuiApplication(); }

    // A white image of width x height logical pixels at the ratio and a context on it.
    struct Dense {
        Dense(int width, int height, double ratio)
            : image(int(PixelScale(ratio).deviceLength(width)), int(PixelScale(ratio).deviceLength(height)),
                    QImage::Format_RGB32)
        {
            image.fill(Qt::white);
            dc = makeImageContext(image, ratio);
        }
        const QImage& done()
        {
            dc->finish();
            return image;
        }
        QImage image;
        std::unique_ptr<DeviceContext> dc;
    };
};

// At a whole ratio, fills, outlines and level or upright lines are the ratio-1 pixels made blocks.
TEST(DenseContext, AtRatioTwoBoxesOutlinesAndLevelLinesAreTheRatioOnePixelsDoubled)
{
    ensureGuiApplication();
    const auto draw = [](DeviceContext& dc) {
        dc.fillRect({3, 4, 9, 7}, {10, 120, 200});
        dc.rectangle({12, 2, 20, 11});
        dc.selectPen({{200, 0, 0}, 2});
        dc.rectangle({4, 12, 15, 18});
        dc.selectPen({{0, 0, 0}, 1});
        dc.moveTo({2, 20});
        dc.lineTo({21, 20});
        dc.moveTo({22, 19});
        dc.lineTo({22, 3});
        dc.setRasterMode(RasterMode::Xor);
        dc.rectangle({1, 1, 23, 23});
    };
    QImage one(24, 24, QImage::Format_RGB32);
    one.fill(Qt::white);
    auto oneDc = makeImageContext(one);
    draw(*oneDc);
    oneDc->finish();
    QImage two(48, 48, QImage::Format_RGB32);
    two.fill(Qt::white);
    auto twoDc = makeImageContext(two, 2.0);
    draw(*twoDc);
    twoDc->finish();
    EXPECT_EQ(two, one.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

// Neighbouring fills tile the device at fractional ratios: no seam, no overlap.
TEST_P(DenseContextTest, NeighbouringFillsLeaveNoSeam)
{
    Dense dense(40, 30, GetParam());
    for (int x = 0; x < 40; x += 3)
        for (int y = 0; y < 30; y += 7)
            dense.dc->fillRect({x, y, x + 3, y + 7}, {0, 0, 0});
    const QImage& image = dense.done();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_EQ(image.pixel(x, y), black) << x << "," << y;
}

// Every shape drawn twice in XOR leaves every pixel as it was, as the rubber figures need.
TEST_P(DenseContextTest, XorDrawnTwiceRestoresEveryPixel)
{
    Dense dense(60, 50, GetParam());
    dense.dc->fillRect({5, 5, 30, 30}, {40, 160, 90});
    dense.dc->drawText(u"a [3] e", FontSpec::fromTenthsOfPoint("Tahoma", 75), {2, 30, 58, 45},
                       TextLayout::CenteredSingleLine, {0, 0, 0});
    const QImage before = dense.done().copy();
    const Point diamond[] = {{30, 10}, {45, 25}, {30, 40}, {15, 25}};
    const auto figures = [&] {
        dense.dc->setRasterMode(RasterMode::Xor);
        for (const int width : {1, 2, 3}) {
            dense.dc->selectPen({{255, 255, 255}, width});
            dense.dc->rectangle({3 + width, 4, 40 + width, 33});
            dense.dc->moveTo({-5, 7 * width});
            dense.dc->lineTo({70, 3 + 11 * width});
            dense.dc->moveTo({50, -3});
            dense.dc->lineTo({9 * width, 55});
            dense.dc->ellipse({10, 10 + width, 35, 30});
            dense.dc->polygon(diamond, 4);
        }
        dense.dc->setRasterMode(RasterMode::Copy);
    };
    figures();
    EXPECT_NE(dense.done(), before);
    figures();
    EXPECT_EQ(dense.done(), before);
}

// A scrolled drawing is the unscrolled one moved by whole device pixels: the pixels of the
// drawing do not depend on where the window shows it.
TEST_P(DenseContextTest, TheViewportOriginMovesTheDrawingByWholeDevicePixels)
{
    const PixelScale scale(GetParam());
    const auto draw = [](DeviceContext& dc) {
        dc.fillRect({10, 10, 17, 15}, {10, 120, 200});
        dc.moveTo({3, 40});
        dc.lineTo({57, 21});
        dc.ellipse({20, 20, 41, 37});
        dc.selectPen({{200, 0, 0}, 2});
        dc.rectangle({30, 5, 50, 19});
    };
    Dense still(70, 60, GetParam());
    draw(*still.dc);
    Dense scrolled(70, 60, GetParam());
    scrolled.dc->setViewportOrigin({-3, -5});
    draw(*scrolled.dc);
    const QImage& a = still.done();
    const QImage& b = scrolled.done();
    const int dx = int(scale.edge(-3)), dy = int(scale.edge(-5));
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (b.valid(x + dx, y + dy)) {
                ASSERT_EQ(b.pixel(x + dx, y + dy), a.pixel(x, y)) << x << "," << y;
            }
}

// Text is shaped at the device size: its letters are the ratio times as tall, and they stay in
// the device pixels of their rectangle.
TEST_P(DenseContextTest, TextIsShapedAtTheDeviceSizeInsideItsRectangle)
{
    const double ratio = GetParam();
    const auto inkBox = [](const QImage& image) {
        QRect box;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != white)
                    box |= QRect(x, y, 1, 1);
        return box;
    };
    const FontSpec font = FontSpec::fromTenthsOfPoint("Tahoma", 100);
    const Rect rect{5, 5, 95, 30};
    Dense one(100, 40, 1.0);
    one.dc->drawText(u"Hed [3]", font, rect, TextLayout::CenteredSingleLine, {0, 0, 0});
    Dense dense(100, 40, ratio);
    dense.dc->drawText(u"Hed [3]", font, rect, TextLayout::CenteredSingleLine, {0, 0, 0});
    const QRect small = inkBox(one.done()), large = inkBox(dense.done());
    ASSERT_FALSE(small.isEmpty());
    EXPECT_NEAR(large.height(), small.height() * ratio, 0.2 * small.height() * ratio);
    EXPECT_NEAR(large.width(), small.width() * ratio, 0.15 * small.width() * ratio);
    const Rect device = dense.dc->deviceRect(rect);
    EXPECT_TRUE(QRect(device.left, device.top, device.width(), device.height()).contains(large));
    // Measured in logical pixels whatever the ratio.
    EXPECT_EQ(dense.dc->measureText(u"Hed [3]", font), one.dc->measureText(u"Hed [3]", font));
}

// Copies between images of one ratio take the device pixels of the logical block.
TEST_P(DenseContextTest, CopiesTakeTheDevicePixelsOfTheLogicalBlock)
{
    const double ratio = GetParam();
    OffscreenBuffer buffer(int(PixelScale(ratio).deviceLength(50)), int(PixelScale(ratio).deviceLength(40)), ratio);
    buffer.context().setViewportOrigin({-2, -1});
    buffer.context().fillRect({0, 0, 52, 41}, {255, 255, 255});
    buffer.context().fillRect({10, 10, 21, 17}, {0, 0, 0});
    Dense screen(50, 40, ratio);
    screen.dc->setViewportOrigin({-2, -1});
    screen.dc->copyFrom(buffer.context(), {11, 11}, {11, 11}, 30, 20);
    const QImage& image = screen.done();
    const Rect inside = screen.dc->deviceRect({11, 11, 21, 17});
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom;
            ASSERT_EQ(image.pixel(x, y), ink ? black : white) << x << "," << y;
        }
    // The image shows the 50 x 40 logical pixels it was made for, and part of the next ones.
    const Extent shown = screen.dc->logicalExtent();
    EXPECT_TRUE(shown.width == 50 || shown.width == 51) << shown.width;
    EXPECT_TRUE(shown.height == 40 || shown.height == 41) << shown.height;
}

INSTANTIATE_TEST_SUITE_P(Ratios, DenseContextTest, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0, 3.0));

}  // namespace
