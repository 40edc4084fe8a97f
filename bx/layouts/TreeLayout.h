// bx::TreeLayout: the hierarchical tree layout of a forest.
#pragma once

#include "bx/layouts/Layout.h"

#include <vector>

namespace bx {

// Layered tidy trees (Walker's method, run by bx::TreeLayoutVisitor): every tree hangs from its
// root, each depth is one horizontal layer, siblings keep the left-to-right order of their X
// (equal X by vertex id), a parent is centred over its children, and neighbouring subtrees keep
// the subtree separation at every depth. The trees stand side by side, ordered by their roots' X.
//
// Parameters (the application's defaults): layer separation 90 (vertical distance between
// depths), sibling separation 80 (gap between neighbouring siblings, added to half their
// widths), subtree separation 70 (least distance between neighbouring subtrees and trees).
// Working values at graph level: bx::_I1 preliminary x, bx::_I2 modifier, bx::_V1 cleared.
class TreeLayout : public Layout {
public:
    TreeLayout(GraphView* view, int layerSeparation, int siblingSeparation, int subtreeSeparation);
    ~TreeLayout() override;

    // std::runtime_error "TreeLayout error: Graph is not a tree" for a graph that is not a
    // forest, the requirement message when the properties are missing; nothing is changed then.
    void arrange() override;
    // The base test and bx::_V1, bx::_I1, bx::_I2 at graph level.
    bool isApplicable() override;
    // Fills the roots (one per tree, isolated vertices last) when empty and sorts them by X.
    void findRoots();
    const std::vector<Vertex*>& getRoots() const { return roots; }

private:
    std::vector<Vertex*> roots;
    int layerSeparation;
    int siblingSeparation;
    int subtreeSeparation;
    int leftMargin = 50;
    int topMargin = 50;
    std::optional<std::uint64_t> visitedIndex;
    std::optional<std::uint64_t> preliminaryIndex;
    std::optional<std::uint64_t> modifierIndex;

    // |right - left| of each vertex's shape as its view reports it.
    std::vector<std::int64_t> measureWidths(const std::vector<Vertex*>& vertices);
};

}  // namespace bx
