/*
 * Draws on a platform device context: the one bound by init, or an off-screen buffer that init
 * makes when memoryBufferEnabled is set. The drawing methods ask currentContext() for the target
 * on each call, so drawToMemory and drawToScreen redirect whatever follows, and with no target
 * they draw nothing. Outlines get their pen in one of two ways: the plain methods select it for a
 * single call, while the pen methods rely on the one beginPen left selected until endPen. Bound
 * contexts are held as bare pointers, so releaseContext has to run before a context is destroyed.
 * Images made for a print job are cached for one context at a time.
 */
#include "bx/drawing/gdi/MfcDrawingTools.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <stdexcept>

#include "bx/drawing/Icon.h"
#include "bx/drawing/gdi/MfcBitmap.h"
#include "bx/drawing/gdi/MfcIconImpl.h"
#include "bx/geometry/IntGeometry.h"
#include "platform/gdi/DeviceImage.h"
#include "platform/gdi/OffscreenBuffer.h"

namespace bx {

namespace {

// Caps at INT_MAX before narrowing; a plain cast would turn a side of 4294967296 into 0.
int sideToInt(std::uint64_t v)
{
    return static_cast<int>(std::min<std::uint64_t>(v, INT_MAX));
}

platform::Rect toPlatform(const Rect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

platform::Point toPlatform(Point p)
{
    return {p.x, p.y};
}

platform::Color toPlatform(RgbColor c)
{
    return {c.r, c.g, c.b};
}

// The sums are formed in 64 bits, so a centre near the int limits cannot overflow before
// clampToInt narrows the result. Centre (100, 50) with radius 20 gives left 80, top 30, right 120,
// bottom 70.
platform::Rect circleBox(Point centre, int radius)
{
    return {
        clampToInt(static_cast<long long>(centre.x) - radius), clampToInt(static_cast<long long>(centre.y) - radius),
        clampToInt(static_cast<long long>(centre.x) + radius), clampToInt(static_cast<long long>(centre.y) + radius)};
}

// The diamond's five points, the last closing the outline at the first.
std::array<platform::Point, 5> diamondPoints(Point centre, Size halfExtents)
{
    const long long w = sideToInt(halfExtents.width);
    const long long h = sideToInt(halfExtents.height);
    const long long cx = centre.x, cy = centre.y;
    const platform::Point west{clampToInt(cx - w), clampToInt(cy)};
    // Centre (50, 50) with half extents 20 by 10 gives (30, 50), (50, 40), (70, 50), (50, 60) and
    // (30, 50) again.
    return {west, platform::Point{clampToInt(cx), clampToInt(cy - h)},
            platform::Point{clampToInt(cx + w), clampToInt(cy)}, platform::Point{clampToInt(cx), clampToInt(cy + h)},
            west};
}

platform::FontSpec logicalFont(const std::string& face, int height, int weight, bool italic, bool underline,
                               bool strikeout)
{
    return platform::FontSpec::fromLogicalFont(face, height, weight, italic, underline, strikeout);
}

}  // namespace

MfcDrawingTools::MfcDrawingTools() = default;

// Runs while buffer_ still exists, so a pen held on the buffer's context can be put back. A screen
// context that holds the pen must also still be alive here, unless releaseContext was called for
// it.
MfcDrawingTools::~MfcDrawingTools()
{
    endPen();
}

// Moves each channel towards the background by fadingFactor, while fading itself only switches the
// effect on, so both must be set together. Value 200 over background 100 with factor 0.25 gives
// 200 - 25 = 175. With a factor from 0 to 1 the result lies between the two values and fits the
// byte.
RgbColor MfcDrawingTools::fade(RgbColor c) const
{
    if (fading == 0)
        return c;
    const auto channel = [this](std::uint8_t value, std::uint8_t background) {
        const int difference = static_cast<int>(background) - static_cast<int>(value);
        return static_cast<std::uint8_t>(value + static_cast<int>(difference * fadingFactor));
    };
    return {channel(c.r, backgroundColor_.r), channel(c.g, backgroundColor_.g), channel(c.b, backgroundColor_.b)};
}

platform::DeviceContext* MfcDrawingTools::memoryContext() const
{
    return buffer_ ? &buffer_->context() : nullptr;
}

// Falls back to the screen when memory drawing was asked for but no buffer exists yet. The result
// is null before init and after releaseContext if there is no buffer to draw to, so callers have
// to test it.
platform::DeviceContext* MfcDrawingTools::currentContext() const
{
    if (toMemory_ && buffer_)
        return &buffer_->context();
    return screen_;
}

// Takes a logical size; if either side is 0, the largest window extent is used instead. The result
// is at least as large as the context, both in logical units and in device pixels.
void MfcDrawingTools::makeBuffer(const platform::DeviceContext& context, Size size)
{
    int width = 0, height = 0;
    if (size.width != 0 && size.height != 0) {
        width = sideToInt(size.width);
        height = sideToInt(size.height);
    } else {
        const platform::Extent largest = platform::maximumWindowExtent();
        width = largest.width;
        height = largest.height;
    }
    // Logical sides, made at the screen's pixel ratio.
    const platform::Extent shown = context.logicalExtent();
    width = std::max(width, shown.width);
    height = std::max(height, shown.height);
    const double ratio = context.pixelRatio();
    // Rounds up so that a partial pixel is still covered. The small subtraction absorbs
    // floating-point error: 100 * 1.1 comes out just above 110 and would otherwise round up to
    // 111. The cap comes before the cast because converting a double beyond int's range is
    // undefined.
    const auto deviceSide = [ratio](int logical, int atLeast) {
        return std::max(static_cast<int>(std::min<double>(std::ceil(logical * ratio - 1e-9), INT_MAX)), atLeast);
    };
    // Has to come before buffer_ is replaced: afterwards memoryContext() would return the new
    // context, the comparison would fail, and endPen would use a destroyed one.
    if (persistentContext_ && persistentContext_ == memoryContext())
        persistentContext_ = nullptr;  // the old buffer's context goes with it
    buffer_ = std::make_unique<platform::OffscreenBuffer>(deviceSide(width, context.width()),
                                                          deviceSide(height, context.height()), ratio);
    // Kept in logical units, unlike buffer_->width() and height(), which init compares with device
    // pixels.
    bufferSize = Size(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height));
}

// May be called again for another context. The size counts only when the buffer is first made;
// later calls keep the buffer, enlarge it, or remake it for a new pixel ratio. A null context
// throws before anything is changed.
void MfcDrawingTools::init(platform::DeviceContext* context, Size size)
{
    if (!context)
        throw std::runtime_error("MfcDrawingTools::init error: incorrect device context");
    if (context != screen_ && persistentContext_ == screen_)
        persistentContext_ = nullptr;  // the old context keeps its own pen
    // Binding a printer neither makes nor resizes the buffer.
    const bool screenContext = !context->isPrinter();
    if (memoryBufferEnabled && screenContext) {
        if (!buffer_) {
            makeBuffer(*context, size);
        } else if (buffer_->context().pixelRatio() != context->pixelRatio()) {
            // A screen of another density: the buffer is made again at the same logical size.
            makeBuffer(*context, bufferSize);
        } else if (context->width() > buffer_->width() || context->height() > buffer_->height()) {
            buffer_->ensureSize(context->width(), context->height());
            // The growth was decided in device pixels, so the logical size is read back from the
            // buffer.
            const platform::Extent grown = buffer_->context().logicalExtent();
            bufferSize = Size(static_cast<std::uint64_t>(grown.width), static_cast<std::uint64_t>(grown.height));
        }
    }
    // Assigned last, because the pen test above needs the previous context.
    screen_ = context;
    initialized = true;
}

// Call this before the context is destroyed. The per-icon map is emptied whichever context is
// passed, since its keys are bare addresses that another icon could later occupy. The binding
// itself is dropped only if this is the bound context.
void MfcDrawingTools::releaseContext(platform::DeviceContext* context)
{
    printImageOfIcon_.clear();
    if (context && context == printContext_)
        dropPrintImages();
    if (!context || context != screen_)
        return;
    if (persistentContext_ == screen_)
        persistentContext_ = nullptr;
    screen_ = nullptr;
}

// Gives the buffer the screen's viewport origin, so that the same logical coordinates address the
// same place in both.
void MfcDrawingTools::syncViewportOrigin()
{
    if (buffer_ && screen_)
        buffer_->context().setViewportOrigin(screen_->viewportOrigin());
}

// Ignored unless the memory buffer was enabled.
void MfcDrawingTools::drawToMemory()
{
    if (memoryBufferEnabled)
        toMemory_ = true;
}

void MfcDrawingTools::drawToScreen()
{
    toMemory_ = false;
}

bool MfcDrawingTools::isDrawingToMemory()
{
    return toMemory_ && buffer_ != nullptr;
}

bool MfcDrawingTools::isDrawingToScreen()
{
    return !isDrawingToMemory();
}

// Built afresh from the current colour, fading and width, so a change to these shows at the next
// selection.
platform::Pen MfcDrawingTools::toolPen() const
{
    return {toPlatform(getFadedPenColor()), penWidth};
}

// Puts back the pen it found, so a persistent pen from beginPen survives a plain drawing call made
// in between.
template <class Draw> void MfcDrawingTools::withToolPen(Draw draw)
{
    platform::DeviceContext* context = currentContext();
    if (!context)
        return;
    const platform::Pen previous = context->selectPen(toolPen());
    draw(*context);
    context->selectPen(previous);
}

void MfcDrawingTools::moveTo(Point p)
{
    if (platform::DeviceContext* context = currentContext())
        context->moveTo(toPlatform(p));
}

void MfcDrawingTools::lineTo(Point p)
{
    withToolPen([&](platform::DeviceContext& c) { c.lineTo(toPlatform(p)); });
}

void MfcDrawingTools::drawLine(Point from, Point to)
{
    withToolPen([&](platform::DeviceContext& c) {
        c.moveTo(toPlatform(from));
        c.lineTo(toPlatform(to));
    });
}

void MfcDrawingTools::drawCircle(Point centre, int radius)
{
    withToolPen([&](platform::DeviceContext& c) { c.ellipse(circleBox(centre, radius)); });
}

void MfcDrawingTools::drawEllipse(Rect r)
{
    withToolPen([&](platform::DeviceContext& c) { c.ellipse(toPlatform(r)); });
}

void MfcDrawingTools::drawRectangle(Rect r)
{
    withToolPen([&](platform::DeviceContext& c) { c.rectangle(toPlatform(r)); });
}

void MfcDrawingTools::diamondOutline(platform::DeviceContext& c, Point centre, Size halfExtents)
{
    const auto points = diamondPoints(centre, halfExtents);
    // Leaves the repeated west corner out of the count, whereas fillDiamond passes all five
    // points.
    c.polygon(points.data(), static_cast<int>(points.size()) - 1);
}

void MfcDrawingTools::drawDiamond(Point centre, Size halfExtents)
{
    withToolPen([&](platform::DeviceContext& c) { diamondOutline(c, centre, halfExtents); });
}

void MfcDrawingTools::fillRectangle(Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->fillRect(toPlatform(r), toPlatform(getFadedFillColor()));
}

void MfcDrawingTools::fillDiamond(Point centre, Size halfExtents)
{
    if (platform::DeviceContext* context = currentContext()) {
        const auto points = diamondPoints(centre, halfExtents);
        context->fillPolygon(points.data(), static_cast<int>(points.size()), toPlatform(getFadedFillColor()));
    }
}

void MfcDrawingTools::fillCircle(Point centre, int radius)
{
    if (platform::DeviceContext* context = currentContext())
        context->fillEllipse(circleBox(centre, radius), toPlatform(getFadedFillColor()));
}

void MfcDrawingTools::fillEllipse(Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->fillEllipse(toPlatform(r), toPlatform(getFadedFillColor()));
}

// Text takes the pen colour, not the fill colour. Width and orientation have no effect here.
void MfcDrawingTools::drawTextWithFont(const std::u16string& text, const std::string& face, int height, int /*width*/,
                                       int /*orientation*/, int weight, bool italic, bool underline, bool strikeout,
                                       Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->drawText(text, logicalFont(face, height, weight, italic, underline, strikeout), toPlatform(r),
                          platform::TextLayout::CenteredLines, toPlatform(getFadedPenColor()));
}

void MfcDrawingTools::drawText(const std::u16string& text, const std::string& face, int size, Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->drawText(text, pointFont(face, size), toPlatform(r), platform::TextLayout::CenteredSingleLine,
                          toPlatform(getFadedPenColor()));
}

// Remembers one font, so repeated calls with the same face and size do not rebuild it. The
// returned reference changes its content at the next call with another face or size, so use it at
// once.
const platform::FontSpec& MfcDrawingTools::pointFont(const std::string& face, int size)
{
    if (size != pointFontSize_ || face != pointFont_.face) {
        pointFont_ = platform::FontSpec::fromTenthsOfPoint(face, size);
        pointFontSize_ = size;
    }
    return pointFont_;
}

// Without a target it measures for the screen, so text can be measured before init. Negative
// extents become 0, because -1 converted to an unsigned side would be enormous.
Size MfcDrawingTools::measure(const std::u16string& text, const platform::FontSpec& font) const
{
    const platform::DeviceContext* context = currentContext();
    const platform::Extent e = context ? context->measureText(text, font) : platform::measureScreenText(text, font);
    return Size(static_cast<std::uint64_t>(std::max(e.width, 0)), static_cast<std::uint64_t>(std::max(e.height, 0)));
}

Size MfcDrawingTools::measureTextWithFont(const std::u16string& text, const std::string& face, int height,
                                          int /*width*/, int /*orientation*/, int weight, bool italic, bool underline,
                                          bool strikeout)
{
    return measure(text, logicalFont(face, height, weight, italic, underline, strikeout));
}

Size MfcDrawingTools::measureText(const std::u16string& text, const std::string& face, int size)
{
    return measure(text, pointFont(face, size));
}

// Measures an empty text, which relies on the height depending on the font alone.
int MfcDrawingTools::lineHeight(const std::string& face, int size)
{
    return static_cast<int>(std::min<std::uint64_t>(measure(std::u16string(), pointFont(face, size)).height, INT_MAX));
}

// Copies from the buffer whichever target is current. A missing screen throws, but a missing
// buffer just copies nothing.
void MfcDrawingTools::copyFromMemoryToScreen(Point source, Point destination, Size size)
{
    if (!screen_)
        throw std::runtime_error("Programming error in copyFromMemoryToScreen(): context not set");
    if (buffer_)
        screen_->copyFrom(buffer_->context(), toPlatform(source), toPlatform(destination), sideToInt(size.width),
                          sideToInt(size.height));
}

void MfcDrawingTools::copyFromScreenToMemory(Point source, Point destination, Size size)
{
    if (!screen_)
        throw std::runtime_error("Programming error in copyFromScreenToMemory(): context not set");
    if (buffer_)
        buffer_->context().copyFrom(*screen_, toPlatform(source), toPlatform(destination), sideToInt(size.width),
                                    sideToInt(size.height));
}

// The raster mode is set on the current target only and does not follow a later switch between
// memory and screen.
void MfcDrawingTools::setCopyMode()
{
    if (platform::DeviceContext* context = currentContext())
        context->setRasterMode(platform::RasterMode::Copy);
}

void MfcDrawingTools::setXorMode()
{
    if (platform::DeviceContext* context = currentContext())
        context->setRasterMode(platform::RasterMode::Xor);
}

void MfcDrawingTools::setBlackMode()
{
    if (platform::DeviceContext* context = currentContext())
        context->setRasterMode(platform::RasterMode::Black);
}

// Marks the bitmap as prepared; drawBitmap and drawBitmapPart draw nothing without this mark,
// which endBitmap removes. Bitmaps of another class are ignored.
void MfcDrawingTools::beginBitmap(Bitmap& bitmap)
{
    if (auto* own = dynamic_cast<MfcBitmap*>(&bitmap))
        own->setPrepared(true);
}

void MfcDrawingTools::endBitmap(Bitmap& bitmap)
{
    if (auto* own = dynamic_cast<MfcBitmap*>(&bitmap))
        own->setPrepared(false);
}

void MfcDrawingTools::drawBitmapPart(Bitmap& bitmap, Point destination, Rect& source)
{
    auto* own = dynamic_cast<MfcBitmap*>(&bitmap);
    if (!own)
        return;
    // The caller's rectangle is clipped even if nothing is drawn afterwards. For a 32 by 16
    // bitmap, (0, 0, 50, 50) becomes (0, 0, 32, 16); left and top stay as given.
    source.right = std::min(source.right, own->getWidth());
    source.bottom = std::min(source.bottom, own->getHeight());
    platform::DeviceContext* context = currentContext();
    if (context && own->isPrepared())
        context->drawMonoBitmap(own->image(), toPlatform(source), toPlatform(destination));
}

void MfcDrawingTools::drawBitmap(Bitmap& bitmap, Point destination)
{
    auto* own = dynamic_cast<MfcBitmap*>(&bitmap);
    platform::DeviceContext* context = currentContext();
    if (own && context && own->isPrepared())
        context->drawMonoBitmap(own->image(), {0, 0, own->getWidth(), own->getHeight()}, toPlatform(destination));
}

void MfcDrawingTools::drawIcon(Icon& icon, Point topLeft, Size size)
{
    if (!icon.getImpl()) {
        // The implementation is attached before reload(), which does nothing without one.
        icon.setImpl(std::make_unique<MfcIconImpl>(&icon));
        icon.reload();
    }
    auto* impl = dynamic_cast<MfcIconImpl*>(icon.getImpl());
    if (!impl || !impl->hasImage()) {
        drawMissingIcon(topLeft, size);
        return;
    }
    impl->drawWith(*this, topLeft, size);
}

// Looks up by icon first, then by pixels through jobImage. The icon lookup does not compare
// contexts, so it relies on releaseContext emptying the map between jobs. A null result is
// remembered too, which avoids loading an unusable icon again on each draw.
const platform::DeviceImage* MfcDrawingTools::printImageOf(const MfcIconImpl& icon)
{
    const auto found = printImageOfIcon_.find(&icon);
    if (found != printImageOfIcon_.end())
        return found->second;
    std::shared_ptr<const platform::ArgbImage> pixels = icon.loadPrintCopy();
    if (!pixels)
        pixels = icon.sharedImage();
    const platform::DeviceImage* image = jobImage(std::move(pixels));
    // Stored only after jobImage has returned, since that call may empty this map when a new job
    // starts.
    printImageOfIcon_.emplace(&icon, image);
    return image;
}

// Makes one device image per pixel buffer and job, so icons that share their pixels share the
// image. Returns null when the buffer holds fewer pixels than its sides call for; the product is
// formed in size_t to avoid int overflow.
const platform::DeviceImage* MfcDrawingTools::jobImage(std::shared_ptr<const platform::ArgbImage> pixels)
{
    if (!pixels || pixels->isNull() ||
        pixels->pixels.size() < static_cast<std::size_t>(pixels->width) * static_cast<std::size_t>(pixels->height))
        return nullptr;
    if (currentContext() != printContext_) {
        // Another job: its painter embeds images of its own.
        dropPrintImages();
        printContext_ = currentContext();
    }
    std::unique_ptr<platform::DeviceImage>& image = printImages_[pixels.get()];
    if (!image) {
        const platform::ArgbImage& shown = *pixels;
        image =
            std::make_unique<platform::DeviceImage>(std::move(pixels), shown.pixels.data(), shown.width, shown.height);
    }
    return image.get();
}

// The icon map points into the images owned by printImages_, so the two are emptied together.
void MfcDrawingTools::dropPrintImages()
{
    printImageOfIcon_.clear();
    printImages_.clear();
    printContext_ = nullptr;
}

void MfcDrawingTools::beginPen()
{
    platform::DeviceContext* context = currentContext();
    if (!context)
        return;
    if (persistentContext_ && persistentContext_ != context)
        endPen();
    const platform::Pen previous = context->selectPen(toolPen());
    // Only the first call saves the replaced pen. If pen A was selected and beginPen runs for red
    // and then for blue, endPen still restores A; saving again would restore red.
    if (!persistentContext_) {
        replacedPen_ = previous;
        persistentContext_ = context;
    }
}

// Uses the context remembered by beginPen, not the current one, so switching between memory and
// screen in between does no harm.
void MfcDrawingTools::endPen()
{
    if (!persistentContext_)
        return;
    persistentContext_->selectPen(replacedPen_);
    persistentContext_ = nullptr;
}

// Draws with whatever pen is selected on the target, as the other pen outline methods do. A colour
// or width set after beginPen takes effect here only once beginPen is called again.
void MfcDrawingTools::penLineTo(Point p)
{
    if (platform::DeviceContext* context = currentContext())
        context->lineTo(toPlatform(p));
}

void MfcDrawingTools::penDrawLine(Point from, Point to)
{
    if (platform::DeviceContext* context = currentContext()) {
        context->moveTo(toPlatform(from));
        context->lineTo(toPlatform(to));
    }
}

void MfcDrawingTools::penDrawCircle(Point centre, int radius)
{
    if (platform::DeviceContext* context = currentContext())
        context->ellipse(circleBox(centre, radius));
}

void MfcDrawingTools::penDrawEllipse(Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->ellipse(toPlatform(r));
}

// Text is given its colour directly rather than through a selected pen, so the plain method serves
// here too.
void MfcDrawingTools::penDrawTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                          int orientation, int weight, bool italic, bool underline, bool strikeout,
                                          Rect r)
{
    drawTextWithFont(text, face, height, width, orientation, weight, italic, underline, strikeout, r);
}

void MfcDrawingTools::penDrawText(const std::u16string& text, const std::string& face, int size, Rect r)
{
    drawText(text, face, size, r);
}

Size MfcDrawingTools::penMeasureTextWithFont(const std::u16string& text, const std::string& face, int height, int width,
                                             int orientation, int weight, bool italic, bool underline, bool strikeout)
{
    return measureTextWithFont(text, face, height, width, orientation, weight, italic, underline, strikeout);
}

Size MfcDrawingTools::penMeasureText(const std::u16string& text, const std::string& face, int size)
{
    return measureText(text, face, size);
}

void MfcDrawingTools::penDrawRectangle(Rect r)
{
    if (platform::DeviceContext* context = currentContext())
        context->rectangle(toPlatform(r));
}

void MfcDrawingTools::penDrawDiamond(Point centre, Size halfExtents)
{
    if (platform::DeviceContext* context = currentContext())
        diamondOutline(*context, centre, halfExtents);
}

}  // namespace bx
