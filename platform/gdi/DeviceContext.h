// A device context: where drawing goes (a screen image, the off-screen buffer or a printer page),
// with its viewport origin, raster mode, selected pen and current position.
#pragma once

#include "platform/gdi/FontSpec.h"
#include "platform/gdi/GdiTypes.h"

#include <cstdint>
#include <memory>
#include <string_view>

namespace bx::platform {

class DeviceImage;
class MonoBitmap;

enum class TextLayout {
    CenteredSingleLine,  // one line, centred horizontally, aligned to the top, clipped to the rectangle
    CenteredLines,       // lines break only at line ends in the text, centred, aligned to the top
};

// Coordinates are logical: device point = logical point + viewport origin, at one device pixel per
// logical pixel on printers and ordinary screens. A high-density screen image has a pixel ratio:
// there a logical point p lands on device pixel scale.edge(p) + scale.edge(origin), pens widen by
// the ratio and text is shaped at the device size (see PixelScale). One painter stays open from the
// first primitive until finish(), so that a whole draw costs one painter.
class DeviceContext {
public:
    struct Impl;
    explicit DeviceContext(std::unique_ptr<Impl> impl);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    bool isPrinter() const;
    bool isPrintPreview() const;
    int width() const;  // device pixels
    int height() const;
    // Device pixels per logical pixel (1 except on high-density screen images).
    double pixelRatio() const;
    // The logical size that the device shows (its device size at ratio 1).
    Extent logicalExtent() const;
    // The device pixels that a logical rectangle covers, viewport origin applied.
    Rect deviceRect(const Rect& logical) const;

    Point viewportOrigin() const;
    void setViewportOrigin(Point origin);
    RasterMode rasterMode() const;
    void setRasterMode(RasterMode mode);

    // Selects a pen and returns the one it replaces; a new context has a black one-pixel pen.
    Pen selectPen(const Pen& pen);
    const Pen& selectedPen() const;

    void moveTo(Point point);
    Point currentPosition() const;
    // Line with the selected pen from the current position, which then moves to the point.
    void lineTo(Point point);
    // Outlines with the selected pen, not filled.
    void rectangle(const Rect& rect);
    // The closed outline through the points; the current position ends at the first. On an image
    // its sides are the lines lineTo draws, one after the other; on a painter's page (printer or
    // preview) it is one outline, so that its corners join at any magnification.
    void polygon(const Point* points, int count);
    void ellipse(const Rect& rect);
    // Filled without outline. fillRect ignores the raster mode; the others follow it.
    void fillRect(const Rect& rect, Color color);
    void fillEllipse(const Rect& rect, Color color);
    void fillPolygon(const Point* points, int count, Color color);

    void drawText(std::u16string_view text, const FontSpec& font, const Rect& rect, TextLayout layout, Color color);
    // Width and height of the text as one line.
    Extent measureText(std::u16string_view text, const FontSpec& font) const;

    // Copies a block from another context (or this one), clipped on every side of both.
    void copyFrom(const DeviceContext& source, Point sourcePoint, Point destination, int width, int height);
    // Copies part of a monochrome bitmap: clear bits black, set bits white.
    void drawMonoBitmap(const MonoBitmap& bitmap, const Rect& source, Point destination);
    // Draws 0xAARRGGBB pixels (not premultiplied), scaled to the rectangle, at the given opacity.
    void drawArgbImage(const std::uint32_t* pixels, int width, int height, const Rect& destination, double opacity);
    // The same for an image made once: every draw of it on a printer refers to one embedded image.
    void drawImage(const DeviceImage& image, const Rect& destination, double opacity);

    // Ends the painter of this draw; the next primitive opens a new one.
    void finish();

    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace bx::platform

namespace bx::platform {

// Width and height of the text as one line on the screen (96 dpi), for tools not yet bound.
Extent measureScreenText(std::u16string_view text, const FontSpec& font);

// The largest size a window can take here: the desktop's virtual size (800 x 600 without a screen).
Extent maximumWindowExtent();

}  // namespace bx::platform
