// A plain 32-bit pixel image: the decoders' output, independent of any toolkit.
#pragma once

#include <cstdint>
#include <vector>

namespace bx::platform {

// Pixels are 0xAARRGGBB, not premultiplied, rows top to bottom without padding.
struct ArgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool isNull() const { return width <= 0 || height <= 0; }
    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The alpha rule of icons: an image has an alpha channel when some alpha is neither 0 nor 255,
// or when both 0 and 255 occur. All-0 or all-255 alpha carries no transparency information.
bool hasAlphaChannel(const std::uint32_t* pixels, std::size_t count);

}  // namespace bx::platform
