// Dot vertex views: a small shaded shape in one of five colours, an optional filled core, and the
// vertex's Name and Weight as labels beside it. DotView is the abstract base of the four shapes.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "bx/model/values/RgbColor.h"
#include "bx/views/LabelCache.h"
#include "bx/views/VertexView.h"

class TiXmlElement;

namespace bx {

class DrawingTools;
class Name;
class Weight;

class DotView : public VertexView {
public:
    enum DotColor : int { Blue, Red, Green, Yellow, Gray };
    enum DotTextPos : int { N, NE, E, SE, S, SW, W, NW };

    // Null-terminated name tables; a value is the index of its name.
    static const char* const DotColorNames[];
    static const char* const DotTextPosNames[];

    // Largest size accepted: keeps every scaled coordinate of the shape and its labels in range.
    static constexpr int maxSize = 10000;

    // Offsets ox(k), oy(k) of the metrics, by k.
    enum Offset { K2, K3, K4, K5, K6, K1_7, K2_7, K3_7, K4_7, offsetCount };

    // std::runtime_error for a colour outside 0..4 ("Error in bx::DotView : Incorrect color"),
    // a position outside 0..7 or a size outside 0..maxSize.
    DotView(bool isFilled, DotColor color, DotColor innerColor, DotTextPos namePos, DotTextPos weightPos, int size);

    const int size;  // half side of the shape, unscaled
    const bool isFilled;
    const DotColor color;
    const DotColor innerColor;
    const DotTextPos namePos;
    const DotTextPos weightPos;
    const RgbColor outerLight;
    const RgbColor outerDark;
    const RgbColor innerLight;
    const RgbColor innerMid;
    const RgbColor innerDark;

    void resetPropertyCache() override;
    void draw(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point position) override;
    Rect getExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getDrawnExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getDrawnBand(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    bool drawsInto(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, const Rect& area) override;
    Size getSize() override;
    Point getContourPoint(Point direction, ViewContext* view, Point* outer) override;
    Point findContourPoint(Point direction, ViewContext* view, Point* outer) override;
    bool hitTest(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point centre, Point p) override;
    int getClassId() override { return 0; }
    void writeText(std::ostream& out) override;
    void writeXml(TiXmlElement* element) override;

    // The code whose name equals the text exactly; std::runtime_error "Unknown DotView::DotColor"
    // or "Unknown DotView::DotTextPos" otherwise.
    static DotColor colorFromName(const char* name);
    static DotTextPos textPosFromName(const char* name);
    // Reads the six parameters of an XML description: children IsFilled, Color, InnerColor, NamePos,
    // WeightPos and Size, in this order. A missing or empty child is a std::runtime_error naming it.
    static void readParametersXml(TiXmlElement* view, bool& isFilled, DotColor& color, DotColor& innerColor,
                                  DotTextPos& namePos, DotTextPos& weightPos, int& size);

    // Recomputes hx, hy, u and the offsets from the view's scales.
    void updateMetrics(ViewContext* view);
    int hx() const { return hx_; }
    int hy() const { return hy_; }
    int u() const { return u_; }
    int ox(Offset k) const { return ox_[k]; }
    int oy(Offset k) const { return oy_[k]; }

    // The rectangle of a label of size w x h at `pos` around the shape centred at (x, y), with the
    // current metrics; std::runtime_error for a position outside 0..7.
    Rect getTextRectangle(int x, int y, Size textSize, DotTextPos pos) const;
    void drawName(DrawingTools* tools, int x, int y, int labelSize, Name* value);
    void drawWeight(DrawingTools* tools, int x, int y, int labelSize, Weight* value);

    const VertexLabelCache& labelCache() const { return labels_; }

protected:
    // The shape and, when filled, the core, at the scaled centre (x, y), with the current metrics.
    virtual void drawShape(DrawingTools& tools, int x, int y) = 0;
    // The filled core; nothing when size <= 2, the small form for 3..6, the large one from 7.
    virtual void drawInner(DrawingTools* tools, int x, int y) = 0;
    // The class's XML class name.
    virtual const char* xmlClassName() const = 0;

    // Fills `table` with the six dot-view parameters when it is still empty.
    static void fillDescriptors(PropertyDescriptors& table);
    // A core inset (l, t, r, b): {x - hx + ox(l), y - hy + oy(t), x + hx - ox(r), y + hy - oy(b)}.
    Rect inset(int x, int y, Offset l, Offset t, Offset r, Offset b) const;
    // {x + left, y + top, x + right, y + bottom}, kept inside the int range.
    static Rect around(int x, int y, int left, int top, int right, int bottom);
    // (x + dx, y + dy), kept inside the int range.
    static Point at(int x, int y, int dx, int dy);
    // The vertex's scaled position, trunc(X * sx), trunc(Y * sy).
    static Point scaledPosition(Vertex* vertex, ViewContext* view, ActualProperties* viewValues);
    // Half extents of the shape at the view's scale: size at exactly 1.0, else trunc(size * scale).
    void scaledHalfExtents(ViewContext* view, int& halfWidth, int& halfHeight) const;
    // The shape with its shading and pens around the scaled position, metrics current.
    Rect shapeBound(Point at) const;
    // Whether the vertex shows a (non-empty) name and a weight.
    void shownLabels(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, bool& named, bool& weighted);
    // The height of every label at the view's scale, or -1 when the tools cannot tell.
    int labelHeight(ViewContext* view);

private:
    VertexLabelCache labels_;
    int hy_ = 0;
    int hx_ = 0;
    int u_ = 1;
    int ox_[offsetCount] = {};
    int oy_[offsetCount] = {};
};

}  // namespace bx
