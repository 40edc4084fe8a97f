// bx::platform::PixelWriter: direct pixel writes into RGB32 images for the device contexts.
#pragma once

#include <cstdint>

#include "platform/gdi/GdiTypes.h"

namespace bx::platform {

// Direct drawing of thin lines, outlines and solid fills into RGB32 images: Qt's own thin lines
// cost tens of nanoseconds per pixel (and far more in XOR), and each painter call costs far more
// than a small dot's pixels, while a graph draw makes tens of thousands of them.
class PixelWriter {
public:
    // The pixels of an image of width x height, rows stride pixels apart.
    struct Target {
        std::uint32_t* bits = nullptr;
        long long stride = 0;
        int width = 0;
        int height = 0;
    };

    PixelWriter(const Target& target, RasterMode mode, Color colour)
        : bits_(target.bits),
          stride_(target.stride),
          width_(target.width),
          height_(target.height),
          mode_(mode),
          rgb_(mode == RasterMode::Black ? 0u : (std::uint32_t{colour.red} << 16) | (colour.green << 8) | colour.blue)
    {
    }

    int height() const { return height_; }

    // Whether pixels x0 .. x1 - 1 of rows y0 .. y1 - 1 all lie in the image.
    bool holds(long long x0, long long y0, long long x1, long long y1) const
    {
        return x0 >= 0 && y0 >= 0 && x1 <= width_ && y1 <= height_;
    }

    // The ring between (l, t, r, b) and (l + side, t + side, r - side, b - side), each pixel once;
    // the ring must lie in the image (see holds).
    void ringInside(long long l, long long t, long long r, long long b, long long side);

    void plot(long long x, long long y)
    {
        if (x < 0 || y < 0 || x >= width_ || y >= height_)
            return;
        std::uint32_t& pixel = bits_[y * stride_ + x];
        pixel = mode_ == RasterMode::Xor ? (pixel ^ rgb_) | 0xFF000000u : rgb_ | 0xFF000000u;
    }

    // Pixels x0 .. x1 - 1 of row y.
    void row(long long y, long long x0, long long x1);

    // Pixels x0 .. x1 - 1 of rows y0 .. y1 - 1.
    void block(long long x0, long long y0, long long x1, long long y1);

    // Pixels y0 .. y1 - 1 of column x.
    void column(long long x, long long y0, long long y1);

    // A line from (x0, y0) toward (x1, y1) without its end pixel, stepping along the major axis
    // and rounding the minor one (Bresenham), clipped to the image before the walk.
    void line(long long x0, long long y0, long long x1, long long y1);

private:
    // The state of a clipped line walk; index is the pixel's offset in the image's bits.
    struct Walk {
        long long steps, minor, rest, twiceCount, twiceMinor, minorStep, minorLimit;
        long long index, majorDelta, minorDelta;

        template <bool checked, class Write>
        void run(Write write, std::uint32_t* bits)
        {
            for (long long k = 0; k < steps; ++k) {
                if (!checked || static_cast<unsigned long long>(minor) < static_cast<unsigned long long>(minorLimit))
                    write(bits[index]);
                index += majorDelta;
                rest += twiceMinor;
                if (rest >= twiceCount) {
                    rest -= twiceCount;
                    if constexpr (checked)
                        minor += minorStep;
                    index += minorDelta;
                }
            }
        }
    };

    bool inside(long long x, long long y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // A walk from step first of a line; minor offset at step k: floor((2 k |minor| + count) / (2 count)),
    // kept as quotient and rest.
    Walk startWalk(bool xMajor, long long majorStart, long long majorStep, long long minorStart, long long minorStep,
                   long long count, long long absMinor, long long first, long long minorLimit) const;

    template <bool checked>
    void runWalk(Walk& walk);

    template <class Write>
    void ringInside(long long l, long long t, long long r, long long b, long long side, Write write);

    static long long toSteps(double v);

    static void clipSteps(long long start, long long step, long long limit, long long& first, long long& last);

    std::uint32_t* bits_;
    long long stride_;
    int width_;
    int height_;
    RasterMode mode_;
    std::uint32_t rgb_;
};

}  // namespace bx::platform
