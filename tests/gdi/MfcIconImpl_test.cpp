#include "tests/gdi/GdiTestSupport.h"

#include "bx/drawing/Icon.h"
#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "bx/drawing/gdi/MfcIconImpl.h"
#include "platform/shell/IconLoader.h"
#include "platform/shell/core/IconPath.h"
#include "tests/support/TemporaryFolder.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using bx::MfcIconImpl;
using bx::Size;
using gditest::Screen;

class MfcIconImplTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gditest::ensureGuiApplication();
        gditest::writeFile(root / "blue.ico", gditest::solidIco(32, 0xFF0000FFu));
        // The search paths are shared state, so the old value is kept before it is overwritten and
        // put back in TearDown; otherwise later tests would search a folder that belongs to this
        // one.
        saved = bx::platform::IconSearchPaths::current();
        bx::platform::IconSearchPaths::current() = {root, {}};
    }
    void TearDown() override { bx::platform::IconSearchPaths::current() = saved; }

    bxtest::TemporaryFolder temporary{"bx-gdi-icons"};
    // Must stay declared after temporary, because members are initialised in declaration order and
    // this one reads from it.
    const fs::path& root = temporary.path();
    bx::platform::IconSearchPaths saved;
};

void setFading(bx::MfcDrawingTools& tools, int fading)
{
    // Both fields describe the same fading and have to change together: 50 gives a factor of 0.5.
    tools.fading = fading;
    tools.fadingFactor = fading / 100.0;
}

TEST_F(MfcIconImplTest, FadedCopyChosenForEachFading)
{
    bx::Icon icon;
    MfcIconImpl impl(&icon);
    impl.loadIconFile(u"blue.ico", 32);
    ASSERT_TRUE(impl.hasImage());
    struct Case {
        int fading;
        int alpha;  // of an opaque pixel; -1: nothing drawn
    };
    // Copy k has alpha int(255 * (10 - k) / 11): 1 -> 208, 3 -> 162, 4 -> 139, 9 -> 23.
    const Case cases[] = {{0, 255}, {1, 208}, {5, 208}, {9, 208}, {10, 185}, {30, 162}, {31, 139},
                          {85, 23}, {89, 23}, {90, -1}, {95, -1}, {99, -1},  {100, -1}};
    for (const Case& c : cases) {
        const bx::platform::ArgbImage* image = impl.getFadedIcon(c.fading);
        if (c.alpha < 0) {
            EXPECT_EQ(image, nullptr) << c.fading;
            continue;
        }
        ASSERT_NE(image, nullptr) << c.fading;
        EXPECT_EQ(image->width, 32);  // at the icon's own size
        EXPECT_EQ(static_cast<int>(image->at(5, 5) >> 24), c.alpha) << c.fading;
        // Fading lowers only the alpha; the colour bits stay pure blue and are not multiplied by
        // it.
        EXPECT_EQ(image->at(5, 5) & 0xFFFFFFu, 0x0000FFu);
        EXPECT_EQ(image->at(0, 0) >> 24, 0u) << c.fading;  // transparent stays transparent
    }
}

TEST_F(MfcIconImplTest, AFailedLoadChangesNothing)
{
    bx::Icon icon;
    MfcIconImpl impl(&icon);
    impl.loadIconFile(u"missing.ico", 32);
    EXPECT_FALSE(impl.hasImage());
    impl.loadIconFile(u"blue.ico", 32);
    // With an image present, a missing file, an index the file does not have, a module and a
    // resource must each leave the blue image in place.
    impl.loadIconFile(u"missing.ico", 32);
    impl.extractIconByIndex(u"blue.ico", 4);
    impl.loadModuleIcon(u"shell32.dll", 3);
    impl.loadResourceIcon(77);
    EXPECT_TRUE(impl.hasImage());
    EXPECT_EQ(impl.image().at(3, 3), 0xFF0000FFu);
}

TEST_F(MfcIconImplTest, ANewImageReplacesTheFadedCopies)
{
    gditest::writeFile(root / "red.ico", gditest::solidIco(32, 0xFFFF0000u));
    bx::Icon icon;
    MfcIconImpl impl(&icon);
    impl.loadIconFile(u"blue.ico", 32);
    // Asking for a faded copy of the blue icon first matters: copies then exist that could wrongly
    // survive the second load.
    ASSERT_EQ(impl.getFadedIcon(50)->at(5, 5) & 0xFFFFFFu, 0x0000FFu);
    impl.loadIconFile(u"red.ico", 32);
    EXPECT_EQ(impl.getFadedIcon(50)->at(5, 5) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(MfcIconImplTest, IconFilesKeepAPrintCopyOf256Pixels)
{
    bx::Icon icon;
    MfcIconImpl impl(&icon);
    impl.loadIconFile(u"blue.ico", 16);
    EXPECT_EQ(impl.image().width, 16);
    ASSERT_NE(impl.loadPrintCopy(), nullptr);
    EXPECT_EQ(impl.loadPrintCopy()->width, 256);
}

TEST_F(MfcIconImplTest, IconsOfOneFileAndSizeShareTheirImage)
{
    bx::Icon first, second, other;
    MfcIconImpl a(&first), b(&second), c(&other);
    a.loadIconFile(u"blue.ico", 32);
    b.loadIconFile(u"blue.ico", 32);
    c.loadIconFile(u"blue.ico", 16);
    ASSERT_TRUE(a.hasImage());
    EXPECT_EQ(a.sharedImage(), b.sharedImage());
    EXPECT_NE(a.sharedImage(), c.sharedImage());
    EXPECT_EQ(a.getFadedIcon(0), b.getFadedIcon(0));
}

// The 256-pixel copy of an icon file exists only while a job is printed: from its first page to
// the release of the printer's context.
TEST_F(MfcIconImplTest, PrintCopiesAreLoadedOnlyWhilePrinting)
{
    const auto printCopyIsHeld = [] {
        const std::weak_ptr<const bx::platform::ArgbImage> probe =
            bx::platform::loadSharedIconFile("blue.ico", bx::platform::maxLoadedIconSize);
        return !probe.expired();
    };
    bx::Icon icon;
    icon.describe(u"blue.ico", u"", 0, 0, 32);
    Screen screen(50, 50);
    bx::MfcDrawingTools screenTools;
    screenTools.init(screen.context.get(), Size(50, 50));
    screenTools.drawIcon(icon, {0, 0}, Size(32, 32));
    ASSERT_EQ(screen.pixel(10, 10), qRgb(0, 0, 255));
    EXPECT_FALSE(printCopyIsHeld());

    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    auto printer = bx::platform::makePainterContext(painter, true, false);
    bx::MfcDrawingTools tools;
    tools.init(printer.get(), Size(0, 0));
    tools.drawIcon(icon, {0, 0}, Size(64, 64));
    tools.drawIcon(icon, {0, 0}, Size(64, 64));
    EXPECT_EQ(tools.printImageCount(), 1u);
    EXPECT_TRUE(printCopyIsHeld());
    tools.clearImageListCache();  // the end of a page: the job goes on
    EXPECT_TRUE(printCopyIsHeld());
    tools.drawIcon(icon, {0, 0}, Size(64, 64));
    EXPECT_EQ(tools.printImageCount(), 1u);
    painter.end();
    tools.releaseContext(printer.get());  // the end of the job
    EXPECT_EQ(tools.printImageCount(), 0u);
    EXPECT_FALSE(printCopyIsHeld());
    EXPECT_EQ(page.pixel(30, 30), qRgb(0, 0, 255));
}

// Every icon of one file prints one image, whatever its size, on every page of a job; another
// job (another printer context) makes its own.
TEST_F(MfcIconImplTest, IconsOfOneFilePrintOneImagePerJob)
{
    gditest::writeFile(root / "red.ico", gditest::solidIco(32, 0xFFFF0000u));
    bx::Icon small, large, other;
    small.describe(u"blue.ico", u"", 0, 0, 16);
    large.describe(u"blue.ico", u"", 0, 0, 48);
    other.describe(u"red.ico", u"", 0, 0, 32);
    QImage page(100, 100, QImage::Format_RGB32);
    QPainter painter(&page);
    auto first = bx::platform::makePainterContext(painter, true, false);
    auto second = bx::platform::makePainterContext(painter, true, false);
    bx::MfcDrawingTools tools;
    const auto printed = [&tools](bx::Icon& icon) {
        return tools.printImageOf(*dynamic_cast<MfcIconImpl*>(icon.getImpl()));
    };
    tools.init(first.get(), Size(0, 0));
    for (bx::Icon* icon : {&small, &large, &other})
        tools.drawIcon(*icon, {0, 0}, Size(32, 32));
    EXPECT_EQ(tools.printImageCount(), 2u);
    const bx::platform::DeviceImage* blue = printed(small);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(printed(large), blue);
    EXPECT_NE(printed(other), blue);
    tools.clearImageListCache();  // the next page
    EXPECT_EQ(printed(large), blue);
    EXPECT_EQ(tools.printImageCount(), 2u);

    tools.init(second.get(), Size(0, 0));
    tools.drawIcon(small, {0, 0}, Size(32, 32));
    EXPECT_EQ(tools.printImageCount(), 1u);
    tools.releaseContext(second.get());
    EXPECT_EQ(tools.printImageCount(), 0u);
    painter.end();
}

TEST_F(MfcIconImplTest, DrawsThroughTheToolsOnScreenAndBuffer)
{
    Screen screen(100, 100);
    bx::MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(100, 100));
    bx::Icon icon;
    icon.describe((root / "blue.ico").u16string(), u"", 0, 0, 32);
    tools.drawIcon(icon, {10, 10}, Size(32, 32));
    ASSERT_NE(dynamic_cast<MfcIconImpl*>(icon.getImpl()), nullptr);
    EXPECT_EQ(screen.pixel(20, 20), qRgb(0, 0, 255));
    EXPECT_EQ(screen.pixel(10, 10), qRgb(255, 255, 255));  // its transparent pixel
    // The icon covers 10 to 41 in both directions, so 42 is the first pixel outside it.
    EXPECT_EQ(screen.pixel(42, 42), qRgb(255, 255, 255));

    setFading(tools, 50);  // copy 6: alpha int(255 * 4 / 11) = 92
    tools.drawIcon(icon, {50, 50}, Size(16, 16));
    // Blue of alpha 92 over white leaves red at 255 - 92 = 163; the tolerance absorbs rounding in
    // the blend.
    EXPECT_NEAR(qRed(screen.pixel(55, 55)), 255 - 92, 2);
    EXPECT_EQ(screen.pixel(66, 66), qRgb(255, 255, 255));
    setFading(tools, 95);
    tools.drawIcon(icon, {70, 10}, Size(16, 16));
    EXPECT_EQ(screen.pixel(75, 15), qRgb(255, 255, 255));
}

TEST_F(MfcIconImplTest, AMissingIconDrawsThePlaceholder)
{
    Screen screen(100, 100);
    bx::MfcDrawingTools tools;
    tools.init(screen.context.get(), Size(100, 100));
    bx::Icon icon;
    icon.describe(u"nowhere/none.ico", u"", 0, 0, 32);
    tools.drawIcon(icon, {10, 20}, Size(32, 32));
    EXPECT_NE(icon.getImpl(), nullptr);
    EXPECT_EQ(screen.pixel(10, 20), qRgb(80, 80, 80));
    // The opposite corner of the 32-pixel square: 10 + 31 and 20 + 31.
    EXPECT_EQ(screen.pixel(41, 51), qRgb(80, 80, 80));
}

TEST_F(MfcIconImplTest, PrintingFollowsTheFadingAndKeepsTransparency)
{
    QImage page(200, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    auto printer = bx::platform::makePainterContext(painter, true, false);
    bx::MfcDrawingTools tools;
    tools.init(printer.get(), Size(0, 0));
    bx::Icon icon;
    icon.describe(u"blue.ico", u"", 0, 0, 32);
    tools.drawIcon(icon, {0, 0}, Size(64, 64));
    setFading(tools, 50);
    tools.drawIcon(icon, {100, 0}, Size(64, 64));  // a second vertex sharing the icon, half faded
    painter.end();
    EXPECT_EQ(page.pixel(30, 30), qRgb(0, 0, 255));
    // The printed red is about 255 * 0.5, following the factor itself, where the screen's copy 6
    // would leave 163.
    EXPECT_NEAR(qRed(page.pixel(130, 30)), 127, 3);
    EXPECT_EQ(qBlue(page.pixel(130, 30)), 255);
    EXPECT_EQ(page.pixel(100, 0), qRgb(255, 255, 255));  // transparent corner of the 256 copy
}

TEST_F(MfcIconImplTest, PrintPreviewDrawsLikeTheScreen)
{
    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    auto preview = bx::platform::makePainterContext(painter, true, true);
    bx::MfcDrawingTools tools;
    tools.init(preview.get(), Size(0, 0));
    setFading(tools, 95);
    bx::Icon icon;
    icon.describe(u"blue.ico", u"", 0, 0, 32);
    tools.drawIcon(icon, {0, 0}, Size(32, 32));
    painter.end();
    // Fading 95 draws nothing here, as on the screen; blending by the factor would leave red near
    // 242.
    EXPECT_EQ(page.pixel(10, 10), qRgb(255, 255, 255));
}

TEST_F(MfcIconImplTest, AnIconOutlivesTheToolsThatMadeItsImplementation)
{
    bx::Icon icon;
    icon.describe(u"blue.ico", u"", 0, 0, 32);
    {
        Screen first(50, 50);
        bx::MfcDrawingTools tools;
        tools.init(first.context.get(), Size(50, 50));
        tools.drawIcon(icon, {0, 0}, Size(32, 32));
        EXPECT_EQ(first.pixel(10, 10), qRgb(0, 0, 255));
    }
    Screen second(50, 50);
    bx::MfcDrawingTools tools;
    tools.init(second.context.get(), Size(50, 50));
    setFading(tools, 20);
    tools.drawIcon(icon, {0, 0}, Size(32, 32));
    EXPECT_NE(second.pixel(10, 10), qRgb(255, 255, 255));
}

}  // namespace
