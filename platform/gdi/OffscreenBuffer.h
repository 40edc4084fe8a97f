// The off-screen RGB32 buffer that a whole picture is drawn into before it is copied to the screen.
#pragma once

#include "platform/gdi/DeviceContext.h"

#include <memory>

namespace bx::platform {

class OffscreenBuffer {
public:
    // Sides in device pixels, at least 1; std::runtime_error when the image cannot be allocated.
    // The context draws at pixelRatio device pixels per logical pixel.
    OffscreenBuffer(int width, int height, double pixelRatio = 1.0);
    ~OffscreenBuffer();

    DeviceContext& context() { return *context_; }
    int width() const;  // device pixels
    int height() const;

    // Grows to at least width x height, keeping the picture; never shrinks.
    void ensureSize(int width, int height);

private:
    struct Image;
    std::unique_ptr<Image> image_;
    std::unique_ptr<DeviceContext> context_;
};

}  // namespace bx::platform
