/*
 * Checks fixed markers in a text stream: each check consumes one token or line, compares it
 * exactly and throws on a difference. At the end of the stream the text is empty, so a non-empty
 * marker fails too.
 */
#include "bx/model/support/ReadError.h"

#include "bx/model/support/ReadValue.h"

#include <istream>
#include <stdexcept>
#include <string>

namespace bx {

void throwReadError(const char* what)
{
    throw std::runtime_error(std::string("Failed to read \"") + what + "\" from input stream");
}

void expectToken(std::istream& in, char separator, const char* expected)
{
    thread_local std::string token;
    readRawToken(in, separator, token);
    if (token != expected)
        throwReadError(expected);
}

void expectLine(std::istream& in, const char* expected)
{
    thread_local std::string line;
    readLine(in, line);
    if (line != expected)
        throwReadError(expected);
}

}  // namespace bx
