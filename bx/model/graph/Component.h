// bx::Component: one connected component of a parent graph.
#pragma once

#include "bx/model/graph/Subgraph.h"

namespace bx {

class Component : public InducedSubgraph {
public:
    using InducedSubgraph::InducedSubgraph;
    ~Component() override;
};

}  // namespace bx
