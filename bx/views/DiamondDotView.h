// The dot view drawn as a diamond (rhombus) in three tones; class id 3.
#pragma once

#include "bx/views/DotView.h"

namespace bx {

class DiamondDotView : public DotView {
public:
    DiamondDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos, DotTextPos weightPos,
                   int size);

    const PropertyDescriptors& getPropertyDescriptors() const override;
    int getClassId() override { return 3; }
    Rect getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Point getContourPoint(Point direction, ViewContext* view, Point* outer) override;

    // Half diagonals of the outline at the current metrics: trunc(hx * sqrt 2), trunc(hy * sqrt 2).
    Size halfDiagonals() const;

protected:
    void drawShape(DrawingTools& tools, int x, int y) override;
    void drawInner(DrawingTools* tools, int x, int y) override;
    const char* xmlClassName() const override { return "DiamondDotView"; }

private:
    // The pen of the outlines one unit wide. On the screen such a line covers one pixel per step
    // along its major axis; a scaled pen u wide would cover u x sqrt 2 of a diagonal side and bury
    // the dark outline under the two thin ones. Scaled, the pen is as thick along the minor axis
    // as the screen's line: u / sqrt 2 across the side.
    int diagonalPenWidth() const;

    static PropertyDescriptors& descriptorTable();
};

}  // namespace bx
