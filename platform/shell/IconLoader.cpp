/*
 * Turns a path, resource id or name into a square icon of the requested size. Sizes first pass
 * through effectiveIconSize; the bytes are then read whole, the best matching image is decoded,
 * and the result is scaled. The decoders report damaged data by throwing std::runtime_error, which
 * the loaders turn into a null image. PNG data taken from an icon goes through checkPngSize before
 * decoded, because decoded expands it without a limit of its own.
 */
#include "platform/shell/IconLoader.h"

#include "platform/shell/AssociatedIconProvider.h"
#include "platform/shell/QtArgbImage.h"
#include "platform/shell/core/IcoDecoder.h"
#include "platform/shell/core/IconPath.h"
#include "platform/shell/core/PeIconReader.h"
#include "platform/shell/core/SafeFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <stdexcept>

namespace bx::platform {

namespace {

ArgbImage decoded(DecodedIcon icon, int size)
{
    ArgbImage image = icon.png.empty() ? std::move(icon.image) : decodeImageBytes(icon.png);
    return scaledIcon(image, size);
}

// An unresolved path gives an empty vector, which the callers treat as "no icon" just like an
// empty file.
std::vector<std::uint8_t> readResolved(const std::string& pathText)
{
    const std::optional<std::filesystem::path> path = resolveIconPath(pathText, IconSearchPaths::current());
    if (!path)
        return {};
    return readRegularFile(*path, maxIconFileBytes);
}

// PNG images inside icons may be large; refuse absurd ones before decoding.
void checkPngSize(const DecodedIcon& icon)
{
    if (icon.png.empty())
        return;
    QBuffer buffer;
    buffer.setData(reinterpret_cast<const char*>(icon.png.data()), static_cast<qsizetype>(icon.png.size()));
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asks the reader for the dimensions before any pixels are decoded, so an oversized image is
    // refused without allocating its pixels. An unreadable header gives an invalid size and is
    // refused too.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096)
        throw std::runtime_error("Icon image: PNG image too large");
}

// Tries .ico before .png. The first file that opens within the size limit decides the result: if
// that .ico is damaged, the .png is not tried.
ArgbImage loadResourceFile(const QString& stem, int size)
{
    for (const char* suffix : {".ico", ".png"}) {
        QFile file(stem + QLatin1String(suffix));
        if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(maxIconFileBytes))
            continue;
        const QByteArray data = file.readAll();
        std::vector<std::uint8_t> bytes(data.begin(), data.end());
        try {
            // The letter after the dot tells ".ico" from ".png".
            if (suffix[1] == 'i') {
                DecodedIcon icon = decodeIco(bytes, size);
                checkPngSize(icon);
                return decoded(std::move(icon), size);
            }
            return scaledIcon(decodeImageBytes(bytes), size);
        } catch (const std::runtime_error&) {
            return {};
        }
    }
    return {};
}

}  // namespace

// For example, -5 and 0 give 32, 48 stays 48, and 300 gives 256.
int effectiveIconSize(int size)
{
    if (size <= 0)
        return defaultLoadedIconSize;
    return size > maxLoadedIconSize ? maxLoadedIconSize : size;
}

ArgbImage loadIconFile(const std::string& pathText, int size)
{
    const int wanted = effectiveIconSize(size);
    try {
        const std::vector<std::uint8_t> bytes = readResolved(pathText);
        if (bytes.empty())
            return {};
        DecodedIcon icon = decodeIco(bytes, wanted);
        checkPngSize(icon);
        return decoded(std::move(icon), wanted);
    } catch (const std::runtime_error&) {
        return {};
    }
}

ArgbImage extractIconFromFile(const std::string& pathText, int index, int size)
{
    const int wanted = effectiveIconSize(size);
    try {
        const std::vector<std::uint8_t> bytes = readResolved(pathText);
        if (bytes.empty())
            return {};
        // A file that is not an executable is read as an .ico, which counts as a single group; any
        // index but 0 finds nothing.
        if (!PeIconReader::isPeFile(bytes)) {
            if (index != 0)
                return {};
            DecodedIcon icon = decodeIco(bytes, wanted);
            checkPngSize(icon);
            return decoded(std::move(icon), wanted);
        }
        const PeIconReader reader(bytes);
        // Index 2 asks for the third group and -101 for the group with id 101. Negating as long
        // long keeps the smallest int from overflowing: -2147483648 becomes id 2147483648.
        const auto group = index >= 0 ? reader.groupByIndex(static_cast<std::size_t>(index))
                                      : reader.groupById(static_cast<std::uint32_t>(-static_cast<long long>(index)));
        if (!group || group->empty())
            return {};
        DecodedIcon icon = decodePeIconGroup(*group, wanted);
        checkPngSize(icon);
        return decoded(std::move(icon), wanted);
    } catch (const std::runtime_error&) {
        return {};
    }
}

ArgbImage loadResourceIcon(int id, int size)
{
    return loadResourceFile(QStringLiteral(":/icons/%1").arg(id), effectiveIconSize(size));
}

ArgbImage loadNamedResourceIcon(const std::string& name, int size)
{
    if (name.empty())
        return {};
    return loadResourceFile(QStringLiteral(":/icons/") + QString::fromStdString(name), effectiveIconSize(size));
}

ArgbImage loadAssociatedIcon(const std::string& pathText, int size)
{
    if (pathText.empty())
        return {};
    const int wanted = effectiveIconSize(size);
    const std::optional<std::filesystem::path> resolved = resolveIconPath(pathText, IconSearchPaths::current());
    // An unresolved path is still passed on, since the provider may pick an icon from the file
    // name alone.
    const std::filesystem::path path = resolved ? *resolved : documentPathToLocal(pathText);
    try {
        return scaledIcon(associatedIconProvider().iconFor(path, wanted), wanted);
    } catch (const std::runtime_error&) {
        return {};
    }
}

}  // namespace bx::platform
