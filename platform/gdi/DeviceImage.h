// An image made once and drawn many times: a print job embeds it once however many places and
// pages show it.
#pragma once

#include <cstdint>
#include <memory>

namespace bx::platform {

class DeviceImage {
public:
    struct Impl;
    // Shows 0xAARRGGBB pixels (not premultiplied, rows without padding) that `owner` keeps alive
    // and unchanged; the image holds the owner. std::invalid_argument for a null owner or pixels,
    // or a side that is not positive.
    DeviceImage(std::shared_ptr<const void> owner, const std::uint32_t* pixels, int width, int height);
    ~DeviceImage();
    DeviceImage(const DeviceImage&) = delete;
    DeviceImage& operator=(const DeviceImage&) = delete;

    int width() const;
    int height() const;

    const Impl& impl() const { return *impl_; }

private:
    std::shared_ptr<const void> owner_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace bx::platform
