/*
 * Keeps a picture in an RGB32 image and hands out a context that draws into it. The constructor
 * and ensureSize both get their image from allocate, so the same limits and white background hold
 * for both.
 */
#include "platform/gdi/OffscreenBuffer.h"

#include "platform/gdi/QtDeviceContext.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace bx::platform {

namespace {

constexpr int maxBufferSide = 32767;

QImage allocate(int width, int height)
{
    if (width > maxBufferSide || height > maxBufferSide)
        throw std::runtime_error("Off-screen buffer of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels is too large");
    // A zero or negative side becomes 1.
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    if (image.isNull())
        throw std::runtime_error("Off-screen buffer of " + std::to_string(width) + " x " + std::to_string(height) +
                                 " pixels cannot be allocated");
    image.fill(Qt::white);
    return image;
}

}  // namespace

struct OffscreenBuffer::Image {
    QImage image;
};

// image_ is declared before context_, so it is built first and destroyed last.
OffscreenBuffer::OffscreenBuffer(int width, int height, double pixelRatio)
    : image_(std::make_unique<Image>(Image{allocate(width, height)})),
      context_(makeImageContext(image_->image, pixelRatio))
{
}

OffscreenBuffer::~OffscreenBuffer() = default;

int OffscreenBuffer::width() const
{
    return image_->image.width();
}
int OffscreenBuffer::height() const
{
    return image_->image.height();
}

void OffscreenBuffer::ensureSize(int width, int height)
{
    if (width <= this->width() && height <= this->height())
        return;
    // Each side grows separately: 800 x 600 asked for 600 x 900 becomes 800 x 900. If this throws,
    // the old picture is still in place.
    QImage grown = allocate(std::max(width, this->width()), std::max(height, this->height()));
    // The open painter must end before its image is replaced.
    context_->finish();
    for (int y = 0; y < image_->image.height(); ++y)
        std::copy_n(image_->image.constScanLine(y), image_->image.bytesPerLine(), grown.scanLine(y));
    // The context keeps its origin, mode, pen and position across the new image.
    image_->image = std::move(grown);
}

}  // namespace bx::platform
