// The icon vertex view: a vertex drawn as an icon from a file or the program's resources, with the
// vertex's Name as a label at one of seventeen positions around or inside the icon.
#pragma once

#include <iosfwd>
#include <string>

#include "bx/drawing/Icon.h"
#include "bx/model/values/RgbColor.h"
#include "bx/views/IconViewSupport.h"
#include "bx/views/LabelCache.h"
#include "bx/views/VertexView.h"

class TiXmlElement;

namespace bx {

class DrawingTools;
class Name;

class IconView : public VertexView {
public:
    enum IconTextPos : int {
        N,
        NE,
        E,
        SE,
        S,
        SW,
        W,
        NW,
        CENTER,
        N_INSIDE,
        NE_INSIDE,
        E_INSIDE,
        SE_INSIDE,
        S_INSIDE,
        SW_INSIDE,
        W_INSIDE,
        NW_INSIDE,
    };
    static constexpr int textPosCount = 17;
    // Null-terminated; a position's code is the index of its name.
    static const char* const IconTextPosNames[];

    // Largest size accepted: keeps every scaled coordinate of the icon and its labels in range.
    static constexpr int maxSize = 10000;

    // std::runtime_error for a position outside 0..16 or a size outside 0..maxSize. The icon is
    // described, not loaded: the drawing tools load it on the first draw.
    IconView(const std::u16string& file, const std::u16string& name, int id, int index, int size, RgbColor nameColor,
             IconTextPos namePos, RgbColor weightColor, IconTextPos weightPos);

    Icon icon;
    const int size;
    const RgbColor nameColor;
    const RgbColor weightColor;
    const IconTextPos namePos;
    const IconTextPos weightPos;

    const PropertyDescriptors& getPropertyDescriptors() const override;
    void resetPropertyCache() override;
    void draw(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point position) override;
    Rect getExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getRect(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getDrawnExtent(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Rect getDrawnBand(Vertex* vertex, ViewContext* view, ActualProperties* viewValues) override;
    Size getSize() override;
    Point getContourPoint(Point direction, ViewContext* view, Point* outer) override;
    Point findContourPoint(Point direction, ViewContext* view, Point* outer) override;
    bool hitTest(Vertex* vertex, ViewContext* view, ActualProperties* viewValues, Point centre, Point p) override;
    int getClassId() override { return 5; }
    void writeText(std::ostream& out) override;
    void writeXml(TiXmlElement* element) override;

    // The view's equality in the factory: file and name exactly, id, index, size, colours, positions.
    bool hasParameters(const std::u16string& file, const std::u16string& name, int id, int index, int size,
                       RgbColor nameColor, IconTextPos namePos, RgbColor weightColor, IconTextPos weightPos) const;

    // The code whose name equals the text exactly; std::runtime_error "Unknown IconView::IconTextPos".
    static IconTextPos textPosFromName(const char* name);
    // The nine parameters after the class id of a text description, up to the closing "#";
    // positions as codes (numeric form) or names (named form).
    static void readParametersText(std::istream& in, bool namedPositions, std::u16string& file, std::u16string& name,
                                   int& id, int& index, int& size, RgbColor& nameColor, IconTextPos& namePos,
                                   RgbColor& weightColor, IconTextPos& weightPos);
    // The nine parameters of an XML description. A missing child, or an Id, Index, Size, NamePos or
    // WeightPos without text, is a std::runtime_error naming the element.
    static void readParametersXml(TiXmlElement* view, std::u16string& file, std::u16string& name, int& id, int& index,
                                  int& size, RgbColor& nameColor, IconTextPos& namePos, RgbColor& weightColor,
                                  IconTextPos& weightPos);

    // Recomputes hx, hy, u and the offsets from the view's scales.
    void updateMetrics(ViewContext* view);
    int hx() const { return hx_; }
    int hy() const { return hy_; }
    int u() const { return u_; }
    // The rectangle of a label of size w x h at `pos` around the icon centred at (x, y), with the
    // current metrics; std::runtime_error for a position outside 0..16.
    Rect getTextRectangle(int x, int y, Size textSize, IconTextPos pos) const;

    const VertexLabelCache& labelCache() const { return labels_; }

private:
    // Measures, colours, places and draws the Name label.
    void drawName(DrawingTools& tools, int x, int y, int labelSize, Name* value);
    // The icon's drawn square at the scaled position, with a margin of 2.
    Rect iconBound(ViewContext* view, Point at);
    // The vertex's scaled position.
    static Point scaledPosition(Vertex* vertex, ViewContext* view, ActualProperties* viewValues);
    // ox(k), oy(k) for k = 2..5.
    int ox(int k) const { return ox_[k - 2]; }
    int oy(int k) const { return oy_[k - 2]; }

    VertexLabelCache labels_;
    int hy_ = 0;
    int hx_ = 0;
    int u_ = 1;
    int ox_[4] = {};
    int oy_[4] = {};
};

// Installs the icon view class into the vertex view factory (class 5).
class IconViewClass : public IconViewSupport {
public:
    std::unique_ptr<VertexView> makeView(const IconViewParameters& parameters) override;
    IconViewParameters readParametersText(std::istream& in, bool namedPositions) override;
    IconViewParameters readParametersXml(TiXmlElement* view) override;
};

}  // namespace bx
