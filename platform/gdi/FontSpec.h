// A font request: face, pixel size and style.
#pragma once

#include <string>

namespace bx::platform {

struct FontSpec {
    std::string face;
    int pixelSize = 12;
    int weight = 400;  // 100..900; 0 means normal
    bool italic = false;
    bool underline = false;
    bool strikeout = false;

    // A size in tenths of a point at the screen's 96 dots per inch, also when printing.
    static FontSpec fromTenthsOfPoint(const std::string& face, int tenths);
    // A logical font: height < 0 is the character height, > 0 the cell height, 0 the default (12).
    static FontSpec fromLogicalFont(const std::string& face, int height, int weight, bool italic, bool underline,
                                    bool strikeout);

    friend bool operator==(const FontSpec&, const FontSpec&) = default;
};

// round(tenths * 96 / 720), at least 1.
int pixelSizeFromTenthsOfPoint(int tenths);

}  // namespace bx::platform
