// The dot view drawn as a bevelled square made of rectangles (no triangle is drawn); class id 4.
#pragma once

#include "bx/views/DotView.h"

namespace bx {

class TriangleDotView : public DotView {
public:
    TriangleDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos, DotTextPos weightPos,
                    int size);

    const PropertyDescriptors& getPropertyDescriptors() const override;
    int getClassId() override { return 4; }

protected:
    void drawShape(DrawingTools& tools, int x, int y) override;
    void drawInner(DrawingTools* tools, int x, int y) override;
    const char* xmlClassName() const override { return "TriangleDotView"; }

private:
    static PropertyDescriptors& descriptorTable();
};

}  // namespace bx
