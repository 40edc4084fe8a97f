// A monochrome (one bit per pixel) bitmap.
#pragma once

#include <memory>

class QImage;

namespace bx::platform {

class MonoBitmap {
public:
    MonoBitmap();
    ~MonoBitmap();
    MonoBitmap(const MonoBitmap&) = delete;
    MonoBitmap& operator=(const MonoBitmap&) = delete;

    // An all-black bitmap of that size; a size outside 1..32767 on either side gives no bitmap.
    bool create(int width, int height);
    // The program's bitmap resource ":/bitmaps/<id>" (.bmp or .png), converted to one bit per pixel.
    bool loadFromResource(unsigned id);
    void release();

    bool isNull() const;
    int width() const;
    int height() const;
    // A set bit draws white, a clear one black.
    bool pixel(int x, int y) const;
    void setPixel(int x, int y, bool set);

    const QImage& image() const;

private:
    std::unique_ptr<QImage> image_;
};

}  // namespace bx::platform
