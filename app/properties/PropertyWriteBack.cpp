/*
 * Carries dialog values into property sets in two phases, so that an error cannot leave a set half
 * written. prepare() turns each value into a text token and parses it into a clone of the target's
 * entry; write() then assigns the clones to the entries. An error travels back as text, and an
 * empty string means success.
 */
#include "app/properties/PropertyWriteBack.h"

#include "app/properties/CPropertyRegistry.h"
#include "app/properties/OleVariantConversions.h"
#include "bx/model/values/ActualProperties.h"

#include <exception>
#include <memory>
#include <sstream>

namespace {

using Copies = std::vector<std::unique_ptr<bx::Property>>;

// The values read into copies of the target's entries; the error text, empty on success.
std::string prepare(const PropertyDialogValues::ValueList& values, const bx::ActualProperties* target,
                    const char* level, Copies& copies)
{
    // A null target counts as zero properties, so it is accepted only together with an empty value
    // list.
    const std::uint64_t count = target ? target->count() : 0;
    if (values.size() != count)
        return std::string("Failed to write the ") + level + " values: " + std::to_string(values.size()) +
               " values for " + std::to_string(count) + " properties";
    for (std::uint64_t i = 0; i < count; ++i) {
        const bx::Property* property = target->getProperty(i);
        // Declared outside the try block so that the error text can quote the token as far as it
        // was written.
        std::ostringstream token;
        try {
            WritePropertyOleVariant(token, property, values[i], true);
            copies.push_back(property->clone());
            // The clone does the parsing, so a text it rejects with an exception never touches the
            // target.
            copies.back()->parseToken(token.str());
        } catch (const std::exception& error) {
            return std::string("Failed to write the ") + level + " value " + std::to_string(i + 1) + " (" +
                   CPropertyRegistry::GetInstance()->GetPropertyName(property) + ") \"" + token.str() +
                   "\": " + error.what();
        }
    }
    return {};
}

void write(const Copies& copies, bx::ActualProperties* target)
{
    // After a successful prepare() there is exactly one copy for each entry, in the target's
    // order, so one index serves both.
    for (std::size_t i = 0; i < copies.size(); ++i)
        target->getProperty(i)->assign(*copies[i]);
}

}  // namespace

std::string WritePropertyValues(const PropertyDialogValues::ValueList& values, bx::ActualProperties* target)
{
    Copies copies;
    std::string error = prepare(values, target, "property", copies);
    if (error.empty() && target)
        write(copies, target);
    return error;
}

std::string WriteDialogValues(const PropertyDialogValues& dialog, bx::ActualProperties* space,
                              bx::ActualProperties* graph, bx::ActualProperties* view)
{
    // Each level keeps its own copies until all three are prepared; an error in the view level
    // therefore also leaves space and graph unwritten.
    Copies spaceCopies, graphCopies, viewCopies;
    std::string error = prepare(dialog.m_spaceValues, space, "space-level", spaceCopies);
    if (error.empty())
        error = prepare(dialog.m_graphValues, graph, "graph-level", graphCopies);
    if (error.empty())
        error = prepare(dialog.m_viewValues, view, "view-level", viewCopies);
    if (!error.empty())
        return error;
    if (space)
        write(spaceCopies, space);
    if (graph)
        write(graphCopies, graph);
    if (view)
        write(viewCopies, view);
    return {};
}
