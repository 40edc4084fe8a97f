// The pattern shared by the named property classes: own clone, className, staticPrototype and an
// assign that takes values only from the class itself (and its subclasses).
#pragma once

#include "bx/model/values/Property.h"

#include <memory>
#include <string>

namespace bx {

// Derived supplies `static constexpr const char* classNameText` and a default constructor that
// sets its default value.
template <class Derived, class Base, bool System = false> class NamedProperty : public Base {
public:
    using Base::Base;

    std::unique_ptr<Property> clone() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }

    Property& assign(const Property& other) override
    {
        if (const auto* same = dynamic_cast<const Derived*>(&other))
            this->setValue(same->value());
        return *this;
    }

    const std::string& className() const override
    {
        static const std::string name = Derived::classNameText;
        return name;
    }

    bool isSystem() const override { return System; }

    // The class's prototype with its default value; never changed.
    static const Derived& staticPrototype()
    {
        static const Derived prototype;
        return prototype;
    }
};

}  // namespace bx
