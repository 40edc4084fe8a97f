// bx::SpanningTree: a spanning tree of one component of a parent graph.
#pragma once

#include "bx/model/graph/Subgraph.h"

namespace bx {

class SpanningTree : public Subgraph {
public:
    using Subgraph::Subgraph;
    ~SpanningTree() override;
};

}  // namespace bx
