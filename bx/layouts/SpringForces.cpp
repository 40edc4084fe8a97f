/*
 * Computes one iteration's repulsion and spring pull for each vertex, so that every float comes
 * out as in a serial loop over pairs j > i. The compute method rebuilds the grid, ranks coincident
 * vertices, lays out the random draws and takes them serially; after that the parallel gathering
 * only reads shared state and writes each vertex's own result. Rounding makes the order of
 * additions matter, which is why springs from earlier vertices are woven between the pair terms.
 * If the draws would exceed the limit, a serial loop adds to both ends of each pair instead. The
 * incoming lists must be built from the same springs that the constructor receives.
 */
#include "bx/layouts/SpringForces.h"

#include "bx/model/support/Random.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include <omp.h>

namespace bx {

namespace {

// Squared distance as the forces use it: formed without overflow, then taken as a float.
float squaredDistance(std::int64_t dx, std::int64_t dy)
{
    // A difference of two ints can reach almost 2^32, whose square no longer fits a signed 64-bit
    // integer, so the squares are taken in double.
    const double x = static_cast<double>(dx), y = static_cast<double>(dy);
    return static_cast<float>(x * x + y * y);
}

// Runs body(i, thread) for i in [0, count) on up to `threads` cores, when there are enough of
// them to pay for waking the threads; the first exception is raised after.
template <class Body> void parallelFor(std::size_t count, int chunk, int threads, Body&& body)
{
    // Below this count the loop stays on the calling thread and passes thread index 0, so
    // per-thread buffers work the same way in both cases.
    constexpr std::size_t minParallel = 256;
    std::exception_ptr failure;
#pragma omp parallel for schedule(dynamic, chunk) num_threads(threads) if (count >= minParallel)
    for (std::int64_t i = 0; i < static_cast<std::int64_t>(count); ++i) {
        // An exception must not leave an OpenMP region. It is caught here, the remaining items
        // still run, and the caller sees the exception once the loop has ended.
        try {
            body(static_cast<std::size_t>(i), omp_get_thread_num());
        } catch (...) {
#pragma omp critical(bx_spring_failure)
            // The critical section keeps two failing threads from writing the pointer at the same
            // time; later exceptions are dropped.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Marks a spring whose ends lie apart. Draw positions advance in steps of two from zero and are
// therefore even, so this odd maximum cannot be mistaken for one.
constexpr std::uint64_t noDraw = std::numeric_limits<std::uint64_t>::max();

// Vertices of one cell whose sums run side by side, one per vector lane.
constexpr std::size_t lanes = 4;

// One block of pair terms: the force of each candidate on the vertex, zero where none acts.
constexpr std::size_t blockSize = 256;
// Terms are computed into this buffer first and summed afterwards, which lets the arithmetic run
// on vectors while the additions keep their order. The flags are held apart because a coincident
// candidate's terms are stored as zero.
struct Block {
    alignas(64) float x[blockSize];
    alignas(64) float y[blockSize];
    alignas(64) unsigned char coincident[blockSize];
};

}  // namespace

// For K = 65 this gives a cut-off of 195, its square 38025, rest 48.75, rest squared 2376.5625,
// step 0.065 and a largest move of 32.
SpringConstants SpringConstants::of(int k)
{
    SpringConstants c{};
    c.cutoff = 3 * static_cast<std::int64_t>(k);
    const double r = static_cast<double>(c.cutoff);
    c.cutoffSquared = static_cast<float>(r * r);
    c.rest = static_cast<float>(static_cast<double>(k) * 3 * 0.25);
    c.restSquared = c.rest * c.rest;
    c.step = static_cast<float>(static_cast<double>(k) / 1000.0);
    // The inner cast drops the fraction, so 32.5 becomes 32.
    c.maxMove = static_cast<float>(static_cast<int>(k * 0.5));
    // Holds up to K = 682, where 6K is 4092; larger separations take the 64-bit path one vertex at
    // a time.
    c.smallCells = 2 * c.cutoff <= 4096;
    return c;
}

// A counting sort of the springs by target. With springs 0 to 2, 1 to 2 and 1 to 0 in slots 0, 1
// and 2, the starts become 0, 1, 1, 3: vertex 0 lists slot 2 from source 1, and vertex 2 lists
// slots 0 and 1 from sources 0 and 1.
SpringForces::Incoming SpringForces::incomingOf(const SpringEmbedder::Springs& springs, std::size_t n)
{
    Incoming incoming;
    auto& start = incoming.start;
    auto& slots = incoming.slot;
    auto& sources = incoming.source;
    start.assign(n + 1, 0);
    // Counts go one place up, so that the running sum below turns them into start offsets.
    for (std::uint32_t o : springs.target)
        ++start[o + 1];
    for (std::size_t v = 0; v < n; ++v)
        start[v + 1] += start[v];
    slots.resize(springs.target.size());
    sources.resize(springs.target.size());
    // A moving write position for each vertex; the start offsets themselves must stay unchanged
    // for the readers.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    // Visiting sources and slots in ascending order leaves each list sorted by source, then slot.
    // The gathering methods rely on this to split a list into springs from earlier and from later
    // vertices.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t e = springs.start[i]; e < springs.start[i + 1]; ++e) {
            const std::uint32_t at = next[springs.target[e]]++;
            slots[at] = static_cast<std::uint32_t>(e);
            sources[at] = static_cast<std::uint32_t>(i);
        }
    return incoming;
}

// Everything but the separation is kept by reference, so the constants, positions, springs and
// incoming lists must outlive this object. Positions changed by the caller are picked up at the
// next compute.
SpringForces::SpringForces(const SpringConstants& c, int separation, const std::vector<int>& x,
                           const std::vector<int>& y, const SpringEmbedder::Springs& springs, const Incoming& incoming)
    : c_(c),
      k_(separation),
      x_(x),
      y_(y),
      springs_(springs),
      incomingStart_(incoming.start),
      incoming_(incoming.slot),
      incomingSource_(incoming.source)
{
}

// Both displacement vectors must already hold one element per vertex, since they are written by
// index and not resized.
void SpringForces::compute(std::vector<float>& dispX, std::vector<float>& dispY, Random& random,
                           std::size_t maxHeldDraws, SpringEmbedder::Statistics* statistics)
{
    grid_.build(x_, y_, c_.cutoff);
    within_ = candidatePairs_ = 0;
    const int threads = threadsForTerms();
    rankCoincident(threads);
    // Placing the draws takes none from the generator, so the serial fallback starts from the same
    // generator state.
    if (placeDraws(maxHeldDraws)) {
        // This must stay serial: the position of a draw in the sequence decides which pair gets
        // it.
        for (std::uint16_t& draw : draws_)
            draw = static_cast<std::uint16_t>(random.next());
        gatherAll(dispX, dispY, threads);
        // Gathering meets each pair from both of its ends, so the counts are halved; the serial
        // loop counts a pair once.
        within_ /= 2;
        candidatePairs_ /= 2;
    } else {
        scatterAll(dispX, dispY, random);
    }
    if (statistics) {
        statistics->pairsWithinCutoff += within_;
        statistics->candidatePairs += candidatePairs_;
    }
}

// The work is estimated as members times surrounding vertices, summed over the cells. For example,
// 250000 terms ask for 250000 / 100000 + 1 = 3 threads. The result lies between 1 and the OpenMP
// maximum, which is also the size of the per-thread buffers, so a thread index stays within them.
int SpringForces::threadsForTerms() const
{
    std::uint64_t terms = 0;
    for (std::uint32_t cell = 0; cell < grid_.cellCount(); ++cell)
        terms += grid_.members(cell).size() * grid_.aroundCount(cell);
    constexpr std::uint64_t termsPerThread = 100000;
    const auto wanted = static_cast<int>(std::min<std::uint64_t>(terms / termsPerThread + 1, 1024));
    return std::max(1, std::min(wanted, omp_get_max_threads()));
}

// Vertices at one position fall into one cell, so each cell can be sorted by itself. Vertices 3, 7
// and 9 at one point get ranks 0, 1, 2 and following counts 2, 1, 0.
void SpringForces::rankCoincident(int threads)
{
    const std::size_t n = x_.size();
    // The zeros stand for a vertex that is alone at its position; cells with fewer than two
    // members are skipped and keep them.
    rank_.assign(n, 0);
    following_.assign(n, 0);
    struct Entry {
        int x, y;
        std::uint32_t v;
        // The index breaks ties between equal positions, which makes the rank follow vertex order.
        bool operator<(const Entry& o) const { return x != o.x ? x < o.x : y != o.y ? y < o.y : v < o.v; }
    };
    std::vector<std::vector<Entry>> scratch(static_cast<std::size_t>(omp_get_max_threads()));
    // A vertex belongs to one cell, so the threads write different elements and need no lock.
    parallelFor(grid_.cellCount(), 16, threads, [&](std::size_t cell, int thread) {
        const auto members = grid_.members(static_cast<std::uint32_t>(cell));
        if (members.size() < 2)
            return;
        std::vector<Entry>& sorted = scratch[static_cast<std::size_t>(thread)];
        sorted.clear();
        for (std::uint32_t v : members)
            sorted.push_back({x_[v], y_[v], v});
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t a = 0; a < sorted.size();) {
            std::size_t b = a + 1;
            while (b < sorted.size() && sorted[b].x == sorted[a].x && sorted[b].y == sorted[a].y)
                ++b;
            for (std::size_t t = a; t < b; ++t) {
                rank_[sorted[t].v] = static_cast<std::uint32_t>(t - a);
                following_[sorted[t].v] = static_cast<std::uint32_t>(b - t - 1);
            }
            a = b;
        }
    });
}

// Replays the serial loop's drawing without drawing: vertex i takes two draws for each later
// vertex at its position, then two for each of its springs with a coincident target. If 3, 7 and 9
// are the only coincident vertices and 3 has a spring to 7, vertex 3 starts at 0 and uses 0 to 3
// for its pairs, the spring gets 4 and 5, and vertex 7 starts at 6.
bool SpringForces::placeDraws(std::size_t maxHeldDraws)
{
    const std::size_t n = x_.size();
    firstDraw_.resize(n);
    springDraw_.assign(springs_.target.size(), noDraw);
    std::uint64_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        firstDraw_[i] = next;
        next += 2 * std::uint64_t{following_[i]};
        for (std::size_t e = springs_.start[i]; e < springs_.start[i + 1]; ++e) {
            const std::uint32_t o = springs_.target[e];
            if (x_[o] == x_[i] && y_[o] == y_[i]) {
                springDraw_[e] = next;
                next += 2;
            }
        }
    }
    // Tested before the resize, so the draw buffer does not grow past the limit.
    if (next > maxHeldDraws)
        return false;
    draws_.resize(next);
    return true;
}

// Copies the positions next to each other in candidate order, so that the pair loops read
// contiguous memory. The copy is valid for this cell until the positions move.
void SpringForces::fillCandidates(std::uint32_t cell, Candidates& candidates) const
{
    candidates.cell = cell;
    grid_.around(cell, candidates.index, candidates.scratch);
    const std::size_t count = candidates.index.size();
    candidates.x.resize(count);
    candidates.y.resize(count);
    for (std::size_t p = 0; p < count; ++p) {
        candidates.x[p] = x_[candidates.index[p]];
        candidates.y[p] = y_[candidates.index[p]];
    }
}

void SpringForces::gatherAll(std::vector<float>& dispX, std::vector<float>& dispY, int threads)
{
    // The buffers stay allocated from one iteration to the next; only their contents are renewed.
    perThread_.resize(static_cast<std::size_t>(omp_get_max_threads()));
    std::vector<std::uint64_t> within(perThread_.size(), 0), candidatePairs(perThread_.size(), 0);
    const auto order = grid_.order();
    if (c_.smallCells) {
        // Groups of up to `lanes` vertices, never across cells.
        groups_.clear();
        for (std::uint32_t cell = 0; cell < grid_.cellCount(); ++cell) {
            const auto members = grid_.members(cell);
            // The members of a cell are a stretch of the grid's order, so the pointer difference
            // is the place where that stretch begins.
            const std::size_t first = static_cast<std::size_t>(members.data() - order.data());
            // A cell of 10 vertices yields groups of 4, 4 and 2.
            for (std::size_t k = 0; k < members.size(); k += lanes)
                groups_.push_back({first + k, std::min(lanes, members.size() - k)});
        }
        parallelFor(groups_.size(), 2, threads, [&](std::size_t g, int thread) {
            const auto t = static_cast<std::size_t>(thread);
            const auto group = order.subspan(groups_[g].first, groups_[g].second);
            Candidates& candidates = perThread_[t];
            // Neighbouring groups often share a cell, and then the thread's candidate list is
            // reused.
            if (candidates.cell != grid_.cellOf(group[0]))
                fillCandidates(grid_.cellOf(group[0]), candidates);
            // One is taken off because a vertex is among its own candidates.
            candidatePairs[t] += group.size() * (candidates.index.size() - 1);
            // A vertex that shares its position with another takes that pair's offsets.
            const bool alone = std::all_of(group.begin(), group.end(),
                                           [&](std::uint32_t v) { return rank_[v] == 0 && following_[v] == 0; });
            // The lane code treats distance zero as no force, so it would lose the random offsets
            // of a coincident pair. One such vertex sends its whole group down the slower path.
            if (alone) {
                gatherLanes(group, candidates, dispX, dispY, within[t]);
                return;
            }
            for (std::uint32_t v : group) {
                Sum sum;
                gather(v, candidates, sum, within[t]);
                dispX[v] = sum.x;
                dispY[v] = sum.y;
            }
        });
    } else {
        gatherEach(dispX, dispY, threads, within, candidatePairs);
    }
    // Marks every list as stale. The next iteration may use the same cell numbers with other
    // positions, and a match would bring back old coordinates.
    for (Candidates& candidates : perThread_)
        candidates.cell = UINT32_MAX;
    for (std::size_t t = 0; t < within.size(); ++t) {
        within_ += within[t];
        candidatePairs_ += candidatePairs[t];
    }
}

// Walks the vertices in grid order rather than by index, so that successive vertices tend to share
// a cell and its candidate list.
void SpringForces::gatherEach(std::vector<float>& dispX, std::vector<float>& dispY, int threads,
                              std::vector<std::uint64_t>& within, std::vector<std::uint64_t>& candidatePairs)
{
    const auto order = grid_.order();
    parallelFor(order.size(), 16, threads, [&](std::size_t at, int thread) {
        const std::uint32_t v = order[at];
        const auto t = static_cast<std::size_t>(thread);
        Candidates& candidates = perThread_[t];
        if (candidates.cell != grid_.cellOf(v))
            fillCandidates(grid_.cellOf(v), candidates);
        Sum sum;
        gather(v, candidates, sum, within[t]);
        candidatePairs[t] += candidates.index.size() - 1;
        dispX[v] = sum.x;
        dispY[v] = sum.y;
    });
}

// Runs the candidates past all lanes together and stops wherever a spring from an earlier vertex
// has to be added to one lane. The vertices' own springs and those from later vertices follow lane
// by lane, since they come after all pair terms.
void SpringForces::gatherLanes(std::span<const std::uint32_t> group, Candidates& candidates, std::vector<float>& dispX,
                               std::vector<float>& dispY, std::uint64_t& within) const
{
    // Lanes past the group repeat its last vertex; their sums are dropped.
    alignas(32) int vx[lanes], vy[lanes];
    alignas(32) std::uint32_t vi[lanes];
    alignas(32) float sx[lanes] = {}, sy[lanes] = {};
    alignas(32) unsigned near[lanes] = {};
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        // With a group of two, the lanes hold vertices 0, 1, 1, 1 of the group.
        vi[lane] = group[std::min(lane, group.size() - 1)];
        vx[lane] = x_[vi[lane]];
        vy[lane] = y_[vi[lane]];
    }
    const auto& index = candidates.index;
    auto& pulls = candidates.pulls;
    pulls.clear();
    // The lists are sorted by source, so the scan can stop at the first source that is not below
    // the vertex. The upper bound puts the pull behind the source's own pair: with candidates 2,
    // 5, 8, 11 and source 5 the place is 2, after the pairs with 2 and 5. A source too far away to
    // be a candidate still gets its proper place.
    for (std::size_t lane = 0; lane < group.size(); ++lane)
        for (std::uint32_t e = incomingStart_[vi[lane]];
             e < incomingStart_[vi[lane] + 1] && incomingSource_[e] < vi[lane]; ++e)
            pulls.push_back({static_cast<std::size_t>(std::upper_bound(index.begin(), index.end(), incomingSource_[e]) -
                                                      index.begin()),
                             static_cast<int>(lane), e});
    // Several pulls of one lane can share a place; sorting by entry last keeps them in the serial
    // order.
    std::sort(pulls.begin(), pulls.end());
    std::size_t p = 0;
    for (const Candidates::Pull& pull : pulls) {
        // The range is empty when two pulls share a place. Pausing here for one lane does not
        // change the sums of the others, because each lane's additions keep their own order.
        addLanePairs(p, pull.at, candidates, vx, vy, sx, sy, near);
        p = pull.at;
        const Sum t = pullOf(vi[pull.lane], pull.entry);
        sx[pull.lane] -= t.x;
        sy[pull.lane] -= t.y;
    }
    addLanePairs(p, index.size(), candidates, vx, vy, sx, sy, near);
    for (std::size_t lane = 0; lane < group.size(); ++lane) {
        const std::uint32_t v = vi[lane];
        Sum sum{sx[lane], sy[lane]};
        for (std::size_t slot = springs_.start[v]; slot < springs_.start[v + 1]; ++slot) {
            const std::uint32_t o = springs_.target[slot];
            const Sum t = springTerm(std::int64_t{x_[o]} - x_[v], std::int64_t{y_[o]} - y_[v], springDraw_[slot]);
            sum.x += t.x;
            sum.y += t.y;
        }
        // Entries from earlier sources were already applied among the pairs, so they are passed
        // over here.
        for (std::uint32_t e = incomingStart_[v]; e < incomingStart_[v + 1]; ++e)
            if (incomingSource_[e] > v) {
                const Sum t = pullOf(v, e);
                sum.x -= t.x;
                sum.y -= t.y;
            }
        dispX[v] = sum.x;
        dispY[v] = sum.y;
        within += near[lane];
    }
}

// Continues the sums and counts handed in, so it can be called for successive ranges. It needs
// small cells, where the integer differences convert to float exactly.
void SpringForces::addLanePairs(std::size_t from, std::size_t to, const Candidates& candidates, const int* vx,
                                const int* vy, float* sx, float* sy, unsigned* near) const
{
    // One candidate against every lane at once, without branches. Each lane is computed with
    // the same single-precision operations as one pair of the plain loop.
    using Floats = float __attribute__((vector_size(4 * lanes)));
    using Ints = int __attribute__((vector_size(4 * lanes)));
    Ints xs, ys, count;
    Floats sumX, sumY;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        xs[lane] = vx[lane];
        ys[lane] = vy[lane];
        count[lane] = static_cast<int>(near[lane]);
        sumX[lane] = sx[lane];
        sumY[lane] = sy[lane];
    }
    const Floats zero{}, one = zero + 1.0f;
    const float cutoffSquared = c_.cutoffSquared, restSquared = c_.restSquared;
    for (std::size_t p = from; p < to; ++p) {
        const Floats fx = __builtin_convertvector(candidates.x[p] - xs, Floats);
        const Floats fy = __builtin_convertvector(candidates.y[p] - ys, Floats);
        const Floats d2 = fx * fx + fy * fy;
        // Coordinates are whole numbers, so distinct points are at least 1 apart squared; the
        // lower bound thus leaves out the vertex itself.
        const Ints acts = (d2 >= 1.0f) & (cutoffSquared > d2);
        // Lanes without a force divide by one, which avoids a division by zero where a vertex
        // meets itself. For K = 65 and a difference of (30, 40), d2 is 2500, the factor is
        // 2376.5625 / 2500 = 0.950625, and the x term is 28.51875.
        const Floats f = restSquared / (acts ? d2 : one);
        sumX -= acts ? fx * f : zero;
        sumY -= acts ? fy * f : zero;
        // A true comparison is -1 in its lane, so subtracting the mask counts one pair.
        count -= acts;
    }
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        near[lane] = static_cast<unsigned>(count[lane]);
        sx[lane] = sumX[lane];
        sy[lane] = sumY[lane];
    }
}

// The difference runs from the source to v and the draw is that of the source's own slot, so both
// ends of a spring work from the same term with opposite signs.
SpringForces::Sum SpringForces::pullOf(std::uint32_t v, std::uint32_t e) const
{
    const std::uint32_t source = incomingSource_[e];
    return springTerm(std::int64_t{x_[v]} - x_[source], std::int64_t{y_[v]} - y_[source], springDraw_[incoming_[e]]);
}

// The terms that the loop over all pairs adds to vertex v, in its order: for each i < v the pair
// (i, v) and then the springs from i to v; then the pairs (v, j > v), v's own springs, and the
// springs to v from later vertices. Pair terms are all subtracted (a term seen from the other
// end is the negated one), so a pair that exerts no force subtracts zero.
void SpringForces::gather(std::uint32_t v, const Candidates& candidates, Sum& sum, std::uint64_t& within) const
{
    const auto& index = candidates.index;
    // The vertex is in its own candidate list, so the lower bound lands exactly on it.
    const std::size_t self = static_cast<std::size_t>(std::lower_bound(index.begin(), index.end(), v) - index.begin());
    auto addPairRange = [&](std::size_t from, std::size_t to) {
        if (c_.smallCells)
            addPairs<true>(v, candidates, from, to, self, sum, within);
        else
            addPairs<false>(v, candidates, from, to, self, sum, within);
    };
    std::size_t p = 0;
    std::uint32_t e = incomingStart_[v];
    const std::uint32_t last = incomingStart_[v + 1];
    auto pullTowards = [&](std::uint32_t slot, std::uint32_t source) {
        const Sum t = springTerm(std::int64_t{x_[v]} - x_[source], std::int64_t{y_[v]} - y_[source], springDraw_[slot]);
        sum.x -= t.x;
        sum.y -= t.y;
    };
    for (; e < last; ++e) {
        const std::uint32_t slot = incoming_[e], source = incomingSource_[e];
        // The entry index stays at the first later source, where the last loop of this method
        // picks it up.
        if (source > v)
            break;
        // Sources ascend, so the search can begin at the previous place and no candidate is added
        // twice.
        const std::size_t q = static_cast<std::size_t>(
            std::upper_bound(index.begin() + static_cast<std::ptrdiff_t>(p), index.end(), source) - index.begin());
        addPairRange(p, q);
        p = q;
        pullTowards(slot, source);
    }
    addPairRange(p, index.size());
    for (std::size_t slot = springs_.start[v]; slot < springs_.start[v + 1]; ++slot) {
        const std::uint32_t o = springs_.target[slot];
        const Sum t = springTerm(std::int64_t{x_[o]} - x_[v], std::int64_t{y_[o]} - y_[v], springDraw_[slot]);
        sum.x += t.x;
        sum.y += t.y;
    }
    for (; e < last; ++e)
        pullTowards(incoming_[e], incomingSource_[e]);
}

// Adds the pair terms of one candidate range to the running sum, a block at a time: forces first,
// then additions in order. The template flag picks the arithmetic at compile time and keeps that
// choice out of the inner loop.
template <bool small>
void SpringForces::addPairs(std::uint32_t v, const Candidates& candidates, std::size_t from, std::size_t to,
                            std::size_t self, Sum& sum, std::uint64_t& within) const
{
    const int xv = x_[v], yv = y_[v];
    const float cutoffSquared = c_.cutoffSquared, restSquared = c_.restSquared;
    Block block;
    for (std::size_t start = from; start < to; start += blockSize) {
        const std::size_t length = std::min(blockSize, to - start);
        const int* cx = candidates.x.data() + start;
        const int* cy = candidates.y.data() + start;
        unsigned coincident = 0, near = 0;
        // The pair test and force without branches, so that it runs on vectors.
        for (std::size_t t = 0; t < length; ++t) {
            float fx, fy, d2;
            if constexpr (small) {
                fx = static_cast<float>(cx[t] - xv);
                fy = static_cast<float>(cy[t] - yv);
                // With differences below 4096 each square is below 2^24 and exact, so only the sum
                // is rounded, and the result equals that of squaredDistance.
                d2 = fx * fx + fy * fy;
            } else {
                // Wide cells can hold ints whose difference overflows 32 bits, hence the 64-bit
                // subtraction.
                const std::int64_t dx = std::int64_t{cx[t]} - xv, dy = std::int64_t{cy[t]} - yv;
                fx = static_cast<float>(dx);
                fy = static_cast<float>(dy);
                d2 = squaredDistance(dx, dy);
            }
            const bool same = d2 < 1.0f;
            const bool acts = !same & (cutoffSquared > d2);
            const float f = restSquared / (acts ? d2 : 1.0f);
            block.x[t] = acts ? fx * f : 0.0f;
            block.y[t] = acts ? fy * f : 0.0f;
            block.coincident[t] = same;
            coincident += same;
            near += acts;
        }
        within += near;
        // The sums, term by term in order.
        const bool selfHere = self >= start && self < start + length;
        // A vertex coincides with itself, so a block that contains it expects a count of 1 and any
        // other block 0. A higher count means that real partners are present and the slower loop
        // must look for them.
        if (coincident == static_cast<unsigned>(selfHere)) {
            for (std::size_t t = 0; t < length; ++t) {
                sum.x -= block.x[t];
                sum.y -= block.y[t];
            }
            continue;
        }
        for (std::size_t t = 0; t < length; ++t) {
            const std::uint32_t j = candidates.index[start + t];
            if (block.coincident[t] && j != v) {
                addCoincidentPair(v, j, sum);
            } else {
                sum.x -= block.x[t];
                sum.y -= block.y[t];
            }
        }
    }
}

// Finds the draws of a pair from the ranks alone. With vertices 3, 7 and 9 at one point and vertex
// 3 starting at draw 0, the pair (3, 9) has ranks 0 and 2 and reads draws 2 and 3, past the two
// that belong to (3, 7).
void SpringForces::addCoincidentPair(std::uint32_t v, std::uint32_t j, Sum& sum) const
{
    const std::uint32_t low = std::min(v, j), high = std::max(v, j);
    const std::uint64_t at = firstDraw_[low] + 2 * std::uint64_t{rank_[high] - rank_[low] - 1};
    const int dx = SpringEmbedder::offsetFromDraw(k_, draws_[at]);
    const int dy = SpringEmbedder::offsetFromDraw(k_, draws_[at + 1]);
    float d2 = squaredDistance(dx, dy);
    // Both offsets can be zero; dividing by zero would then turn the sum into NaN, while 1 gives a
    // zero term.
    if (d2 == 0.0f)
        d2 = 1.0f;
    if (!(c_.cutoffSquared > d2))
        return;
    const float f = c_.restSquared / d2;
    // The offset points from the lower to the higher index, so the two ends read the same draws
    // and take opposite signs.
    if (v == low) {
        sum.x -= static_cast<float>(dx) * f;
        sum.y -= static_cast<float>(dy) * f;
    } else {
        sum.x += static_cast<float>(dx) * f;
        sum.y += static_cast<float>(dy) * f;
    }
}

// With a draw given, both differences passed in are replaced by offsets; otherwise the ends lie
// apart and d2 is at least 1.
SpringForces::Sum SpringForces::springTerm(std::int64_t dx, std::int64_t dy, std::uint64_t draw) const
{
    float d2;
    if (draw == noDraw) {
        d2 = squaredDistance(dx, dy);
    } else {
        dx = SpringEmbedder::offsetFromDraw(k_, draws_[draw]);
        dy = SpringEmbedder::offsetFromDraw(k_, draws_[draw + 1]);
        d2 = squaredDistance(dx, dy);
        if (d2 == 0.0f)
            d2 = 1.0f;
    }
    const float f = springFactor(d2);
    return {static_cast<float>(dx) * f, static_cast<float>(dy) * f};
}

// Needs d2 above zero, which the callers ensure. The factor is negative inside the rest length, so
// a short spring pushes: for K = 65, d2 = 100 gives about -4.67 and d2 = 2500 about 0.05. Beyond
// the cut-off it stays at (38025 - 2376.5625) / 48.75 / 195 = 3.75.
float SpringForces::springFactor(float d2) const
{
    float reach, pull;
    if (d2 > c_.cutoffSquared) {
        reach = static_cast<float>(c_.cutoff);
        pull = c_.cutoffSquared;
    } else {
        reach = std::sqrt(d2);
        pull = d2;
    }
    return ((pull - c_.restSquared) / c_.rest) / reach;
}

// Takes draws when it meets a coincident pair and so holds none. It writes to both ends of a pair,
// which is why it cannot share out the vertices as the gathering does.
void SpringForces::scatterAll(std::vector<float>& dispX, std::vector<float>& dispY, Random& random)
{
    const std::size_t n = x_.size();
    // Sums are built up in place here, so old values must be cleared; the gathering methods
    // overwrite them instead.
    std::fill(dispX.begin(), dispX.end(), 0.0f);
    std::fill(dispY.begin(), dispY.end(), 0.0f);
    // The difference to another vertex, replaced by random offsets when the two coincide.
    auto separate = [&](std::int64_t& dx, std::int64_t& dy) {
        float d2 = squaredDistance(dx, dy);
        if (d2 < 1.0f) {
            // The x offset is drawn before the y offset, matching the two consecutive draws that
            // the gathering path reads. The references pass the offsets back to the caller's force
            // term.
            dx = SpringEmbedder::randomOffset(k_, random);
            dy = SpringEmbedder::randomOffset(k_, random);
            d2 = squaredDistance(dx, dy);
            if (d2 == 0.0f)
                d2 = 1.0f;
        }
        return d2;
    };
    Candidates candidates;
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::int64_t xi = x_[i], yi = y_[i];
        if (candidates.cell != grid_.cellOf(i))
            fillCandidates(grid_.cellOf(i), candidates);
        const auto& index = candidates.index;
        // Starting behind i visits each pair once, from its lower end.
        auto p = std::upper_bound(index.begin(), index.end(), i);
        candidatePairs_ += static_cast<std::uint64_t>(index.end() - p);
        for (; p != index.end(); ++p) {
            const std::uint32_t j = *p;
            std::int64_t dx = x_[j] - xi, dy = y_[j] - yi;
            const float d2 = separate(dx, dy);
            if (c_.cutoffSquared > d2) {
                const float f = c_.restSquared / d2;
                dispX[i] -= static_cast<float>(dx) * f;
                dispY[i] -= static_cast<float>(dy) * f;
                dispX[j] += static_cast<float>(dx) * f;
                dispY[j] += static_cast<float>(dy) * f;
                // Tests the real positions, because dx and dy may hold random offsets by now;
                // coincident pairs are not counted.
                within_ += x_[j] != xi || y_[j] != yi;
            }
        }
        // The springs of i come after all its pairs, the order that placeDraws reproduces.
        for (std::size_t e = springs_.start[i]; e < springs_.start[i + 1]; ++e) {
            const std::uint32_t o = springs_.target[e];
            std::int64_t dx = x_[o] - xi, dy = y_[o] - yi;
            const float f = springFactor(separate(dx, dy));
            const Sum t{static_cast<float>(dx) * f, static_cast<float>(dy) * f};
            dispX[i] += t.x;
            dispY[i] += t.y;
            dispX[o] -= t.x;
            dispY[o] -= t.y;
        }
    }
}

}  // namespace bx
