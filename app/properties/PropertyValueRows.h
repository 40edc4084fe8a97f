// Grid rows for the values of schema entries, as the wizard and the property dialogs show them.
#pragma once

#include "platform/framework/PropertyGridRow.h"

#include <memory>

namespace bx {
class Property;
}

// A row named as the registry names the property, holding the value; a colour value is chosen
// among the names Black, Gray and White.
std::unique_ptr<platform::PropertyGridRow> MakePropertyValueRow(const bx::Property* property,
                                                                platform::oleaut::Variant value,
                                                                const QString& description);
