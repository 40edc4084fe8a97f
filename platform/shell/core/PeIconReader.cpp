/*
 * Walks the resource tree in the bytes of a PE file and hands out its icon images. The constructor
 * reads the headers and the section table, then collects the group and icon resources. The section
 * table has to come first, because data entries hold virtual addresses that are mapped to file
 * offsets through it. A group only lists icon ids; its images are found by a binary search in the
 * sorted icon list.
 */
#include "platform/shell/core/PeIconReader.h"

#include "platform/shell/core/ByteReader.h"

#include <algorithm>
#include <string>

namespace bx::platform {

namespace {

constexpr const char* peWhat = "Executable file";
constexpr std::uint32_t resourceTypeIcon = 3;
constexpr std::uint32_t resourceTypeGroupIcon = 14;
// In a directory entry this bit of the name field marks a string name instead of an id, and in the
// offset field a subdirectory instead of a data entry.
constexpr std::uint32_t highBit = 0x80000000u;
// Bounds the work on a hostile directory; real files hold far fewer.
constexpr std::uint32_t maxDirectoryEntries = 65536;
constexpr std::uint16_t maxSections = 96;

}  // namespace

bool PeIconReader::isPeFile(std::span<const std::uint8_t> file)
{
    // The 64 bytes of the DOS header are checked first, so the signature offset at 0x3C can be
    // read. The two constants are "MZ" and "PE" with two zero bytes, read as little-endian
    // numbers.
    const ByteReader in(file, peWhat);
    if (!in.contains(0, 64) || in.u16(0) != 0x5A4D)
        return false;
    const std::uint32_t pe = in.u32(0x3C);
    return in.contains(pe, 4) && in.u32(pe) == 0x00004550;
}

PeIconReader::PeIconReader(std::span<const std::uint8_t> file) : file_(file)
{
    // Without a resource directory both lists stay empty: groupCount is 0 and the group lookups
    // return nullopt.
    const std::optional<std::uint64_t> root = readHeaders();
    if (!root)
        return;
    groups_ = readResourcesOfType(*root, resourceTypeGroupIcon);
    icons_ = readResourcesOfType(*root, resourceTypeIcon);
    // Ids ascend and named icons go last, which is the order the binary search in readGroup
    // depends on. For a repeated id the stable sort keeps the first one in the file in front.
    std::stable_sort(icons_.begin(), icons_.end(),
                     [](const Resource& a, const Resource& b) { return a.named != b.named ? !a.named : a.id < b.id; });
}

std::optional<std::uint64_t> PeIconReader::readHeaders()
{
    const ByteReader in(file_, peWhat);
    if (!isPeFile(file_))
        in.fail("not a Windows executable");
    const std::uint64_t coff = static_cast<std::uint64_t>(in.u32(0x3C)) + 4;
    const std::uint16_t sectionCount = in.u16(coff + 2);
    const std::uint16_t optionalSize = in.u16(coff + 16);
    const std::uint64_t optional = coff + 20;
    if (sectionCount > maxSections)
        in.fail(std::to_string(sectionCount) + " sections");
    const std::uint16_t magic = in.u16(optional);
    std::uint64_t directories = 0;
    // The count of data directories sits at 92 in PE32 and at 108 in PE32+, whose address fields
    // are wider. The 8-byte directory entries start 4 bytes after that count.
    if (magic == 0x10B)
        directories = optional + 92;
    else if (magic == 0x20B)
        directories = optional + 108;
    else
        in.fail("unknown optional header");
    const std::uint32_t directoryCount = in.u32(directories);
    // The resource directory is entry 2, so three entries must be declared and fit in the optional
    // header. For PE32 that takes 92 + 4 + 24 = 120 bytes. Anything shorter counts as a file
    // without resources, not as an error.
    if (directoryCount <= 2 || directories + 4 + 3 * 8 > optional + optionalSize)
        return std::nullopt;
    const std::uint32_t resourceRva = in.u32(directories + 4 + 2 * 8);
    if (resourceRva == 0)
        return std::nullopt;

    const std::uint64_t table = optional + optionalSize;
    if (!in.contains(table, 40ull * sectionCount))
        in.fail("section table is truncated");
    for (std::uint64_t i = 0; i < sectionCount; ++i) {
        const std::uint64_t at = table + 40 * i;
        // Section starts with the virtual address, but the file stores the virtual size before it,
        // hence offset 12 ahead of 8.
        sections_.push_back({in.u32(at + 12), in.u32(at + 8), in.u32(at + 16), in.u32(at + 20)});
    }
    const std::optional<std::uint64_t> root = fileOffset(resourceRva, 16);
    if (!root)
        in.fail("resource directory lies outside the file");
    return root;
}

std::optional<std::uint64_t> PeIconReader::fileOffset(std::uint32_t rva, std::uint32_t length) const
{
    const ByteReader in(file_, peWhat);
    for (const Section& s : sections_) {
        const std::uint64_t start = s.virtualAddress;
        // The raw size is compared, not the virtual size, since only bytes stored in the file can
        // be read. With a section at 0x1000 stored at 0x400, address 0x1010 maps to 0x410.
        if (rva < start || rva - start >= s.rawSize)
            continue;
        const std::uint64_t inside = rva - start;
        // The test above ensures inside < rawSize, so this subtraction cannot wrap, whereas adding
        // length to inside in 32 bits could.
        if (length > s.rawSize - inside)
            return std::nullopt;
        const std::uint64_t offset = static_cast<std::uint64_t>(s.rawOffset) + inside;
        if (!in.contains(offset, length))
            return std::nullopt;
        return offset;
    }
    return std::nullopt;
}

std::vector<PeIconReader::Resource> PeIconReader::readResourcesOfType(std::uint64_t root, std::uint32_t type) const
{
    const ByteReader in(file_, peWhat);
    // Named and id entries are counted separately and follow each other in one array of 8-byte
    // entries. The sum is formed in 32 bits, as two 16-bit counts can reach 131070.
    auto entryCount = [&](std::uint64_t directory) {
        const std::uint32_t count = static_cast<std::uint32_t>(in.u16(directory + 12)) + in.u16(directory + 14);
        if (!in.contains(directory + 16, 8ull * count))
            in.fail("resource directory is truncated");
        return count;
    };
    std::vector<Resource> found;
    const std::uint32_t types = entryCount(root);
    for (std::uint32_t t = 0; t < types; ++t) {
        const std::uint64_t entry = root + 16 + 8ull * t;
        const std::uint32_t name = in.u32(entry);
        const std::uint32_t offset = in.u32(entry + 4);
        // Only the subdirectory of the wanted numeric type is followed.
        if ((name & highBit) || name != type || !(offset & highBit))
            continue;
        const std::uint64_t directory = root + (offset & ~highBit);
        const std::uint32_t count = std::min(entryCount(directory), maxDirectoryEntries);
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t item = directory + 16 + 8ull * i;
            const std::uint32_t itemName = in.u32(item);
            const std::uint32_t itemOffset = in.u32(item + 4);
            if (!(itemOffset & highBit))
                continue;
            // An item whose data cannot be reached is left out, so one bad icon does not cost the
            // others. For a named item the id field holds the offset of its name, so it must not
            // be compared with real ids.
            if (auto data = firstLanguageData(root, itemOffset & ~highBit))
                found.push_back({(itemName & highBit) != 0, itemName & ~highBit, *data});
        }
        break;
    }
    return found;
}

std::optional<std::span<const std::uint8_t>> PeIconReader::firstLanguageData(std::uint64_t root,
                                                                             std::uint32_t offset) const
{
    const ByteReader in(file_, peWhat);
    const std::uint64_t directory = root + offset;
    if (!in.contains(directory, 16))
        return std::nullopt;
    const std::uint32_t count = static_cast<std::uint32_t>(in.u16(directory + 12)) + in.u16(directory + 14);
    if (count == 0 || !in.contains(directory + 16, 8))
        return std::nullopt;
    // Skips the 16-byte directory header and the language field of the first entry to reach its
    // offset field.
    const std::uint32_t dataOffset = in.u32(directory + 16 + 4);
    if (dataOffset & highBit)
        return std::nullopt;  // a fourth level does not exist in valid files
    const std::uint64_t dataEntry = root + dataOffset;
    if (!in.contains(dataEntry, 16))
        return std::nullopt;
    const std::uint32_t rva = in.u32(dataEntry);
    const std::uint32_t size = in.u32(dataEntry + 4);
    // Offsets inside the tree count from the resource root, but the data entry gives a virtual
    // address, so this one goes through the sections.
    const std::optional<std::uint64_t> at = fileOffset(rva, size);
    if (!at)
        return std::nullopt;
    return in.slice(*at, size);
}

std::vector<IconEntry> PeIconReader::readGroup(std::span<const std::uint8_t> group) const
{
    const ByteReader in(group, "Group icon resource");
    if (in.u16(2) != 1)
        in.fail("not an icon group");
    const std::uint16_t count = in.u16(4);
    if (!in.contains(6, 14ull * count))
        in.fail("group of " + std::to_string(count) + " entries is truncated");
    std::vector<IconEntry> entries;
    for (std::uint64_t i = 0; i < count; ++i) {
        const std::uint64_t at = 6 + 14 * i;
        const std::uint16_t id = in.u16(at + 12);
        // Named icons compare as not less than any id, matching their place at the end of the
        // list.
        auto icon = std::lower_bound(icons_.begin(), icons_.end(), id,
                                     [](const Resource& r, std::uint32_t v) { return !r.named && r.id < v; });
        // An id without a matching icon is dropped, so the result can be shorter than the group's
        // count, or empty.
        if (icon == icons_.end() || icon->named || icon->id != id)
            continue;
        IconEntry entry;
        // One byte cannot hold 256, so the format writes it as 0.
        entry.width = in.u8(at) == 0 ? 256 : in.u8(at);
        entry.height = in.u8(at + 1) == 0 ? 256 : in.u8(at + 1);
        entry.bitCount = in.u16(at + 6);
        entry.data = icon->data;
        entries.push_back(entry);
    }
    return entries;
}

std::optional<std::vector<IconEntry>> PeIconReader::groupByIndex(std::size_t index) const
{
    if (index >= groups_.size())
        return std::nullopt;
    return readGroup(groups_[index].data);
}

std::optional<std::vector<IconEntry>> PeIconReader::groupById(std::uint32_t id) const
{
    // Groups stay in file order because groupByIndex counts in that order; the id is therefore
    // searched one by one.
    for (const Resource& group : groups_)
        if (!group.named && group.id == id)
            return readGroup(group.data);
    return std::nullopt;
}

DecodedIcon decodePeIconGroup(const std::vector<IconEntry>& group, int wantedSize)
{
    // A group can be empty when none of its ids were found, and chooseIconEntry must not get an
    // empty list.
    if (group.empty())
        throw std::runtime_error("Executable file: icon group holds no images");
    return decodeIconEntry(group[chooseIconEntry(group, wantedSize)]);
}

}  // namespace bx::platform
