// bx::SpringForces: one iteration's forces of the spring embedder, gathered vertex by vertex.
#pragma once

#include "bx/layouts/SpringEmbedder.h"
#include "bx/layouts/SpringGrid.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace bx {

class Random;
class ThreadTeam;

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
// are shared out over the team. Each cell's candidates are listed once; a lane group forms terms
// only with those within reach of its box (the others add nothing).
//
// Coincident pairs take the generator's draws in that loop's order: the draws of vertex i come
// after those of every vertex before it, first two for each later vertex at its position, then
// two for each of its springs whose ends coincide. The place of every draw is thus known
// beforehand, and the generator's state there is reached by jumping ahead, so each thread steps
// the generator itself: along its own vertex's draws, and along the draws that earlier vertices
// at the same position hold for it, which for consecutive vertices lie a fixed step apart.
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
                 const SpringEmbedder::Springs& springs, const Incoming& incoming, ThreadTeam& team);
    ~SpringForces();
    SpringForces(const SpringForces&) = delete;
    SpringForces& operator=(const SpringForces&) = delete;

    // dispX, dispY of every vertex; takes from `random` the draws of the loop over all pairs.
    void compute(std::vector<float>& dispX, std::vector<float>& dispY, Random& random,
                 SpringEmbedder::Statistics* statistics);

    struct Sum {
        float x = 0.0f;
        float y = 0.0f;
    };
    // Per thread: where earlier vertices' draws for later ones were last taken.
    struct DrawCache {
        std::vector<std::uint32_t> stamp, state;
        std::vector<std::uint64_t> at;
    };
    struct Candidates;
    struct Lanes;
    struct Placed;
    struct Scratch;

private:
    struct Group {
        std::uint32_t first;  // into laneOrder_
        std::uint32_t size;
        bool stacked;  // all at one position, consecutive in rank; else none shares its position
    };

    // Rank of each vertex among the vertices at its position (by index), and how many follow it;
    // the lane groups, draw counts and candidate list of each cell.
    void prepareCells();
    void groupCell(std::uint32_t cell, std::vector<Placed>& sorted);
    // How many draws each vertex of `cell` takes (into firstDraw_ for now), which springs have
    // coincident ends, and the terms of the others.
    void countDraws(std::uint32_t cell);
    // Where each vertex's draws start in the loop's sequence, the generator's state there, and the
    // offsets and terms of coincident springs; returns the number of draws.
    std::uint64_t placeDraws(std::uint32_t start);
    void gatherAll(std::vector<float>& dispX, std::vector<float>& dispY);
    // One vertex at a time (cells too large for the lanes).
    // The counts of one thread, on a cache line of its own.
    struct alignas(64) Counts {
        std::uint64_t within = 0, candidatePairs = 0, scanned = 0;
        void add(const Counts& o)
        {
            within += o.within;
            candidatePairs += o.candidatePairs;
            scanned += o.scanned;
        }
    };
    void gatherEach(std::vector<float>& dispX, std::vector<float>& dispY, std::vector<Counts>& counts);
    // As many threads as give each a worthwhile share of this iteration's pair terms.
    int threadsForTerms() const;
    void gather(std::uint32_t v, const Candidates& candidates, DrawCache& cache, Sum& sum, std::uint64_t& within) const;
    // The sums of the vertices of one lane group at once; only with small cells.
    // Returns the number of pair terms formed.
    std::size_t gatherLanes(const Group& group, const Candidates& candidates, Scratch& scratch, DrawCache& cache,
                            std::uint64_t& within);
    // The candidates that may act on a lane in the box [x0, x1] x [y0, y1], to the front of
    // `near`; returns how many.
    Candidates keepNear(const Candidates& candidates, std::int64_t x0, std::int64_t x1, std::int64_t y0,
                        std::int64_t y1, Scratch& scratch) const;
    void addLanePairs(std::size_t from, std::size_t to, const Candidates& near, bool stacked, Lanes& lanes,
                      DrawCache& cache) const;
    // The state before the draws that earlier vertex j holds for vertex v at its position.
    std::uint32_t heldFor(std::uint32_t j, std::uint32_t rankOfV, DrawCache& cache) const;
    // The term of the spring at incoming entry e as its target sees it (to be subtracted).
    const Sum& pullOf(std::uint32_t e) const;
    template <bool small>
    void addPairs(std::uint32_t v, const Candidates& candidates, std::size_t from, std::size_t to, std::size_t self,
                  Sum& sum, std::uint64_t& within, std::uint32_t& row, DrawCache& cache) const;
    void addCoincidentPair(std::uint32_t v, std::uint32_t j, Sum& sum, std::uint32_t& row, DrawCache& cache) const;
    // The term of a coincident pair whose draws follow `state` (moved past them): subtracted when
    // the other vertex comes later, added when it comes earlier.
    void addCoincident(std::uint32_t& state, bool otherLater, float& sumX, float& sumY) const;
    // The spring force of slot `slot` along (dx, dy) times the difference, with its offsets when
    // its ends coincide.
    Sum springTerm(std::int64_t dx, std::int64_t dy, std::size_t slot) const;
    // The spring force per unit of difference at squared distance d2.
    float springFactor(float d2) const;
    // The candidates of each cell, shared by the threads.
    void fillCandidates(std::uint32_t cell, Scratch& scratch);
    Candidates candidatesOf(std::uint32_t cell) const;
    DrawCache& cacheOf(int thread);

    const SpringConstants& c_;
    int k_;
    const std::vector<int>& x_;
    const std::vector<int>& y_;
    const SpringEmbedder::Springs& springs_;
    const std::vector<std::uint32_t>& incomingStart_;
    const std::vector<std::uint32_t>& incoming_;  // forward spring slots, by source then slot
    const std::vector<std::uint32_t>& incomingSource_;
    ThreadTeam& team_;
    int threads_ = 1;
    SpringGrid grid_;
    std::vector<std::uint32_t> rank_, following_;
    std::vector<std::uint64_t> drawCount_;        // per vertex
    std::vector<std::uint64_t> firstDraw_;        // per vertex
    std::vector<std::uint32_t> firstState_;       // per vertex with draws: the state before them
    std::vector<std::uint8_t> coincidentSpring_;  // per spring slot
    std::vector<int> springDx_, springDy_;        // per coincident spring slot: its offsets
    std::vector<Sum> springForce_;                // per spring slot: its term as its source sees it
    std::uint32_t epoch_ = 0;
    std::vector<DrawCache> caches_;
    std::vector<std::unique_ptr<Scratch>> perThread_;
    std::vector<std::size_t> listStart_;  // cellCount + 1 offsets into the lists below
    std::vector<std::uint32_t> listIndex_;
    std::vector<int> listX_, listY_;
    std::vector<std::uint32_t> laneOrder_;   // the vertices, cell by cell, group by group
    std::vector<std::uint32_t> placeOf_;     // each vertex's place in laneOrder_
    std::vector<float> placedX_, placedY_;   // the sums by place in laneOrder_
    std::vector<std::uint32_t> cellGroups_;  // cellCount + 1 offsets into groups_
    std::vector<Group> groups_;
    std::uint64_t within_ = 0;
    std::uint64_t candidatePairs_ = 0;
    std::uint64_t scannedTerms_ = 0;
};

}  // namespace bx
