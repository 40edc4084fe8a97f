// Token reading and the locale-free number parsers shared by every text reader.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

namespace bx {

// Reads one token up to `separator` (consumed, not stored) or the end of the stream, of any
// length, into `out` (whose capacity is reused), and removes one pair of enclosing double quotes.
// Returns false when the stream had nothing left to give (out is then empty).
bool readToken(std::istream& in, char separator, std::string& out);
// As readToken, but keeps the token exactly as it stands (keywords, counts, "#", class names).
bool readRawToken(std::istream& in, char separator, std::string& out);
// Reads the rest of the line up to '\n' (consumed); a '\r' in front of it is dropped.
bool readLine(std::istream& in, std::string& out);

// The token without one pair of enclosing double quotes; a lone '"' gives the empty text.
std::string_view stripEnclosingQuotes(std::string_view token);

// Whole-token number parsers. T is one of bool, char, int, unsigned int, long long,
// unsigned long long, double, void*. parseValue stores in `result` what the C library's parser
// would return (0 without digits, the leading number when characters are left over, the nearest
// limit after a range error) for int, unsigned int, long long, unsigned long long and double; for
// bool, char and void* `result` changes only on success. It returns whether the token is valid.
template <class T> bool parseValue(std::string_view token, T& result);

// The leading decimal integer of a text as the C library reads it (0 when there is none, the
// nearest limit when out of range); never an error.
int leadingInt(std::string_view text);

// The parsed value; on failure std::runtime_error "Failed to read a value of type '<type>'".
template <class T> T readValue(std::string_view token);

// Reads a raw token up to `separator` and parses it with readValue<T>.
template <class T> T readValue(std::istream& in, char separator);

// The type name that the failure message of readValue<T> quotes ("int", "void*", ...).
template <class T> const char* readValueTypeName();

// Raises std::runtime_error "Failed to read a value of type '<typeName>'".
[[noreturn]] void throwValueError(std::string_view typeName);

#define BX_DECLARE_READ_VALUE(T)                          \
    template <> bool parseValue<T>(std::string_view, T&); \
    template <> T readValue<T>(std::string_view);         \
    template <> T readValue<T>(std::istream&, char);      \
    template <> const char* readValueTypeName<T>();
BX_DECLARE_READ_VALUE(bool)
BX_DECLARE_READ_VALUE(char)
BX_DECLARE_READ_VALUE(int)
BX_DECLARE_READ_VALUE(unsigned int)
BX_DECLARE_READ_VALUE(long long)
BX_DECLARE_READ_VALUE(unsigned long long)
BX_DECLARE_READ_VALUE(double)
BX_DECLARE_READ_VALUE(void*)
#undef BX_DECLARE_READ_VALUE

// Shortest text that reads back to the same double, laid out as "%g" lays it out (fixed notation
// unless the exponent is below -4 or at least max(6, digit count)); appended to `out`.
void appendReal(std::string& out, double value);

}  // namespace bx
