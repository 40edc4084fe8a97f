/*
 * Finds the icon for a file by trying the first icon group inside an executable, then the theme
 * icon of its MIME type. One shared provider is created on first use and can be swapped.
 * Exceptions from reading or decoding are not caught here and reach the caller of iconFor.
 */
#include "platform/shell/AssociatedIconProvider.h"

#include "platform/shell/QtArgbImage.h"
#include "platform/shell/core/PeIconReader.h"
#include "platform/shell/core/SafeFile.h"

#include <QIcon>
#include <QMimeDatabase>

#include <system_error>

namespace bx::platform {

namespace {

ArgbImage executableIcon(const std::filesystem::path& file, int size)
{
    const std::vector<std::uint8_t> bytes = readRegularFile(file, maxIconFileBytes);
    if (!PeIconReader::isPeFile(bytes))
        return {};
    const PeIconReader reader(bytes);
    const auto group = reader.groupByIndex(0);
    if (!group || group->empty())
        return {};
    DecodedIcon icon = decodePeIconGroup(*group, size);
    // A decoded entry holds either undecoded PNG bytes or finished pixels; empty PNG bytes mean
    // the pixels are the result.
    return icon.png.empty() ? icon.image : decodeImageBytes(icon.png);
}

class DesktopIconProvider : public AssociatedIconProvider {
public:
    ArgbImage iconFor(const std::filesystem::path& file, int size) override
    {
        std::error_code error;
        // The error_code overload reports a missing or unreadable path as false instead of
        // throwing, so such a path can still get an icon from its extension.
        const bool regular = std::filesystem::is_regular_file(file, error);
        if (regular) {
            ArgbImage own = executableIcon(file, size);
            if (!own.isNull())
                return own;
        }
        // Content sniffing only for regular files: reading a FIFO would block.
        const QMimeDatabase::MatchMode mode = regular ? QMimeDatabase::MatchDefault : QMimeDatabase::MatchExtension;
        const QMimeType type = QMimeDatabase().mimeTypeForFile(QString::fromStdString(file.string()), mode);
        QIcon icon = QIcon::fromTheme(type.iconName());
        if (icon.isNull())
            icon = QIcon::fromTheme(type.genericIconName());
        if (icon.isNull())
            return {};
        // The pixmap can be smaller than requested; loadAssociatedIcon does the final scaling.
        return fromQImage(icon.pixmap(size, size).toImage());
    }
};

std::unique_ptr<AssociatedIconProvider>& installedProvider()
{
    static std::unique_ptr<AssociatedIconProvider> provider;
    return provider;
}

}  // namespace

std::unique_ptr<AssociatedIconProvider> makeDesktopIconProvider()
{
    return std::make_unique<DesktopIconProvider>();
}

// The reference is valid only until the next setAssociatedIconProvider, which destroys the
// provider it refers to.
AssociatedIconProvider& associatedIconProvider()
{
    std::unique_ptr<AssociatedIconProvider>& provider = installedProvider();
    if (!provider)
        provider = makeDesktopIconProvider();
    return *provider;
}

void setAssociatedIconProvider(std::unique_ptr<AssociatedIconProvider> provider)
{
    installedProvider() = std::move(provider);
}

}  // namespace bx::platform
