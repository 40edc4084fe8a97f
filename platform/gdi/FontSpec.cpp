/*
 * Turns sizes in tenths of a point, or the fields of a logical font, into a FontSpec whose pixel
 * size lies in 1 to 100000.
 */
#include "platform/gdi/FontSpec.h"

#include <cstdlib>

namespace bx::platform {

int pixelSizeFromTenthsOfPoint(int tenths)
{
    const long long scaled = static_cast<long long>(tenths) * 96;
    // Half the divisor is added before dividing, to round to nearest: 100 tenths give 9600, then
    // 9960 / 720 = 13.
    const long long rounded = (scaled >= 0 ? scaled + 360 : scaled - 360) / 720;
    return rounded < 1 ? 1 : static_cast<int>(rounded > 100000 ? 100000 : rounded);
}

FontSpec FontSpec::fromTenthsOfPoint(const std::string& face, int tenths)
{
    FontSpec spec;
    spec.face = face;
    spec.pixelSize = pixelSizeFromTenthsOfPoint(tenths);
    return spec;
}

FontSpec FontSpec::fromLogicalFont(const std::string& face, int height, int weight, bool italic, bool underline,
                                   bool strikeout)
{
    FontSpec spec;
    spec.face = face;
    // Widened before taking the absolute value, because that of the smallest int does not fit an
    // int.
    const long long magnitude = std::llabs(static_cast<long long>(height));
    spec.pixelSize = magnitude == 0 ? 12 : static_cast<int>(magnitude > 100000 ? 100000 : magnitude);
    spec.weight = weight <= 0 ? 400 : (weight > 900 ? 900 : (weight < 100 ? 100 : weight));
    spec.italic = italic;
    spec.underline = underline;
    spec.strikeout = strikeout;
    return spec;
}

}  // namespace bx::platform
