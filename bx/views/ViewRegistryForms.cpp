#include "bx/views/ViewRegistryForms.h"

#include <istream>

#include "bx/model/support/ReadValue.h"

namespace bx::viewregistry {

namespace {

// Fields of a description are at most 49 characters.
constexpr std::size_t maxFieldLength = 50;

}  // namespace

int readIntField(std::istream& in)
{
    std::string token;
    readRawToken(in, listSeparator(), token);
    if (token.size() >= maxFieldLength)
        throwValueError(readValueTypeName<int>());
    return readValue<int>(token);
}

void skipLine(std::istream& in)
{
    std::string rest;
    readLine(in, rest);
}

}  // namespace bx::viewregistry
