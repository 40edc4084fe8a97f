// Width and height of a shape, a text or an icon.
#pragma once

#include <cstdint>

namespace bx {

struct Size {
    std::uint64_t width = 0;
    std::uint64_t height = 0;

    constexpr Size() = default;
    constexpr Size(std::uint64_t w, std::uint64_t h) : width(w), height(h) {}

    friend constexpr bool operator==(const Size&, const Size&) = default;
};

}  // namespace bx
