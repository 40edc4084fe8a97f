/*
 * Converts colours between three 8-bit channels and two text forms: a stream form with a chosen
 * separator and a comma-separated string. The stream reader is strict and reports failure by an
 * exception, while the string parser accepts any text and falls back to 0.
 */
#include "bx/model/values/RgbColor.h"

#include "bx/model/support/ReadValue.h"

#include <charconv>
#include <ostream>
#include <stdexcept>
#include <string_view>

namespace bx {

void readRgbColor(std::istream& in, RgbColor& colour, char separator)
{
    try {
        // The cast keeps the low 8 bits, so 300 becomes 44. If green then fails to parse, the
        // colour keeps its new red beside the old green and blue.
        colour.r = static_cast<std::uint8_t>(readValue<unsigned long long>(in, separator));
        colour.g = static_cast<std::uint8_t>(readValue<unsigned long long>(in, separator));
        colour.b = static_cast<std::uint8_t>(readValue<unsigned long long>(in, separator));
    } catch (const std::exception& error) {
        throw std::runtime_error(std::string("Failed to read a value of type 'bx::RgbColor' from input stream. ") +
                                 error.what());
    }
}

void writeRgbColor(std::ostream& out, const RgbColor& colour, char separator)
{
    // One separator and at most three digits are needed, so to_chars cannot run out of room and
    // its error code needs no check.
    char text[16];
    for (const std::uint8_t value : {colour.r, colour.g, colour.b}) {
        text[0] = separator;
        const auto result = std::to_chars(text + 1, text + sizeof text, static_cast<unsigned>(value));
        out.write(text, result.ptr - text);
    }
}

namespace {

std::uint8_t channel(std::string_view text)
{
    int value = 0;
    parseValue<int>(text, value);  // atoi: the leading number, else 0
    return static_cast<std::uint8_t>(value);
}

}  // namespace

RgbColor parseRgbColor(const std::string& text)
{
    const std::string_view all = text;
    const std::size_t first = all.find(',');
    if (first == std::string_view::npos)
        return {channel(all), channel(all), channel(all)};
    const std::size_t second = all.find(',', first + 1);
    // With "10,20" red is 10, green is 20, and blue is the leading number of the whole text, 10.
    if (second == std::string_view::npos)
        return {channel(all.substr(0, first)), channel(all.substr(first + 1)), channel(all)};
    return {channel(all.substr(0, first)), channel(all.substr(first + 1, second - first - 1)),
            channel(all.substr(second + 1))};
}

}  // namespace bx
