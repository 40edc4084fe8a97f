// The dot view drawn as a square with a shadow; class id 1.
#pragma once

#include "bx/views/DotView.h"

namespace bx {

class SquareDotView : public DotView {
public:
    SquareDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos, DotTextPos weightPos,
                  int size);

    const PropertyDescriptors& getPropertyDescriptors() const override;
    int getClassId() override { return 1; }

protected:
    void drawShape(DrawingTools& tools, int x, int y) override;
    void drawInner(DrawingTools* tools, int x, int y) override;
    const char* xmlClassName() const override { return "SquareDotView"; }

private:
    static PropertyDescriptors& descriptorTable();
};

}  // namespace bx
