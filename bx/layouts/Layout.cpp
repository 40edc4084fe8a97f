/*
 * Gives layouts one way to read and write vertex positions, whether X and Y are kept in the view's
 * or the graph's vertex properties. The constructor looks up the indices of both once,
 * positionLevel picks the level from them, and the accessors fetch the values at that level.
 */
#include "bx/layouts/Layout.h"

#include "bx/model/values/ActualProperties.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/views/GraphView.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace bx {

// A level whose schema or graph is absent keeps empty indices and is passed over by positionLevel.
Layout::Layout(GraphView* view) : graphView(view)
{
    if (!view)
        throw std::invalid_argument("Layout: no graph view");
    graph = view->getGraph();
    if (view->vertexViewSchema) {
        viewXIndex = positionOf<X>(*view->vertexViewSchema);
        viewYIndex = positionOf<Y>(*view->vertexViewSchema);
    }
    if (graph) {
        graphXIndex = positionOf<X>(graph->graphVertexSchema());
        graphYIndex = positionOf<Y>(graph->graphVertexSchema());
    }
}

Layout::~Layout() = default;

// An index at or beyond the count means that the schema lacks the property.
std::optional<std::uint64_t> Layout::positionOf(const FormalProperties& schema, const Property& sample)
{
    const std::uint64_t position = schema.indexOf(sample);
    if (position >= schema.count())
        return std::nullopt;
    return position;
}

const FormalProperties& Layout::graphVertexSchema() const
{
    return graph->graphVertexSchema();
}

bool Layout::isApplicable()
{
    return positionLevel() != Level::none;
}

// X and Y must come from the same level, and the view wins when it has both. A view with only X
// falls back to a graph that has both; X in the view alone and Y in the graph alone give none.
Layout::Level Layout::positionLevel() const
{
    if (viewXIndex && viewYIndex)
        return Level::view;
    if (graphXIndex && graphYIndex)
        return Level::graph;
    return Level::none;
}

ActualProperties* Layout::positionValues(Vertex* v)
{
    switch (positionLevel()) {
    case Level::view: return graphView->getVertexProperties(v);
    case Level::graph: return &graph->getVertexProperties(v);
    case Level::none: break;
    }
    return nullptr;
}

namespace {

struct PositionPair {
    X* x = nullptr;
    Y* y = nullptr;
};

}  // namespace

// The casts rely on the indices found for X and Y, so a vertex's values must stand in the order of
// its level's schema.
void Layout::setPosition(Vertex* v, int x, int y)
{
    ActualProperties* values = positionValues(v);
    if (!values)
        return;
    const bool atView = positionLevel() == Level::view;
    static_cast<X*>(values->getProperty(atView ? *viewXIndex : *graphXIndex))->setValue(x);
    static_cast<Y*>(values->getProperty(atView ? *viewYIndex : *graphYIndex))->setValue(y);
}

// The 0 returned without a position level looks like a real coordinate, so check isApplicable
// first.
int Layout::getX(Vertex* v)
{
    ActualProperties* values = positionValues(v);
    if (!values)
        return 0;
    const bool atView = positionLevel() == Level::view;
    return static_cast<X*>(values->getProperty(atView ? *viewXIndex : *graphXIndex))->value();
}

int Layout::getY(Vertex* v)
{
    ActualProperties* values = positionValues(v);
    if (!values)
        return 0;
    const bool atView = positionLevel() == Level::view;
    return static_cast<Y*>(values->getProperty(atView ? *viewYIndex : *graphYIndex))->value();
}

// The sum is made in 64 bits and saturates: 2147483640 moved by 100 gives 2147483647. The result
// is the value read back, which may therefore differ from the plain sum.
int Layout::moveX(Vertex* v, int delta)
{
    ActualProperties* values = positionValues(v);
    if (!values)
        return 0;
    const bool atView = positionLevel() == Level::view;
    auto* x = static_cast<X*>(values->getProperty(atView ? *viewXIndex : *graphXIndex));
    x->setValue(clampToInt(static_cast<std::int64_t>(x->value()) + delta));
    return x->value();
}

// Both x and y need at least one entry per vertex, in the order of vertices.
void Layout::writePositions(std::span<Vertex* const> vertices, std::span<const std::int64_t> x,
                            std::span<const std::int64_t> y)
{
    const Level level = positionLevel();
    if (level == Level::none)
        return;
    const bool atView = level == Level::view;
    std::vector<PositionPair> targets;
    targets.reserve(vertices.size());
    // All targets are collected before the first write, so an exception during the lookups leaves
    // every position as it was.
    for (Vertex* v : vertices) {
        ActualProperties* values = positionValues(v);
        targets.push_back({static_cast<X*>(values->getProperty(atView ? *viewXIndex : *graphXIndex)),
                           static_cast<Y*>(values->getProperty(atView ? *viewYIndex : *graphYIndex))});
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Layouts may compute beyond the int range; such coordinates end at the nearest limit.
        targets[i].x->setValue(clampToInt(x[i]));
        targets[i].y->setValue(clampToInt(y[i]));
    }
}

}  // namespace bx
