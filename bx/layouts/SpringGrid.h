// bx::SpringGrid: the uniform grid through which the spring embedder finds close pairs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace bx {

// Square cells of a given size over integer positions. Each cell lists its vertices in
// ascending index, and the vertices of the (up to) nine cells around a cell come out merged in
// ascending index, so that a walk over them meets the vertices in the order of the loop over
// all pairs. Vertices in cells that do not touch are more than one cell size apart.
class SpringGrid {
public:
    // The cells of `x`, `y` with cells `cellSize` wide (from 1 to 2^53).
    void build(std::span<const int> x, std::span<const int> y, std::int64_t cellSize);

    std::size_t cellCount() const { return start_.empty() ? 0 : start_.size() - 1; }
    std::uint32_t cellOf(std::uint32_t v) const { return cellOf_[v]; }
    // Every vertex, cell after cell, ascending within each cell.
    std::span<const std::uint32_t> order() const { return members_; }
    std::span<const std::uint32_t> members(std::uint32_t cell) const
    {
        return {members_.data() + start_[cell], members_.data() + start_[cell + 1]};
    }
    // How many vertices `cell` and the cells around it hold.
    std::size_t aroundCount(std::uint32_t cell) const;
    // The vertices of `cell` and of the cells around it, ascending; `scratch` and `bits` are
    // working room. No vector grows past the vertex count, so reserving that much keeps this
    // from allocating.
    void around(std::uint32_t cell, std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& scratch,
                std::vector<std::uint64_t>& bits) const;

private:
    static constexpr std::uint32_t none = UINT32_MAX;

    std::vector<std::int64_t> cellX_, cellY_;  // cell coordinates per vertex
    std::vector<std::uint32_t> cellOf_;
    std::vector<std::uint32_t> start_;  // cellCount + 1 offsets into members_
    std::vector<std::uint32_t> members_;
    std::vector<std::uint32_t> neighbours_;  // 9 per cell: a cell id or none

    // Numbers the occupied cells and fills neighbours_, through a dense table when the
    // occupied box is small, else through a hash map.
    void numberCells();
    void merge(std::uint32_t cell, std::vector<std::uint32_t>& out, std::vector<std::uint32_t>& scratch) const;
};

}  // namespace bx
