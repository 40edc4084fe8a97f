// Plain value types of the drawing layer: device-independent of any toolkit.
#pragma once

#include <cstdint>

namespace bx::platform {

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Left and top inside, right and bottom outside, as in the program's own rectangles.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isEmpty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

struct Extent {
    int width = 0;
    int height = 0;
    friend bool operator==(const Extent&, const Extent&) = default;
};

struct Color {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const Color&, const Color&) = default;
};

// A solid pen; width <= 1 draws one-pixel lines without their end pixel.
struct Pen {
    Color color;
    int width = 1;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// How pen and brush shapes combine with the pixels under them. Text and block copies always copy.
enum class RasterMode { Copy, Xor, Black };

}  // namespace bx::platform
