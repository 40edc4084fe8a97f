// Texts from files and values inside error messages.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bx {

// The most characters of a file's or a value's text that a message quotes.
inline constexpr std::size_t maxQuotedCharacters = 200;

// `text` as a message quotes it: whole when it has at most maxQuotedCharacters characters (UTF-8
// code points; a stray byte counts as one), else its first maxQuotedCharacters and "…".
std::string boundedText(std::string_view text);

}  // namespace bx
