/*
 * Sorts integer positions into square cells and hands back, for a cell, the vertices of its 3 x 3
 * block as one ascending list. build turns positions into cell coordinates, has numberCells give
 * the occupied cells ids and link their neighbours, then counting-sorts the vertices into start_
 * and members_. The query methods only read these arrays, so build has to come first, and again
 * once positions change, since only derived cell data is kept.
 */
#include "bx/layouts/SpringGrid.h"

#include <algorithm>
#include <unordered_map>

namespace bx {

namespace {

// floor(a / b) for whole b in [1, 2^53] through one double division: the quotient's rounding error is at
// most 2^-53 |a / b| < 2^-22 / b, less than the distance 1 / b of a fraction from the next
// integer, so the rounded quotient lies between the same integers.
std::int64_t floorQuotient(int a, double b)
{
    const double q = static_cast<double>(a) / b;
    // The cast truncates toward zero, one too high for a negative fraction: -7 / 3 gives q = -2.33
    // and t = -2, so t > q and the result is -3.
    const auto t = static_cast<std::int64_t>(q);
    return static_cast<double>(t) > q ? t - 1 : t;
}

std::uint64_t keyOf(std::int64_t cx, std::int64_t cy)
{
    // Narrowing cy to 32 unsigned bits first keeps its sign from spreading into the half that
    // holds cx: (0, -1) becomes 0x00000000FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) | static_cast<std::uint32_t>(cy);
}

}  // namespace

void SpringGrid::build(std::span<const int> x, std::span<const int> y, std::int64_t cellSize)
{
    // y is read at the same indices, so it must hold at least as many entries as x.
    const std::size_t n = x.size();
    cellX_.resize(n);
    cellY_.resize(n);
    const double size = static_cast<double>(cellSize);
    for (std::size_t i = 0; i < n; ++i) {
        cellX_[i] = floorQuotient(x[i], size);
        cellY_[i] = floorQuotient(y[i], size);
    }
    numberCells();
    // Counting sort by cell keeps ascending index within each cell.
    const std::size_t cells = neighbours_.size() / 9;
    // Counts go one place up so that the running sum leaves each cell's start: sizes 2, 1, 3
    // become 0, 2, 3, 6. Without vertices a single 0 remains, which cellCount reads as no cells.
    start_.assign(cells + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++start_[cellOf_[i] + 1];
    for (std::size_t c = 0; c < cells; ++c)
        start_[c + 1] += start_[c];
    members_.resize(n);
    // A copy serves as the write positions, because start_ itself must keep the offsets.
    std::vector<std::uint32_t> next(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < n; ++i)
        members_[next[cellOf_[i]]++] = static_cast<std::uint32_t>(i);
}

void SpringGrid::numberCells()
{
    const std::size_t n = cellX_.size();
    cellOf_.assign(n, none);
    neighbours_.clear();
    if (n == 0)
        return;
    const auto rangeX = std::minmax_element(cellX_.begin(), cellX_.end());
    const auto rangeY = std::minmax_element(cellY_.begin(), cellY_.end());
    const std::int64_t minX = *rangeX.first, maxX = *rangeX.second;
    const std::int64_t minY = *rangeY.first, maxY = *rangeY.second;
    const std::uint64_t width = static_cast<std::uint64_t>(maxX - minX) + 1;
    const std::uint64_t height = static_cast<std::uint64_t>(maxY - minY) + 1;
    const std::uint64_t limit = 4 * static_cast<std::uint64_t>(n) + 64;
    // The sides are tested before the product, which could wrap: 2^32 x 2^32 would come out as 0.
    // With 100 vertices the limit is 464, so a 20 x 20 box gets the table and a 30 x 20 box the
    // map.
    const bool dense = width <= limit && height <= limit && width * height <= limit;

    std::vector<std::uint32_t> table;
    std::unordered_map<std::uint64_t, std::uint32_t> map;
    if (dense)
        table.assign(width * height, none);
    // An empty cell shows up in two ways: as an entry holding none in the table, or as a null
    // pointer when it is outside the table's box or absent from the map.
    auto slot = [&](std::int64_t cx, std::int64_t cy) -> std::uint32_t* {
        if (dense) {
            if (cx < minX || cx > maxX || cy < minY || cy > maxY)
                return nullptr;
            return &table[static_cast<std::uint64_t>(cx - minX) * height + static_cast<std::uint64_t>(cy - minY)];
        }
        const auto found = map.find(keyOf(cx, cy));
        return found == map.end() ? nullptr : &found->second;
    };

    std::vector<std::uint32_t> firstVertex;  // per cell, the vertex that opened it
    for (std::size_t i = 0; i < n; ++i) {
        std::uint32_t* at = slot(cellX_[i], cellY_[i]);
        // Only the map can miss here, since the table's box spans all the vertices' cells.
        if (!at)
            at = &map.emplace(keyOf(cellX_[i], cellY_[i]), none).first->second;
        // Ids follow the lowest vertex index in each cell, and a cell gets one only through a
        // vertex, so no numbered cell is empty.
        if (*at == none) {
            *at = static_cast<std::uint32_t>(firstVertex.size());
            firstVertex.push_back(static_cast<std::uint32_t>(i));
        }
        cellOf_[i] = *at;
    }
    neighbours_.assign(9 * firstVertex.size(), none);
    // Neighbours wait for a second pass because a neighbouring cell may be opened by a later
    // vertex.
    for (std::size_t c = 0; c < firstVertex.size(); ++c) {
        const std::int64_t cx = cellX_[firstVertex[c]], cy = cellY_[firstVertex[c]];
        std::size_t k = 0;
        for (std::int64_t ox = -1; ox <= 1; ++ox)
            for (std::int64_t oy = -1; oy <= 1; ++oy) {
                const std::uint32_t* at = slot(cx + ox, cy + oy);
                neighbours_[9 * c + k++] = at ? *at : none;
            }
    }
}

std::size_t SpringGrid::aroundCount(std::uint32_t cell) const
{
    std::size_t count = 0;
    for (std::size_t k = 0; k < 9; ++k)
        if (const std::uint32_t c = neighbours_[9 * cell + k]; c != none)
            count += start_[c + 1] - start_[c];
    return count;
}

void SpringGrid::around(std::uint32_t cell, std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& scratch,
                        std::vector<std::uint64_t>& bits) const
{
    // Lists whose vertices lie close together in index are marked in a bit set and read back in
    // order; others are merged.
    std::uint32_t low = UINT32_MAX, high = 0;
    std::size_t count = 0;
    for (std::size_t k = 0; k < 9; ++k)
        if (const std::uint32_t c = neighbours_[9 * cell + k]; c != none) {
            const auto list = members(c);
            // front() and back() are the list's extremes, as members ascend, and exist because
            // numbered cells hold at least one vertex.
            low = std::min(low, list.front());
            high = std::max(high, list.back());
            count += list.size();
        }
    out.clear();
    if (count == 0)
        return;
    const std::size_t words = (high - low) / 64 + 1;
    // Sparse indices would make the scan mostly zeros: 10 vertices between 100 and 3000 need 46
    // words, more than 40, so they are merged.
    if (words > 4 * count) {
        merge(cell, out, scratch);
        return;
    }
    bits.assign(words, 0);
    for (std::size_t k = 0; k < 9; ++k)
        if (const std::uint32_t c = neighbours_[9 * cell + k]; c != none)
            for (std::uint32_t v : members(c))
                bits[(v - low) / 64] |= std::uint64_t{1} << ((v - low) % 64);
    // A vertex sits in one cell only, so the set bits number exactly count and fill out to its
    // end.
    out.resize(count);
    std::size_t at = 0;
    // Each step takes the lowest set bit and clears it. With low = 100, vertex 170 is bit 6 of
    // word 1 and returns as 100 + 64 + 6.
    for (std::size_t w = 0; w < words; ++w)
        for (std::uint64_t word = bits[w]; word != 0; word &= word - 1)
            out[at++] = low + static_cast<std::uint32_t>(64 * w) + static_cast<std::uint32_t>(__builtin_ctzll(word));
}

void SpringGrid::merge(std::uint32_t cell, std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& scratch) const
{
    // Merge the sorted lists pairwise: ping-pong between the two buffers.
    out.clear();
    for (std::size_t k = 0; k < 9; ++k) {
        const std::uint32_t c = neighbours_[9 * cell + k];
        if (c == none)
            continue;
        const auto list = members(c);
        // std::merge must not write over its inputs, hence the second buffer; the swap puts the
        // result back in out, so out and scratch must be different vectors.
        scratch.resize(out.size() + list.size());
        std::merge(out.begin(), out.end(), list.begin(), list.end(), scratch.begin());
        out.swap(scratch);
    }
}

}  // namespace bx
