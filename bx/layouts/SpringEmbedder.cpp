#include "bx/layouts/SpringEmbedder.h"

#include "bx/layouts/LayoutGraph.h"
#include "bx/model/support/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace bx {

namespace {

// Float to int as the positions are stored: truncated toward zero, clamped to the int range.
int truncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483647.0f)
        return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Squared distance as the forces use it: formed without overflow, then taken as a float.
float squaredDistance(std::int64_t dx, std::int64_t dy)
{
    const double x = static_cast<double>(dx), y = static_cast<double>(dy);
    return static_cast<float>(x * x + y * y);
}

struct Constants {
    std::int64_t cutoff;  // R = 3K
    float cutoffSquared;  // (float)(R x R)
    float rest;           // m = 0.75 K
    float restSquared;
    float step;           // s = K / 1000
    float maxMove;        // c = trunc(K / 2)
};

Constants constantsFor(int k)
{
    Constants c{};
    c.cutoff = 3 * static_cast<std::int64_t>(k);
    const double r = static_cast<double>(c.cutoff);
    c.cutoffSquared = static_cast<float>(r * r);
    c.rest = static_cast<float>(static_cast<double>(k) * 3 * 0.25);
    c.restSquared = c.rest * c.rest;
    c.step = static_cast<float>(static_cast<double>(k) / 1000.0);
    c.maxMove = static_cast<float>(static_cast<int>(k * 0.5));
    return c;
}

// Cells of size R keyed by their coordinates, with the vertices of each in ascending index.
class UniformGrid {
public:
    void build(const std::vector<int>& x, const std::vector<int>& y, std::int64_t cellSize)
    {
        const std::size_t n = x.size();
        cellSize_ = cellSize;
        std::size_t capacity = 16;
        while (capacity < 2 * n)
            capacity *= 2;
        keys_.assign(capacity, 0);
        slots_.assign(capacity, -1);
        cellCount_ = 0;
        cellOf_.resize(n);
        std::vector<std::size_t> counts;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t key = keyOf(cell(x[i]), cell(y[i]));
            std::size_t at = probe(key);
            if (slots_[at] < 0) {
                keys_[at] = key;
                slots_[at] = static_cast<std::int64_t>(cellCount_++);
                counts.push_back(0);
            }
            cellOf_[i] = static_cast<std::size_t>(slots_[at]);
            ++counts[cellOf_[i]];
        }
        start_.assign(cellCount_ + 1, 0);
        for (std::size_t c = 0; c < cellCount_; ++c)
            start_[c + 1] = start_[c] + counts[c];
        members_.resize(n);
        std::vector<std::size_t> next(start_.begin(), start_.end() - 1);
        for (std::size_t i = 0; i < n; ++i)
            members_[next[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
        // The (up to) nine occupied cells around each cell, looked up once per cell.
        around_.assign(9 * cellCount_, -1);
        std::vector<char> done(cellCount_, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t c = cellOf_[i];
            if (done[c])
                continue;
            done[c] = 1;
            const std::int64_t cx = cell(x[i]), cy = cell(y[i]);
            std::size_t k = 0;
            for (std::int64_t ox = -1; ox <= 1; ++ox)
                for (std::int64_t oy = -1; oy <= 1; ++oy)
                    around_[9 * c + k++] = slots_[probe(keyOf(cx + ox, cy + oy))];
        }
    }

    // The vertices after `i` in the cells around its own, in ascending index.
    void neighboursAfter(std::uint32_t i, std::vector<std::uint32_t>& out) const
    {
        out.clear();
        const std::size_t own = cellOf_[i];
        for (std::size_t k = 0; k < 9; ++k) {
            const std::int64_t c = around_[9 * own + k];
            if (c < 0)
                continue;
            const auto first = members_.begin() + static_cast<std::ptrdiff_t>(start_[static_cast<std::size_t>(c)]);
            const auto last = members_.begin() + static_cast<std::ptrdiff_t>(start_[static_cast<std::size_t>(c) + 1]);
            out.insert(out.end(), std::upper_bound(first, last, i), last);
        }
        std::sort(out.begin(), out.end());
    }

private:
    std::int64_t cell(int coordinate) const { return floorDiv(coordinate, cellSize_); }
    static std::uint64_t keyOf(std::int64_t cx, std::int64_t cy)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
               static_cast<std::uint32_t>(cy);
    }
    std::size_t probe(std::uint64_t key) const
    {
        const std::size_t mask = keys_.size() - 1;
        std::size_t at = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
        while (slots_[at] >= 0 && keys_[at] != key)
            at = (at + 1) & mask;
        return at;
    }

    std::int64_t cellSize_ = 1;
    std::vector<std::uint64_t> keys_;
    std::vector<std::int64_t> slots_;
    std::size_t cellCount_ = 0;
    std::vector<std::size_t> cellOf_;
    std::vector<std::size_t> start_;
    std::vector<std::uint32_t> members_;
    std::vector<std::int64_t> around_;  // 9 per cell: neighbour cell or -1
};

}  // namespace

SpringEmbedder::Springs SpringEmbedder::springsFrom(const LayoutGraph& graph)
{
    Springs springs;
    const std::size_t n = graph.vertexCount();
    springs.start.assign(n + 1, 0);
    for (std::uint32_t i = 0; i < n; ++i) {
        for (const LayoutGraph::Incidence& edge : graph.incident(i))
            if (!edge.isLoop() && edge.first == i)
                springs.target.push_back(edge.second);
        springs.start[i + 1] = springs.target.size();
    }
    return springs;
}

SpringEmbedder::SpringEmbedder(Settings settings) : settings_(settings)
{
    if (settings.separation < 1)
        throw std::runtime_error("ForceDirectedLayout error: the separation must be at least 1");
}

int SpringEmbedder::randomOffset(int separation, Random& random)
{
    const float k = static_cast<float>(separation);
    const float r = static_cast<float>(random.next());
    return truncateToInt(r * k / 32767.0f - k * 0.5f + 0.1f);
}

int SpringEmbedder::run(std::vector<int>& x, std::vector<int>& y, const Springs& springs, Random& random) const
{
    const std::size_t n = x.size();
    if (n == 0)
        return 0;
    const Constants c = constantsFor(settings_.separation);
    const int k = settings_.separation;
    std::vector<float> posX(x.begin(), x.end()), posY(y.begin(), y.end());
    std::vector<float> dispX(n), dispY(n);
    std::vector<std::uint32_t> candidates;
    UniformGrid grid;

    // The difference to another vertex, replaced by random offsets when the two coincide.
    auto separate = [&](std::int64_t& dx, std::int64_t& dy) {
        float d2 = squaredDistance(dx, dy);
        if (d2 < 1.0f) {
            dx = randomOffset(k, random);
            dy = randomOffset(k, random);
            d2 = squaredDistance(dx, dy);
            if (d2 == 0.0f)
                d2 = 1.0f;
        }
        return d2;
    };

    int iterations = 0;
    for (;;) {
        std::fill(dispX.begin(), dispX.end(), 0.0f);
        std::fill(dispY.begin(), dispY.end(), 0.0f);
        float total = 0.0f;
        grid.build(x, y, c.cutoff);
        for (std::uint32_t i = 0; i < n; ++i) {
            const std::int64_t xi = x[i], yi = y[i];
            grid.neighboursAfter(i, candidates);
            for (std::uint32_t j : candidates) {
                std::int64_t dx = x[j] - xi, dy = y[j] - yi;
                const float d2 = separate(dx, dy);
                if (c.cutoffSquared > d2) {
                    const float f = c.restSquared / d2;
                    dispX[i] -= static_cast<float>(dx) * f;
                    dispY[i] -= static_cast<float>(dy) * f;
                    dispX[j] += static_cast<float>(dx) * f;
                    dispY[j] += static_cast<float>(dy) * f;
                }
            }
            for (std::size_t e = springs.start[i]; e < springs.start[i + 1]; ++e) {
                const std::uint32_t o = springs.target[e];
                std::int64_t dx = x[o] - xi, dy = y[o] - yi;
                const float d2 = separate(dx, dy);
                float reach, pull;
                if (d2 > c.cutoffSquared) {
                    reach = static_cast<float>(c.cutoff);
                    pull = c.cutoffSquared;
                } else {
                    reach = std::sqrt(d2);
                    pull = d2;
                }
                const float f = ((pull - c.restSquared) / c.rest) / reach;
                dispX[i] += static_cast<float>(dx) * f;
                dispY[i] += static_cast<float>(dy) * f;
                dispX[o] -= static_cast<float>(dx) * f;
                dispY[o] -= static_cast<float>(dy) * f;
            }
        }
        for (std::size_t j = 0; j < n; ++j) {
            float mx = c.step * dispX[j], my = c.step * dispY[j];
            if (mx > c.maxMove) {
                my *= c.maxMove / mx;
                mx = c.maxMove;
            } else if (mx < -c.maxMove) {
                my *= c.maxMove / -mx;
                mx = -c.maxMove;
            }
            if (my > c.maxMove) {
                mx *= c.maxMove / my;
                my = c.maxMove;
            } else if (my < -c.maxMove) {
                mx *= c.maxMove / -my;
                my = -c.maxMove;
            }
            posX[j] += mx;
            posY[j] += my;
            total += std::sqrt(mx * mx + my * my);
        }
        for (std::size_t j = 0; j < n; ++j) {
            x[j] = truncateToInt(posX[j]);
            y[j] = truncateToInt(posY[j]);
        }
        ++iterations;
        if (!(total / static_cast<float>(n) > 0.5f && iterations < settings_.maxIterations))
            break;
    }

    const int minX = *std::min_element(x.begin(), x.end());
    const int minY = *std::min_element(y.begin(), y.end());
    for (std::size_t j = 0; j < n; ++j) {
        if (minX != settings_.leftMargin)
            x[j] = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{x[j]} + settings_.leftMargin - minX,
                                                             std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
        if (minY != settings_.topMargin)
            y[j] = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{y[j]} + settings_.topMargin - minY,
                                                             std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    }
    return iterations;
}

}  // namespace bx
