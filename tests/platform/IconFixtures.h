// Builders of icon files and Windows executables with icon resources, for the decoder tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Writes the low 16 bits of v in little-endian order. A buffer that is too short grows, filled
// with zeros; otherwise bytes are overwritten in place, which lets tests patch fields of a
// finished file.
inline void put16(Bytes& b, std::size_t at, std::uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = v & 0xFF;
    b[at + 1] = (v >> 8) & 0xFF;
}

inline void put32(Bytes& b, std::size_t at, std::uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

// Writing at the current end makes put16 grow the buffer by exactly two bytes.
inline void append16(Bytes& b, std::uint32_t v)
{
    put16(b, b.size(), v);
}
inline void append32(Bytes& b, std::uint32_t v)
{
    put32(b, b.size(), v);
}

// A DIB icon image. For 1, 4 and 8 bits, pixel() gives a palette index; for 24 and 32 bits an
// 0xAARRGGBB colour (24 bits drop the alpha). masked() gives the AND mask bit.
struct Dib {
    int width = 4;
    int height = 4;
    int bitCount = 32;
    // The entry count goes into the header as it is, without a check against bitCount, so tests
    // can build palettes that are too large or too short.
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::function<std::uint32_t(int, int)> pixel = [](int, int) { return 0xFF000000u; };
    std::function<bool(int, int)> masked = [](int, int) { return false; };
    bool withMask = true;
};

// Writes a 40-byte header, the palette, the colour rows and then the mask rows, in the order an
// icon image stores them.
inline Bytes makeDib(const Dib& d)
{
    Bytes b;
    append32(b, 40);
    append32(b, static_cast<std::uint32_t>(d.width));
    // The height field of an icon image counts colour and mask rows together, so it is doubled. It
    // stays doubled when withMask is false.
    append32(b, static_cast<std::uint32_t>(d.height * 2));
    append16(b, 1);
    append16(b, static_cast<std::uint32_t>(d.bitCount));
    append32(b, 0);  // BI_RGB
    append32(b, 0);
    append32(b, 0);
    append32(b, 0);
    append32(b, static_cast<std::uint32_t>(d.palette.size()));
    append32(b, 0);
    for (std::uint32_t c : d.palette)
        append32(b, c);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits and take 12 bytes,
    // and 3 pixels of 1 bit still take 4.
    const std::size_t stride = (static_cast<std::size_t>(d.width) * d.bitCount + 31) / 32 * 4;
    // Rows are stored from the bottom up, while pixel() and masked() count y from the top.
    for (int row = d.height - 1; row >= 0; --row) {
        Bytes line(stride, 0);
        for (int x = 0; x < d.width; ++x) {
            const std::uint32_t v = d.pixel(x, row);
            if (d.bitCount == 32) {
                put32(line, 4 * x, v);
            } else if (d.bitCount == 24) {
                // The stored byte order is blue, green, red.
                line[3 * x] = v & 0xFF;
                line[3 * x + 1] = (v >> 8) & 0xFF;
                line[3 * x + 2] = (v >> 16) & 0xFF;
            } else {
                const std::size_t bit = static_cast<std::size_t>(x) * d.bitCount;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The index must fit into bitCount bits, or it would spill into the pixel
                // to its left.
                line[bit / 8] |= static_cast<std::uint8_t>(v << (8 - d.bitCount - bit % 8));
            }
        }
        b.insert(b.end(), line.begin(), line.end());
    }
    if (!d.withMask)
        return b;
    const std::size_t maskStride = (static_cast<std::size_t>(d.width) + 31) / 32 * 4;
    for (int row = d.height - 1; row >= 0; --row) {
        Bytes line(maskStride, 0);
        // The mask holds one bit per pixel, again leftmost first: x = 2 sets 0x20.
        for (int x = 0; x < d.width; ++x)
            if (d.masked(x, row))
                line[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        b.insert(b.end(), line.begin(), line.end());
    }
    return b;
}

// The size and depth here go into the directory only and are not compared with data, so an entry
// can hold PNG bytes or disagree with its image.
struct IcoImage {
    int width = 0;  // 256 is written as 0
    int height = 0;
    int bitCount = 32;
    Bytes data;
};

// Writes the 6-byte header, one 16-byte entry per image and then the image data, in the same order
// as the entries.
inline Bytes makeIco(const std::vector<IcoImage>& images)
{
    Bytes b;
    append16(b, 0);
    append16(b, 1);
    append16(b, static_cast<std::uint32_t>(images.size()));
    // Image data begins after the whole directory: three images put the first one at 6 + 48 = 54.
    // The offset then advances by each data size, which is correct only while the second loop
    // keeps the same order.
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (const IcoImage& image : images) {
        b.push_back(static_cast<std::uint8_t>(image.width & 0xFF));
        b.push_back(static_cast<std::uint8_t>(image.height & 0xFF));
        b.push_back(0);
        b.push_back(0);
        append16(b, 1);
        append16(b, static_cast<std::uint32_t>(image.bitCount));
        append32(b, static_cast<std::uint32_t>(image.data.size()));
        append32(b, offset);
        offset += static_cast<std::uint32_t>(image.data.size());
    }
    for (const IcoImage& image : images)
        b.insert(b.end(), image.data.begin(), image.data.end());
    return b;
}

// A square 32-bit icon image filled with one colour.
inline IcoImage solidImage(int size, std::uint32_t argb)
{
    Dib d;
    d.width = d.height = size;
    d.pixel = [argb](int, int) { return argb; };
    return {size, size, 32, makeDib(d)};
}

// --- Windows executables ---------------------------------------------------------------------

struct PeIcon {
    std::uint16_t id = 1;
    IcoImage image;
};

// iconIds refer to PeIcon::id. An id without a matching icon is allowed and produces a dangling
// group entry.
struct PeGroup {
    std::string name;  // non-empty: a named group
    std::uint16_t id = 1;
    std::vector<std::uint16_t> iconIds;
};

struct PeSpec {
    bool plus = false;  // PE32+
    std::vector<PeIcon> icons;
    std::vector<PeGroup> groups;
};

// The section's address in memory differs from its place in the file, so a reader has to convert:
// RVA 0x1080 lies at 0x280 in the file.
inline constexpr std::uint32_t peSectionRva = 0x1000;
inline constexpr std::uint32_t peSectionFileOffset = 0x200;

namespace detail {

struct ResourceEntry {
    bool named = false;
    std::string name;
    std::uint32_t id = 0;
    Bytes data;
};

// Lays out a resource section of two types: directories, then language directories, data entries,
// name strings and data.
inline Bytes makeResourceSection(const std::vector<std::pair<std::uint32_t, std::vector<ResourceEntry>>>& types)
{
    // The fixed-size part is measured first, because directories hold offsets to things that come
    // later. With two types of one entry each, the directories take 32 + 24 + 24 = 80 bytes, two
    // language directories of 24 end at 128, and two data entries of 16 end at 160. Names and data
    // are appended from there.
    std::size_t dirBytes = 16 + 8 * types.size();
    std::size_t leaves = 0;
    for (const auto& type : types) {
        dirBytes += 16 + 8 * type.second.size();
        leaves += type.second.size();
    }
    const std::size_t languageStart = dirBytes;
    const std::size_t dataEntryStart = languageStart + leaves * 24;
    std::size_t cursor = dataEntryStart + leaves * 16;
    Bytes s(cursor, 0);
    put16(s, 14, static_cast<std::uint32_t>(types.size()));
    std::size_t typeDir = 16 + 8 * types.size();
    // Counts entries across all types, so that each one gets its own language directory and data
    // entry.
    std::size_t leaf = 0;
    for (std::size_t t = 0; t < types.size(); ++t) {
        put32(s, 16 + 8 * t, types[t].first);
        // The high bit marks an offset to another directory; without it the offset leads to a data
        // entry.
        put32(s, 16 + 8 * t + 4, 0x80000000u | static_cast<std::uint32_t>(typeDir));
        const auto& entries = types[t].second;
        std::uint32_t named = 0;
        for (const ResourceEntry& e : entries)
            named += e.named ? 1 : 0;
        // A directory stores just the two counts, named and numbered, so callers must pass named
        // entries first.
        put16(s, typeDir + 12, named);
        put16(s, typeDir + 14, static_cast<std::uint32_t>(entries.size()) - named);
        for (std::size_t i = 0; i < entries.size(); ++i, ++leaf) {
            const ResourceEntry& e = entries[i];
            const std::size_t item = typeDir + 16 + 8 * i;
            const std::size_t language = languageStart + leaf * 24;
            const std::size_t dataEntry = dataEntryStart + leaf * 16;
            if (e.named) {
                // For a name the high bit marks an offset to a string: a 16-bit length followed by
                // 16-bit characters. Widening each byte is enough for ASCII names.
                put32(s, item, 0x80000000u | static_cast<std::uint32_t>(s.size()));
                append16(s, static_cast<std::uint32_t>(e.name.size()));
                for (char c : e.name)
                    append16(s, static_cast<std::uint8_t>(c));
            } else {
                put32(s, item, e.id);
            }
            put32(s, item + 4, 0x80000000u | static_cast<std::uint32_t>(language));
            put16(s, language + 14, 1);
            put32(s, language + 16, 0x409);
            put32(s, language + 20, static_cast<std::uint32_t>(dataEntry));
            // A name can leave the section at an odd multiple of two bytes. Padding has to come
            // before the address is taken, so that data starts on a 4-byte boundary.
            while (s.size() % 4)
                s.push_back(0);
            // Data entries hold an RVA, unlike the directory offsets, which count from the start
            // of the section.
            put32(s, dataEntry, peSectionRva + static_cast<std::uint32_t>(s.size()));
            put32(s, dataEntry + 4, static_cast<std::uint32_t>(e.data.size()));
            s.insert(s.end(), e.data.begin(), e.data.end());
        }
        typeDir += 16 + 8 * entries.size();
    }
    (void)cursor;
    return s;
}

// Mirrors the directory of an icon file, but each entry is 14 bytes and ends with a 16-bit icon id
// in place of a 32-bit file offset.
inline Bytes makeGroupData(const PeGroup& group, const std::vector<PeIcon>& icons)
{
    Bytes g;
    append16(g, 0);
    append16(g, 1);
    append16(g, static_cast<std::uint32_t>(group.iconIds.size()));
    for (std::uint16_t id : group.iconIds) {
        // An id that matches no icon keeps these defaults, so its entry is still written, with
        // size 0. Among icons with equal ids the last one wins.
        IcoImage image;
        for (const PeIcon& icon : icons)
            if (icon.id == id)
                image = icon.image;
        g.push_back(static_cast<std::uint8_t>(image.width & 0xFF));
        g.push_back(static_cast<std::uint8_t>(image.height & 0xFF));
        g.push_back(0);
        g.push_back(0);
        append16(g, 1);
        append16(g, static_cast<std::uint32_t>(image.bitCount));
        append32(g, static_cast<std::uint32_t>(image.data.size()));
        append16(g, id);
    }
    return g;
}

}  // namespace detail

inline Bytes makePe(const PeSpec& spec)
{
    std::vector<detail::ResourceEntry> icons;
    for (const PeIcon& icon : spec.icons)
        icons.push_back({false, {}, icon.id, icon.image.data});
    // Named groups are collected before numbered ones, as makeResourceSection expects. Each kind
    // keeps its order from the spec, which fixes the index a reader sees.
    std::vector<detail::ResourceEntry> groups;
    for (const PeGroup& group : spec.groups)
        if (!group.name.empty())
            groups.push_back({true, group.name, 0, detail::makeGroupData(group, spec.icons)});
    for (const PeGroup& group : spec.groups)
        if (group.name.empty())
            groups.push_back({false, {}, group.id, detail::makeGroupData(group, spec.icons)});
    const Bytes section = detail::makeResourceSection({{3, icons}, {14, groups}});

    Bytes b(peSectionFileOffset, 0);
    b[0] = 'M';
    b[1] = 'Z';
    put32(b, 0x3C, 0x40);
    put32(b, 0x40, 0x00004550);
    const std::size_t coff = 0x44;
    put16(b, coff, spec.plus ? 0x8664 : 0x14C);
    put16(b, coff + 2, 1);
    // Sixteen data directories of 8 bytes follow the fixed fields: 96 + 128 = 224 for PE32 and 112
    // + 128 = 240 for PE32+.
    const std::uint32_t optionalSize = spec.plus ? 240 : 224;
    put16(b, coff + 16, optionalSize);
    const std::size_t optional = coff + 20;
    put16(b, optional, spec.plus ? 0x20B : 0x10B);
    const std::size_t directories = optional + (spec.plus ? 108 : 92);
    put32(b, directories, 16);
    // Skips the 4-byte directory count and two 8-byte entries to reach the third, the resource
    // directory.
    put32(b, directories + 4 + 2 * 8, peSectionRva);
    put32(b, directories + 4 + 2 * 8 + 4, static_cast<std::uint32_t>(section.size()));
    const std::size_t table = optional + optionalSize;
    const char name[8] = {'.', 'r', 's', 'r', 'c', 0, 0, 0};
    for (int i = 0; i < 8; ++i)
        b[table + i] = static_cast<std::uint8_t>(name[i]);
    put32(b, table + 8, static_cast<std::uint32_t>(section.size()));
    put32(b, table + 12, peSectionRva);
    put32(b, table + 16, static_cast<std::uint32_t>(section.size()));
    put32(b, table + 20, peSectionFileOffset);
    // The headers must end before this offset, or they would be cut here. With PE32+ they end at
    // 88 + 240 + 40 = 368, below 512.
    b.resize(peSectionFileOffset);
    b.insert(b.end(), section.begin(), section.end());
    return b;
}

}  // namespace fixtures
