/*
 * Converts between bx property objects, value texts and the VARIANTs that the grids edit. Each
 * property-aware conversion first sorts the property into a family through familyOf, and that
 * family decides the VARIANT type: BSTR for texts and pointers, integer for numbers and colours,
 * R8 for reals, BOOL for booleans. InitOleVariant and Property2OleVariant leave a value alone if
 * it already has that type, while PropertyString2OleVariant overwrites it from the text. In the
 * other direction the Write functions turn a VARIANT back into text, independently of the stream's
 * locale for numbers. Nothing is kept between calls.
 */
#include "app/properties/OleVariantConversions.h"

#include "bx/model/support/ReadValue.h"
#include "bx/model/values/Color.h"
#include "bx/model/values/PropertyTemplate.h"
#include "bx/model/values/String.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>
#include <stdexcept>

namespace oleaut = platform::oleaut;
using platform::oleaut::Variant;

namespace {

// The six families of property classes, tested in this order.
enum class Family { Text, Integer, Real, Boolean, Pointer, Colour, Unsupported };

// Uses dynamic_cast, so classes derived from a listed one join its family, and a null property
// ends up as Unsupported because the cast of a null pointer gives null.
Family familyOf(const bx::Property* property)
{
    if (dynamic_cast<const bx::String*>(property))
        return Family::Text;
    if (dynamic_cast<const bx::PropertyTemplate::Int*>(property))
        return Family::Integer;
    if (dynamic_cast<const bx::PropertyTemplate::Real*>(property))
        return Family::Real;
    if (dynamic_cast<const bx::PropertyTemplate::Bool*>(property))
        return Family::Boolean;
    if (dynamic_cast<const bx::PropertyTemplate::Pointer*>(property))
        return Family::Pointer;
    if (dynamic_cast<const bx::Color*>(property))
        return Family::Colour;
    return Family::Unsupported;
}

[[noreturn]] void throwUnsupported(const char* operation)
{
    throw std::runtime_error(std::string("Error in ") + operation + ": property type is not supported yet");
}

// Both tags count as the same type here, so a grid value tagged VT_I4 is kept although the
// conversions in this file create theirs with fromInt.
bool isIntegerType(const Variant& value)
{
    return value.type() == oleaut::VT_INT || value.type() == oleaut::VT_I4;
}

// Whether the VARIANT already has the family's type (and is therefore kept).
bool hasFamilyType(Family family, const Variant& value)
{
    // Pointers travel as BSTR digits and colours as plain integers, hence the shared cases.
    // Unsupported never matches.
    switch (family) {
    case Family::Text:
    case Family::Pointer: return value.type() == oleaut::VT_BSTR;
    case Family::Integer:
    case Family::Colour: return isIntegerType(value);
    case Family::Real: return value.type() == oleaut::VT_R8;
    case Family::Boolean: return value.type() == oleaut::VT_BOOL;
    case Family::Unsupported: break;
    }
    return false;
}

// Sixteen hexadecimal digits, upper case as the pointer property writes them.
std::string pointerDigits(void* pointer)
{
    std::string text;
    bx::PropertyTemplate::Pointer(pointer).appendText(text);
    return text;
}

std::string lowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Formats in a private stream with the classic locale, because `out` may carry a locale that
// groups digits: 1234567 must not come out as 1,234,567, which would also clash with the comma
// that WriteOleVariantList puts between values.
template <class T> void writeNumber(std::ostream& out, T value)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << value;
    out << text.str();
}

void writeReal(std::ostream& out, double value)
{
    std::string text;
    bx::appendReal(text, value);
    out << text;
}

void writeBstr(std::ostream& out, const oleaut::Bstr& text, bool quote)
{
    // A null BSTR writes nothing, not even the quotes, whereas an empty but non-null one is
    // written as "" when `quote` is set.
    if (text.isNull())
        return;
    const std::string utf8 = WideToUtf8(text.text());
    if (quote)
        out << '"' << utf8 << '"';
    else
        out << utf8;
}

// The text without one pair of enclosing double quotes when it is longer than one character.
std::string_view unquoted(std::string_view text)
{
    // The length test keeps a lone quote character from being taken as both the opening and the
    // closing one. Two quotes alone give an empty text.
    if (text.size() > 1 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

// A colour name as its number; -1 for any other text.
int colourNumber(std::string_view text)
{
    // The position in this table is the colour's number, so the order matters: "Gray" gives 1. The
    // comparison is case-sensitive.
    static constexpr std::string_view names[] = {"Black", "Gray", "White"};
    for (int i = 0; i < 3; ++i)
        if (text == names[i])
            return i;
    return -1;
}

bool isCSpace(char c)
{
    // A fixed set of blanks, so that parsing does not depend on the C locale as std::isspace does.
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z')
        return c - 'A' + 10;
    // 99 is above every base in use, so a `digitValue(c) < base` test also ends the number at a
    // character that is no digit at all.
    return 99;
}

}  // namespace

std::string WideToUtf8(std::u16string_view text)
{
    return bx::toUtf8(text);
}

std::ostream& WriteOleVariant(std::ostream& out, const Variant& value, bool quote)
{
    using namespace platform::oleaut;
    // The tag selects the accessor, so a value is read only as the type it holds. Tags without a
    // case produce a placeholder text instead of an error.
    switch (value.type()) {
    case VT_I2: writeNumber(out, value.i2()); break;
    case VT_I4:
    case VT_INT: writeNumber(out, value.i4()); break;
    case VT_UI2: writeNumber(out, value.ui2()); break;
    case VT_UI4:
    case VT_UINT: writeNumber(out, value.ui4()); break;
    case VT_I8: writeNumber(out, value.i8()); break;
    case VT_UI8: writeNumber(out, value.ui8()); break;
    case VT_R4: writeNumber(out, value.r4()); break;
    case VT_R8:
    // A date is written as its underlying real number, not as a calendar text.
    case VT_DATE: writeReal(out, value.r8()); break;
    case VT_BOOL: writeNumber(out, value.boolValue()); break;
    // The one-byte types are written as a character, not as a number: 65 comes out as A.
    case VT_I1: out << static_cast<char>(value.i1()); break;
    case VT_UI1: out << static_cast<char>(value.ui1()); break;
    case VT_BSTR: writeBstr(out, value.bstr(), quote); break;
    case VT_DISPATCH:
    case VT_UNKNOWN:
    case VT_ARRAY:
    case VT_BYREF: out << pointerDigits(value.pointer()); break;
    default: out << "<unsupported type>"; break;
    }
    return out;
}

std::ostream& WriteOleVariantList(std::ostream& out, const std::vector<Variant>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out << ',';
        WriteOleVariant(out, values[i], true);
    }
    return out;
}

std::ostream& WritePropertyOleVariant(std::ostream& out, const bx::Property* property, const Variant& value, bool quote)
{
    // The type is tested before i4() is read. A number outside Black to White has no name and
    // falls through to the plain number below.
    if (familyOf(property) == Family::Colour && isIntegerType(value) && value.i4() >= bx::Color::Black &&
        value.i4() <= bx::Color::White)
        return out << bx::Color(value.i4()).toText();
    return WriteOleVariant(out, value, quote);
}

Variant& InitOleVariant(Variant& value, const bx::Property* property)
{
    const Family family = familyOf(property);
    if (family == Family::Unsupported)
        throwUnsupported("InitOleVariant");
    // Keeps what the value already holds; only a value of another type is replaced by the family's
    // neutral default.
    if (hasFamilyType(family, value))
        return value;
    switch (family) {
    case Family::Text: value = Variant::fromText(u""); break;
    case Family::Integer:
    case Family::Colour: value = Variant::fromInt(0); break;
    case Family::Real: value = Variant::fromR8(0.0); break;
    case Family::Boolean: value = Variant::fromBool(false); break;
    // Sixteen zeros, the same width as the digits that pointerDigits produces for a real pointer.
    case Family::Pointer: value = Variant::fromText(u"0000000000000000"); break;
    case Family::Unsupported: break;
    }
    return value;
}

Variant& Property2OleVariant(const bx::Property* property, Variant& value)
{
    const Family family = familyOf(property);
    if (family == Family::Unsupported)
        throwUnsupported("Property2OleVariant");
    // A value that already has the right type is not refreshed from the property. Callers that
    // want the property's current value must pass a fresh VARIANT, as the loaders in
    // PropertyDialogValues.cpp do.
    if (hasFamilyType(family, value))
        return value;
    // The static_casts below rely on familyOf having proved the class by dynamic_cast; a new
    // family needs its test there first.
    switch (family) {
    case Family::Text: value = Variant::fromText(static_cast<const bx::String*>(property)->value()); break;
    case Family::Integer:
        value = Variant::fromInt(static_cast<const bx::PropertyTemplate::Int*>(property)->value());
        break;
    case Family::Real:
        value = Variant::fromR8(static_cast<const bx::PropertyTemplate::Real*>(property)->value());
        break;
    case Family::Boolean:
        value = Variant::fromBool(static_cast<const bx::PropertyTemplate::Bool*>(property)->value());
        break;
    case Family::Pointer: {
        const std::string digits =
            lowerCase(pointerDigits(static_cast<const bx::PropertyTemplate::Pointer*>(property)->value()));
        // The digits are plain ASCII, so widening them char by char gives correct UTF-16.
        value = Variant::fromText(std::u16string(digits.begin(), digits.end()));
        break;
    }
    case Family::Colour: value = Variant::fromInt(static_cast<const bx::Color*>(property)->value()); break;
    case Family::Unsupported: break;
    }
    return value;
}

Variant& PropertyString2OleVariant(const bx::Property* property, const std::string& text, Variant& value)
{
    switch (familyOf(property)) {
    case Family::Text:
    case Family::Pointer: value = Variant::fromText(bx::fromUtf8(unquoted(text))); break;
    case Family::Integer: value = Variant::fromInt(ParseLeadingCInteger(text)); break;
    case Family::Real: value = Variant::fromR8(ParseLeadingReal(text)); break;
    case Family::Boolean:
        // Only the low 16 bits decide, as in a 16-bit boolean: "-1" gives 0xFFFF and so true,
        // while "65536" leaves 0 and so false.
        value = Variant::fromBool(static_cast<std::int16_t>(ParseLeadingCInteger(text) & 0xFFFF) != 0);
        break;
    case Family::Colour: {
        // A name wins, with or without quotes; other text is read as a number, so Gray and 1 both
        // give 1.
        const int named = colourNumber(unquoted(text));
        value = Variant::fromInt(named >= 0 ? named : ParseLeadingCInteger(text));
        break;
    }
    case Family::Unsupported: throwUnsupported("PropertyString2OleVariant");
    }
    return value;
}

int ParseLeadingCInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '0') {
        base = 8;
        // The prefix counts only if a hexadecimal digit follows. "0x1F" skips two characters and
        // reads 1F as 31, but "0xg" stays octal, reads the 0 and stops at the x. Likewise "017"
        // gives 15 and "08" gives 0.
        if (i + 2 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X') && digitValue(text[i + 2]) < 16) {
            base = 16;
            i += 2;
        }
    }
    // Magnitudes beyond 2^31 clamp, so the accumulation stops growing there.
    constexpr long long limit = 1LL << 31;
    long long magnitude = 0;
    // Since the magnitude never exceeds 2^31, the next step is at most 2^31 * 16 + 15, which fits
    // easily in a long long however many digits follow.
    for (; i < text.size() && digitValue(text[i]) < base; ++i)
        magnitude = std::min(limit, magnitude * base + digitValue(text[i]));
    // The negative side may use the full 2^31, which is exactly the lowest int. The positive side
    // has to stop one lower, so "2147483648" gives 2147483647.
    if (negative)
        return static_cast<int>(-magnitude);
    return static_cast<int>(std::min<long long>(magnitude, std::numeric_limits<int>::max()));
}

double ParseLeadingReal(std::string_view text)
{
    // Preset because the outcome of the parse is not checked: 0.0 is what the caller gets if
    // nothing is stored.
    double value = 0.0;
    bx::parseValue<double>(text, value);
    return value;
}
