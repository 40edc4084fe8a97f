// Fuzz target: the .ico decoder on arbitrary bytes, at a few requested sizes.
#include "platform/shell/core/IcoDecoder.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>

// A std::runtime_error counts as a normal rejection of the bytes; an exception of another type
// escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    for (int wanted : {0, 16, 256}) {
        try {
            const bx::platform::DecodedIcon icon = bx::platform::decodeIco(bytes, wanted);
            // A decoded image must hold exactly width times height pixels, so 16 by 16 needs 256;
            // a mismatch traps.
            if (!icon.image.isNull() &&
                icon.image.pixels.size() != static_cast<std::size_t>(icon.image.width) * icon.image.height)
                __builtin_trap();
            bx::platform::hasAlphaChannel(icon.image.pixels.data(), icon.image.pixels.size());
        } catch (const std::runtime_error&) {
        }
    }
    return 0;
}
