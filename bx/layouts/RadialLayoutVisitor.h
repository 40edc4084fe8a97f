// bx::RadialLayoutVisitor: rings around a centre over breadth-first spanning trees of plain indices.
// Index-based: it walks vertex indices of a LayoutGraph, it is not a bx::Visitor of the elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bx {

class LayoutGraph;

// Radial tree drawing: each component's breadth-first spanning tree from its centre is drawn on
// concentric rings (ring d at the sum of the first d ring steps; step 0 is the separation, each
// next step the previous one times the damping), and every vertex gets a wedge of its parent's
// wedge in proportion to the leaves below it. The trees stand side by side, left to right.
// O(V + E) per tree.
class RadialLayoutVisitor {
public:
    struct Settings {
        int separation = 70;
        double damping = 0.9;
        std::int64_t leftMargin = 50;
        std::int64_t topMargin = 50;
    };

    RadialLayoutVisitor(const LayoutGraph& graph, Settings settings);

    // Lays out one spanning tree per centre, in order. A later tree over vertices of an
    // earlier one overwrites their results.
    void arrange(std::span<const std::uint32_t> centers);

    // Ring radii 0..maxDepth; a step that leaves the int range is clamped (a NaN step is 0).
    static std::vector<std::int64_t> ringRadii(int separation, double damping, std::size_t maxDepth);

    // Results per vertex. The working values are those of the last tree over the vertex;
    // a centre's angle is not written (angleWritten false) unless another tree reaches it.
    const std::vector<std::int64_t>& x() const { return x_; }
    const std::vector<std::int64_t>& y() const { return y_; }
    const std::vector<int>& leaves() const { return leaves_; }
    const std::vector<int>& depth() const { return depth_; }
    const std::vector<double>& wedge() const { return wedge_; }
    const std::vector<double>& angle() const { return angle_; }
    const std::vector<char>& angleWritten() const { return angleWritten_; }
    const std::vector<char>& placed() const { return placed_; }

private:
    // Breadth-first spanning tree from the centre (edges in id order, loops skipped): tree_
    // lists its vertices in breadth-first order; the children of each are consecutive there.
    void buildTree(std::uint32_t center);
    // Pass 1: leaves below every vertex (1 for a leaf of the tree) and its depth.
    void countLeaves();
    // Pass 2: every vertex's wedge; the centre's is the full circle.
    void computeWedges();
    // Pass 3: children take consecutive parts of their parent's wedge, from its start.
    void computeAngles();
    // Positions on the rings, moved so that the tree's box starts at (cursor, top margin);
    // returns the tree's width.
    std::int64_t place(std::int64_t cursor);

    const LayoutGraph& graph_;
    Settings settings_;
    std::vector<std::uint32_t> tree_;       // breadth-first order, centre first
    std::vector<std::size_t> firstChild_;   // per tree place, the place of its first child
    std::vector<std::size_t> childCount_;   // per tree place
    std::vector<std::uint32_t> treeDepth_;  // per tree place
    std::vector<std::uint32_t> stamp_;      // per vertex: the tree that reached it last
    std::uint32_t treeNumber_ = 0;
    std::vector<std::int64_t> radii_;
    std::vector<std::int64_t> x_, y_;
    std::vector<int> leaves_, depth_;
    std::vector<double> wedge_, angle_;
    std::vector<char> angleWritten_, placed_;
};

}  // namespace bx
