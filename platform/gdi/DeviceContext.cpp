#include "platform/gdi/DeviceContext.h"

#include "bx/geometry/IntGeometry.h"
#include "platform/gdi/MonoBitmap.h"
#include "platform/gdi/QtDeviceImage.h"
#include "platform/gdi/PixelWriter.h"
#include "platform/gdi/QtDeviceContext.h"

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
    const QFont& font(const FontSpec& spec)
    {
        // Labels come in long runs of one font.
        if (lastFont_ && lastFontSpec_ == spec)
            return *lastFont_;
        lastFont_ = &lookUpFont(spec);
        lastFontSpec_ = spec;
        return *lastFont_;
    }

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

bool atScreenResolution(const QPaintDevice* device)
{
    return !device || (device->logicalDpiX() == 96 && device->logicalDpiY() == 96);
}

// One span of a clipped copy: source and destination origins and the size, in device pixels.
struct CopySpan {
    long long sx, sy, dx, dy, w, h;
    bool empty() const { return w <= 0 || h <= 0; }
};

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
    const long long dx = static_cast<long long>(to.x()) - from.x();
    const long long dy = static_cast<long long>(to.y()) - from.y();
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? dx : dy;
    if (major >= 0)
        return;
    const long long minor = xMajor ? dy : dx;
    const int minorStep = 2 * std::llabs(minor) >= std::llabs(major) ? (minor < 0 ? -1 : 1) : 0;
    const QPoint step = xMajor ? QPoint(-1, minorStep) : QPoint(minorStep, -1);
    from -= step;
    to -= step;
}

}  // namespace

struct DeviceContext::Impl {
    QImage* image = nullptr;
    QPainter ownPainter;
    QPainter* external = nullptr;
    QTransform baseTransform;
    bool printer = false;
    bool preview = false;
    Point origin;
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
        t.translate(origin.x, origin.y);
        p.setTransform(t);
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
        if (!image->isDetached() || image->constBits() != cachedBits) {
            target = {reinterpret_cast<std::uint32_t*>(image->bits()), image->bytesPerLine() / 4, image->width(),
                      image->height()};
            cachedBits = image->constBits();
        }
        return target;
    }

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
        if (pen.width <= 1) {
            cachedPen.setWidth(1);
            cachedPen.setCapStyle(Qt::FlatCap);
            cachedPen.setJoinStyle(Qt::MiterJoin);
        } else {
            cachedPen.setWidth(pen.width);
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
    if (impl_->external)
        impl_->applyTransform(*impl_->external);
    else if (impl_->ownPainter.isActive())
        impl_->applyTransform(impl_->ownPainter);
}

Pen DeviceContext::selectPen(const Pen& pen)
{
    return std::exchange(impl_->pen, pen);
}

void DeviceContext::lineTo(Point point)
{
    if (auto writer = impl_->penWriter()) {
        const Point from = impl_->position;
        impl_->position = point;
        writer->line(static_cast<long long>(from.x) + impl_->origin.x, static_cast<long long>(from.y) + impl_->origin.y,
                     static_cast<long long>(point.x) + impl_->origin.x,
                     static_cast<long long>(point.y) + impl_->origin.y);
        return;
    }
    QPainter& p = impl_->shapePainter();
    p.setPen(impl_->qtPen());
    QPoint from(impl_->position.x, impl_->position.y);
    QPoint to(point.x, point.y);
    impl_->position = point;
    if (from == to)
        return;  // a line of no length has no pixel but its left-out end
    if (impl_->pen.width <= 1)
        towardLastPixel(from, to);
    p.drawLine(from, to);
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
        p.drawRect(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
        return;
    }
    const long long l = static_cast<long long>(r.left) + impl_->origin.x;
    const long long t = static_cast<long long>(r.top) + impl_->origin.y;
    const long long right = static_cast<long long>(r.right) + impl_->origin.x;
    const long long bottom = static_cast<long long>(r.bottom) + impl_->origin.y;
    if (impl_->pen.width == 2) {
        // The two-pixel pen straddles each edge: the ring between (l - 1, t - 1, r, b) and
        // (l + 1, t + 1, r - 2, b - 2), as the painter strokes it, each pixel once.
        if (writer->holds(l - 1, t - 1, right, bottom)) {
            writer->ringInside(l - 1, t - 1, right, bottom, 2);
            return;
        }
        const bool hole = right - 2 > l + 1 && bottom - 2 > t + 1;
        const long long firstRow = std::max(t - 1, 0LL),
                        endRow = std::min(bottom, static_cast<long long>(writer->height()));
        for (long long y = firstRow; y < endRow; ++y) {
            if (hole && y >= t + 1 && y < bottom - 2) {
                writer->row(y, l - 1, l + 1);
                writer->row(y, right - 2, right);
            } else {
                writer->row(y, l - 1, right);
            }
        }
        return;
    }
    // Each pixel of the outline once, so that XOR twice restores the picture.
    if (writer->holds(l, t, right, bottom)) {
        writer->ringInside(l, t, right, bottom, 1);
        return;
    }
    writer->row(t, l, right);
    if (bottom - 1 > t)
        writer->row(bottom - 1, l, right);
    writer->column(l, t + 1, bottom - 1);
    if (right - 1 > l)
        writer->column(right - 1, t + 1, bottom - 1);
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
        outline.setPoint(i, points[i].x, points[i].y);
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
    p.drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void DeviceContext::fillRect(const Rect& rect, Color color)
{
    const Rect r = bx::normalized(rect);
    if (r.isEmpty())
        return;
    if (impl_->image) {
        // An opaque fill in copy mode, whatever the raster mode.
        const long long l = static_cast<long long>(r.left) + impl_->origin.x;
        const long long t = static_cast<long long>(r.top) + impl_->origin.y;
        PixelWriter(impl_->writableTarget(), RasterMode::Copy, color)
            .block(l, t, static_cast<long long>(r.right) + impl_->origin.x,
                   static_cast<long long>(r.bottom) + impl_->origin.y);
        return;
    }
    QPainter& p = impl_->painter();
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.fillRect(QRect(r.left, r.top, r.width(), r.height()), toQColor(color));
}

void DeviceContext::fillEllipse(const Rect& rect, Color color)
{
    const Rect r = bx::normalized(rect);
    if (r.width() < 2 || r.height() < 2)
        return;
    QPainter& p = impl_->shapePainter();
    p.setPen(noPen());
    p.setBrush(impl_->shapeColor(color));
    p.drawEllipse(QRect(r.left, r.top, r.width() - 1, r.height() - 1));
}

void DeviceContext::fillPolygon(const Point* points, int count, Color color)
{
    if (count < 3)
        return;
    QPolygon polygon(count);
    for (int i = 0; i < count; ++i)
        polygon.setPoint(i, points[i].x, points[i].y);
    QPainter& p = impl_->shapePainter();
    p.setPen(noPen());
    p.setBrush(impl_->shapeColor(color));
    p.drawPolygon(polygon, Qt::WindingFill);
}

void DeviceContext::drawText(std::u16string_view text, const FontSpec& font, const Rect& rect, TextLayout layout,
                             Color color)
{
    const Rect r = bx::normalized(rect);
    if (text.empty() || r.isEmpty())
        return;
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
    if (!impl_->image) {
        QPainter& p = impl_->painter();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        const QPoint s(sourcePoint.x + source.impl_->origin.x, sourcePoint.y + source.impl_->origin.y);
        p.drawImage(QPoint(destination.x, destination.y), *from, QRect(s, QSize(width, height)));
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        return;
    }
    CopySpan c{static_cast<long long>(sourcePoint.x) + source.impl_->origin.x,
               static_cast<long long>(sourcePoint.y) + source.impl_->origin.y,
               static_cast<long long>(destination.x) + impl_->origin.x,
               static_cast<long long>(destination.y) + impl_->origin.y,
               width,
               height};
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
    p.drawImage(QPoint(destination.x + (part.left() - source.left), destination.y + (part.top() - source.top)), copy);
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
    const bool scaled = r.width() != image.width() || r.height() != image.height();
    p.setRenderHint(QPainter::SmoothPixmapTransform, scaled);
    p.drawImage(QRect(r.left, r.top, r.width(), r.height()), image);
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

void DeviceContext::finish()
{
    impl_->end();
}

std::unique_ptr<DeviceContext> makeImageContext(QImage& image)
{
    if (image.format() != QImage::Format_RGB32)
        throw std::invalid_argument("Device context: the image must have the RGB32 format");
    auto impl = std::make_unique<DeviceContext::Impl>();
    impl->image = &image;
    return std::make_unique<DeviceContext>(std::move(impl));
}

std::unique_ptr<DeviceContext> makePainterContext(QPainter& painter, bool isPrinter, bool isPrintPreview)
{
    if (!painter.isActive())
        throw std::invalid_argument("Device context: the painter is not active");
    auto impl = std::make_unique<DeviceContext::Impl>();
    impl->external = &painter;
    impl->baseTransform = painter.transform();
    impl->printer = isPrinter;
    impl->preview = isPrintPreview;
    painter.setRenderHint(QPainter::Antialiasing, false);
    return std::make_unique<DeviceContext>(std::move(impl));
}

Extent measureScreenText(std::u16string_view text, const FontSpec& font)
{
    const QFontMetrics& metrics = fontCache().metrics(font, nullptr);
    return {metrics.horizontalAdvance(toQString(text)), metrics.height()};
}

Extent maximumWindowExtent()
{
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    if (!screen)
        return {800, 600};
    const QSize size = screen->virtualSize();
    return {std::max(size.width(), 1), std::max(size.height(), 1)};
}

QImage* contextImage(DeviceContext& context)
{
    return context.impl().image;
}
const QImage* contextImage(const DeviceContext& context)
{
    return context.impl().image;
}

}  // namespace bx::platform
