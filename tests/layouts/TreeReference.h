// The tidy tree passes written out step by step over a forest, with every subtree walked afresh:
// the quadratic reference that the contour-based visitor must agree with.
#pragma once

#include "bx/layouts/TreeLayoutVisitor.h"

#include <cstdint>
#include <vector>

namespace bx::test {

struct TreeReferenceResult {
    std::vector<std::int64_t> x, y, prelim, modifier;
};

// Runs the three passes on `forest` (children kept in their given order for equal X). The
// contour of apportion starts absent at every depth, or at 0 when `contourFromZero`. Throws the
// visitor's runtime error where apportion finds no subtree to spread from.
TreeReferenceResult referenceTreeLayout(const TreeLayoutVisitor::Forest& forest,
                                        const TreeLayoutVisitor::Settings& settings, bool contourFromZero = false);

// A forest from parent links (-1 for a root); children and roots in index order.
TreeLayoutVisitor::Forest forestFromParents(const std::vector<int>& parent, std::vector<std::int64_t> width);

}  // namespace bx::test
