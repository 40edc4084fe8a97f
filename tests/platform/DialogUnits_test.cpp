#include "platform/framework/DialogUnits.h"

#include "QtTestApp.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogUnits, BaseUnitsComeFromTheDialogFont)
{
    ensureGuiApplication();
    const auto& units = platform::DialogUnits::standard();
    // DejaVu Sans stands in for "MS Shell Dlg"; at 11 px its letters average 7 px, its height is 13.
    EXPECT_EQ(units.baseX(), 7);
    EXPECT_EQ(units.baseY(), 13);
}

TEST(DialogUnits, ConversionRoundsLikeMulDiv)
{
    const platform::DialogUnits units(7, 13);
    struct Row {
        int units, x, y;
    };
    const Row rows[] = {{0, 0, 0}, {4, 7, 7},   {1, 2, 2},    {2, 4, 3},
                        {3, 5, 5}, {8, 14, 13}, {-3, -5, -5}, {121, 212, 197}};
    for (const Row& row : rows) {
        EXPECT_EQ(units.toPixelsX(row.units), row.x) << row.units;
        EXPECT_EQ(units.toPixelsY(row.units), row.y) << row.units;
    }
    EXPECT_EQ(units.toPixels(7, 7, 50, 14), QRect(12, 11, 88, 23));
}

}  // namespace
