/*
 * Paints a dot as nested rectangles, the border first and then, for a filled dot, the centre, with
 * less detail at small sizes.
 */
#include "bx/views/TriangleDotView.h"

#include "bx/drawing/DrawingTools.h"

namespace bx {

TriangleDotView::TriangleDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos,
                                 DotTextPos weightPos, int size)
    : DotView(isFilled, color, innerColor, namePos, weightPos, size)
{
    fillDescriptors(descriptorTable());
}

DotView::PropertyDescriptors& TriangleDotView::descriptorTable()
{
    static PropertyDescriptors table;
    return table;
}

const DotView::PropertyDescriptors& TriangleDotView::getPropertyDescriptors() const
{
    return descriptorTable();
}

void TriangleDotView::drawShape(DrawingTools& tools, int x, int y)
{
    tools.penWidth = u();
    tools.setPenColor(outerDark);
    tools.beginPen();
    tools.penDrawRectangle(around(x, y, -hx(), -hy(), hx() + 1, hy() + 1));
    tools.penDrawRectangle(around(x, y, -hx() + u(), -hy() + u(), hx() - u() + 1, hy() - u() + 1));
    // Drawn last and shortened by u() at the right and bottom, so the dark border stays visible on
    // those two sides.
    tools.setPenColor(outerLight);
    tools.beginPen();
    tools.penDrawRectangle(around(x, y, -hx(), -hy(), hx() - u() + 1, hy() - u() + 1));
    if (isFilled)
        drawInner(&tools, x, y);
    // Comes after drawInner, which starts pens of its own and leaves ending them to this call.
    tools.endPen();
}

// Sizes up to 2 get no centre and 3 to 6 a single fill; larger ones get a dark and a light frame
// around a smaller fill.
void TriangleDotView::drawInner(DrawingTools* tools, int x, int y)
{
    if (size <= 2)
        return;
    if (size <= 6) {
        tools->setFillColor(innerMid);
        tools->fillRectangle(inset(x, y, K3, K3, K2, K2));
        return;
    }
    tools->setPenColor(innerDark);
    tools->beginPen();
    tools->penDrawRectangle(inset(x, y, K4, K4, K3, K3));
    tools->setPenColor(innerLight);
    tools->beginPen();
    tools->drawRectangle(inset(x, y, K5, K5, K4, K4));
    tools->setFillColor(innerMid);
    tools->fillRectangle(inset(x, y, K6, K6, K5, K5));
}

}  // namespace bx
