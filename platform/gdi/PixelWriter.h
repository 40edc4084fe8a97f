// bx::platform::PixelWriter: direct pixel writes into RGB32 images for the device contexts.
// Header-only on purpose: the device context's drawing calls inline into it, which keeps the
// writer's state in registers while it walks the pixels (out of line, a random graph draws about
// half again as slowly).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>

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
    void line(long long x0, long long y0, long long x1, long long y1) { walkLine<false>(x0, y0, x1, y1, 1, 1); }

    // The same line `across` pixels wide: at each step the pixels from the line's own one on,
    // `across` of them along the minor axis in the direction of acrossSign (+1 or -1), each once.
    void wideLine(long long x0, long long y0, long long x1, long long y1, int across, int acrossSign)
    {
        across > 1 ? walkLine<true>(x0, y0, x1, y1, across, acrossSign) : walkLine<false>(x0, y0, x1, y1, 1, 1);
    }

private:
    // The state of a clipped line walk; index is the pixel's offset in the image's bits.
    struct Walk {
        long long steps, minor, rest, twiceCount, twiceMinor, minorStep, minorLimit;
        long long index, majorDelta, minorDelta;
        int across = 1;            // pixels at each step
        long long acrossStep = 0;  // from one of them to the next: in minor coordinates
        long long acrossDelta = 0;  // and in the bits

        // One pixel at each step, or `across` of them when wide.
        template <bool checked, bool wide, class Write> void run(Write write, std::uint32_t* bits)
        {
            for (long long k = 0; k < steps; ++k) {
                if constexpr (wide) {
                    for (int j = 0; j < across; ++j)
                        if (!checked || static_cast<unsigned long long>(minor + j * acrossStep) <
                                            static_cast<unsigned long long>(minorLimit))
                            write(bits[index + j * acrossDelta]);
                } else if (!checked ||
                           static_cast<unsigned long long>(minor) < static_cast<unsigned long long>(minorLimit)) {
                    write(bits[index]);
                }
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

    template <bool checked, bool wide> void runWalk(Walk& walk);

    // line and wideLine: one pixel at each step or several.
    template <bool wide>
    void walkLine(long long x0, long long y0, long long x1, long long y1, int across, int acrossSign);

    template <class Write>
    void ringInside(long long l, long long t, long long r, long long b, long long side, Write write);

    // Narrows first .. last to the steps whose minor offset, floor((2 k |minor| + count) / (2 count)),
    // lies in low .. high.
    static void clipMinorSteps(long long low, long long high, long long count, long long absMinor, long long& first,
                               long long& last);

    static void clipSteps(long long start, long long step, long long limit, long long& first, long long& last);

    std::uint32_t* bits_;
    long long stride_;
    int width_;
    int height_;
    RasterMode mode_;
    std::uint32_t rgb_;
};

// ---------------------------------------------------------------- definitions

template <bool checked, bool wide> inline void PixelWriter::runWalk(Walk& walk)
{
    switch (mode_) {
    case RasterMode::Xor:
        walk.run<checked, wide>([this](std::uint32_t& p) { p = (p ^ rgb_) | 0xFF000000u; }, bits_);
        break;
    default: walk.run<checked, wide>([this](std::uint32_t& p) { p = rgb_ | 0xFF000000u; }, bits_); break;
    }
}

template <class Write>
inline void PixelWriter::ringInside(long long l, long long t, long long r, long long b, long long side, Write write)
{
    const bool hole = r - side > l + side && b - side > t + side;
    std::uint32_t* line = bits_ + t * stride_;
    for (long long y = t; y < b; ++y, line += stride_) {
        if (hole && y >= t + side && y < b - side) {
            for (long long x = l; x < l + side; ++x)
                write(line[x]);
            for (long long x = r - side; x < r; ++x)
                write(line[x]);
        } else {
            for (long long x = l; x < r; ++x)
                write(line[x]);
        }
    }
}

inline void PixelWriter::ringInside(long long l, long long t, long long r, long long b, long long side)
{
    if (mode_ == RasterMode::Xor)
        ringInside(l, t, r, b, side, [this](std::uint32_t& p) { p = (p ^ rgb_) | 0xFF000000u; });
    else
        ringInside(l, t, r, b, side, [this](std::uint32_t& p) { p = rgb_ | 0xFF000000u; });
}

inline void PixelWriter::row(long long y, long long x0, long long x1)
{
    if (y < 0 || y >= height_)
        return;
    x0 = std::max(x0, 0LL);
    x1 = std::min(x1, static_cast<long long>(width_));
    std::uint32_t* line = bits_ + y * stride_;
    if (mode_ != RasterMode::Xor) {
        if (x0 < x1)
            std::fill(line + x0, line + x1, rgb_ | 0xFF000000u);
        return;
    }
    for (long long x = x0; x < x1; ++x)
        line[x] = (line[x] ^ rgb_) | 0xFF000000u;
}

inline void PixelWriter::block(long long x0, long long y0, long long x1, long long y1)
{
    y0 = std::max(y0, 0LL);
    y1 = std::min(y1, static_cast<long long>(height_));
    for (long long y = y0; y < y1; ++y)
        row(y, x0, x1);
}

inline void PixelWriter::column(long long x, long long y0, long long y1)
{
    if (x < 0 || x >= width_)
        return;
    y0 = std::max(y0, 0LL);
    y1 = std::min(y1, static_cast<long long>(height_));
    const bool xor_ = mode_ == RasterMode::Xor;
    for (long long y = y0; y < y1; ++y) {
        std::uint32_t& pixel = bits_[y * stride_ + x];
        pixel = xor_ ? (pixel ^ rgb_) | 0xFF000000u : rgb_ | 0xFF000000u;
    }
}

template <bool wide>
inline void PixelWriter::walkLine(long long x0, long long y0, long long x1, long long y1, int across, int acrossSign)
{
    const long long dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    const long long minor = xMajor ? dy : dx;
    const long long count = std::llabs(major);
    if (count == 0)
        return;
    // The minor coordinates that the pixels of one step take, from the step's own one.
    const long long spread = wide ? static_cast<long long>(across - 1) * (acrossSign < 0 ? -1 : 1) : 0;
    const long long spreadLow = std::min(spread, 0LL), spreadHigh = std::max(spread, 0LL);
    if (dy == 0) {
        const long long left = dx > 0 ? x0 : x1 + 1, right = dx > 0 ? x1 : x0 + 1;
        wide ? block(left, y0 + spreadLow, right, y0 + spreadHigh + 1) : row(y0, left, right);
        return;
    }
    if (dx == 0) {
        const long long top = dy > 0 ? y0 : y1 + 1, bottom = dy > 0 ? y1 : y0 + 1;
        wide ? block(x0 + spreadLow, top, x0 + spreadHigh + 1, bottom) : column(x0, top, bottom);
        return;
    }
    const long long majorStart = xMajor ? x0 : y0, minorStart = xMajor ? y0 : x0;
    const long long majorStep = major > 0 ? 1 : -1, minorStep = minor >= 0 ? 1 : -1;
    const long long majorLimit = xMajor ? width_ : height_, minorLimit = xMajor ? height_ : width_;
    const long long absMinor = std::llabs(minor);
    const auto widen = [&](Walk& walk) {
        if constexpr (wide) {
            walk.across = across;
            walk.acrossStep = acrossSign < 0 ? -1 : 1;
            walk.acrossDelta = walk.acrossStep * (xMajor ? stride_ : 1);
        }
    };
    long long first = 0, last = count - 1;
    const auto insideAcross = [&](long long x, long long y) {
        if constexpr (!wide)
            return inside(x, y);
        return xMajor ? inside(x, y + spreadLow) && inside(x, y + spreadHigh)
                      : inside(x + spreadLow, y) && inside(x + spreadHigh, y);
    };
    if (insideAcross(x0, y0) && insideAcross(x1, y1)) {
        // Every pixel lies in the endpoints' box: no clipping and no test per pixel.
        Walk walk = startWalk(xMajor, majorStart, majorStep, minorStart, minorStep, count, absMinor, 0, minorLimit);
        walk.steps = count;
        widen(walk);
        runWalk<false, wide>(walk);
        return;
    }
    // Steps whose major coordinate lies inside the image.
    clipSteps(majorStart, majorStep, majorLimit, first, last);
    // Steps that have a pixel whose minor coordinate lies inside.
    const long long lowest = -spreadHigh, highest = minorLimit - 1 - spreadLow;
    if (absMinor != 0) {
        const long long low = minorStep > 0 ? lowest - minorStart : minorStart - highest;
        const long long high = minorStep > 0 ? highest - minorStart : minorStart - lowest;
        clipMinorSteps(low, high, count, absMinor, first, last);
    } else if (minorStart < lowest || minorStart > highest) {
        return;
    }
    if (first > last)
        return;
    const auto walkSteps = [&](auto checked, long long from, long long to) {
        if (from > to)
            return;
        Walk walk = startWalk(xMajor, majorStart, majorStep, minorStart, minorStep, count, absMinor, from, minorLimit);
        walk.steps = to - from + 1;
        widen(walk);
        runWalk<decltype(checked)::value, wide>(walk);
    };
    if constexpr (wide) {
        // The steps whose pixels all lie inside need no test per pixel: those in the middle.
        long long inFirst = first, inLast = last;
        if (absMinor != 0) {
            const long long low = minorStep > 0 ? -spreadLow - minorStart : minorStart - (minorLimit - 1 - spreadHigh);
            const long long high = minorStep > 0 ? (minorLimit - 1 - spreadHigh) - minorStart : minorStart + spreadLow;
            clipMinorSteps(low, high, count, absMinor, inFirst, inLast);
        }
        if (inFirst <= inLast) {
            walkSteps(std::true_type(), first, inFirst - 1);
            walkSteps(std::false_type(), inFirst, inLast);
            walkSteps(std::true_type(), inLast + 1, last);
            return;
        }
    }
    walkSteps(std::true_type(), first, last);
}

inline PixelWriter::Walk PixelWriter::startWalk(bool xMajor, long long majorStart, long long majorStep,
                                                long long minorStart, long long minorStep, long long count,
                                                long long absMinor, long long first, long long minorLimit) const
{
    const long long twiceCount = 2 * count, twiceMinor = 2 * absMinor;
    long long quotient = 0, rest = count;
    if (first != 0) {
        const __int128 start = static_cast<__int128>(first) * twiceMinor + count;
        quotient = static_cast<long long>(start / twiceCount);
        rest = static_cast<long long>(start % twiceCount);
    }
    Walk walk;
    walk.minor = minorStart + minorStep * quotient;
    walk.rest = rest;
    walk.twiceCount = twiceCount;
    walk.twiceMinor = twiceMinor;
    walk.minorStep = minorStep;
    walk.minorLimit = minorLimit;
    const long long majorAt = majorStart + majorStep * first;
    walk.index = xMajor ? majorAt + walk.minor * stride_ : majorAt * stride_ + walk.minor;
    walk.majorDelta = xMajor ? majorStep : majorStep * stride_;
    walk.minorDelta = xMajor ? minorStep * stride_ : minorStep;
    return walk;
}

inline void PixelWriter::clipMinorSteps(long long low, long long high, long long count, long long absMinor,
                                        long long& first, long long& last)
{
    // offset(k) >= low  <=>  2 k |minor| >= (2 low - 1) count;
    // offset(k) <= high <=>  2 k |minor| <  (2 high + 1) count.
    const __int128 twiceMinor = 2 * static_cast<__int128>(absMinor);
    const auto ceilDiv = [](__int128 a, __int128 b) { return a > 0 ? (a + b - 1) / b : -(-a / b); };
    if (high < 0) {
        last = first - 1;
        return;
    }
    if (low > 0)
        first = static_cast<long long>(
            std::max<__int128>(first, ceilDiv((2 * static_cast<__int128>(low) - 1) * count, twiceMinor)));
    last = static_cast<long long>(
        std::min<__int128>(last, ceilDiv((2 * static_cast<__int128>(high) + 1) * count, twiceMinor) - 1));
}

inline void PixelWriter::clipSteps(long long start, long long step, long long limit, long long& first, long long& last)
{
    if (step > 0) {
        first = std::max(first, -start);
        last = std::min(last, limit - 1 - start);
    } else {
        first = std::max(first, start - (limit - 1));
        last = std::min(last, start);
    }
}

}  // namespace bx::platform
