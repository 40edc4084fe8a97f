// A stand-in for the graph view that element views are drawn for: scales, positions, element views
// and view values set by the test, and a recording drawing double.
#pragma once

#include <stdexcept>
#include <unordered_map>

#include "bx/model/graph/Vertex.h"
#include "bx/views/ViewContext.h"
#include "tests/support/RecordingDrawingTools.h"

namespace bx::test {

// The vertex queries share one lookup that throws for a vertex the test has not placed. The scales
// are only reported, never applied to the positions.
class FakeViewContext : public ViewContext {
public:
    struct Entry {
        Point position;  // unscaled X and Y
        VertexView* view = nullptr;
        ActualProperties* viewValues = nullptr;
    };

    RecordingDrawingTools tools;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Graph* graph = nullptr;
    std::unordered_map<const Vertex*, Entry> entries;

    void place(Vertex* vertex, Point position, VertexView* view = nullptr, ActualProperties* viewValues = nullptr)
    {
        // Placing a vertex again replaces its whole entry, so an omitted view or value set goes
        // back to null. The pointers are not owned and must outlive their use here.
        entries[vertex] = Entry{position, view, viewValues};
    }

    DrawingTools& getDrawingTools() override { return tools; }
    float horizontalScale() const override { return scaleX; }
    float verticalScale() const override { return scaleY; }
    Graph* shownGraph() const override { return graph; }
    int getX(Vertex* vertex, ActualProperties*) override { return entry(vertex).position.x; }
    int getY(Vertex* vertex, ActualProperties*) override { return entry(vertex).position.y; }
    VertexView* getVertexView(Vertex* vertex) override { return entry(vertex).view; }
    ActualProperties* getVertexProperties(Vertex* vertex) override
    {
        // A placed vertex without view values throws, whereas getVertexView simply returns null
        // when no view was given.
        if (ActualProperties* values = entry(vertex).viewValues)
            return values;
        throw std::runtime_error("Vertex properties not found");
    }

private:
    Entry& entry(Vertex* vertex)
    {
        // Uses find because operator[] would silently add an empty entry at (0, 0) or unset
        // coordinates for an unknown vertex and hide the mistake.
        const auto found = entries.find(vertex);
        if (found == entries.end())
            throw std::runtime_error("Vertex " + std::to_string(vertex->id()) + " does not belong to graph 0\n");
        return found->second;
    }
};

}  // namespace bx::test
