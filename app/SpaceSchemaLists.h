// The seven lists of property prototypes a new space's schemas are made from, and its initial
// layout. An empty one gives the default document.
#pragma once

#include <vector>

namespace bx {
class Property;
}

struct SpaceSchemaLists {
    // Prototypes of the property class registry; not owned.
    std::vector<bx::Property*> m_vertexProperties;
    std::vector<bx::Property*> m_edgeProperties;
    std::vector<bx::Property*> m_graphProperties;
    std::vector<bx::Property*> m_graphVertexProperties;
    std::vector<bx::Property*> m_graphEdgeProperties;
    std::vector<bx::Property*> m_vertexViewProperties;
    std::vector<bx::Property*> m_edgeViewProperties;
    // 0: no initial layout.
    int m_nLayout = 0;
};
