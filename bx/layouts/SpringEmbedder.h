// bx::SpringEmbedder: the iterations of the force-directed layout over plain positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bx {

class LayoutGraph;
class Random;

// A spring embedder after Fruchterman and Reingold with separation K: pairs closer than the
// cut-off R = 3K repel by m^2 / d (rest length m = 0.75 K), every edge pulls its ends by
// (d^2 - m^2) / m up to the cap R, and each vertex moves by K/1000 times its force, at most
// K/2 along either axis, until the mean move is at most 0.5 or the iteration limit is reached.
// The result is then moved so that its top-left corner sits on the margins.
//
// Pairs are found through a uniform grid of cell size R (bx::SpringGrid): pairs in cells that
// do not touch are farther apart than R and exert no force. The floats are exactly those of the
// loop over all pairs j > i: each vertex's force is gathered on its own, term by term in the
// order in which that loop adds them, so the vertices are shared out over a fixed team of
// threads (bx::ThreadTeam). Vertices of one cell see the same candidates in the same order and
// have their sums formed side by side on vector lanes. The random offsets of coincident pairs
// come from the draws that loop would take: each thread steps the generator from states reached
// by jumping ahead, so the result is the same for every number of threads.
class SpringEmbedder {
public:
    struct Settings {
        int separation = 65;
        int maxIterations = 500;
        std::int64_t leftMargin = 50;
        std::int64_t topMargin = 50;
        int threads = 0;  // 0: one per core this process may use
    };
    // What the runs saw, summed over their iterations.
    struct Statistics {
        std::uint64_t iterations = 0;
        std::uint64_t pairsWithinCutoff = 0;  // pairs at distinct positions closer than R
        std::uint64_t candidatePairs = 0;     // pairs in touching cells
        std::uint64_t scannedTerms = 0;       // pair terms formed, from either end
        int teamMembers = 0;                  // the threads of the last run's team
    };
    // The second ends of each vertex's edges that start at it (loops left out), in edge order.
    struct Springs {
        std::vector<std::size_t> start;  // n + 1 offsets
        std::vector<std::uint32_t> target;
    };

    static Springs springsFrom(const LayoutGraph& graph);

    // std::runtime_error when the separation is below 1.
    explicit SpringEmbedder(Settings settings);

    // Moves the positions; returns the number of iterations run (at least 1 when there are
    // vertices). Coincident pairs draw their offsets from `random`.
    int run(std::vector<int>& x, std::vector<int>& y, const Springs& springs, Random& random,
            Statistics* statistics = nullptr) const;

    // The offset that replaces a coordinate difference of a coincident pair.
    static int randomOffset(int separation, Random& random);
    // The same offset from a draw already taken.
    static int offsetFromDraw(int separation, int draw);

private:
    Settings settings_;
};

}  // namespace bx
