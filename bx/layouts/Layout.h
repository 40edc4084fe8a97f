// bx::Layout: the base of the automatic layouts, with the level rule for X and Y.
#pragma once

#include "bx/geometry/IntGeometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bx {

class ActualProperties;
class FormalProperties;
class Graph;
class GraphView;
class Property;
class Vertex;

// A layout is bound to one graph view, arranges the graph that the view shows and writes every
// placed vertex's X and Y. Positions live at view level when the view's vertex-view schema holds
// both bx::X and bx::Y, else at graph level when the graph-vertex schema holds both, else
// nowhere. A layout is built for one run and keeps no state between runs.
class Layout {
public:
    explicit Layout(GraphView* view);
    virtual ~Layout();

    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;

    // Computes and writes the positions of all vertices of the graph. Writes nothing when it
    // fails.
    virtual void arrange() = 0;
    // X and Y both at view level, or both at graph level.
    virtual bool isApplicable();

    // X = x and Y = y at the vertex's position level; nothing without one. The lookups raise
    // "Vertex properties not found" for a vertex the view or the graph does not know.
    void setPosition(Vertex* v, int x, int y);
    // The vertex's X (Y) at its position level; 0 without one.
    int getX(Vertex* v);
    int getY(Vertex* v);
    // Adds delta to X (saturating) and returns the new X; 0 and no change without a level.
    int moveX(Vertex* v, int delta);

    // The position of exactly class T in a schema, or absent.
    template <class T> static std::optional<std::uint64_t> positionOf(const FormalProperties& schema)
    {
        return positionOf(schema, T::staticPrototype());
    }
    static std::optional<std::uint64_t> positionOf(const FormalProperties& schema, const Property& sample);

protected:
    enum class Level { none, view, graph };
    Level positionLevel() const;
    // The values holding the vertex's X and Y, or null without a level.
    ActualProperties* positionValues(Vertex* v);
    // The graph-vertex position of exactly class T, or absent (also without a graph).
    template <class T> std::optional<std::uint64_t> graphPositionOf() const
    {
        return graph ? positionOf<T>(graphVertexSchema()) : std::nullopt;
    }
    const FormalProperties& graphVertexSchema() const;

    // Writes the positions of `vertices` (clamped to the int range). Every lookup is done
    // before the first write, so a failing lookup changes nothing.
    void writePositions(std::span<Vertex* const> vertices, std::span<const std::int64_t> x,
                        std::span<const std::int64_t> y);

    Graph* graph = nullptr;
    GraphView* graphView = nullptr;
    std::optional<std::uint64_t> viewXIndex;
    std::optional<std::uint64_t> viewYIndex;
    std::optional<std::uint64_t> graphXIndex;
    std::optional<std::uint64_t> graphYIndex;
};

}  // namespace bx
