// Boundary shapes: where a line from a shape's centre in a given direction leaves the shape.
#pragma once

#include <cstdint>

#include "bx/drawing/Point.h"

namespace bx {

class Contour {
public:
    virtual ~Contour() = default;

    // The boundary point in `direction` from the centre, and beside it the outer point (one pixel
    // towards the side on which edges draw their light shadow line). Both are offsets from the centre.
    virtual void getContourPoint(Point direction, Point& contour, Point& outer, double scaleX, double scaleY) const = 0;
};

// A rectangle's boundary, one pixel outside the rectangle.
class RectContour : public Contour {
public:
    RectContour(std::uint64_t width, std::uint64_t height) : width_(width), height_(height) {}

    void getContourPoint(Point direction, Point& contour, Point& outer, double scaleX, double scaleY) const override;

    std::uint64_t getWidth() const { return width_; }
    std::uint64_t getHeight() const { return height_; }

private:
    std::uint64_t width_;
    std::uint64_t height_;
};

// The contour rule shared by RectContour and the box-shaped dot views, with half extents given.
void boxContourPoint(Point direction, int halfWidth, int halfHeight, Point& contour, Point& outer);

}  // namespace bx
