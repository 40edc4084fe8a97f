/*
 * Draws a dot as a diamond and computes its bounding rectangle and the points where edges meet it.
 * Drawing and getRect work from the scaled metrics kept by DotView, so updateMetrics has to run
 * before halfDiagonals or drawShape. getContourPoint reads the scales itself and leaves those
 * metrics alone.
 */
#include "bx/views/DiamondDotView.h"

#include <algorithm>

#include "bx/drawing/DrawingTools.h"
#include "bx/views/ViewContext.h"
#include "bx/views/ViewMath.h"

namespace bx {

namespace {

constexpr double sqrt2 = 1.414213562373;

// n + 1 away from the centre on the side of v.
int out(std::int64_t v, int n)
{
    // Widened first, since n + 1 would overflow for the largest int. A v of 0 counts as the
    // negative side.
    const std::int64_t away = std::int64_t{n} + 1;
    return clampToInt(v > 0 ? away : -away);
}

Size halfExtents(int w, int h)
{
    // A negative extent becomes 0 here; converted directly to unsigned it would turn into a huge
    // size.
    return {static_cast<std::uint64_t>(std::max(w, 0)), static_cast<std::uint64_t>(std::max(h, 0))};
}

}  // namespace

DiamondDotView::DiamondDotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos,
                               DotTextPos weightPos, int size)
    : DotView(isFilled, color, innerColor, namePos, weightPos, size)
{
    // The table is shared by all objects of this class, and only the first constructor call fills
    // it.
    fillDescriptors(descriptorTable());
}

DotView::PropertyDescriptors& DiamondDotView::descriptorTable()
{
    static PropertyDescriptors table;
    return table;
}

const DotView::PropertyDescriptors& DiamondDotView::getPropertyDescriptors() const
{
    return descriptorTable();
}

Size DiamondDotView::halfDiagonals() const
{
    // At scale 1 a size of 9 gives 12.73, truncated to 12.
    return halfExtents(truncToInt(hx() * sqrt2), truncToInt(hy() * sqrt2));
}

Rect DiamondDotView::getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    const Size d = halfDiagonals();
    // Made signed before the subtraction, which would otherwise be unsigned and wrap for positions
    // left of or above the half diagonal.
    const auto dx = static_cast<std::int64_t>(d.width), dy = static_cast<std::int64_t>(d.height);
    return viewmath::makeRect(at.x - dx, at.y - dy, at.x + dx, at.y + dy);
}

Point DiamondDotView::getContourPoint(Point d, ViewContext* view, Point* outer)
{
    const double sx = view->horizontalScale(), sy = view->verticalScale();
    int diagX, diagY;
    if (sx == 1.0 && sy == 1.0) {
        diagX = diagY = truncToInt(size * sqrt2);
    } else {
        diagX = std::min(truncToInt(sx * (size * sqrt2)), 1 << 29);
        diagY = std::min(truncToInt(sy * (size * sqrt2)), 1 << 29);
    }
    // Negated in 64 bits because the smallest int has no positive counterpart.
    const std::int64_t ax = d.x < 0 ? -std::int64_t{d.x} : d.x;
    const std::int64_t ay = d.y < 0 ? -std::int64_t{d.y} : d.y;
    Point p;
    if (d.x == 0 && d.y == 0) {
        p = {0, 0};
    } else if (d.x == 0) {
        p = {0, out(d.y, diagY)};
    } else if (d.y == 0) {
        p = {out(d.x, diagX), 0};
    } else if (ax > ay) {
        // t runs from 0 at a corner to one half at the middle of a side, so the two shares add up
        // to 1 and the point lies on the side. With size 9 at scale 1 the half diagonal is 12;
        // direction (10, 5) gives t = 0.25, shares 9 and 3, and the point (10, 4) after out adds
        // its pixel.
        const float t = std::abs(static_cast<float>(d.y) / static_cast<float>(d.x)) / 2;
        p = {out(d.x, truncToInt((1 - t) * diagX)), out(d.y, truncToInt(diagY * t))};
    } else {
        // Also takes the tie of equal lengths, where t is one half. The divisor d.y cannot be 0
        // here.
        const float t = std::abs(static_cast<float>(d.x) / static_cast<float>(d.y)) / 2;
        p = {out(d.x, truncToInt(diagX * t)), out(d.y, truncToInt((1 - t) * diagY))};
    }
    if (outer) {
        const bool sameSign = (d.x > 0 && d.y > 0) || (d.x < 0 && d.y < 0);
        // On flat directions the outer point lies one pixel below; on steep ones it lies to the
        // left when both signs agree, else to the right.
        if (ax > ay)
            *outer = {p.x, clampToInt(std::int64_t{p.y} + 1)};
        else
            *outer = {clampToInt(std::int64_t{p.x} + (sameSign ? -1 : 1)), p.y};
    }
    return p;
}

int DiamondDotView::diagonalPenWidth() const
{
    // A unit of 3 gives a pen of 2, and a unit of 2 gives 1. Units of 1 or less are returned
    // unchanged.
    return u() > 1 ? std::max(1, truncToInt(u() / sqrt2)) : u();
}

void DiamondDotView::drawShape(DrawingTools& tools, int x, int y)
{
    const Size d = halfDiagonals();
    const int dx = static_cast<int>(d.width);
    const int thin = diagonalPenWidth();
    // The wide dark outline comes first because the two thin ones, one unit below and above it,
    // are laid over its edges.
    tools.penWidth = ox(K2);
    tools.setPenColor(outerDark);
    tools.beginPen();
    tools.penDrawDiamond({x, y}, d);
    tools.penWidth = thin;
    tools.setPenColor(innerMid);
    tools.beginPen();
    tools.penDrawDiamond(at(x, y, 0, u()), d);
    tools.setPenColor(outerLight);
    tools.beginPen();
    tools.penDrawDiamond(at(x, y, 0, -u()), d);
    if (thin != u()) {
        // The marks at the side corners are level: u thick, as on the screen.
        tools.penWidth = u();
        tools.beginPen();
    }
    tools.penDrawLine(at(x, y, -dx - u(), 0), at(x, y, -dx - ox(K2), 0));
    tools.penDrawLine(at(x, y, dx + u(), 0), at(x, y, dx + ox(K2), 0));
    // Back to the thin pen, with which drawInner draws its outlines.
    tools.penWidth = thin;
    if (isFilled)
        drawInner(&tools, x, y);
    tools.endPen();
    tools.penWidth = u();
}

void DiamondDotView::drawInner(DrawingTools* tools, int x, int y)
{
    // The limits 2 and 6 are compared with the unscaled size, so zooming does not change which
    // parts are drawn.
    if (size <= 2)
        return;
    const Size outerCore = halfExtents(hx() - ox(K2), hy() - oy(K2));
    tools->setFillColor(innerMid);
    // Sizes 3 to 6 get a core in one tone; larger ones get a filled core with a light and a dark
    // outline.
    if (size <= 6) {
        tools->fillDiamond({x, y}, outerCore);
        tools->setPenColor(innerMid);
        tools->beginPen();
        tools->penDrawDiamond({x, y}, outerCore);
        return;
    }
    const Size innerCore = halfExtents(hx() - ox(K3), hy() - oy(K3));
    tools->fillDiamond({x, y}, innerCore);
    tools->setPenColor(innerLight);
    tools->beginPen();
    tools->penDrawDiamond({x, y}, innerCore);
    tools->setPenColor(innerDark);
    tools->beginPen();
    tools->penDrawDiamond({x, y}, outerCore);
}

}  // namespace bx
