// bx::RadialLayout: every component on concentric rings around a centre vertex.
#pragma once

#include "bx/layouts/Layout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bx {

class LayoutGraph;

// Radial layout (bx::RadialLayoutVisitor does the rings): each component is drawn around its
// centre, the vertices at breadth-first distance d on ring d, each with a wedge in proportion
// to the leaves below it; the components stand side by side, left to right, 2 x left margin
// apart, their top edges on the top margin.
//
// Parameters (the application's defaults): separation 70 (radius of the first ring), damping
// 0.9 (factor from each ring step to the next). `centers` may name centres before arrange(); a
// component that none of them covers gets the vertex farthest from its nearest leaf (the first
// in vertex order among equals), or its first vertex when it has no leaf. A leaf is a vertex
// with at most one neighbour other than itself.
// Working values at graph level: bx::_I1 leaves below, bx::_I2 ring, bx::_R1 wedge, bx::_R2
// angle (not written for a centre), bx::_V1 set.
class RadialLayout : public Layout {
public:
    RadialLayout(GraphView* view, int separation, double damping);
    ~RadialLayout() override;

    // The requirement message when the properties are missing; nothing is changed then.
    void arrange() override;
    // The base test and bx::_I1, bx::_I2, bx::_R1, bx::_R2, bx::_V1 at graph level.
    bool isApplicable() override;

    // Numbers the components (componentNumber, from 1: the given centres' first, then the
    // others in vertex order) and appends a centre for every component no given one covers.
    static void findComponentCenters(const LayoutGraph& graph, std::vector<std::uint32_t>& centers,
                                     std::vector<int>& componentNumber);
    // Numbers v's component n + 1 and returns its centre.
    static std::uint32_t findComponentCenter(const LayoutGraph& graph, std::uint32_t v, std::size_t n,
                                             std::vector<int>& componentNumber);

    // The centres, in the order of the components laid out.
    std::vector<Vertex*> centers;

private:
    int separation;
    double damping;
    int leftMargin = 50;
    int topMargin = 50;
    std::optional<std::uint64_t> visitedIndex;
    std::optional<std::uint64_t> leavesIndex;
    std::optional<std::uint64_t> depthIndex;
    std::optional<std::uint64_t> wedgeIndex;
    std::optional<std::uint64_t> angleIndex;
};

}  // namespace bx
