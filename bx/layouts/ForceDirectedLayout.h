// bx::ForceDirectedLayout: the spring embedder on the graph of a graph view.
#pragma once

#include "bx/layouts/Layout.h"
#include "bx/layouts/SpringEmbedder.h"

namespace bx {

// Spring embedder (bx::SpringEmbedder does the iterations). It starts from the positions the
// vertices have, so running it again refines the previous result.
//
// Parameters, set after construction (the application's defaults): separation 65 (the length
// scale K of springs and repulsion, at least 1), maximum iterations 500 (at least one runs);
// left and top margin 50 (the smallest X and Y after the run). Coincident vertices are pulled
// apart by offsets from bx::Random::shared().
class ForceDirectedLayout : public Layout {
public:
    using Layout::Layout;

    // "ForceDirectedLayout requires the following vertex properties:\n\tX, Y" when X and Y have
    // no level, a runtime error for a separation below 1, std::logic_error "Error in
    // ForceDirectedLayout::arrange()" for an edge that leads out of the graph; nothing is
    // changed then.
    void arrange() override;

    int leftMargin = 50;
    int topMargin = 50;
    int separation = 65;
    int maxIterations = 500;
    // Threads of the iterations; 0: one per core the process may use. The result is the same
    // for every count.
    int threads = 0;
    // When set, receives the counts of the run (iterations, close pairs) for measurements.
    SpringEmbedder::Statistics* statistics = nullptr;
};

}  // namespace bx
