// Reading a whole file named by a document, without hanging on FIFOs or devices.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bx::platform {

inline constexpr std::uint64_t maxIconFileBytes = 16u * 1024 * 1024;

// Reads a regular file of at most maxBytes. The path is checked before opening and the file is
// opened non-blocking and checked again, so a FIFO or device never blocks. Throws std::runtime_error
// naming the file and the reason.
std::vector<std::uint8_t> readRegularFile(const std::filesystem::path& path, std::uint64_t maxBytes);

}  // namespace bx::platform
