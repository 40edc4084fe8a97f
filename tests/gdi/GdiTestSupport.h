// Shared pieces of the drawing-tools tests: the application object, screen images, icon files.
#pragma once

#include <QGuiApplication>
#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/PixelScale.h"
#include "platform/gdi/QtDeviceContext.h"

namespace gditest {

// Gives a test what it needs to draw without a window: a context painting into an image that can
// be read back, and icon bytes built in memory and then written to disk. Screen::pixel finishes
// the context before it reads, while code that reads the image member directly calls finish on the
// context first.
inline void ensureGuiApplication()
{
    // QGuiApplication keeps a reference to argc and uses argv for its whole life, so these are
    // static like the application itself.
    static int argc = 1;
    static char name[] = "gdi_tests";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> app =
        QGuiApplication::instance() ? nullptr : std::make_unique<QGuiApplication>(argc, argv);
}

// A white RGB32 image and a context on it: width x height logical pixels at the pixel ratio.
struct Screen {
    QImage image;
    // Declared after the image, so it is destroyed before the image it paints into.
    std::unique_ptr<bx::platform::DeviceContext> context;

    Screen(int width, int height, double ratio = 1.0)
        : image(int(bx::platform::PixelScale(ratio).deviceLength(width)),
                int(bx::platform::PixelScale(ratio).deviceLength(height)), QImage::Format_RGB32)
    {
        image.fill(Qt::white);
        context = bx::platform::makeImageContext(image, ratio);
    }
    QRgb pixel(int x, int y)
    {
        context->finish();
        return image.pixel(x, y);
    }
};

// An .ico file of square 32-bit images, each size x size pixels of one colour except a transparent
// top-left pixel.
struct IcoEntry {
    int size;
    std::uint32_t argb;
};
inline std::vector<std::uint8_t> icoFile(const std::vector<IcoEntry>& entries)
{
    std::vector<std::uint8_t> b;
    auto put16 = [&](std::uint32_t v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
    };
    auto put32 = [&](std::uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    // Bytes in a mask row: one bit per pixel, padded to 32 bits. Size 16 gives 47 / 32 * 4 = 4,
    // size 33 gives 8.
    const auto maskStride = [](int size) { return (static_cast<std::uint32_t>(size) + 31) / 32 * 4; };
    const auto dibSize = [&](int size) {
        return 40 + static_cast<std::uint32_t>(size * size) * 4 + maskStride(size) * static_cast<std::uint32_t>(size);
    };
    put16(0);
    put16(1);
    put16(static_cast<std::uint32_t>(entries.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry: at 38 for two entries.
    // Each size 16 image then takes 40 + 1024 + 64 = 1128 bytes.
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(entries.size());
    for (const IcoEntry& e : entries) {
        // The byte holds sizes up to 255; 256 becomes 0, which the format reads as 256.
        b.push_back(static_cast<std::uint8_t>(e.size & 0xFF));
        b.push_back(static_cast<std::uint8_t>(e.size & 0xFF));
        b.push_back(0);
        b.push_back(0);
        put16(1);
        put16(32);
        put32(dibSize(e.size));
        put32(offset);
        offset += dibSize(e.size);
    }
    for (const IcoEntry& e : entries) {
        put32(40);
        put32(static_cast<std::uint32_t>(e.size));
        // The height counts the colour rows and the mask rows together, hence twice the size.
        put32(static_cast<std::uint32_t>(e.size * 2));
        put16(1);
        put16(32);
        for (int i = 0; i < 6; ++i)
            put32(0);
        // Rows are stored bottom up, so row 0, with its alpha cleared at x 0, is written last.
        for (int row = e.size - 1; row >= 0; --row)
            for (int x = 0; x < e.size; ++x)
                put32(row == 0 && x == 0 ? (e.argb & 0x00FFFFFFu) : e.argb);
        for (int row = e.size - 1; row >= 0; --row)
            for (std::uint32_t i = 0; i < maskStride(e.size); ++i)
                b.push_back(0);
    }
    return b;
}

// A one-image .ico file of size x size pixels (see icoFile).
inline std::vector<std::uint8_t> solidIco(int size, std::uint32_t argb)
{
    return icoFile({{size, argb}});
}

inline void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gditest
