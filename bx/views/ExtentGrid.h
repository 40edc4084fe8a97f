// bx::ExtentGrid: a uniform grid over the drawn shapes of numbered items (the entries of a graph
// view in drawing order) that answers which items may draw into an area.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "bx/drawing/Point.h"
#include "bx/drawing/Rect.h"

namespace bx {

class ExtentGrid {
public:
    // Where an item draws: every pixel lies inside `extent` and, when `reach` is 0 or more, within
    // `reach` of the segment from `from` to `to` (a line is entered only in the cells it crosses).
    // An extent whose left or right lies beyond half the int range while its top and bottom do not
    // (a label not yet measured across) is entered in the rows of cells it crosses.
    struct Shape {
        Rect extent;
        Point from;
        Point to;
        int reach = -1;
    };

    // Whether the shape may touch the normalised area.
    static bool meets(const Shape& shape, const Rect& area);

    // Indexes the shapes; item i is shapes[i]. Forgets the changed items.
    void build(const std::vector<Shape>& shapes);
    // Item `item` has a new shape since the build: it is tested on its own until the next build.
    void markChanged(std::uint32_t item);
    std::size_t changedCount() const { return changed_.size(); }
    // Sets `found` to the items whose shapes (as `shapes` holds them now) may touch the normalised
    // area, each once, in ascending order.
    void query(const Rect& area, const std::vector<Shape>& shapes, std::vector<std::uint32_t>& found);

private:
    struct CellRange {
        std::int64_t first = 0, last = -1;  // inclusive, clamped to the grid
    };
    CellRange columnsOf(std::int64_t left, std::int64_t right) const;
    CellRange rowsOf(std::int64_t top, std::int64_t bottom) const;
    // Calls visit(cell) for every cell the shape may touch; returns false (having stopped) when
    // there are more than `limit`.
    template <class Visit> bool forEachCell(const Shape& shape, std::size_t limit, Visit visit) const;
    void chooseCells(const std::vector<Shape>& shapes, const Rect& bounds);
    // Enters every (cell or row, item) pair that `pairs` holds in `start` and `items`, by cell or row.
    static void sortPairs(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, std::size_t slots,
                          std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items);
    // Tests the items at [first, last) of `items` for the query.
    void collect(const std::uint32_t* first, const std::uint32_t* last, const Rect& area,
                 const std::vector<Shape>& shapes, std::vector<std::uint32_t>& found);
    bool take(std::uint32_t item);  // false when the item was already found in this query

    std::int64_t cell_ = 64;
    std::int64_t originX_ = 0, originY_ = 0;
    std::int64_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_;  // items_[cellStart_[c], cellStart_[c + 1]) lie in cell c
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> rowStart_;  // rowItems_[rowStart_[r], rowStart_[r + 1]) span row r
    std::vector<std::uint32_t> rowItems_;
    std::vector<std::uint32_t> wide_;  // in too many cells to enter: tested on their own
    std::vector<std::uint32_t> changed_;
    std::vector<char> isChanged_;
    std::vector<std::uint32_t> stamp_;
    std::uint32_t query_ = 0;
};

}  // namespace bx
