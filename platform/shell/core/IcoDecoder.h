// Decoder of icon images: .ico files and the DIB or PNG images they hold.
#pragma once

#include "platform/shell/core/ArgbImage.h"

#include <cstdint>
#include <span>
#include <vector>

namespace bx::platform {

// One image of an icon: its nominal size and depth and its bytes (a DIB or a PNG stream).
struct IconEntry {
    int width = 0;
    int height = 0;
    int bitCount = 0;
    std::span<const std::uint8_t> data;
};

// A decoded icon image. DIB images come out as pixels; a PNG image is handed back as its bytes
// (decoding PNG is left to the caller's image library).
struct DecodedIcon {
    ArgbImage image;
    std::vector<std::uint8_t> png;
};

// Largest width or height of a DIB icon image that is decoded.
inline constexpr int maxIconDimension = 1024;

bool isPngData(std::span<const std::uint8_t> data);

// The entries of an .ico file; throws std::runtime_error for a damaged directory.
std::vector<IconEntry> readIcoDirectory(std::span<const std::uint8_t> file);

// Index of the entry that best fits the wanted size (0 asks for the default size, 32): the smallest
// distance in size, then the larger image, then the deeper colour. The entries must not be empty.
std::size_t chooseIconEntry(const std::vector<IconEntry>& entries, int wantedSize);

// Decodes a DIB icon image (header, palette, colour bits, AND mask) with 1, 4, 8, 24 or 32 bits
// per pixel. Masked pixels become transparent; 32-bit pixels keep their alpha when it passes the
// alpha rule (hasAlphaChannel), else the mask decides.
ArgbImage decodeDibIcon(std::span<const std::uint8_t> data);

// Decodes one entry: pixels for a DIB, bytes for a PNG.
DecodedIcon decodeIconEntry(const IconEntry& entry);

// Reads an .ico file and decodes the entry best fitting the wanted size.
DecodedIcon decodeIco(std::span<const std::uint8_t> file, int wantedSize);

}  // namespace bx::platform
