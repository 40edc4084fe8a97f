// The answers of the new-space wizard: the schemas, the default views, the graph's values, the vertex
// and edge rows and the initial layout. The pages fill them; the document builds a space from them.
#pragma once

#include "app/wizard/VertexEdgeRows.h"

#include "platform/oleaut/Variant.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace bx {
class Property;
}

struct NewSpaceAnswers {
    // The value texts of a list of rows: one entry per row at each of the three levels, holding one
    // text per entry of the level's schema, as WriteOleVariant writes it quoted (a colour by its
    // name). Each text is one token for bx::Property::parseToken; rows made without a dialog have none.
    struct RowTexts {
        std::vector<ValueTexts> space;
        std::vector<ValueTexts> graph;
        std::vector<ValueTexts> view;

        void clear();
    };

    std::vector<bx::Property*> m_graphProperties;
    std::vector<bx::Property*> m_vertexProperties;
    std::vector<bx::Property*> m_edgeProperties;
    std::vector<bx::Property*> m_graphVertexProperties;
    std::vector<bx::Property*> m_graphEdgeProperties;
    std::vector<bx::Property*> m_vertexViewProperties;
    std::vector<bx::Property*> m_edgeViewProperties;
    std::vector<platform::oleaut::Variant> m_vertexViewValues;
    std::vector<platform::oleaut::Variant> m_edgeViewValues;
    int m_nVertexViewClass = -1;
    int m_nEdgeViewClass = -1;
    std::vector<platform::oleaut::Variant> m_graphValues;
    std::vector<platform::oleaut::Variant> m_graphVertexValues;
    RowTexts m_vertexRows;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_edgeEnds;
    RowTexts m_edgeRows;
    int m_nLayout = 0;
};
