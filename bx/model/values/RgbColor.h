// bx::RgbColor and its text forms.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

namespace bx {

struct RgbColor {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;

    bool operator==(const RgbColor&) const = default;
};

// Reads red, green and blue, each a token ended by `separator` and parsed as an unsigned 64-bit
// decimal whose low 8 bits are stored as soon as it is read. Any failure raises std::runtime_error
// "Failed to read a value of type 'bx::RgbColor' from input stream. " + the cause.
void readRgbColor(std::istream& in, RgbColor& colour, char separator);

// Writes separator + red + separator + green + separator + blue, in decimal.
void writeRgbColor(std::ostream& out, const RgbColor& colour, char separator);

// Splits "r,g,b" at its first two commas and converts each part as atoi does (low 8 bits kept).
// Without a comma every part is the whole text; with one comma blue is the whole text. Never fails.
RgbColor parseRgbColor(const std::string& text);

}  // namespace bx
