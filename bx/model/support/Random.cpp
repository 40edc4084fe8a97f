#include "bx/model/support/Random.h"

#include <array>

namespace bx {

namespace {

// The map state -> a * state + c of 2^b steps, for every b; the state has 32 bits, so the
// sequence repeats after 2^32 steps.
struct Jumps {
    std::array<std::uint32_t, 32> a{}, c{};
    constexpr Jumps()
    {
        std::uint32_t ma = Random::multiplier, mc = Random::increment;
        for (std::size_t b = 0; b < 32; ++b) {
            a[b] = ma;
            c[b] = mc;
            mc = mc * (ma + 1u);
            ma = ma * ma;
        }
    }
};

constexpr Jumps jumps;

}  // namespace

int Random::next()
{
    state_ = step(state_);
    return valueOf(state_);
}

std::uint32_t Random::advance(std::uint32_t state, std::uint64_t steps)
{
    for (auto left = static_cast<std::uint32_t>(steps); left != 0; left &= left - 1) {
        const auto b = static_cast<std::size_t>(__builtin_ctz(left));
        state = jumps.a[b] * state + jumps.c[b];
    }
    return state;
}

Random& Random::shared()
{
    static Random generator;
    return generator;
}

}  // namespace bx
