/*
 * Copies pixels between ArgbImage and QImage, and builds decoding and smooth scaling on those
 * copies. Both sides hold the same non-premultiplied 32-bit pixels, so whole rows move with
 * memcpy. Bytes that do not decode give a null image, while a failed QImage allocation throws
 * ImageMemoryError.
 */
#include "platform/shell/QtArgbImage.h"

#include <cstring>
#include <stdexcept>

namespace bx::platform {

QImage allocatedImage(int width, int height, QImage::Format format)
{
    QImage image(width, height, format);
    if (image.isNull())
        throw ImageMemoryError();
    return image;
}

QImage toQImage(const ArgbImage& image)
{
    if (image.isNull())
        return {};
    // The row copies below read width * height pixels, so a shorter vector would be read past its
    // end: a 16 x 16 image needs exactly 256.
    if (image.width < 0 || image.height < 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        throw std::invalid_argument("Icon image: the pixels do not fill the image");
    QImage out = allocatedImage(image.width, image.height, QImage::Format_ARGB32);
    // scanLine() finds each row, so the copy does not depend on QImage's stride.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(out.scanLine(y), image.pixels.data() + static_cast<std::size_t>(y) * image.width,
                    static_cast<std::size_t>(image.width) * 4);
    return out;
}

ArgbImage fromQImage(const QImage& source)
{
    ArgbImage image;
    if (source.isNull())
        return image;
    const QImage argb = source.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull())
        throw ImageMemoryError();
    image.width = argb.width();
    image.height = argb.height();
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
    for (int y = 0; y < image.height; ++y)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * image.width, argb.constScanLine(y),
                    static_cast<std::size_t>(image.width) * 4);
    return image;
}

ArgbImage decodeImageBytes(const std::vector<std::uint8_t>& bytes)
{
    // Qt takes the length as an int, so a larger size must not reach the cast below.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX))
        return {};
    QImage image;
    if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size())))
        return {};
    return fromQImage(image);
}

ArgbImage scaledIcon(const ArgbImage& image, int size)
{
    // A size of 0 or less returns the image unscaled.
    if (image.isNull() || size <= 0 || (image.width == size && image.height == size))
        return image;
    const QImage scaled = toQImage(image).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (scaled.isNull())
        throw ImageMemoryError();
    return fromQImage(scaled);
}

}  // namespace bx::platform
