// Overflow-safe integer geometry: conversions to int that saturate instead of wrapping, and
// normalised rectangles. Header-only and standard-library-only, so that every library, the
// platform layer included, can use the same rules.
//
// The NaN rule: a NaN converts to 0; every other value beyond the int range gives the nearest
// limit (infinities included).
#pragma once

#include <climits>
#include <cmath>
#include <cstdint>
#include <utility>

namespace bx {

// The value, or the nearest int limit when it lies beyond the int range.
constexpr int clampToInt(std::int64_t value)
{
    return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// Like a cast to int (toward zero), but saturating, with NaN giving 0 (see the rule above).
inline int truncToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

// The rectangle with left <= right and top <= bottom: the same corners, in order. R is any
// rectangle with int members left, top, right and bottom.
template <class R> constexpr R normalized(R r)
{
    if (r.left > r.right)
        std::swap(r.left, r.right);
    if (r.top > r.bottom)
        std::swap(r.top, r.bottom);
    return r;
}

}  // namespace bx
