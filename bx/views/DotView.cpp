/*
 * Holds what the dot views have in common: their checked parameters, scaled measurements, label
 * placement, bounds and the text and XML forms. Most operations start with updateMetrics, which
 * stores half extents and offsets for the current scale; drawShape, inset, getTextRectangle and
 * shapeBound then read those stored values and are wrong for another scale if it is skipped. draw
 * puts the shape down first and the name and weight over it. The extent functions repeat the label
 * rules of draw, so a change to one has to be made in the others.
 */
#include "bx/views/DotView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

#include "bx/drawing/DrawingTools.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/values/String.h"
#include "bx/views/ViewContext.h"
#include "bx/views/ViewMath.h"
#include "bx/model/support/XmlTree.h"

namespace bx {

using viewmath::makeRect;

// A name's position is the code of its enum value. The constructor indexes these tables by code,
// and indexOfName searches them up to the closing null, so their order must match the enums, and
// the color order must match palettes.
const char* const DotView::DotColorNames[] = {"Blue", "Red", "Green", "Yellow", "Gray", nullptr};
const char* const DotView::DotTextPosNames[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW", nullptr};

namespace {

// The counts leave out the closing null of the name tables.
constexpr int colorCount = 5;
constexpr int textPosCount = 8;
const char* const labelFace = "Tahoma";
// Indexed by Offset. updateMetrics treats entries up to K6 as whole numbers and the later ones as
// fractions, so new entries must keep that division.
constexpr double offsetFactors[DotView::offsetCount] = {2, 3, 4, 5, 6, 1.7, 2.7, 3.7, 4.7};

struct Palette {
    RgbColor light, dark, mid;
};

// Light (outer and inner), dark (outer and inner) and mid (inner) tones of each DotColor.
constexpr Palette palettes[colorCount] = {
    {{184, 184, 255}, {82, 82, 255}, {130, 130, 255}}, {{255, 184, 148}, {212, 82, 64}, {245, 130, 108}},
    {{128, 224, 72}, {24, 128, 12}, {86, 196, 36}},    {{255, 228, 130}, {208, 148, 36}, {245, 196, 84}},
    {{204, 204, 204}, {82, 82, 82}, {130, 130, 130}},
};

// Returns the size so that the constructor can run all checks in the first initializer, before the
// color codes index palettes. Members are initialized in order of declaration, so size must stay
// declared ahead of the tone members. Both ends of the size range, 0 and maxSize, are accepted.
int validatedSize(DotView::DotColor color, DotView::DotColor innerColor, DotView::DotTextPos namePos,
                  DotView::DotTextPos weightPos, int size)
{
    if (color < 0 || color >= colorCount || innerColor < 0 || innerColor >= colorCount)
        throw std::runtime_error("Error in bx::DotView : Incorrect color");
    if (namePos < 0 || namePos >= textPosCount || weightPos < 0 || weightPos >= textPosCount)
        throw std::runtime_error("Error in bx::DotView : Incorrect text position");
    if (size < 0 || size > DotView::maxSize)
        throw std::runtime_error("Error in bx::DotView : Incorrect size " + std::to_string(size));
    return size;
}

// trunc(v), bounded so that sums of a few metrics and a coordinate cannot overflow.
int metric(double v)
{
    // With 2^28 as the limit, even four metrics added together come to 2^30 and fit an int.
    constexpr int bound = 1 << 28;
    return std::clamp(truncToInt(v), -bound, bound);
}

int indexOfName(const char* const* table, const char* name)
{
    // A null name gives the same -1 as an unknown one. The comparison is exact, including upper
    // and lower case.
    if (!name)
        return -1;
    for (int i = 0; table[i]; ++i)
        if (std::strcmp(table[i], name) == 0)
            return i;
    return -1;
}

}  // namespace

DotView::DotView(bool filled, DotColor outline, DotColor core, DotTextPos namePosition, DotTextPos weightPosition,
                 int halfSide)
    : size(validatedSize(outline, core, namePosition, weightPosition, halfSide)),
      isFilled(filled),
      color(outline),
      innerColor(core),
      namePos(namePosition),
      weightPos(weightPosition),
      outerLight(palettes[outline].light),
      outerDark(palettes[outline].dark),
      innerLight(palettes[core].light),
      innerMid(palettes[core].mid),
      innerDark(palettes[core].dark)
{
    // The values follow the order of the entries in fillDescriptors; the two lists must be changed
    // together.
    auto& values = propertyValues();
    values.push_back(isFilled ? "True" : "False");
    values.push_back(DotColorNames[color]);
    values.push_back(DotColorNames[innerColor]);
    values.push_back(DotTextPosNames[namePos]);
    values.push_back(DotTextPosNames[weightPos]);
    values.push_back(std::to_string(size));
}

void DotView::fillDescriptors(PropertyDescriptors& table)
{
    // Each constructor call passes the table of its class, so without this test every new object
    // would append the six entries again.
    if (!table.empty())
        return;
    table.push_back({Boolean, "Is Filled", nullptr, "False"});
    table.push_back({Choice, "Color", DotColorNames, "Gray"});
    table.push_back({Choice, "Inner Color", DotColorNames, "Gray"});
    table.push_back({Choice, "Name Position", DotTextPosNames, "NE"});
    table.push_back({Choice, "Weight Position", DotTextPosNames, "E"});
    table.push_back({Integer, "Size", nullptr, "9"});
}

void DotView::resetPropertyCache()
{
    labels_.reset();
}

void DotView::updateMetrics(ViewContext* view)
{
    const double sx = view->horizontalScale();
    const double sy = view->verticalScale();
    if (sx == 1.0 && sy == 1.0) {
        hx_ = hy_ = size;
        u_ = 1;
        // Adding 0.3 lifts the fractions to the next whole number: 1.7, 2.7, 3.7 and 4.7 become 2,
        // 3, 4 and 5. The scaled branch truncates without this, so 1.7 at scale 2 gives 3.
        for (int k = 0; k < offsetCount; ++k)
            ox_[k] = oy_[k] = k <= K6 ? static_cast<int>(offsetFactors[k]) : static_cast<int>(offsetFactors[k] + 0.3);
        return;
    }
    // Integer factors in single precision, the k.7 ones in double precision.
    const float fx = view->horizontalScale(), fy = view->verticalScale();
    hx_ = metric(viewmath::scaled(size, fx));
    hy_ = metric(viewmath::scaled(size, fy));
    // The unit follows the horizontal scale alone, and is 0 at scales below 1.
    u_ = metric(sx);
    for (int k = 0; k < offsetCount; ++k) {
        if (k <= K6) {
            const auto factor = static_cast<std::int64_t>(offsetFactors[k]);
            ox_[k] = metric(viewmath::scaled(factor, fx));
            oy_[k] = metric(viewmath::scaled(factor, fy));
        } else {
            ox_[k] = metric(offsetFactors[k] * sx);
            oy_[k] = metric(offsetFactors[k] * sy);
        }
    }
}

// Gives the same half extents as updateMetrics but returns them to the caller, so a const method
// can use them without replacing the stored metrics.
void DotView::scaledHalfExtents(ViewContext* view, int& halfWidth, int& halfHeight) const
{
    const double sx = view->horizontalScale();
    const double sy = view->verticalScale();
    if (sx == 1.0 && sy == 1.0) {
        halfWidth = halfHeight = size;
        return;
    }
    halfWidth = metric(viewmath::scaled(size, view->horizontalScale()));
    halfHeight = metric(viewmath::scaled(size, view->verticalScale()));
}

Point DotView::scaledPosition(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    return {viewmath::scaled(view->getX(vertex, viewValues), view->horizontalScale()),
            viewmath::scaled(view->getY(vertex, viewValues), view->verticalScale())};
}

Rect DotView::around(int x, int y, int left, int top, int right, int bottom)
{
    // Each sum is formed in 64 bits, because a coordinate near the end of the int range plus an
    // offset could overflow.
    return makeRect(std::int64_t{x} + left, std::int64_t{y} + top, std::int64_t{x} + right, std::int64_t{y} + bottom);
}

Point DotView::at(int x, int y, int dx, int dy)
{
    return {clampToInt(std::int64_t{x} + dx), clampToInt(std::int64_t{y} + dy)};
}

// The bounding box of the half extents, moved inwards by a separate offset on each side. With size
// 9 at scale 1 around (0, 0), K2 on all sides gives -7 to 7 in both directions.
Rect DotView::inset(int x, int y, Offset l, Offset t, Offset r, Offset b) const
{
    return makeRect(std::int64_t{x} - hx_ + ox_[l], std::int64_t{y} - hy_ + oy_[t], std::int64_t{x} + hx_ - ox_[r],
                    std::int64_t{y} + hy_ - oy_[b]);
}

void DotView::draw(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point /*position*/)
{
    // Must come before drawShape and the label rectangles, which all read the stored metrics.
    updateMetrics(view);
    DrawingTools& tools = view->getDrawingTools();
    const Point at = scaledPosition(vertex, view, viewValues);
    drawShape(tools, at.x, at.y);
    // labelHeight and getDrawnExtent use the same 75 and the horizontal scale; a different value
    // there would make the computed bounds miss the drawn text.
    const int labelSize = viewmath::scaled(75, view->horizontalScale());
    Name* name = labels_.findName(vertex, view, viewValues);
    // An empty name draws nothing, while a weight is drawn whenever it is found. shownLabels and
    // getDrawnExtent apply the same two conditions.
    if (name && !name->value().empty())
        drawName(&tools, at.x, at.y, labelSize, name);
    if (Weight* weight = labels_.findWeight(vertex, view, viewValues))
        drawWeight(&tools, at.x, at.y, labelSize, weight);
}

void DotView::drawName(DrawingTools* tools, int x, int y, int labelSize, Name* value)
{
    const std::u16string& text = value->value();
    const Size measured = tools->measureText(text, labelFace, labelSize);
    tools->setPenColor(outerDark);
    tools->drawText(text, labelFace, labelSize, getTextRectangle(x, y, measured, namePos));
}

void DotView::drawWeight(DrawingTools* tools, int x, int y, int labelSize, Weight* value)
{
    // getDrawnExtent measures this same text, parentheses included.
    const std::u16string text = fromUtf8("(" + value->toText() + ")");
    const Size measured = tools->measureText(text, labelFace, labelSize);
    tools->setPenColor(innerDark);
    tools->drawText(text, labelFace, labelSize, getTextRectangle(x, y, measured, weightPos));
}

// Places a text of the given size at one of eight positions around the shape, using the metrics
// stored last. For size 9 at scale 1 around (0, 0) and a text 20 wide and 12 high, N gives left
// -10, top -23, right 11, bottom -9, and E gives left 13, top -6, right 34, bottom 7.
Rect DotView::getTextRectangle(int x, int y, Size textSize, DotTextPos pos) const
{
    // Limited before the conversion to signed, so that a very large size cannot turn negative and
    // the sums below stay within 64 bits. drawsInto passes this limit on purpose as the width.
    const std::int64_t w = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.width, INT32_MAX));
    const std::int64_t h = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.height, INT32_MAX));
    const std::int64_t cx = x, cy = y;
    const std::int64_t east = cx + hx_ + ox_[K4];   // left edge of the labels east of the shape
    const std::int64_t west = cx - hx_ - ox_[K4];   // right edge of the labels west of it
    const std::int64_t south = cy + hy_ + oy_[K5];  // top edge of the labels below it
    switch (pos) {
    case N: return makeRect(cx - w / 2, cy - hy_ - oy_[K2] - h, cx + w / 2 + u_, cy - hy_);
    case NE: return makeRect(east, cy - hy_ - oy_[K2] - h, east + w + 1, cy - hy_);
    case E: return makeRect(east, cy - h / 2, east + w + 1, cy + h / 2 + u_);
    case SE: return makeRect(east, south, east + w + 1, south + h);
    case S: return makeRect(cx - w / 2, south, cx + w / 2 + u_, south + h);
    case SW: return makeRect(west - w, south, west, south + h);
    case W: return makeRect(west - w, cy - h / 2, west, cy + h / 2 + u_);
    case NW: return makeRect(west - w, cy - hy_ - oy_[K5] - h, west, cy - hy_);
    }
    throw std::runtime_error("Error in bx::DotView::getTextRectangle: Incorrect text position");
}

Rect DotView::getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    return makeRect(std::int64_t{at.x} - hx_, std::int64_t{at.y} - hy_, std::int64_t{at.x} + hx_,
                    std::int64_t{at.y} + hy_);
}

Rect DotView::getExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    // A derived class supplies its own rectangle here, as DiamondDotView does. Either of the name
    // and the weight may be null when passed on.
    const Rect shape = getRect(vertex, view, viewValues);
    Name* name = labels_.findName(vertex, view, viewValues);
    return labelledVertexExtent(shape, name, labels_.findWeight(vertex, view, viewValues));
}

Rect DotView::shapeBound(Point at) const
{
    // Every shape stays within twice its half size plus its pens (the diamond reaches sqrt 2 times).
    const int offset =
        std::max(*std::max_element(std::begin(ox_), std::end(ox_)), *std::max_element(std::begin(oy_), std::end(oy_)));
    // For size 9 at scale 1 the largest offset is 6, so the bound reaches 2 * (9 + 1 + 6) + 2 = 34
    // pixels each way. It is deliberately wide: it may take in pixels the shape never touches.
    const std::int64_t mx = 2 * (std::int64_t{hx_} + u_ + offset) + 2;
    const std::int64_t my = 2 * (std::int64_t{hy_} + u_ + offset) + 2;
    return makeRect(at.x - mx, at.y - my, at.x + mx, at.y + my);
}

void DotView::shownLabels(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, bool& named, bool& weighted)
{
    Name* name = labels_.findName(vertex, view, viewValues);
    // Tells which labels draw would put down, without measuring any text.
    named = name && !name->value().empty();
    weighted = labels_.findWeight(vertex, view, viewValues) != nullptr;
}

int DotView::labelHeight(ViewContext* view)
{
    // A negative height makes drawsInto and getDrawnBand fall back on measuring the text itself.
    return view->getDrawingTools().lineHeight(labelFace, viewmath::scaled(75, view->horizontalScale()));
}

// Decides in steps of rising cost: the bound of the shape, then labels assumed to be as wide as
// possible, and text measurement only if one of those could reach the area. Since the first step
// uses a wide bound, true means that the drawing may touch the area, while false means that it
// does not.
bool DotView::drawsInto(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, const Rect& area)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    if (viewmath::overlaps(shapeBound(at), area))
        return true;
    bool named = false, weighted = false;
    shownLabels(vertex, view, viewValues, named, weighted);
    if (!named && !weighted)
        return false;
    const int height = labelHeight(view);
    // A label grows from its anchor with its width: one of any width that misses the area misses it.
    const auto mayReach = [&](DotTextPos pos) {
        // Without a known height a label cannot be ruled out, so it counts as reaching the area.
        return height < 0 ||
               viewmath::overlaps(
                   normalized(getTextRectangle(at.x, at.y, Size(INT32_MAX, static_cast<std::uint64_t>(height)), pos)),
                   area);
    };
    // Only now is the actual width needed, and getDrawnExtent measures it.
    if ((named && mayReach(namePos)) || (weighted && mayReach(weightPos)))
        return viewmath::overlaps(getDrawnExtent(vertex, view, viewValues), area);
    return false;
}

Rect DotView::getDrawnExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    DrawingTools& tools = view->getDrawingTools();
    const Point at = scaledPosition(vertex, view, viewValues);
    // Begins with the shape alone, then grows by the rectangle of each label that draw would show.
    Rect extent = shapeBound(at);
    const int labelSize = viewmath::scaled(75, view->horizontalScale());
    Name* name = labels_.findName(vertex, view, viewValues);
    if (name && !name->value().empty()) {
        const Size measured = tools.measureText(name->value(), labelFace, labelSize);
        // Normalized first, so that the union gets a rectangle with its sides in order.
        extent = viewmath::unite(extent, normalized(getTextRectangle(at.x, at.y, measured, namePos)));
    }
    if (Weight* weight = labels_.findWeight(vertex, view, viewValues)) {
        const Size measured = tools.measureText(fromUtf8("(" + weight->toText() + ")"), labelFace, labelSize);
        extent = viewmath::unite(extent, normalized(getTextRectangle(at.x, at.y, measured, weightPos)));
    }
    return extent;
}

// Bounds the drawing by rows and so avoids measuring text: each shown label contributes its rows
// at full width, found from the line height alone. The result can be much wider than
// getDrawnExtent. With no label shown it is just the bound of the shape.
Rect DotView::getDrawnBand(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    Rect band = shapeBound(at);
    bool named = false, weighted = false;
    shownLabels(vertex, view, viewValues, named, weighted);
    if (!named && !weighted)
        return band;
    const int height = labelHeight(view);
    // With no usable line height the rows have to come from the measured text.
    if (height < 0)
        return getDrawnExtent(vertex, view, viewValues);
    // A label's rows do not depend on its width.
    const Size line(0, static_cast<std::uint64_t>(height));
    if (named)
        band = viewmath::unite(band, viewmath::acrossRows(normalized(getTextRectangle(at.x, at.y, line, namePos))));
    if (weighted)
        band = viewmath::unite(band, viewmath::acrossRows(normalized(getTextRectangle(at.x, at.y, line, weightPos))));
    return band;
}

Size DotView::getSize()
{
    // The unscaled full width and height, so size 9 gives 18 by 18. Widened before doubling.
    return {2 * static_cast<std::uint64_t>(size), 2 * static_cast<std::uint64_t>(size)};
}

Point DotView::getContourPoint(Point direction, ViewContext* view, Point* outer)
{
    int hw = 0, hh = 0;
    // Avoids updateMetrics, so asking for a contour point leaves the metrics of a drawing in
    // progress unchanged.
    scaledHalfExtents(view, hw, hh);
    Point contour, shadow;
    // The shadow point is always computed because it is passed by reference; it is handed on only
    // if the caller gave a place for it.
    boxContourPoint(direction, hw, hh, contour, shadow);
    if (outer)
        *outer = shadow;
    return contour;
}

Point DotView::findContourPoint(Point direction, ViewContext* view, Point* outer)
{
    // Reaches the override of the actual class, so a diamond answers with its own outline.
    return getContourPoint(direction, view, outer);
}

bool DotView::hitTest(Vertex*, ViewContext*, ActualProperties*, Point centre, Point p)
{
    // The difference of two ints may not fit an int, hence 64 bits.
    const std::int64_t dx = std::int64_t{centre.x} - p.x;
    const std::int64_t dy = std::int64_t{centre.y} - p.y;
    // Tests the square around the centre with its border included: size 9 accepts 19 positions in
    // each direction. The size is unscaled, so both points are taken as unscaled coordinates.
    return std::abs(dx) <= size && std::abs(dy) <= size;
}

void DotView::writeText(std::ostream& out)
{
    const char sep = listSeparator();
    // Writes codes, not names. A filled diamond in Gray and Gray with its labels at NE and E and
    // size 9 becomes 3;1;4;4;1;2;9;# when the separator is a semicolon.
    out << getClassId() << sep << (isFilled ? 1 : 0) << sep << int{color} << sep << int{innerColor} << sep
        << int{namePos} << sep << int{weightPos} << sep << size << sep << '#';
}

void DotView::writeXml(TiXmlElement* element)
{
    element->SetAttribute("ClassId", getClassId());
    element->SetAttribute("ClassName", xmlClassName());
    // The children are written in the order in which readParametersXml asks for them; keep both in
    // step.
    xmltext::addTextChild(element, "IsFilled", isFilled ? "True" : "False");
    xmltext::addTextChild(element, "Color", DotColorNames[color]);
    xmltext::addTextChild(element, "InnerColor", DotColorNames[innerColor]);
    xmltext::addTextChild(element, "NamePos", DotTextPosNames[namePos]);
    xmltext::addTextChild(element, "WeightPos", DotTextPosNames[weightPos]);
    xmltext::addTextChild(element, "Size", std::to_string(size));
}

DotView::DotColor DotView::colorFromName(const char* name)
{
    const int code = indexOfName(DotColorNames, name);
    // An unknown or absent name ends in an exception and is not replaced by a default.
    if (code < 0)
        throw std::runtime_error("Unknown DotView::DotColor");
    return static_cast<DotColor>(code);
}

DotView::DotTextPos DotView::textPosFromName(const char* name)
{
    const int code = indexOfName(DotTextPosNames, name);
    if (code < 0)
        throw std::runtime_error("Unknown DotView::DotTextPos");
    return static_cast<DotTextPos>(code);
}

// Reads into local variables and assigns the results only at the end, so an exception on the way
// leaves the caller's variables as they were. The range of the size is not checked here; the
// constructor does that.
void DotView::readParametersXml(TiXmlElement* view, bool& filled, DotColor& outline, DotColor& core,
                                DotTextPos& namePosition, DotTextPos& weightPosition, int& halfSide)
{
    xmltext::OrderedChildren children(view, "bx::DotView");
    const std::string filledText = children.text("IsFilled");
    const DotColor c = colorFromName(children.text("Color").c_str());
    const DotColor ic = colorFromName(children.text("InnerColor").c_str());
    const DotTextPos np = textPosFromName(children.text("NamePos").c_str());
    const DotTextPos wp = textPosFromName(children.text("WeightPos").c_str());
    int s = 0;
    parseValue<int>(children.text("Size"), s);  // the leading integer, 0 when there is none
    // Only the exact text False gives false; other spellings count as filled.
    filled = filledText != "False";
    outline = c;
    core = ic;
    namePosition = np;
    weightPosition = wp;
    halfSide = s;
}

}  // namespace bx
