// The Qt side of a device image.
#pragma once

#include "platform/gdi/DeviceImage.h"

#include <QImage>

namespace bx::platform {

struct DeviceImage::Impl {
    QImage image;  // never written, so its cache key stays the same
};

}  // namespace bx::platform
