/*
 * Turns icon sources (files on disk, embedded resources, the desktop's associated icons) into
 * images of a requested size. File bytes are read up to a size limit, decoded into a DecodedIcon
 * that holds either pixels or a still-encoded PNG, checked, and scaled last. A std::runtime_error
 * thrown on the way from reading to scaling ends as a null image, so callers test the result
 * instead of catching. Shared loads also go through a process-wide, mutex-guarded table of weak
 * references, which finds an image again only while someone holds it.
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

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <unordered_map>

namespace bx::platform {

namespace {

// Callers run checkPngSize first, because a non-empty png is fully decoded here; otherwise the
// ready pixels are moved out of the by-value argument.
ArgbImage decoded(DecodedIcon icon, int size)
{
    ArgbImage image = icon.png.empty() ? std::move(icon.image) : decodeImageBytes(icon.png);
    return scaledIcon(image, size);
}

// An empty result stands for an unresolved path as well as for an empty file; callers treat both
// as no icon.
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
    // QImageReader takes the size from the header without decoding the pixels. An unreadable
    // header gives an invalid size and is refused too; 4096 x 4096 passes, 4097 x 1 throws.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > 4096 || size.height() > 4096)
        throw std::runtime_error("Icon image: PNG image too large");
}

ArgbImage loadResourceFile(const QString& stem, int size)
{
    // A missing or oversized .ico moves on to the .png, but an .ico that opens and fails to decode
    // ends the search with a null image.
    for (const char* suffix : {".ico", ".png"}) {
        QFile file(stem + QLatin1String(suffix));
        if (!file.open(QIODevice::ReadOnly) || file.size() > static_cast<qint64>(maxIconFileBytes))
            continue;
        const QByteArray data = file.readAll();
        std::vector<std::uint8_t> bytes(data.begin(), data.end());
        try {
            // The character after the dot tells the two suffixes apart.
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

namespace {

// The decoded icon files that something still holds, by file and size.
class SharedIcons {
public:
    std::shared_ptr<const ArgbImage> find(const std::string& key)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = images_.find(key);
        // An expired entry locks to null, so it looks the same as a missing one.
        return found == images_.end() ? nullptr : found->second.lock();
    }
    void keep(const std::string& key, const std::shared_ptr<const ArgbImage>& image)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        images_[key] = image;
        // Sweeping only at twice the last surviving count keeps the cost per insertion low. From
        // 16 the first sweep comes at 32 entries: 20 survivors put the next at 40, 5 survivors
        // leave it at 32.
        if (images_.size() >= 2 * kept_) {  // drop what nothing holds, now and then
            std::erase_if(images_, [](const auto& entry) { return entry.second.expired(); });
            kept_ = std::max<std::size_t>(images_.size(), 16);
        }
    }

private:
    std::mutex mutex_;
    // Weak references, so the table itself never keeps an image alive.
    std::unordered_map<std::string, std::weak_ptr<const ArgbImage>> images_;
    std::size_t kept_ = 16;
};

SharedIcons& sharedIcons()
{
    static SharedIcons icons;
    return icons;
}

// What names one state of one file at one size; empty when the file is not found.
std::string sharedIconKey(const std::string& pathText, int size)
{
    const std::optional<std::filesystem::path> path = resolveIconPath(pathText, IconSearchPaths::current());
    struct stat status {};
    if (!path || ::stat(path->c_str(), &status) != 0)
        return {};
    // Modification time, size and inode make a changed or replaced file miss its old entry. The
    // NUL cannot occur in a path, so path and numbers cannot run together.
    return path->string() + '\0' + std::to_string(size) + ':' + std::to_string(status.st_mtim.tv_sec) + '.' +
           std::to_string(status.st_mtim.tv_nsec) + ':' + std::to_string(status.st_size) + ':' +
           std::to_string(status.st_ino);
}

}  // namespace

std::shared_ptr<const ArgbImage> loadSharedIconFile(const std::string& pathText, int size)
{
    // Normalised before the key is built, so that 0 and the default size share one entry.
    const int wanted = effectiveIconSize(size);
    const std::string key = sharedIconKey(pathText, wanted);
    if (key.empty())
        return nullptr;
    if (std::shared_ptr<const ArgbImage> image = sharedIcons().find(key))
        return image;
    // Decoding runs without the table's lock: two threads may both load the same file, and the
    // later keep replaces the entry while earlier holders retain their image. Failures are not
    // remembered, so the next call tries again.
    ArgbImage decoded = loadIconFile(pathText, wanted);
    if (decoded.isNull())
        return nullptr;
    auto image = std::make_shared<const ArgbImage>(std::move(decoded));
    sharedIcons().keep(key, image);
    return image;
}

ArgbImage extractIconFromFile(const std::string& pathText, int index, int size)
{
    const int wanted = effectiveIconSize(size);
    try {
        const std::vector<std::uint8_t> bytes = readResolved(pathText);
        if (bytes.empty())
            return {};
        if (!PeIconReader::isPeFile(bytes)) {
            // A file that is not a PE is read as a single icon, so only index 0 exists.
            if (index != 0)
                return {};
            DecodedIcon icon = decodeIco(bytes, wanted);
            checkPngSize(icon);
            return decoded(std::move(icon), wanted);
        }
        const PeIconReader reader(bytes);
        // A negative index names a resource id: -5 looks up id 5. Widening before the negation
        // keeps the lowest int from overflowing.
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
    // An empty name would otherwise search for a bare suffix in the icon folder.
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
    // A path that does not resolve is still converted and handed to the provider, which decides
    // whether it has an icon for it.
    const std::filesystem::path path = resolved ? *resolved : documentPathToLocal(pathText);
    try {
        return scaledIcon(associatedIconProvider().iconFor(path, wanted), wanted);
    } catch (const std::runtime_error&) {
        return {};
    }
}

}  // namespace bx::platform
