// Fields of the space files' records: numeric tokens with their field's error text, record
// descriptions for messages, and what each file form can hold.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace bx {

// A token up to `separator`, parsed as an unsigned 64-bit decimal number (whole token);
// std::runtime_error `message` when it is not one.
std::uint64_t readUnsignedField(std::istream& in, char separator, const char* message);
// The same for the rest of the line (a count at the end of a line).
std::uint64_t readUnsignedLine(std::istream& in, const char* message);
// A token parsed as a signed 32-bit decimal number.
int readIntField(std::istream& in, char separator, const char* message);

// The errors of an XML list of members that ends before its count.
inline constexpr const char* errorReadingVertices = "Error reading vertices";
inline constexpr const char* errorReadingEdges = "Error reading edges";

// A record's text for error messages: "<what> <id>".
std::string describe(const char* what, std::uint64_t id);

// Why the text form cannot hold a value written as `text`, or null when it can.
const char* textFormProblem(std::string_view text, char separator);
// Why the XML form cannot hold a value written as `text`, or null when it can.
const char* xmlFormProblem(std::string_view text);

}  // namespace bx
