/*
 * Turns a forest given as vertex indices into layered positions without recursion. forestFrom
 * lists each vertex's children in order, and run numbers the vertices and takes each tree
 * bottom-up in post-order, first by sibling distance, then by pushing whole subtrees apart. Both
 * passes write prelim_ and modifier_, and the second walk sums these down from the root into x_
 * and y_. Contours pass from child to parent, so a vertex must separate its children before it
 * builds its own contour. Trees found crowded in x_ are then placed again with mending_ set.
 */
#include "bx/layouts/TreeLayoutVisitor.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/layouts/PerVertexArrays.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace bx {

namespace {

const char* const notATree = "Runtime error in bx::TreeLayoutVisitor: Graph is not a tree";

}  // namespace

// A depth-first walk from each root directs the undirected edges away from it. A vertex's seen
// mark goes from 0 (unmet) to 1 (a root or listed as a child, still waiting) to 2 (its own
// children are listed).
TreeLayoutVisitor::Forest TreeLayoutVisitor::forestFrom(const LayoutGraph& graph, std::span<const std::uint32_t> roots,
                                                        std::span<const std::int64_t> orderX,
                                                        std::span<const std::uint64_t> orderId,
                                                        std::vector<std::int64_t> width)
{
    const std::size_t n = graph.vertexCount();
    Forest forest;
    forest.roots.assign(roots.begin(), roots.end());
    forest.width = std::move(width);
    forest.childStart.assign(n + 1, 0);
    forest.children.reserve(n);

    auto leftOf = [&](std::uint32_t a, std::uint32_t b) {
        return orderX[a] != orderX[b] ? orderX[a] < orderX[b] : orderId[a] < orderId[b];
    };
    // Children lists are filled in pre-order, so each vertex's list is written before any
    // list of its descendants; offsets are assigned per vertex as it is reached.
    std::vector<char> seen(n, 0);
    std::vector<std::uint32_t> begin(n, 0), end(n, 0);
    std::vector<std::uint32_t> stack;
    for (std::uint32_t root : roots) {
        // A root that an earlier tree already reached is refused here, so two roots cannot share a
        // tree.
        if (root >= n || seen[root])
            throw std::logic_error("TreeLayoutVisitor: bad root");
        seen[root] = 1;
        stack.push_back(root);
        while (!stack.empty()) {
            const std::uint32_t v = stack.back();
            stack.pop_back();
            begin[v] = static_cast<std::uint32_t>(forest.children.size());
            for (const LayoutGraph::Incidence& edge : graph.incident(v)) {
                const std::uint32_t other = edge.otherEnd(v);
                // Mark 2 is the parent, whose list is finished. Mark 1 would be a vertex that
                // already has a place elsewhere, reached by a second path, so the edge closes a
                // cycle or doubles another.
                if (other == v || seen[other] == 2)
                    continue;
                if (seen[other] == 1)
                    throw std::logic_error("TreeLayoutVisitor: the graph is not a forest");
                seen[other] = 1;
                forest.children.push_back(other);
            }
            end[v] = static_cast<std::uint32_t>(forest.children.size());
            // The list of v is still the tail of children at this point, so sorting up to the end
            // touches no other vertex's list.
            std::sort(forest.children.begin() + static_cast<std::ptrdiff_t>(begin[v]), forest.children.end(), leftOf);
            seen[v] = 2;
            // Pushed from right to left, so that the leftmost child is popped first.
            for (std::uint32_t i = end[v]; i-- > begin[v];)
                stack.push_back(forest.children[i]);
        }
    }
    // The lists were appended per vertex in visiting order; rebuild them in index order.
    Forest ordered;
    ordered.roots = std::move(forest.roots);
    ordered.width = std::move(forest.width);
    ordered.childStart.assign(n + 1, 0);
    // Running sums of the list lengths: lengths 2, 0, 1 give the offsets 0, 2, 2, 3, and a
    // childless vertex gets an empty range.
    for (std::size_t v = 0; v < n; ++v)
        ordered.childStart[v + 1] = ordered.childStart[v] + (end[v] - begin[v]);
    ordered.children.resize(ordered.childStart[n]);
    for (std::size_t v = 0; v < n; ++v)
        std::copy(forest.children.begin() + static_cast<std::ptrdiff_t>(begin[v]),
                  forest.children.begin() + static_cast<std::ptrdiff_t>(end[v]),
                  ordered.children.begin() + static_cast<std::ptrdiff_t>(ordered.childStart[v]));
    return ordered;
}

// Keeps a reference to the forest, which must outlive the visitor.
TreeLayoutVisitor::TreeLayoutVisitor(const Forest& forest, Settings settings) : forest_(forest), settings_(settings) {}

void TreeLayoutVisitor::run()
{
    resetPerVertex(forest_.vertexCount(), prelim_, modifier_, x_, y_, height_, contourOf_);
    contours_.clear();
    orderVertices();
    for (std::size_t tree = 0; tree + 1 < treeStart_.size(); ++tree)
        placeTree(tree);
    // Crowding is judged on final positions, so x_ has to be filled before the check.
    secondWalk();
    std::vector<std::size_t> again;
    for (std::size_t tree = 0; tree + 1 < treeStart_.size(); ++tree)
        if (crowded(tree))
            again.push_back(tree);
    if (again.empty())
        return;
    mending_ = true;
    for (std::size_t tree : again)
        placeTree(tree);
    mending_ = false;
    // All trees are positioned again, not just the mended ones: a mended tree may change its
    // extent, and with it the start of the trees to its right.
    secondWalk();
}

// The first walk covers the whole tree before any separation, because a first sibling takes its
// preliminary x from its children as they stand before they are pushed apart. The first walk
// overwrites prelim_ and modifier_, so a second call for the same tree starts afresh.
void TreeLayoutVisitor::placeTree(std::size_t tree)
{
    // Each tree's post-order fills the same places as its pre-order.
    const auto first = postOrder_.begin() + static_cast<std::ptrdiff_t>(treeStart_[tree]);
    const auto last = postOrder_.begin() + static_cast<std::ptrdiff_t>(treeStart_[tree + 1]);
    for (auto v = first; v != last; ++v)
        firstWalk(*v);
    for (auto v = first; v != last; ++v)
        separateSubtrees(*v);
}

// Reads x_ from the last second walk and compares each vertex with the one before it on its layer.
// The loop goes on after a hit, and the entries it set are cleared afterwards, so that the next
// tree finds each layer empty.
bool TreeLayoutVisitor::crowded(std::size_t tree)
{
    // Pre-order meets each layer's vertices from left to right.
    bool found = false;
    for (std::size_t i = treeStart_[tree]; i < treeStart_[tree + 1]; ++i) {
        const std::uint32_t v = preOrder_[i];
        const std::uint32_t d = depth_[v];
        if (d >= lastOnLayer_.size())
            lastOnLayer_.resize(d + 1, noParent);
        const std::uint32_t u = lastOnLayer_[d];
        if (u != noParent) {
            const std::int64_t need = parent_[u] == parent_[v] ? siblingStep(u, v) : settings_.subtreeSeparation;
            found = found || x_[v] - x_[u] < need;
        }
        lastOnLayer_[d] = v;
    }
    for (std::size_t i = treeStart_[tree]; i < treeStart_[tree + 1]; ++i)
        lastOnLayer_[depth_[preOrder_[i]]] = noParent;
    return found;
}

// Fills the index arrays that the passes rely on. Vertices of one tree are contiguous in
// preOrder_, from treeStart_[t] up to treeStart_[t + 1], and the extra last entry closes the final
// tree.
void TreeLayoutVisitor::orderVertices()
{
    const std::size_t n = forest_.vertexCount();
    resetPerVertex(n, depth_, siblingIndex_, order_);
    parent_.assign(n, noParent);
    preOrder_.clear();
    postOrder_.clear();
    treeStart_.clear();
    std::vector<char> seen(n, 0);
    // Each entry: vertex and the next child to descend into.
    std::vector<std::pair<std::uint32_t, std::size_t>> stack;
    auto enter = [&](std::uint32_t v) {
        if (v >= n || seen[v])
            throw std::logic_error("TreeLayoutVisitor: a vertex is reached twice");
        seen[v] = 1;
        order_[v] = static_cast<std::uint32_t>(preOrder_.size());
        preOrder_.push_back(v);
        stack.emplace_back(v, 0);
    };
    for (std::uint32_t root : forest_.roots) {
        treeStart_.push_back(preOrder_.size());
        enter(root);
        while (!stack.empty()) {
            auto& [v, next] = stack.back();
            const auto kids = forest_.childrenOf(v);
            if (next == kids.size()) {
                postOrder_.push_back(v);
                stack.pop_back();
                continue;
            }
            const std::uint32_t child = kids[next];
            // v and next refer into the top stack entry, and enter may reallocate the stack. The
            // parent is therefore copied and next advanced before enter is called.
            const std::uint32_t parent = v;
            siblingIndex_[child] = static_cast<std::uint32_t>(next);
            ++next;
            parent_[child] = parent;
            depth_[child] = depth_[parent] + 1;
            enter(child);
        }
    }
    treeStart_.push_back(preOrder_.size());
    if (preOrder_.size() != n)
        throw std::logic_error("TreeLayoutVisitor: a vertex is not reached from the roots");
}

std::int64_t TreeLayoutVisitor::siblingStep(std::uint32_t left, std::uint32_t v) const
{
    // With a separation of 80 and widths 30 and 41 the step is 80 + 71 / 2 = 115, the half being
    // rounded down once for the pair.
    return settings_.siblingSeparation + (forest_.width[left] + forest_.width[v]) / 2;
}

// Needs the preliminary x of the left sibling and of the children, which post-order has ready. A
// first sibling sits over the middle of its children; a later one is placed by its left sibling,
// and its modifier carries the children under it. With prelim 120 and children centred at 60, the
// modifier is 60.
void TreeLayoutVisitor::firstWalk(std::uint32_t v)
{
    const auto kids = forest_.childrenOf(v);
    const bool isRoot = parent_[v] == noParent;
    const bool firstSibling = isRoot || siblingIndex_[v] == 0;
    std::int64_t fromLeft = 0;
    if (!firstSibling) {
        const std::uint32_t left = forest_.childrenOf(parent_[v])[siblingIndex_[v] - 1];
        fromLeft = siblingStep(left, v) + prelim_[left];
    }
    if (kids.empty()) {
        prelim_[v] = fromLeft;
        modifier_[v] = 0;
        return;
    }
    const std::int64_t mid = (prelim_[kids.front()] + prelim_[kids.back()]) / 2;
    prelim_[v] = firstSibling ? mid : fromLeft;
    modifier_[v] = isRoot ? 0 : prelim_[v] - mid;
}

// Runs after the children's own separation, so their heights and contours are final. Children that
// are all leaves skip apportion, as the first walk has already spaced them.
void TreeLayoutVisitor::separateSubtrees(std::uint32_t v)
{
    const auto kids = forest_.childrenOf(v);
    std::uint32_t tallest = 0;
    for (std::uint32_t child : kids)
        tallest = std::max(tallest, height_[child]);
    height_[v] = tallest + 1;
    if (kids.size() >= 2 && tallest > 1)
        apportion(v);
    std::int64_t mid = 0;
    if (!kids.empty()) {
        // The pushes may have moved the outer children, so the middle is taken again. A root moves
        // to it; another vertex keeps its place among its siblings and changes its modifier
        // instead. Either way a child ends up at prelim_[child] - mid from v, which buildContour
        // relies on.
        mid = (prelim_[kids.front()] + prelim_[kids.back()]) / 2;
        if (parent_[v] == noParent) {
            prelim_[v] = mid;
            modifier_[v] = 0;
        } else {
            modifier_[v] = prelim_[v] - mid;
        }
    }
    buildContour(v, mid);
}

// Depth 0 is v itself, stored last. d must be below height_[v], the values need baseOf(v) added,
// and they hold only until v's parent takes over or merges the contour.
const TreeLayoutVisitor::Level& TreeLayoutVisitor::levelAt(std::uint32_t v, std::size_t d) const
{
    const Contour& contour = contours_[contourOf_[v]];
    return contour.levels[contour.levels.size() - 1 - d];
}

// Takes the children from left to right, measures each against those before it and moves it right
// by whatever is lacking. A shift goes into prelim_ for the child itself and into modifier_ for
// its descendants, so the subtree moves as a whole.
void TreeLayoutVisitor::apportion(std::uint32_t v)
{
    const auto kids = forest_.childrenOf(v);
    const std::int64_t separation = settings_.subtreeSeparation;
    // Children that still show on the right contour of those placed so far: heights strictly
    // falling from the bottom, so the right contour at depth d is that of the topmost entry
    // taller than d. A child hides every earlier one that is no taller.
    std::vector<std::size_t> visible{0};
    std::int64_t carry = 0;  // shifts of earlier children that move every later child too
    for (std::size_t k = 1; k < kids.size(); ++k) {
        const std::uint32_t c = kids[k];
        prelim_[c] += carry;
        modifier_[c] += carry;

        // The front entry is the tallest child so far; below its depth nothing stands on the left.
        // This bound also keeps the search through visible from running past the front.
        const std::size_t common = std::min(height_[c], height_[kids[visible.front()]]);
        std::int64_t gap = separation;
        std::int64_t gapDepth = k == 1 ? -1 : 0;
        std::uint32_t gapOrder = std::numeric_limits<std::uint32_t>::max();
        std::size_t at = visible.size() - 1;
        for (std::size_t d = 0; d < common; ++d) {
            while (height_[kids[visible[at]]] <= d)
                --at;
            const std::uint32_t left = kids[visible[at]];
            const Level& mine = levelAt(c, d);
            const std::int64_t value =
                (prelim_[c] + mine.left + baseOf(c)) - (prelim_[left] + levelAt(left, d).right + baseOf(left));
            // Keeps the narrowest gap below the separation; among equal ones the vertex that comes
            // first in pre-order decides the depth.
            if (value < gap || (value == gap && value < separation && mine.leftOrder < gapOrder)) {
                gap = value;
                gapDepth = static_cast<std::int64_t>(d);
                gapOrder = mine.leftOrder;
            }
        }
        if (gap < separation) {
            // With a separation of 70 and a gap of 30 the child moves by 40, and carry passes
            // those 40 on to the later children before they are measured.
            const std::int64_t shift = separation - gap;
            prelim_[c] += shift;
            modifier_[c] += shift;
            carry += shift;
            if (k >= 2) {
                std::size_t j = k;
                // Walks back over the children lower than gapDepth to the nearest one that is not.
                // With heights 3, 1, 1 before child 3 and a gapDepth of 2, children 1 and 2 are
                // spread between 0 and 3.
                while (j > 0 && static_cast<std::int64_t>(height_[kids[j - 1]]) < gapDepth)
                    --j;
                if (j == 0)
                    throw std::runtime_error(notATree);
                spreadSubtrees(kids, j - 1, k);
            }
        }
        while (!visible.empty() && height_[kids[visible.back()]] <= height_[c])
            visible.pop_back();
        visible.push_back(k);
    }
}

void TreeLayoutVisitor::spreadSubtrees(std::span<const std::uint32_t> kids, std::size_t j, std::size_t k)
{
    if (j + 1 >= k)
        return;
    const std::int64_t from = prelim_[kids[j]];
    // Between 0 and 400 with j = 0 and k = 3 the step is 133, so the targets are 133 and 266.
    // Children only move right, since a move left could undo the distance already made on that
    // side.
    const std::int64_t step = (prelim_[kids[k]] - from) / static_cast<std::int64_t>(k - j);
    if (mending_) {
        // Right to left, so that each child sees the room that those after it have left.
        std::vector<std::uint32_t>& rightOf = spreadStack_;
        rightOf.assign(1, kids[k]);
        for (std::size_t i = k - 1; i > j; --i) {
            const std::uint32_t c = kids[i];
            const std::int64_t target = from + static_cast<std::int64_t>(i - j) * step;
            std::int64_t shift = target - prelim_[c];
            if (shift > 0)
                shift = std::min(shift, roomRightOf(c, kids[i + 1], rightOf));
            if (shift > 0) {
                prelim_[c] += shift;
                modifier_[c] += shift;
            }
            while (!rightOf.empty() && height_[rightOf.back()] <= height_[c])
                rightOf.pop_back();
            rightOf.push_back(c);
        }
        return;
    }
    for (std::size_t i = j + 1; i < k; ++i) {
        const std::int64_t target = from + static_cast<std::int64_t>(i - j) * step;
        const std::int64_t shift = target - prelim_[kids[i]];
        if (shift > 0) {
            prelim_[kids[i]] += shift;
            modifier_[kids[i]] += shift;
        }
    }
}

// Takes the smallest surplus over the depths that c shares with the children to its right. A gap
// of 150 where 120 is needed leaves 30, and one of 90 where 70 is needed leaves 20, so the room is
// 20. Depths that no child on the right reaches set no limit.
std::int64_t TreeLayoutVisitor::roomRightOf(std::uint32_t c, std::uint32_t next,
                                            const std::vector<std::uint32_t>& rightOf) const
{
    std::int64_t room = std::numeric_limits<std::int64_t>::max();
    std::size_t at = rightOf.size();  // rightOf[at - 1]: the first child after c reaching depth d
    for (std::size_t d = 0; d < height_[c]; ++d) {
        while (at > 0 && height_[rightOf[at - 1]] <= d)
            --at;
        if (at == 0)
            break;
        const std::uint32_t r = rightOf[at - 1];
        const std::int64_t need = d == 0 ? siblingStep(c, next) : settings_.subtreeSeparation;
        const std::int64_t gap =
            (prelim_[r] + levelAt(r, d).left + baseOf(r)) - (prelim_[c] + levelAt(c, d).right + baseOf(c));
        room = std::min(room, gap - need);
    }
    return std::max<std::int64_t>(room, 0);
}

// Reuses the deepest child's levels and merges the shallower ones into them, so the work is
// bounded by the levels that are given up. The children's contours cannot be read afterwards.
void TreeLayoutVisitor::buildContour(std::uint32_t v, std::int64_t mid)
{
    const auto kids = forest_.childrenOf(v);
    if (kids.empty()) {
        contourOf_[v] = static_cast<std::uint32_t>(contours_.size());
        contours_.push_back(Contour{{Level{0, 0, order_[v]}}, 0});
        return;
    }
    std::uint32_t deepest = kids.front();
    for (std::uint32_t child : kids)
        if (height_[child] > height_[deepest])
            deepest = child;
    const std::uint32_t slot = contourOf_[deepest];
    contourOf_[v] = slot;
    // The deepest child's contour becomes v's: its frame moves from the child to v.
    contours_[slot].base += prelim_[deepest] - mid;
    for (std::uint32_t child : kids) {
        if (child == deepest)
            continue;
        Contour& into = contours_[slot];
        Contour& from = contours_[contourOf_[child]];
        // Converts from the child's contour frame to that of the slot: the child's base and its
        // offset from v are added, and the base of the slot is taken off.
        const std::int64_t shift = from.base + prelim_[child] - mid - into.base;
        for (std::size_t d = 0; d < from.levels.size(); ++d) {
            const Level& level = from.levels[from.levels.size() - 1 - d];
            Level& target = into.levels[into.levels.size() - 1 - d];
            const std::int64_t left = level.left + shift;
            if (left < target.left || (left == target.left && level.leftOrder < target.leftOrder)) {
                target.left = left;
                target.leftOrder = level.leftOrder;
            }
            target.right = std::max(target.right, level.right + shift);
        }
        std::vector<Level>().swap(from.levels);
    }
    Contour& own = contours_[slot];
    // v lies at 0 in its own frame, so its level stores the negated base: with a base of 30 it
    // holds -30, which baseOf brings back to 0.
    own.levels.push_back(Level{-own.base, -own.base, order_[v]});
}

void TreeLayoutVisitor::secondWalk()
{
    std::vector<std::int64_t> ancestorsShift(forest_.vertexCount(), 0);
    std::int64_t cursor = settings_.leftMargin;
    for (std::size_t t = 0; t + 1 < treeStart_.size(); ++t) {
        const std::size_t first = treeStart_[t];
        const std::size_t last = treeStart_[t + 1];
        std::int64_t smallest = std::numeric_limits<std::int64_t>::max();
        std::int64_t largest = std::numeric_limits<std::int64_t>::min();
        for (std::size_t i = first; i < last; ++i) {
            const std::uint32_t v = preOrder_[i];
            const std::uint32_t parent = parent_[v];
            // Pre-order has the parent's sum ready before its children ask for it. A vertex's own
            // modifier moves only its descendants.
            ancestorsShift[v] = parent == noParent ? 0 : ancestorsShift[parent] + modifier_[parent];
            x_[v] = cursor + prelim_[v] + ancestorsShift[v];
            y_[v] = static_cast<std::int64_t>(depth_[v]) * settings_.layerSeparation + settings_.topMargin;
            smallest = std::min(smallest, x_[v]);
            largest = std::max(largest, x_[v]);
        }
        // A deep subtree can reach left of the tree's start: a second child at 120 whose children
        // are centred at 240 has modifier -120, which puts a grandchild with prelim 0 at 120
        // before the cursor. The whole tree then moves right; a tree that starts beyond the cursor
        // is not pulled back.
        if (smallest < cursor) {
            const std::int64_t shift = cursor - smallest;
            for (std::size_t i = first; i < last; ++i)
                x_[preOrder_[i]] += shift;
            largest += shift;
        }
        // The distance between trees runs from the largest x, without the shape widths: a largest
        // x of 170 and a separation of 70 start the next tree at 240.
        cursor = largest + settings_.subtreeSeparation;
    }
}

}  // namespace bx
