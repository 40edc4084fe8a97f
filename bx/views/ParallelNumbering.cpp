// bx::ParallelNumbering: smallest unused parallel number per pair of ends.
#include "bx/views/ParallelNumbering.h"

#include <algorithm>
#include <climits>

#include "bx/model/graph/Edge.h"
#include "bx/model/graph/Vertex.h"

namespace bx {

ParallelNumbering::ParallelNumbering(const std::vector<Edge*>& arriving)
{
    for (const Edge* edge : arriving)
        pairs_.try_emplace(keyOf(edge));
}

// Call this before next() for the same pair: a number already handed out is not taken back.
void ParallelNumbering::markUsed(const Edge* edge, int number)
{
    const auto found = pairs_.find(keyOf(edge));
    if (found != pairs_.end())
        found->second.used.insert(number);
}

int ParallelNumbering::next(const Edge* edge)
{
    PairState& state = pairs_[keyOf(edge)];
    // With 0 and 1 used, the cursor moves from 0 to 2 and -1 is returned. It never moves back, so
    // later calls do not rescan used numbers.
    while (state.used.contains(sequenceValue(state.cursor)))
        ++state.cursor;
    const int number = sequenceValue(state.cursor++);
    state.used.insert(number);
    return number;
}

int ParallelNumbering::sequenceValue(std::uint64_t k)
{
    // k = 3 gives half 2 and the number 2; k = 4 gives half 2 and -2. The cap keeps the cast to
    // int in range.
    const std::uint64_t half = std::min<std::uint64_t>((k + 1) / 2, INT_MAX);
    return k % 2 == 1 ? static_cast<int>(half) : -static_cast<int>(half);
}

ParallelNumbering::PairKey ParallelNumbering::keyOf(const Edge* edge)
{
    // Sorting the ids gives both directions of an edge the same key.
    const std::uint64_t a = edge->first()->id();
    const std::uint64_t b = edge->second()->id();
    return {std::min(a, b), std::max(a, b)};
}

std::size_t ParallelNumbering::PairKeyHash::operator()(const PairKey& key) const
{
    const std::uint64_t mixed = key.low * 0x9E3779B97F4A7C15ULL ^ (key.high + 0x7F4A7C159E3779B9ULL + (key.low << 6));
    return static_cast<std::size_t>(mixed ^ (mixed >> 29));
}

}  // namespace bx
