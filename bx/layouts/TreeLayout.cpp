/*
 * Lays out a forest by handing TreeLayoutVisitor plain arrays and storing its results back on the
 * graph. arrange checks the graph and its properties, sorts the roots, and collects structure,
 * current X, ids and widths under one common vertex index. Positions and working values are
 * written only after the visitor has run, so the checks here throw before the first write.
 */
#include "bx/layouts/TreeLayout.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/TreeLayoutVisitor.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"
#include "bx/views/GraphView.h"
#include "bx/views/VertexView.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace bx {

namespace {

const char* const notATree = "TreeLayout error: Graph is not a tree";
const char* const requirement =
    "TreeLayout requires that vertices have the following properties:\n\tX and Y at view or graph level,\n"
    "\t_I1, _I2 and _V1 system properties at graph level";

}  // namespace

// Looks up the three property positions once; an empty one makes isApplicable return false.
TreeLayout::TreeLayout(GraphView* view, int layerSeparation, int siblingSeparation, int subtreeSeparation)
    : Layout(view),
      layerSeparation(layerSeparation),
      siblingSeparation(siblingSeparation),
      subtreeSeparation(subtreeSeparation),
      visitedIndex(graphPositionOf<_V1>()),
      preliminaryIndex(graphPositionOf<_I1>()),
      modifierIndex(graphPositionOf<_I2>())
{
}

TreeLayout::~TreeLayout() = default;

bool TreeLayout::isApplicable()
{
    return Layout::isApplicable() && visitedIndex && preliminaryIndex && modifierIndex;
}

void TreeLayout::findRoots()
{
    // Roots stay in the member between runs: they are looked up only when the list is empty, but
    // sorted each time, since their X may have changed.
    if (roots.empty())
        graph->findRoots(roots);
    std::vector<std::pair<int, Vertex*>> keyed;
    keyed.reserve(roots.size());
    for (Vertex* root : roots)
        keyed.emplace_back(getX(root), root);
    // The id settles equal X, so the order of the trees does not depend on the order in which the
    // roots were found.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second->id() < b.second->id();
    });
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = keyed[i].second;
}

std::vector<std::int64_t> TreeLayout::measureWidths(const std::vector<Vertex*>& vertices)
{
    std::vector<std::int64_t> widths;
    widths.reserve(vertices.size());
    for (Vertex* v : vertices) {
        VertexView* view = graphView->getVertexView(v);
        if (!view)
            throw std::runtime_error("TreeLayout error: vertex " + std::to_string(v->id()) + " has no view");
        // Widening right first makes the subtraction 64-bit, and the absolute value accepts
        // mirrored rectangles: right 40 and left 120 give 80.
        const Rect rect = view->getRect(v, graphView, graphView->getVertexProperties(v));
        widths.push_back(std::llabs(static_cast<long long>(rect.right) - rect.left));
    }
    return widths;
}

void TreeLayout::arrange()
{
    if (!graph || graph->vertexCount() == 0)
        return;
    if (!graph->isForest())
        throw std::runtime_error(notATree);
    if (!isApplicable())
        throw std::runtime_error(requirement);
    findRoots();

    std::vector<Vertex*> vertices;
    const LayoutGraph structure = LayoutGraph::fromGraph(*graph, vertices, notATree);
    std::vector<std::int64_t> orderX(vertices.size());
    std::vector<std::uint64_t> orderId(vertices.size());
    // The current X must be read before writePositions replaces it, because it decides the
    // left-to-right order of siblings.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        orderX[i] = getX(vertices[i]);
        orderId[i] = vertices[i]->id();
    }
    const std::vector<std::uint32_t> rootIndices = LayoutGraph::indicesOf(vertices, roots);
    const TreeLayoutVisitor::Forest forest =
        TreeLayoutVisitor::forestFrom(structure, rootIndices, orderX, orderId, measureWidths(vertices));
    TreeLayoutVisitor visitor(forest, {layerSeparation, siblingSeparation, subtreeSeparation, leftMargin, topMargin});
    visitor.run();

    std::vector<ActualProperties*> working;
    working.reserve(vertices.size());
    for (Vertex* v : vertices)
        working.push_back(&graph->getVertexProperties(v));
    writePositions(vertices, visitor.x(), visitor.y());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // The positions can be dereferenced because isApplicable returned true above. The casts
        // are unchecked, so each position must belong to a property of that type.
        static_cast<_I1*>(working[i]->getProperty(*preliminaryIndex))->setValue(clampToInt(visitor.preliminaryX()[i]));
        static_cast<_I2*>(working[i]->getProperty(*modifierIndex))->setValue(clampToInt(visitor.modifier()[i]));
        static_cast<_V1*>(working[i]->getProperty(*visitedIndex))->setValue(false);
    }
}

}  // namespace bx
