// The dot view drawn as a circle with a shadow; class id 2.
#pragma once

#include "bx/views/DotView.h"

namespace bx {

class CircleDotView : public DotView {
public:
    CircleDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos, DotTextPos weightPos,
                  int size);

    const PropertyDescriptors& getPropertyDescriptors() const override;
    int getClassId() override { return 2; }

protected:
    void drawShape(DrawingTools& tools, int x, int y) override;
    void drawInner(DrawingTools* tools, int x, int y) override;
    const char* xmlClassName() const override { return "CircleDotView"; }

private:
    static PropertyDescriptors& descriptorTable();
};

}  // namespace bx
