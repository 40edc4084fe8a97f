// The platform's monochrome bitmap behind bx::Bitmap.
#pragma once

#include "bx/drawing/Bitmap.h"
#include "platform/gdi/MonoBitmap.h"

namespace bx {

// Owns the platform image together with a flag that MfcDrawingTools raises in beginBitmap and
// lowers in endBitmap. The tools draw the bitmap only while the flag is up; loading, creating and
// reading the size do not look at it.
class MfcBitmap : public Bitmap {
public:
    void loadFromResource(unsigned id) override;
    void create(Size size) override;
    void release() override;
    int getWidth() override;
    int getHeight() override;

    const platform::MonoBitmap& image() const { return image_; }
    platform::MonoBitmap& image() { return image_; }
    // Between DrawingTools::beginBitmap and endBitmap.
    bool isPrepared() const { return prepared_; }
    void setPrepared(bool prepared) { prepared_ = prepared; }

private:
    platform::MonoBitmap image_;
    bool prepared_ = false;
};

}  // namespace bx
