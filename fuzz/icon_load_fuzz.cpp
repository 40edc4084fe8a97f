// Icon loading as a document asks for it: the input is written to an icon file that a relative
// name resolves to, then loaded at a few sizes through the .ico and executable readers, Qt's PNG
// decoding and scaling and the conversions to and from QImage. Every load gives a null image or
// one of the size asked for; nothing else may happen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <string>
#include <system_error>

#include "platform/shell/IconLoader.h"
#include "platform/shell/QtArgbImage.h"
#include "platform/shell/core/IconPath.h"

namespace {

constexpr std::size_t maxInput = 1 << 16;

// A fresh folder for each input, removed after it: the fuzzer may end without running exit
// handlers.
class Folder {
public:
    Folder()
    {
        // In memory where the system offers it: one file is written per input.
        std::error_code error;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", error) ? "/dev/shm" : std::filesystem::temp_directory_path();
        std::string pattern = (base / "bx-icon-load-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
        bx::platform::IconSearchPaths::current() = {path_, {}};
    }
    ~Folder()
    {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

void checkImage(const bx::platform::ArgbImage& image, int size)
{
    if (image.isNull())
        return;
    const int wanted = bx::platform::effectiveIconSize(size);
    if (image.width != wanted || image.height != wanted ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height)
        std::abort();
    // Back through QImage and again: the conversions keep every pixel.
    if (bx::platform::fromQImage(bx::platform::toQImage(image)).pixels != image.pixels)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > maxInput)
        return 0;
    // The first byte chooses the size, the loader and the index.
    const int sizes[] = {0, 16, 48, 256};
    const int wanted = sizes[data[0] % 4];
    const int loader = (data[0] >> 2) % 3;
    const int index = static_cast<int>(data[0] >> 4) % 4 - 1;  // -1 selects by resource id 1
    const Folder folder;
    {
        std::ofstream out(folder.path() / "icon.ico", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
    }
    try {
        if (loader == 0) {
            checkImage(bx::platform::loadIconFile("icon.ico", wanted), wanted);
        } else if (loader == 1) {
            checkImage(bx::platform::extractIconFromFile("icon.ico", index, wanted), wanted);
        } else if (const auto shared = bx::platform::loadSharedIconFile("icon.ico", wanted)) {
            checkImage(*shared, wanted);
        }
    } catch (const std::bad_alloc&) {
        // An image too large for the memory is an error the drawing reports, not a finding.
    }
    return 0;
}
