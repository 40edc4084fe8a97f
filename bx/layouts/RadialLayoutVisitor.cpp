/*
 * Lays out one breadth-first tree per centre and sets the trees side by side. buildTree() fills
 * arrays indexed by place in the tree, which are rebuilt for each centre; the later passes read
 * them and fill arrays indexed by vertex. The passes depend on their order: wedges divide by leaf
 * counts, angles add up wedges, and place() turns angles and ring radii into coordinates.
 */
#include "bx/layouts/RadialLayoutVisitor.h"

#include "bx/geometry/IntGeometry.h"
#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/PerVertexArrays.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace bx {

RadialLayoutVisitor::RadialLayoutVisitor(const LayoutGraph& graph, Settings settings)
    : graph_(graph),
      settings_(settings)
{
    resetPerVertex(graph.vertexCount(), stamp_, x_, y_, leaves_, depth_, wedge_, angle_, angleWritten_, placed_);
}

std::vector<std::int64_t> RadialLayoutVisitor::ringRadii(int separation, double damping, std::size_t maxDepth)
{
    std::vector<std::int64_t> radii(maxDepth + 1, 0);
    std::int64_t step = separation;
    for (std::size_t d = 1; d <= maxDepth; ++d) {
        radii[d] = radii[d - 1] + step;
        // The truncated step feeds the next one: separation 70 with damping 0.9 gives steps 70,
        // 63, 56 and radii 0, 70, 133, 189.
        step = truncToInt(static_cast<double>(step) * damping);
    }
    return radii;
}

void RadialLayoutVisitor::arrange(std::span<const std::uint32_t> centers)
{
    std::int64_t cursor = settings_.leftMargin;
    for (std::uint32_t center : centers) {
        buildTree(center);
        countLeaves();
        computeWedges();
        computeAngles();
        cursor += place(cursor) + 2 * settings_.leftMargin;
    }
}

void RadialLayoutVisitor::buildTree(std::uint32_t center)
{
    ++treeNumber_;
    tree_.assign(1, center);
    treeDepth_.assign(1, 0);
    firstChild_.clear();
    childCount_.clear();
    stamp_[center] = treeNumber_;
    // tree_ doubles as the queue and grows inside the loop, so it is walked by index; a
    // reallocation would invalidate iterators.
    for (std::size_t place = 0; place < tree_.size(); ++place) {
        const std::uint32_t v = tree_[place];
        firstChild_.push_back(tree_.size());
        for (const LayoutGraph::Incidence& edge : graph_.incident(v)) {
            const std::uint32_t other = edge.otherEnd(v);
            // The stamp also drops the parent and parallel edges, and comparing it with the tree
            // number saves clearing it between trees.
            if (other == v || stamp_[other] == treeNumber_)
                continue;
            stamp_[other] = treeNumber_;
            tree_.push_back(other);
            treeDepth_.push_back(treeDepth_[place] + 1);
        }
        childCount_.push_back(tree_.size() - firstChild_.back());
    }
}

void RadialLayoutVisitor::countLeaves()
{
    // Backwards, so that children, which stand after their parent, have their counts ready.
    for (std::size_t place = tree_.size(); place-- > 0;) {
        const std::uint32_t v = tree_[place];
        int sum = 0;
        for (std::size_t c = 0; c < childCount_[place]; ++c)
            sum += leaves_[tree_[firstChild_[place] + c]];
        // Children count at least 1 each, so a sum of 0 means no children; computeWedges() relies
        // on the result not being 0.
        leaves_[v] = sum == 0 ? 1 : sum;
        depth_[v] = static_cast<int>(treeDepth_[place]);
        placed_[v] = 1;
    }
}

void RadialLayoutVisitor::computeWedges()
{
    wedge_[tree_.front()] = 2 * std::numbers::pi;
    for (std::size_t place = 0; place < tree_.size(); ++place) {
        const std::uint32_t v = tree_[place];
        for (std::size_t c = 0; c < childCount_[place]; ++c) {
            const std::uint32_t child = tree_[firstChild_[place] + c];
            wedge_[child] = static_cast<double>(leaves_[child]) * wedge_[v] / static_cast<double>(leaves_[v]);
        }
    }
}

void RadialLayoutVisitor::computeAngles()
{
    for (std::size_t place = 0; place < tree_.size(); ++place) {
        const std::uint32_t v = tree_[place];
        // Starting half a wedge back centres the children on their parent's direction: angle pi/2
        // and wedge pi with two one-leaf children give pi/4 and 3pi/4. The centre's angle may be
        // left from another tree, so it is not used.
        double running = place == 0 ? 0.0 : angle_[v] - wedge_[v] * 0.5;
        for (std::size_t c = 0; c < childCount_[place]; ++c) {
            const std::uint32_t child = tree_[firstChild_[place] + c];
            angle_[child] = running + wedge_[child] * 0.5;
            angleWritten_[child] = 1;
            running = running + wedge_[child];
        }
    }
}

std::int64_t RadialLayoutVisitor::place(std::int64_t cursor)
{
    const std::size_t maxDepth = treeDepth_.back();
    // Radii are kept across trees and regrown to at least double, so ever deeper trees recompute
    // them rarely.
    if (radii_.size() <= maxDepth)
        radii_ = ringRadii(settings_.separation, settings_.damping, std::max(maxDepth, 2 * radii_.size()));
    std::int64_t minX = std::numeric_limits<std::int64_t>::max(), maxX = std::numeric_limits<std::int64_t>::min();
    std::int64_t minY = minX;
    for (std::size_t place = 0; place < tree_.size(); ++place) {
        const std::uint32_t v = tree_[place];
        // The centre sits at the rings' origin whatever angle it holds.
        const double radius = static_cast<double>(radii_[treeDepth_[place]]);
        const double a = angle_[v];
        x_[v] = place == 0 ? 0 : static_cast<std::int64_t>(std::cos(a) * radius);
        y_[v] = place == 0 ? 0 : static_cast<std::int64_t>(std::sin(a) * radius);
        minX = std::min(minX, x_[v]);
        maxX = std::max(maxX, x_[v]);
        minY = std::min(minY, y_[v]);
    }
    for (std::uint32_t v : tree_) {
        x_[v] += cursor - minX;
        y_[v] += settings_.topMargin - minY;
    }
    // The shift changes no distances, so the extremes taken before it still give the width; a lone
    // centre has width 0.
    return maxX - minX;
}

}  // namespace bx
