/*
 * Keeps a one-bit image in which index 0 is black and 1 is white, made blank at a given size or
 * converted from a bitmap resource. Both ways build the new image aside and replace the held one
 * only on success, so a call that returns false leaves the earlier bitmap in place. Outside the
 * image, or when it is null, pixel reads give false and writes do nothing.
 */
#include "platform/gdi/MonoBitmap.h"

#include <QImage>
#include <QString>

namespace bx::platform {

namespace {

constexpr int maxBitmapSide = 32767;

QImage monochrome(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    image.fill(0);
    return image;
}

}  // namespace

MonoBitmap::MonoBitmap() : image_(std::make_unique<QImage>()) {}
MonoBitmap::~MonoBitmap() = default;

bool MonoBitmap::create(int width, int height)
{
    if (width < 1 || height < 1 || width > maxBitmapSide || height > maxBitmapSide)
        return false;
    QImage image = monochrome(width, height);
    if (image.isNull())
        return false;
    *image_ = std::move(image);
    return true;
}

bool MonoBitmap::loadFromResource(unsigned id)
{
    // The .png is tried only when the .bmp does not load; a .bmp that loads but is too large ends
    // the search.
    for (const char* suffix : {".bmp", ".png"}) {
        QImage loaded(QStringLiteral(":/bitmaps/%1%2").arg(id).arg(QLatin1String(suffix)));
        if (loaded.isNull())
            continue;
        if (loaded.width() > maxBitmapSide || loaded.height() > maxBitmapSide)
            return false;
        const QImage gray = loaded.convertToFormat(QImage::Format_Grayscale8);
        QImage mono = monochrome(gray.width(), gray.height());
        // Plain threshold without dithering: gray 127 keeps the black of the blank image, 128
        // turns white.
        for (int y = 0; y < gray.height(); ++y) {
            const uchar* row = gray.constScanLine(y);
            for (int x = 0; x < gray.width(); ++x)
                if (row[x] >= 128)
                    mono.setPixel(x, y, 1);
        }
        *image_ = std::move(mono);
        return true;
    }
    return false;
}

void MonoBitmap::release()
{
    *image_ = QImage();
}

bool MonoBitmap::isNull() const
{
    return image_->isNull();
}
int MonoBitmap::width() const
{
    return image_->width();
}
int MonoBitmap::height() const
{
    return image_->height();
}

bool MonoBitmap::pixel(int x, int y) const
{
    return image_->valid(x, y) && image_->pixelIndex(x, y) != 0;
}

void MonoBitmap::setPixel(int x, int y, bool set)
{
    if (image_->valid(x, y))
        image_->setPixel(x, y, set ? 1 : 0);
}

const QImage& MonoBitmap::image() const
{
    return *image_;
}

}  // namespace bx::platform
