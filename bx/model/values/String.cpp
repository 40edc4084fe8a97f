/*
 * Moves text between the UTF-16 held in memory and the UTF-8 used outside, with the two conversion
 * functions at the bottom and the String methods on top of them. Reading passes from read to
 * parseToken to fromUtf8, and writing from write to appendText. Both changing paths here, assign
 * and parseToken, end in noteChange.
 */
#include "bx/model/values/String.h"

#include "bx/model/support/ReadValue.h"

#include <iterator>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utf8.h>

namespace bx {

std::string toUtf8(std::u16string_view text)
{
    std::string out;
    // A lower bound: each UTF-16 unit needs at least one byte, and text outside ASCII makes the
    // string grow.
    out.reserve(text.size());
    utf8::utf16to8(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::u16string fromUtf8(std::string_view text)
{
    const auto invalid = utf8::find_invalid(text.begin(), text.end());
    // Checked before converting so that the error can name the byte.
    if (invalid != text.end())
        throw std::runtime_error("not valid UTF-8 at byte " + std::to_string(invalid - text.begin()));
    std::u16string out;
    // Enough for any text, as UTF-8 never has fewer bytes than UTF-16 has units.
    out.reserve(text.size());
    utf8::utf8to16(text.begin(), text.end(), std::back_inserter(out));
    return out;
}

std::unique_ptr<Property> String::clone() const
{
    return std::make_unique<String>(*this);
}

Property& String::assign(const Property& other)
{
    if (const auto* text = dynamic_cast<const String*>(&other))
        value_ = text->value_;
    noteChange();
    return *this;
}

void String::appendText(std::string& out) const
{
    utf8::utf16to8(value_.begin(), value_.end(), std::back_inserter(out));
}

// Converted completely before anything reaches the stream, so a bad text writes nothing.
void String::write(std::ostream& out) const
{
    thread_local std::string text;
    // The buffer outlives the call, so the previous text must go.
    text.clear();
    appendText(text);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void String::read(std::istream& in, char separator)
{
    thread_local std::string token;
    readRawToken(in, separator, token);
    parseToken(token);
}

void String::parseToken(std::string_view token)
{
    try {
        value_ = fromUtf8(stripEnclosingQuotes(token));
    } catch (const std::runtime_error& error) {
        // The byte is counted after quotes are removed: a bad byte just behind an opening quote is
        // byte 0.
        throw std::runtime_error("Failed to read a value of type '" + className() + "': its text is " + error.what());
    }
    noteChange();
}

const std::string& String::className() const
{
    static const std::string name = "String";
    return name;
}

const String& String::staticPrototype()
{
    static const String prototype;
    return prototype;
}

}  // namespace bx
