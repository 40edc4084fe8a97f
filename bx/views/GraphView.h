// bx::GraphView: the drawing state of one graph (view-level values, views, draw order, selection,
// mouse editing, fading, flips, rotations and the view's section of the space files).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"
#include "bx/model/files/GraphViewBase.h"
#include "bx/model/support/Mutex.h"
#include "bx/model/support/PointerIndex.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/RgbColor.h"
#include "bx/model/support/Subject.h"
#include "bx/model/values/Property.h"
#include "bx/views/ExtentGrid.h"
#include "bx/views/IVertexDrawSequence.h"
#include "bx/views/ViewContext.h"

class TiXmlElement;

namespace bx {

class ActualProperties;
class Bitmap;
class CursorTools;
class DrawingTools;
class Edge;
class EdgeView;
class FormalProperties;
class Graph;
class Property;
class Space;
class Vertex;
class VertexView;
class View;

class GraphViewSections;

class GraphView : public GraphViewBase, public IVertexDrawSequence, public Observer, public ViewContext {
public:
    // One member vertex as drawn: its view values (owned by the graph view) and its view (one
    // reference held by the draw sequence). Copies in selections and results only refer.
    struct VertexEntry {
        Vertex* vertex = nullptr;
        ActualProperties* properties = nullptr;
        VertexView* view = nullptr;
    };
    struct EdgeEntry {
        Edge* edge = nullptr;
        ActualProperties* properties = nullptr;
        EdgeView* view = nullptr;
    };

    // The fading depth that means automatic fading is off (the 32-bit all-ones value).
    static constexpr std::uint64_t fadingOff = 4294967295ULL;

    GraphView(FormalProperties* vertexViewSchema, FormalProperties* edgeViewSchema);
    GraphView(const GraphView&) = delete;
    GraphView& operator=(const GraphView&) = delete;
    ~GraphView() override;

    // Logical point of the last context-menu click (the view window's).
    Point contextPoint;
    // Stored in the file sections; drawing does not use them.
    RgbColor penColor{0, 0, 0};
    RgbColor backgroundColor{255, 255, 255};
    float scaleY = 1.0f;
    float scaleX = 1.0f;
    // Set while printing: no selection handles.
    bool printing = false;
    // Fading given to unselected elements.
    int fadingMaximum = 100;

    // Recomputes the positions of X, Y, Z, Selected, _I1 and Fading in the two view schemas.
    void updateViewPropertyIndices() override;

    // Binding and synchronisation.
    void setGraph(Graph* graph);
    Graph* getGraph() const override { return graph; }
    void forEachViewValueSet(const ValueSetVisit& visit) const override;
    void syncWithGraph();

    // Draw order (a swap each; nothing for a vertex without entry or a sequence shorter than two).
    void moveForward(Vertex* vertex) override;
    void moveBackward(Vertex* vertex) override;
    void bringToFront(Vertex* vertex) override;
    void sendToBack(Vertex* vertex) override;

    // Entries in draw order, and the edge entries in drawing order.
    const std::vector<VertexEntry>& getVertexSequence() const { return order.VertexSequence; }
    const std::vector<EdgeEntry>& getEdgeEntries() const { return order.EdgeViewMap; }
    // The entry of a vertex or edge, or an entry of nulls.
    VertexEntry findVertexEntry(const Vertex* vertex) const;
    EdgeEntry findEdgeEntry(const Edge* edge) const;

    // View-level values: std::runtime_error "Vertex properties not found" / "Edge properties not found".
    ActualProperties* getVertexProperties(Vertex* vertex) override;
    ActualProperties* getEdgeProperties(Edge* edge);

    // The X, Y or Z value object: at view level when values are given and the schema has the class,
    // else at graph level, else null. Graph-level lookups of non-members raise.
    Property* findXProperty(Vertex* vertex, ActualProperties* viewValues) const;
    Property* findYProperty(Vertex* vertex, ActualProperties* viewValues) const;
    Property* findZProperty(Vertex* vertex, ActualProperties* viewValues) const;
    // 0 when the value is missing or the lookup fails.
    int getX(Vertex* vertex, ActualProperties* viewValues) override;
    int getY(Vertex* vertex, ActualProperties* viewValues) override;
    int getZ(Vertex* vertex, ActualProperties* viewValues);
    void setX(Vertex* vertex, ActualProperties* viewValues, int value);
    void setY(Vertex* vertex, ActualProperties* viewValues, int value);
    // Adds the delta (saturating) and returns the new value; 0 without a value.
    int moveX(Vertex* vertex, ActualProperties* viewValues, int delta);
    int moveY(Vertex* vertex, ActualProperties* viewValues, int delta);
    void moveAll(int dx, int dy);

    bool isVertexSelected(Vertex* vertex, ActualProperties* viewValues) const;
    bool isEdgeSelected(Edge* edge, ActualProperties* viewValues) const;
    // Writes Selected; returns whether the value changed.
    bool setVertexSelected(const VertexEntry& entry, bool selected);
    bool setEdgeSelected(const EdgeEntry& entry, bool selected);

    // Element views. The getters add no reference; the setters take over the caller's reference.
    // A non-member raises "Vertex <id> does not belong to graph <id>\n" (or the edge text).
    VertexView* getVertexView(Vertex* vertex) override;
    void setVertexView(Vertex* vertex, View* view);
    EdgeView* getEdgeView(Edge* edge);
    void setEdgeView(Edge* edge, View* view);

    // Default views; each get adds one reference for the caller (making the Gray square or the
    // Gray straight view first when there is none). The setters take over the caller's reference.
    virtual View* getDefaultVertexView();
    virtual View* getDefaultEdgeView();
    virtual void setDefaultVertexView(View* view);
    virtual void setDefaultEdgeView(View* view);
    // The current defaults without adding a reference (null when none).
    View* peekDefaultVertexView() const { return defaultVertexView; }
    View* peekDefaultEdgeView() const { return defaultEdgeView; }

    // Window-bound operations.
    virtual void eraseBackground(Rect& area) = 0;
    virtual void copyToScreen(Rect area) = 0;
    DrawingTools& getDrawingTools() override = 0;
    virtual CursorTools& getCursorTools() = 0;
    virtual Bitmap& getBitmap() = 0;

    // Drawing, measuring and hit tests. draw leaves out the elements whose drawn extent misses the
    // area (on the screen and on a printed page alike).
    virtual void draw(Rect& area);
    // Rectangles (drawing coordinates) holding every pixel that drawing the entry touches now,
    // selection handles included.
    Rect drawnExtent(const VertexEntry& entry);
    Rect drawnExtent(const EdgeEntry& entry);
    // The drawn extents of the selected vertices and of their incident edges, united; a degenerate
    // rectangle at the origin when nothing is selected.
    Rect selectionDrawnExtent();
    virtual Rect getBounds();
    VertexEntry findVertexAt(Point point);
    EdgeEntry findEdgeAt(Point point);
    std::vector<VertexEntry> findVerticesInRect(const Rect& rect);

    // Selection.
    const std::vector<VertexEntry>& getSelectedVertices() const { return selectedVertices; }
    const std::vector<EdgeEntry>& getSelectedEdges() const { return selectedEdges; }
    bool selectVertex(const VertexEntry& entry, bool add);
    bool selectEdge(const EdgeEntry& entry, bool add);
    bool selectVertices(const std::vector<VertexEntry>& entries, bool add);
    bool selectAllVertices();
    bool deselectVertex(const VertexEntry& entry);
    bool deselectEdge(const EdgeEntry& entry);
    // Both return whether a Selected value changed.
    bool clearVertexSelection();
    bool clearEdgeSelection();
    void rebuildVertexSelection();
    void rebuildEdgeSelection();
    void pruneSelection();
    // Returns whether something was hit.
    bool selectAt(Point point, bool add);
    // Returns whether vertices were found.
    bool selectInRect(Rect rect, bool add);
    bool isSelectedAt(Point point);
    void moveSelection(int dx, int dy);

    // Mouse editing; each returns whether anything changed.
    virtual bool onLeftButtonDown(Point point, bool control);
    virtual bool onLeftButtonUp(Point point);
    virtual bool onMouseLeave();
    virtual bool onRightButtonDown();
    virtual bool onMouseMove(Point point);
    virtual void beginOutgoingEdge(Vertex* vertex, ActualProperties* viewValues);
    virtual void beginIncomingEdge(Vertex* vertex, ActualProperties* viewValues);
    virtual bool isContextMenuAllowed();
    bool isDragging() const { return mouse.dragging; }
    bool isRubberBanding() const { return mouse.rubberBand; }
    bool isNewEdgeMode() const { return mouse.outgoingEdge || mouse.incomingEdge; }
    // Whether a rubber band or a rubber line is XORed on the screen.
    bool hasXorFigure() const { return mouse.rubberBand || isNewEdgeMode(); }
    // XORs the live rubber band, or the rubber line with its target highlight, onto the screen once
    // more. After a copy to the screen has covered the figure, this puts it back, so that the next
    // XOR pass erases it instead of drawing it a second time.
    void redrawXorFigures();

    // ViewContext.
    float horizontalScale() const override { return scaleX; }
    float verticalScale() const override { return scaleY; }
    Graph* shownGraph() const override { return graph; }

    // Observer: nothing here; a window-bound view synchronises and repaints.
    void update() override {}

    // Fading. setFadingDepth with fadingOff resets the Fading values that automatic fading wrote.
    std::uint64_t getFadingDepth() const { return fading.depth; }
    void setFadingDepth(std::uint64_t depth);
    void updateFading();

    // Flips and rotations of all positions within their bounding box.
    bool flipHorizontal();
    bool flipVertical();
    bool rotate(float angle);
    bool rotateAbout(float angle, int cx, int cy, int left, int top);

    // File sections.
    void writeText(std::ostream& out) override;
    void readText(std::istream& in) override;
    void writeXml(XmlPieces& out) override;
    void readXml(const TiXmlElement& spaceElement) override;
    void readXmlSection(XmlRecordStream& in) override;
    virtual void saveText(const std::string& fileName);
    virtual void loadText(const std::string& fileName);

protected:
    // Called when a mouse operation above (a button, a move, a leave, the start of a new edge)
    // has done its work without an error; a window-bound view shows its screen image again.
    virtual void afterMouseEdit() {}
    // The observer update after a change that only altered what is drawn inside `area` (drawing
    // coordinates); a window-bound view repaints only that area. Here: update().
    virtual void updateArea(const Rect& area);

private:
    // Positions of the view and graph classes (the schema's count when absent).
    struct Positions {
        std::uint64_t x = 0, y = 0, z = 0, selected = 0;
    };
    // Where the classes the view reads stand in the view and graph schemas.
    struct ClassPositions {
        Positions view;
        std::uint64_t edgeSelected = 0;
        std::uint64_t edgeParallel = 0;
        Positions graph;
        std::uint64_t graphEdgeSelected = 0;
    };
    // The entries in drawing order with their owned values, and element -> position.
    struct DrawOrder {
        std::vector<VertexEntry> VertexSequence;
        std::vector<std::unique_ptr<ActualProperties>> vertexValues;  // in VertexSequence's order
        PointerIndex VertexViewMap;                                   // vertex -> position in VertexSequence
        std::vector<EdgeEntry> EdgeViewMap;
        std::vector<std::unique_ptr<ActualProperties>> edgeValues;  // in EdgeViewMap's order
        PointerIndex edgeIndex;                                     // edge -> position in EdgeViewMap
    };
    // The state of a mouse edit: dragging, a rubber band, or a new edge drawn as a rubber line.
    struct MouseEdit {
        bool dragging = false;
        bool rubberBand = false;
        bool rubberBandAdds = false;
        bool outgoingEdge = false;
        bool incomingEdge = false;
        bool cancelled = false;
        Point dragAnchor;
        Point rubberStart;
        Point rubberEnd;
        VertexEntry target;
        Vertex* sourceVertex = nullptr;
        ActualProperties* sourceValues = nullptr;
    };
    // Automatic fading: the Fading positions in the view schemas, the depth and its factor.
    struct FadingState {
        std::uint64_t vertexPosition = 0;
        std::uint64_t edgePosition = 0;
        std::uint64_t depth = fadingOff;
        float factor = 0.0f;
        bool written = false;  // automatic fading has written Fading values
    };

    // The drawn shapes of the entries, by position in drawing order, with a grid over each kind.
    // A shape holds what its element draws selected or not, so the selection leaves it alone. It
    // is valid while no value changed behind the view's back (Property::changeCount) and the scale
    // is the one it was measured at. A vertex's labels are measured across when a query first finds
    // it: until then its shape spans the whole width of its labels' rows.
    struct ShapeIndex {
        std::vector<ExtentGrid::Shape> vertexShapes;
        std::vector<char> labelsAcross;  // per vertex position: its labels' widths are not measured yet
        std::vector<ExtentGrid::Shape> edgeShapes;
        std::vector<char> edgesBoxed;  // per edge position: its shape is the box around its reach only
        ExtentGrid vertices;
        ExtentGrid edges;
        bool valid = false;
        std::uint64_t changes = 0;
        float scaleX = 1.0f;
        float scaleY = 1.0f;
        std::vector<std::uint32_t> found;     // a query's result
        std::vector<std::uint32_t> edgeEnds;  // per edge position: its ends' vertex positions
        bool endsCurrent = false;
        std::vector<std::uint32_t> vertexMark;  // per vertex position: the pass that last saw it
        std::vector<std::uint32_t> edgeMark;    // per edge position: the pass that last saw it
        std::uint32_t pass = 0;
    };

    // A shape moved along with its element may differ by a pixel from one measured there: queries
    // and the areas of changes reach this far beyond the shapes.
    static constexpr int shapeSlack = 2;

    DrawOrder order;
    ShapeIndex shapes;
    Graph* graph = nullptr;
    Mutex mutex;
    ClassPositions positions;
    std::vector<VertexEntry> selectedVertices;
    std::vector<EdgeEntry> selectedEdges;
    MouseEdit mouse;
    View* defaultVertexView = nullptr;
    View* defaultEdgeView = nullptr;
    FadingState fading;
    std::vector<Point> drawnPoints;  // the points of the edge being drawn

    // Binding and synchronisation helpers.
    void releaseAllEntries();             // deletes every entry's values and releases its view
    void addVertexEntry(Vertex* vertex);  // appends an entry with default values and view
    void addEdgeEntry(Edge* edge, int parallelNumber);
    void syncVertices();  // steps 1 and 2 of the synchronisation
    void syncEdges();     // steps 3 and 4, with parallel numbers
    void resetMouseState();
    void pruneMouseState();  // forgets mouse targets that left the graph
    void swapSequenceEntries(std::size_t a, std::size_t b);
    std::size_t sequencePosition(const Vertex* vertex) const;  // PointerIndex::npos when none
    std::size_t edgePosition(const Edge* edge) const;          // PointerIndex::npos when none
    void rebuildVertexIndex();
    void rebuildEdgeIndex();
    Property* levelProperty(Vertex* vertex, ActualProperties* viewValues, std::uint64_t viewPos,
                            std::uint64_t graphPos) const;
    Property* edgeLevelProperty(Edge* edge, ActualProperties* viewValues, std::uint64_t viewPos,
                                std::uint64_t graphPos) const;
    int readCoordinate(Vertex* vertex, ActualProperties* viewValues, std::uint64_t viewPos, std::uint64_t graphPos,
                       const PropertyTemplate::PrimitiveValue<int>& sample) const;
    PropertyTemplate::PrimitiveValue<int>* coordinateObject(Vertex* vertex, ActualProperties* viewValues,
                                                            bool horizontal) const;
    std::string graphIdText() const;
    bool viewHas(std::uint64_t position) const;      // position valid in the vertex-view schema
    bool edgeViewHas(std::uint64_t position) const;  // position valid in the edge-view schema
    Point scaledPosition(Vertex* vertex, ActualProperties* viewValues) const;
    ActualProperties* endValues(const Vertex* vertex) const;  // view values of an edge end, or null

    // Shape index helpers (GraphViewShapes.cpp).
    void invalidateShapes() { shapes.valid = false; }
    bool shapesCurrent() const;
    void ensureShapes();  // measures every entry again when the index is not current
    // With `labelWidths` false, the labels are taken across their rows without measuring them.
    ExtentGrid::Shape measureVertex(const VertexEntry& entry, bool labelWidths = true);
    // Measures the vertex's labels across (its shape lacks their widths).
    void measureLabels(std::size_t position);
    // Measures the labels of the vertices in `shapes.found` that lack their widths and leaves out
    // those that then miss the area.
    void measureFoundLabels(const Rect& area);
    // Builds the vertices' grid again when many shapes changed since its build.
    void indexMeasuredLabels();
    // With `geometry` false, an edge with a reach is taken as the box around it.
    ExtentGrid::Shape measureEdge(const EdgeEntry& entry, bool geometry = true);
    // Measures the geometry of the edges in `shapes.found` taken as boxes and leaves out those that
    // then miss the area. Their grid cells, entered for the box, hold them still.
    void measureFoundEdges(const Rect& area);
    // Keeps the index current across values the view itself writes that leave every shape as it
    // was (selection, fading), when it was current before.
    class ShapesKept {
    public:
        explicit ShapesKept(GraphView& view) : view_(view), current_(view.shapesCurrent()) {}
        ~ShapesKept()
        {
            if (current_)
                view_.shapes.changes = Property::changeCount();
        }
        ShapesKept(const ShapesKept&) = delete;
        ShapesKept& operator=(const ShapesKept&) = delete;

    private:
        GraphView& view_;
        bool current_;
    };
    // The sequence positions of the vertices, each once.
    std::vector<std::size_t> positionsOf(const std::vector<VertexEntry>& entries) const;
    // The positions of the edges incident to the vertices at these positions, each once.
    std::vector<std::size_t> incidentEdgePositions(const std::vector<std::size_t>& vertexPositions);
    // The union of the shapes' extents at these positions, with every label measured across; the
    // index is current.
    Rect shapesExtent(const std::vector<std::size_t>& vertexPositions, const std::vector<std::size_t>& edgePositions,
                      std::optional<Rect> extent = std::nullopt);
    // Measures the entries at these positions again (vertices first: edges read their ends' positions).
    void reshape(const std::vector<std::size_t>& vertexPositions, const std::vector<std::size_t>& edgePositions);
    // After the vertices at `moved` moved by (dx, dy): their shapes, and those of the edges whose ends
    // both moved, move along at scale 1; the others are measured again.
    void moveShapes(const std::vector<std::size_t>& moved, const std::vector<std::size_t>& edgePositions, int dx,
                    int dy);
    std::uint32_t nextPass();  // a new mark for vertexMark and edgeMark
    void updateEdgeEnds();     // makes edgeEnds current

    // Drawing helpers.
    void drawEdge(DrawingTools& tools, const EdgeEntry& entry, const Rect* area, bool edgesFade,
                  std::vector<std::vector<Point>>& handleLists);
    void drawVertex(DrawingTools& tools, const VertexEntry& entry, const Rect* area, bool verticesFade);
    void drawEdges(DrawingTools& tools, const Rect* area, std::vector<std::vector<Point>>& handleLists);
    void drawVertices(DrawingTools& tools, const Rect* area);
    // The four corners of a selected vertex's handles (unscaled position plus the contour offsets).
    void vertexHandleCorners(const VertexEntry& entry, Point (&corners)[4]);
    Rect edgeDrawnExtent(const EdgeEntry& entry, Point from, Point to);
    // Whether drawing the entry (with handles) touches the area; the entry has a view.
    bool edgeDrawsInto(const EdgeEntry& entry, Point from, Point to, const Rect& area);
    bool vertexDrawsInto(const VertexEntry& entry, const Rect& area);
    void drawVertexHandles(DrawingTools& tools, const VertexEntry& entry);
    void drawEdgeHandles(DrawingTools& tools, const std::vector<std::vector<Point>>& handleLists);
    int fadingOf(ActualProperties* values, std::uint64_t position) const;

    // Selection and mouse helpers.
    bool selectAt(Point point, bool add, bool& changed);  // `changed` set when a Selected value changed
    bool selectInRect(Rect rect, bool add, bool& changed);
    bool isInVertexSelection(const Vertex* vertex) const;
    // The drawn extents of the selected vertices and edges, united (an empty rectangle at the origin
    // for none); after a change of the selection, updateSelection has the union of the extents
    // before and after redrawn (everything while automatic fading is on).
    Rect selectedElementsExtent();
    void updateSelection(const Rect& before);
    bool isInEdgeSelection(const Edge* edge) const;
    void drawRubberBand();
    void drawRubberLine();
    void drawHighlight(const VertexEntry& entry);
    void eraseRubberLine();
    void startRubberBand(Point point, bool adds);
    void startDragging(Point point);
    void endNewEdgeMode();
    void beginNewEdge(Vertex* vertex, ActualProperties* viewValues, bool outgoing);
    bool finishNewEdge();  // a left click in new-edge mode
    void makeNewEdge(Vertex* first, Vertex* second);

    // Fading helpers.
    void resetFading();  // every Fading value to 0
    void writeFading(ActualProperties* values, std::uint64_t position, int value);

    friend class GraphViewSections;  // the file sections, in GraphViewFiles.cpp
};

}  // namespace bx
