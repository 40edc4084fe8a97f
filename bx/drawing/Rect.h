// A rectangle in logical device units: left and top inside, right and bottom the far edges.
#pragma once

namespace bx {

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace bx
