// Reader of the icon resources of Windows executables and libraries (PE32 and PE32+).
#pragma once

#include "platform/shell/core/IcoDecoder.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace bx::platform {

// Parses the resource directory of a PE file once; every offset and size is checked against the
// file, so a damaged or hostile file gives a std::runtime_error or simply no icons.
class PeIconReader {
public:
    // Refers to the bytes, which must outlive the reader and every entry it hands out.
    explicit PeIconReader(std::span<const std::uint8_t> file);
    explicit PeIconReader(std::vector<std::uint8_t>&&) = delete;

    // Number of group icons, in resource order (named groups first, then by id).
    std::size_t groupCount() const { return groups_.size(); }

    // Images of the group at that index, or of the group with that id; nullopt when there is none.
    std::optional<std::vector<IconEntry>> groupByIndex(std::size_t index) const;
    std::optional<std::vector<IconEntry>> groupById(std::uint32_t id) const;

    static bool isPeFile(std::span<const std::uint8_t> file);

private:
    struct Resource {
        bool named = false;
        std::uint32_t id = 0;
        std::span<const std::uint8_t> data;
    };
    struct Section {
        std::uint32_t virtualAddress = 0;
        std::uint32_t virtualSize = 0;
        std::uint32_t rawSize = 0;
        std::uint32_t rawOffset = 0;
    };

    // Reads the headers and returns the file offset of the resource directory (nullopt: none).
    std::optional<std::uint64_t> readHeaders();
    // File offset of a relative virtual address holding length bytes.
    std::optional<std::uint64_t> fileOffset(std::uint32_t rva, std::uint32_t length) const;
    // The resources of one type: the first language of every name or id.
    std::vector<Resource> readResourcesOfType(std::uint64_t root, std::uint32_t type) const;
    // The data entry reached from a name or id entry through its language directory.
    std::optional<std::span<const std::uint8_t>> firstLanguageData(std::uint64_t root, std::uint32_t offset) const;
    std::vector<IconEntry> readGroup(std::span<const std::uint8_t> group) const;

    std::span<const std::uint8_t> file_;
    std::vector<Section> sections_;
    std::vector<Resource> groups_;
    std::vector<Resource> icons_;  // sorted by id
};

// Decodes the image best fitting the wanted size from a group of PE icon images.
DecodedIcon decodePeIconGroup(const std::vector<IconEntry>& group, int wantedSize);

}  // namespace bx::platform
