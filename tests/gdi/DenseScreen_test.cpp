// The window-bound view on high-density screens: drawn at the device pixels (not pixel-doubled),
// every area repainting the pixels of the whole drawing, rubber figures erasing exactly what they
// drew, icons from their larger images, the buffer made again for a screen of another ratio.
#include "tests/gdi/GdiViewWorld.h"

#include "bx/model/graph/Edge.h"
#include "bx/model/values/String.h"
#include "bx/views/EdgeViewFactory.h"
#include "tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

using namespace bx;
using namespace gditest;

// A drawing of every vertex shape with labels, an icon, a selected vertex and an edge from every
// direction: lines shallow and steep, arrow heads and handles.
struct Scene {
    explicit Scene(const std::filesystem::path& folder, int extraEdges = 0)
    {
        world.vertexSchema.add(Name());
        world.edgeSchema.add(Name());
        writeFile(folder / "green.ico", solidIco(16, 0xFF20C040u));
        VertexViewFactory& factory = *VertexViewFactory::instance();
        const auto named = [&](int x, int y, VertexView* view, const char16_t* name) {
            Vertex* vertex = world.addVertex(x, y, view);
            vertex->properties()->find<Name>()->setValue(name);
            return vertex;
        };
        a = named(40, 40, squareDot(), u"a label [3]");
        b = named(250, 50, factory.getCircleDotView(true, DotView::Green, DotView::Gray, DotView::W, DotView::SW, 8),
                  u"circle east");
        c = named(60, 190, factory.getDiamondDotView(true, DotView::Yellow, DotView::Red, DotView::N, DotView::S, 9),
                  u"diamond");
        d = named(240, 180, factory.getTriangleDotView(true, DotView::Gray, DotView::Blue, DotView::SE, DotView::E, 7),
                  u"e");
        e = named(
            150, 110,
            factory.getIconView((folder / "green.ico").u16string(), u"", 0, 0, 16, {}, IconView::NE, {}, IconView::E),
            u"icon");
        f = named(150, 20, factory.getCircleDotView(false, DotView::Blue, DotView::Gray, DotView::NE, DotView::E, 6),
                  u"thin");
        for (auto [from, to] : {std::pair{a, b}, {b, c}, {c, d}, {d, a}, {a, e}, {e, d}, {f, c}, {b, e}})
            world.graph->addEdge(world.space.edgeFactory.createEdge(from, to));
        // Dots along the sides joined by long, nearly level and nearly upright edges.
        std::vector<Vertex*> side;
        for (int k = 0; k < extraEdges; ++k)
            side.push_back(world.addVertex(k % 2 ? 295 : 3 + k, 5 + (k * 37) % 220, nullptr));
        for (int k = 0; k + 1 < extraEdges; k += 2)
            world.graph->addEdge(world.space.edgeFactory.createEdge(side[k], side[k + 1]));
        factory.resetViewCaches();
        EdgeViewFactory::instance()->resetViewCaches();
        world.bind();
        world.view->selectVertex(world.view->findVertexEntry(e), false);
    }

    // The whole drawing on a screen of that ratio.
    QImage draw(double ratio, int width = 300, int height = 230)
    {
        Screen screen(width, height, ratio);
        MfcDrawingTools& tools = world.view->getDrawingTools();
        tools.init(screen.context.get(), Size(width, height));
        Rect all(0, 0, width, height);
        world.view->eraseBackground(all);
        world.view->draw(all);
        screen.context->finish();
        tools.releaseContext(screen.context.get());
        return screen.image;
    }

    ViewWorld world;
    Vertex *a, *b, *c, *d, *e, *f;
};

// Each pixel made a block of factor x factor pixels.
QImage doubled(const QImage& image, int factor)
{
    return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

bool isInk(QRgb pixel)
{
    return pixel != qRgb(255, 255, 255);
}

// How many ink pixels of `image` in the area have no ink pixel of `other` within `reach` pixels.
int inkWithoutCounterpart(const QImage& image, const QImage& other, const QRect& area, int reach)
{
    int lonely = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!isInk(image.pixel(x, y)))
                continue;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy)
                for (int dx = -reach; dx <= reach && !found; ++dx)
                    found = other.valid(x + dx, y + dy) && isInk(other.pixel(x + dx, y + dy));
            lonely += !found;
        }
    return lonely;
}

TEST(DenseScreen, AtRatioTwoTheDrawingHasTheDevicePixelsNotDoubledOnes)
{
    const bxtest::TemporaryFolder folder{"bx-dense"};
    Scene scene(folder.path());
    const QImage one = scene.draw(1.0);
    const QImage two = scene.draw(2.0);
    ASSERT_EQ(two.size(), one.size() * 2);
    const QImage blocks = doubled(one, 2);
    // Where the drawing has curves, slopes and letters, the device pixels show finer steps than
    // the doubled blocks: the two differ there.
    const struct {
        const char* name;
        QRect logical;
    } details[] = {
        {"label of a", QRect(48, 22, 70, 14)},
        {"outline of the circle", QRect(240, 40, 21, 21)},
        {"the edge from b down to c", QRect(140, 110, 30, 30)},
        {"the diamond", QRect(50, 180, 21, 21)},
    };
    for (const auto& detail : details) {
        SCOPED_TRACE(detail.name);
        const QRect area(detail.logical.topLeft() * 2, detail.logical.size() * 2);
        EXPECT_GT(differentPixels(two, blocks, Rect(area.left(), area.top(), area.right() + 1, area.bottom() + 1)), 20);
    }
    // And still the same drawing: ink lies where the doubled drawing has ink, a device pixel or
    // two aside at most.
    EXPECT_EQ(inkWithoutCounterpart(two, blocks, two.rect(), 2), 0);
    EXPECT_EQ(inkWithoutCounterpart(blocks, two, blocks.rect(), 2), 0);
}

// Horizontal and vertical lines of one pixel at ratio 1: two device pixels across at ratio 2, one
// at 1.5 (as the printed page truncates its scaled pens), never thinner.
TEST(DenseScreen, AOnePixelLineIsTheRatioTimesAsWideTruncated)
{
    ViewWorld world;
    const struct {
        double ratio;
        int across;
    } cases[] = {{1.0, 1}, {1.5, 1}, {2.0, 2}, {3.0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        Screen screen(60, 40, c.ratio);
        MfcDrawingTools& tools = world.view->getDrawingTools();
        tools.init(screen.context.get(), Size(60, 40));
        tools.drawToScreen();
        tools.penWidth = 1;
        tools.drawLine(Point(5, 10), Point(50, 10));
        tools.drawLine(Point(30, 15), Point(30, 35));
        screen.context->finish();
        const platform::PixelScale scale(c.ratio);
        const int column = int(scale.edge(20)), row = int(scale.edge(25));
        int rows = 0, columns = 0;
        for (int y = 0; y < screen.image.height(); ++y)
            rows += isInk(screen.image.pixel(column, y));
        for (int x = 0; x < screen.image.width(); ++x)
            columns += isInk(screen.image.pixel(x, row));
        EXPECT_EQ(rows, c.across);
        EXPECT_EQ(columns, c.across);
        // The horizontal line runs from the start's first device pixel to the end's, left out.
        EXPECT_TRUE(isInk(screen.image.pixel(int(scale.edge(5)), int(scale.edge(10)))));
        EXPECT_FALSE(isInk(screen.image.pixel(int(scale.edge(5)) - 1, int(scale.edge(10)))));
        EXPECT_TRUE(isInk(screen.image.pixel(int(scale.edge(50)) - 1, int(scale.edge(10)))));
        EXPECT_FALSE(isInk(screen.image.pixel(int(scale.edge(50)), int(scale.edge(10)))));
        tools.releaseContext(screen.context.get());
        tools.drawToMemory();
    }
}

// An area in logical pixels repaints the device pixels it covers, and those are the pixels of the
// whole drawing: at fractional ratios too, with no seam at the area's sides. Scrolled as well.
TEST(DenseScreen, AnAreaDrawsThePixelsOfTheWholeDrawingAtEveryRatio)
{
    const bxtest::TemporaryFolder folder{"bx-dense-areas"};
    Scene scene(folder.path(), 24);
    const int width = 300, height = 230;
    std::vector<Rect> areas;
    for (int y = 0; y < height; y += 57)
        for (int x = 0; x < width; x += 71)
            areas.emplace_back(x, y, x + 71, y + 57);
    for (int x = 0; x < width; ++x)
        areas.emplace_back(x, 0, x + 1, height);  // one logical pixel wide
    for (int y = 0; y < height; ++y)
        areas.emplace_back(0, y, width, y + 1);
    MfcView& view = *scene.world.view;
    MfcDrawingTools& tools = view.getDrawingTools();
    const QRgb unpainted = qRgb(255, 0, 255);  // a colour the drawing does not use
    for (const double ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0}) {
        for (const platform::Point origin : {platform::Point{0, 0}, platform::Point{-7, -3}}) {
            SCOPED_TRACE(testing::Message() << "ratio " << ratio << ", origin " << origin.x << "," << origin.y);
            // A full repaint of the window's logical pixels and of those beside them that share
            // its first and last device pixels reaches every device pixel.
            Screen whole(width, height, ratio);
            whole.image.fill(unpainted);
            whole.context->setViewportOrigin(origin);
            tools.init(whole.context.get(), Size(width, height));
            Rect all(-origin.x - 1, -origin.y - 1, width - origin.x + 1, height - origin.y + 1);
            view.eraseBackground(all);
            view.draw(all);
            whole.context->finish();
            int left = 0;
            for (int y = 0; y < whole.image.height(); ++y)
                for (int x = 0; x < whole.image.width(); ++x)
                    left += whole.image.pixel(x, y) == unpainted;
            EXPECT_EQ(left, 0);
            Screen part(width, height, ratio);
            part.context->setViewportOrigin(origin);
            tools.init(part.context.get(), Size(width, height));
            for (const Rect& shown : areas) {
                const Rect area(shown.left - origin.x, shown.top - origin.y, shown.right - origin.x,
                                shown.bottom - origin.y);
                part.image.fill(unpainted);
                Rect drawn = area;
                view.eraseBackground(drawn);
                view.draw(drawn);
                part.context->finish();
                const platform::Rect device = part.context->deviceRect({area.left, area.top, area.right, area.bottom});
                const Rect inImage(std::max(device.left, 0), std::max(device.top, 0),
                                   std::min(device.right, part.image.width()),
                                   std::min(device.bottom, part.image.height()));
                ASSERT_GT(inImage.width(), 0);
                EXPECT_EQ(differentPixels(whole.image, part.image, inImage), 0)
                    << area.left << "," << area.top << "," << area.right << "," << area.bottom;
            }
            tools.releaseContext(part.context.get());
            tools.releaseContext(whole.context.get());
        }
    }
}

// The rubber band and the rubber line of a new edge are drawn in device pixels and, taken away,
// leave every pixel as it was.
TEST(DenseScreen, RubberFiguresLeaveTheImageAsItWas)
{
    const bxtest::TemporaryFolder folder{"bx-dense-rubber"};
    Scene scene(folder.path());
    MfcView& view = *scene.world.view;
    RecordingHost host;
    view.hostWindow = &host;
    for (const double ratio : {1.25, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        Screen screen(300, 230, ratio);
        view.getDrawingTools().init(screen.context.get(), Size(300, 230));
        Rect all(0, 0, 300, 230);
        view.eraseBackground(all);
        view.draw(all);
        screen.context->finish();
        const QImage before = screen.image.copy();

        // A band over empty space, moved about and let go: nothing is selected.
        view.onLeftButtonDown({100, 210}, false);
        for (const Point p : {Point(131, 223), Point(177, 201), Point(103, 214), Point(290, 228)}) {
            view.onMouseMove(p);
            screen.context->finish();
            EXPECT_NE(screen.image, before);
        }
        view.onLeftButtonUp({290, 228});
        screen.context->finish();
        EXPECT_EQ(differentPixels(screen.image, before), 0) << "band";

        // A new edge's rubber line, moved about and cancelled.
        view.beginOutgoingEdge(scene.a, view.findVertexEntry(scene.a).properties);
        for (const Point p : {Point(120, 77), Point(61, 213), Point(277, 139), Point(133, 134)})
            view.onMouseMove(p);
        screen.context->finish();
        EXPECT_NE(screen.image, before);
        view.onRightButtonDown();
        screen.context->finish();
        EXPECT_EQ(differentPixels(screen.image, before), 0) << "rubber line";
        view.getDrawingTools().releaseContext(screen.context.get());
    }
    view.hostWindow = nullptr;
}

// On a dense screen an icon file's larger image is drawn where it has one; otherwise its image is
// scaled smoothly. At ratio 1 the image of the icon's own size.
TEST(DenseScreen, IconsComeFromTheLargerImageOfTheirFile)
{
    const bxtest::TemporaryFolder folder{"bx-dense-icons"};
    writeFile(folder.path() / "two.ico", icoFile({{16, 0xFFFF0000u}, {32, 0xFF0000FFu}}));
    writeFile(folder.path() / "one.ico", icoFile({{16, 0xFF00C000u}}));
    ViewWorld world;
    VertexViewFactory& factory = *VertexViewFactory::instance();
    const auto iconView = [&](const char* file) {
        return factory.getIconView((folder.path() / file).u16string(), u"", 0, 0, 16, {}, IconView::NE, {},
                                   IconView::E);
    };
    world.addVertex(30, 30, iconView("two.ico"));
    world.addVertex(80, 30, iconView("one.ico"));
    world.bind();
    const struct {
        double ratio;
        QRgb twoIco;
    } cases[] = {{1.0, qRgb(255, 0, 0)}, {2.0, qRgb(0, 0, 255)}, {1.5, qRgb(0, 0, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratio);
        Screen screen(120, 60, c.ratio);
        world.view->getDrawingTools().init(screen.context.get(), Size(120, 60));
        Rect all(0, 0, 120, 60);
        world.view->eraseBackground(all);
        world.view->draw(all);
        screen.context->finish();
        const platform::PixelScale scale(c.ratio);
        EXPECT_EQ(screen.image.pixel(int(scale.edge(30)), int(scale.edge(30))), c.twoIco);
        // The one-image file scaled smoothly: the transparent corner pixel fades into its
        // neighbours instead of standing as a block of white.
        const int left = int(scale.edge(80 - 8)), top = int(scale.edge(30 - 8));
        int between = 0;
        for (int y = top; y < top + 3; ++y)
            for (int x = left; x < left + 3; ++x) {
                const QRgb p = screen.image.pixel(x, y);
                between += p != qRgb(255, 255, 255) && p != qRgb(0, 192, 0);
            }
        EXPECT_EQ(between > 0, c.ratio != 1.0) << between;
        world.view->getDrawingTools().releaseContext(screen.context.get());
    }
}

// The buffer follows the screen: a screen of another ratio has it made again at the same logical
// size, and what is drawn into it reaches that screen.
TEST(DenseScreen, TheBufferIsMadeAgainForAScreenOfAnotherRatio)
{
    ViewWorld world;
    MfcDrawingTools& tools = world.view->getDrawingTools();
    Screen first(120, 90);
    tools.init(first.context.get(), Size(120, 90));
    ASSERT_NE(tools.memoryContext(), nullptr);
    EXPECT_EQ(tools.memoryContext()->pixelRatio(), 1.0);
    for (const double ratio : {2.0, 1.5, 1.0}) {
        SCOPED_TRACE(ratio);
        Screen dense(120, 90, ratio);
        tools.init(dense.context.get(), Size(0, 0));
        const platform::DeviceContext& buffer = *tools.memoryContext();
        EXPECT_EQ(buffer.pixelRatio(), ratio);
        EXPECT_EQ(tools.bufferSize, Size(120, 90));
        EXPECT_GE(buffer.width(), dense.image.width());
        EXPECT_GE(buffer.height(), dense.image.height());
        tools.setFillColor({0, 0, 0});
        tools.fillRectangle(Rect(10, 10, 20, 15));
        world.view->copyToScreen(Rect(0, 0, 120, 90));
        const platform::Rect device = dense.context->deviceRect({10, 10, 20, 15});
        EXPECT_EQ(dense.pixel(device.left, device.top), qRgb(0, 0, 0));
        EXPECT_EQ(dense.pixel(device.right - 1, device.bottom - 1), qRgb(0, 0, 0));
        EXPECT_EQ(dense.pixel(device.right, device.bottom), qRgb(255, 255, 255));
        tools.releaseContext(dense.context.get());
    }
}

}  // namespace
