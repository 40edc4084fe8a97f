// Fields of the space files' records: numeric tokens with their field's error text, XML
// attributes read as strtol reads them, and walks over element children.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

class TiXmlElement;
class TiXmlNode;

namespace bx {

// A token up to `separator`, parsed as an unsigned 64-bit decimal number (whole token);
// std::runtime_error `message` when it is not one.
std::uint64_t readUnsignedField(std::istream& in, char separator, const char* message);
// The same for the rest of the line (a count at the end of a line).
std::uint64_t readUnsignedLine(std::istream& in, const char* message);
// A token parsed as a signed 32-bit decimal number.
int readIntField(std::istream& in, char separator, const char* message);

// The attribute as C's strtol reads it in base 10 (leading blanks and sign, digits up to the
// first other character, 0 without digits or without the attribute), limited to 64 bits.
long long xmlNumberAttribute(const TiXmlElement& element, const char* name);

// The first child of `parent` that is an element, and the next element after `element`;
// comments and text are passed over.
const TiXmlElement* firstChildElement(const TiXmlNode& parent);
const TiXmlElement* nextElement(const TiXmlElement& element);

// A record's text for error messages: "<what> <id>".
std::string describe(const char* what, std::uint64_t id);

// Why the text form cannot hold a value written as `text`, or null when it can.
const char* textFormProblem(std::string_view text, char separator);
// Why the XML form cannot hold a value written as `text`, or null when it can.
const char* xmlFormProblem(std::string_view text);

}  // namespace bx
