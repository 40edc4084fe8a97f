// bx::platform::PixelScale: how logical pixels map to the device pixels of a high-density image.
#pragma once

#include <cmath>
#include <stdexcept>

namespace bx::platform {

// Device pixels per logical pixel. A logical pixel boundary v lies at device boundary
// floor(v * ratio + 0.5), so that neighbouring logical areas tile the device without gaps or
// overlaps; from ratio 1 up every logical pixel keeps at least one device pixel of its own.
// At ratio 1 every mapping is the identity.
class PixelScale {
public:
    // Ratios outside [minRatio, maxRatio], infinite or NaN ones are refused (std::invalid_argument).
    static constexpr double minRatio = 0.25;
    static constexpr double maxRatio = 8.0;

    PixelScale() = default;
    explicit PixelScale(double ratio) : ratio_(ratio), identity_(ratio == 1.0)
    {
        if (!(ratio >= minRatio && ratio <= maxRatio))
            throw std::invalid_argument("Device context: a device pixel ratio must lie between 0.25 and 8");
    }

    double ratio() const { return ratio_; }
    bool isIdentity() const { return identity_; }
    // Whether every logical boundary falls on a device boundary (a whole ratio).
    bool isWhole() const { return ratio_ == std::floor(ratio_); }

    // The device boundary of logical boundary v.
    long long edge(long long v) const
    {
        if (identity_)
            return v;
        return static_cast<long long>(std::floor(static_cast<double>(v) * ratio_ + 0.5));
    }

    // The width of a pen of logical width w on the device: its width at ratio 1 (at least one
    // pixel) times the ratio, truncated as printed pages scale their pens, at least one pixel.
    int penPixels(int width) const
    {
        const int w = width < 1 ? 1 : width;
        if (identity_)
            return w;
        const double scaled = std::floor(static_cast<double>(w) * ratio_ + 1e-9);
        return scaled < 1.0 ? 1 : (scaled > 1e6 ? 1000000 : static_cast<int>(scaled));
    }

    // The device position of a pen's centre line that runs along logical coordinate v: a pen of
    // width w at v covers logical pixels v - w / 2 .. v - w / 2 + w - 1, and devicePixels the device
    // pixels around the scaled middle of those.
    long long penCentre(long long v, int width, int devicePixels) const
    {
        if (identity_)
            return v;
        const double middle = (static_cast<double>(v) + (width % 2) * 0.5) * ratio_;
        return static_cast<long long>(std::floor(middle - (devicePixels % 2) * 0.5 + 0.5));
    }

    // The logical length that covers a device length (rounded up).
    long long logicalLength(long long devicePixels) const
    {
        if (identity_)
            return devicePixels;
        return static_cast<long long>(std::ceil(static_cast<double>(devicePixels) / ratio_ - 1e-9));
    }

    // The device length that a logical length takes at least (rounded up).
    long long deviceLength(long long logicalPixels) const
    {
        if (identity_)
            return logicalPixels;
        return static_cast<long long>(std::ceil(static_cast<double>(logicalPixels) * ratio_ - 1e-9));
    }

private:
    double ratio_ = 1.0;
    bool identity_ = true;
};

}  // namespace bx::platform
