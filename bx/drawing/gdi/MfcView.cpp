/*
 * Draws the graph into the tools' current target and, when that is the memory buffer, copies the
 * finished area to the screen, with live XOR figures put back last. Redraw and cursor requests go
 * to hostWindow and are dropped while it is null.
 */
#include "bx/drawing/gdi/MfcView.h"

#include "bx/geometry/IntGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace bx {

void MfcViewHost::redrawArea(const Rect& /*logicalArea*/)
{
    redrawNow();
}

// The window is looked up at each call, so it may be set or replaced after the cursor tools got
// this target.
void MfcView::HostCursor::setCursor(platform::StandardCursor cursor)
{
    if (view_.hostWindow)
        view_.hostWindow->setCursor(cursor);
}

MfcView::MfcView(FormalProperties* vertexViewSchema, FormalProperties* edgeViewSchema)
    : GraphView(vertexViewSchema, edgeViewSchema),
      drawingTools_(std::make_unique<MfcDrawingTools>()),
      cursorTools_(std::make_unique<MfcCursorTools>()),
      bitmap_(std::make_unique<MfcBitmap>())
{
    cursorTools_->loadCursors();
    cursorTools_->setTarget(&hostCursor_);
}

MfcView::~MfcView()
{
    // Resetting here, before members are destroyed, means hostCursor_ still exists when the cursor
    // tools that point to it go.
    bitmap_.reset();
    cursorTools_.reset();
    drawingTools_.reset();
}

void MfcView::eraseBackground(Rect& area)
{
    area = normalized(area);
    MfcDrawingTools& tools = *drawingTools_;
    // The tools' fill colour stays the background colour afterwards.
    tools.setFillColor(tools.getBackgroundColor());
    if (tools.isDrawingToMemory())
        tools.syncViewportOrigin();
    tools.fillRectangle(area);
}

void MfcView::draw(Rect& area)
{
    // The caller's rectangle is changed: it comes back normalized, and widened to the visible area
    // when a figure is live.
    area = normalized(area);
    MfcDrawingTools& tools = *drawingTools_;
    const platform::DeviceContext* screen = tools.screenContext();
    // A live XOR figure is put back whole after the drawing, so the whole window is drawn under it.
    const bool figure = hasXorFigure() && screen && !screen->isPrinter();
    if (figure) {
        area = visibleArea(*screen);
        eraseBackground(area);
    }
    const bool toMemory = tools.isDrawingToMemory();
    if (toMemory)
        tools.syncViewportOrigin();
    struct EndOfDraw {  // also when the draw fails
        MfcDrawingTools& tools;
        ~EndOfDraw() { tools.clearImageListCache(); }
    } endOfDraw{tools};
    // Only what the screen image shows can change: the rest of the area is left out.
    Rect copy = area;
    if (screen && !screen->isPrinter()) {
        const Rect visible = visibleArea(*screen);
        copy = Rect(std::max(area.left, visible.left), std::max(area.top, visible.top),
                    std::min(area.right, visible.right), std::min(area.bottom, visible.bottom));
    }
    // An area wholly outside the visible part skips the graph drawing, but the copy below still
    // runs, with area and not the clipped rectangle.
    if (copy.left < copy.right && copy.top < copy.bottom)
        GraphView::draw(copy);
    if (toMemory)
        copyToScreen(area);
    if (figure)
        redrawXorFigures();
}

// With origin (-100, 0), extent 800 x 600 and ratio 1 the result runs from (100, 0) to (900, 600);
// at ratio 1.5 each edge moves out by 1.
Rect MfcView::visibleArea(const platform::DeviceContext& screen)
{
    const platform::Point origin = screen.viewportOrigin();
    const platform::Extent shown = screen.logicalExtent();
    // At a fractional ratio the image's last device pixels may belong to the next logical pixel.
    const int partial = screen.pixelRatio() == std::floor(screen.pixelRatio()) ? 0 : 1;
    return Rect(-origin.x - partial, -origin.y - partial, shown.width - origin.x + partial,
                shown.height - origin.y + partial);
}

void MfcView::copyToScreen(Rect area)
{
    // Subtracting in long long keeps extreme edges from overflowing int: -2000000000 to 2000000000
    // is 4000000000 wide.
    const auto width = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(area.right) - area.left));
    const auto height = static_cast<std::uint64_t>(std::llabs(static_cast<long long>(area.bottom) - area.top));
    const Point corner(area.left, area.top);
    drawingTools_->copyFromMemoryToScreen(corner, corner, Size(width, height));
}

void MfcView::update()
{
    // Runs even without a window, so the view follows the graph before it is shown.
    syncWithGraph();
    if (hostWindow)
        hostWindow->redrawNow();
}

void MfcView::updateArea(const Rect& area)
{
    if (hostWindow)
        hostWindow->redrawArea(area);
}

void MfcView::afterMouseEdit()
{
    const platform::DeviceContext* screen = drawingTools_->screenContext();
    if (hostWindow && screen && !screen->isPrinter()) {
        const platform::Extent shown = screen->logicalExtent();
        // Unlike visibleArea, this rectangle starts at 0, 0 and ignores the viewport origin.
        hostWindow->flushRect(Rect(0, 0, shown.width, shown.height));
    }
}

}  // namespace bx
