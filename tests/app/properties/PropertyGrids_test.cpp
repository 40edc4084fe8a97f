/*
 * Fills property grids from view descriptors and checks the resulting rows, first one descriptor
 * kind at a time and then as a mixed list with separate values. A descriptor's kind decides the
 * row's type, editor and description, and its text is parsed into the row's variant; a colour
 * becomes a group of three sub-rows. The fixture gives each test its own grid, and filling appends
 * to whatever the grid already holds.
 */
#include "app/properties/PropertyGrids.h"

#include "platform/framework/PropertyGrid.h"

#include "tests/app/WidgetTestApp.h"

#include <gtest/gtest.h>

namespace {

using bx::View;
using platform::PropertyGridRow;
using platform::oleaut::Variant;

// The null pointer ends the list, since no length is passed along with it; the five names before
// it become the row's options and its description.
const char* const colours[] = {"Blue", "Red", "Green", "Yellow", "Gray", nullptr};

// The value comes before the choices here, unlike in the descriptor itself, so that kinds without
// choices can leave the last argument out.
View::PropertyDescriptor descriptor(int kind, const char* name, const char* value, const char* const* choices = nullptr)
{
    return View::PropertyDescriptor{kind, name, choices, value};
}

// A row as the tests compare it: name, value or sub-row values, description.
struct Shape {
    std::string name;
    std::vector<Variant> values;
    std::string description;
};

std::vector<Shape> shapesOf(const platform::PropertyGrid& grid)
{
    std::vector<Shape> shapes;
    for (int i = 0; i < grid.rowCount(); ++i) {
        const PropertyGridRow* row = grid.row(i);
        Shape shape{row->name().toStdString(), {}, row->description().toStdString()};
        // A group row contributes the values of its sub-rows, so a colour yields three entries
        // where a plain row yields one.
        row->appendValueSequence(shape.values);
        shapes.push_back(shape);
    }
    return shapes;
}

class PropertyGridsTest : public ::testing::Test {
protected:
    // Members are initialised in order of declaration, so this one has to stay above the grid: the
    // comma expression makes the application ready before the grid is constructed.
    bool applicationReady = (ensureWidgetApplication(), true);
    platform::PropertyGrid grid;
};

TEST_F(PropertyGridsTest, EachDescriptorKindGivesItsRows)
{
    struct Row {
        View::PropertyDescriptor descriptor;
        std::vector<Variant> values;  // empty: no row
        std::string description;
    };
    // Integer rows hold I4 while colour components hold INT, and the comparison tells them apart.
    // Only the exact text True counts as true. Missing colour components repeat the first one, so
    // 7 gives 7, 7, 7 and 1,2 gives 1, 2, 1; a fourth is ignored and an unreadable one is 0. A
    // choice without options and the kinds 1 and 9 give no row at all.
    const Row rows[] = {
        {descriptor(View::Integer, "Size", "9"), {Variant::fromI4(9)}, "Integer"},
        {descriptor(View::Integer, "Size", "12abc"), {Variant::fromI4(12)}, "Integer"},
        {descriptor(View::Integer, "Size", "abc"), {Variant::fromI4(0)}, "Integer"},
        {descriptor(View::Integer, "Size", "-3"), {Variant::fromI4(-3)}, "Integer"},
        {descriptor(View::Text, "File", "a,b \xc3\xa9"), {Variant::fromText(u"a,b \u00e9")}, "String"},
        {descriptor(View::Boolean, "Is Filled", "True"), {Variant::fromBool(true)}, "True or False"},
        {descriptor(View::Boolean, "Is Filled", "true"), {Variant::fromBool(false)}, "True or False"},
        {descriptor(View::Boolean, "Is Filled", "False"), {Variant::fromBool(false)}, "True or False"},
        {descriptor(View::Choice, "Color", "Gray", colours),
         {Variant::fromText(u"Gray")},
         "Can be Blue Red Green Yellow Gray"},
        {descriptor(View::Choice, "Color", "Gray"), {}, ""},
        {descriptor(View::Color, "Name Color", "0,0,0"),
         {Variant::fromInt(0), Variant::fromInt(0), Variant::fromInt(0)},
         ""},
        {descriptor(View::Color, "Name Color", "7"),
         {Variant::fromInt(7), Variant::fromInt(7), Variant::fromInt(7)},
         ""},
        {descriptor(View::Color, "Name Color", "1,2"),
         {Variant::fromInt(1), Variant::fromInt(2), Variant::fromInt(1)},
         ""},
        {descriptor(View::Color, "Name Color", "10,20,30,40"),
         {Variant::fromInt(10), Variant::fromInt(20), Variant::fromInt(30)},
         ""},
        {descriptor(View::Color, "Name Color", "x,255,"),
         {Variant::fromInt(0), Variant::fromInt(255), Variant::fromInt(0)},
         ""},
        {descriptor(1, "Unused", "1"), {}, ""},
        {descriptor(9, "Unknown", "1"), {}, ""},
    };
    for (const Row& row : rows) {
        // Without this the rows of earlier descriptors would pile up and the count checks below
        // would fail.
        grid.removeAll();
        FillGridFromDescriptors(grid, {row.descriptor});
        const std::string label = row.descriptor.name + " '" + row.descriptor.defaultValue + "'";
        if (row.values.empty()) {
            EXPECT_EQ(grid.rowCount(), 0) << label;
            continue;
        }
        // This has to be an assertion, because the checks after it read the first shape.
        ASSERT_EQ(grid.rowCount(), 1) << label;
        const auto shapes = shapesOf(grid);
        EXPECT_EQ(shapes[0].name, row.descriptor.name) << label;
        EXPECT_EQ(shapes[0].values, row.values) << label;
        EXPECT_EQ(shapes[0].description, row.description) << label;
    }
}

TEST_F(PropertyGridsTest, ChoiceRowsTakeOnlyTheirOptions)
{
    FillGridFromDescriptors(grid, {descriptor(View::Choice, "Color", "Gray", colours)});
    PropertyGridRow* row = grid.row(0);
    EXPECT_EQ(row->displayText(), QStringLiteral("Gray"));
    EXPECT_EQ(row->options().size(), 5);
    EXPECT_FALSE(row->typedTextAllowed());
    EXPECT_EQ(row->editor(), PropertyGridRow::Editor::Choice);
}

TEST_F(PropertyGridsTest, ColourRowsHaveThreeDigitOnlySubRows)
{
    FillGridFromDescriptors(grid, {descriptor(View::Color, "Weight Color", "1,2,3")});
    const PropertyGridRow* group = grid.row(0);
    ASSERT_EQ(group->subRowCount(), 3);
    const char* names[] = {"Red", "Green", "Blue"};
    const char* descriptions[] = {"R", "G", "B"};
    for (int i = 0; i < 3; ++i) {
        const PropertyGridRow* component = group->subRow(i);
        EXPECT_EQ(component->name(), QLatin1String(names[i]));
        EXPECT_EQ(component->description(), QLatin1String(descriptions[i]));
        EXPECT_EQ(component->value(), Variant::fromInt(i + 1));
        // The filter works on characters, so a minus sign is refused while typing and a component
        // cannot be made negative.
        EXPECT_EQ(component->validCharacters(), QStringLiteral("0123456789"));
        EXPECT_FALSE(component->acceptsPartialText(QStringLiteral("-1")));
        EXPECT_FALSE(component->acceptsPartialText(QStringLiteral("1a")));
        EXPECT_TRUE(component->acceptsPartialText(QStringLiteral("255")));
    }
}

TEST_F(PropertyGridsTest, ValuesReplaceDefaultsAndRowsAreAppended)
{
    const View::PropertyDescriptors descriptors = {
        descriptor(View::Boolean, "Is Filled", "False"), descriptor(View::Choice, "Color", "Gray", colours),
        descriptor(View::Color, "Name Color", "0,0,0"), descriptor(View::Integer, "Size", "9"),
        descriptor(View::Choice, "Broken", "x")};
    // Three fills go into one grid. The choice named Broken has no options and gives no row either
    // time, so the total is 4 + 4 + 1 = 9 rows.
    FillGridFromDescriptors(grid, descriptors);
    // Values are matched to descriptors by position, so y belongs to Broken and vanishes with it.
    FillGridFromDescriptorsAndValues(grid, descriptors, {"True", "Red", "255,128,0", "12", "y"});
    // With no value supplied the row shows 0, not the descriptor's default of 5.
    FillGridFromDescriptorsAndValues(grid, {descriptor(View::Integer, "Short", "5")}, {});
    EXPECT_EQ(grid.rowCount(), 9);
    // The parentheses around the vector are needed because the preprocessor would otherwise split
    // the macro's arguments at the commas inside the braces. Each colour counts three values, so
    // nine rows give thirteen entries.
    EXPECT_EQ(
        grid.valueSequence(),
        (std::vector<Variant>{Variant::fromBool(false), Variant::fromText(u"Gray"), Variant::fromInt(0),
                              Variant::fromInt(0), Variant::fromInt(0), Variant::fromI4(9), Variant::fromBool(true),
                              Variant::fromText(u"Red"), Variant::fromInt(255), Variant::fromInt(128),
                              Variant::fromInt(0), Variant::fromI4(12), Variant::fromI4(0)}));
}

}  // namespace
