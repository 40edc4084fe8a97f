// bx::SquareGridLayoutVisitor: the new-space wizard's square grid arrangement.
#pragma once

#include "bx/model/graph/Visitor.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace bx {

class Graph;
class GraphView;
class Vertex;

// The constructor does the whole arrangement: rows = floor(sqrt(n)), columns the least with
// rows x columns >= n; vertex k (in vertex order) goes to row k / columns, column k % columns
// and gets X = 100 x row + 50, Y = 100 x column + 50 through the graph view's setters. The two
// spacing arguments are not read.
class SquareGridLayoutVisitor : public Visitor {
public:
    SquareGridLayoutVisitor(Graph* graph, GraphView* view, int xSpacing, int ySpacing);
    ~SquareGridLayoutVisitor() override;

    void visitGraph(Graph*) override {}
    void visitEdge(Edge*) override {}
    void visitVertex(Vertex*) override {}

    std::uint64_t rowCount() const { return rows; }
    std::uint64_t columnCount() const { return columns; }

private:
    Graph* graph;
    std::uint64_t rows = 0;
    std::uint64_t columns = 0;
    std::vector<std::vector<Vertex*>> grid;  // rows x columns, null where no vertex was put
};

}  // namespace bx
