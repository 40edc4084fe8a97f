#include "bx/model/files/RecordFields.h"

#include "bx/model/support/ReadValue.h"
#include "bx/model/support/XmlTree.h"

#include <istream>
#include <stdexcept>

namespace bx {

namespace {

thread_local std::string token;

}  // namespace

std::uint64_t readUnsignedField(std::istream& in, char separator, const char* message)
{
    readRawToken(in, separator, token);
    unsigned long long value = 0;
    if (!parseValue<unsigned long long>(token, value))
        throw std::runtime_error(message);
    return value;
}

std::uint64_t readUnsignedLine(std::istream& in, const char* message)
{
    readLine(in, token);
    unsigned long long value = 0;
    if (!parseValue<unsigned long long>(token, value))
        throw std::runtime_error(message);
    return value;
}

int readIntField(std::istream& in, char separator, const char* message)
{
    readRawToken(in, separator, token);
    int value = 0;
    if (!parseValue<int>(token, value))
        throw std::runtime_error(message);
    return value;
}

std::string describe(const char* what, std::uint64_t id)
{
    return std::string(what) + ' ' + std::to_string(id);
}

// A value that the reader would cut at the separator or a line end, or lose its quotes.
const char* textFormProblem(std::string_view text, char separator)
{
    for (const char c : text) {
        if (c == separator)
            return "contains the list separator";
        if (c == '\n' || c == '\r')
            return "contains a line break";
    }
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return "begins and ends with a double quote, which the reader removes";
    return nullptr;
}

// Why the XML form cannot hold `text`, or null: a value keeps only its first line and loses a
// pair of enclosing quotes, TinyXML's printer passes "&#x" through unescaped, and a text node
// cannot carry a NUL or a carriage return among nothing but white space.
const char* xmlFormProblem(std::string_view text)
{
    if (text.find('\n') != std::string_view::npos)
        return "contains a line feed";
    if (!text.empty() && text.front() == '"' && text.back() == '"')
        return "begins and ends with a double quote, which the reader removes";
    if (text.find("&#x") != std::string_view::npos)
        return "contains \"&#x\", which the XML printer does not escape";
    return xmlTextProblem(text);
}

}  // namespace bx
