/*
 * Draws a dot as two offset outline ellipses with an optional filled core. The constructor fills a
 * descriptor table shared by all objects of this class, and drawShape paints the outline before it
 * calls drawInner. The drawing uses metrics kept in the base class, so these must be up to date
 * for the current view beforehand.
 */
#include "bx/views/CircleDotView.h"

#include "bx/drawing/DrawingTools.h"

namespace bx {

CircleDotView::CircleDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos,
                             DotTextPos weightPos, int size)
    : DotView(isFilled, color, innerColor, namePos, weightPos, size)
{
    fillDescriptors(descriptorTable());
}

DotView::PropertyDescriptors& CircleDotView::descriptorTable()
{
    static PropertyDescriptors table;
    return table;
}

const DotView::PropertyDescriptors& CircleDotView::getPropertyDescriptors() const
{
    return descriptorTable();
}

void CircleDotView::drawShape(DrawingTools& tools, int x, int y)
{
    tools.penWidth = 2 * u();
    tools.setPenColor(outerDark);
    tools.beginPen();
    // The dark ellipse is the light one moved right and down by u(). It is drawn first so that the
    // light outline covers it where they overlap.
    tools.penDrawEllipse(around(x, y, -hx() + u(), -hy() + u(), hx() + u(), hy() + u()));
    tools.setPenColor(outerLight);
    tools.beginPen();
    tools.penDrawEllipse(around(x, y, -hx(), -hy(), hx(), hy()));
    tools.penWidth = u();
    if (isFilled)
        drawInner(&tools, x, y);
    tools.endPen();
}

void CircleDotView::drawInner(DrawingTools* tools, int x, int y)
{
    // The limits test the unscaled size, so zooming does not change which core is drawn.
    if (size <= 2)
        return;
    tools->setFillColor(innerMid);
    if (size <= 6) {
        tools->fillEllipse(inset(x, y, K3, K3, K2, K2));
        return;
    }
    tools->fillEllipse(inset(x, y, K5, K5, K3, K3));
    tools->setPenColor(innerLight);
    tools->beginPen();
    tools->penDrawEllipse(inset(x, y, K5, K5, K4, K4));
    tools->setPenColor(innerDark);
    tools->beginPen();
    tools->penDrawEllipse(inset(x, y, K4, K4, K3, K3));
}

}  // namespace bx
