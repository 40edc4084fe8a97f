// Test helpers for schema lists and values: the registry's prototypes by class name, a text VARIANT.
#pragma once

#include "app/properties/CPropertyRegistry.h"
#include "platform/oleaut/Variant.h"

#include <initializer_list>
#include <vector>

inline std::vector<bx::Property*> prototypes(std::initializer_list<const char*> names)
{
    std::vector<bx::Property*> list;
    for (const char* name : names)
        list.push_back(CPropertyRegistry::GetInstance()->GetPrototype(name));
    return list;
}

inline platform::oleaut::Variant text(const char16_t* value)
{
    return platform::oleaut::Variant::fromText(value);
}
