/*
 * Runs the spring embedder on the positions a view's vertices already have: arrange() reads them
 * into index-based arrays, has them moved in place and writes them back by the same indices.
 */
#include "bx/layouts/ForceDirectedLayout.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/SpringEmbedder.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/support/Random.h"

#include <stdexcept>

namespace bx {

void ForceDirectedLayout::arrange()
{
    if (!graph || graph->vertexCount() == 0)
        return;
    if (!isApplicable())
        throw std::runtime_error("ForceDirectedLayout requires the following vertex properties:\n\tX, Y");
    // Built first, since its constructor rejects a separation below 1 before any position is read.
    const SpringEmbedder embedder({separation, maxIterations, leftMargin, topMargin, threads});

    std::vector<Vertex*> vertices;
    const LayoutGraph structure = LayoutGraph::fromGraph(*graph, vertices, "Error in ForceDirectedLayout::arrange()");
    std::vector<int> x(vertices.size()), y(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        x[i] = getX(vertices[i]);
        y[i] = getY(vertices[i]);
    }
    embedder.run(x, y, SpringEmbedder::springsFrom(structure), Random::shared(), statistics);
    // The copies only widen the ints to the element type writePositions() takes.
    writePositions(vertices, std::vector<std::int64_t>(x.begin(), x.end()),
                   std::vector<std::int64_t>(y.begin(), y.end()));
}

}  // namespace bx
