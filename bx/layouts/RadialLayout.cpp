/*
 * Lays out every component of a graph on rings and stores the result in the vertices' properties.
 * arrange() turns the graph into a LayoutGraph and the named centres into indices,
 * findComponentCenters() adds a centre for each component still without one, and
 * RadialLayoutVisitor computes on indices alone. Properties are written only after all of that has
 * succeeded. All index-based arrays share the vertex order set by LayoutGraph::fromGraph. The
 * searches mark their progress in two arrays per vertex: component numbers, where 0 means not
 * reached, and levels, where -1 does.
 */
#include "bx/layouts/RadialLayout.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/RadialLayoutVisitor.h"
#include "bx/model/graph/Graph.h"
#include "bx/model/values/NamedProperties.h"

#include <algorithm>
#include <stdexcept>

namespace bx {

namespace {

const char* const requirement =
    "RadialLayout requires that vertices have the following properties:\n\tX and Y at view or graph level,\n"
    "\t_I1, _I2, _R1, _R2 and _V1 system properties at graph level";

// Numbers the component of `start` (edges in either direction, loops skipped) and returns its
// vertices in breadth-first order.
std::vector<std::uint32_t> numberComponent(const LayoutGraph& graph, std::uint32_t start, int number,
                                           std::vector<int>& componentNumber)
{
    // The list is both queue and result. It grows during the walk, hence the loop by index, which
    // survives a reallocation.
    std::vector<std::uint32_t> members{start};
    componentNumber[start] = number;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const std::uint32_t v = members[i];
        for (const LayoutGraph::Incidence& edge : graph.incident(v)) {
            const std::uint32_t other = edge.otherEnd(v);
            // Tests for this call's number and not for 0, so a component that already has a number
            // is walked again and renumbered: two given centres in one component leave it with the
            // later number. A loop leads back to v, which is already marked, and drops out here
            // too.
            if (componentNumber[other] == number)
                continue;
            componentNumber[other] = number;
            members.push_back(other);
        }
    }
    return members;
}

}  // namespace

// The base is constructed before these members, so graphPositionOf can read its graph pointer. A
// property class absent from the schema leaves its index empty, which isApplicable() turns into a
// refusal.
RadialLayout::RadialLayout(GraphView* view, int separation, double damping)
    : Layout(view),
      separation(separation),
      damping(damping),
      visitedIndex(graphPositionOf<_V1>()),
      leavesIndex(graphPositionOf<_I1>()),
      depthIndex(graphPositionOf<_I2>()),
      wedgeIndex(graphPositionOf<_R1>()),
      angleIndex(graphPositionOf<_R2>())
{
}

RadialLayout::~RadialLayout() = default;

bool RadialLayout::isApplicable()
{
    // arrange() dereferences all five indices without testing them again, so a new working
    // property needs its test here.
    return Layout::isApplicable() && visitedIndex && leavesIndex && depthIndex && wedgeIndex && angleIndex;
}

namespace {

// The vertex of `members` farthest from its nearest leaf (the first in vertex order among
// equals), found by one breadth-first search from all leaves; `start` when there is no leaf.
// `level` holds -1 for every vertex on entry and on return.
std::uint32_t farthestFromLeaves(const LayoutGraph& graph, const std::vector<std::uint32_t>& members,
                                 std::uint32_t start, std::vector<int>& level)
{
    std::vector<std::uint32_t> queue;
    // All leaves enter the queue at level 0 before the search starts; that makes each level the
    // distance to the nearest leaf and not to one particular leaf.
    for (std::uint32_t u : members)
        if (graph.isLeaf(u)) {
            level[u] = 0;
            queue.push_back(u);
        }
    // Happens in a triangle, for example, where each vertex has two different neighbours. `level`
    // is still untouched at this point.
    if (queue.empty())
        return start;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::uint32_t u = queue[i];
        for (const LayoutGraph::Incidence& edge : graph.incident(u)) {
            const std::uint32_t other = edge.otherEnd(u);
            if (level[other] < 0) {
                level[other] = level[u] + 1;
                queue.push_back(other);
            }
        }
    }
    // On the path 0-1-2-3-4 the levels are 0, 1, 2, 1, 0 and vertex 2 wins. On 0-1-2-3 vertices 1
    // and 2 tie at level 1 and the smaller index wins; the explicit comparison is needed because
    // `members` is in breadth-first order, not vertex order.
    std::uint32_t center = members.front();
    for (std::uint32_t u : members)
        if (level[u] > level[center] || (level[u] == level[center] && u < center))
            center = u;
    // Resetting just the visited vertices lets all components share one `level` array without a
    // full refill for each.
    for (std::uint32_t u : queue)
        level[u] = -1;
    return center;
}

std::uint32_t centerOfComponent(const LayoutGraph& graph, std::uint32_t v, std::size_t n,
                                std::vector<int>& componentNumber, std::vector<int>& level)
{
    // n + 1 must not already be in use within the component, or the numbering would stop at the
    // vertices that carry it.
    const std::vector<std::uint32_t> members = numberComponent(graph, v, static_cast<int>(n + 1), componentNumber);
    return farthestFromLeaves(graph, members, v, level);
}

}  // namespace

std::uint32_t RadialLayout::findComponentCenter(const LayoutGraph& graph, std::uint32_t v, std::size_t n,
                                                std::vector<int>& componentNumber)
{
    // Allocates a level array for this one call, whereas findComponentCenters() reuses a single
    // one. componentNumber must already have an entry for every vertex.
    std::vector<int> level(graph.vertexCount(), -1);
    return centerOfComponent(graph, v, n, componentNumber, level);
}

void RadialLayout::findComponentCenters(const LayoutGraph& graph, std::vector<std::uint32_t>& centers,
                                        std::vector<int>& componentNumber)
{
    componentNumber.assign(graph.vertexCount(), 0);
    for (std::size_t j = 0; j < centers.size(); ++j)
        numberComponent(graph, centers[j], static_cast<int>(j + 1), componentNumber);
    std::vector<int> level(graph.vertexCount(), -1);
    // The number comes from the size of `centers` before the append, so the centre at position k
    // belongs to component number k + 1. With one given centre and three components, the two added
    // ones become 2 and 3.
    for (std::uint32_t v = 0; v < graph.vertexCount(); ++v)
        if (componentNumber[v] == 0)
            centers.push_back(centerOfComponent(graph, v, centers.size(), componentNumber, level));
}

void RadialLayout::arrange()
{
    // An empty graph returns before the applicability test, so it raises no error and leaves
    // `centers` as it was.
    if (!graph || graph->vertexCount() == 0)
        return;
    if (!isApplicable())
        throw std::runtime_error(requirement);

    std::vector<Vertex*> vertices;
    const LayoutGraph structure =
        LayoutGraph::fromGraph(*graph, vertices, "RadialLayout error: an edge end is not a member of the graph");
    std::vector<std::uint32_t> centerIndices = LayoutGraph::indicesOf(vertices, centers);
    std::vector<int> componentNumber;
    findComponentCenters(structure, centerIndices, componentNumber);

    RadialLayoutVisitor visitor(structure, {separation, damping, leftMargin, topMargin});
    visitor.arrange(centerIndices);

    // Collects every property set before the first write, so a lookup that throws here leaves all
    // positions and working values unchanged.
    std::vector<ActualProperties*> working;
    working.reserve(vertices.size());
    for (Vertex* v : vertices)
        working.push_back(&graph->getVertexProperties(v));
    writePositions(vertices, visitor.x(), visitor.y());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (!visitor.placed()[i])
            continue;
        ActualProperties& values = *working[i];
        // The casts in this block rely on each index having been looked up for exactly the class
        // it is cast to.
        static_cast<_I1*>(values.getProperty(*leavesIndex))->setValue(visitor.leaves()[i]);
        static_cast<_I2*>(values.getProperty(*depthIndex))->setValue(visitor.depth()[i]);
        static_cast<_R1*>(values.getProperty(*wedgeIndex))->setValue(visitor.wedge()[i]);
        // A centre normally has no angle of its own and keeps the _R2 value it held before.
        if (visitor.angleWritten()[i])
            static_cast<_R2*>(values.getProperty(*angleIndex))->setValue(visitor.angle()[i]);
        static_cast<_V1*>(values.getProperty(*visitedIndex))->setValue(true);
    }
    // Given centres stay in front because findComponentCenters() only appends; this is also the
    // left-to-right order of the trees.
    centers.resize(0);
    for (std::uint32_t c : centerIndices)
        centers.push_back(vertices[c]);
    currentComponentNumber.setValue(static_cast<int>(centerIndices.size()));
}

}  // namespace bx
