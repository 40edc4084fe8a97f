// Conversions between plain pixel images and QImage (for the Qt side of the platform layer).
#pragma once

#include "platform/shell/core/ArgbImage.h"

#include <QImage>

#include <new>

namespace bx::platform {

// Raised when an image's pixels cannot be allocated: it passes the loaders, which take a
// std::runtime_error for "nothing found", and reaches the drawing's error report.
class ImageMemoryError : public std::bad_alloc {
public:
    const char* what() const noexcept override { return "Not enough memory for an icon image"; }
};

// A new image of the size and format; ImageMemoryError when Qt cannot allocate it.
QImage allocatedImage(int width, int height, QImage::Format format);

// A deep copy in Format_ARGB32; ImageMemoryError when the copy cannot be allocated.
// std::invalid_argument when the pixels do not fill the image's size.
QImage toQImage(const ArgbImage& image);
ArgbImage fromQImage(const QImage& image);

// Decodes PNG (or any format Qt reads) bytes; a null image when they do not decode.
ArgbImage decodeImageBytes(const std::vector<std::uint8_t>& bytes);

// The image scaled smoothly to size x size (unchanged when it already has that size).
ArgbImage scaledIcon(const ArgbImage& image, int size);

}  // namespace bx::platform
