/*
 * Fills the three levels of a property dialog, each a list of borrowed property pointers with a
 * parallel list of VARIANTs where entry i of one belongs to entry i of the other. Values come
 * either from the property objects themselves, through Property2OleVariant, or from texts, through
 * PropertyString2OleVariant. Every load replaces the previous contents of the levels it touches.
 * Text input is first cut into exactly as many tokens as the level has properties.
 */
#include "app/properties/PropertyDialogValues.h"

#include "app/properties/OleVariantConversions.h"
#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Vertex.h"
#include "bx/model/support/ListSeparator.h"
#include "bx/model/values/ActualProperties.h"

#include <algorithm>

using platform::oleaut::Variant;

namespace {

// The value set's objects in order and their VARIANTs.
void loadLevel(const bx::ActualProperties* values, PropertyDialogValues::PropertyList& properties,
               PropertyDialogValues::ValueList& variants)
{
    properties.clear();
    variants.clear();
    // The lists are cleared before this test, so a null value set leaves an empty level rather
    // than the previous element's rows.
    if (!values)
        return;
    for (std::uint64_t i = 0; i < values->count(); ++i)
        properties.push_back(values->getProperty(i));
    // Each property gets a newly made VARIANT, because Property2OleVariant would keep an old value
    // that already has the matching type. An unsupported property class ends the load with its
    // exception.
    for (bx::Property* property : properties)
        Property2OleVariant(property, variants.emplace_back());
}

void loadPrototypes(const PropertyDialogValues::PropertyList& list, PropertyDialogValues::PropertyList& properties,
                    PropertyDialogValues::ValueList& variants)
{
    properties = list;
    variants.clear();
    for (bx::Property* property : properties)
        Property2OleVariant(property, variants.emplace_back());
}

void loadTokens(const PropertyDialogValues::PropertyList& list, const std::vector<std::string>& tokens,
                PropertyDialogValues::PropertyList& properties, PropertyDialogValues::ValueList& variants)
{
    properties = list;
    variants.assign(list.size(), Variant());
    // A named string lets the conditional below refer to either operand without copying the token.
    // An empty text converts to an empty string, 0, 0.0 or false, depending on the property's
    // family.
    static const std::string missing;
    for (std::size_t i = 0; i < list.size(); ++i)
        PropertyString2OleVariant(list[i], i < tokens.size() ? tokens[i] : missing, variants[i]);
}

void loadTexts(const PropertyDialogValues::PropertyList& list, const std::string& text,
               PropertyDialogValues::PropertyList& properties, PropertyDialogValues::ValueList& variants)
{
    // The list's size fixes the number of tokens, so surplus text is ignored.
    loadTokens(list, SplitPropertyTokens(text, bx::listSeparator(), list.size()), properties, variants);
}

// End of a quoted token starting at `begin`: the position after a closing quote that the separator
// or the text's end follows; npos when there is none.
std::size_t quotedTokenEnd(const std::string& text, std::size_t begin, char separator)
{
    // The search starts after the opening quote and passes over quotes inside the text. For
    // "a,b",2 with a comma as separator, the quote at position 4 is followed by the separator at
    // 5, so 5 is returned and the inner comma is kept.
    for (std::size_t quote = text.find('"', begin + 1); quote != std::string::npos; quote = text.find('"', quote + 1))
        if (quote + 1 == text.size() || text[quote + 1] == separator)
            return quote + 1;
    return std::string::npos;
}

}  // namespace

void PropertyDialogValues::SetSpaceLevelProperties(const bx::Vertex& element, const bx::ActualProperties* graphValues)
{
    loadLevel(element.properties(), m_spaceProperties, m_spaceValues);
    loadLevel(graphValues, m_graphProperties, m_graphValues);
    // Clears what an earlier vertex or edge may have left in the view level.
    m_viewProperties.clear();
    m_viewValues.clear();
}

void PropertyDialogValues::SetVertexProperties(const bx::Vertex& vertex, const bx::ActualProperties* graphValues,
                                               const bx::ActualProperties* viewValues)
{
    // Must come before the view level is loaded, since this call empties it.
    SetSpaceLevelProperties(vertex, graphValues);
    loadLevel(viewValues, m_viewProperties, m_viewValues);
}

void PropertyDialogValues::SetEdgeProperties(const bx::Edge& edge, const bx::ActualProperties* graphValues,
                                             const bx::ActualProperties* viewValues)
{
    loadLevel(edge.properties(), m_spaceProperties, m_spaceValues);
    loadLevel(graphValues, m_graphProperties, m_graphValues);
    loadLevel(viewValues, m_viewProperties, m_viewValues);
}

void PropertyDialogValues::SetFormalProperties(const PropertyList& space, const PropertyList& graph,
                                               const PropertyList& view)
{
    loadPrototypes(space, m_spaceProperties, m_spaceValues);
    loadPrototypes(graph, m_graphProperties, m_graphValues);
    loadPrototypes(view, m_viewProperties, m_viewValues);
}

void LoadPropertiesFromText(PropertyDialogValues& dialog, const PropertyDialogValues::PropertyList& space,
                            const std::string& spaceText, const PropertyDialogValues::PropertyList& graph,
                            const std::string& graphText, const PropertyDialogValues::PropertyList& view,
                            const std::string& viewText)
{
    loadTexts(space, spaceText, dialog.m_spaceProperties, dialog.m_spaceValues);
    loadTexts(graph, graphText, dialog.m_graphProperties, dialog.m_graphValues);
    loadTexts(view, viewText, dialog.m_viewProperties, dialog.m_viewValues);
}

void LoadPropertiesFromTokens(PropertyDialogValues& dialog, const PropertyDialogValues::PropertyList& space,
                              const std::vector<std::string>& spaceTokens,
                              const PropertyDialogValues::PropertyList& graph,
                              const std::vector<std::string>& graphTokens,
                              const PropertyDialogValues::PropertyList& view,
                              const std::vector<std::string>& viewTokens)
{
    loadTokens(space, spaceTokens, dialog.m_spaceProperties, dialog.m_spaceValues);
    loadTokens(graph, graphTokens, dialog.m_graphProperties, dialog.m_graphValues);
    loadTokens(view, viewTokens, dialog.m_viewProperties, dialog.m_viewValues);
}

std::vector<std::string> SplitPropertyTokens(const std::string& text, char separator, std::size_t count)
{
    std::vector<std::string> tokens;
    tokens.reserve(count);
    std::size_t position = 0;
    // Example with a comma and a count of 4: 1,,"a,b" gives 1, an empty token, "a,b" with its
    // quotes, and a last empty token added by the resize.
    while (tokens.size() < count && position < text.size()) {
        std::size_t end = std::string::npos;
        if (text[position] == '"')
            end = quotedTokenEnd(text, position, separator);
        // Reached for unquoted tokens and also for a quote that is never closed, which is then cut
        // at the next separator like ordinary text.
        if (end == std::string::npos)
            end = std::min(text.find(separator, position), text.size());
        // Enclosing quotes stay in the token; PropertyString2OleVariant removes them for texts,
        // pointers and colour names.
        tokens.push_back(text.substr(position, end - position));
        // Steps over the separator. After the last token this lies beyond the text's end, which
        // ends the loop.
        position = end + 1;
    }
    // Pads with empty tokens, so callers can index up to `count` whatever the text held.
    tokens.resize(count);
    return tokens;
}
