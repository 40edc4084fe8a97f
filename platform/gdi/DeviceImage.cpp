#include "platform/gdi/DeviceImage.h"

#include "platform/gdi/QtDeviceImage.h"

#include <stdexcept>

namespace bx::platform {

DeviceImage::DeviceImage(std::shared_ptr<const void> owner, const std::uint32_t* pixels, int width, int height)
    : owner_(std::move(owner))
{
    if (!owner_ || !pixels || width <= 0 || height <= 0)
        throw std::invalid_argument("Device image: no pixels to show");
    // The pixels are shown where they are: one QImage, one cache key, for every draw.
    impl_ = std::make_unique<Impl>(
        Impl{QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_ARGB32)});
}

DeviceImage::~DeviceImage() = default;

int DeviceImage::width() const
{
    return impl_->image.width();
}

int DeviceImage::height() const
{
    return impl_->image.height();
}

}  // namespace bx::platform
