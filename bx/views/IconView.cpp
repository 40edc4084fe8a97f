/*
 * Draws a vertex as an icon with its name placed at one of 17 positions around or inside it, and
 * saves and reads such a view as a separated text line or as XML. The drawing and measuring
 * methods first call updateMetrics, which stores the half sizes and offsets for the context's
 * scale; getTextRectangle then places text from those stored values, so it must not run before
 * them. Drawing and measuring share that rectangle, which keeps the reported extents in step with
 * the drawn label. The read functions fill plain parameters that IconViewClass::makeView turns
 * into a view, and the constructor checks sizes and positions.
 */
#include "bx/views/IconView.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tinyxml.h>

#include "bx/model/support/MessageText.h"
#include "bx/drawing/DrawingTools.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/model/support/ReadError.h"
#include "bx/model/support/ReadValue.h"
#include "bx/model/files/RecordFields.h"
#include "bx/model/values/String.h"
#include "bx/model/support/XmlTree.h"
#include "bx/views/ViewContext.h"
#include "bx/views/ViewMath.h"

namespace bx {

using viewmath::makeRect;

// The order must match IconTextPos, whose values index this table in both directions. The text
// form stores the index itself, so a changed order would also change what saved numbers mean. The
// closing nullptr ends the search in textPosFromName.
const char* const IconView::IconTextPosNames[] = {
    "N",        "NE",        "E",        "SE",        "S",        "SW",        "W",        "NW",        "CENTER",
    "N_INSIDE", "NE_INSIDE", "E_INSIDE", "SE_INSIDE", "S_INSIDE", "SW_INSIDE", "W_INSIDE", "NW_INSIDE", nullptr,
};

namespace {

// Measuring and drawing both use this face; a different one in either place would put the text
// outside its measured rectangle.
const char* const labelFace = "Tahoma";
// Counted in UTF-8 bytes, and applied both when reading and before saving as text, so that a saved
// name can be read back.
constexpr std::size_t maxFileToken = 4095;

// Runs in the constructor's initializer list, ahead of the body that indexes IconTextPosNames with
// the two positions. Sizes from 0 to maxSize inclusive pass and are returned unchanged.
int validatedSize(IconView::IconTextPos namePos, IconView::IconTextPos weightPos, int size)
{
    if (namePos < 0 || namePos >= IconView::textPosCount || weightPos < 0 || weightPos >= IconView::textPosCount)
        throw std::runtime_error("Error in bx::IconView : Incorrect text position");
    if (size < 0 || size > IconView::maxSize)
        throw std::runtime_error("Error in bx::IconView : Incorrect size " + std::to_string(size));
    return size;
}

// Decimal parts joined by commas, such as "255,128,0". The property values, the text form and the
// XML form all use it.
std::string colourText(RgbColor c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// trunc(v), bounded so that sums of a few metrics and a coordinate cannot overflow.
int metric(float v)
{
    // 1 << 28 is 268435456, an eighth of the span up to 2^31, so as many as seven such terms add
    // up within int.
    constexpr int bound = 1 << 28;
    return std::clamp(truncToInt(v), -bound, bound);
}

// Converts a name and, when its bytes are not valid, throws again with a message that says which
// kind of field was at fault.
std::u16string nameFromUtf8(std::string_view text)
{
    try {
        return fromUtf8(text);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(std::string("Error in bx::IconView : a file or resource name that is ") +
                                 error.what());
    }
}

// Reads one name up to the separator. The length is tested on the raw bytes before the conversion:
// 4095 pass, 4096 are refused.
std::u16string readTextField(std::istream& in, char separator)
{
    std::string token;
    readToken(in, separator, token);
    if (token.size() > maxFileToken)
        throw std::runtime_error("Error in bx::IconView : a file or resource name longer than 4095 bytes");
    // No file or resource name holds a NUL, and the XML form could not carry one.
    if (token.find('\0') != std::string::npos)
        throw std::runtime_error("Error in bx::IconView : a file or resource name with a NUL character");
    return nameFromUtf8(token);
}

// Reads a position as a name or as its number. A number is not compared with the number of
// positions here; validatedSize does that when a view is built from it.
IconView::IconTextPos readPosition(std::istream& in, char separator, bool named)
{
    std::string token;
    readRawToken(in, separator, token);
    if (named)
        return IconView::textPosFromName(token.c_str());
    return static_cast<IconView::IconTextPos>(readValue<int>(token));
}

// Lets a colour be left empty in the XML form; any other text has to parse as a colour.
RgbColor colourOrBlack(const std::string& text)
{
    return text.empty() ? RgbColor{} : parseRgbColor(text);
}

// Why the text form cannot give `text` back as a file or resource name, or null.
const char* textNameProblem(std::string_view text, char separator)
{
    // The same length and NUL rules as in readTextField, so that what passes here is not refused
    // on reading.
    if (text.size() > maxFileToken)
        return "is longer than 4095 bytes";
    if (text.find('\0') != std::string_view::npos)
        return "contains a NUL character";
    return textFormProblem(text, separator);
}

// The file and the resource name in UTF-8, checked against what `form` can give back; a name it
// cannot hold is refused with the view's names, before anything is written.
template <class Problem>
std::pair<std::string, std::string> namesToSave(const Icon& icon, const char* form, Problem&& problem)
{
    // Converted once and returned, so the caller writes exactly the strings that were checked. The
    // file name is tested before the resource name, and the first problem found is the one
    // reported.
    std::pair<std::string, std::string> names{toUtf8(icon.getFile()), toUtf8(icon.getName())};
    for (const auto& [role, text] : {std::pair{"file name", &names.first}, std::pair{"resource name", &names.second}})
        if (const char* why = problem(*text))
            throw std::runtime_error("Error in bx::IconView : cannot save the icon view of the file \"" +
                                     boundedText(names.first) + "\" and the resource name \"" +
                                     boundedText(names.second) + "\" as " + form + ": its " + role + " " + why);
    return names;
}

}  // namespace

IconView::IconView(const std::u16string& file, const std::u16string& name, int id, int index, int iconSize,
                   RgbColor nameColour, IconTextPos namePosition, RgbColor weightColour, IconTextPos weightPosition)
    : size(validatedSize(namePosition, weightPosition, iconSize)),
      nameColor(nameColour),
      weightColor(weightColour),
      namePos(namePosition),
      weightPos(weightPosition)
{
    icon.describe(file, name, id, index, iconSize);
    // The contour is a square with the icon's size as its side, unscaled; getContourPoint passes
    // the scales in on each call.
    setContour(
        std::make_unique<RectContour>(static_cast<std::uint64_t>(iconSize), static_cast<std::uint64_t>(iconSize)));
    // The values follow the order of the table in getPropertyDescriptors, one for each row; a
    // property added to one has to be added at the same place in the other.
    auto& values = propertyValues();
    values.push_back(toUtf8(file));
    values.push_back(toUtf8(name));
    values.push_back(std::to_string(id));
    values.push_back(std::to_string(index));
    // Size 0 is accepted, and is listed as 32, the default that the descriptor table gives.
    values.push_back(std::to_string(iconSize < 1 ? 32 : iconSize));
    values.push_back(colourText(nameColor));
    values.push_back(IconTextPosNames[namePos]);
    values.push_back(colourText(weightColor));
    values.push_back(IconTextPosNames[weightPos]);
}

// The table is built on the first call and shared by all icon views. Its defaults are texts in the
// same form as the values, so the position defaults must be names from IconTextPosNames.
const View::PropertyDescriptors& IconView::getPropertyDescriptors() const
{
    static const PropertyDescriptors table = {
        {Text, "File", nullptr, ""},
        {Text, "Name", nullptr, ""},
        {Integer, "ID", nullptr, "0"},
        {Integer, "Index", nullptr, "0"},
        {Integer, "Size", nullptr, "32"},
        {Color, "Name Text Color", nullptr, "0,0,0"},
        {Choice, "Name Position", IconTextPosNames, "NE"},
        {Color, "Weight Text Color", nullptr, "0,0,0"},
        {Choice, "Weight Position", IconTextPosNames, "E"},
    };
    return table;
}

void IconView::resetPropertyCache()
{
    labels_.reset();
}

// Stores the icon's half sizes, the one-pixel unit and the offsets 2 to 5 for the context's scale.
// The values belong to the last context passed in, so each method that places text calls this
// first.
void IconView::updateMetrics(ViewContext* view)
{
    const float sx = view->horizontalScale();
    const float sy = view->verticalScale();
    // At scale 1 whole numbers suffice: size 33 gives half sizes of 16, as the truncated float
    // product would.
    if (sx == 1.0f && sy == 1.0f) {
        hx_ = hy_ = size / 2;
        u_ = 1;
        for (int k = 2; k <= 5; ++k)
            ox_[k - 2] = oy_[k - 2] = k;
        return;
    }
    // Size 32 at scale 1.5 gives 24. At scale 0.5 the offsets 2, 3, 4 and 5 become 1, 1, 2 and 2,
    // and the unit u_ becomes 0, since metric truncates.
    hx_ = metric(static_cast<float>(size) * sx * 0.5f);
    hy_ = metric(static_cast<float>(size) * sy * 0.5f);
    u_ = metric(sx);
    for (int k = 2; k <= 5; ++k) {
        ox_[k - 2] = metric(static_cast<float>(k) * sx);
        oy_[k - 2] = metric(static_cast<float>(k) * sy);
    }
}

Point IconView::scaledPosition(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    return {viewmath::scaled(view->getX(vertex, viewValues), view->horizontalScale()),
            viewmath::scaled(view->getY(vertex, viewValues), view->verticalScale())};
}

// Draws the icon centred on the vertex's scaled position, then the name if there is one. The
// position argument is not used: the place is read from the view's values, as in the measuring
// methods.
void IconView::draw(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point /*position*/)
{
    updateMetrics(view);
    DrawingTools& tools = view->getDrawingTools();
    const Point at = scaledPosition(vertex, view, viewValues);
    const int s = icon.getSize();
    const int w = viewmath::scaled(s, view->horizontalScale());
    const int h = viewmath::scaled(s, view->verticalScale());
    // An icon of size 32 at scale 1.5 is 48 wide and starts 24 left of the centre. The difference
    // is formed in 64 bits and clamped, so a vertex near the limits of int does not wrap round to
    // the other side.
    const Point topLeft{clampToInt(std::int64_t{at.x} - w / 2), clampToInt(std::int64_t{at.y} - h / 2)};
    // A negative scale would give a negative width, which would turn into a huge unsigned number;
    // it is drawn with size 0 instead.
    tools.drawIcon(icon, topLeft,
                   Size(static_cast<std::uint64_t>(std::max(w, 0)), static_cast<std::uint64_t>(std::max(h, 0))));
    Name* name = labels_.findName(vertex, view, viewValues);
    // The label size follows the horizontal scale only. getDrawnExtent and getDrawnBand repeat
    // this expression and must be changed along with it, or the extents no longer fit the text.
    if (name && !name->value().empty())
        drawName(tools, at.x, at.y, viewmath::scaled(75, view->horizontalScale()), name);
}

// Relies on draw having called updateMetrics. The text is measured first, because its rectangle is
// placed by its width and height.
void IconView::drawName(DrawingTools& tools, int x, int y, int labelSize, Name* value)
{
    const std::u16string& text = value->value();
    const Size measured = tools.measureText(text, labelFace, labelSize);
    tools.setPenColor(nameColor);
    tools.drawText(text, labelFace, labelSize, getTextRectangle(x, y, measured, namePos));
}

// The rectangle for a text of the given size around the centre (x, y), from the metrics of the
// last updateMetrics call. For size 32 at scale 1, centre (100, 100), a 40 by 10 text at NE gets
// 120, 72, 161, 84.
Rect IconView::getTextRectangle(int x, int y, Size textSize, IconTextPos pos) const
{
    // Sizes are capped at INT32_MAX before the conversion to signed, and the sums below run in 64
    // bits, so a very long text cannot overflow them.
    const std::int64_t w = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.width, INT32_MAX));
    const std::int64_t h = static_cast<std::int64_t>(std::min<std::uint64_t>(textSize.height, INT32_MAX));
    const std::int64_t cx = x, cy = y, hx = hx_, hy = hy_, u = u_;
    const std::int64_t east = cx + hx + ox(4);   // left edge of the labels east of the icon
    const std::int64_t west = cx - hx - ox(4);   // right edge of the labels west of it
    const std::int64_t south = cy + hy + oy(5);  // top edge of the labels below it
    switch (pos) {
    // Where a text is centred, halving an odd width loses a pixel and u gives it back: a width of
    // 41 at scale 1 runs from cx - 20 to cx + 21.
    case N: return makeRect(cx - w / 2, cy - hy - oy(2) - h, cx + w / 2 + u, cy - hy);
    case NE: return makeRect(east, cy - hy - oy(2) - h, east + w + 1, cy - hy);
    case E: return makeRect(east, cy - h / 2, east + w + 1, cy + h / 2 + u);
    case SE: return makeRect(east, south, east + w + 1, south + h);
    case S: return makeRect(cx - w / 2, south, cx + w / 2 + u, south + h);
    case SW: return makeRect(west - w, south, west, south + h);
    case W: return makeRect(west - w, cy - h / 2, west, cy + h / 2 + u);
    case NW: return makeRect(west - w, cy - hy - oy(5) - h, west, cy - hy);
    case CENTER: return makeRect(cx - w / 2, cy - h / 2, cx + w / 2 + u, cy + h / 2 + u);
    // The inside positions start at the icon's own edge and grow inwards. A text larger than the
    // icon therefore runs out over the opposite side.
    case N_INSIDE: return makeRect(cx - w / 2, cy - hy, cx + w / 2 + u, cy - hy + oy(2) + h);
    case NE_INSIDE: return makeRect(cx + hx - w, cy - hy, cx + hx, cy - hy + oy(2) + h);
    case E_INSIDE: return makeRect(cx + hx - w, cy - h / 2, cx + hx, cy + h / 2 + u);
    case SE_INSIDE: return makeRect(cx + hx - w, cy + hy - h, cx + hx, cy + hy + oy(2));
    case S_INSIDE: return makeRect(cx - w / 2, cy + hy - h, cx + w / 2 + u, cy + hy + oy(2));
    case SW_INSIDE: return makeRect(cx - hx, cy + hy - h, cx - hx + w, cy + hy + oy(2));
    case W_INSIDE: return makeRect(cx - hx, cy - h / 2, cx - hx + w, cy + h / 2 + u);
    case NW_INSIDE: return makeRect(cx - hx, cy - hy, cx - hx + w, cy - hy + oy(2) + h);
    }
    // Reached only with a value that is none of the positions above; the constructor refuses
    // those.
    throw std::runtime_error("Error in bx::IconView::getTextRectangle: Incorrect text position");
}

// The square around the vertex's position with half the icon's size on each side. Size 32 at (100,
// 100) gives 84, 84, 116, 116; the 64-bit half keeps the sums from overflowing.
Rect IconView::getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    const std::int64_t half = icon.getSize() / 2;
    return makeRect(at.x - half, at.y - half, at.x + half, at.y + half);
}

Rect IconView::getExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    const Rect shape = getRect(vertex, view, viewValues);
    Name* name = labels_.findName(vertex, view, viewValues);
    return labelledVertexExtent(shape, name, labels_.findWeight(vertex, view, viewValues));
}

// The bound of everything draw paints: the icon, and the name in the same rectangle that drawName
// uses. A missing or empty name adds nothing.
Rect IconView::getDrawnExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    Rect extent = iconBound(view, at);
    Name* name = labels_.findName(vertex, view, viewValues);
    if (name && !name->value().empty()) {
        const Size measured = view->getDrawingTools().measureText(name->value(), labelFace,
                                                                  viewmath::scaled(75, view->horizontalScale()));
        // With a negative scale the offsets turn negative and can put a rectangle's top below its
        // bottom, so the edges are put in order before the union.
        extent = viewmath::unite(extent, normalized(getTextRectangle(at.x, at.y, measured, namePos)));
    }
    return extent;
}

// A cheaper bound that leaves the label's width open: the text is not measured, only its line
// height is asked for, and the label's rows count as taken across their whole length. GraphView
// uses it for the first measuring of all vertices.
Rect IconView::getDrawnBand(Vertex* vertex, ViewContext* view, ActualProperties* viewValues)
{
    Name* name = labels_.findName(vertex, view, viewValues);
    // Without a name there is no text to measure, so the exact extent costs no more than a band.
    if (!name || name->value().empty())
        return getDrawnExtent(vertex, view, viewValues);
    const int height = view->getDrawingTools().lineHeight(labelFace, viewmath::scaled(75, view->horizontalScale()));
    // A negative height means that none is available; the text then has to be measured after all.
    if (height < 0)
        return getDrawnExtent(vertex, view, viewValues);
    // Needed on this path too, since getTextRectangle reads the stored metrics and getDrawnExtent
    // has not been called to set them.
    updateMetrics(view);
    const Point at = scaledPosition(vertex, view, viewValues);
    // A label's rows do not depend on its width.
    const Rect rows = normalized(getTextRectangle(at.x, at.y, Size(0, static_cast<std::uint64_t>(height)), namePos));
    return viewmath::unite(iconBound(view, at), viewmath::acrossRows(rows));
}

// A bound of the icon alone. The absolute value covers negative scales, and the extra 2 covers the
// halves lost in rounding: a width of 33 is drawn from x - 16 to x + 17, within the x - 18 to x +
// 18 given here.
Rect IconView::iconBound(ViewContext* view, Point at)
{
    const int s = icon.getSize();
    const std::int64_t w = std::abs(std::int64_t{viewmath::scaled(s, view->horizontalScale())}) / 2 + 2;
    const std::int64_t h = std::abs(std::int64_t{viewmath::scaled(s, view->verticalScale())}) / 2 + 2;
    return makeRect(at.x - w, at.y - h, at.x + w, at.y + h);
}

// Capped below at 0 before the conversion, as a negative size would become a huge unsigned one.
Size IconView::getSize()
{
    const auto s = static_cast<std::uint64_t>(std::max(icon.getSize(), 0));
    return {s, s};
}

// Returns the contour's point in the given direction at the context's scales. The second point the
// contour computes is handed out through outer, which may be null when the caller does not want
// it.
Point IconView::getContourPoint(Point direction, ViewContext* view, Point* outer)
{
    Point point, shadow;
    contour()->getContourPoint(direction, point, shadow, view->horizontalScale(), view->verticalScale());
    if (outer)
        *outer = shadow;
    return point;
}

Point IconView::findContourPoint(Point direction, ViewContext* view, Point* outer)
{
    return getContourPoint(direction, view, outer);
}

// Hits are tested against a square around the given centre, its border included: with size 32 a
// distance of 16 in x or y still hits and 17 does not. The 64-bit differences hold for points at
// opposite ends of the int range.
bool IconView::hitTest(Vertex*, ViewContext*, ActualProperties*, Point centre, Point p)
{
    const std::int64_t half = icon.getSize() / 2;
    return std::abs(std::int64_t{centre.x} - p.x) <= half && std::abs(std::int64_t{centre.y} - p.y) <= half;
}

void IconView::writeText(std::ostream& out)
{
    const char sep = listSeparator();
    // Both names are checked before the first character goes out, so a refused name leaves the
    // stream untouched.
    const auto [file, name] =
        namesToSave(icon, "text", [sep](std::string_view text) { return textNameProblem(text, sep); });
    // The order of the fields is the one readParametersText expects after the class id. Positions
    // are written as numbers, so this form is read with namedPositions false, and the '#' marks
    // the end of the record.
    out << getClassId() << sep << file << sep << name << sep << icon.getId() << sep << icon.getIndex() << sep
        << icon.getSize() << sep << colourText(nameColor) << sep << int{namePos} << sep << colourText(weightColor)
        << sep << int{weightPos} << sep << '#';
}

void IconView::writeXml(TiXmlElement* element)
{
    // Checked ahead of the first attribute, so a name that XML cannot carry leaves the element as
    // it was.
    const auto [file, name] = namesToSave(icon, "XML", [](std::string_view text) { return xmlTextProblem(text); });
    element->SetAttribute("ClassId", getClassId());
    element->SetAttribute("ClassName", "IconView");
    // The children are written in the order in which readParametersXml asks for them. Unlike the
    // text form, the positions are stored by name and do not depend on their numbers.
    xmltext::addTextChild(element, "FileName", file);
    xmltext::addTextChild(element, "Name", name);
    xmltext::addTextChild(element, "Id", std::to_string(icon.getId()));
    xmltext::addTextChild(element, "Index", std::to_string(icon.getIndex()));
    xmltext::addTextChild(element, "Size", std::to_string(icon.getSize()));
    xmltext::addTextChild(element, "NameTextColor", colourText(nameColor));
    xmltext::addTextChild(element, "NamePos", IconTextPosNames[namePos]);
    xmltext::addTextChild(element, "WeightTextColor", colourText(weightColor));
    xmltext::addTextChild(element, "WeightPos", IconTextPosNames[weightPos]);
}

// True only if all nine parameters are equal. The size is compared with the icon's own, reached
// through a const_cast because this method is const.
bool IconView::hasParameters(const std::u16string& file, const std::u16string& name, int id, int index, int iconSize,
                             RgbColor nameColour, IconTextPos namePosition, RgbColor weightColour,
                             IconTextPos weightPosition) const
{
    return file == icon.getFile() && name == icon.getName() && id == icon.getId() && index == icon.getIndex() &&
           iconSize == const_cast<Icon&>(icon).getSize() && nameColour == nameColor && namePosition == namePos &&
           weightColour == weightColor && weightPosition == weightPos;
}

// The match is exact, including case: "NE" gives the value 1, while "ne", an unknown name or null
// throws.
IconView::IconTextPos IconView::textPosFromName(const char* name)
{
    if (name)
        for (int i = 0; IconTextPosNames[i]; ++i)
            if (std::strcmp(IconTextPosNames[i], name) == 0)
                return static_cast<IconTextPos>(i);
    throw std::runtime_error("Unknown IconView::IconTextPos");
}

// Reads the fields that follow the class id in a text record, in the order writeText puts them.
void IconView::readParametersText(std::istream& in, bool namedPositions, std::u16string& file, std::u16string& name,
                                  int& id, int& index, int& iconSize, RgbColor& nameColour, IconTextPos& namePosition,
                                  RgbColor& weightColour, IconTextPos& weightPosition)
{
    const char sep = listSeparator();
    // Everything is read into locals first. The caller's variables are assigned only after the
    // closing '#' has been read, so an error anywhere in the record leaves them all unchanged.
    std::u16string f = readTextField(in, sep);
    std::u16string n = readTextField(in, sep);
    const int i = readValue<int>(in, sep);
    const int x = readValue<int>(in, sep);
    const int s = readValue<int>(in, sep);
    RgbColor nc, wc;
    readRgbColor(in, nc, sep);
    const IconTextPos np = readPosition(in, sep, namedPositions);
    readRgbColor(in, wc, sep);
    const IconTextPos wp = readPosition(in, sep, namedPositions);
    expectLine(in, "#");
    file = std::move(f);
    name = std::move(n);
    id = i;
    index = x;
    iconSize = s;
    nameColour = nc;
    namePosition = np;
    weightColour = wc;
    weightPosition = wp;
}

// The XML counterpart of readParametersText, with the same rule: the outputs are assigned only
// once every child has been read and converted.
void IconView::readParametersXml(TiXmlElement* view, std::u16string& file, std::u16string& name, int& id, int& index,
                                 int& iconSize, RgbColor& nameColour, IconTextPos& namePosition, RgbColor& weightColour,
                                 IconTextPos& weightPosition)
{
    xmltext::OrderedChildren children(view, "bx::IconView");
    // The names and the colours are read as optional; the numbers and the two positions are asked
    // for as required text.
    std::u16string f = nameFromUtf8(children.optionalText("FileName"));
    std::u16string n = nameFromUtf8(children.optionalText("Name"));
    const int i = leadingInt(children.text("Id"));
    const int x = leadingInt(children.text("Index"));
    const int s = leadingInt(children.text("Size"));
    const RgbColor nc = colourOrBlack(children.optionalText("NameTextColor"));
    // An unknown position name throws here, before any output is assigned.
    const IconTextPos np = textPosFromName(children.text("NamePos").c_str());
    const RgbColor wc = colourOrBlack(children.optionalText("WeightTextColor"));
    const IconTextPos wp = textPosFromName(children.text("WeightPos").c_str());
    file = std::move(f);
    name = std::move(n);
    id = i;
    index = x;
    iconSize = s;
    nameColour = nc;
    namePosition = np;
    weightColour = wc;
    weightPosition = wp;
}

// The stored positions are cast back without a test; the constructor throws for one that is out of
// range, and for an incorrect size.
std::unique_ptr<VertexView> IconViewClass::makeView(const IconViewParameters& p)
{
    return std::make_unique<IconView>(p.file, p.name, p.id, p.index, p.size, p.nameColor,
                                      static_cast<IconView::IconTextPos>(p.namePos), p.weightColor,
                                      static_cast<IconView::IconTextPos>(p.weightPos));
}

// The reader takes its positions as IconTextPos references, which the members of
// IconViewParameters cannot be bound to, so two locals receive them and are copied over
// afterwards.
IconViewParameters IconViewClass::readParametersText(std::istream& in, bool namedPositions)
{
    IconViewParameters p;
    IconView::IconTextPos namePos{}, weightPos{};
    IconView::readParametersText(in, namedPositions, p.file, p.name, p.id, p.index, p.size, p.nameColor, namePos,
                                 p.weightColor, weightPos);
    p.namePos = namePos;
    p.weightPos = weightPos;
    return p;
}

// Goes through the same two locals as the text version and gives the same kind of parameters, so
// makeView does not depend on the form they came from.
IconViewParameters IconViewClass::readParametersXml(TiXmlElement* view)
{
    IconViewParameters p;
    IconView::IconTextPos namePos{}, weightPos{};
    IconView::readParametersXml(view, p.file, p.name, p.id, p.index, p.size, p.nameColor, namePos, p.weightColor,
                                weightPos);
    p.namePos = namePos;
    p.weightPos = weightPos;
    return p;
}

}  // namespace bx
