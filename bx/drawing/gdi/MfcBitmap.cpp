/*
 * Forwards the bitmap operations to the platform image and narrows the 64-bit sizes to int.
 */
#include "bx/drawing/gdi/MfcBitmap.h"

#include <limits>

namespace bx {

void MfcBitmap::loadFromResource(unsigned id)
{
    image_.loadFromResource(id);
}

void MfcBitmap::create(Size size)
{
    constexpr std::uint64_t limit = std::numeric_limits<int>::max();
    // Tested before the casts, which could turn a side of 2^32 + 8 into 8.
    if (size.width > limit || size.height > limit)
        return;  // as any size the platform refuses: no bitmap
    image_.create(static_cast<int>(size.width), static_cast<int>(size.height));
}

void MfcBitmap::release()
{
    image_.release();
}

int MfcBitmap::getWidth()
{
    return image_.width();
}

int MfcBitmap::getHeight()
{
    return image_.height();
}

}  // namespace bx
