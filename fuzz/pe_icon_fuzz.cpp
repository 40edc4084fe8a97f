// Fuzz target: the reader of icon resources in Windows executables on arbitrary bytes.
#include "platform/shell/core/PeIconReader.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    // Other input ends here, so the reader is built only from bytes that pass isPeFile.
    if (!bx::platform::PeIconReader::isPeFile(bytes))
        return 0;
    try {
        const bx::platform::PeIconReader reader(bytes);
        // The limit of 8 bounds the work on input that declares many groups.
        for (std::size_t i = 0; i < reader.groupCount() && i < 8; ++i) {
            // The inner try lets the loop go on to the next group after one fails to decode.
            try {
                const auto group = reader.groupByIndex(i);
                if (group && !group->empty())
                    bx::platform::decodePeIconGroup(*group, 32);
            } catch (const std::runtime_error&) {
            }
        }
        // Covers lookup by id as well as by index, and a requested size of 0 next to the 32 above.
        if (auto group = reader.groupById(1); group && !group->empty())
            bx::platform::decodePeIconGroup(*group, 0);
    } catch (const std::runtime_error&) {
    }
    return 0;
}
