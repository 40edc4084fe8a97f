// Shared views: reference counting, the per-class descriptor tables and the rectangle contour.
#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "bx/views/Contour.h"
#include "bx/views/SquareDotView.h"
#include "bx/views/StraightEdgeView.h"
#include "bx/views/TriangleDotView.h"

namespace {

using bx::DotView;
using bx::Point;

// The view lives on the stack and is still used after its count reaches zero, so release() must
// report the remaining count without deleting the object.
TEST(ViewTest, ReferenceCountGoesUpAndDownAndAReleasePastZeroIsALogicError)
{
    bx::StraightEdgeView view(4);
    EXPECT_EQ(view.getRefCount(), 0u);
    view.addRef();
    view.addRef();
    EXPECT_EQ(view.release(), 1u);
    EXPECT_EQ(view.release(), 0u);
    try {
        view.release();
        // FAIL() returns from the test at once, so the final count check only runs when release()
        // has thrown. An exception that is not a std::logic_error also fails the test.
        FAIL() << "released a free view";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Logic error in bx::View::release() : attempt to release free object");
    }
    // The rejected release must leave the unsigned count at 0 instead of wrapping it round.
    EXPECT_EQ(view.getRefCount(), 0u);
}

TEST(ViewTest, DescriptorTableIsFilledOncePerClassWhileEveryInstanceKeepsItsOwnValues)
{
    bx::SquareDotView first(true, DotView::Gray, DotView::Red, DotView::E, DotView::W, 9);
    bx::SquareDotView second(false, DotView::Blue, DotView::Green, DotView::N, DotView::S, 12);
    bx::TriangleDotView other(true, DotView::Yellow, DotView::Yellow, DotView::NW, DotView::SE, 3);

    const auto& table = second.getPropertyDescriptors();
    // ASSERT stops the test here on a wrong size, because the loop below indexes entries 0 to 5
    // unchecked.
    ASSERT_EQ(table.size(), 6u);
    // Comparing addresses, not contents, proves that two instances share one table and that
    // another class has its own.
    EXPECT_EQ(&table, &first.getPropertyDescriptors());
    EXPECT_NE(&table, &other.getPropertyDescriptors());
    EXPECT_EQ(other.getPropertyDescriptors().size(), 6u);

    const char* names[] = {"Is Filled", "Color", "Inner Color", "Name Position", "Weight Position", "Size"};
    const int kinds[] = {3, 4, 4, 4, 4, 0};
    // Defaults belong to the class: the first view is filled and has its name at E, yet the table
    // still says False and NE.
    const char* defaults[] = {"False", "Gray", "Gray", "NE", "E", "9"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(table[i].name, names[i]);
        EXPECT_EQ(table[i].kind, kinds[i]);
        EXPECT_EQ(table[i].defaultValue, defaults[i]);
    }
    // Choice lists end with a null pointer: the colours occupy indexes 0 to 4, so index 5 is the
    // terminator. A property without choices has a null list.
    EXPECT_STREQ(table[1].choices[4], "Gray");
    EXPECT_EQ(table[1].choices[5], nullptr);
    EXPECT_STREQ(table[3].choices[7], "NW");
    EXPECT_EQ(table[0].choices, nullptr);

    // Values come back as text in the same order as the descriptors, so index i refers to the same
    // property in both.
    EXPECT_EQ(first.getPropertyValues(), (std::vector<std::string>{"True", "Gray", "Red", "E", "W", "9"}));
    EXPECT_EQ(second.getPropertyValues(), (std::vector<std::string>{"False", "Blue", "Green", "N", "S", "12"}));
}

TEST(ViewTest, StraightEdgeDescriptorIsTheColourChoice)
{
    bx::StraightEdgeView view(2);
    const auto& table = view.getPropertyDescriptors();
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].kind, bx::View::Choice);
    EXPECT_EQ(table[0].name, "Color");
    EXPECT_EQ(table[0].defaultValue, "Gray");
    EXPECT_STREQ(table[0].choices[0], "Blue");
    // The view built with 2 reports Green although the descriptor default is Gray, so the current
    // value is separate from the default.
    EXPECT_EQ(view.getPropertyValues(), std::vector<std::string>{"Green"});
}

struct ContourCase {
    Point direction;
    double scaleX, scaleY;
    Point contour, outer;
};

class RectContourTest : public ::testing::TestWithParam<ContourCase> {};

TEST_P(RectContourTest, BoundaryLiesOnePixelOutsideWithTheShadowOnOneSide)
{
    const ContourCase& c = GetParam();
    bx::RectContour rect(32, 32);
    Point contour, outer;
    rect.getContourPoint(c.direction, contour, outer, c.scaleX, c.scaleY);
    EXPECT_EQ(contour, c.contour);
    EXPECT_EQ(outer, c.outer);
}

// A 32 by 32 rectangle has half extent 16, so its contour lies at 17. For {10, 5} x dominates: x
// is 17, y is 5 * 17 / 10 = 8.5 cut to 8, and the outer point moves one along y to 9. A tie such
// as {7, 7} follows the y side, so the outer point shifts in x, inwards to 16. A zero direction
// yields the corner for both points.
INSTANTIATE_TEST_SUITE_P(Directions, RectContourTest,
                         ::testing::Values(ContourCase{{10, 5}, 1.0, 1.0, {17, 8}, {17, 9}},
                                           ContourCase{{-5, -10}, 1.0, 1.0, {-8, -17}, {-9, -17}},
                                           ContourCase{{5, -10}, 1.0, 1.0, {8, -17}, {9, -17}},
                                           ContourCase{{0, 0}, 1.0, 1.0, {17, 17}, {17, 17}},
                                           ContourCase{{-10, 5}, 1.0, 1.0, {-17, 8}, {-17, 9}},
                                           ContourCase{{0, -3}, 1.0, 1.0, {0, -17}, {1, -17}},
                                           ContourCase{{7, 7}, 1.0, 1.0, {17, 17}, {16, 17}},
                                           // Half extents 32 and 8 at scale x 2.0, scale y 0.5.
                                           ContourCase{{10, 0}, 2.0, 0.5, {33, 0}, {33, 1}},
                                           ContourCase{{0, 10}, 2.0, 0.5, {0, 9}, {1, 9}},
                                           ContourCase{{0, 0}, 2.0, 0.5, {33, 9}, {33, 9}},
                                           // Just above 1.0 the scaled rule applies: int(32 * 1.01 * 0.5) = 16.
                                           ContourCase{{10, 0}, 1.01, 1.01, {17, 0}, {17, 1}},
                                           // Extreme directions neither overflow nor divide by zero.
                                           ContourCase{{INT_MIN, INT_MAX}, 1.0, 1.0, {-17, 16}, {-17, 17}},
                                           ContourCase{{INT_MAX, INT_MIN}, 1.0, 1.0, {16, -17}, {17, -17}}));

TEST(RectContourTest, HugeScalesStayInsideTheIntRange)
{
    // Half of this size exceeds the int range even at scale 1.0, so both calls need limiting
    // before conversion. Only the sign is checked, which leaves the exact limit open.
    bx::RectContour rect(UINT64_MAX, UINT64_MAX);
    Point contour, outer;
    rect.getContourPoint({1, 0}, contour, outer, 1e300, 1e300);
    EXPECT_GT(contour.x, 0);
    rect.getContourPoint({0, 1}, contour, outer, 1.0, 1.0);
    EXPECT_GT(contour.y, 0);
}

}  // namespace
