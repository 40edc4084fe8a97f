/*
 * Drives the property class dialog through its real child controls, which are found by object
 * names of the form "id1036", while a scripted runner stands in for the user. A test ticks rows in
 * the dialog's list, runs the dialog with DoModal and then reads the selected classes and names
 * from its public members. The expected classes are the prototypes of the shared
 * CPropertyRegistry, compared by pointer, so the dialog has to hand out those very objects. Each
 * test gets a dialog of its own, but ticks last from one run to the next within a test.
 */
#include "app/properties/CPropClassList.h"

#include "app/properties/CPropertyRegistry.h"
#include "bx/model/values/Property.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/ScriptedDialogRunner.h"

#include "tests/app/WidgetTestApp.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

class CPropClassListTest : public ::testing::Test {
protected:
    // Finds a child by both its id and its widget type. When there is none, the failure is
    // recorded with the id and null is returned.
    template <class T> T* control(int id)
    {
        T* found = dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }

    // Compares the first column, the type name, and gives the first match, or -1 when no row has
    // that name.
    int rowOf(const char* name) const
    {
        for (int i = 0; i < dialog.list().count(); ++i)
            if (dialog.list().text(i, 0) == QLatin1String(name))
                return i;
        return -1;
    }

    void tick(const char* name) { dialog.list().setChecked(rowOf(name), true); }

    // Runs the dialog, pressing the button `id`.
    int runPressing(int id)
    {
        platform::ScriptedDialogRunner runner;
        // DoModal hands the dialog to this function. The click runs the dialog's own button
        // handling, and the result which that leaves behind is returned: Accepted for button 1,
        // Rejected for button 2.
        runner.push([this, id](QDialog& shown) {
            control<QPushButton>(id)->click();
            return shown.result();
        });
        return dialog.DoModal(runner);
    }

    // The application exists before the dialog is made.
    bool applicationReady = (ensureWidgetApplication(), true);
    // Must stay below applicationReady: members are initialised in the order of their declaration,
    // and Qt does not allow a widget to be made before the application object.
    CPropClassList dialog;
};

TEST_F(CPropClassListTest, ControlsStandWhereTheLayoutPutsThem)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    EXPECT_EQ(dialog.objectName(), QStringLiteral("id314"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Property Classes"));
    // Sizes and positions are written in dialog units and converted here, so the test holds no
    // pixel figures that depend on the font.
    EXPECT_EQ(dialog.size(), QSize(units.toPixelsX(221), units.toPixelsY(233)));
    struct Row {
        int id;
        QRect units;
        const char* text;
    };
    const Row rows[] = {{1, {108, 212, 50, 14}, "OK"}, {2, {164, 212, 50, 14}, "Cancel"}};
    for (const Row& row : rows) {
        auto* button = control<QPushButton>(row.id);
        EXPECT_EQ(button->geometry(),
                  units.toPixels(row.units.x(), row.units.y(), row.units.width(), row.units.height()));
        EXPECT_EQ(button->text(), QLatin1String(row.text));
    }
    EXPECT_TRUE(control<QPushButton>(1)->isDefault());
    EXPECT_EQ(control<QTableView>(1036)->geometry(), units.toPixels(7, 7, 207, 165));
    EXPECT_EQ(control<QLabel>(1037)->geometry(), units.toPixels(7, 174, 207, 10));
    EXPECT_EQ(control<QLabel>(1038)->geometry(), units.toPixels(7, 184, 207, 25));
    EXPECT_EQ(control<QLabel>(1037)->text(), QString());
    EXPECT_EQ(control<QLabel>(1038)->text(), QString());
    EXPECT_EQ(control<QLabel>(1037)->font().weight(), QFont::Normal);

    auto* view = control<QTableView>(1036);
    EXPECT_EQ(view->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Type"));
    EXPECT_EQ(view->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Class"));
    EXPECT_EQ(view->columnWidth(0), 100);
    EXPECT_EQ(view->columnWidth(1), 170);
    EXPECT_EQ(view->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_TRUE(view->showGrid());
    EXPECT_TRUE(view->model()->flags(view->model()->index(0, 0)) & Qt::ItemIsUserCheckable);
}

TEST_F(CPropClassListTest, ListsTheFourteenClassesForUsers)
{
    struct Row {
        const char* type;
        const char* valueType;
    };
    const Row rows[] = {{"Name", ""},
                        {"Color", ""},
                        {"X", "int"},
                        {"Y", "int"},
                        {"Z", "int"},
                        {"Selected", "bool"},
                        {"Weight", "int"},
                        {"Visited", "bool"},
                        {"String", ""},
                        {"Int", "int"},
                        {"Real", "double"},
                        {"Bool", "bool"},
                        {"Pointer", "void * __ptr64"},
                        {"Fading", "int"}};
    const PropertyClassListModel& list = dialog.list();
    // An assertion, since the loop reads fourteen rows from the list.
    ASSERT_EQ(list.count(), 14);
    for (int i = 0; i < 14; ++i) {
        EXPECT_EQ(list.text(i, 0), QLatin1String(rows[i].type)) << i;
        EXPECT_EQ(list.text(i, 1), QLatin1String(rows[i].valueType)) << rows[i].type;
        EXPECT_EQ(list.itemData(i), CPropertyRegistry::GetInstance()->GetPrototype(rows[i].type));
        EXPECT_FALSE(list.isChecked(i));
    }
    EXPECT_TRUE(dialog.m_selectedClasses.empty());
    EXPECT_TRUE(dialog.m_selectedNames.empty());
}

TEST_F(CPropClassListTest, RowsAreAppendedAtTheEnd)
{
    // A registered class that is not among the fourteen listed at the start, so both rows seen
    // below come from the two calls.
    bx::Property* r1 = CPropertyRegistry::GetInstance()->GetPrototype("_R1");
    dialog.AddPropertyClass(r1);
    // The same prototype again under a name given by the caller: row 14 shows the class's own
    // name, row 15 this one, and both lead to the same object.
    dialog.AddNamedPropertyClass(u"Gr\u00f6\u00dfe", r1);
    const PropertyClassListModel& list = dialog.list();
    ASSERT_EQ(list.count(), 16);
    EXPECT_EQ(list.text(14, 0), QStringLiteral("_R1"));
    EXPECT_EQ(list.text(14, 1), QStringLiteral("double"));
    EXPECT_EQ(list.text(15, 0), QStringLiteral("Gr\u00f6\u00dfe"));
    EXPECT_EQ(list.itemData(15), r1);
    dialog.list().setChecked(15, true);
    ASSERT_EQ(runPressing(1), QDialog::Accepted);
    // The name comes back in UTF-8, where each of the two special letters takes two bytes. The
    // literal is split before the last "e" because that is also a hexadecimal digit and would
    // otherwise be read as part of the escape \x9f.
    EXPECT_EQ(dialog.m_selectedNames, std::vector<std::string>{"Gr\xc3\xb6\xc3\x9f"
                                                               "e"});
}

TEST_F(CPropClassListTest, TheFocusedRowIsDescribed)
{
    auto* view = control<QTableView>(1036);
    struct Row {
        const char* name;
        const char* title;
    };
    const Row rows[] = {{"Int", "Int : int"}, {"Name", "Name"}, {"Pointer", "Pointer : void * __ptr64"}};
    for (const Row& row : rows) {
        // Moving the current index is enough to refresh both labels, with no event loop running.
        // Column 1 is used, so the description must follow the row and not just the first column.
        view->setCurrentIndex(view->model()->index(rowOf(row.name), 1));
        EXPECT_EQ(control<QLabel>(1037)->text(), QLatin1String(row.title));
        EXPECT_EQ(control<QLabel>(1038)->text().toStdString(),
                  CPropertyRegistry::GetInstance()->GetPrototype(row.name)->typeName());
    }
}

TEST_F(CPropClassListTest, OkGivesTheTickedClassesInListOrder)
{
    // Ticked in reverse on purpose of the check: "Fading" is the last row and "Name" the first,
    // yet "Name" has to come first in the result.
    tick("Fading");
    tick("Name");
    ASSERT_EQ(runPressing(1), QDialog::Accepted);
    EXPECT_EQ(dialog.m_selectedNames, (std::vector<std::string>{"Name", "Fading"}));
    const CPropertyRegistry& registry = *CPropertyRegistry::GetInstance();
    EXPECT_EQ(dialog.m_selectedClasses,
              (std::vector<bx::Property*>{registry.GetPrototype("Name"), registry.GetPrototype("Fading")}));
}

TEST_F(CPropClassListTest, NothingTickedOrCancelGivesNothing)
{
    ASSERT_EQ(runPressing(1), QDialog::Accepted);
    EXPECT_TRUE(dialog.m_selectedClasses.empty());
    // The second run uses the same dialog with a row ticked, so the empty results after Cancel
    // show that the tick was not taken over.
    tick("X");
    ASSERT_EQ(runPressing(2), QDialog::Rejected);
    EXPECT_TRUE(dialog.m_selectedClasses.empty());
    EXPECT_TRUE(dialog.m_selectedNames.empty());
}

TEST_F(CPropClassListTest, AnAcceptedRunWithoutThePressReadsTheTicks)
{
    tick("Y");
    platform::ScriptedDialogRunner runner;
    // The runner returns Accepted without clicking anything, so no button handler has run. DoModal
    // itself has to see to it that the ticks are collected.
    runner.pushResult(QDialog::Accepted);
    ASSERT_EQ(dialog.DoModal(runner), QDialog::Accepted);
    EXPECT_EQ(dialog.m_selectedNames, std::vector<std::string>{"Y"});
}

}  // namespace
