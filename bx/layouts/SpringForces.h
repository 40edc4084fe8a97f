// bx::SpringForces: one iteration's forces of the spring embedder, gathered vertex by vertex.
#pragma once

#include "bx/layouts/SpringEmbedder.h"
#include "bx/layouts/SpringGrid.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace bx {

class Random;

// The constants of a run, derived from the separation K.
struct SpringConstants {
    std::int64_t cutoff;  // R = 3K
    float cutoffSquared;  // (float)(R x R)
    float rest;           // m = 0.75 K
    float restSquared;
    float step;     // s = K / 1000
    float maxMove;  // c = trunc(K / 2)
    // Differences between touching cells stay below 2R <= 4096: their squares and sums are exact
    // in single precision.
    bool smallCells;

    static SpringConstants of(int separation);
};

// The forces of one iteration, exactly as the loop over all pairs j > i adds them up: for each
// vertex, the terms that loop adds to it, in its order, gathered on its own, so that the vertices
// are shared out over the cores. Coincident pairs take offsets drawn beforehand in that loop's
// order; an iteration that would hold too many draws runs as that loop on one core.
class SpringForces {
public:
    // The springs into each vertex as forward slots, ordered by their source and then by slot.
    struct Incoming {
        std::vector<std::uint32_t> start;   // n + 1 offsets
        std::vector<std::uint32_t> slot;    // into the springs' targets
        std::vector<std::uint32_t> source;  // the vertex each spring starts at
    };
    static Incoming incomingOf(const SpringEmbedder::Springs& springs, std::size_t n);

    SpringForces(const SpringConstants& c, int separation, const std::vector<int>& x, const std::vector<int>& y,
                 const SpringEmbedder::Springs& springs, const Incoming& incoming);

    // dispX, dispY of every vertex; draws from `random` in the order of the loop over all pairs.
    void compute(std::vector<float>& dispX, std::vector<float>& dispY, Random& random, std::size_t maxHeldDraws,
                 SpringEmbedder::Statistics* statistics);

private:
    struct Sum {
        float x = 0.0f;
        float y = 0.0f;
    };
    // The vertices of touching cells around one cell, ascending, with their positions side by side.
    struct Candidates {
        std::uint32_t cell = UINT32_MAX;
        std::vector<std::uint32_t> index, scratch;
        std::vector<int> x, y;
        // Springs into the vertices of a lane group from earlier vertices: where each comes in.
        struct Pull {
            std::size_t at;  // after the candidates below this place
            int lane;
            std::uint32_t entry;  // into the incoming lists
            bool operator<(const Pull& o) const
            {
                return at != o.at ? at < o.at : lane != o.lane ? lane < o.lane : entry < o.entry;
            }
        };
        std::vector<Pull> pulls;
    };

    // Rank of each vertex among the vertices at its position (by index), and how many follow it.
    void rankCoincident(int threads);
    // Where each vertex's draws start in the loop's sequence; false when they exceed the limit.
    bool placeDraws(std::size_t maxHeldDraws);
    void gatherAll(std::vector<float>& dispX, std::vector<float>& dispY, int threads);
    // One vertex at a time, coincident pairs included.
    void gatherEach(std::vector<float>& dispX, std::vector<float>& dispY, int threads,
                    std::vector<std::uint64_t>& within, std::vector<std::uint64_t>& candidatePairs);
    // As many threads as give each a worthwhile share of this iteration's pair terms.
    int threadsForTerms() const;
    void gather(std::uint32_t v, const Candidates& candidates, Sum& sum, std::uint64_t& within) const;
    // The sums of up to `lanes` vertices of one cell at once, none of which shares its position
    // with another vertex; only with small cells.
    void gatherLanes(std::span<const std::uint32_t> group, Candidates& candidates, std::vector<float>& dispX,
                     std::vector<float>& dispY, std::uint64_t& within) const;
    // The pair terms of candidates [from, to) on each lane (no lane shares its position).
    void addLanePairs(std::size_t from, std::size_t to, const Candidates& candidates, const int* vx, const int* vy,
                      float* sx, float* sy, unsigned* near) const;
    // The term of the spring at incoming entry e as vertex v sees it (to be subtracted).
    Sum pullOf(std::uint32_t v, std::uint32_t e) const;
    template <bool small>
    void addPairs(std::uint32_t v, const Candidates& candidates, std::size_t from, std::size_t to, std::size_t self,
                  Sum& sum, std::uint64_t& within) const;
    void addCoincidentPair(std::uint32_t v, std::uint32_t j, Sum& sum) const;
    // The spring force along (dx, dy) times the difference, with the offsets at `draw` if any.
    Sum springTerm(std::int64_t dx, std::int64_t dy, std::uint64_t draw) const;
    // The spring force per unit of difference at squared distance d2.
    float springFactor(float d2) const;
    void fillCandidates(std::uint32_t cell, Candidates& candidates) const;
    // The loop over pairs j > i as written, drawing as it goes.
    void scatterAll(std::vector<float>& dispX, std::vector<float>& dispY, Random& random);

    const SpringConstants& c_;
    int k_;
    const std::vector<int>& x_;
    const std::vector<int>& y_;
    const SpringEmbedder::Springs& springs_;
    const std::vector<std::uint32_t>& incomingStart_;
    const std::vector<std::uint32_t>& incoming_;  // forward spring slots, by source then slot
    const std::vector<std::uint32_t>& incomingSource_;
    SpringGrid grid_;
    std::vector<std::uint32_t> rank_, following_;
    std::vector<std::uint64_t> firstDraw_;   // per vertex
    std::vector<std::uint64_t> springDraw_;  // per spring slot, noDraw when not coincident
    std::vector<std::uint16_t> draws_;
    std::vector<Candidates> perThread_;
    std::vector<std::pair<std::size_t, std::size_t>> groups_;  // lane groups: first place in order, size
    std::uint64_t within_ = 0;
    std::uint64_t candidatePairs_ = 0;
};

}  // namespace bx
