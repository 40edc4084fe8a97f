#include "bx/layouts/SpringForces.h"

#include "bx/model/support/ThreadTeam.h"
#include "bx/model/support/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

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

// The number of entries of ascending `list` that are at most `value`, without branches.
std::size_t countAtMost(std::span<const std::uint32_t> list, std::uint32_t value)
{
    if (list.empty())
        return 0;
    const std::uint32_t* base = list.data();
    for (std::size_t length = list.size(); length > 1;) {
        const std::size_t half = length / 2;
        base = base[half] <= value ? base + half : base;
        length -= half;
    }
    return static_cast<std::size_t>(base - list.data()) + (*base <= value ? 1 : 0);
}

std::int64_t floorDivide(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The bits of x and y interleaved (their low 32 bits, offset to be unsigned).
std::uint64_t mortonOf(std::int64_t x, std::int64_t y)
{
    auto spread = [](std::uint64_t v) {
        v &= 0xFFFFFFFFu;
        v = (v | (v << 16)) & 0x0000FFFF0000FFFFu;
        v = (v | (v << 8)) & 0x00FF00FF00FF00FFu;
        v = (v | (v << 4)) & 0x0F0F0F0F0F0F0F0Fu;
        v = (v | (v << 2)) & 0x3333333333333333u;
        v = (v | (v << 1)) & 0x5555555555555555u;
        return v;
    };
    constexpr std::uint64_t offset = std::uint64_t{1} << 31;
    return spread(static_cast<std::uint64_t>(x) + offset) | (spread(static_cast<std::uint64_t>(y) + offset) << 1);
}

// Vertices of one cell whose sums run side by side, one per vector lane.
constexpr std::size_t lanes = 8;
using Floats = float __attribute__((vector_size(4 * lanes)));
using Ints = int __attribute__((vector_size(4 * lanes)));
using Words = std::uint32_t __attribute__((vector_size(4 * lanes)));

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

// The map state -> a * state + c of 2 l steps for lane l: lane l's draws for a run of later
// vertices lie 2 l after lane 0's.
struct LaneJumps {
    std::array<std::uint32_t, lanes> a{}, c{};
    constexpr LaneJumps()
    {
        std::uint32_t ma = 1, mc = 0;
        for (std::size_t l = 0; l < lanes; ++l) {
            a[l] = ma;
            c[l] = mc;
            for (int twice = 0; twice < 2; ++twice) {
                mc = mc * Random::multiplier + Random::increment;
                ma = ma * Random::multiplier;
            }
        }
    }
};
constexpr LaneJumps laneJumps;

// Stores `value` only when it differs, so that a line other threads read stays shared when
// nothing on it changes.
template <class T, class V> void store(T& slot, V value)
{
    if (slot != static_cast<T>(value))
        slot = static_cast<T>(value);
}

// Passes that take the same short time per vertex share out ranges of this many.
constexpr std::size_t vertexRange = 16384;

// Below this many pair terms an iteration stays on one thread.
constexpr std::uint64_t termsPerThread = 100000;
// Below this many vertices with draws per thread their states are placed on fewer threads.
constexpr std::size_t drawingPerThread = 512;
// Ranges of equal work per thread: a thread held up holds up one of them.
constexpr std::size_t rangesPerThread = 16;

}  // namespace

// The vertices of touching cells around one cell, ascending, with their positions side by side.
struct SpringForces::Candidates {
    std::span<const std::uint32_t> index;
    std::span<const int> x, y;
};

// A vertex by place: near ones share a key, and those at one position follow each other.
struct SpringForces::Placed {
    std::uint64_t key;
    int x, y;
    std::uint32_t v;
    bool operator<(const Placed& o) const
    {
        return key != o.key ? key < o.key : x != o.x ? x < o.x : y != o.y ? y < o.y : v < o.v;
    }
    bool samePlace(const Placed& o) const { return x == o.x && y == o.y; }
};

// Working room of one thread.
struct SpringForces::Scratch {
    std::vector<std::uint32_t> merged, mergeScratch;
    std::vector<std::uint64_t> bits;
    std::vector<Placed> placed;
    // The candidates close enough to act on the current lane group.
    std::vector<std::uint32_t> index;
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

// The sums of one lane group. Lanes past the group repeat its last vertex; their sums are dropped.
struct SpringForces::Lanes {
    std::size_t size = 0;
    alignas(32) std::uint32_t vertex[lanes];
    alignas(32) int x[lanes], y[lanes];
    alignas(32) float sumX[lanes] = {}, sumY[lanes] = {};
    alignas(32) int near[lanes] = {};
    // Stacked groups: the rank of lane 0 and each lane's state before its next own draw.
    std::uint32_t rank = 0;
    alignas(32) std::uint32_t row[lanes] = {};
};

namespace {

// The constants the lane kernels need, by value.
struct LaneConstants {
    float cutoffSquared, restSquared, k;
};

// Adds candidates [from, to) to every lane at once, without branches; no candidate shares its
// position with a lane other than itself. Each lane is computed with the same single-precision
// operations as one pair of the plain loop.
[[gnu::always_inline]] inline void alonePairs(std::size_t from, std::size_t to, const int* cx, const int* cy,
                                              const int* vx, const int* vy, float* sx, float* sy, int* near,
                                              LaneConstants k)
{
    Ints xs, ys, count;
    Floats sumX, sumY;
    __builtin_memcpy(&xs, vx, sizeof xs);
    __builtin_memcpy(&ys, vy, sizeof ys);
    __builtin_memcpy(&count, near, sizeof count);
    __builtin_memcpy(&sumX, sx, sizeof sumX);
    __builtin_memcpy(&sumY, sy, sizeof sumY);
    const Floats zero{}, one = zero + 1.0f;
    for (std::size_t p = from; p < to; ++p) {
        const Floats fx = __builtin_convertvector(cx[p] - xs, Floats);
        const Floats fy = __builtin_convertvector(cy[p] - ys, Floats);
        const Floats d2 = fx * fx + fy * fy;
        const Ints acts = (d2 >= 1.0f) & (k.cutoffSquared > d2);
        const Floats f = k.restSquared / (acts ? d2 : one);
        sumX -= acts ? fx * f : zero;
        sumY -= acts ? fy * f : zero;
        count -= acts;
    }
    __builtin_memcpy(near, &count, sizeof count);
    __builtin_memcpy(sx, &sumX, sizeof sumX);
    __builtin_memcpy(sy, &sumY, sizeof sumY);
}

// The offsets of the coincident pairs whose first draws follow `state` on each lane, and their
// push per unit; `state` moves past the two draws.
[[gnu::always_inline]] inline void laneOffsets(Words& state, LaneConstants k, Floats& dx, Floats& dy, Floats& f)
{
    const Words first = state * Random::multiplier + Random::increment;
    state = first * Random::multiplier + Random::increment;
    const Floats rx = __builtin_convertvector((first >> 16) & 0x7FFFu, Floats);
    const Floats ry = __builtin_convertvector((state >> 16) & 0x7FFFu, Floats);
    const Floats half = Floats{} + k.k * 0.5f;
    const Ints ox = __builtin_convertvector(rx * k.k / 32767.0f - half + 0.1f, Ints);
    const Ints oy = __builtin_convertvector(ry * k.k / 32767.0f - half + 0.1f, Ints);
    const Floats zero{}, one = zero + 1.0f;
    Floats d2 = __builtin_convertvector(ox * ox + oy * oy, Floats);
    d2 = d2 == 0.0f ? one : d2;
    dx = __builtin_convertvector(ox, Floats);
    dy = __builtin_convertvector(oy, Floats);
    f = k.cutoffSquared > d2 ? k.restSquared / d2 : zero;
}

// The whole-group steps of a stacked group: `column` is the state before the draws that an
// earlier vertex at the lanes' position holds for lane 0 (those of lane l follow 2 l later),
// added; or each lane's own next draws, subtracted.
[[gnu::always_inline]] inline void stackedColumn(std::uint32_t column, float* sx, float* sy, LaneConstants k)
{
    Words state;
    for (std::size_t l = 0; l < lanes; ++l)
        state[l] = laneJumps.a[l] * column + laneJumps.c[l];
    Floats dx, dy, f, sumX, sumY;
    laneOffsets(state, k, dx, dy, f);
    __builtin_memcpy(&sumX, sx, sizeof sumX);
    __builtin_memcpy(&sumY, sy, sizeof sumY);
    sumX += dx * f;
    sumY += dy * f;
    __builtin_memcpy(sx, &sumX, sizeof sumX);
    __builtin_memcpy(sy, &sumY, sizeof sumY);
}

[[gnu::always_inline]] inline void stackedRow(std::uint32_t* row, float* sx, float* sy, LaneConstants k)
{
    Words state;
    __builtin_memcpy(&state, row, sizeof state);
    Floats dx, dy, f, sumX, sumY;
    laneOffsets(state, k, dx, dy, f);
    __builtin_memcpy(row, &state, sizeof state);
    __builtin_memcpy(&sumX, sx, sizeof sumX);
    __builtin_memcpy(&sumY, sy, sizeof sumY);
    sumX -= dx * f;
    sumY -= dy * f;
    __builtin_memcpy(sx, &sumX, sizeof sumX);
    __builtin_memcpy(sy, &sumY, sizeof sumY);
}

// The kernels compiled twice: for AVX2 where the processor has it, else for the base set.
// Neither enables fused multiply-adds.
#if defined(__x86_64__) && !defined(__AVX2__)
#define BX_LANES_AVX2 1
__attribute__((target("avx2"))) void alonePairsAvx2(std::size_t from, std::size_t to, const int* cx, const int* cy,
                                                    const int* vx, const int* vy, float* sx, float* sy, int* near,
                                                    LaneConstants k)
{
    alonePairs(from, to, cx, cy, vx, vy, sx, sy, near, k);
}
__attribute__((target("avx2"))) void stackedColumnAvx2(std::uint32_t column, float* sx, float* sy, LaneConstants k)
{
    stackedColumn(column, sx, sy, k);
}
__attribute__((target("avx2"))) void stackedRowAvx2(std::uint32_t* row, float* sx, float* sy, LaneConstants k)
{
    stackedRow(row, sx, sy, k);
}
#endif

void alonePairsPlain(std::size_t from, std::size_t to, const int* cx, const int* cy, const int* vx, const int* vy,
                     float* sx, float* sy, int* near, LaneConstants k)
{
    alonePairs(from, to, cx, cy, vx, vy, sx, sy, near, k);
}
void stackedColumnPlain(std::uint32_t column, float* sx, float* sy, LaneConstants k)
{
    stackedColumn(column, sx, sy, k);
}
void stackedRowPlain(std::uint32_t* row, float* sx, float* sy, LaneConstants k)
{
    stackedRow(row, sx, sy, k);
}

// Candidates whose squared distance to the box [x0, x1] x [y0, y1] is below reachSquared, copied in
// order to out (room for count + lanes); returns how many. Candidates lie within two cells of
// the box, so the distances stay small.
struct NearBox {
    int x0, x1, y0, y1;
    int reachSquared;
};

std::size_t keepPlain(const std::uint32_t* index, const int* x, const int* y, std::size_t count, NearBox box,
                      std::uint32_t* outIndex, int* outX, int* outY)
{
    std::size_t kept = 0;
    for (std::size_t p = 0; p < count; ++p) {
        outIndex[kept] = index[p];
        outX[kept] = x[p];
        outY[kept] = y[p];
        const std::int64_t dx = std::max<std::int64_t>({0, std::int64_t{box.x0} - x[p], std::int64_t{x[p]} - box.x1});
        const std::int64_t dy = std::max<std::int64_t>({0, std::int64_t{box.y0} - y[p], std::int64_t{y[p]} - box.y1});
        kept += static_cast<std::size_t>(dx * dx + dy * dy < box.reachSquared);
    }
    return kept;
}

#ifdef BX_LANES_AVX2
// For each mask of kept lanes, the lanes to move to the front.
struct PackTable {
    alignas(32) std::int32_t lane[256][8] = {};
    constexpr PackTable()
    {
        for (int mask = 0; mask < 256; ++mask) {
            int k = 0;
            for (int l = 0; l < 8; ++l)
                if (mask & (1 << l))
                    lane[mask][k++] = l;
        }
    }
};
constexpr PackTable packTable;

__attribute__((target("avx2"))) std::size_t keepAvx2(const std::uint32_t* index, const int* x, const int* y,
                                                     std::size_t count, NearBox box, std::uint32_t* outIndex, int* outX,
                                                     int* outY)
{
    const __m256i x0 = _mm256_set1_epi32(box.x0), x1 = _mm256_set1_epi32(box.x1);
    const __m256i y0 = _mm256_set1_epi32(box.y0), y1 = _mm256_set1_epi32(box.y1);
    const __m256i reach = _mm256_set1_epi32(box.reachSquared), zero = _mm256_setzero_si256();
    std::size_t kept = 0, p = 0;
    for (; p + 8 <= count; p += 8) {
        const __m256i vx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(x + p));
        const __m256i vy = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(y + p));
        const __m256i vi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + p));
        const __m256i dx = _mm256_max_epi32(_mm256_max_epi32(_mm256_sub_epi32(x0, vx), _mm256_sub_epi32(vx, x1)), zero);
        const __m256i dy = _mm256_max_epi32(_mm256_max_epi32(_mm256_sub_epi32(y0, vy), _mm256_sub_epi32(vy, y1)), zero);
        const __m256i keep =
            _mm256_cmpgt_epi32(reach, _mm256_add_epi32(_mm256_mullo_epi32(dx, dx), _mm256_mullo_epi32(dy, dy)));
        const int mask = _mm256_movemask_ps(_mm256_castsi256_ps(keep));
        const __m256i order = _mm256_load_si256(reinterpret_cast<const __m256i*>(packTable.lane[mask]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outX + kept), _mm256_permutevar8x32_epi32(vx, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outY + kept), _mm256_permutevar8x32_epi32(vy, order));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(outIndex + kept), _mm256_permutevar8x32_epi32(vi, order));
        kept += static_cast<std::size_t>(__builtin_popcount(static_cast<unsigned>(mask)));
    }
    return kept + keepPlain(index + p, x + p, y + p, count - p, box, outIndex + kept, outX + kept, outY + kept);
}
#endif

struct LaneKernels {
    decltype(&keepPlain) keep = keepPlain;
    decltype(&alonePairsPlain) alone = alonePairsPlain;
    decltype(&stackedColumnPlain) column = stackedColumnPlain;
    decltype(&stackedRowPlain) row = stackedRowPlain;
};

const LaneKernels& laneKernels()
{
    static const LaneKernels kernels = [] {
        LaneKernels chosen;
#ifdef BX_LANES_AVX2
        if (__builtin_cpu_supports("avx2")) {
            chosen.keep = keepAvx2;
            chosen.alone = alonePairsAvx2;
            chosen.column = stackedColumnAvx2;
            chosen.row = stackedRowAvx2;
        }
#endif
        return chosen;
    }();
    return kernels;
}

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

SpringForces::SpringForces(const SpringConstants& c, int separation, const std::vector<int>& x,
                           const std::vector<int>& y, const SpringEmbedder::Springs& springs, const Incoming& incoming,
                           ThreadTeam& team)
    : c_(c),
      k_(separation),
      x_(x),
      y_(y),
      springs_(springs),
      incomingStart_(incoming.start),
      incoming_(incoming.slot),
      incomingSource_(incoming.source),
      team_(team)
{
    caches_.resize(static_cast<std::size_t>(team.size()));
    for (int t = 0; t < team.size(); ++t)
        perThread_.push_back(std::make_unique<Scratch>());
}

SpringForces::~SpringForces() = default;

void SpringForces::compute(std::vector<float>& dispX, std::vector<float>& dispY, Random& random,
                           SpringEmbedder::Statistics* statistics)
{
    grid_.build(x_, y_, c_.cutoff);
    within_ = candidatePairs_ = scannedTerms_ = 0;
    threads_ = threadsForTerms();
    if (++epoch_ == 0) {
        for (DrawCache& cache : caches_)
            std::fill(cache.stamp.begin(), cache.stamp.end(), 0u);
        epoch_ = 1;
    }
    prepareCells();
    const std::uint64_t draws = placeDraws(random.state());
    gatherAll(dispX, dispY);
    random.discard(draws);
    within_ /= 2;
    candidatePairs_ /= 2;
    if (statistics) {
        statistics->pairsWithinCutoff += within_;
        statistics->candidatePairs += candidatePairs_;
        statistics->scannedTerms += scannedTerms_;
    }
}

int SpringForces::threadsForTerms() const
{
    std::uint64_t terms = 0;
    for (std::uint32_t cell = 0; cell < grid_.cellCount(); ++cell)
        terms += grid_.members(cell).size() * grid_.aroundCount(cell);
    const auto wanted = static_cast<int>(std::min<std::uint64_t>(terms / termsPerThread + 1, 1024));
    return std::max(1, std::min(wanted, team_.size()));
}

SpringForces::DrawCache& SpringForces::cacheOf(int thread)
{
    DrawCache& cache = caches_[static_cast<std::size_t>(thread)];
    if (cache.stamp.size() != x_.size()) {
        cache.stamp.assign(x_.size(), 0u);
        cache.state.resize(x_.size());
        cache.at.resize(x_.size());
    }
    return cache;
}

void SpringForces::prepareCells()
{
    const std::size_t n = x_.size();
    rank_.resize(n);
    following_.resize(n);
    laneOrder_.resize(n);
    placeOf_.resize(n);
    firstDraw_.resize(n);
    drawCount_.resize(n);
    firstState_.resize(n);
    coincidentSpring_.resize(springs_.target.size());
    springForce_.resize(springs_.target.size());
    const std::size_t cells = grid_.cellCount();
    // Each cell's groups first go to the places of its members, then are packed; each cell's
    // candidates are listed once for all threads.
    groups_.resize(n);
    cellGroups_.assign(cells + 1, 0);
    listStart_.assign(cells + 1, 0);
    for (std::size_t cell = 0; cell < cells; ++cell)
        listStart_[cell + 1] = listStart_[cell] + grid_.aroundCount(static_cast<std::uint32_t>(cell));
    listIndex_.resize(listStart_.back());
    listX_.resize(listStart_.back());
    listY_.resize(listStart_.back());
    const auto bounds =
        ThreadTeam::evenRanges(cells, rangesPerThread * static_cast<std::size_t>(threads_), [&](std::size_t cell) {
            return grid_.members(static_cast<std::uint32_t>(cell)).size() + listStart_[cell + 1] - listStart_[cell] + 1;
        });
    team_.forRanges(bounds, threads_, [&](std::size_t begin, std::size_t end, int thread) {
        Scratch& scratch = *perThread_[static_cast<std::size_t>(thread)];
        for (std::size_t cell = begin; cell < end; ++cell) {
            groupCell(static_cast<std::uint32_t>(cell), scratch.placed);
            countDraws(static_cast<std::uint32_t>(cell));
            fillCandidates(static_cast<std::uint32_t>(cell), scratch);
        }
    });
    std::size_t packed = 0;
    for (std::size_t cell = 0; cell < cells; ++cell) {
        const std::size_t first =
            static_cast<std::size_t>(grid_.members(static_cast<std::uint32_t>(cell)).data() - grid_.order().data());
        const std::uint32_t count = cellGroups_[cell + 1];
        std::copy_n(groups_.begin() + static_cast<std::ptrdiff_t>(first), count,
                    groups_.begin() + static_cast<std::ptrdiff_t>(packed));
        packed += count;
        cellGroups_[cell + 1] = static_cast<std::uint32_t>(packed);
    }
    groups_.resize(packed);
}

void SpringForces::groupCell(std::uint32_t cell, std::vector<Placed>& sorted)
{
    const auto members = grid_.members(cell);
    const std::size_t first = static_cast<std::size_t>(members.data() - grid_.order().data());
    // Lanes close together share more of the candidates that act on them.
    const std::int64_t quarter = std::max<std::int64_t>(1, c_.cutoff / 4);
    sorted.clear();
    for (std::uint32_t v : members)
        sorted.push_back({mortonOf(floorDivide(x_[v], quarter), floorDivide(y_[v], quarter)), x_[v], y_[v], v});
    std::sort(sorted.begin(), sorted.end());
    // The vertices alone at their positions first, then each stack in rank order.
    Group* groups = groups_.data() + first;
    std::uint32_t count = 0;
    std::size_t alone = first;
    for (std::size_t a = 0; a < sorted.size();) {
        std::size_t b = a + 1;
        while (b < sorted.size() && sorted[b].samePlace(sorted[a]))
            ++b;
        for (std::size_t t = a; t < b; ++t) {
            store(rank_[sorted[t].v], t - a);
            store(following_[sorted[t].v], b - t - 1);
        }
        if (b - a == 1)
            laneOrder_[alone++] = sorted[a].v;
        a = b;
    }
    for (std::size_t k = first; k < alone; k += lanes)
        groups[count++] = {static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(std::min(lanes, alone - k)),
                           false};
    std::size_t at = alone;
    for (std::size_t a = 0; a < sorted.size();) {
        std::size_t b = a + 1;
        while (b < sorted.size() && sorted[b].samePlace(sorted[a]))
            ++b;
        if (b - a > 1) {
            for (std::size_t t = a; t < b; ++t)
                laneOrder_[at + (t - a)] = sorted[t].v;
            for (std::size_t k = at; k < at + (b - a); k += lanes)
                groups[count++] = {static_cast<std::uint32_t>(k),
                                   static_cast<std::uint32_t>(std::min(lanes, at + (b - a) - k)), true};
            at += b - a;
        }
        a = b;
    }
    cellGroups_[cell + 1] = count;
    for (std::size_t k = first; k < first + members.size(); ++k)
        store(placeOf_[laneOrder_[k]], k);
}

void SpringForces::countDraws(std::uint32_t cell)
{
    // Two for each later vertex at its position, two for each spring whose ends coincide.
    for (std::uint32_t i : grid_.members(cell)) {
        std::uint64_t count = 2 * std::uint64_t{following_[i]};
        for (std::size_t e = springs_.start[i]; e < springs_.start[i + 1]; ++e) {
            const std::uint32_t o = springs_.target[e];
            const bool same = x_[o] == x_[i] && y_[o] == y_[i];
            store(coincidentSpring_[e], same);
            count += same ? 2 : 0;
            if (!same)
                springForce_[e] = springTerm(std::int64_t{x_[o]} - x_[i], std::int64_t{y_[o]} - y_[i], e);
        }
        store(drawCount_[i], count);
    }
}

std::uint64_t SpringForces::placeDraws(std::uint32_t start)
{
    const std::size_t n = x_.size();
    std::vector<std::uint32_t> drawing;  // vertices with draws
    std::uint64_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t count = drawCount_[i];
        firstDraw_[i] = next;
        next += count;
        if (count != 0)
            drawing.push_back(static_cast<std::uint32_t>(i));
    }
    if (drawing.empty())
        return next;
    springDx_.resize(springs_.target.size());
    springDy_.resize(springs_.target.size());
    // A few vertices with draws are quicker placed on one thread than handed out.
    const int threads = static_cast<int>(
        std::min<std::size_t>(drawing.size() / drawingPerThread + 1, static_cast<std::size_t>(threads_)));
    const auto bounds = ThreadTeam::evenRanges(drawing.size(), rangesPerThread * static_cast<std::size_t>(threads),
                                               [](std::size_t) { return 1; });
    team_.forRanges(bounds, threads, [&](std::size_t begin, std::size_t end, int) {
        for (std::size_t d = begin; d < end; ++d) {
            const std::uint32_t i = drawing[d];
            firstState_[i] = Random::advance(start, firstDraw_[i]);
            std::uint32_t state = Random::advance(firstState_[i], 2 * std::uint64_t{following_[i]});
            for (std::size_t e = springs_.start[i]; e < springs_.start[i + 1]; ++e)
                if (coincidentSpring_[e]) {
                    state = Random::step(state);
                    springDx_[e] = SpringEmbedder::offsetFromDraw(k_, Random::valueOf(state));
                    state = Random::step(state);
                    springDy_[e] = SpringEmbedder::offsetFromDraw(k_, Random::valueOf(state));
                    springForce_[e] = springTerm(0, 0, e);
                }
        }
    });
    return next;
}

std::uint32_t SpringForces::heldFor(std::uint32_t j, std::uint32_t rankOfV, DrawCache& cache) const
{
    const std::uint64_t at = firstDraw_[j] + 2 * std::uint64_t{rankOfV - rank_[j] - 1};
    std::uint32_t state;
    if (cache.stamp[j] == epoch_ && cache.at[j] <= at)
        state = Random::advance(cache.state[j], at - cache.at[j]);
    else
        state = Random::advance(firstState_[j], at - firstDraw_[j]);
    cache.stamp[j] = epoch_;
    cache.at[j] = at;
    cache.state[j] = state;
    return state;
}

void SpringForces::fillCandidates(std::uint32_t cell, Scratch& scratch)
{
    grid_.around(cell, scratch.merged, scratch.mergeScratch, scratch.bits);
    const std::size_t first = listStart_[cell];
    for (std::size_t p = 0; p < scratch.merged.size(); ++p) {
        const std::uint32_t v = scratch.merged[p];
        listIndex_[first + p] = v;
        listX_[first + p] = x_[v];
        listY_[first + p] = y_[v];
    }
}

SpringForces::Candidates SpringForces::candidatesOf(std::uint32_t cell) const
{
    const std::size_t first = listStart_[cell], count = listStart_[cell + 1] - first;
    return {{listIndex_.data() + first, count}, {listX_.data() + first, count}, {listY_.data() + first, count}};
}

void SpringForces::gatherAll(std::vector<float>& dispX, std::vector<float>& dispY)
{
    const auto threads = static_cast<std::size_t>(team_.size());
    std::vector<Counts> counts(threads);
    if (c_.smallCells) {
        std::vector<std::uint32_t> cellOfGroup(groups_.size());
        for (std::uint32_t cell = 0; cell < grid_.cellCount(); ++cell)
            std::fill(cellOfGroup.begin() + cellGroups_[cell], cellOfGroup.begin() + cellGroups_[cell + 1], cell);
        const auto bounds =
            ThreadTeam::evenRanges(groups_.size(), rangesPerThread * static_cast<std::size_t>(threads_),
                                   [&](std::size_t g) { return grid_.aroundCount(cellOfGroup[g]) + 16; });
        // Sums go to the places of the lane order, which each range writes side by side.
        placedX_.resize(x_.size());
        placedY_.resize(x_.size());
        team_.forRanges(bounds, threads_, [&](std::size_t begin, std::size_t end, int thread) {
            DrawCache& cache = cacheOf(thread);
            Counts local;
            for (std::size_t g = begin; g < end; ++g) {
                const Candidates candidates = candidatesOf(cellOfGroup[g]);
                local.candidatePairs += groups_[g].size * (candidates.index.size() - 1);
                local.scanned += gatherLanes(groups_[g], candidates, *perThread_[static_cast<std::size_t>(thread)],
                                             cache, local.within);
            }
            counts[static_cast<std::size_t>(thread)].add(local);
        });
        const auto vertices = ThreadTeam::fixedRanges(x_.size(), vertexRange);
        team_.forRanges(vertices, threads_, [&](std::size_t begin, std::size_t end, int) {
            for (std::size_t v = begin; v < end; ++v) {
                dispX[v] = placedX_[placeOf_[v]];
                dispY[v] = placedY_[placeOf_[v]];
            }
        });
    } else {
        gatherEach(dispX, dispY, counts);
    }
    for (const Counts& c : counts) {
        within_ += c.within;
        candidatePairs_ += c.candidatePairs;
        scannedTerms_ += c.scanned;
    }
}

void SpringForces::gatherEach(std::vector<float>& dispX, std::vector<float>& dispY, std::vector<Counts>& counts)
{
    const auto order = grid_.order();
    const auto bounds =
        ThreadTeam::evenRanges(order.size(), rangesPerThread * static_cast<std::size_t>(threads_),
                               [&](std::size_t at) { return grid_.aroundCount(grid_.cellOf(order[at])) + 16; });
    team_.forRanges(bounds, threads_, [&](std::size_t begin, std::size_t end, int thread) {
        DrawCache& cache = cacheOf(thread);
        Counts local;
        for (std::size_t at = begin; at < end; ++at) {
            const std::uint32_t v = order[at];
            const Candidates candidates = candidatesOf(grid_.cellOf(v));
            Sum sum;
            gather(v, candidates, cache, sum, local.within);
            local.candidatePairs += candidates.index.size() - 1;
            local.scanned += candidates.index.size();
            dispX[v] = sum.x;
            dispY[v] = sum.y;
        }
        counts[static_cast<std::size_t>(thread)].add(local);
    });
}

SpringForces::Candidates SpringForces::keepNear(const Candidates& candidates, std::int64_t x0, std::int64_t x1,
                                                std::int64_t y0, std::int64_t y1, Scratch& scratch) const
{
    // A candidate R or more away from the lanes' box is that far from every lane and exerts no
    // force on any.
    const NearBox box{static_cast<int>(x0), static_cast<int>(x1), static_cast<int>(y0), static_cast<int>(y1),
                      static_cast<int>(c_.cutoff * c_.cutoff)};
    const std::size_t count = candidates.index.size();
    // The buffers only grow, so that they are not cleared for each group.
    if (scratch.index.size() < count + lanes) {
        scratch.index.resize(count + lanes);
        scratch.x.resize(count + lanes);
        scratch.y.resize(count + lanes);
    }
    const std::size_t kept = laneKernels().keep(candidates.index.data(), candidates.x.data(), candidates.y.data(),
                                                count, box, scratch.index.data(), scratch.x.data(), scratch.y.data());
    return {{scratch.index.data(), kept}, {scratch.x.data(), kept}, {scratch.y.data(), kept}};
}

std::size_t SpringForces::gatherLanes(const Group& group, const Candidates& candidates, Scratch& scratch,
                                      DrawCache& cache, std::uint64_t& within)
{
    Lanes l;
    l.size = group.size;
    for (std::size_t lane = 0; lane < lanes; ++lane) {
        l.vertex[lane] = laneOrder_[group.first + std::min<std::size_t>(lane, group.size - 1)];
        l.x[lane] = x_[l.vertex[lane]];
        l.y[lane] = y_[l.vertex[lane]];
        if (group.stacked)
            l.row[lane] = firstState_[l.vertex[lane]];
    }
    if (group.stacked)
        l.rank = rank_[l.vertex[0]];
    const auto [x0, x1] = std::minmax_element(l.x, l.x + lanes);
    const auto [y0, y1] = std::minmax_element(l.y, l.y + lanes);
    const Candidates near = keepNear(candidates, *x0, *x1, *y0, *y1, scratch);
    const auto index = near.index;
    auto& pulls = scratch.pulls;
    pulls.clear();
    for (std::size_t lane = 0; lane < group.size; ++lane) {
        const std::uint32_t v = l.vertex[lane];
        for (std::uint32_t e = incomingStart_[v]; e < incomingStart_[v + 1] && incomingSource_[e] < v; ++e)
            pulls.push_back({countAtMost(index, incomingSource_[e]), static_cast<int>(lane), e});
    }
    std::sort(pulls.begin(), pulls.end());
    std::size_t p = 0;
    for (const Scratch::Pull& pull : pulls) {
        addLanePairs(p, pull.at, near, group.stacked, l, cache);
        p = pull.at;
        const Sum& t = pullOf(pull.entry);
        l.sumX[pull.lane] -= t.x;
        l.sumY[pull.lane] -= t.y;
    }
    addLanePairs(p, index.size(), near, group.stacked, l, cache);
    for (std::size_t lane = 0; lane < group.size; ++lane) {
        const std::uint32_t v = l.vertex[lane];
        Sum sum{l.sumX[lane], l.sumY[lane]};
        for (std::size_t slot = springs_.start[v]; slot < springs_.start[v + 1]; ++slot) {
            const Sum& t = springForce_[slot];
            sum.x += t.x;
            sum.y += t.y;
        }
        for (std::uint32_t e = incomingStart_[v]; e < incomingStart_[v + 1]; ++e)
            if (incomingSource_[e] > v) {
                const Sum& t = pullOf(e);
                sum.x -= t.x;
                sum.y -= t.y;
            }
        placedX_[group.first + lane] = sum.x;
        placedY_[group.first + lane] = sum.y;
        within += static_cast<std::uint64_t>(l.near[lane]);
    }
    return group.size * index.size();
}

void SpringForces::addLanePairs(std::size_t from, std::size_t to, const Candidates& near, bool stacked, Lanes& l,
                                DrawCache& cache) const
{
    const LaneKernels& kernels = laneKernels();
    const LaneConstants k{c_.cutoffSquared, c_.restSquared, static_cast<float>(k_)};
    const int* cx = near.x.data();
    const int* cy = near.y.data();
    if (!stacked) {
        kernels.alone(from, to, cx, cy, l.x, l.y, l.sumX, l.sumY, l.near, k);
        return;
    }
    // Every lane is at one position: a candidate elsewhere pushes them all alike, and one at
    // that position is an earlier vertex holding draws for each lane, a later vertex for which
    // each lane draws, or one of the group.
    const int px = l.x[0], py = l.y[0];
    const std::uint32_t lastRank = l.rank + static_cast<std::uint32_t>(l.size) - 1;
    for (std::size_t p = from; p < to;) {
        const std::size_t runStart = p;
        while (p < to && (cx[p] != px || cy[p] != py))
            ++p;
        if (p > runStart)
            kernels.alone(runStart, p, cx, cy, l.x, l.y, l.sumX, l.sumY, l.near, k);
        if (p == to)
            break;
        const std::uint32_t j = near.index[p++];
        const std::uint32_t rank = rank_[j];
        if (rank < l.rank) {
            kernels.column(heldFor(j, l.rank, cache), l.sumX, l.sumY, k);
        } else if (rank > lastRank) {
            kernels.row(l.row, l.sumX, l.sumY, k);
        } else {
            for (std::size_t lane = 0; lane < l.size; ++lane) {
                const std::uint32_t laneRank = l.rank + static_cast<std::uint32_t>(lane);
                if (laneRank == rank)
                    continue;
                const bool later = laneRank < rank;
                std::uint32_t state = later ? l.row[lane] : heldFor(j, laneRank, cache);
                addCoincident(state, later, l.sumX[lane], l.sumY[lane]);
                if (later)
                    l.row[lane] = state;
            }
        }
    }
}

const SpringForces::Sum& SpringForces::pullOf(std::uint32_t e) const
{
    return springForce_[incoming_[e]];
}

// The terms that the loop over all pairs adds to vertex v, in its order: for each i < v the pair
// (i, v) and then the springs from i to v; then the pairs (v, j > v), v's own springs, and the
// springs to v from later vertices. Pair terms are all subtracted (a term seen from the other
// end is the negated one), so a pair that exerts no force subtracts zero.
void SpringForces::gather(std::uint32_t v, const Candidates& candidates, DrawCache& cache, Sum& sum,
                          std::uint64_t& within) const
{
    const auto& index = candidates.index;
    const std::size_t self = static_cast<std::size_t>(std::lower_bound(index.begin(), index.end(), v) - index.begin());
    std::uint32_t row = following_[v] != 0 ? firstState_[v] : 0;
    auto addPairRange = [&](std::size_t from, std::size_t to) {
        if (c_.smallCells)
            addPairs<true>(v, candidates, from, to, self, sum, within, row, cache);
        else
            addPairs<false>(v, candidates, from, to, self, sum, within, row, cache);
    };
    std::size_t p = 0;
    std::uint32_t e = incomingStart_[v];
    const std::uint32_t last = incomingStart_[v + 1];
    auto pullTowards = [&](std::uint32_t entry) {
        const Sum& t = pullOf(entry);
        sum.x -= t.x;
        sum.y -= t.y;
    };
    for (; e < last; ++e) {
        const std::uint32_t source = incomingSource_[e];
        if (source > v)
            break;
        const std::size_t q = static_cast<std::size_t>(
            std::upper_bound(index.begin() + static_cast<std::ptrdiff_t>(p), index.end(), source) - index.begin());
        addPairRange(p, q);
        p = q;
        pullTowards(e);
    }
    addPairRange(p, index.size());
    for (std::size_t slot = springs_.start[v]; slot < springs_.start[v + 1]; ++slot) {
        const Sum& t = springForce_[slot];
        sum.x += t.x;
        sum.y += t.y;
    }
    for (; e < last; ++e)
        pullTowards(e);
}

template <bool small>
void SpringForces::addPairs(std::uint32_t v, const Candidates& candidates, std::size_t from, std::size_t to,
                            std::size_t self, Sum& sum, std::uint64_t& within, std::uint32_t& row,
                            DrawCache& cache) const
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
                d2 = fx * fx + fy * fy;
            } else {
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
                addCoincidentPair(v, j, sum, row, cache);
            } else {
                sum.x -= block.x[t];
                sum.y -= block.y[t];
            }
        }
    }
}

void SpringForces::addCoincidentPair(std::uint32_t v, std::uint32_t j, Sum& sum, std::uint32_t& row,
                                     DrawCache& cache) const
{
    // Later vertices take v's own draws in turn; an earlier one holds draws for v.
    std::uint32_t state = j > v ? row : heldFor(j, rank_[v], cache);
    addCoincident(state, j > v, sum.x, sum.y);
    if (j > v)
        row = state;
}

void SpringForces::addCoincident(std::uint32_t& state, bool otherLater, float& sumX, float& sumY) const
{
    state = Random::step(state);
    const int dx = SpringEmbedder::offsetFromDraw(k_, Random::valueOf(state));
    state = Random::step(state);
    const int dy = SpringEmbedder::offsetFromDraw(k_, Random::valueOf(state));
    float d2 = squaredDistance(dx, dy);
    if (d2 == 0.0f)
        d2 = 1.0f;
    if (!(c_.cutoffSquared > d2))
        return;
    const float f = c_.restSquared / d2;
    if (otherLater) {
        sumX -= static_cast<float>(dx) * f;
        sumY -= static_cast<float>(dy) * f;
    } else {
        sumX += static_cast<float>(dx) * f;
        sumY += static_cast<float>(dy) * f;
    }
}

SpringForces::Sum SpringForces::springTerm(std::int64_t dx, std::int64_t dy, std::size_t slot) const
{
    float d2;
    if (!coincidentSpring_[slot]) {
        d2 = squaredDistance(dx, dy);
    } else {
        dx = springDx_[slot];
        dy = springDy_[slot];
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

}  // namespace bx
