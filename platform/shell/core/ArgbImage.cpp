/*
 * Scans the top byte of each pixel, stopping at the first partial alpha; an empty range has no
 * alpha channel.
 */
#include "platform/shell/core/ArgbImage.h"

namespace bx::platform {

bool hasAlphaChannel(const std::uint32_t* pixels, std::size_t count)
{
    bool sawZero = false;
    bool sawFull = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t alpha = pixels[i] >> 24;
        if (alpha != 0 && alpha != 255)
            return true;
        (alpha == 0 ? sawZero : sawFull) = true;
    }
    return sawZero && sawFull;
}

}  // namespace bx::platform
