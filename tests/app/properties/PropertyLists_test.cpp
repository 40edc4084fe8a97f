/*
 * Exercises the tick-list operations for a schema of property classes: moving, deleting,
 * renumbering, reading out, and appending rows directly or through a chooser dialog. Each row
 * pairs its position in column 0 and a class name in column 1 with a pointer to the registry's
 * prototype, and the tests check that these stay in step. Lists are built from short strings in
 * which a trailing star means ticked, and they are turned back into the same form for comparison.
 * The chooser is answered by scripted steps queued before the call that opens it.
 */
#include "app/properties/PropertyLists.h"

#include "app/properties/CPropClassList.h"
#include "app/properties/CPropertyRegistry.h"
#include "bx/model/values/NamedProperties.h"
#include "platform/framework/ScriptedDialogRunner.h"

#include "tests/app/WidgetTestApp.h"

#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// One row as a test sees it: the class name, with '*' when ticked.
std::vector<std::string> rowsOf(const PropertyClassListModel& list)
{
    std::vector<std::string> rows;
    for (int i = 0; i < list.count(); ++i)
        rows.push_back(list.text(i, 1).toStdString() + (list.isChecked(i) ? "*" : ""));
    return rows;
}

std::vector<std::string> numbersOf(const PropertyClassListModel& list)
{
    std::vector<std::string> numbers;
    for (int i = 0; i < list.count(); ++i)
        numbers.push_back(list.text(i, 0).toStdString());
    return numbers;
}

// A list of registry classes; a trailing '*' ticks the row.
std::unique_ptr<PropertyClassListModel> listOf(const std::vector<std::string>& rows)
{
    auto list = MakePropertyClassList();
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    for (const std::string& row : rows) {
        // The test for an empty string comes first because back() on one is undefined.
        const bool ticked = !row.empty() && row.back() == '*';
        const std::string name = ticked ? row.substr(0, row.size() - 1) : row;
        AppendPropertyItem(*list, registry.GetPrototype(name));
        // The row just appended is the last one, so the tick is set right after the append.
        list->setChecked(list->count() - 1, ticked);
    }
    return list;
}

TEST(PropertyLists, MovesFollowTheTicks)
{
    struct Row {
        const char* label;
        std::vector<std::string> rows;
        bool up;
        std::vector<std::string> expected;
    };
    // Ticked rows move one place and keep their order, so X, Y*, Z, Name* going up becomes Y*, X,
    // Name*, Z. If the row at the edge in the direction of travel is ticked, nothing moves, not
    // even ticked rows further away: X*, Y, Z* stays the same both ways. Ticks belong to rows and
    // not to classes, as the list with X twice shows.
    const Row rows[] = {
        {"empty up", {}, true, {}},
        {"empty down", {}, false, {}},
        {"block up", {"X", "Y*", "Z*"}, true, {"Y*", "Z*", "X"}},
        {"first ticked: nothing", {"Y*", "Z*", "X"}, true, {"Y*", "Z*", "X"}},
        {"first and last ticked up", {"X*", "Y", "Z*"}, true, {"X*", "Y", "Z*"}},
        {"first and last ticked down", {"X*", "Y", "Z*"}, false, {"X*", "Y", "Z*"}},
        {"block down", {"X*", "Y*", "Z"}, false, {"Z", "X*", "Y*"}},
        {"apart up", {"X", "Y*", "Z", "Name*"}, true, {"Y*", "X", "Name*", "Z"}},
        {"apart down", {"X*", "Y", "Z*", "Name"}, false, {"Y", "X*", "Name", "Z*"}},
        {"none ticked", {"X", "Y"}, true, {"X", "Y"}},
        {"same class twice", {"X", "X*", "Y"}, false, {"X", "Y", "X*"}},
    };
    for (const Row& row : rows) {
        auto list = listOf(row.rows);
        row.up ? MoveCheckedItemsUp(*list) : MoveCheckedItemsDown(*list);
        EXPECT_EQ(rowsOf(*list), row.expected) << row.label;
        for (int i = 0; i < list->count(); ++i) {
            // Column 0 tells the position and not the identity of a row, so a move must carry the
            // name, tick and prototype but leave the number behind.
            EXPECT_EQ(list->text(i, 0), QString::number(i)) << row.label << ": numbers stay where they are";
            EXPECT_EQ(list->itemData(i), CPropertyRegistry::GetInstance()->GetPrototype(list->text(i, 1).toStdString()))
                << row.label << ": prototypes move with their names";
        }
    }
}

TEST(PropertyLists, DeletingTickedRowsRenumbers)
{
    auto list = listOf({"Name", "X*", "Y", "Z*", "Weight"});
    DeleteCheckedItems(*list);
    EXPECT_EQ(rowsOf(*list), (std::vector<std::string>{"Name", "Y", "Weight"}));
    EXPECT_EQ(numbersOf(*list), (std::vector<std::string>{"0", "1", "2"}));

    // With neighbouring rows ticked, a deletion that steps past the row moving into the gap would
    // leave Y behind.
    auto all = listOf({"X*", "Y*"});
    DeleteCheckedItems(*all);
    EXPECT_EQ(all->count(), 0);
    auto empty = listOf({});
    DeleteCheckedItems(*empty);
    EXPECT_EQ(empty->count(), 0);
}

TEST(PropertyLists, RenumberingStartsAtTheGivenRow)
{
    auto list = listOf({"X", "Y", "Z", "Name"});
    // The placeholder shows which rows are rewritten: starting at 2, the first two must keep
    // theirs.
    for (int i = 0; i < list->count(); ++i)
        list->setText(i, 0, QStringLiteral("?"));
    RenumberItems(*list, 2);
    EXPECT_EQ(numbersOf(*list), (std::vector<std::string>{"?", "?", "2", "3"}));
    // A start beyond the last row is allowed and changes nothing.
    RenumberItems(*list, 9);
    EXPECT_EQ(numbersOf(*list), (std::vector<std::string>{"?", "?", "2", "3"}));
}

TEST(PropertyLists, ReadingTheSchemaReplacesTheVector)
{
    auto list = listOf({"Y", "X", "Y"});
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    // The vector starts with an entry that is not in the list, so appending to it instead of
    // replacing its contents would show up. The class listed twice must also come back twice, in
    // row order.
    std::vector<bx::Property*> properties{registry.GetPrototype("Name")};
    GetListProperties(properties, *list);
    EXPECT_EQ(properties, (std::vector<bx::Property*>{registry.GetPrototype("Y"), registry.GetPrototype("X"),
                                                      registry.GetPrototype("Y")}));
    GetListProperties(properties, *listOf({}));
    EXPECT_TRUE(properties.empty());
}

TEST(PropertyLists, AppendedRowsReferToTheRegistrysPrototype)
{
    auto list = listOf({"Name"});
    // Rows keep a bare pointer, and this object is destroyed before the list is. The append
    // therefore has to look up the registry's Weight by class instead of storing the address it
    // was given.
    const bx::Weight temporary(7);
    AppendPropertyItem(*list, &temporary);
    EXPECT_EQ(list->text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(list->text(1, 1), QStringLiteral("Weight"));
    EXPECT_EQ(list->itemData(1), CPropertyRegistry::GetInstance()->GetPrototype("Weight"));

    const bx::_R3 unregistered;
    try {
        AppendPropertyItem(*list, &unregistered);
        FAIL() << "an unregistered class was appended";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Property is not registered");
    }
    // The refused append must not leave a partly filled row behind; the count is still Name plus
    // Weight.
    EXPECT_EQ(list->count(), 2);
}

// Ticks the rows of the chooser whose first column holds one of the names, in the given order.
platform::ScriptedDialogRunner::Step tickAndAnswer(std::vector<QString> names, bool ok)
{
    // The names and the flag are captured by copy because the step runs later, when the dialog is
    // opened, and by then the arguments of this function are gone.
    return [names, ok](QDialog& dialog) {
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("id1036"));
        for (const QString& name : names) {
            // The search starts at the first row and stops after one exact match; a name that is
            // not found is passed over without failing the test.
            const auto matches =
                view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, name, 1, Qt::MatchExactly);
            if (!matches.isEmpty())
                view->model()->setData(matches.front(), Qt::Checked, Qt::CheckStateRole);
        }
        auto* button = dialog.findChild<QPushButton*>(QString::fromLatin1(ok ? "id1" : "id2"));
        // The click ends the dialog through its own button handling, so the result is read only
        // afterwards.
        button->click();
        return dialog.result();
    };
}

TEST(PropertyLists, ChosenClassesAreAppendedInListOrder)
{
    // Qt needs an application object before any widget is created, and the chooser is a dialog;
    // the tests above work on the list model alone.
    ensureWidgetApplication();
    auto list = listOf({"X"});
    platform::ScriptedDialogRunner runner;
    // The names are ticked out of order on purpose: the rows arrive in the chooser's order, Name,
    // X, Fading. X is added although the list already has one, so duplicates are allowed.
    runner.push(tickAndAnswer({QStringLiteral("Fading"), QStringLiteral("Name"), QStringLiteral("X")}, true));
    AddPropertyClassesToList(*list, runner);
    EXPECT_EQ(rowsOf(*list), (std::vector<std::string>{"X", "Name", "X", "Fading"}));
    EXPECT_EQ(numbersOf(*list), (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(list->itemData(3), CPropertyRegistry::GetInstance()->GetPrototype("Fading"));

    runner.push(tickAndAnswer({QStringLiteral("Y")}, false));
    AddPropertyClassesToList(*list, runner);
    EXPECT_EQ(list->count(), 4) << "Cancel adds nothing";
    // Both calls must have opened the same dialog, the cancelled one included, and the next check
    // makes sure that no scripted answer was left unused.
    EXPECT_EQ(runner.asked(), (std::vector<QString>{QStringLiteral("id314"), QStringLiteral("id314")}));
    EXPECT_TRUE(runner.exhausted());
}

}  // namespace
