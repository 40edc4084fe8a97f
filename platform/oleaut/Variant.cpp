/*
 * Builds tagged values, hands their payload back through accessors that first check the tag,
 * compares two values and turns type codes into text. A factory pairs a type code with the one
 * union member it writes, and the accessor for that code must read the same member back; strings
 * sit beside the union in m_bstr. A wrong accessor or a wrong code for a pointer ends in
 * std::logic_error, whose message comes from typeName.
 */
#include "platform/oleaut/Variant.h"

#include <stdexcept>
#include <utility>

namespace platform::oleaut {
namespace {

// The match is exact, not a flag test: VT_ARRAY alone counts as a pointer, while VT_ARRAY|VT_I4
// does not and so carries only its tag.
bool isPointerType(VarType type)
{
    return type == VT_DISPATCH || type == VT_UNKNOWN || type == VT_ARRAY || type == VT_BYREF;
}

// Expects a code without the VT_ARRAY and VT_BYREF flags. A code with no name here, such as 15,
// gives null, which typeName turns into a number.
const char* baseTypeName(VarType type)
{
    switch (type) {
    case VT_EMPTY: return "VT_EMPTY";
    case VT_NULL: return "VT_NULL";
    case VT_I2: return "VT_I2";
    case VT_I4: return "VT_I4";
    case VT_R4: return "VT_R4";
    case VT_R8: return "VT_R8";
    case VT_CY: return "VT_CY";
    case VT_DATE: return "VT_DATE";
    case VT_BSTR: return "VT_BSTR";
    case VT_DISPATCH: return "VT_DISPATCH";
    case VT_ERROR: return "VT_ERROR";
    case VT_BOOL: return "VT_BOOL";
    case VT_VARIANT: return "VT_VARIANT";
    case VT_UNKNOWN: return "VT_UNKNOWN";
    case VT_DECIMAL: return "VT_DECIMAL";
    case VT_I1: return "VT_I1";
    case VT_UI1: return "VT_UI1";
    case VT_UI2: return "VT_UI2";
    case VT_UI4: return "VT_UI4";
    case VT_I8: return "VT_I8";
    case VT_UI8: return "VT_UI8";
    case VT_INT: return "VT_INT";
    case VT_UINT: return "VT_UINT";
    default: return nullptr;
    }
}

}  // namespace

// Scalar{0} initialises the first union member, the 64-bit i8, so the bytes beyond a narrower
// value start as zero. The code and member given here must agree with the accessor that accepts
// the code: VT_INT goes with i4, VT_UINT with ui4 and VT_DATE with r8.
#define BX_VARIANT_FACTORY(Name, Type, code, member) \
    Variant Variant::Name(Type value)                \
    {                                                \
        Scalar scalar{0};                            \
        scalar.member = value;                       \
        return Variant(code, scalar);                \
    }
BX_VARIANT_FACTORY(fromI1, std::int8_t, VT_I1, i1)
BX_VARIANT_FACTORY(fromUI1, std::uint8_t, VT_UI1, ui1)
BX_VARIANT_FACTORY(fromI2, std::int16_t, VT_I2, i2)
BX_VARIANT_FACTORY(fromUI2, std::uint16_t, VT_UI2, ui2)
BX_VARIANT_FACTORY(fromI4, std::int32_t, VT_I4, i4)
BX_VARIANT_FACTORY(fromUI4, std::uint32_t, VT_UI4, ui4)
BX_VARIANT_FACTORY(fromInt, int, VT_INT, i4)
BX_VARIANT_FACTORY(fromUInt, unsigned, VT_UINT, ui4)
BX_VARIANT_FACTORY(fromI8, std::int64_t, VT_I8, i8)
BX_VARIANT_FACTORY(fromUI8, std::uint64_t, VT_UI8, ui8)
BX_VARIANT_FACTORY(fromR4, float, VT_R4, r4)
BX_VARIANT_FACTORY(fromR8, double, VT_R8, r8)
BX_VARIANT_FACTORY(fromDate, double, VT_DATE, r8)
#undef BX_VARIANT_FACTORY

Variant Variant::null()
{
    return ofType(VT_NULL);
}

// The boolean shares the i2 member, so true is stored as -1 (0xFFFF) rather than 1.
Variant Variant::fromBool(bool value)
{
    Scalar scalar{0};
    scalar.i2 = value ? VARIANT_TRUE : VARIANT_FALSE;
    return Variant(VT_BOOL, scalar);
}

Variant Variant::fromBstr(Bstr value)
{
    // The private constructor takes only a tag and a scalar, so the string is moved in afterwards;
    // the scalar stays zero and is not used for VT_BSTR.
    Variant variant(VT_BSTR, Scalar{0});
    variant.m_bstr = std::move(value);
    return variant;
}

// Stores the bare address and takes no ownership: the caller keeps the pointed-to object alive.
// Codes refused by isPointerType throw before anything is built.
Variant Variant::fromPointer(VarType type, void* value)
{
    if (!isPointerType(type))
        throw std::logic_error("Variant: " + typeName(type) + " does not hold a pointer");
    Scalar scalar{0};
    scalar.pointer = value;
    return Variant(type, scalar);
}

// Accepts any code without a check. For a code that does have an accessor the value is the zeroed
// scalar or a default Bstr.
Variant Variant::ofType(VarType type)
{
    return Variant(type, Scalar{0});
}

// Accessors call this before touching the union, so a member other than the one written is not
// read by mistake. The error is a std::logic_error, which handlers for std::runtime_error do not
// catch.
void Variant::require(bool matches, const char* form) const
{
    if (!matches)
        throw std::logic_error(std::string("Variant: a ") + typeName(m_type) + " has no " + form + " value");
}

std::int8_t Variant::i1() const
{
    require(m_type == VT_I1, "VT_I1");
    return m_scalar.i1;
}
std::uint8_t Variant::ui1() const
{
    require(m_type == VT_UI1, "VT_UI1");
    return m_scalar.ui1;
}
std::int16_t Variant::i2() const
{
    require(m_type == VT_I2, "VT_I2");
    return m_scalar.i2;
}
std::uint16_t Variant::ui2() const
{
    require(m_type == VT_UI2, "VT_UI2");
    return m_scalar.ui2;
}
std::int32_t Variant::i4() const
{
    // Both codes are written through the same 32-bit member, so one accessor serves them; type()
    // still tells them apart.
    require(m_type == VT_I4 || m_type == VT_INT, "VT_I4");
    return m_scalar.i4;
}
std::uint32_t Variant::ui4() const
{
    require(m_type == VT_UI4 || m_type == VT_UINT, "VT_UI4");
    return m_scalar.ui4;
}
std::int64_t Variant::i8() const
{
    require(m_type == VT_I8, "VT_I8");
    return m_scalar.i8;
}
std::uint64_t Variant::ui8() const
{
    require(m_type == VT_UI8, "VT_UI8");
    return m_scalar.ui8;
}
float Variant::r4() const
{
    require(m_type == VT_R4, "VT_R4");
    return m_scalar.r4;
}
double Variant::r8() const
{
    require(m_type == VT_R8 || m_type == VT_DATE, "VT_R8");
    return m_scalar.r8;
}
VariantBool Variant::boolValue() const
{
    require(m_type == VT_BOOL, "VT_BOOL");
    return m_scalar.i2;
}
const Bstr& Variant::bstr() const
{
    require(m_type == VT_BSTR, "VT_BSTR");
    return m_bstr;
}
void* Variant::pointer() const
{
    require(isPointerType(m_type), "pointer");
    return m_scalar.pointer;
}

// Tags must be identical before payloads are compared, with no numeric conversion: fromI4(5) and
// fromInt(5) are unequal although i4() returns 5 for both.
bool operator==(const Variant& a, const Variant& b)
{
    if (a.m_type != b.m_type)
        return false;
    switch (a.m_type) {
    case VT_I1: return a.m_scalar.i1 == b.m_scalar.i1;
    case VT_UI1: return a.m_scalar.ui1 == b.m_scalar.ui1;
    case VT_I2:
    case VT_BOOL: return a.m_scalar.i2 == b.m_scalar.i2;
    case VT_UI2: return a.m_scalar.ui2 == b.m_scalar.ui2;
    case VT_I4:
    case VT_INT: return a.m_scalar.i4 == b.m_scalar.i4;
    case VT_UI4:
    case VT_UINT: return a.m_scalar.ui4 == b.m_scalar.ui4;
    case VT_I8: return a.m_scalar.i8 == b.m_scalar.i8;
    case VT_UI8: return a.m_scalar.ui8 == b.m_scalar.ui8;
    // Floating-point rules apply, so a NaN is unequal even to itself.
    case VT_R4: return a.m_scalar.r4 == b.m_scalar.r4;
    case VT_R8:
    case VT_DATE: return a.m_scalar.r8 == b.m_scalar.r8;
    case VT_BSTR: return a.m_bstr == b.m_bstr;
    // Pointers compare by address. Codes without a payload, such as VT_EMPTY, VT_CY or
    // VT_ARRAY|VT_I4, are equal as soon as their tags are.
    default: return !isPointerType(a.m_type) || a.m_scalar.pointer == b.m_scalar.pointer;
    }
}

// Flags come first, VT_BYREF before VT_ARRAY, then the base type: 0x6003 becomes
// "VT_BYREF|VT_ARRAY|VT_I4".
std::string typeName(VarType type)
{
    std::string name;
    for (const auto& [flag, text] : {std::pair{VT_BYREF, "VT_BYREF"}, std::pair{VT_ARRAY, "VT_ARRAY"}})
        if (type & flag)
            name += name.empty() ? text : std::string("|") + text;
    const VarType base = type & ~(VT_ARRAY | VT_BYREF);
    // A bare 0 has no flag text yet, so it passes this test and is named "VT_EMPTY" below.
    if (!name.empty() && base == VT_EMPTY)
        return name;  // VT_ARRAY or VT_BYREF alone
    if (!name.empty())
        name += '|';
    // An unnamed base is written as its decimal number, so 15 gives "VT_15".
    const char* text = baseTypeName(base);
    return name + (text ? std::string(text) : "VT_" + std::to_string(base));
}

}  // namespace platform::oleaut
