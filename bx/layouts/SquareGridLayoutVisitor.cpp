/*
 * Arranges a graph's vertices on a near-square grid in one go when constructed, writing each
 * position through the view.
 */
#include "bx/layouts/SquareGridLayoutVisitor.h"

#include "bx/layouts/Layout.h"
#include "bx/model/graph/Graph.h"
#include "bx/views/GraphView.h"

#include <cmath>

namespace bx {

SquareGridLayoutVisitor::SquareGridLayoutVisitor(Graph* graph, GraphView* view, int, int) : graph(graph)
{
    if (!graph)
        return;
    const std::uint64_t n = graph->vertexCount();
    rows = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(n)));
    columns = rows;
    // For 7 vertices the root gives 2 rows, and columns grow from 2 to 4, since 2 x 3 holds only
    // 6.
    while (rows * columns < n)
        ++columns;
    grid.assign(rows, std::vector<Vertex*>(columns, nullptr));
    if (n == 0)
        return;
    std::uint64_t k = 0;
    for (auto& entry : graph->vertexMembers()) {
        const std::uint64_t row = k / columns, column = k % columns;
        grid[row][column] = entry.member;
        ActualProperties* values = view->findVertexEntry(entry.member).properties;
        // Rows advance along X and columns along Y: with 4 columns vertex 6 is in row 1, column 2,
        // at (150, 250).
        view->setX(entry.member, values, clampToInt(static_cast<std::int64_t>(100 * row + 50)));
        view->setY(entry.member, values, clampToInt(static_cast<std::int64_t>(100 * column + 50)));
        ++k;
    }
}

SquareGridLayoutVisitor::~SquareGridLayoutVisitor() = default;

}  // namespace bx
