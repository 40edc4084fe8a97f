/*
 * Holds the parts of the drawing interface that need no platform code: the switch that permits an
 * off-screen buffer, and the placeholder for an icon without an image. The placeholder uses only
 * the interface's own measuring and drawing calls, so it lands on whichever target is current.
 */
#include "bx/drawing/DrawingTools.h"

#include "bx/geometry/IntGeometry.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <stdexcept>

namespace bx {

void DrawingTools::enableMemoryBuffer()
{
    if (initialized)
        throw std::logic_error("DrawingTools::enableMemoryBuffer() shall only be called before initialization");
    memoryBufferEnabled = true;
}

void DrawingTools::drawMissingIcon(Point topLeft, Size size)
{
    static const std::u16string text = u"Icon";
    static const std::string face = "Tahoma";
    // 64-bit sums, kept inside the int range, so that no size can overflow.
    const std::int64_t width = static_cast<int>(size.width);
    const std::int64_t height = static_cast<int>(size.height);
    const std::int64_t x = topLeft.x, y = topLeft.y;
    penWidth = 1;
    setPenColor(RgbColor{80, 80, 80});
    drawRectangle(Rect(topLeft.x, topLeft.y, clampToInt(x + width), clampToInt(y + height)));
    // Text sizes are tenths of a point, so an icon 32 high gets size 96, which is 9.6 points.
    const int textSize = clampToInt(3 * height);
    const Size measured = measureText(text, face, textSize);
    // Size holds unsigned 64-bit sides; the cap keeps the centring sums below in signed range.
    const std::int64_t mw = static_cast<std::int64_t>(std::min<std::uint64_t>(measured.width, INT_MAX));
    const std::int64_t mh = static_cast<std::int64_t>(std::min<std::uint64_t>(measured.height, INT_MAX));
    const std::int64_t cx = x + width / 2;
    const std::int64_t cy = y + height / 2;
    drawText(text, face, textSize,
             Rect(clampToInt(cx - mw / 2), clampToInt(cy - mh / 2), clampToInt(cx + mw / 2), clampToInt(cy + mh / 2)));
}

}  // namespace bx
