// bx::ParallelNumbering: parallel numbers (0, 1, -1, 2, -2, ...) for new edges, per pair of ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace bx {

class Edge;

// Each new edge gets the smallest number of the sequence 0, 1, -1, 2, -2, ... that no other edge
// joining the same two vertices (either direction, ends compared by id) has. Work is linear in
// the edges seen: only pairs that receive new edges are tracked.
class ParallelNumbering {
public:
    // The edges that will be numbered, in the order in which next() will be asked.
    explicit ParallelNumbering(const std::vector<Edge*>& arriving);
    // Records the number of an edge that keeps its entry (ignored unless its pair gets new edges).
    void markUsed(const Edge* edge, int number);
    // The number of the next new edge of its pair; records it as used.
    int next(const Edge* edge);
    // The k-th number of the sequence 0, 1, -1, 2, -2, ...
    static int sequenceValue(std::uint64_t k);

private:
    struct PairKey {
        std::uint64_t low;
        std::uint64_t high;
        bool operator==(const PairKey&) const = default;
    };
    struct PairKeyHash {
        std::size_t operator()(const PairKey& key) const;
    };
    struct PairState {
        std::unordered_set<int> used;
        std::uint64_t cursor = 0;  // every sequence index below it is used
    };
    static PairKey keyOf(const Edge* edge);

    std::unordered_map<PairKey, PairState, PairKeyHash> pairs_;
};

}  // namespace bx
