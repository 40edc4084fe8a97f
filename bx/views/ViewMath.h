// The views' geometry: scaled coordinates, sums that stay inside the int range, direction angles.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"
#include "bx/geometry/IntGeometry.h"

namespace bx::viewmath {

// An integer times a zoom factor, in single precision like the graph view's own scaled positions,
// truncated toward zero and clamped to int. (In double precision 10 x 0.7f gives 6, not 7.)
inline int scaled(std::int64_t value, float scale)
{
    return truncToInt(static_cast<double>(static_cast<float>(value) * scale));
}

inline Point add(Point a, Point b)
{
    return {clampToInt(std::int64_t{a.x} + b.x), clampToInt(std::int64_t{a.y} + b.y)};
}

inline Point subtract(Point a, Point b)
{
    return {clampToInt(std::int64_t{a.x} - b.x), clampToInt(std::int64_t{a.y} - b.y)};
}

inline Rect makeRect(std::int64_t l, std::int64_t t, std::int64_t r, std::int64_t b)
{
    return {clampToInt(l), clampToInt(t), clampToInt(r), clampToInt(b)};
}

// The smallest rectangle holding both (each normalised).
inline Rect unite(const Rect& a, const Rect& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The rectangle moved outward by `margin` on every side, kept inside the int range.
inline Rect grow(const Rect& r, int margin)
{
    return makeRect(std::int64_t{r.left} - margin, std::int64_t{r.top} - margin, std::int64_t{r.right} + margin,
                    std::int64_t{r.bottom} + margin);
}

// Whether two normalised rectangles share a pixel (right and bottom are the far edges).
inline bool overlaps(const Rect& a, const Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// A rectangle that covers every drawable point: the extent of whatever cannot be bounded.
inline constexpr Rect everywhere{INT_MIN, INT_MIN, INT_MAX, INT_MAX};

// The rows of the (normalised) rectangle across every column: where a text of unknown width that
// covers these rows may draw.
inline Rect acrossRows(const Rect& r)
{
    return {INT_MIN, r.top, INT_MAX, r.bottom};
}

// atan(dy / dx) for a direction given as differences, in (-pi/2, pi/2]; 0 for the zero direction
// (two ends at one point) instead of NaN.
inline double directionAngle(std::int64_t dy, std::int64_t dx)
{
    if (dx == 0)
        return dy > 0 ? std::numbers::pi / 2 : (dy < 0 ? -std::numbers::pi / 2 : 0.0);
    return std::atan(static_cast<double>(dy) / static_cast<double>(dx));
}

}  // namespace bx::viewmath
