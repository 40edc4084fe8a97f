// A VARIANT: a value tagged with its Automation type code. Each type code has one value form; the
// accessors check the tag and raise std::logic_error when asked for a form the value does not have.
#pragma once

#include "platform/oleaut/Bstr.h"
#include "platform/oleaut/VarType.h"

#include <cstdint>
#include <string>

namespace platform::oleaut {

class Variant {
public:
    // VT_EMPTY.
    Variant() = default;

    static Variant null();
    static Variant fromI1(std::int8_t value);
    static Variant fromUI1(std::uint8_t value);
    static Variant fromI2(std::int16_t value);
    static Variant fromUI2(std::uint16_t value);
    static Variant fromI4(std::int32_t value);
    static Variant fromUI4(std::uint32_t value);
    static Variant fromInt(int value);
    static Variant fromUInt(unsigned value);
    static Variant fromI8(std::int64_t value);
    static Variant fromUI8(std::uint64_t value);
    static Variant fromR4(float value);
    static Variant fromR8(double value);
    static Variant fromDate(double value);
    static Variant fromBool(bool value);
    static Variant fromBstr(Bstr value);
    static Variant fromText(std::u16string text) { return fromBstr(Bstr(std::move(text))); }
    // VT_DISPATCH, VT_UNKNOWN, VT_ARRAY or VT_BYREF holding a pointer that is never dereferenced.
    static Variant fromPointer(VarType type, void* value);
    // A value of a type that carries no readable payload here (VT_CY, VT_ERROR, VT_DECIMAL,
    // combinations with VT_ARRAY or VT_BYREF): only its tag is kept.
    static Variant ofType(VarType type);

    VarType type() const { return m_type; }
    bool isEmpty() const { return m_type == VT_EMPTY; }

    std::int8_t i1() const;
    std::uint8_t ui1() const;
    std::int16_t i2() const;
    std::uint16_t ui2() const;
    // VT_I4 or VT_INT.
    std::int32_t i4() const;
    // VT_UI4 or VT_UINT.
    std::uint32_t ui4() const;
    std::int64_t i8() const;
    std::uint64_t ui8() const;
    float r4() const;
    // VT_R8 or VT_DATE.
    double r8() const;
    // The 16-bit boolean: VARIANT_TRUE or VARIANT_FALSE (any other bit pattern as stored).
    VariantBool boolValue() const;
    const Bstr& bstr() const;
    void* pointer() const;

    friend bool operator==(const Variant& a, const Variant& b);

private:
    union Scalar {
        std::int64_t i8;
        std::uint64_t ui8;
        double r8;
        float r4;
        std::int32_t i4;
        std::uint32_t ui4;
        std::int16_t i2;
        std::uint16_t ui2;
        std::int8_t i1;
        std::uint8_t ui1;
        void* pointer;
    };

    Variant(VarType type, Scalar scalar) : m_type(type), m_scalar(scalar) {}
    void require(bool matches, const char* form) const;

    VarType m_type = VT_EMPTY;
    Scalar m_scalar{0};
    Bstr m_bstr;
};

// The type code as text, e.g. "VT_I4" or "VT_ARRAY|VT_I4"; for messages and test output.
std::string typeName(VarType type);

}  // namespace platform::oleaut
