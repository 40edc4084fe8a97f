// The program's one pseudo-random generator, with the classic C runtime's sequence.
#pragma once

#include <cstdint>

namespace bx {

// Linear congruential generator giving integers 0..32767 (state = state * 214013 + 2531011,
// value = bits 16..30 of the state). It starts at state 1 and is never seeded by the program.
class Random {
public:
    static constexpr int max = 0x7FFF;
    static constexpr std::uint32_t multiplier = 214013u;
    static constexpr std::uint32_t increment = 2531011u;

    int next();
    void reset(std::uint32_t state = 1) { state_ = state; }
    std::uint32_t state() const { return state_; }
    // Skips `steps` draws in O(log steps).
    void discard(std::uint64_t steps) { state_ = advance(state_, steps); }

    // The state `steps` draws after `state`, in O(log steps).
    static std::uint32_t advance(std::uint32_t state, std::uint64_t steps);
    // The next state and the value it gives.
    static constexpr std::uint32_t step(std::uint32_t state) { return state * multiplier + increment; }
    static constexpr int valueOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }

    // The generator shared by the force-directed layout and the wizard's random graph.
    static Random& shared();

private:
    std::uint32_t state_ = 1;
};

}  // namespace bx
