#include "platform/gdi/DeviceContext.h"

#include "bx/geometry/IntGeometry.h"
#include "platform/gdi/MonoBitmap.h"
#include "platform/gdi/PixelScale.h"
#include "platform/gdi/PixelWriter.h"
#include "platform/gdi/QtDeviceContext.h"
#include "platform/gdi/QtDeviceImage.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPolygon>
#include <QStaticText>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace bx::platform {

namespace {

QColor toQColor(Color c)
{
    return QColor(c.red, c.green, c.blue);
}

QString toQString(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Fonts and metrics are built once per request and device resolution.
class FontCache {
public:
    // The returned reference stays valid for the whole run, since nothing is erased from the map;
    // useFont() and the label cache rely on this and compare fonts by address.
    const QFont& font(const FontSpec& spec)
    {
        // Labels come in long runs of one font.
        if (lastFont_ && lastFontSpec_ == spec)
            return *lastFont_;
        lastFont_ = &lookUpFont(spec);
        lastFontSpec_ = spec;
        return *lastFont_;
    }

    // Metrics depend on the device's resolution as well as on the font, so both form the key, and
    // devices of equal resolution share an entry. No device counts as 96 dpi.
    const QFontMetrics& metrics(const FontSpec& spec, QPaintDevice* device)
    {
        const int dpiX = device ? device->logicalDpiX() : 96;
        const int dpiY = device ? device->logicalDpiY() : 96;
        if (lastMetrics_ && lastMetricsSpec_ == spec && lastDpi_ == std::make_pair(dpiX, dpiY))
            return *lastMetrics_;
        lastMetrics_ = &lookUpMetrics(spec, device, dpiX, dpiY);
        lastMetricsSpec_ = spec;
        lastDpi_ = {dpiX, dpiY};
        return *lastMetrics_;
    }

private:
    const QFont& lookUpFont(const FontSpec& spec)
    {
        auto key = keyOf(spec);
        auto found = fonts_.find(key);
        if (found != fonts_.end())
            return found->second;
        QFont font(QString::fromStdString(spec.face));
        font.setPixelSize(spec.pixelSize);
        font.setWeight(static_cast<QFont::Weight>(spec.weight));
        font.setItalic(spec.italic);
        font.setUnderline(spec.underline);
        font.setStrikeOut(spec.strikeout);
        font.setStyleStrategy(QFont::NoAntialias);
        return fonts_.emplace(std::move(key), font).first->second;
    }

    const QFontMetrics& lookUpMetrics(const FontSpec& spec, QPaintDevice* device, int dpiX, int dpiY)
    {
        auto key = std::make_tuple(keyOf(spec), dpiX, dpiY);
        auto found = metrics_.find(key);
        if (found != metrics_.end())
            return found->second;
        return metrics_.emplace(std::move(key), QFontMetrics(font(spec), device)).first->second;
    }

    using Key = std::tuple<std::string, int, int, bool, bool, bool>;
    // The key must hold every field that lookUpFont() applies; with one left out, two different
    // fonts would share an entry.
    static Key keyOf(const FontSpec& s) { return {s.face, s.pixelSize, s.weight, s.italic, s.underline, s.strikeout}; }

    std::map<Key, QFont> fonts_;
    std::map<std::tuple<Key, int, int>, QFontMetrics> metrics_;
    const QFont* lastFont_ = nullptr;  // map nodes never move
    FontSpec lastFontSpec_;
    const QFontMetrics* lastMetrics_ = nullptr;
    FontSpec lastMetricsSpec_;
    std::pair<int, int> lastDpi_;
};

FontCache& fontCache()
{
    static FontCache cache;
    return cache;
}

// Labels repeat from one draw to the next: their advance and laid-out text are kept per font and
// text (for screen-resolution devices), so that a redraw does not shape them again.
class ShapedTextCache {
public:
    struct Label {
        int advance = 0;
        std::optional<QStaticText> text;
    };

    // Finds a label or measures a new one. The reference holds only until the next call that adds
    // a label, because a full cache is emptied as a whole; callers finish with one label before
    // they look up another.
    Label& find(const QFont& font, const QFontMetrics& metrics, std::u16string_view text)
    {
        const auto found = labels_.find(KeyView{&font, text});
        if (found != labels_.end())
            return found->second;
        if (labels_.size() >= maxLabels)
            labels_.clear();
        Label& label = labels_[Key{&font, std::u16string(text)}];
        label.advance = metrics.horizontalAdvance(toQString(text));
        return label;
    }

    // Layout waits for the first draw, so a label that is only measured costs no QStaticText. Font
    // and text must be those the label was found with, since a later call returns the stored
    // layout without looking at them.
    const QStaticText& laidOut(Label& label, const QFont& font, std::u16string_view text)
    {
        if (!label.text) {
            label.text.emplace(toQString(text));
            label.text->setTextFormat(Qt::PlainText);
            label.text->setPerformanceHint(QStaticText::AggressiveCaching);
            label.text->prepare(QTransform(), font);
        }
        return *label.text;
    }

private:
    static constexpr std::size_t maxLabels = 262144;
    struct Key {
        const QFont* font;  // fonts live in the font cache for the whole run
        std::u16string text;
    };
    // Lets find() search with the caller's view of the text; only a new label copies it into a
    // Key.
    struct KeyView {
        const QFont* font;
        std::u16string_view text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const
        {
            return std::hash<std::u16string_view>()(k.text) ^ (std::hash<const void*>()(k.font) << 1);
        }
        // Goes through the KeyView hash, because a search by view finds a stored Key only if both
        // forms hash alike.
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.font, k.text}); }
    };
    struct KeyEqual {
        using is_transparent = void;
        static KeyView view(const Key& k) { return {k.font, k.text}; }
        static KeyView view(const KeyView& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const
        {
            return view(a).font == view(b).font && view(a).text == view(b).text;
        }
    };
    std::unordered_map<Key, Label, KeyHash, KeyEqual> labels_;
};

ShapedTextCache& shapedTextCache()
{
    static ShapedTextCache cache;
    return cache;
}

const QPen& noPen()
{
    static const QPen none(Qt::NoPen);
    return none;
}

// The label cache has no resolution in its key, so only 96 dpi devices may share it. A missing
// device counts as one, as it does in FontCache::metrics().
bool atScreenResolution(const QPaintDevice* device)
{
    return !device || (device->logicalDpiX() == 96 && device->logicalDpiY() == 96);
}

// One span of a clipped copy: source and destination origins and the size, in device pixels.
struct CopySpan {
    long long sx, sy, dx, dy, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Clips one axis of a copy against both images, moving source and destination by the same amount
// so that they stay aligned. With s = -3, d = 2, length 10 and limits 20 and 8, the shift of 3
// gives s = 0, d = 5 and length 7, which the destination then cuts to 3. A span wholly outside
// ends with a length of zero or less, which CopySpan::empty() catches.
void clipAxis(long long& s, long long& d, long long& length, long long sourceLimit, long long destLimit)
{
    const long long shift = std::max({0LL, -s, -d});
    s += shift;
    d += shift;
    length -= shift;
    length = std::min({length, sourceLimit - s, destLimit - d});
}

// Qt leaves out the pixel at the larger end of a thin line's major axis, whichever way it runs; a
// line leaves out its end pixel. A line running toward smaller coordinates is therefore moved one
// step along itself (rounded to whole pixels), so that it keeps its start and loses its end; this
// is exact for horizontal, vertical and diagonal lines.
void towardLastPixel(QPoint& from, QPoint& to)
{
    // From (10, 0) to (4, 0) the step is (-1, 0), so the line becomes (11, 0) to (5, 0); Qt leaves
    // out pixel 11 and paints 10 down to 5.
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    if (major >= 0)
        return;
    const long long minor = xMajor ? dy : dx;
    // The step across the line is its slope rounded to a whole pixel: 3 across in 4 along gives 6
    // >= 4 and a diagonal step, 1 in 4 gives 2 < 4 and a straight one.
    const int minorStep = 2 * std::llabs(minor) >= std::llabs(major) ? (minor < 0 ? -1 : 1) : 0;
    const QPoint step = xMajor ? QPoint(-1, minorStep) : QPoint(minorStep, -1);
    from -= step;
    to -= step;
}

// A rectangle in 64-bit device coordinates.
struct DeviceBox {
    long long left, top, right, bottom;
};

int toInt(long long v)
{
    return bx::clampToInt(v);
}

// The font shaped at the device size.
FontSpec scaledFont(const FontSpec& font, const PixelScale& scale)
{
    if (scale.isIdentity())
        return font;
    FontSpec scaled = font;
    scaled.pixelSize = std::clamp(static_cast<int>(std::lround(font.pixelSize * scale.ratio())), 1, 100000);
    return scaled;
}

}  // namespace

struct DeviceContext::Impl {
    QImage* image = nullptr;
    QPainter ownPainter;
    QPainter* external = nullptr;
    QTransform baseTransform;
    bool printer = false;
    bool preview = false;
    PixelScale scale;
    Point origin;
    Point deviceOrigin;  // scale.edge(origin)
    RasterMode mode = RasterMode::Copy;
    Pen pen;
    Point position;
    const QFont* currentFont = nullptr;  // the cached font last set on the painter
    QPen cachedPen;                      // qtPen() for madePenFor in madePenMode
    Pen madePenFor;
    bool madePenMode = false;  // made for the black raster mode
    bool madePen = false;
    QPen textPenCache;
    Color textPenColor;
    bool madeTextPen = false;
    const uchar* cachedBits = nullptr;  // the image's pixels as last made writable
    PixelWriter::Target target;         // and their layout

    QPaintDevice* device() const { return image ? static_cast<QPaintDevice*>(image) : external->device(); }

    void applyTransform(QPainter& p) const
    {
        QTransform t = baseTransform;
        t.translate(deviceOrigin.x, deviceOrigin.y);
        p.setTransform(t);
    }

    // Device coordinates of a logical point, viewport origin applied.
    long long deviceX(long long x) const { return scale.edge(x) + deviceOrigin.x; }
    long long deviceY(long long y) const { return scale.edge(y) + deviceOrigin.y; }

    // The device box of a logical rectangle, without the viewport origin (the painter adds it).
    DeviceBox box(const Rect& r) const
    {
        return {scale.edge(r.left), scale.edge(r.top), scale.edge(r.right), scale.edge(r.bottom)};
    }
    QRect qtBox(const Rect& r) const
    {
        const DeviceBox b = box(r);
        return QRect(toInt(b.left), toInt(b.top), toInt(b.right - b.left), toInt(b.bottom - b.top));
    }

    // The device pixels that the selected pen covers when it outlines the logical rectangle,
    // without the viewport origin: a pen of width w covers w logical pixels across each side,
    // w / 2 of them outside.
    DeviceBox penBox(const Rect& r) const
    {
        const long long w = std::max(pen.width, 1), outside = w / 2;
        return {scale.edge(r.left - outside), scale.edge(r.top - outside),
                scale.edge(static_cast<long long>(r.right) - 1 - outside + w),
                scale.edge(static_cast<long long>(r.bottom) - 1 - outside + w)};
    }

    // The path rectangle whose stroke with the device pen covers exactly the pen box.
    QRect strokePath(const Rect& r) const
    {
        const DeviceBox b = penBox(r);
        const long long side = scale.penPixels(pen.width), inset = side / 2;
        return QRect(toInt(b.left + inset), toInt(b.top + inset), toInt(b.right - b.left - side),
                     toInt(b.bottom - b.top - side));
    }

    // A thin line's pixels from one logical point to the next, end pixel left out: on a dense image
    // the run of device pixels under those logical pixels, the pen's device width across.
    void thinLine(PixelWriter& writer, Point from, Point to) const
    {
        if (scale.isIdentity()) {
            writer.line(static_cast<long long>(from.x) + origin.x, static_cast<long long>(from.y) + origin.y,
                        static_cast<long long>(to.x) + origin.x, static_cast<long long>(to.y) + origin.y);
            return;
        }
        const long long dx = static_cast<long long>(to.x) - from.x, dy = static_cast<long long>(to.y) - from.y;
        // A logical pixel's first device pixel in the direction of travel.
        const auto first = [this](long long v, long long direction) {
            return direction < 0 ? scale.edge(v + 1) - 1 : scale.edge(v);
        };
        const long long x0 = first(from.x, dx) + deviceOrigin.x, y0 = first(from.y, dy) + deviceOrigin.y;
        const long long x1 = first(to.x, dx) + deviceOrigin.x, y1 = first(to.y, dy) + deviceOrigin.y;
        // The pen's width spreads from there the way the line runs across.
        const bool xMajor = std::llabs(x1 - x0) >= std::llabs(y1 - y0);
        writer.wideLine(x0, y0, x1, y1, scale.penPixels(1), (xMajor ? y1 - y0 : x1 - x0) < 0 ? -1 : 1);
    }

    // A writer for pen shapes on an image up to that pen width, or null when the painter must draw them.
    std::optional<PixelWriter> penWriter(int maxWidth = 1)
    {
        if (!image || pen.width > maxWidth)
            return std::nullopt;
        return PixelWriter(writableTarget(), mode, pen.color);
    }

    // The image's pixels for writing; bits() detaches (and costs a call) only when needed.
    const PixelWriter::Target& writableTarget()
    {
        // A copy of the QImage taken elsewhere shares its pixels until one side writes. bits()
        // then gives this image pixels of its own, at a new address, so the stored layout has to
        // be taken again. The stride is counted in pixels of four bytes, hence the division.
        if (!image->isDetached() || image->constBits() != cachedBits) {
            target = {reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                      image->height()};
            cachedBits = image->constBits();
        }
        return target;
    }

    // Opens the image's painter on first use and again after end(). A fresh painter has neither
    // the font nor the transform of the last one, so the remembered font is forgotten and the
    // origin applied anew.
    QPainter& painter()
    {
        if (external)
            return *external;
        if (!ownPainter.isActive()) {
            currentFont = nullptr;
            ownPainter.begin(image);
            ownPainter.setRenderHint(QPainter::Antialiasing, false);
            applyTransform(ownPainter);
        }
        return ownPainter;
    }

    // The painter set for a pen or brush shape in the current raster mode.
    QPainter& shapePainter()
    {
        QPainter& p = painter();
        // Set for each shape, because text, fills and copies leave their own mode on the same
        // painter. The black mode needs no composition of its own: shapeColor() and qtPen() supply
        // black instead.
        p.setCompositionMode(mode == RasterMode::Xor ? QPainter::RasterOp_SourceXorDestination
                                                     : QPainter::CompositionMode_SourceOver);
        return p;
    }

    QColor shapeColor(Color c) const { return mode == RasterMode::Black ? QColor(0, 0, 0) : toQColor(c); }

    // The painter's pen for the selected pen in the current mode, made again only when either changed.
    const QPen& qtPen()
    {
        if (madePen && madePenFor == pen && madePenMode == (mode == RasterMode::Black))
            return cachedPen;
        cachedPen = QPen(shapeColor(pen.color));
        cachedPen.setWidth(scale.penPixels(pen.width));
        if (pen.width <= 1) {
            cachedPen.setCapStyle(Qt::FlatCap);
            cachedPen.setJoinStyle(Qt::MiterJoin);
        } else {
            cachedPen.setCapStyle(Qt::RoundCap);
            cachedPen.setJoinStyle(Qt::RoundJoin);
        }
        madePen = true;
        madePenFor = pen;
        madePenMode = mode == RasterMode::Black;
        return cachedPen;
    }

    // A solid one-pixel pen of the text colour, made again only when the colour changed.
    const QPen& textPen(Color color)
    {
        if (!madeTextPen || textPenColor != color) {
            textPenCache = QPen(toQColor(color));
            textPenColor = color;
            madeTextPen = true;
        }
        return textPenCache;
    }

    void useFont(QPainter& p, const QFont& font)
    {
        // Comparing addresses is enough, since the font cache keeps one object for each distinct
        // request.
        if (currentFont != &font) {
            p.setFont(font);
            currentFont = &font;
        }
    }

    void end()
    {
        if (ownPainter.isActive())
            ownPainter.end();
    }
};

DeviceContext::DeviceContext(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

// Closes only the painter opened here on the image; one supplied by the caller stays open.
DeviceContext::~DeviceContext()
{
    impl_->end();
}

bool DeviceContext::isPrinter() const
{
    return impl_->printer;
}
bool DeviceContext::isPrintPreview() const
{
    return impl_->preview;
}
int DeviceContext::width() const
{
    return impl_->device() ? impl_->device()->width() : 0;
}
int DeviceContext::height() const
{
    return impl_->device() ? impl_->device()->height() : 0;
}
double DeviceContext::pixelRatio() const
{
    return impl_->scale.ratio();
}
Extent DeviceContext::logicalExtent() const
{
    return {toInt(impl_->scale.logicalLength(width())), toInt(impl_->scale.logicalLength(height()))};
}
Rect DeviceContext::deviceRect(const Rect& logical) const
{
    const Rect r = bx::normalized(logical);
    return {toInt(impl_->deviceX(r.left)), toInt(impl_->deviceY(r.top)), toInt(impl_->deviceX(r.right)),
            toInt(impl_->deviceY(r.bottom))};
}
Point DeviceContext::viewportOrigin() const
{
    return impl_->origin;
}
RasterMode DeviceContext::rasterMode() const
{
    return impl_->mode;
}
void DeviceContext::setRasterMode(RasterMode mode)
{
    impl_->mode = mode;
}
const Pen& DeviceContext::selectedPen() const
{
    return impl_->pen;
}
Point DeviceContext::currentPosition() const
{
    return impl_->position;
}
void DeviceContext::moveTo(Point point)
{
    impl_->position = point;
}

void DeviceContext::setViewportOrigin(Point origin)
{
    if (impl_->origin == origin)
        return;
    impl_->origin = origin;
    impl_->deviceOrigin = {toInt(impl_->scale.edge(origin.x)), toInt(impl_->scale.edge(origin.y))};
    if (impl_->external)
        impl_->applyTransform(*impl_->external);
    else if (impl_->ownPainter.isActive())
        impl_->applyTransform(impl_->ownPainter);
}

// Returns the pen selected before, so that the caller can select it again afterwards. The painter
// is not touched until a shape asks for qtPen().
Pen DeviceContext::selectPen(const Pen& pen)
{
    return std::exchange(impl_->pen, pen);
}

void DeviceContext::lineTo(Point point)
{
    const Point start = impl_->position;
    impl_->position = point;
    if (auto writer = impl_->penWriter()) {
        impl_->thinLine(*writer, start, point);
        return;
    }
    QPainter& p = impl_->shapePainter();
    p.setPen(impl_->qtPen());
    if (start == point)
        return;  // a line of no length has no pixel but its left-out end
    if (impl_->pen.width <= 1) {
        QPoint from(start.x, start.y), to(point.x, point.y);
        towardLastPixel(from, to);
        p.drawLine(from, to);
        return;
    }
    const PixelScale& scale = impl_->scale;
    const int w = impl_->pen.width, side = scale.penPixels(w);
    const auto centre = [&](int v) { return toInt(scale.penCentre(v, w, side)); };
    p.drawLine(QPoint(centre(start.x), centre(start.y)), QPoint(centre(point.x), centre(point.y)));
}

void DeviceContext::rectangle(const Rect& rect)
{
    const Rect r = bx::normalized(rect);
    if (r.isEmpty())
        return;
    auto writer = impl_->penWriter(2);
    if (!writer) {
        QPainter& p = impl_->shapePainter();
        p.setPen(impl_->qtPen());
        p.setBrush(Qt::NoBrush);
        p.drawRect(impl_->strokePath(r));
        return;
    }
    // The ring that the painter strokes, each pixel once, so that XOR twice restores the picture:
    // a one-pixel pen covers the rectangle's own border, a two-pixel one straddles each edge, one
    // pixel outside and one inside; on a dense image the device pixels under those.
    const DeviceBox b = impl_->penBox(r);
    const long long l = b.left + impl_->deviceOrigin.x, t = b.top + impl_->deviceOrigin.y;
    const long long right = b.right + impl_->deviceOrigin.x, bottom = b.bottom + impl_->deviceOrigin.y;
    const long long side = impl_->scale.penPixels(impl_->pen.width);
    if (writer->holds(l, t, right, bottom)) {
        writer->ringInside(l, t, right, bottom, side);
        return;
    }
    const bool hole = right - side > l + side && bottom - side > t + side;
    const long long firstRow = std::max(t, 0LL), endRow = std::min(bottom, static_cast<long long>(writer->height()));
    for (long long y = firstRow; y < endRow; ++y) {
        if (hole && y >= t + side && y < bottom - side) {
            writer->row(y, l, l + side);
            writer->row(y, right - side, right);
        } else {
            writer->row(y, l, right);
        }
    }
}

void DeviceContext::polygon(const Point* points, int count)
{
    if (count < 2)
        return;
    if (impl_->image) {
        moveTo(points[0]);
        for (int i = 1; i < count; ++i)
            lineTo(points[i]);
        lineTo(points[0]);
        return;
    }
    QPolygon outline(count);
    for (int i = 0; i < count; ++i)
        outline.setPoint(i, toInt(impl_->scale.edge(points[i].x)), toInt(impl_->scale.edge(points[i].y)));
    QPainter& p = impl_->shapePainter();
    p.setPen(impl_->qtPen());
    p.setBrush(Qt::NoBrush);
    p.drawPolygon(outline);
    impl_->position = points[0];
}

void DeviceContext::ellipse(const Rect& rect)
{
    const Rect r = bx::normalized(rect);
    if (r.isEmpty())
        return;
    QPainter& p = impl_->shapePainter();
    p.setPen(impl_->qtPen());
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(impl_->strokePath(r));
}

void DeviceContext::fillRect(const Rect& rect, Color color)
{
    const Rect r = bx::normalized(rect);
    if (r.isEmpty())
        return;
    if (impl_->image) {
        // An opaque fill in copy mode, whatever the raster mode.
        PixelWriter(impl_->writableTarget(), RasterMode::Copy, color)
            .block(impl_->deviceX(r.left), impl_->deviceY(r.top), impl_->deviceX(r.right), impl_->deviceY(r.bottom));
        return;
    }
    QPainter& p = impl_->painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(impl_->qtBox(r), toQColor(color));
}

void DeviceContext::fillEllipse(const Rect& rect, Color color)
{
    const Rect r = bx::normalized(rect);
    if (r.width() < 2 || r.height() < 2)
        return;
    QPainter& p = impl_->shapePainter();
    p.setPen(noPen());
    p.setBrush(impl_->shapeColor(color));
    p.drawEllipse(impl_->qtBox(r).adjusted(0, 0, -1, -1));
}

void DeviceContext::fillPolygon(const Point* points, int count, Color color)
{
    if (count < 3)
        return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, toInt(impl_->scale.edge(points[i].x)), toInt(impl_->scale.edge(points[i].y)));
    QPainter& p = impl_->shapePainter();
    p.setPen(noPen());
    p.setBrush(impl_->shapeColor(color));
    p.drawPolygon(polygon, Qt::WindingFill);
}

void DeviceContext::drawText(std::u16string_view text, const FontSpec& requested, const Rect& rect, TextLayout layout,
                             Color color)
{
    const Rect logical = bx::normalized(rect);
    if (text.empty() || logical.isEmpty())
        return;
    // Shaped at the device size in the device pixels of the rectangle; measured in logical pixels.
    const QRect box = impl_->qtBox(logical);
    const Rect r{box.left(), box.top(), box.left() + box.width(), box.top() + box.height()};
    const FontSpec font = scaledFont(requested, impl_->scale);
    QPainter& p = impl_->painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    impl_->useFont(p, fontCache().font(font));
    const QPen& pen = impl_->textPen(color);
    if (p.pen() != pen)
        p.setPen(pen);
    const QString string = toQString(text);
    if (layout == TextLayout::CenteredSingleLine) {
        // A line that fits needs neither layout nor clipping.
        const QFontMetrics& metrics = fontCache().metrics(font, impl_->device());
        if (impl_->image && atScreenResolution(impl_->device())) {
            const QFont& qtFont = fontCache().font(font);
            ShapedTextCache::Label& label = shapedTextCache().find(qtFont, metrics, text);
            if (label.advance <= r.width() && metrics.height() <= r.height()) {
                p.drawStaticText(QPoint(r.left + (r.width() - label.advance) / 2, r.top),
                                 shapedTextCache().laidOut(label, qtFont, text));
                return;
            }
        } else {
            const int advance = metrics.horizontalAdvance(string);
            if (advance <= r.width() && metrics.height() <= r.height()) {
                p.drawText(QPoint(r.left + (r.width() - advance) / 2, r.top + metrics.ascent()), string);
                return;
            }
        }
    }
    const int flags =
        Qt::AlignHCenter | Qt::AlignTop | (layout == TextLayout::CenteredSingleLine ? Qt::TextSingleLine : 0);
    p.drawText(QRect(r.left, r.top, r.width(), r.height()), flags, string);
}

// At screen resolution this fills the same label entry that drawText() uses, so measuring a label
// and then drawing it measures it once.
Extent DeviceContext::measureText(std::u16string_view text, const FontSpec& font) const
{
    const QFontMetrics& metrics = fontCache().metrics(font, impl_->device());
    if (atScreenResolution(impl_->device()))
        return {shapedTextCache().find(fontCache().font(font), metrics, text).advance, metrics.height()};
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

void DeviceContext::copyFrom(const DeviceContext& source, Point sourcePoint, Point destination, int width, int height)
{
    const QImage* from = source.impl_->image;
    if (!from || width <= 0 || height <= 0)
        return;  // a printer page cannot be read back
    // The source's device pixels under the logical block, to the destination's device point.
    const PixelScale& scale = source.impl_->scale;
    const long long sx = scale.edge(sourcePoint.x), sy = scale.edge(sourcePoint.y);
    const long long deviceWidth = scale.edge(static_cast<long long>(sourcePoint.x) + width) - sx;
    const long long deviceHeight = scale.edge(static_cast<long long>(sourcePoint.y) + height) - sy;
    if (!impl_->image) {
        QPainter& p = impl_->painter();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QPoint s(toInt(sx + source.impl_->deviceOrigin.x), toInt(sy + source.impl_->deviceOrigin.y));
        p.drawImage(QPoint(toInt(impl_->scale.edge(destination.x)), toInt(impl_->scale.edge(destination.y))), *from,
                    QRect(s, QSize(toInt(deviceWidth), toInt(deviceHeight))));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    CopySpan c{sx + source.impl_->deviceOrigin.x, sy + source.impl_->deviceOrigin.y, impl_->deviceX(destination.x),
               impl_->deviceY(destination.y),      deviceWidth,                       deviceHeight};
    clipAxis(c.sx, c.dx, c.w, from->width(), impl_->image->width());
    clipAxis(c.sy, c.dy, c.h, from->height(), impl_->image->height());
    if (c.empty())
        return;
    // Writing the bits while a painter is open on the image could detach them from the painter.
    impl_->end();
    if (source.impl_->image != impl_->image)
        const_cast<Impl&>(*source.impl_).end();
    QImage& to = *impl_->image;
    const std::size_t bytes = static_cast<std::size_t>(c.w) * 4;
    const bool upward = from == &to && c.dy > c.sy;
    for (long long i = 0; i < c.h; ++i) {
        const long long row = upward ? c.h - 1 - i : i;
        std::memmove(to.scanLine(static_cast<int>(c.dy + row)) + c.dx * 4,
                     from->constScanLine(static_cast<int>(c.sy + row)) + c.sx * 4, bytes);
    }
}

void DeviceContext::drawMonoBitmap(const MonoBitmap& bitmap, const Rect& source, Point destination)
{
    if (bitmap.isNull())
        return;
    const QRect part =
        QRect(source.left, source.top, source.width(), source.height()) & QRect(0, 0, bitmap.width(), bitmap.height());
    if (part.isEmpty())
        return;
    const QImage copy = bitmap.image().copy(part).convertToFormat(QImage::Format_RGB32);
    if (copy.isNull())
        throw std::runtime_error("Device context: no memory for a bitmap of " + std::to_string(part.width()) + " x " +
                                 std::to_string(part.height()) + " pixels");
    QPainter& p = impl_->painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    const long long left = static_cast<long long>(destination.x) + (part.left() - source.left);
    const long long top = static_cast<long long>(destination.y) + (part.top() - source.top);
    if (impl_->scale.isIdentity()) {
        p.drawImage(QPoint(toInt(left), toInt(top)), copy);
        return;
    }
    // Each bit a block of device pixels, as the screen shows it at ratio 1.
    const Rect at{toInt(left), toInt(top), toInt(left + part.width()), toInt(top + part.height())};
    p.drawImage(impl_->qtBox(at), copy);
}

namespace {

// Draws the image scaled to the rectangle (smoothly when its size differs) at the opacity.
void drawScaledImage(DeviceContext::Impl& context, const QImage& image, const Rect& destination, double opacity)
{
    const Rect r = bx::normalized(destination);
    if (r.isEmpty() || opacity <= 0.0)
        return;
    QPainter& p = context.painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setOpacity(std::min(opacity, 1.0));
    // In the device pixels of the rectangle.
    const QRect box = context.qtBox(r);
    const bool scaled = box.width() != image.width() || box.height() != image.height();
    p.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    p.drawImage(box, image);
    p.setOpacity(1.0);
}

}  // namespace

void DeviceContext::drawArgbImage(const std::uint32_t* pixels, int width, int height, const Rect& destination,
                                  double opacity)
{
    if (!pixels || width <= 0 || height <= 0)
        return;
    drawScaledImage(*impl_,
                    QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_ARGB32),
                    destination, opacity);
}

void DeviceContext::drawImage(const DeviceImage& image, const Rect& destination, double opacity)
{
    drawScaledImage(*impl_, image.impl().image, destination, opacity);
}

// Closes the painter on the image, and drawing may go on afterwards, since painter() opens a new
// one when needed. A caller's painter is left as it is.
void DeviceContext::finish()
{
    impl_->end();
}

std::unique_ptr<DeviceContext> makeImageContext(QImage& image, double pixelRatio)
{
    if (image.format() != QImage::Format_RGB32)
        throw std::invalid_argument("Device context: the image must have the RGB32 format");
    auto impl = std::make_unique<DeviceContext::Impl>();
    impl->image = &image;
    impl->scale = PixelScale(pixelRatio);
    return std::make_unique<DeviceContext>(std::move(impl));
}

std::unique_ptr<DeviceContext> makePainterContext(QPainter& painter, bool isPrinter, bool isPrintPreview)
{
    if (!painter.isActive())
        throw std::invalid_argument("Device context: the painter is not active");
    auto impl = std::make_unique<DeviceContext::Impl>();
    impl->external = &painter;
    // The transform in force now becomes the base for every origin. One set on the painter later
    // is replaced at the next change of origin.
    impl->baseTransform = painter.transform();
    impl->printer = isPrinter;
    impl->preview = isPrintPreview;
    painter.setRenderHint(QPainter::Antialiasing, false);
    return std::make_unique<DeviceContext>(std::move(impl));
}

// Measures without a context, at the 96 dpi assumed for a missing device, and leaves the label
// cache alone.
Extent measureScreenText(std::u16string_view text, const FontSpec& font)
{
    const QFontMetrics& metrics = fontCache().metrics(font, nullptr);
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

// The extent of the whole virtual desktop, which may span several screens. Without an application
// object or a screen it is 800 by 600, and neither side is ever below 1.
Extent maximumWindowExtent()
{
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {800, 600};
    const QSize size = screen->virtualSize();
    return {std::max(size.width(), 1), std::max(size.height(), 1)};
}

// Null for a context made over a painter, so callers must check before they use the image.
QImage* contextImage(DeviceContext& context)
{
    return context.impl().image;
}
const QImage* contextImage(const DeviceContext& context)
{
    return context.impl().image;
}

}  // namespace bx::platform
