/*
 * Sorts numbered items into square cells by where they draw, so that a query tests just the items
 * near its area. build() sizes the grid and files an item under the cells it crosses, under whole
 * rows of cells, or in a list that is tested on its own; query() walks the cells and rows of the
 * area, adds the wide and changed lists, and puts the candidates through the test in meets(). The
 * grid keeps indices, not shapes, so the caller must pass query() a vector with the same numbering
 * as the one given to build().
 */
#include "bx/views/ExtentGrid.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "bx/views/ViewMath.h"

namespace bx {

namespace {

// An item entered in more cells than this is tested on its own.
constexpr std::size_t maxCellsPerItem = 4096;
constexpr std::int64_t minCell = 64;

// With both tests passed, right - left fits in an int, as each side stays within half the range.
bool isBoundedAcross(const Rect& r)
{
    return r.left > INT_MIN / 2 && r.right < INT_MAX / 2;
}

bool isBoundedDown(const Rect& r)
{
    return r.top > INT_MIN / 2 && r.bottom < INT_MAX / 2;
}

bool isBounded(const Rect& r)
{
    return isBoundedAcross(r) && isBoundedDown(r);
}

// Entered in whole rows of cells.
bool spansRows(const Rect& r)
{
    return isBoundedDown(r) && !isBoundedAcross(r);
}

// Whether the segment meets the rectangle [left, right] x [top, bottom] (Liang-Barsky clipping).
bool segmentMeets(double x0, double y0, double x1, double y1, double left, double top, double right, double bottom)
{
    // t0..t1 is the part of the segment still inside the sides tested so far, as fractions of its
    // length.
    double t0 = 0.0, t1 = 1.0;
    const double dx = x1 - x0, dy = y1 - y0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 - left, right - x0, y0 - top, bottom - y0};
    for (int i = 0; i < 4; ++i) {
        // The segment runs parallel to this side, so t has no value; it is either wholly outside
        // or not cut here. When both ends coincide all four sides take this path and the test
        // becomes point in rectangle.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        // A negative p enters the rectangle across this side, a positive one leaves it. For x from
        // 0 to 10 against 4..6, the left side gives t0 = 0.4 and the right side t1 = 0.6.
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        // Equal values pass, so a segment that merely touches a corner counts as meeting.
        if (t0 > t1)
            return false;
    }
    return true;
}

}  // namespace

bool ExtentGrid::meets(const Shape& shape, const Rect& area)
{
    if (!viewmath::overlaps(shape.extent, area))
        return false;
    if (shape.reach < 0)
        return true;
    // One unit of slack on the reach. Growing the area by r on all sides also takes in its square
    // corners, so the test may say yes to a near miss but not no to a shape within reach.
    const double r = static_cast<double>(shape.reach) + 1.0;
    return segmentMeets(shape.from.x, shape.from.y, shape.to.x, shape.to.y, area.left - r, area.top - r, area.right + r,
                        area.bottom + r);
}

ExtentGrid::CellRange ExtentGrid::columnsOf(std::int64_t left, std::int64_t right) const
{
    // Rounds down where plain division rounds towards zero. With cells of 64, v = -1 gives -1, not
    // 0; a range ending left of the grid thus gets last = -1 and stays empty instead of falling
    // into column 0.
    const auto floorDiv = [this](std::int64_t v) { return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_); };
    // A range wholly outside the grid comes out with first > last, and the loops over it do
    // nothing.
    return {std::max<std::int64_t>(0, floorDiv(left - originX_)),
            std::min<std::int64_t>(columns_ - 1, floorDiv(right - originX_))};
}

ExtentGrid::CellRange ExtentGrid::rowsOf(std::int64_t top, std::int64_t bottom) const
{
    const auto floorDiv = [this](std::int64_t v) { return v >= 0 ? v / cell_ : -((-v + cell_ - 1) / cell_); };
    return {std::max<std::int64_t>(0, floorDiv(top - originY_)),
            std::min<std::int64_t>(rows_ - 1, floorDiv(bottom - originY_))};
}

template <class Visit> bool ExtentGrid::forEachCell(const Shape& shape, std::size_t limit, Visit visit) const
{
    const Rect& e = shape.extent;
    const CellRange columns = columnsOf(e.left, e.right);
    const CellRange rows = rowsOf(e.top, e.bottom);
    std::size_t count = 0;
    // A box of at most two columns or two rows has little to save, so all its cells are taken.
    const bool box = shape.reach < 0 || columns.last - columns.first < 2 || rows.last - rows.first < 2;
    if (box) {
        // Counted before the first visit, so this form refuses without having visited anything;
        // doubles keep the product from overflowing.
        if (static_cast<double>(columns.last - columns.first + 1) * static_cast<double>(rows.last - rows.first + 1) >
            static_cast<double>(limit))
            return false;
        for (std::int64_t row = rows.first; row <= rows.last; ++row)
            for (std::int64_t column = columns.first; column <= columns.last; ++column)
                visit(row * columns_ + column);
        return true;
    }
    // The segment's neighbourhood, one row of cells at a time.
    const double r = static_cast<double>(shape.reach) + 1.0;
    const double x0 = shape.from.x, y0 = shape.from.y;
    const double dx = static_cast<double>(shape.to.x) - x0, dy = static_cast<double>(shape.to.y) - y0;
    for (std::int64_t row = rows.first; row <= rows.last; ++row) {
        // The row is widened by r because a pixel in it may belong to a segment that runs just
        // above or below.
        const double top = static_cast<double>(originY_ + row * cell_) - r;
        const double bottom = static_cast<double>(originY_ + (row + 1) * cell_) + r;
        double t0 = 0.0, t1 = 1.0;
        if (dy == 0.0) {
            if (y0 < top || y0 > bottom)
                continue;
        } else {
            // The fractions at which the line crosses the band's two edges; min and max put them
            // in order for a segment that runs upwards.
            const double a = (top - y0) / dy, b = (bottom - y0) / dy;
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
            if (t0 > t1)
                continue;
        }
        // x is linear in t, so the clipped piece has its extremes at its ends. For (0,0) to
        // (640,640), reach 0, origin 0 and cells of 64, row 2 has the band 127..193, hence x from
        // 126 to 194 with the slack: columns 1 to 3.
        const double xa = x0 + t0 * dx, xb = x0 + t1 * dx;
        const CellRange span = columnsOf(static_cast<std::int64_t>(std::floor(std::min(xa, xb) - r)),
                                         static_cast<std::int64_t>(std::ceil(std::max(xa, xb) + r)));
        const std::int64_t first = std::max(span.first, columns.first);
        const std::int64_t last = std::min(span.last, columns.last);
        for (std::int64_t column = first; column <= last; ++column) {
            // Stops with up to `limit` cells already visited; the caller has to undo them.
            if (++count > limit)
                return false;
            visit(row * columns_ + column);
        }
    }
    return true;
}

void ExtentGrid::chooseCells(const std::vector<Shape>& shapes, const Rect& bounds)
{
    const double width = static_cast<double>(bounds.right) - bounds.left + 1.0;
    const double height = static_cast<double>(bounds.bottom) - bounds.top + 1.0;
    // Cells a quarter as large as a typical item: most items lie in a few of them, and a long line
    // in a few per row it crosses.
    double span = 0.0;
    std::size_t counted = 0;
    // Unbounded extents are left out, as one of them would swamp the average.
    for (const Shape& shape : shapes)
        if (isBounded(shape.extent)) {
            span += std::max(shape.extent.width(), shape.extent.height()) + 1.0;
            ++counted;
        }
    const double typical = counted ? span / static_cast<double>(counted) : 0.0;
    // The side of the square each item would get if the area were shared out evenly. For 100 items
    // about 200 across in 6400 x 6400 this is 640 against 200 / 4 = 50, so the cells become 640
    // wide.
    const double spread = std::sqrt(width * height / static_cast<double>(std::max<std::size_t>(shapes.size(), 1)));
    cell_ = std::max<std::int64_t>(minCell, static_cast<std::int64_t>(std::max(typical / 4.0, spread)));
    // At most a few cells per item.
    const double maxCells = 4.0 * static_cast<double>(shapes.size()) + 1024.0;
    // Matters for long thin areas: two tiny items 100,000,000 apart in bounds one unit high give a
    // spread of 7,071 and some 14,000 cells, which four doublings bring below the limit of 1,032.
    while ((width / cell_ + 1.0) * (height / cell_ + 1.0) > maxCells)
        cell_ *= 2;
    originX_ = bounds.left;
    originY_ = bounds.top;
    columns_ = static_cast<std::int64_t>(width / static_cast<double>(cell_)) + 1;
    rows_ = static_cast<std::int64_t>(height / static_cast<double>(cell_)) + 1;
}

void ExtentGrid::sortPairs(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& pairs, std::size_t slots,
                           std::vector<std::uint32_t>& start, std::vector<std::uint32_t>& items)
{
    // Slot c is counted in start[c + 1], so the running sum turns the counts into start positions.
    // Pairs (1,0), (0,1), (1,2) with two slots give {0,1,2}, then {0,1,3}, and the items 1, 0, 2.
    start.assign(slots + 1, 0);
    for (const auto& pair : pairs)
        ++start[pair.first + 1];
    for (std::size_t c = 0; c < slots; ++c)
        start[c + 1] += start[c];
    items.resize(pairs.size());
    // Write positions are a copy, since `start` must keep the beginnings.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const auto& pair : pairs)
        items[next[pair.first]++] = pair.second;
}

void ExtentGrid::build(const std::vector<Shape>& shapes)
{
    items_.clear();
    rowItems_.clear();
    wide_.clear();
    changed_.clear();
    isChanged_.assign(shapes.size(), 0);
    stamp_.assign(shapes.size(), 0);
    // The stamps are 0 too, but query() counts up before it compares, so no item looks taken in
    // the first query.
    query_ = 0;
    // The columns from the bounded extents; the rows from those and the row-spanning ones.
    std::optional<Rect> bounds;
    std::optional<std::pair<int, int>> rowBounds;
    for (const Shape& shape : shapes) {
        const Rect& e = shape.extent;
        if (isBounded(e))
            bounds = bounds ? viewmath::unite(*bounds, e) : e;
        else if (spansRows(e))
            rowBounds = rowBounds ? std::pair(std::min(rowBounds->first, e.top), std::max(rowBounds->second, e.bottom))
                                  : std::pair(e.top, e.bottom);
    }
    // Without a bounded extent the grid is a single column; row-spanning items still set its top
    // and bottom.
    Rect area = bounds.value_or(Rect(0, 0, 0, 0));
    if (rowBounds) {
        area.top = bounds ? std::min(area.top, rowBounds->first) : rowBounds->first;
        area.bottom = bounds ? std::max(area.bottom, rowBounds->second) : rowBounds->second;
    }
    chooseCells(shapes, area);
    // (cell or row, item) pairs, then sorted by cell or row with one counting pass.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> rowPairs;
    pairs.reserve(shapes.size() * 2);
    for (std::uint32_t item = 0; item < shapes.size(); ++item) {
        const Rect& e = shapes[item].extent;
        const std::size_t mark = pairs.size();
        bool entered = false;
        if (isBounded(e)) {
            entered = forEachCell(shapes[item], maxCellsPerItem, [&](std::int64_t cell) {
                pairs.emplace_back(static_cast<std::uint32_t>(cell), item);
            });
            // Drops the cells entered before forEachCell gave up; otherwise the item would be both
            // in cells and in the wide list.
            if (!entered)
                pairs.resize(mark);
        } else if (spansRows(e)) {
            const CellRange rows = rowsOf(e.top, e.bottom);
            entered = static_cast<std::size_t>(rows.last - rows.first + 1) <= maxCellsPerItem;
            for (std::int64_t row = rows.first; entered && row <= rows.last; ++row)
                rowPairs.emplace_back(static_cast<std::uint32_t>(row), item);
        }
        // Reached by items in too many cells or rows, and by those unbounded downwards.
        if (!entered)
            wide_.push_back(item);
    }
    sortPairs(pairs, static_cast<std::size_t>(columns_ * rows_), cellStart_, items_);
    sortPairs(rowPairs, static_cast<std::size_t>(rows_), rowStart_, rowItems_);
}

// The old cell entries stay but collect() passes over them, since they may not cover the new
// shape. A number beyond the build or a repeated mark is ignored, so changed_ holds no duplicates.
void ExtentGrid::markChanged(std::uint32_t item)
{
    if (item >= isChanged_.size() || isChanged_[item])
        return;
    isChanged_[item] = 1;
    changed_.push_back(item);
}

bool ExtentGrid::take(std::uint32_t item)
{
    if (stamp_[item] == query_)
        return false;
    stamp_[item] = query_;
    return true;
}

void ExtentGrid::collect(const std::uint32_t* first, const std::uint32_t* last, const Rect& area,
                         const std::vector<Shape>& shapes, std::vector<std::uint32_t>& found)
{
    for (; first != last; ++first) {
        const std::uint32_t item = *first;
        // A changed item is skipped before take(), or its stamp would hide it from the pass over
        // changed_. Taking before meets() spares a rejected item a second test in the next cell.
        if (!isChanged_[item] && take(item) && meets(shapes[item], area))
            found.push_back(item);
    }
}

void ExtentGrid::query(const Rect& area, const std::vector<Shape>& shapes, std::vector<std::uint32_t>& found)
{
    found.clear();
    // Indices from the build mean nothing for a vector of another length, so the result stays
    // empty.
    if (stamp_.size() != shapes.size())
        return;
    // After 2^32 queries the number wraps to 0, and old stamps could then pass for current ones;
    // they are wiped and counting restarts at 1.
    if (++query_ == 0) {
        std::fill(stamp_.begin(), stamp_.end(), 0);
        query_ = 1;
    }
    // The area's right and bottom are exclusive: with cells of 64 and origin 0, right = 128 ends
    // in column 1, not 2. The subtraction is in 64 bits so that INT_MIN does not overflow.
    const CellRange columns = columnsOf(area.left, std::int64_t{area.right} - 1);
    const CellRange rows = rowsOf(area.top, std::int64_t{area.bottom} - 1);
    for (std::int64_t row = rows.first; row <= rows.last; ++row) {
        for (std::int64_t column = columns.first; column <= columns.last; ++column) {
            const std::size_t cell = static_cast<std::size_t>(row * columns_ + column);
            collect(items_.data() + cellStart_[cell], items_.data() + cellStart_[cell + 1], area, shapes, found);
        }
        const auto r = static_cast<std::size_t>(row);
        collect(rowItems_.data() + rowStart_[r], rowItems_.data() + rowStart_[r + 1], area, shapes, found);
    }
    // A wide item that has changed is in both lists; take() lets it through once.
    for (const std::vector<std::uint32_t>* list : {&wide_, &changed_})
        for (const std::uint32_t item : *list)
            if (take(item) && meets(shapes[item], area))
                found.push_back(item);
    // Cells are walked in grid order, so sorting restores the items' own order, the drawing order.
    std::sort(found.begin(), found.end());
}

}  // namespace bx
