// The values of the property dialogs without widgets: per level (space, graph, view) a list of
// property objects (not owned) and one VARIANT per entry, the id shown and the creation settings.
#pragma once

#include "platform/oleaut/Variant.h"

#include <string>
#include <vector>

namespace bx {
class ActualProperties;
class Edge;
class Property;
class Vertex;
}  // namespace bx

class PropertyDialogValues {
public:
    using PropertyList = std::vector<bx::Property*>;
    using ValueList = std::vector<platform::oleaut::Variant>;

    virtual ~PropertyDialogValues() = default;

    // Space level: the element's own value objects; graph level: those of `graphValues` (either may be
    // null: no rows); view level: empty.
    void SetSpaceLevelProperties(const bx::Vertex& element, const bx::ActualProperties* graphValues);
    void SetVertexProperties(const bx::Vertex& vertex, const bx::ActualProperties* graphValues,
                             const bx::ActualProperties* viewValues);
    void SetEdgeProperties(const bx::Edge& edge, const bx::ActualProperties* graphValues,
                           const bx::ActualProperties* viewValues);
    // The three lists copied; the values are those of the listed objects (the prototypes' defaults).
    void SetFormalProperties(const PropertyList& space, const PropertyList& graph, const PropertyList& view);

    int m_nId = 0;
    PropertyList m_spaceProperties;
    ValueList m_spaceValues;
    PropertyList m_graphProperties;
    ValueList m_graphValues;
    PropertyList m_viewProperties;
    ValueList m_viewValues;
    bool m_bCreateMultiple = false;
    int m_nCount = 10;
    bool m_bCreating = true;
};

// Each list copied and each level's text split into one token per entry (a token that starts with
// a double quote runs to the closing quote, so a quoted text may hold the list separator); missing
// tokens are empty. Each token becomes its entry's VARIANT by PropertyString2OleVariant.
void LoadPropertiesFromText(PropertyDialogValues& dialog, const PropertyDialogValues::PropertyList& space,
                            const std::string& spaceText, const PropertyDialogValues::PropertyList& graph,
                            const std::string& graphText, const PropertyDialogValues::PropertyList& view,
                            const std::string& viewText);

// As LoadPropertiesFromText with each level's tokens given, one per entry (missing ones empty), so
// that a value holding the list separator needs no splitting.
void LoadPropertiesFromTokens(PropertyDialogValues& dialog, const PropertyDialogValues::PropertyList& space,
                              const std::vector<std::string>& spaceTokens,
                              const PropertyDialogValues::PropertyList& graph,
                              const std::vector<std::string>& graphTokens,
                              const PropertyDialogValues::PropertyList& view,
                              const std::vector<std::string>& viewTokens);

// The tokens of one level's text, `count` of them (missing ones empty).
std::vector<std::string> SplitPropertyTokens(const std::string& text, char separator, std::size_t count);
