// The program's one pseudo-random generator, with the classic C runtime's sequence.
#pragma once

#include <cstdint>

namespace bx {

// Linear congruential generator giving integers 0..32767 (state = state * 214013 + 2531011,
// value = bits 16..30 of the state). It starts at state 1 and is never seeded by the program.
class Random {
public:
    static constexpr int max = 0x7FFF;

    int next();
    void reset(std::uint32_t state = 1) { state_ = state; }

    // The generator shared by the force-directed layout and the wizard's random graph.
    static Random& shared();

private:
    std::uint32_t state_ = 1;
};

}  // namespace bx
