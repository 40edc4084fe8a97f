// Conversions between property values, value texts and the VARIANT values of the property grids.
#pragma once

#include "platform/oleaut/Variant.h"

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace bx {
class Property;
}

// The UTF-8 form of a UTF-16 text; a lone surrogate raises utfcpp's "Invalid UTF-16" error.
std::string WideToUtf8(std::u16string_view text);

// Writes the VARIANT as text; a BSTR goes between double quotes when `quote` is set.
std::ostream& WriteOleVariant(std::ostream& out, const platform::oleaut::Variant& value, bool quote);
// Every VARIANT quoted, joined by ',' whatever the list separator is.
std::ostream& WriteOleVariantList(std::ostream& out, const std::vector<platform::oleaut::Variant>& values);
// As WriteOleVariant, except that a colour number (0, 1, 2) of a bx::Color property is written as
// its name, the only text that bx::Color reads back.
std::ostream& WritePropertyOleVariant(std::ostream& out, const bx::Property* property,
                                      const platform::oleaut::Variant& value, bool quote);

// Gives `value` the VARIANT type of the property's family, keeping a value already of that type.
platform::oleaut::Variant& InitOleVariant(platform::oleaut::Variant& value, const bx::Property* property);
// The property's value as a VARIANT (kept unchanged when it already has the family's type).
platform::oleaut::Variant& Property2OleVariant(const bx::Property* property, platform::oleaut::Variant& value);
// A value text as a VARIANT of the family of the property's class.
platform::oleaut::Variant& PropertyString2OleVariant(const bx::Property* property, const std::string& text,
                                                     platform::oleaut::Variant& value);

// The number that C's "%i" reads from the start of the text (blanks, sign, then decimal, octal
// after a leading 0 or hexadecimal after 0x); 0 without a number; clamped to the int range.
int ParseLeadingCInteger(std::string_view text);
// The double that C's strtod reads from the start of the text in the C locale; 0.0 without one.
double ParseLeadingReal(std::string_view text);
