// The report of text readers when a fixed token is not where it is expected.
#pragma once

#include <iosfwd>
#include <string_view>

namespace bx {

// Raises std::runtime_error "Failed to read \"<what>\" from input stream".
[[noreturn]] void throwReadError(const char* what);

// Reads a raw token up to `separator`; unless it is exactly `expected`, throwReadError(expected).
void expectToken(std::istream& in, char separator, const char* expected);
// Reads the rest of the line (bx::readLine); unless it is exactly `expected`, throwReadError(expected).
void expectLine(std::istream& in, const char* expected = "#");

}  // namespace bx
