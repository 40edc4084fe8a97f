/*
 * Draws an edge as a line with an arrow head and a lighter shadow, bent once when it has a
 * non-zero parallel index and drawn as a three-segment loop when both ends have the same id.
 * Drawing, both extents and hit testing start from computeGeometry, so they work on the same
 * points. The positions of labels and of the parallel index within the value lists are cached in
 * the view until resetPropertyCache. The scaled label offsets are also view state: setLabelOffsets
 * has to run before getTextRectangle for the scales in use. The colour is the one parameter,
 * written as a code in text and as a name in XML.
 */
#include "bx/views/StraightEdgeView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

#include "bx/drawing/DrawingTools.h"
#include "bx/drawing/ScopedPen.h"
#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/values/String.h"
#include "bx/model/graph/Vertex.h"
#include "bx/views/VertexView.h"
#include "bx/views/ViewContext.h"
#include "bx/views/ViewMath.h"
#include "bx/views/ViewRegistryForms.h"
#include "bx/model/support/XmlTree.h"

namespace bx {

using viewmath::add;
using viewmath::makeRect;
using viewmath::subtract;

// A colour's code is its index here, and that code is what writeText stores, so reordering the
// names changes the meaning of saved text. The order must also match penColors and lightColors.
// The closing null ends the list for users of the property descriptor, which gets no count.
const char* const StraightEdgeView::ColorNames[] = {"Blue", "Red", "Green", "Yellow", "Gray", nullptr};

namespace {

constexpr int arrowLength = 14;
constexpr double arrowHalfAngle = 0.3141592653589793;  // pi / 10
constexpr double loopStart = 0.5235987755982988;       // pi / 6
// Bends stay below this angle, so the cosine that edgeGeometry divides by stays above 0.5 and each
// leg of a bent edge is shorter than the distance between its ends.
constexpr double maxBend = 1.0471975511965976;         // pi / 3
// Compared with squared distances: a click within 2 units of the line counts as a hit.
constexpr double hitDistanceSquared = 4.0;
const char* const labelFace = "Tahoma";
constexpr RgbColor nameColor{64, 64, 64};
constexpr RgbColor weightColor{128, 128, 128};

// Indexed by colour code: penColors paints the line and its arrow head, lightColors the shadow
// behind them.
constexpr RgbColor penColors[StraightEdgeView::colorCount] = {
    {82, 82, 255}, {212, 82, 64}, {24, 128, 12}, {208, 148, 36}, {142, 142, 142}};
constexpr RgbColor lightColors[StraightEdgeView::colorCount] = {
    {184, 184, 255}, {255, 184, 148}, {128, 224, 72}, {255, 228, 130}, {224, 224, 224}};

// Returns the code unchanged so that the constructor can check it inside its initializer list.
// Codes read from text are range-checked here, not while they are parsed.
int checkedColor(int color)
{
    if (color < 0 || color >= StraightEdgeView::colorCount)
        throw std::runtime_error("Error in bx::StraightEdgeView: Incorrect color");
    return color;
}

// (int(cos a * r), int(sin a * r)).
Point polar(double a, double r)
{
    return {truncToInt(std::cos(a) * r), truncToInt(std::sin(a) * r)};
}

double distance(Point a, Point b)
{
    // Subtracting in 64 bits keeps the difference of two far apart int coordinates from
    // overflowing.
    const double dx = static_cast<double>(std::int64_t{b.x} - a.x);
    const double dy = static_cast<double>(std::int64_t{b.y} - a.y);
    return std::sqrt(dx * dx + dy * dy);
}

// The contour point of the end's vertex view in `direction`, with its outer point; the centre itself
// when the vertex has no view.
Point contourOffset(VertexView* view, ViewContext* context, Point direction, Point& outer, bool find)
{
    // Cleared before the early return, so that an end without a view gives no shadow offset
    // instead of a leftover one.
    outer = Point();
    if (!view)
        return Point();
    return find ? view->findContourPoint(direction, context, &outer)
                : view->getContourPoint(direction, context, &outer);
}

using Wide = __int128;

// The difference of two int coordinates can need 33 bits, so the sum of two squares can exceed 64
// bits; hence the 128-bit type.
Wide squaredDistance(Point a, Point b)
{
    const Wide dx = Wide{a.x} - b.x, dy = Wide{a.y} - b.y;
    return dx * dx + dy * dy;
}

// The squared distance from q to the segment p0 -> p1.
double segmentDistanceSquared(Point p0, Point p1, Point q)
{
    const Wide dx = Wide{p1.x} - p0.x, dy = Wide{p1.y} - p0.y;
    // A segment of zero length has no direction and would lead to a division by zero below, so it
    // is treated as a point.
    if (dx == 0 && dy == 0)
        return static_cast<double>(squaredDistance(q, p1));
    // The dot product of the segment with the vector p0 -> q. At or below 0, q lies before p0; at
    // or above the squared length, it lies beyond p1; in both cases the nearest point is that end.
    const Wide t = dy * (Wide{q.y} - p0.y) + dx * (Wide{q.x} - p0.x);
    if (t <= 0)
        return static_cast<double>(squaredDistance(q, p0));
    const Wide length2 = dx * dx + dy * dy;
    if (length2 <= t)
        return static_cast<double>(squaredDistance(q, p1));
    // The cross product, whose square over the squared length is the squared distance to the line.
    // For (0,0) -> (10,0) and q = (5,2): t = 50, length2 = 100, u = 20, and 400 / 100 = 4, just
    // within hitDistanceSquared. It becomes a double before squaring because the square might not
    // fit in 128 bits.
    const Wide u = Wide{p1.y} * p0.x - Wide{p0.y} * p1.x + dx * q.y - dy * q.x;
    const double ud = static_cast<double>(u);
    return ud * ud / static_cast<double>(length2);
}

}  // namespace

StraightEdgeView::StraightEdgeView(int color)
    : color_(checkedColor(color)),
      penColor_(penColors[color]),
      lightColor_(lightColors[color])
{
    // The table is static and shared by the views of this class; the first one constructed fills
    // it, and the emptiness test keeps later ones from adding the entry again.
    PropertyDescriptors& table = descriptorTable();
    if (table.empty())
        table.push_back({Choice, "Color", ColorNames, "Gray"});
    // Values stand in the same order as the descriptors, so the colour's name belongs at the place
    // of "Color".
    propertyValues().push_back(ColorNames[color_]);
}

StraightEdgeView::PropertyDescriptors& StraightEdgeView::descriptorTable()
{
    static PropertyDescriptors table;
    return table;
}

const StraightEdgeView::PropertyDescriptors& StraightEdgeView::getPropertyDescriptors() const
{
    return descriptorTable();
}

// Needed whenever the layout of the value lists changes: the cached positions would otherwise
// point at other properties.
void StraightEdgeView::resetPropertyCache()
{
    labels_.reset();
    parallelPosition_ = EdgeLabelCache::unknown;
}

double StraightEdgeView::bendAngle(std::int64_t n)
{
    const double c = static_cast<double>(n) * angleStep;
    if (std::abs(c) < maxBend)
        return c;
    // The first k >= 3 with |n| * pi/10 / k < pi/3 is k = 3|n|/10 + 1 (integer division), found
    // directly so that a huge index read from a file costs no loop.
    const std::int64_t magnitude = n < 0 ? -n : n;
    // With a step of pi/10, index 3 is returned unscaled as 0.942, index 4 (1.257) is divided by 3
    // to give 0.419, and index 10 needs k = 4 because a third of pi is not below the limit. k is
    // positive, so the sign of n, and with it the side of the bend, survives.
    const std::int64_t k = std::max<std::int64_t>(3, 3 * magnitude / 10 + 1);
    return c / static_cast<double>(k);
}

// The edge's parallel index from its view values; 0, meaning no bend, when there are no values, no
// such property, or a value of another type. A lookup that leaves the position unknown is tried
// again on the next call.
int StraightEdgeView::parallelIndex(ActualProperties* viewValues)
{
    if (!viewValues)
        return 0;
    if (parallelPosition_ == EdgeLabelCache::unknown)
        parallelPosition_ = viewValues->indexOf(_I1::staticPrototype());
    // Also catches a cached position that lies past the end of a shorter list.
    if (parallelPosition_ >= viewValues->count())
        return 0;
    const auto* index = dynamic_cast<const _I1*>(viewValues->getProperty(parallelPosition_));
    return index ? index->value() : 0;
}

// Places two barbs at pi/10 on either side of the angle b, for the arrow and again for its shadow.
// With b = 0, scale 1 and tip (100,50), the offsets are (13,-4) and (13,4), giving barbs at
// (87,54) and (87,46). With reversed set they are added instead, and land at x = 113, on the other
// side of the tip.
void StraightEdgeView::arrowHeads(Geometry& g, double b, bool reversed, float scaleX, Point tip, Point outerTip)
{
    const double length = viewmath::scaled(arrowLength, scaleX);
    const Point a1 = polar(b - arrowHalfAngle, length);
    const Point a2 = polar(b + arrowHalfAngle, length);
    const auto head = [&](Polyline& p, Point e) {
        p.count = 0;
        p.push(reversed ? add(e, a1) : subtract(e, a1));
        p.push(e);
        p.push(reversed ? add(e, a2) : subtract(e, a2));
    };
    head(g.arrow, tip);
    head(g.shadowArrow, outerTip);
}

// Fills g for an edge between two different vertices: s and e lie on the shapes' contours, each
// sought in the direction of the other centre, and the outer points carry the shadow. Without a
// bend the label stands halfway from s to e.
void StraightEdgeView::edgeGeometry(Geometry& g, Edge* edge, ViewContext* view, Point from, Point to, int n)
{
    Point startOuter, endOuter;
    const Point s =
        add(from, contourOffset(view->getVertexView(edge->first()), view, subtract(to, from), startOuter, true));
    const Point e =
        add(to, contourOffset(view->getVertexView(edge->second()), view, subtract(from, to), endOuter, true));
    const Point sOuter = add(from, startOuter);
    const Point eOuter = add(to, endOuter);
    const double direction = viewmath::directionAngle(std::int64_t{to.y} - from.y, std::int64_t{to.x} - from.x);
    double b = direction;
    g.line.push(s);
    g.outer.push(sOuter);
    g.labelFrom = s;
    g.labelTo = e;
    g.labelFactor = 0.5;
    if (n != 0) {
        // The side of the bend is taken from the smaller to the larger vertex id, so that edges
        // in both directions between two vertices share one numbering of sides.
        const bool reversedPair = edge->first()->id() > edge->second()->id();
        const double c = reversedPair ? -bendAngle(n) : bendAngle(n);
        // The two legs and the line s -> e form an isosceles triangle with base angle c. For s =
        // (0,0), e = (100,0) and c = 0.314, the leg is 50 / 0.951 = 52.6 and the bend lies near
        // (50,16), over the middle of the line.
        const double leg = std::abs(0.5 * distance(s, e) / std::cos(c));
        const Point step = polar(direction + c, leg);
        const Point bend = s.x <= e.x ? add(s, step) : subtract(s, step);
        // The second leg leaves the bend at the opposite slope, and the arrow head has to follow
        // that leg, not the line between the centres.
        b = direction - c;
        g.line.push(bend);
        g.outer.push(add(bend, subtract(sOuter, s)));
        // A factor of 1 along the first leg puts the label at the bend itself.
        g.labelTo = bend;
        g.labelFactor = 1.0;
    }
    g.line.push(e);
    g.outer.push(eOuter);
    arrowHeads(g, b, to.x < from.x, view->horizontalScale(), e, eOuter);
}

void StraightEdgeView::loopGeometry(Geometry& g, Edge* edge, ViewContext* view, Point centre, int n)
{
    VertexView* vertexView = view->getVertexView(edge->first());
    // Loops with consecutive indices start one angleStep apart and each spans half a step, which
    // leaves a gap of half a step between neighbours. Index 0 starts at pi/6.
    const double d = n * angleStep + loopStart;
    const double e = d + angleStep / 2;
    const Size shape = vertexView ? vertexView->getSize() : Size();
    // Sizes are unsigned; capping them first keeps a huge one from turning negative in the signed
    // scaling.
    const auto side = [](std::uint64_t extent) {
        return static_cast<std::int64_t>(std::min<std::uint64_t>(extent, INT64_MAX));
    };
    const std::int64_t w = viewmath::scaled(side(shape.width), view->horizontalScale());
    const std::int64_t h = viewmath::scaled(side(shape.height), view->verticalScale());
    // The far corners lie at eight times the larger scaled side of the shape, so the loop grows
    // with its vertex.
    const double reach = 8.0 * static_cast<double>(std::max(w, h));
    const Point p1 = add(centre, polar(d, reach));
    const Point p2 = add(centre, polar(e, reach));
    Point startOuter, endOuter;
    const Point s = add(centre, contourOffset(vertexView, view, subtract(p1, centre), startOuter, true));
    const Point end = add(centre, contourOffset(vertexView, view, subtract(p2, centre), endOuter, false));
    const Point sOuter = add(centre, startOuter);
    // The far corners have no contour of their own, so their shadow takes the offset of the start
    // point.
    const Point shift = subtract(sOuter, s);
    for (Point p : {s, p1, p2, end})
        g.line.push(p);
    for (Point p : {sOuter, add(p1, shift), add(p2, shift), add(centre, endOuter)})
        g.outer.push(p);
    g.labelFrom = p1;
    g.labelTo = p2;
    g.labelFactor = 0.5;
    const double v = viewmath::directionAngle(std::int64_t{centre.y} - p2.y, std::int64_t{centre.x} - p2.x);
    arrowHeads(g, v, p2.x < p1.x, view->horizontalScale(), end, add(centre, endOuter));
}

StraightEdgeView::Geometry StraightEdgeView::computeGeometry(Edge* edge, ViewContext* view,
                                                             ActualProperties* viewValues, Point first, Point second)
{
    Geometry g;
    const int n = parallelIndex(viewValues);
    // Ends are compared by id. A loop uses the first position only and ignores the second.
    if (edge->first()->id() == edge->second()->id())
        loopGeometry(g, edge, view, first, n);
    else
        edgeGeometry(g, edge, view, first, second, n);
    return g;
}

// Stores the label offsets for these scales in the view. They are overwritten on each draw and
// drawn extent, because one view may serve contexts with different zoom.
void StraightEdgeView::setLabelOffsets(float scaleX, float scaleY)
{
    labelOffsetX_ = viewmath::scaled(labelOffset_, scaleX);
    labelOffsetY_ = viewmath::scaled(labelOffset_, scaleY);
}

void StraightEdgeView::draw(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                            std::vector<Point>* points)
{
    const Geometry g = computeGeometry(edge, view, viewValues, first, second);
    // The line's points, without shadow and arrow, are appended; whatever the caller's vector
    // already holds stays.
    if (points)
        points->insert(points->end(), g.line.points.begin(), g.line.points.begin() + g.line.count);
    if (g.line.count < 2)
        return;
    DrawingTools& tools = view->getDrawingTools();
    const float sx = view->horizontalScale();
    // The fraction is dropped: a scale of 2.7 gives width 2, and a scale below 1 gives 0.
    penWidth_ = sx != 1.0f ? truncToInt(sx) : 1;
    tools.penWidth = penWidth_;
    drawLines(tools, g);
    setLabelOffsets(sx, view->verticalScale());
    drawLabels(tools, edge, view, viewValues, g);
}

// Traces one continuous path: back along the shadow from end to start, across to the line's first
// point, then forward along the line and out to the shadow's end. The second pass starts from the
// pen position left by the first, so neither the order nor the closing step to g.line[0] can
// change on its own. The shadow comes first so that the line is painted over it.
void StraightEdgeView::drawLines(DrawingTools& tools, const Geometry& g)
{
    tools.setPenColor(lightColor_);
    ScopedPen pen(tools);
    if (g.shadowArrow.count == 3) {
        tools.penDrawLine(g.shadowArrow[0], g.shadowArrow[1]);
        tools.penDrawLine(g.shadowArrow[2], g.shadowArrow[1]);
    }
    tools.moveTo(g.outer.last());
    for (int i = g.outer.count - 1; i >= 0; --i)
        tools.penLineTo(g.outer[i]);
    tools.penLineTo(g.line[0]);
    tools.setPenColor(penColor_);
    tools.beginPen();
    for (int i = 1; i < g.line.count; ++i)
        tools.penLineTo(g.line[i]);
    tools.penLineTo(g.outer.last());
    if (g.arrow.count == 3) {
        tools.penDrawLine(g.arrow[0], g.arrow[1]);
        tools.penDrawLine(g.arrow[2], g.arrow[1]);
    }
}

void StraightEdgeView::drawLabels(DrawingTools& tools, Edge* edge, ViewContext* view, ActualProperties* viewValues,
                                  const Geometry& g)
{
    const int fontSize = viewmath::scaled(75, view->horizontalScale());
    // Side -1 is used for the name and 1 for the weight, which puts them on opposite sides of the
    // line. An empty name is skipped, while a weight is drawn whenever one is found.
    const auto label = [&](const std::u16string& text, RgbColor colour, int side) {
        const Size measured = tools.measureText(text, labelFace, fontSize);
        tools.setPenColor(colour);
        tools.drawText(text, labelFace, fontSize,
                       getTextRectangle(g.labelFrom, g.labelTo, g.labelFactor, side, measured));
    };
    Name* name = labels_.findName(edge, view, viewValues);
    if (name && !name->value().empty())
        label(name->value(), nameColor, -1);
    if (Weight* weight = labels_.findWeight(edge, view, viewValues))
        label(fromUtf8("[" + weight->toText() + "]"), weightColor, 1);
}

// Places a label beside the point a + (b - a) * h. Side -1 is to the left of the direction of
// travel with y growing downwards: above an edge running right, below one running left. With a =
// (0,0), b = (100,0), h = 0.5, an offset of 5 and a 20 x 10 text, side -1 gives the anchor
// (50,-5), code 8 and the rectangle (39,-15)-(61,-5).
Rect StraightEdgeView::getTextRectangle(Point a, Point b, double h, int side, Size textSize) const
{
    const std::int64_t dx = std::int64_t{b.x} - a.x, dy = std::int64_t{b.y} - a.y;
    const int ddx = truncToInt(static_cast<double>(dx) * h);
    const int ddy = truncToInt(static_cast<double>(dy) * h);
    const Point base = add(a, {ddx, ddy});
    const std::int64_t ox = labelOffsetX_, oy = labelOffsetY_, s = side;
    std::int64_t offX = 0, offY = 0;
    int code;
    // The truncated steps are tested, so a nearly level edge counts as horizontal. Coinciding
    // points also end up here and are treated as running right.
    if (ddy == 0) {
        offY = ddx >= 0 ? s * oy : -s * oy;
        code = (ddx >= 0) == (side < 0) ? 8 : 2;
    } else if (ddx == 0) {
        offX = ddy > 0 ? -s * ox : s * ox;
        code = (ddy > 0) == (side < 0) ? 4 : 6;
    } else {
        const double alpha = viewmath::directionAngle(dy, dx);
        const std::int64_t sinOff = truncToInt(std::sin(alpha) * static_cast<double>(ox));
        const std::int64_t cosOff = truncToInt(std::cos(alpha) * static_cast<double>(oy));
        const bool forward = ddx > 0;  // towards larger x: offset (-s sin, s cos), else (s sin, -s cos)
        offX = forward ? -s * sinOff : s * sinOff;
        offY = forward ? s * cosOff : -s * cosOff;
        // The code must agree with the signs of the offset above, so that the text extends away
        // from the line and not across it.
        static constexpr int codes[2][2][2] = {
            // [ddx > 0][ddy > 0][side > 0]
            {{3, 7}, {1, 9}},  // ddx < 0: ddy < 0, ddy > 0
            {{9, 1}, {7, 3}},  // ddx > 0: ddy < 0, ddy > 0
        };
        code = codes[ddx > 0][ddy > 0][side > 0];
    }
    const Point anchor{clampToInt(base.x + offX), clampToInt(base.y + offY)};
    return anchorRectangle(code, anchor, textSize);
}

// The code says which point of the rectangle p is, laid out like a numeric keypad with y growing
// downwards: 1 to 3 are on the top edge, 4 to 6 at mid height, 7 to 9 on the bottom edge; 1, 4 and
// 7 are on the left. Centred sides get one unit more each way, which covers the half lost when an
// odd size is divided: width 21 spans 22.
Rect StraightEdgeView::anchorRectangle(int code, Point p, Size textSize)
{
    const std::int64_t w = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.width, INT32_MAX));
    const std::int64_t h = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.height, INT32_MAX));
    const std::int64_t x = p.x, y = p.y;
    switch (code) {
    case 1: return makeRect(x, y, x + w, y + h);
    case 2: return makeRect(x - w / 2 - 1, y, x + w / 2 + 1, y + h);
    case 3: return makeRect(x - w, y, x, y + h);
    case 4: return makeRect(x, y - h / 2 - 1, x + w, y + h / 2 + 1);
    case 5: return makeRect(x - w / 2 - 1, y - h / 2 - 1, x + w / 2 + 1, y + h / 2 + 1);
    case 6: return makeRect(x - w, y - h / 2 - 1, x, y + h / 2 + 1);
    case 7: return makeRect(x, y - h, x + w, y);
    case 8: return makeRect(x - w / 2 - 1, y - h, x + w / 2 + 1, y);
    case 9: return makeRect(x - w, y - h, x, y);
    default: throw std::runtime_error("Error in bx::StraightEdgeView: Incorrect text position");
    }
}

// An estimate that measures no text: the bounds of line and arrow, widened only when both a
// non-empty name and a weight are present. A name text of 5 characters and a weight text of 2 add
// max(200, 80) = 200 on the left and right, and 70 above and below. These amounts are not scaled.
Rect StraightEdgeView::getExtentBetween(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first,
                                        Point second)
{
    const Geometry g = computeGeometry(edge, view, viewValues, first, second);
    Rect r(g.line[0].x, g.line[0].y, g.line[0].x, g.line[0].y);
    const auto include = [&r](const Polyline& p) {
        for (int i = 0; i < p.count; ++i) {
            r.left = std::min(r.left, p[i].x);
            r.top = std::min(r.top, p[i].y);
            r.right = std::max(r.right, p[i].x);
            r.bottom = std::max(r.bottom, p[i].y);
        }
    };
    include(g.line);
    include(g.arrow);
    Name* name = labels_.findName(edge, view, viewValues);
    Weight* weight = labels_.findWeight(edge, view, viewValues);
    if (!name || name->value().empty() || !weight)
        return r;
    const std::int64_t a = 40 * static_cast<std::int64_t>(name->toText().size());
    const std::int64_t b = 40 * static_cast<std::int64_t>(weight->toText().size());
    const std::int64_t grow = std::max(a, b);
    return makeRect(r.left - grow, std::int64_t{r.top} - 70, r.right + grow, std::int64_t{r.bottom} + 70);
}

// The bounds of what draw paints, shadow included, with labels measured at the same font size. It
// asks the drawing tools for text sizes and overwrites the stored label offsets.
Rect StraightEdgeView::getDrawnExtent(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first,
                                      Point second)
{
    const Geometry g = computeGeometry(edge, view, viewValues, first, second);
    if (g.line.count < 2)
        return {first.x, first.y, first.x, first.y};
    Rect r(g.line[0].x, g.line[0].y, g.line[0].x, g.line[0].y);
    for (const Polyline* p : {&g.line, &g.outer, &g.arrow, &g.shadowArrow})
        for (int i = 0; i < p->count; ++i)
            r = viewmath::unite(r, Rect((*p)[i].x, (*p)[i].y, (*p)[i].x, (*p)[i].y));
    const float sx = view->horizontalScale();
    const int pen = sx != 1.0f ? truncToInt(sx) : 1;
    // A pen width truncated to 0 still counts as one unit here.
    r = viewmath::grow(r, std::max(pen, 1) + 2);
    setLabelOffsets(sx, view->verticalScale());
    DrawingTools& tools = view->getDrawingTools();
    const int fontSize = viewmath::scaled(75, sx);
    const auto label = [&](const std::u16string& text, int side) {
        const Size measured = tools.measureText(text, labelFace, fontSize);
        r = viewmath::unite(r, normalized(getTextRectangle(g.labelFrom, g.labelTo, g.labelFactor, side, measured)));
    };
    Name* name = labels_.findName(edge, view, viewValues);
    if (name && !name->value().empty())
        label(name->value(), -1);
    if (Weight* weight = labels_.findWeight(edge, view, viewValues))
        label(fromUtf8("[" + weight->toText() + "]"), 1);
    return r;
}

// How far the drawing may extend beyond the rectangle of its two end points, or -1 when no such
// margin is given: for labelled, bent and looping edges the caller needs the full extent.
int StraightEdgeView::getDrawnReach(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point, Point)
{
    Name* name = labels_.findName(edge, view, viewValues);
    const bool labelled = (name && !name->value().empty()) || labels_.findWeight(edge, view, viewValues);
    if (labelled || parallelIndex(viewValues) != 0 || edge->first()->id() == edge->second()->id())
        return -1;
    // A straight edge runs between points on its ends' shapes, with its arrow head and shadow
    // beside it: within a whole shape, the arrow and the pen of the segment between the ends.
    const float scale = std::max({view->horizontalScale(), view->verticalScale(), 1.0f});
    std::uint64_t shape = 0;
    for (Vertex* end : {edge->first(), edge->second()}) {
        VertexView* endView = view->getVertexView(end);
        if (!endView)
            continue;
        const Size size = endView->getSize();
        shape = std::max({shape, size.width, size.height});
    }
    // With a largest shape side of 20 and scale 1 this is (20 + 14) + 1 + 8 = 43. A margin near
    // the int range is reported as -1, which also keeps the conversion to int in range.
    const double margin = (static_cast<double>(shape) + arrowLength) * scale + scale + 8.0;
    return margin >= static_cast<double>(INT_MAX / 4) ? -1 : static_cast<int>(margin);
}

// Uses the cheap margin where there is one and computes the geometry otherwise. The cheap test
// works on a bounding rectangle, so it can answer true for an area the line misses: an edge from
// (0,0) to (1000,1000) overlaps an area around (900,100).
bool StraightEdgeView::drawsInto(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                                 const Rect& area)
{
    const int margin = getDrawnReach(edge, view, viewValues, first, second);
    if (margin < 0)
        return viewmath::overlaps(getDrawnExtent(edge, view, viewValues, first, second), area);
    const Rect bound = viewmath::grow(normalized(Rect(first.x, first.y, second.x, second.y)), margin);
    return viewmath::overlaps(bound, area);
}

Rect StraightEdgeView::getExtent(Edge* edge, ViewContext* view, ActualProperties* viewValues)
{
    const auto scaledEnd = [view](Vertex* vertex) {
        ActualProperties* values = nullptr;
        // Only the lookup of the values is guarded; an exception from getX or getY still reaches
        // the caller.
        try {
            values = view->getVertexProperties(vertex);
        } catch (const std::exception&) {
            values = nullptr;  // measured with its graph-level position
        }
        return Point(viewmath::scaled(view->getX(vertex, values), view->horizontalScale()),
                     viewmath::scaled(view->getY(vertex, values), view->verticalScale()));
    };
    const Point first = scaledEnd(edge->first());
    const Point second = edge->first() == edge->second() ? first : scaledEnd(edge->second());
    return getExtentBetween(edge, view, viewValues, first, second);
}

// Tests the segments of the main line only; clicks on the shadow, the arrow's barbs or a label do
// not count unless they are near the line.
bool StraightEdgeView::hitTest(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                               Point p)
{
    const Geometry g = computeGeometry(edge, view, viewValues, first, second);
    for (int i = 1; i < g.line.count; ++i)
        if (segmentDistanceSquared(g.line[i - 1], g.line[i], p) <= hitDistanceSquared)
            return true;
    return false;
}

// Writes the class id, the colour code and the closing mark; Gray with ';' as separator gives
// "1;4;#". readParametersText takes up after the class id, so the two must change together.
void StraightEdgeView::writeText(std::ostream& out)
{
    const char sep = listSeparator();
    out << 1 << sep << color_ << sep << '#';
}

void StraightEdgeView::writeXml(TiXmlElement* element)
{
    element->SetAttribute("ClassId", 1);
    element->SetAttribute("ClassName", "StraightEdgeView");
    xmltext::addTextChild(element, "Color", ColorNames[color_]);
}

// The inverse of the name written by writeXml. The match is exact, including case; a null or
// unknown name throws.
int StraightEdgeView::colorFromName(const char* name)
{
    if (name)
        for (int i = 0; i < colorCount; ++i)
            if (std::string_view(ColorNames[i]) == name)
                return i;
    throw std::runtime_error(unknownStraightEdgeView);
}

int StraightEdgeView::readParametersText(std::istream& in)
{
    const int color = viewregistry::readIntField(in);
    // The closing mark is consumed here, which leaves the stream at whatever follows this view's
    // description.
    expectLine(in, "#");
    return color;
}

}  // namespace bx
