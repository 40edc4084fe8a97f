// bx::TreeLayoutVisitor: the passes of the tidy tree layout over a forest given as plain indices.
// Index-based: it walks vertex indices of a LayoutGraph, it is not a bx::Visitor of the elements.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bx {

class LayoutGraph;

// Layered tidy trees after Walker: the first walk gives every vertex a preliminary x relative
// to its siblings and a modifier for its descendants; the subtree separation pushes neighbouring
// subtrees apart until their closest points at every depth are the subtree separation apart and
// spreads the smaller subtrees between them evenly; the second walk turns both into positions
// and stands the trees side by side.
//
// Subtrees are kept as contours (leftmost and rightmost x per depth, relative to the subtree's
// root) that a parent takes over from its deepest child, so a whole run costs O(n) plus the
// even spreads; every pass keeps its own stack. A depth that no subtree on the left reaches
// constrains nothing. Children keep one left-to-right order in all passes. The subtrees placed
// so far are measured at each depth by the last of them that reaches it, which is their
// rightmost point there whenever the subtree separation is not negative.
//
// The even spread can move a subtree into the room under a later sibling's subtree, which
// nothing checks again. A tree where that leaves two vertices of one layer closer than the
// separations allow (neighbouring siblings closer than the sibling separation plus their half
// widths, other neighbours closer than the subtree separation) is laid out again with each
// spread subtree moved no further than the subtrees to its right leave room for; every other
// tree keeps its positions.
class TreeLayoutVisitor {
public:
    // Children are listed left to right; every vertex appears at most once under one root.
    struct Forest {
        std::vector<std::uint32_t> roots;       // the trees, left to right
        std::vector<std::uint32_t> childStart;  // n + 1 offsets into children
        std::vector<std::uint32_t> children;
        std::vector<std::int64_t> width;  // width of each vertex's shape

        std::size_t vertexCount() const { return width.size(); }
        std::span<const std::uint32_t> childrenOf(std::uint32_t v) const
        {
            return {children.data() + childStart[v], children.data() + childStart[v + 1]};
        }
    };
    struct Settings {
        std::int64_t layerSeparation = 90;
        std::int64_t siblingSeparation = 80;
        std::int64_t subtreeSeparation = 70;
        std::int64_t leftMargin = 50;
        std::int64_t topMargin = 50;
    };

    // The forest of a graph whose undirected structure is a forest: the trees hang from `roots`
    // (in that order); a vertex's children are its other neighbours, ordered by ascending
    // `orderX`, equal ones by ascending `orderId`. std::logic_error when the graph is not a
    // forest reachable from the roots.
    static Forest forestFrom(const LayoutGraph& graph, std::span<const std::uint32_t> roots,
                             std::span<const std::int64_t> orderX, std::span<const std::uint64_t> orderId,
                             std::vector<std::int64_t> width);

    TreeLayoutVisitor(const Forest& forest, Settings settings);

    // Runs the three passes. std::runtime_error "Runtime error in bx::TreeLayoutVisitor: Graph is
    // not a tree" when a subtree separation finds no subtree to spread from.
    void run();

    // Results, per vertex: position, preliminary x and modifier.
    const std::vector<std::int64_t>& x() const { return x_; }
    const std::vector<std::int64_t>& y() const { return y_; }
    const std::vector<std::int64_t>& preliminaryX() const { return prelim_; }
    const std::vector<std::int64_t>& modifier() const { return modifier_; }

private:
    // One depth of a subtree's contour, relative to the contour's base.
    struct Level {
        std::int64_t left = 0;
        std::int64_t right = 0;
        std::uint32_t leftOrder = 0;  // pre-order number of the first leftmost vertex
    };
    // Levels deepest first, so that a parent pushes its own level at the back.
    struct Contour {
        std::vector<Level> levels;
        std::int64_t base = 0;
    };

    // Depth, parent slot, pre-order numbers and the post-order of every tree.
    void orderVertices();
    // Pass 1: preliminary x and modifier from the sibling positions.
    void firstWalk(std::uint32_t v);
    // Pass 2 at one vertex: height, apportion, centring over the children, contour.
    void separateSubtrees(std::uint32_t v);
    // Pushes the children of v apart and spreads the smaller ones between.
    void apportion(std::uint32_t v);
    // Spreads the children j+1..k-1 of v evenly between children j and k.
    void spreadSubtrees(std::span<const std::uint32_t> kids, std::size_t j, std::size_t k);
    // How far child c may move right before it comes too close to the children after it, of
    // which `next` is the first and `rightOf` those that show from the left (tallest first).
    std::int64_t roomRightOf(std::uint32_t c, std::uint32_t next, const std::vector<std::uint32_t>& rightOf) const;
    // Passes 1 and 2 over the trees [first, last) of the post-order.
    void placeTree(std::size_t tree);
    // Whether two vertices of one layer of the tree stand closer than the separations allow.
    bool crowded(std::size_t tree);
    // v's contour from its children's, with v's own level on top.
    void buildContour(std::uint32_t v, std::int64_t mid);
    // Pass 3: positions of every tree, left to right.
    void secondWalk();
    // The leftmost / rightmost x at relative depth d of the subtree of v, relative to v.
    const Level& levelAt(std::uint32_t v, std::size_t d) const;
    std::int64_t baseOf(std::uint32_t v) const { return contours_[contourOf_[v]].base; }
    // Sibling separation plus the half widths of a vertex and its left sibling.
    std::int64_t siblingStep(std::uint32_t left, std::uint32_t v) const;

    static constexpr std::uint32_t noParent = UINT32_MAX;

    const Forest& forest_;
    Settings settings_;
    std::vector<std::uint32_t> depth_;
    std::vector<std::uint32_t> parent_;        // noParent for roots
    std::vector<std::uint32_t> siblingIndex_;  // place among the parent's children
    std::vector<std::uint32_t> order_;         // pre-order number
    std::vector<std::uint32_t> preOrder_;      // vertices in pre-order
    std::vector<std::uint32_t> postOrder_;     // vertices in post-order
    std::vector<std::size_t> treeStart_;       // per root, its first place in preOrder_
    std::vector<std::uint32_t> height_;
    std::vector<std::uint32_t> contourOf_;
    std::vector<Contour> contours_;
    std::vector<std::int64_t> prelim_;
    std::vector<std::int64_t> modifier_;
    std::vector<std::int64_t> x_;
    std::vector<std::int64_t> y_;
    bool mending_ = false;  // spreads keep room for the subtrees to the right
    std::vector<std::uint32_t> spreadStack_;
    std::vector<std::uint32_t> lastOnLayer_;  // per depth, while a tree is checked
};

}  // namespace bx
