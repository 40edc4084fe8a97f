// Bounds-checked little-endian reads from an untrusted byte range.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

namespace bx::platform {

// Each read passes its offset and length through check, which throws std::runtime_error prefixed
// with the given label when the range leaves the data. Only a view and the label's pointer are
// stored, so both the bytes and the label must outlive the reader, and the bytes must outlive its
// slices.
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const char* what) : bytes_(bytes), what_(what) {}

    std::size_t size() const { return bytes_.size(); }

    // True when [offset, offset + length) lies inside the data (no overflow).
    bool contains(std::uint64_t offset, std::uint64_t length) const
    {
        // Subtracting after the first test cannot wrap, whereas offset + length could. With 10
        // bytes, offset 8 and length 2 fit, length 3 does not, and offset 10 with length 0 does.
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }

    std::uint8_t u8(std::uint64_t offset) const { return bytes_[check(offset, 1)]; }
    std::uint16_t u16(std::uint64_t offset) const
    {
        const std::size_t at = check(offset, 2);
        // The lower address holds the low byte: 0x34, 0x12 reads as 0x1234.
        return static_cast<std::uint16_t>(bytes_[at] | (bytes_[at + 1] << 8));
    }
    std::uint32_t u32(std::uint64_t offset) const
    {
        const std::size_t at = check(offset, 4);
        return static_cast<std::uint32_t>(bytes_[at]) | (static_cast<std::uint32_t>(bytes_[at + 1]) << 8) |
               (static_cast<std::uint32_t>(bytes_[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes_[at + 3]) << 24);
    }
    std::int32_t i32(std::uint64_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

    std::span<const std::uint8_t> slice(std::uint64_t offset, std::uint64_t length) const
    {
        return bytes_.subspan(check(offset, length), static_cast<std::size_t>(length));
    }

    [[noreturn]] void fail(const std::string& why) const { throw std::runtime_error(std::string(what_) + ": " + why); }

private:
    std::size_t check(std::uint64_t offset, std::uint64_t length) const
    {
        if (!contains(offset, length))
            fail("data ends before offset " + std::to_string(offset) + " + " + std::to_string(length));
        // The offset is now at most the data size, so narrowing it to size_t loses nothing.
        return static_cast<std::size_t>(offset);
    }

    std::span<const std::uint8_t> bytes_;
    const char* what_;
};

}  // namespace bx::platform
