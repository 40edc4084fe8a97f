/*
 * Loads an icon's pixels through a callable that can run again at another size, and draws the
 * image that suits the tools' current context. A load that finds an image hands it to setImage,
 * which drops everything derived from the previous one; faded copies are then made at the first
 * draw that needs them. Screens and print preview take these copies, or larger ones from the kept
 * source, while a printer gets the job's image from the tools.
 */
#include "bx/drawing/gdi/MfcIconImpl.h"

#include <algorithm>
#include <climits>

#include "bx/drawing/gdi/MfcDrawingTools.h"
#include "bx/geometry/IntGeometry.h"
#include "bx/model/values/String.h"
#include "platform/gdi/DeviceImage.h"
#include "platform/shell/IconLoader.h"

namespace bx {

namespace {

// Each side is capped at INT_MAX before the cast and added in long long: x = 10 with a width of
// 4294967296 gives 2147483657, which clampToInt brings back into int.
platform::Rect targetRect(Point topLeft, Size size)
{
    const auto side = [](std::uint64_t v) { return static_cast<long long>(std::min<std::uint64_t>(v, INT_MAX)); };
    return {topLeft.x, topLeft.y, clampToInt(topLeft.x + side(size.width)), clampToInt(topLeft.y + side(size.height))};
}

}  // namespace

MfcIconImpl::MfcIconImpl(Icon* icon) : icon_(icon) {}

void MfcIconImpl::setImage(std::shared_ptr<const platform::ArgbImage> image)
{
    // Refusing an empty image here means that a non-null image_ has pixels, so hasImage() need
    // only test the pointer.
    if (!image || image->isNull())
        return;
    image_ = std::move(image);
    for (platform::ArgbImage& copy : faded_)
        copy = {};
    copiesBuilt_ = false;
    dense_ = {};
}

void MfcIconImpl::loadFrom(Source source, int size)
{
    std::shared_ptr<const platform::ArgbImage> image = source(size);
    if (!image || image->isNull())
        return;  // a loader that finds nothing changes nothing
    setImage(std::move(image));
    // Otherwise an icon loaded from a file and then from a resource would still print the old
    // file.
    printFile_.clear();
    source_ = std::move(source);
}

const platform::ArgbImage& MfcIconImpl::image() const
{
    static const platform::ArgbImage none;
    return image_ ? *image_ : none;
}

std::shared_ptr<const platform::ArgbImage> MfcIconImpl::loadPrintCopy() const
{
    return printFile_.empty() ? nullptr : platform::loadSharedIconFile(printFile_, platform::maxLoadedIconSize);
}

void MfcIconImpl::loadModuleIconSized(const std::u16string&, int, int) {}
void MfcIconImpl::loadModuleIcon(const std::u16string&, int) {}
void MfcIconImpl::loadModuleNamedIconSized(const std::u16string&, const std::u16string&, int) {}
void MfcIconImpl::loadModuleNamedIcon(const std::u16string&, const std::u16string&) {}

namespace {

// A loader of unshared images as a source of shared ones.
template <class Load> auto sharing(Load load)
{
    // The callable is kept in source_ after this call, so load is captured by value. An image
    // without pixels becomes null, the failure that loadFrom and getDenseIcon test for.
    return [load](int side) -> std::shared_ptr<const platform::ArgbImage> {
        platform::ArgbImage image = load(side);
        return image.isNull() ? nullptr : std::make_shared<const platform::ArgbImage>(std::move(image));
    };
}

}  // namespace

void MfcIconImpl::loadResourceIconSized(int id, int size)
{
    loadFrom(sharing([id](int side) { return platform::loadResourceIcon(id, side); }), size);
}

void MfcIconImpl::loadResourceIcon(int id)
{
    loadResourceIconSized(id, 0);
}

void MfcIconImpl::loadNamedResourceIconSized(const std::u16string& name, int size)
{
    loadFrom(sharing([name = toUtf8(name)](int side) { return platform::loadNamedResourceIcon(name, side); }), size);
}

void MfcIconImpl::loadNamedResourceIcon(const std::u16string& name)
{
    loadNamedResourceIconSized(name, 0);
}

// Id 101 is passed on as index -101; INT_MIN goes through unchanged because its negation does not
// fit in int.
void MfcIconImpl::extractIconById(const std::u16string& file, int id)
{
    // A negative index selects by resource id; id 0 has no negative and reads as index 0.
    extractIconByIndex(file, id == INT_MIN ? INT_MIN : -id);
}

void MfcIconImpl::extractIconByIndex(const std::u16string& file, int index)
{
    loadFrom(sharing([path = toUtf8(file), index](int side) { return platform::extractIconFromFile(path, index, side); }),
             0);
}

void MfcIconImpl::loadIconFile(const std::u16string& file, int size)
{
    // Does not use loadFrom, which would clear printFile_. The lambda must copy path before it is
    // moved into printFile_ below.
    std::string path = toUtf8(file);
    Source source = [path](int side) { return platform::loadSharedIconFile(path, side); };
    std::shared_ptr<const platform::ArgbImage> image = source(size);
    if (!image)
        return;
    setImage(std::move(image));
    printFile_ = std::move(path);
    source_ = std::move(source);
}

void MfcIconImpl::extractAssociatedIcon(const std::u16string& file, int index)
{
    // The desktop associates one icon with a file; the index selects nothing more.
    (void)index;
    loadFrom(sharing([path = toUtf8(file)](int side) { return platform::loadAssociatedIcon(path, side); }), 0);
}

void MfcIconImpl::draw(Point, Size) {}

// Only the top byte, the alpha, changes. Copy 1 has opacity 9/11 and turns alpha 255 into 208;
// copy 9 has 1/11 and turns it into 23.
platform::ArgbImage MfcIconImpl::makeFadedIcon(int copy, const platform::ArgbImage& source)
{
    platform::ArgbImage faded = source;
    const float opacity = static_cast<float>(copyCount - copy) / 11.0f;
    for (std::uint32_t& pixel : faded.pixels) {
        const auto alpha = static_cast<std::uint32_t>(static_cast<float>(pixel >> 24) * opacity);
        pixel = (pixel & 0x00FFFFFFu) | (alpha << 24);
    }
    return faded;
}

// Fading 25 gives 0.25 / 0.1 = 2.5, cut to 2, hence copy 3. The final test also turns results
// below 1, from negative fadings, into -1, so a positive result is a valid index into the copies.
int MfcIconImpl::fadedCopyIndex(int fading)
{
    if (fading == 0)
        return 0;
    if (fading >= 100)
        return -1;
    const int copy = static_cast<int>((fading / 100.0) / (1.0 / copyCount)) + 1;
    return copy >= copyCount || copy < 1 ? -1 : copy;
}

const platform::ArgbImage* MfcIconImpl::getDenseIcon(int side, int fading)
{
    const int wanted = platform::effectiveIconSize(side);
    if (!source_ || !hasImage())
        return nullptr;
    // One dense size is kept at a time, so a new size invalidates pointers returned earlier. The
    // side is noted before the load, so a source that gives nothing is not asked again at each
    // draw of that size.
    if (dense_.side != wanted) {
        dense_ = {};
        dense_.side = wanted;
        dense_.image = source_(wanted);
    }
    if (!dense_.image)
        return nullptr;
    const int copy = fadedCopyIndex(fading);
    if (copy <= 0)
        return copy == 0 ? dense_.image.get() : nullptr;
    if (!dense_.copiesBuilt) {
        for (int k = 1; k < copyCount; ++k)
            dense_.faded[k] = makeFadedIcon(k, *dense_.image);
        dense_.copiesBuilt = true;
    }
    return &dense_.faded[copy];
}

const platform::ArgbImage* MfcIconImpl::getFadedIcon(int fading)
{
    if (fading == 0)
        return image_.get();
    if (!hasImage())
        return nullptr;
    const int copy = fadedCopyIndex(fading);
    if (copy < 1)
        return nullptr;
    if (!copiesBuilt_) {
        for (int k = 1; k < copyCount; ++k)
            faded_[k] = makeFadedIcon(k, *image_);
        copiesBuilt_ = true;
    }
    return &faded_[copy];
}

void MfcIconImpl::drawWith(MfcDrawingTools& tools, Point topLeft, Size size)
{
    platform::DeviceContext* context = tools.currentContext();
    if (!context)
        return;
    const platform::Rect target = targetRect(topLeft, size);
    if (context->isPrinter() && !context->isPrintPreview()) {
        if (const platform::DeviceImage* image = tools.printImageOf(*this)) {
            // No stepped copies are used here: fading 25 prints at 0.75, and 95 still prints at
            // 0.05.
            const double opacity = tools.fading == 0 ? 1.0 : 1.0 - tools.fading / 100.0;
            context->drawImage(*image, target, opacity);
        }
        return;
    }
    const platform::ArgbImage* image = getFadedIcon(tools.fading);
    if (!image)
        return;
    // A dense screen shows more pixels than the image has: the source gives them where it can.
    const platform::Rect device = context->deviceRect(target);
    // A 32-pixel image on a target 64 device pixels wide asks for a dense one at 64; if that gives
    // null, the loaded image is drawn instead.
    const int side = std::max(device.width(), device.height());
    if (context->pixelRatio() != 1.0 && (side > image->width || side > image->height))
        if (const platform::ArgbImage* dense = getDenseIcon(side, tools.fading))
            image = dense;
    // The opacity is 1.0 because the chosen copy's alpha already holds the fading.
    context->drawArgbImage(image->pixels.data(), image->width, image->height, target, 1.0);
}

}  // namespace bx
