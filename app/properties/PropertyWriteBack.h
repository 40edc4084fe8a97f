// Writes the values of a property dialog into an element's value sets. Each value is written on
// its own as one token and read by a copy of its target, so a text holding the list separator
// survives; a level is written only when every one of its values was read.
#pragma once

#include "app/properties/PropertyDialogValues.h"

#include <string>

namespace bx {
class ActualProperties;
}

// Writes one level's values into `target`; the error text (empty on success). On an error the target
// is unchanged.
std::string WritePropertyValues(const PropertyDialogValues::ValueList& values, bx::ActualProperties* target);

// The three levels of the dialog into the three value sets (null: that level holds nothing). All
// levels are checked before any is written; the error text, empty on success.
std::string WriteDialogValues(const PropertyDialogValues& dialog, bx::ActualProperties* space,
                              bx::ActualProperties* graph, bx::ActualProperties* view);
