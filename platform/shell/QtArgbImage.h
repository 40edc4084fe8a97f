// Conversions between plain pixel images and QImage (for the Qt side of the platform layer).
#pragma once

#include "platform/shell/core/ArgbImage.h"

#include <QImage>

namespace bx::platform {

// A deep copy in Format_ARGB32.
QImage toQImage(const ArgbImage& image);
ArgbImage fromQImage(const QImage& image);

// Decodes PNG (or any format Qt reads) bytes; a null image when they do not decode.
ArgbImage decodeImageBytes(const std::vector<std::uint8_t>& bytes);

// The image scaled smoothly to size x size (unchanged when it already has that size).
ArgbImage scaledIcon(const ArgbImage& image, int size);

}  // namespace bx::platform
