// Properties holding one plain value: the Primitive template, its eight instances and the four
// general classes Bool, Int, Real and Pointer.
#pragma once

#include "bx/model/values/Property.h"

#include <memory>
#include <string>
#include <string_view>

namespace bx::PropertyTemplate {

// Shared implementation of every Primitive instance: value storage, assign, text form and names.
template <class T> class PrimitiveValue : public Property {
public:
    using ValueType = T;

    // T{} makes the default false, zero or null.
    explicit PrimitiveValue(T value = T{}) : value_(value) {}

    T value() const { return value_; }
    // Counts as a change on each call, even when the new value equals the old one.
    void setValue(T value)
    {
        value_ = value;
        noteChange();
    }

    // Accepts every object of the Primitive<T> family.
    Property& assign(const Property& other) override;
    void write(std::ostream& out) const override;
    // Reads the token and leaves the rest to the virtual parseToken, so a subclass that overrides
    // parseToken changes both.
    void read(std::istream& in, char separator) override;
    void parseToken(std::string_view token) override;
    // Gives the same characters as write, without needing a stream.
    void appendText(std::string& out) const override;
    const std::string& valueTypeName() const override;
    const std::string& typeName() const override;

private:
    // Private, so subclasses must go through setValue, which keeps the change count right.
    T value_;
};

// Keeps including files from instantiating the members themselves; PropertyTemplate.cpp holds the
// matching definitions.
extern template class PrimitiveValue<bool>;
extern template class PrimitiveValue<int>;
extern template class PrimitiveValue<double>;
extern template class PrimitiveValue<void*>;
extern template class PrimitiveValue<long long>;
extern template class PrimitiveValue<unsigned long long>;
extern template class PrimitiveValue<char>;
extern template class PrimitiveValue<unsigned int>;

// The general instances (bool, int, double, void*) are abstract bases of Bool, Int, Real and Pointer.
template <class T> class Primitive : public PrimitiveValue<T> {
public:
    // clone stays pure here, which is why this general form serves only as a base.
    explicit Primitive(T value = T{}) : PrimitiveValue<T>(value) {}
};

// The four concrete instances: "Primitive(" + valueTypeName + ")".
template <> class Primitive<long long> : public PrimitiveValue<long long> {
public:
    // A specialization takes nothing over from the general template, so the constructor is
    // declared again.
    explicit Primitive(long long value = 0) : PrimitiveValue(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    // The name table in FormalProperties.cpp clones this object.
    static const Primitive& staticPrototype();
};

template <> class Primitive<unsigned long long> : public PrimitiveValue<unsigned long long> {
public:
    explicit Primitive(unsigned long long value = 0) : PrimitiveValue(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    static const Primitive& staticPrototype();
};

// Has no staticPrototype: addByClassName reaches it by the prefix "Primitive(char" and constructs
// it directly.
template <> class Primitive<char> : public PrimitiveValue<char> {
public:
    // The default is the number 0, not the digit '0'.
    explicit Primitive(char value = 0) : PrimitiveValue(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
};

// Also without staticPrototype and found by its prefix.
template <> class Primitive<unsigned int> : public PrimitiveValue<unsigned int> {
public:
    explicit Primitive(unsigned int value = 0) : PrimitiveValue(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
};

// Named "Bool", not "Primitive(bool)" as the concrete instances are. Selected and Visited build on
// it.
class Bool : public Primitive<bool> {
public:
    explicit Bool(bool value = false) : Primitive(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    static const Bool& staticPrototype();
};

// Base of X, Y, Z, Weight and others. An Int accepts values from all of them, but an X accepts
// them only from an X or its subclasses.
class Int : public Primitive<int> {
public:
    explicit Int(int value = 0) : Primitive(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    static const Int& staticPrototype();
};

class Real : public Primitive<double> {
public:
    explicit Real(double value = 0.0) : Primitive(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    // For a class derived through NamedProperty, such as _R1, the template's own staticPrototype
    // hides this one.
    static const Real& staticPrototype();
};

// An opaque 64-bit value; never dereferenced.
class Pointer : public Primitive<void*> {
public:
    // Only the address is held, so the property neither owns nor frees what it points to.
    explicit Pointer(void* value = nullptr) : Primitive(value) {}
    std::unique_ptr<Property> clone() const override;
    const std::string& className() const override;
    static const Pointer& staticPrototype();
};

}  // namespace bx::PropertyTemplate
