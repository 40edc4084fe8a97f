/*
 * Decodes .ico files and the images inside them into pixels. decodeIco reads the directory, picks
 * the entry that best suits the wanted size and decodes only that one. Bitmap entries become an
 * ArgbImage here, while PNG entries are handed back as raw bytes for the caller to decode. Reads
 * go through ByteReader, so truncated data and unsupported forms end in std::runtime_error.
 */
#include "platform/shell/core/IcoDecoder.h"

#include "platform/shell/core/ByteReader.h"

#include <cstdlib>
#include <string>

namespace bx::platform {

namespace {

constexpr int defaultIconSize = 32;
constexpr std::uint32_t dibHeaderSize = 40;

struct DibHeader {
    std::uint32_t headerSize = 0;
    int width = 0;
    int height = 0;  // of the colour image, half the stored height
    int bitCount = 0;
    // Number of palette entries of four bytes each; stays 0 for 24 and 32 bits, where the colours
    // follow the header directly.
    std::uint32_t paletteSize = 0;
};

DibHeader readDibHeader(const ByteReader& in)
{
    DibHeader h;
    h.headerSize = in.u32(0);
    // Longer headers are accepted: the fields used here lie in the first 40 bytes, and headerSize
    // later locates the palette.
    if (h.headerSize < dibHeaderSize)
        in.fail("unsupported bitmap header of " + std::to_string(h.headerSize) + " bytes");
    const std::int32_t width = in.i32(4);
    const std::int32_t storedHeight = in.i32(8);
    // The stored height counts the colour rows and the mask rows together, so 64 means an icon 32
    // high. A stored height of 1 would halve to 0 and is refused, as are negative heights. The
    // upper bounds also keep the later size products small.
    if (width <= 0 || width > maxIconDimension || storedHeight <= 0 || storedHeight / 2 > maxIconDimension ||
        storedHeight / 2 == 0)
        in.fail("image size " + std::to_string(width) + " x " + std::to_string(storedHeight) + " out of range");
    h.width = width;
    h.height = storedHeight / 2;
    h.bitCount = in.u16(14);
    if (h.bitCount != 1 && h.bitCount != 4 && h.bitCount != 8 && h.bitCount != 24 && h.bitCount != 32)
        in.fail("unsupported depth of " + std::to_string(h.bitCount) + " bits per pixel");
    if (in.u32(16) != 0)
        in.fail("compressed bitmaps are not supported");
    if (h.bitCount <= 8) {
        const std::uint32_t full = 1u << h.bitCount;
        const std::uint32_t used = in.u32(32);
        // A count of 0 means a full palette, 16 colours at 4 bits; a smaller count is kept, and 17
        // would be refused.
        h.paletteSize = used == 0 ? full : used;
        if (h.paletteSize > full)
            in.fail("palette of " + std::to_string(used) + " colours for " + std::to_string(h.bitCount) + " bits");
    }
    return h;
}

// Rows are padded to a multiple of four bytes: 32 pixels at 1 bit take 4 bytes, 33 take 8, and 17
// pixels at 24 bits take 52.
std::uint64_t rowStride(int width, int bitCount)
{
    return (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
}

// The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, so it is in byte
// 1 with shift 0, the low half. Only depths of 1, 4 and 8 work, since a sample must not cross a
// byte.
std::uint32_t sampleIndexed(const ByteReader& in, std::uint64_t row, int x, int bitCount)
{
    const std::uint64_t bit = static_cast<std::uint64_t>(x) * bitCount;
    const std::uint8_t byte = in.u8(row + bit / 8);
    const int shift = 8 - bitCount - static_cast<int>(bit % 8);
    return (byte >> shift) & ((1u << bitCount) - 1);
}

// Only 32-bit pixels keep their stored alpha; other depths come back opaque, and the mask is
// applied afterwards in decodeDibIcon.
std::uint32_t readPixel(const ByteReader& in, const DibHeader& h, std::uint64_t palette, std::uint64_t row, int x)
{
    if (h.bitCount == 32)
        return in.u32(row + static_cast<std::uint64_t>(x) * 4);
    if (h.bitCount == 24) {
        const std::uint64_t at = row + static_cast<std::uint64_t>(x) * 3;
        // The bytes are stored as blue, green, red.
        return 0xFF000000u | (static_cast<std::uint32_t>(in.u8(at + 2)) << 16) |
               (static_cast<std::uint32_t>(in.u8(at + 1)) << 8) | in.u8(at);
    }
    const std::uint32_t index = sampleIndexed(in, row, x, h.bitCount);
    // A shortened palette can leave indexes without a colour; they become opaque black instead of
    // reading into the colour bits.
    if (index >= h.paletteSize)
        return 0xFF000000u;
    return 0xFF000000u | (in.u32(palette + index * 4ull) & 0x00FFFFFFu);
}

int entryDimension(std::uint8_t stored)
{
    // One byte cannot hold 256, so 0 stands for it.
    return stored == 0 ? 256 : stored;
}

}  // namespace

bool isPngData(std::span<const std::uint8_t> data)
{
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (data.size() < sizeof signature)
        return false;
    for (std::size_t i = 0; i < sizeof signature; ++i)
        if (data[i] != signature[i])
            return false;
    return true;
}

std::vector<IconEntry> readIcoDirectory(std::span<const std::uint8_t> file)
{
    const ByteReader in(file, "Icon file");
    if (in.u16(0) != 0 || in.u16(2) != 1)
        in.fail("not an icon file");
    const std::uint16_t count = in.u16(4);
    if (count == 0)
        in.fail("no images");
    // Checking the whole directory first means the entry fields below can be read without running
    // out of data.
    if (!in.contains(6, 16ull * count))
        in.fail("directory of " + std::to_string(count) + " entries is truncated");
    std::vector<IconEntry> entries;
    entries.reserve(count);
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = 6 + 16 * i;
        IconEntry entry;
        entry.width = entryDimension(in.u8(at));
        entry.height = entryDimension(in.u8(at + 1));
        entry.bitCount = in.u16(at + 6);
        // The slice is a view into the file, which must outlive the entries. One entry pointing
        // outside the file makes the whole directory fail, even if another would have been chosen.
        entry.data = in.slice(in.u32(at + 12), in.u32(at + 8));
        entries.push_back(entry);
    }
    return entries;
}

// The nearest width wins, then the larger width, then the greater depth; a full tie keeps the
// earlier entry. For 32, widths 24 and 40 are equally near and 40 is taken. An empty list also
// returns 0, so callers must rule it out before indexing, as readIcoDirectory does by refusing a
// count of 0.
std::size_t chooseIconEntry(const std::vector<IconEntry>& entries, int wantedSize)
{
    const int wanted = wantedSize > 0 ? wantedSize : defaultIconSize;
    // A PNG entry with no stated depth ranks as 32 bits, so it is not beaten by a shallower bitmap
    // of the same width.
    auto depth = [](const IconEntry& e) { return e.bitCount != 0 ? e.bitCount : (isPngData(e.data) ? 32 : 0); };
    std::size_t best = 0;
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const IconEntry& e = entries[i];
        const IconEntry& b = entries[best];
        const int distance = std::abs(e.width - wanted);
        const int bestDistance = std::abs(b.width - wanted);
        if (distance != bestDistance) {
            if (distance < bestDistance)
                best = i;
            continue;
        }
        if (e.width != b.width) {
            if (e.width > b.width)
                best = i;
            continue;
        }
        if (depth(e) > depth(b))
            best = i;
    }
    return best;
}

ArgbImage decodeDibIcon(std::span<const std::uint8_t> data)
{
    const ByteReader in(data, "Icon image");
    const DibHeader h = readDibHeader(in);
    const std::uint64_t palette = h.headerSize;
    const std::uint64_t colours = palette + 4ull * h.paletteSize;
    const std::uint64_t colourStride = rowStride(h.width, h.bitCount);
    const std::uint64_t maskStride = rowStride(h.width, 1);
    // The order is header, palette, colour rows, mask rows. A 32 x 32 icon at 32 bits with a
    // 40-byte header has its mask at 40 + 4096 = 4136, and the mask takes 128 bytes.
    const std::uint64_t mask = colours + colourStride * h.height;
    if (!in.contains(colours, colourStride * h.height))
        in.fail("colour bits are truncated");
    // 32-bit images may come without a mask; every other image needs it.
    const bool haveMask = in.contains(mask, maskStride * h.height);
    if (!haveMask && h.bitCount != 32)
        in.fail("mask bits are truncated");

    ArgbImage image;
    image.width = h.width;
    image.height = h.height;
    image.pixels.resize(static_cast<std::size_t>(h.width) * h.height);
    std::vector<std::uint8_t> masked(image.pixels.size(), 0);
    for (int y = 0; y < h.height; ++y) {
        // Rows are stored bottom to top, so output row 0 comes from the last stored row, in the
        // colours and the mask alike.
        const std::uint64_t stored = static_cast<std::uint64_t>(h.height - 1 - y);
        const std::uint64_t colourRow = colours + colourStride * stored;
        const std::uint64_t maskRow = mask + maskStride * stored;
        for (int x = 0; x < h.width; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * h.width + x;
            image.pixels[at] = readPixel(in, h, palette, colourRow, x);
            masked[at] = haveMask ? static_cast<std::uint8_t>(sampleIndexed(in, maskRow, x, 1)) : 0;
        }
    }
    // Real alpha takes precedence and the mask is ignored. If the alpha bytes are all 0 or all
    // 255, they say nothing and the mask decides below.
    if (h.bitCount == 32 && hasAlphaChannel(image.pixels.data(), image.pixels.size()))
        return image;
    // A set mask bit makes the pixel transparent. Without a mask the flags are all 0, so the image
    // comes out fully opaque.
    for (std::size_t i = 0; i < image.pixels.size(); ++i)
        image.pixels[i] = (image.pixels[i] & 0x00FFFFFFu) | (masked[i] ? 0u : 0xFF000000u);
    return image;
}

DecodedIcon decodeIconEntry(const IconEntry& entry)
{
    DecodedIcon icon;
    // The PNG bytes are copied, so the result does not depend on the file buffer staying alive.
    if (isPngData(entry.data))
        icon.png.assign(entry.data.begin(), entry.data.end());
    else
        icon.image = decodeDibIcon(entry.data);
    return icon;
}

DecodedIcon decodeIco(std::span<const std::uint8_t> file, int wantedSize)
{
    const std::vector<IconEntry> entries = readIcoDirectory(file);
    return decodeIconEntry(entries[chooseIconEntry(entries, wantedSize)]);
}

}  // namespace bx::platform
