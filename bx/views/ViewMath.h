// The views' geometry: scaled coordinates, sums that stay inside the int range, direction angles.
#pragma once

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

// atan(dy / dx) for a direction given as differences, in (-pi/2, pi/2]; 0 for the zero direction
// (two ends at one point) instead of NaN.
inline double directionAngle(std::int64_t dy, std::int64_t dx)
{
    if (dx == 0)
        return dy > 0 ? std::numbers::pi / 2 : (dy < 0 ? -std::numbers::pi / 2 : 0.0);
    return std::atan(static_cast<double>(dy) / static_cast<double>(dx));
}

}  // namespace bx::viewmath
