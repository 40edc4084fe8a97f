/*
 * Places every vertex of a forest from two offsets: prelim, its own position, and mod, which is
 * passed down to its descendants. Pass 1 sets both from sibling spacing, and a first coordinate
 * walk turns them into provisional x values. Pass 2 needs those values to measure how close
 * neighbouring subtrees come, and changes prelim, mod and x together so that they stay in
 * agreement. A last walk sets the trees side by side and recomputes the coordinates. The passes
 * share mark, depth and the x range, which setPass resets between them.
 */
#include "tests/layouts/TreeReference.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <stdexcept>

namespace bx::test {

namespace {

class Reference {
public:
    Reference(const TreeLayoutVisitor::Forest& forest, const TreeLayoutVisitor::Settings& settings, bool fromZero)
        : f(forest),
          s(settings),
          fromZero(fromZero),
          n(forest.vertexCount()),
          mark(n, false),
          x(n, 0),
          y(n, 0),
          prelim(n, 0),
          mod(n, 0)
    {
    }

    TreeReferenceResult run()
    {
        setPass(1);
        for (auto root : f.roots)
            firstWalk(root);
        // This first coordinate walk only gives pass 2 real x values to sort children by and to
        // compare; the last walk overwrites them.
        setPass(3);
        cursor = s.leftMargin;
        for (auto root : f.roots) {
            resetRange();
            secondWalk(root);
            cursor = maxX + s.subtreeSeparation;
        }
        setPass(2);
        cursor = s.leftMargin;
        for (auto root : f.roots)
            separateSubtrees(root);
        setPass(3);
        cursor = s.leftMargin;
        for (auto root : f.roots) {
            resetRange();
            secondWalk(root);
            // Descendants may lie left of the cursor. With cursor 100 and minX 70 the cursor
            // becomes 130, and the second walk puts the leftmost vertex at exactly 100.
            if (minX < cursor) {
                cursor = cursor + (cursor - minX);
                resetRange();
                secondWalk(root);
            }
            cursor = maxX + s.subtreeSeparation;
        }
        return {x, y, prelim, mod};
    }

private:
    void setPass(int pass)
    {
        depth = 0;
        resetRange();
        std::fill(mark.begin(), mark.end(), false);
        // Only pass 1 starts from clean offsets; the later passes build on the prelim and mod it
        // leaves.
        if (pass == 1) {
            std::fill(prelim.begin(), prelim.end(), 0);
            std::fill(mod.begin(), mod.end(), 0);
        }
    }
    void resetRange()
    {
        minX = std::numeric_limits<std::int64_t>::max();
        maxX = std::numeric_limits<std::int64_t>::min();
    }

    // Unmarked neighbours (the parent is always marked), sorted by their current X.
    std::vector<std::uint32_t> children(std::uint32_t v) const
    {
        std::vector<std::uint32_t> kids;
        for (auto c : f.childrenOf(v))
            if (!mark[c])
                kids.push_back(c);
        // In pass 1 every x is still 0, so the stable sort keeps the forest's order; in pass 2 the
        // provisional positions decide.
        std::stable_sort(kids.begin(), kids.end(), [&](auto a, auto b) { return x[a] < x[b]; });
        return kids;
    }

    std::int64_t step(std::uint32_t left, std::uint32_t v) const
    {
        return s.siblingSeparation + (f.width[left] + f.width[v]) / 2;
    }

    void firstWalk(std::uint32_t v)
    {
        if (mark[v])
            return;
        // Unlike the other walks, this one leaves the mark set, so a vertex is placed once per
        // pass.
        mark[v] = true;
        if (groups.size() <= depth)
            groups.emplace_back();
        const auto kids = children(v);
        // Position right of the left sibling, or `ifFirst` when there is none. It reads
        // groups[depth - 1], so depth must be back at v's own level, and the left sibling's prelim
        // must already be final.
        auto fromLeft = [&](std::int64_t ifFirst) {
            const auto& group = groups[depth - 1];
            const auto at = std::find(group.begin(), group.end(), v) - group.begin();
            if (group.size() == 1 || at == 0)
                return ifFirst;
            return step(group[at - 1], v) + prelim[group[at - 1]];
        };
        if (!kids.empty()) {
            // Deeper walks write only to groups below this level, so the siblings of v stay intact
            // while its children are placed.
            groups[depth] = kids;
            ++depth;
            for (auto c : kids)
                firstWalk(c);
            --depth;
            const std::int64_t mid = (prelim[kids.front()] + prelim[kids.back()]) / 2;
            if (depth == 0) {
                prelim[v] = mid;
                mod[v] = 0;
            } else {
                prelim[v] = fromLeft(mid);
                // Carries the children along with v. With a left sibling at 0, a step of 60 and
                // mid 25, prelim is 60 and mod 35, so children centred on 25 end up centred on 60.
                mod[v] = prelim[v] - mid;
            }
        } else {
            prelim[v] = depth == 0 ? 0 : fromLeft(0);
            mod[v] = 0;
        }
    }

    void secondWalk(std::uint32_t v)
    {
        if (mark[v])
            return;
        mark[v] = true;
        x[v] = cursor + prelim[v] + (depth > 0 ? sum : 0);
        y[v] = static_cast<std::int64_t>(depth) * s.layerSeparation + s.topMargin;
        minX = std::min(minX, x[v]);
        maxX = std::max(maxX, x[v]);
        // While the children are walked, sum holds the mods of v and all its ancestors; the
        // subtraction after the loop restores it for v's next sibling.
        sum = depth == 0 ? mod[v] : sum + mod[v];
        ++depth;
        for (auto c : f.childrenOf(v))
            secondWalk(c);
        --depth;
        sum -= mod[v];
        mark[v] = false;
    }

    int separateSubtrees(std::uint32_t v)
    {
        if (mark[v])
            return -1;
        mark[v] = true;
        int height = 1;
        const auto kids = children(v);
        if (!kids.empty()) {
            ++depth;
            std::vector<int> heights;
            int tallest = 0;
            for (auto c : kids) {
                heights.push_back(separateSubtrees(c));
                tallest = std::max(tallest, heights.back());
            }
            --depth;
            // Siblings that are all leaves already have their spacing from pass 1; a clash further
            // down needs a child with children of its own.
            if (kids.size() >= 2 && tallest > 1)
                apportion(kids, heights, tallest);
            const std::int64_t mid = (prelim[kids.front()] + prelim[kids.back()]) / 2;
            if (depth == 0) {
                prelim[v] = mid;
                mod[v] = 0;
            } else {
                // The children may have spread, so v's mod is recomputed to centre them under its
                // unchanged prelim. Their x values move by the difference at once, because v's
                // parent measures contours on x next.
                const std::int64_t newMod = prelim[v] - mid;
                for (auto c : kids)
                    moveSubtree(c, newMod - mod[v]);
                mod[v] = newMod;
            }
            height = tallest + 1;
        }
        mark[v] = false;
        return height;
    }

    void moveSubtree(std::uint32_t v, std::int64_t delta)
    {
        if (mark[v])
            return;
        mark[v] = true;
        x[v] += delta;
        maxX = std::max(maxX, x[v]);
        for (auto c : children(v))
            moveSubtree(c, delta);
        mark[v] = false;
    }

    using Contour = std::vector<std::optional<std::int64_t>>;

    void rightContour(std::uint32_t v, std::size_t d, Contour& contour)
    {
        mark[v] = true;
        // Keeps the largest x per depth. Calls for several siblings add up in the same contour, so
        // it covers all subtrees to the left.
        if (d < contour.size())
            contour[d] = contour[d] ? std::max(*contour[d], x[v]) : x[v];
        for (auto c : children(v))
            rightContour(c, d + 1, contour);
        mark[v] = false;
    }

    void leftContour(std::uint32_t v, std::size_t d, const Contour& contour, std::int64_t& gap, int& gapDepth)
    {
        if (d >= contour.size())
            return;
        mark[v] = true;
        // The strict comparison keeps the shallowest depth among equal gaps along a path, and a
        // depth absent from the contour sets no limit.
        if (contour[d] && x[v] - *contour[d] < gap) {
            gap = x[v] - *contour[d];
            gapDepth = static_cast<int>(d);
        }
        for (auto c : children(v))
            leftContour(c, d + 1, contour, gap, gapDepth);
        mark[v] = false;
    }

    void shiftSubtrees(const std::vector<std::uint32_t>& kids, std::size_t from, std::int64_t shift)
    {
        // Moves all later siblings too, which keeps their distances to each other. Raising prelim
        // and mod alike makes the last walk reproduce the move made here on x.
        for (std::size_t i = from; i < kids.size(); ++i) {
            prelim[kids[i]] += shift;
            mod[kids[i]] += shift;
            moveSubtree(kids[i], shift);
        }
    }

    void apportion(const std::vector<std::uint32_t>& kids, const std::vector<int>& heights, int tallest)
    {
        const std::int64_t sep = s.subtreeSeparation;
        Contour contour(static_cast<std::size_t>(tallest));
        if (fromZero)
            std::fill(contour.begin(), contour.end(), std::int64_t{0});
        rightContour(kids[0], 0, contour);
        std::int64_t gap = sep;
        int gapDepth = -1;
        leftContour(kids[1], 0, contour, gap, gapDepth);
        // With sep 50 and a gap of 20 the shift is 30; an overlap of 10 is a gap of -10 and gives
        // 60.
        if (gap < sep)
            shiftSubtrees(kids, 1, sep - gap);
        for (std::size_t k = 2; k < kids.size(); ++k) {
            // Added only now, after kids[k - 1] has received its own shift.
            rightContour(kids[k - 1], 0, contour);
            gap = sep;
            gapDepth = 0;
            leftContour(kids[k], 0, contour, gap, gapDepth);
            if (gap >= sep)
                continue;
            shiftSubtrees(kids, k, sep - gap);
            std::ptrdiff_t j = static_cast<std::ptrdiff_t>(k) - 1;
            while (j >= 0 && heights[static_cast<std::size_t>(j)] < gapDepth)
                --j;
            // A depth recorded from a left sibling always finds a subtree tall enough. With a
            // contour filled with 0, the gap can come from a depth that no left sibling reaches,
            // and the search runs out.
            if (j < 0)
                throw std::runtime_error("Runtime error in bx::TreeLayoutVisitor: Graph is not a tree");
            const auto uj = static_cast<std::size_t>(j);
            if (uj + 1 >= k)
                continue;
            // Spreads the siblings in between evenly. With prelim 0 at uj, 300 at k and k - uj =
            // 3, the targets are 100 and 200.
            const std::int64_t stepX = (prelim[kids[k]] - prelim[kids[uj]]) / static_cast<std::int64_t>(k - uj);
            for (std::size_t i = uj + 1; i < k; ++i) {
                const std::int64_t target = prelim[kids[uj]] + static_cast<std::int64_t>(i - uj) * stepX;
                const std::int64_t o = target - prelim[kids[i]];
                // Siblings move only to the right, so one already past its target stays there.
                if (o > 0) {
                    prelim[kids[i]] += o;
                    mod[kids[i]] += o;
                    moveSubtree(kids[i], o);
                }
            }
        }
    }

    const TreeLayoutVisitor::Forest& f;
    TreeLayoutVisitor::Settings s;
    bool fromZero;
    // Must be declared before the vectors, whose initialisers use it for their size.
    std::size_t n;
    std::vector<bool> mark;
    std::vector<std::int64_t> x, y, prelim, mod;
    std::vector<std::vector<std::uint32_t>> groups;
    std::size_t depth = 0;
    std::int64_t cursor = 0, minX = 0, maxX = 0, sum = 0;
};

}  // namespace

TreeReferenceResult referenceTreeLayout(const TreeLayoutVisitor::Forest& forest,
                                        const TreeLayoutVisitor::Settings& settings, bool contourFromZero)
{
    // Each call needs a fresh object, since pass 1 relies on x being all zero to keep the
    // children's order.
    return Reference(forest, settings, contourFromZero).run();
}

TreeLayoutVisitor::Forest forestFromParents(const std::vector<int>& parent, std::vector<std::int64_t> width)
{
    const std::size_t n = parent.size();
    TreeLayoutVisitor::Forest forest;
    forest.width = std::move(width);
    // Counts are stored one slot late so that the running sum turns them into start offsets.
    // Parents {-1, 0, 0, 1} give 0 2 1 0 0, then 0 2 3 3 3, and the children 1 2 3.
    forest.childStart.assign(n + 1, 0);
    for (std::size_t v = 0; v < n; ++v) {
        if (parent[v] < 0)
            forest.roots.push_back(static_cast<std::uint32_t>(v));
        else
            ++forest.childStart[static_cast<std::size_t>(parent[v]) + 1];
    }
    for (std::size_t v = 0; v < n; ++v)
        forest.childStart[v + 1] += forest.childStart[v];
    forest.children.resize(forest.childStart[n]);
    // A moving write position per parent; childStart itself must keep the starts.
    std::vector<std::size_t> next(forest.childStart.begin(), forest.childStart.end() - 1);
    for (std::size_t v = 0; v < n; ++v)
        if (parent[v] >= 0)
            forest.children[next[static_cast<std::size_t>(parent[v])]++] = static_cast<std::uint32_t>(v);
    return forest;
}

}  // namespace bx::test
