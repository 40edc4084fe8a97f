/*
 * Draws a vertex as a square: a dark outline shifted by u() in x and y, then a light one over it,
 * and, if filled, up to three inner rectangles depending on size. Each constructor call fills the
 * one descriptor table that the instances share.
 */
#include "bx/views/SquareDotView.h"

#include "bx/drawing/DrawingTools.h"

namespace bx {

SquareDotView::SquareDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos,
                             DotTextPos weightPos, int size)
    : DotView(isFilled, color, innerColor, namePos, weightPos, size)
{
    fillDescriptors(descriptorTable());
}

DotView::PropertyDescriptors& SquareDotView::descriptorTable()
{
    static PropertyDescriptors table;
    return table;
}

const DotView::PropertyDescriptors& SquareDotView::getPropertyDescriptors() const
{
    return descriptorTable();
}

void SquareDotView::drawShape(DrawingTools& tools, int x, int y)
{
    tools.penWidth = ox(K1_7);
    tools.setPenColor(outerDark);
    tools.beginPen();
    tools.penDrawRectangle(around(x, y, -hx() + u(), -hy() + u(), hx() + u(), hy() + u()));
    // This width also applies to the outlines in drawInner, which sets colours but no width.
    tools.penWidth = u();
    tools.setPenColor(outerLight);
    tools.beginPen();
    tools.penDrawRectangle(around(x, y, -hx(), -hy(), hx(), hy()));
    if (isFilled)
        drawInner(&tools, x, y);
    tools.endPen();
}

void SquareDotView::drawInner(DrawingTools* tools, int x, int y)
{
    // Sizes 3 to 6 get a single filled rectangle; from 7 on, a dark and a light outline are drawn
    // before the fill.
    if (size <= 2)
        return;
    if (size <= 6) {
        tools->setFillColor(innerMid);
        tools->fillRectangle(inset(x, y, K3, K3, K1_7, K1_7));
        return;
    }
    tools->setPenColor(innerDark);
    tools->beginPen();
    tools->penDrawRectangle(inset(x, y, K4, K4, K2_7, K2_7));
    tools->setPenColor(innerLight);
    tools->beginPen();
    tools->penDrawRectangle(inset(x, y, K5, K5, K3_7, K3_7));
    tools->setFillColor(innerMid);
    tools->fillRectangle(inset(x, y, K6, K6, K4_7, K4_7));
}

}  // namespace bx
