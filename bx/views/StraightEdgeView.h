// The straight edge view: a line from the boundary of the first vertex to that of the second, with an
// arrow head, a light shadow line beside it, the Name on the left and the Weight on the right. Parallel
// edges (view-level _I1 not 0) are bent into two legs; an edge from a vertex to itself is a narrow loop.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>

#include "bx/drawing/Size.h"
#include "bx/model/values/RgbColor.h"
#include "bx/views/EdgeView.h"
#include "bx/views/LabelCache.h"

namespace bx {

class DrawingTools;

// Raised for a colour name that no straight edge view has.
inline constexpr const char* unknownStraightEdgeView = "Unknown StraightEdgeView";

class StraightEdgeView : public EdgeView {
public:
    // Null-terminated colour names; a colour is the index of its name.
    static const char* const ColorNames[];
    static constexpr int colorCount = 5;
    static constexpr double angleStep = 0.3141592653589793;  // bend per parallel index, pi / 10

    // Up to four points of a line, an outline or an arrow.
    struct Polyline {
        std::array<Point, 4> points{};
        int count = 0;

        void push(Point p) { points[count++] = p; }
        Point operator[](int i) const { return points[i]; }
        Point last() const { return points[count - 1]; }
    };

    // Everything drawn for one edge, in scaled coordinates.
    struct Geometry {
        Polyline line;         // S, [M or P1, P2], E
        Polyline outer;        // the shadow line beside it
        Polyline arrow;        // three points, the tip in the middle
        Polyline shadowArrow;  // the same at the outer end point
        Point labelFrom;       // the segment and factor the labels are anchored on
        Point labelTo;
        double labelFactor = 0.5;
    };

    // std::runtime_error "Error in bx::StraightEdgeView: Incorrect color" outside 0..4.
    explicit StraightEdgeView(int color);

    int getColor() const { return color_; }
    RgbColor getPenColor() const { return penColor_; }
    RgbColor getLightColor() const { return lightColor_; }

    const PropertyDescriptors& getPropertyDescriptors() const override;
    void resetPropertyCache() override;
    void draw(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
              std::vector<Point>* points) override;
    Rect getExtentBetween(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first,
                          Point second) override;
    Rect getExtent(Edge* edge, ViewContext* view, ActualProperties* viewValues) override;
    Rect getDrawnExtent(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first,
                        Point second) override;
    bool drawsInto(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                   const Rect& area) override;
    // For an unlabelled single edge between two vertices: the arrow, the shadow, the pen and an end's
    // shape; -1 otherwise.
    int getDrawnReach(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second) override;
    Point getContourPoint(Point p) override { return p; }
    Point findContourPoint(Point p) override { return p; }
    bool hitTest(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second,
                 Point p) override;
    int getClassId() override { return 1; }
    // "1", the colour number and "#", joined by the list separator; no line end.
    void writeText(std::ostream& out) override;
    void writeXml(TiXmlElement* element) override;

    // The colour whose name equals the text exactly; std::runtime_error "Unknown StraightEdgeView".
    static int colorFromName(const char* name);
    // Reads the colour number and the closing "#" line that follow the class id of a text description.
    // The range is not checked here (the constructor does).
    static int readParametersText(std::istream& in);

    // The bend of parallel index n: n * pi/10, divided by the first k = 3, 4, ... that brings it below pi/3.
    static double bendAngle(std::int64_t n);
    // The view-level _I1 of the edge, 0 when there is none.
    int parallelIndex(ActualProperties* viewValues);
    // The line, outline, arrows and label segment of the edge between the scaled ends.
    Geometry computeGeometry(Edge* edge, ViewContext* view, ActualProperties* viewValues, Point first, Point second);
    // Where a label of the given size goes on side -1 (Name, left) or +1 (Weight, right) of the segment
    // from `a` to `b`, anchored at the fraction `h` of it; uses the scaled label offsets of the last draw.
    Rect getTextRectangle(Point a, Point b, double h, int side, Size textSize) const;
    // The rectangle of anchor code 1..9 around `p`; std::runtime_error for any other code.
    static Rect anchorRectangle(int code, Point p, Size textSize);

    // Sets the scaled label offsets, int(4 * scale x) and int(4 * scale y).
    void setLabelOffsets(float scaleX, float scaleY);
    int getPenWidth() const { return penWidth_; }

    const EdgeLabelCache& labelCache() const { return labels_; }

private:
    static PropertyDescriptors& descriptorTable();

    // The straight or bent edge between two vertices.
    void edgeGeometry(Geometry& g, Edge* edge, ViewContext* view, Point from, Point to, int n);
    // The loop of an edge from a vertex to itself.
    void loopGeometry(Geometry& g, Edge* edge, ViewContext* view, Point centre, int n);
    // Sets the arrow and the shadow arrow with tip E and E' for direction angle b.
    static void arrowHeads(Geometry& g, double b, bool reversed, float scaleX, Point tip, Point outerTip);
    void drawLines(DrawingTools& tools, const Geometry& g);
    void drawLabels(DrawingTools& tools, Edge* edge, ViewContext* view, ActualProperties* viewValues,
                    const Geometry& g);

    int color_;
    RgbColor penColor_;
    RgbColor lightColor_;
    int penWidth_ = 1;
    int labelOffset_ = 4;
    int labelOffsetX_ = 4;
    int labelOffsetY_ = 4;
    EdgeLabelCache labels_;
    std::uint64_t parallelPosition_ = EdgeLabelCache::unknown;
};

}  // namespace bx
