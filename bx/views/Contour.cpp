/*
 * Finds where a line from the centre of a box leaves it, one pixel outside the edge. RectContour
 * turns its size and scale into half extents and passes them to boxContourPoint, which picks the
 * side from the direction and scales the other coordinate to match.
 */
#include "bx/views/Contour.h"

#include <algorithm>
#include <climits>

#include "bx/views/ViewMath.h"

namespace bx {

namespace {

std::int64_t magnitude(int v)
{
    // Widened before negating, since -INT_MIN does not fit an int.
    return v < 0 ? -static_cast<std::int64_t>(v) : v;
}

// int(extent * scale * 0.5), kept inside the int range.
int scaledHalf(std::uint64_t extent, double scale)
{
    const double half = static_cast<double>(extent) * scale * 0.5;
    // Written as a negated range test so that NaN also lands here and gives 0. INT_MAX - 1 leaves
    // room for the one pixel added later.
    if (!(half > INT_MIN && half < INT_MAX))
        return half > 0 ? INT_MAX - 1 : 0;
    return static_cast<int>(half);
}

}  // namespace

void boxContourPoint(Point d, int hw, int hh, Point& contour, Point& outer)
{
    // Edges outside one pixel; 64-bit so that extreme sizes and directions cannot overflow.
    const std::int64_t outX = static_cast<std::int64_t>(hw) + 1;
    const std::int64_t outY = static_cast<std::int64_t>(hh) + 1;
    // No direction gives no side, and the divisions below would divide by zero, so the lower right
    // corner is used.
    if (d.x == 0 && d.y == 0) {
        contour = outer = Point(clampToInt(outX), clampToInt(outY));
        return;
    }
    if (magnitude(d.x) > magnitude(d.y)) {
        const std::int64_t cx = d.x > 0 ? outX : -outX;
        // For d = (4, 2) and half extents of 9, cx is 10 and cy is 10 * 2 / 4 = 5; outer becomes
        // (10, 6).
        const std::int64_t cy = cx * d.y / d.x;
        contour = Point(clampToInt(cx), clampToInt(cy));
        outer = Point(contour.x, clampToInt(cy + 1));
        return;
    }
    const std::int64_t cy = d.y > 0 ? outY : -outY;
    const std::int64_t cx = d.x * cy / d.y;
    contour = Point(clampToInt(cx), clampToInt(cy));
    const bool sameSign = (d.x > 0 && d.y > 0) || (d.x < 0 && d.y < 0);
    outer = Point(clampToInt(sameSign ? cx - 1 : cx + 1), contour.y);
}

void RectContour::getContourPoint(Point direction, Point& contour, Point& outer, double scaleX, double scaleY) const
{
    int hw, hh;
    if (scaleX == 1.0 && scaleY == 1.0) {
        hw = clampToInt(static_cast<std::int64_t>(std::min<std::uint64_t>(width_ / 2, INT_MAX - 1)));
        hh = clampToInt(static_cast<std::int64_t>(std::min<std::uint64_t>(height_ / 2, INT_MAX - 1)));
    } else {
        hw = scaledHalf(width_, scaleX);
        hh = scaledHalf(height_, scaleY);
    }
    boxContourPoint(direction, hw, hh, contour, outer);
}

}  // namespace bx
