/*
 * Drives a seven-page wizard through its buttons, edits, lists and grids, and checks the answers
 * it collects. The fixture puts one wizard on its first page; tests walk it with Next, find
 * controls by numeric id and compare the wizard's m_ members, which are filled as pages are left.
 * Nothing waits for a user: scripts queued in the dialog and wizard runners act when a dialog or
 * the wizard opens, and message boxes are recorded for inspection. A script therefore has to be
 * pushed before the click or DoModal call that consumes it.
 */
#include "app/properties/CPropertyRegistry.h"
#include "app/properties/PropertyLists.h"
#include "app/wizard/CNewSpaceWiz.h"
#include "app/wizard/CNewSpaceWizCreateGraphPage.h"
#include "app/wizard/CNewSpaceWizFinalPage.h"
#include "app/wizard/CNewSpaceWizPropsPage2.h"
#include "app/wizard/CNewSpaceWizVerticesEdgesPage.h"
#include "app/wizard/CNewSpaceWizViewPropsPage2.h"
#include "app/wizard/SchemaListsPage.h"

#include "bx/model/support/Random.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/DialogUnits.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/ScriptedDialogRunner.h"
#include "platform/framework/ScriptedMessageBox.h"
#include "platform/framework/ScriptedWizardRunner.h"

#include "tests/app/GridEditing.h"
#include "tests/app/PrototypeLists.h"
#include "tests/app/WidgetTestApp.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using platform::oleaut::Variant;

// GoogleTest builds a new fixture for each test, so rows, recorded messages and queued dialogs do
// not carry over. The shared random generator lives outside the fixture, so the test that depends
// on its first values resets it itself.
class NewSpaceWizardTest : public ::testing::Test {
protected:
    NewSpaceWizardTest()
    {
        // Registered before the pages are added; the icon test below counts on Icon being the
        // third entry of the vertex class box.
        factories.vertexViews().setIconViewSupport(std::make_unique<bx::IconViewClass>());
        wizard.AddNewSpacePages();
        // Enters the first page without a modal run, so control() and next() have a current page
        // to work on.
        wizard.restart();
    }

    // Looks on the current page alone, so the wizard must already stand on the page that owns the
    // id. A miss is recorded with EXPECT, because ASSERT cannot be used in a function that returns
    // a value; the caller then receives null.
    template <class T> T* control(int id)
    {
        T* found = wizard.currentPage()->findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }

    // The index is the zero-based position in the page order, not the dialog number: 5 means the
    // page named id321. Page must be the real class or a base of it, since a failed cast would be
    // dereferenced. Unlike control(), this also reaches pages that are not current.
    template <class Page> Page& page(int index)
    {
        return *dynamic_cast<Page*>(wizard.page(wizard.pageIds().at(index)));
    }

    // Presses Next `count` times.
    void next(int count)
    {
        // A page that refuses its input keeps the wizard where it is, so callers that expect a
        // refusal check indexOfCurrent() afterwards.
        for (int i = 0; i < count; ++i)
            wizard.button(QWizard::NextButton)->click();
    }

    int indexOfCurrent() const { return static_cast<int>(wizard.pageIds().indexOf(wizard.currentId())); }

    // Declared first because members are initialised in declaration order: the widget application
    // has to exist before the wizard creates any widget. The comma expression drops the call's
    // result and stores true.
    bool applicationReady = (ensureWidgetApplication(), true);
    bx::ViewFactories factories;
    platform::ScriptedDialogRunner dialogs;
    platform::ScriptedMessageBox messages;
    // Declared after the two objects it is given, so it is built after them and destroyed before
    // them.
    CNewSpaceWiz wizard{dialogs, messages};
};

// Accepts each page as it opens, which pins down the defaults that the other tests start from.
TEST_F(NewSpaceWizardTest, OnlyNextGivesTheDefaultSchemasAndNoRows)
{
    platform::ScriptedWizardRunner runner;
    runner.push([this](QWizard& shown) {
        // Six presses lead from page 0 to page 6, the one that offers Finish. next() works on the
        // fixture's wizard, which is the same object the runner passes in as shown.
        next(6);
        shown.button(QWizard::FinishButton)->click();
        return shown.result();
    });
    ASSERT_EQ(wizard.DoModal(runner), CNewSpaceWiz::ID_WIZFINISH);
    EXPECT_EQ(runner.asked(), std::vector<QString>{QStringLiteral("NewSpaceWizard")});
    EXPECT_EQ(wizard.m_vertexProperties, prototypes({"Name"}));
    EXPECT_EQ(wizard.m_edgeProperties, prototypes({"Name"}));
    EXPECT_TRUE(wizard.m_graphProperties.empty());
    EXPECT_TRUE(wizard.m_graphVertexProperties.empty());
    EXPECT_TRUE(wizard.m_graphEdgeProperties.empty());
    EXPECT_EQ(wizard.m_vertexViewProperties, prototypes({"X", "Y", "Selected", "Fading"}));
    EXPECT_EQ(wizard.m_edgeViewProperties, prototypes({"Selected", "Fading"}));

    EXPECT_EQ(wizard.m_nVertexViewClass, 0);
    // The order is that of the rows in the vertex grid: the 9 at index 5 is the size that a later
    // test edits in grid row 5.
    const std::vector<Variant> square = {
        Variant::fromBool(false), text(u"Gray"), text(u"Gray"), text(u"NE"), text(u"E"), Variant::fromI4(9)};
    EXPECT_EQ(wizard.m_vertexViewValues, square);
    EXPECT_EQ(wizard.m_nEdgeViewClass, 0);
    EXPECT_EQ(wizard.m_edgeViewValues, std::vector<Variant>{text(u"Gray")});
    EXPECT_TRUE(wizard.m_graphValues.empty());
    // There is one entry here although the graph-level schemas are empty, because these values
    // follow the vertex schema, which holds Name.
    EXPECT_EQ(wizard.m_graphVertexValues, std::vector<Variant>{text(u"")});
    EXPECT_TRUE(wizard.m_vertexRows.space.empty());
    EXPECT_TRUE(wizard.m_edgeEnds.empty());
    EXPECT_TRUE(wizard.m_edgeRows.view.empty());
    EXPECT_EQ(wizard.m_nLayout, 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(NewSpaceWizardTest, PagesStandInOrderWithTheirCaptionsAndButtons)
{
    struct Row {
        int dialog;
        const char* caption;
        bool back;
        bool finish;
    };
    // Listed in page order; the loop uses the position in this table as the expected page index.
    // Back is disabled on the first page alone, and Finish replaces Next on the last.
    const Row rows[] = {
        {311, "New Space - Formal Space-Level Properties", false, false},
        {316, "New Space - Formal Graph-Level Properties", true, false},
        {313, "New Space - Formal View-Level Properties", true, false},
        {312, "New Space - Default View Classes", true, false},
        {317, "New Space - Actual Graph Properties", true, false},
        {321, "New Space - Actual Vertex and Edge Properties", true, false},
        {319, "New Space", true, true},
    };
    ASSERT_EQ(wizard.pageIds().size(), 7);
    for (int i = 0; i < 7; ++i) {
        const Row& row = rows[i];
        ASSERT_EQ(indexOfCurrent(), i);
        EXPECT_EQ(wizard.currentPage()->objectName(), QStringLiteral("id%1").arg(row.dialog));
        EXPECT_EQ(wizard.windowTitle(), QString::fromLatin1(row.caption)) << row.dialog;
        EXPECT_EQ(wizard.button(QWizard::BackButton)->isEnabled(), row.back) << row.dialog;
        // isVisibleTo() asks whether the button would show if the wizard did. The wizard is not
        // shown in this test, so isVisible() would be false for each button.
        EXPECT_EQ(wizard.button(QWizard::FinishButton)->isVisibleTo(&wizard), row.finish) << row.dialog;
        EXPECT_EQ(wizard.button(QWizard::NextButton)->isVisibleTo(&wizard), !row.finish) << row.dialog;
        EXPECT_TRUE(wizard.button(QWizard::CancelButton)->isVisibleTo(&wizard)) << row.dialog;
        // Moves on to the next row's page. After the last row nothing more is checked, so this
        // press has no effect on the outcome.
        next(1);
    }
}

TEST_F(NewSpaceWizardTest, CancelOnAnyPageTakesNoAnswers)
{
    // The count runs from 0 to 6 so that Cancel is pressed once on each of the seven pages. Each
    // pass uses a new wizard, since a cancelled one has already ended its run.
    for (int pages = 0; pages < 7; ++pages) {
        CNewSpaceWiz sheet(dialogs, messages);
        sheet.AddNewSpacePages();
        platform::ScriptedWizardRunner runner;
        runner.push([pages](QWizard& shown) {
            for (int i = 0; i < pages; ++i)
                shown.next();
            shown.button(QWizard::CancelButton)->click();
            return shown.result();
        });
        EXPECT_EQ(sheet.DoModal(runner), CNewSpaceWiz::IDCANCEL) << pages;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(NewSpaceWizardTest, SchemaButtonsEditTheListLeftOfThemAndNextTakesTheRows)
{
    // Page 311: "add" on the edge list appends the classes ticked in the class dialog.
    dialogs.push([](QDialog& dialog) {
        // The class dialog lists the available property classes with a check box in column 0. The
        // rows are searched by name, so the test does not depend on where a class stands in the
        // list.
        auto* classes = dialog.findChild<QTableView*>(QStringLiteral("id1036"));
        for (int row = 0; row < classes->model()->rowCount(); ++row) {
            const QString name = classes->model()->index(row, 0).data().toString();
            if (name == QLatin1String("Weight") || name == QLatin1String("Name"))
                classes->model()->setData(classes->model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        dialog.findChild<QPushButton*>(QStringLiteral("id1"))->click();
        return dialog.result();
    });
    // The click opens the class dialog and runs the script queued above before it returns.
    control<QPushButton>(1013)->click();
    // "del" on the vertex list with every row ticked empties it.
    auto& first = page<SchemaListsPage>(0);
    // The vertex list holds Name alone by default, so ticking row 0 ticks the whole list.
    first.list(0).setChecked(0, true);
    control<QPushButton>(1010)->click();
    next(2);
    // Page 313: "up" moves the ticked rows of the vertex view list, "down" those of the edge list.
    auto& views = page<SchemaListsPage>(2);
    // With X, Y, Selected, Fading, ticking rows 2 and 3 and pressing "up" moves both one place:
    // Selected goes to 1, Fading to 2, and Y drops to 3. The two keep their order.
    views.list(0).setChecked(2, true);
    views.list(0).setChecked(3, true);
    control<QPushButton>(1021)->click();
    views.list(1).setChecked(0, true);
    control<QPushButton>(1026)->click();
    // Column 0 shows the position and not a number that travels with the row, so row 1 reads "1"
    // after the move.
    EXPECT_EQ(views.list(0).text(1, 0), QStringLiteral("1"));
    next(1);
    EXPECT_TRUE(wizard.m_vertexProperties.empty());
    // The added classes follow the default Name, and a second Name is kept: a schema may hold the
    // same class twice.
    EXPECT_EQ(wizard.m_edgeProperties, prototypes({"Name", "Name", "Weight"}));
    EXPECT_EQ(wizard.m_vertexViewProperties, prototypes({"X", "Selected", "Fading", "Y"}));
    EXPECT_EQ(wizard.m_edgeViewProperties, prototypes({"Fading", "Selected"}));
    EXPECT_TRUE(dialogs.exhausted());
}

TEST_F(NewSpaceWizardTest, ControlsStandWhereTheLayoutPutsThem)
{
    const platform::DialogUnits& units = platform::DialogUnits::standard();
    struct Row {
        int page;
        int id;
        QRect box;
        const char* text;
    };
    // The boxes are in dialog units and are converted to pixels before the comparison. The first
    // field is the page position, so 5 stands for page id321. The text is compared for buttons
    // alone; lists and edits leave it blank.
    const Row rows[] = {
        {0, 1002, {0, 15, 100, 118}, ""},
        {0, 1012, {100, 60, 22, 14}, "down"},
        {0, 1003, {140, 15, 100, 118}, ""},
        {0, 1013, {240, 15, 22, 14}, "add"},
        {1, 1001, {0, 15, 100, 118}, ""},
        {1, 1019, {379, 60, 22, 14}, "down"},
        {2, 1016, {140, 15, 100, 118}, ""},
        {2, 1023, {240, 15, 22, 14}, "add"},
        {5, 1041, {0, 28, 157, 105}, ""},
        {5, 1045, {157, 59, 22, 14}, "prop"},
        {5, 1042, {189, 28, 190, 105}, ""},
        {5, 1046, {379, 28, 22, 14}, "add"},
        {5, 1056, {35, 138, 40, 14}, ""},
        {5, 1059, {107, 138, 40, 14}, ""},
        {5, 1058, {178, 139, 115, 14}, "Generate Random Graph"},
        {6, 1062, {21, 39, 54, 10}, "Tree Layout"},
        {6, 1064, {21, 71, 86, 10}, "Force-Directed Layout"},
    };
    for (const Row& row : rows) {
        QWizardPage* shown = wizard.page(wizard.pageIds().at(row.page));
        auto* widget = shown->findChild<QWidget*>(QStringLiteral("id%1").arg(row.id));
        ASSERT_NE(widget, nullptr) << row.id;
        EXPECT_EQ(widget->geometry(), units.toPixels(row.box.x(), row.box.y(), row.box.width(), row.box.height()))
            << row.page << " " << row.id;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            EXPECT_EQ(button->text(), QString::fromLatin1(row.text)) << row.id;
        }
    }
    EXPECT_EQ(wizard.page(wizard.pageIds().at(0))->size(), QSize(units.toPixelsX(402), units.toPixelsY(153)));
    // The grids of the default view classes hang 5 pixels under their combo boxes.
    auto& views = page<CNewSpaceWizViewPropsPage2>(3);
    for (QComboBox* combo : {&views.vertexClasses(), &views.edgeClasses()}) {
        platform::PropertyGrid& grid = combo == &views.vertexClasses() ? views.vertexGrid() : views.edgeGrid();
        EXPECT_EQ(combo->pos(),
                  QPoint(units.toPixelsX(combo == &views.vertexClasses() ? 0 : 205), units.toPixelsY(15)));
        // QRect::bottom() is the last row inside the rectangle, hence 6 for a gap of 5. A combo
        // box covering rows 20 to 39 has bottom() 39, so the grid starts at 45 and rows 40 to 44
        // stay free.
        EXPECT_EQ(grid.geometry(), QRect(combo->x(), combo->geometry().bottom() + 6, 280, 160));
    }
}

TEST_F(NewSpaceWizardTest, GraphValuesKeepTheirPlaceWhenTheClassKeepsItsType)
{
    auto& schemas = page<CNewSpaceWizPropsPage2>(1);
    auto& values = page<CNewSpaceWizCreateGraphPage>(4);
    next(1);
    PropertyClassListModel& graphSchema = schemas.list(0);
    // The same class is added twice on purpose: with equal names, position is what tells the two
    // values apart.
    AppendPropertyItem(graphSchema, CPropertyRegistry::GetInstance()->GetPrototype("Int"));
    AppendPropertyItem(graphSchema, CPropertyRegistry::GetInstance()->GetPrototype("Int"));
    // From page 1 to page 4, where the grid is built from the schemas chosen so far.
    next(3);
    platform::PropertyGrid& grid = values.grid();
    ASSERT_EQ(grid.rowCount(), 2);
    EXPECT_EQ(grid.row(0)->name(), QStringLiteral("Graph Properties"));
    EXPECT_EQ(grid.row(1)->name(), QStringLiteral("Vertex Properties"));
    ASSERT_EQ(grid.row(0)->subRowCount(), 2);
    EXPECT_EQ(grid.row(0)->subRow(0)->name(), QStringLiteral("Int"));
    EXPECT_EQ(grid.row(0)->subRow(0)->description(), QStringLiteral("Graph Property"));
    EXPECT_EQ(grid.row(1)->subRow(0)->description(), QStringLiteral("Vertex Property"));
    grid.setValue(grid.row(0)->subRow(0), Variant::fromInt(5));
    grid.setValue(grid.row(0)->subRow(1), Variant::fromInt(7));
    grid.setValue(grid.row(1)->subRow(0), text(u"g1"));

    for (int i = 0; i < 3; ++i)
        wizard.back();
    ASSERT_EQ(indexOfCurrent(), 1);
    // Going back stores the grid's values too, so an answer is not lost when the user returns to
    // change a schema.
    EXPECT_EQ(wizard.m_graphValues, (std::vector<Variant>{Variant::fromInt(5), Variant::fromInt(7)}));
    // The second Int is replaced by a Real. Back on the grid, place 0 still holds an Int and keeps
    // 5, while place 1 has changed type and starts at 0.0 instead of taking over the 7. The vertex
    // value keeps its text because its schema was not touched.
    graphSchema.setChecked(1, true);
    DeleteCheckedItems(graphSchema);
    AppendPropertyItem(graphSchema, CPropertyRegistry::GetInstance()->GetPrototype("Real"));
    next(3);
    ASSERT_EQ(grid.row(0)->subRowCount(), 2);
    EXPECT_EQ(grid.row(0)->subRow(0)->value(), Variant::fromInt(5));
    EXPECT_EQ(grid.row(0)->subRow(1)->value(), Variant::fromR8(0.0));
    EXPECT_EQ(grid.row(1)->subRow(0)->value(), text(u"g1"));
}

TEST_F(NewSpaceWizardTest, AnEditInProgressIsTakenByNext)
{
    wizard.show();
    next(4);
    platform::PropertyGrid& grid = page<CNewSpaceWizCreateGraphPage>(4).grid();
    grid.setCurrentIndex(grid.valueIndex(grid.row(1)->subRow(0)));
    // Making the cell current may already have opened its editor, so edit() is called just when
    // none is open.
    if (!grid.openEditor())
        grid.edit(grid.valueIndex(grid.row(1)->subRow(0)));
    auto* editor = qobject_cast<QLineEdit*>(grid.openEditor());
    ASSERT_NE(editor, nullptr);
    // The text is put into the editor without Enter, so it is still uncommitted when Next is
    // pressed. The comma is kept here, unlike in the icon's file name, which refuses one.
    editor->setText(QStringLiteral("typed, with a comma"));
    next(1);
    EXPECT_EQ(wizard.m_graphVertexValues, std::vector<Variant>{text(u"typed, with a comma")});
}

TEST_F(NewSpaceWizardTest, AnEditInProgressOnTheViewClassesPageIsTakenByNextAndFinish)
{
    // Each grid is tried with both ways of leaving the page. The row number serves twice: as the
    // grid row to edit and as the index of the stored value.
    const struct {
        const char* name;
        bool vertexGrid;
        int row;
        const char* typed;
        bool finish;
    } cases[] = {
        {"vertex size, Next", true, 5, "15", false},
        {"vertex size, Finish", true, 5, "15", true},
        {"edge colour, Next", false, 0, "Red", false},
        {"edge colour, Finish", false, 0, "Red", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one wizard, so each has to start again from the first page before the
        // three Next presses.
        wizard.restart();
        wizard.show();
        next(3);
        auto& views = page<CNewSpaceWizViewPropsPage2>(3);
        ASSERT_EQ(wizard.currentPage(), &views);
        platform::PropertyGrid& grid = c.vertexGrid ? views.vertexGrid() : views.edgeGrid();
        typeIntoEditor(grid, grid.row(c.row), QString::fromLatin1(c.typed));
        // accept() finishes straight from page 3, which has no visible Finish button, and the open
        // editor has to be taken on that path as well.
        if (c.finish)
            wizard.accept();
        else
            next(1);
        const std::vector<Variant>& values = c.vertexGrid ? wizard.m_vertexViewValues : wizard.m_edgeViewValues;
        // An ASSERT, because the index used below would otherwise read past the end of the list.
        ASSERT_GT(values.size(), std::size_t(c.row));
        EXPECT_EQ(grid.row(c.row)->displayText(), QString::fromLatin1(c.typed));
        EXPECT_EQ(values[std::size_t(c.row)], grid.row(c.row)->value());
        EXPECT_TRUE(messages.shown().empty());
    }
}

TEST_F(NewSpaceWizardTest, TheIconClassRefusesACommaInItsTexts)
{
    next(3);
    auto& views = page<CNewSpaceWizViewPropsPage2>(3);
    auto* combo = control<QComboBox>(1028);
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(2), QStringLiteral("Icon"));
    EXPECT_EQ(control<QComboBox>(1030)->itemText(0), QStringLiteral("Straight"));
    combo->setCurrentIndex(2);
    // The page's own member follows the combo box at once. The wizard's member of the same name
    // changes later, when Next accepts the page; it is still -1 after the refusal below.
    EXPECT_EQ(views.m_nVertexViewClass, 2);
    platform::PropertyGrid& grid = views.vertexGrid();
    ASSERT_EQ(grid.rowCount(), 9);
    EXPECT_EQ(grid.row(0)->name(), QStringLiteral("File"));
    EXPECT_EQ(grid.row(4)->value(), Variant::fromI4(32));
    EXPECT_EQ(grid.row(8)->value(), text(u"E"));

    // The comma is accepted by the grid and refused on Next: the wizard stays on page 3, shows one
    // message and takes over no class.
    grid.setValue(grid.row(0), text(u"a,b.ico"));
    next(1);
    EXPECT_EQ(indexOfCurrent(), 3);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("The icon's file cannot contain ',': it separates the fields of the view's description."));
    EXPECT_EQ(wizard.m_nVertexViewClass, -1);

    grid.setValue(grid.row(0), text(u"ab.ico"));
    next(1);
    EXPECT_EQ(indexOfCurrent(), 4);
    EXPECT_EQ(wizard.m_nVertexViewClass, 2);
    // Thirteen values for nine top-level rows, so for this class a grid row number is not in
    // general an index into the stored values. They do agree for the file name, which comes first
    // in both.
    EXPECT_EQ(wizard.m_vertexViewValues.size(), 13u);
    EXPECT_EQ(wizard.m_vertexViewValues.front(), text(u"ab.ico"));
}

TEST_F(NewSpaceWizardTest, RandomGraphFromTheEditsAndTheirMessages)
{
    // The generator is shared by the process, so it is put back to its start before drawing. With
    // four vertices, 41 / (32767 / 4) = 0.005 gives row 0 and 18467 / 8191.75 = 2.25 gives row 2,
    // which is the first edge expected below.
    bx::Random::shared().reset();
    next(5);
    auto& rows = page<CNewSpaceWizVerticesEdgesPage>(5);
    auto* vertices = control<QLineEdit>(1056);
    auto* edges = control<QLineEdit>(1059);
    EXPECT_EQ(vertices->text(), QStringLiteral("30"));
    EXPECT_EQ(edges->text(), QStringLiteral("50"));

    struct Case {
        const char* vertices;
        const char* edges;
        const char* message;
        std::int64_t vertexRows, edgeRows;
    };
    // The cases build on each other, so their order matters. Refused input adds nothing, and 0 and
    // 10 on an empty table adds no edges and uses no generator values. Then 4 and 6 makes four
    // vertices and six edges, and the last case adds ten edges among those four, giving 16.
    const Case cases[] = {
        {"x", "50", "Please enter an integer.", 0, 0},
        {"3", "5.5", "Please enter an integer.", 0, 0},
        {"2000000", "5", "Please enter an integer between 0 and 1000000.", 0, 0},
        {"0", "10", "", 0, 0},  // no vertex row to join
        {"4", "6", "", 4, 6},
        {"0", "10", "", 4, 16},
    };
    for (const Case& c : cases) {
        messages.clear();
        vertices->setText(QString::fromLatin1(c.vertices));
        edges->setText(QString::fromLatin1(c.edges));
        control<QPushButton>(1058)->click();
        const VertexEdgeRows& table = rows.tables().rows();
        EXPECT_EQ(table.vertexCount(), c.vertexRows) << c.vertices << " " << c.edges;
        EXPECT_EQ(table.edgeCount(), c.edgeRows) << c.vertices << " " << c.edges;
        if (*c.message) {
            ASSERT_EQ(messages.shown().size(), 1u) << c.vertices;
            EXPECT_EQ(messages.shown()[0].text, QString::fromLatin1(c.message));
        } else {
            EXPECT_TRUE(messages.shown().empty()) << c.vertices;
        }
    }
    // The page remembers the numbers of the last press, not running totals.
    EXPECT_EQ(rows.m_nRandomVertices, 0);
    EXPECT_EQ(rows.m_nRandomEdges, 10);
    // The page draws from the program's generator: its first values 41 and 18467 among four rows.
    EXPECT_EQ(rows.tables().rows().edges()[0], (EdgeRow{0, 2, {}}));

    next(1);
    EXPECT_EQ(wizard.m_vertexRows.space.size(), 4u);
    EXPECT_EQ(wizard.m_vertexRows.view.size(), 4u);
    EXPECT_EQ(wizard.m_edgeEnds.size(), 16u);
    EXPECT_EQ(wizard.m_edgeRows.graph.size(), 16u);
    // Ends are row positions, so with four vertices they must lie between 0 and 3, for the edges
    // of both batches.
    for (const auto& [v1, v2] : wizard.m_edgeEnds) {
        EXPECT_TRUE(v1 >= 0 && v1 < 4);
        EXPECT_TRUE(v2 >= 0 && v2 < 4);
    }
}

TEST_F(NewSpaceWizardTest, DeleteActsOnTheSelectedRow)
{
    next(5);
    auto& rows = page<CNewSpaceWizVerticesEdgesPage>(5);
    VertexEdgeTables& tables = rows.tables();
    tables.addVertices(3, {});
    // Vertex 1 takes part in the second and fourth edge; the other two join rows 0 and 2.
    for (auto [v1, v2] : std::vector<std::pair<int, int>>{{0, 2}, {1, 2}, {2, 0}, {1, 0}})
        tables.addEdgeBetween(v1, v2, {});
    control<QPushButton>(1044)->click();  // no selection: nothing
    EXPECT_EQ(tables.rows().vertexCount(), 3);
    // Deleting row 1 removes the edges 1-2 and 1-0. Old row 2 becomes row 1, so 0-2 turns into 0-1
    // and 2-0 into 1-0, and the latter is now shown with Id 1.
    rows.vertexList().selectRow(1);
    control<QPushButton>(1044)->click();
    EXPECT_EQ(tables.rows().vertexCount(), 2);
    ASSERT_EQ(tables.rows().edgeCount(), 2);
    EXPECT_EQ(tables.edgeTable().text(1, 0), QStringLiteral("1"));
    EXPECT_EQ(tables.edgeTable().text(1, 1), QStringLiteral("1"));
    EXPECT_EQ(tables.edgeTable().text(1, 2), QStringLiteral("0"));
    // Removing the first edge leaves 1-0, whose Id drops to 0 while its ends stay as they are.
    rows.edgeList().selectRow(0);
    control<QPushButton>(1047)->click();
    ASSERT_EQ(tables.rows().edgeCount(), 1);
    EXPECT_EQ(tables.edgeTable().text(0, 0), QStringLiteral("0"));
    EXPECT_EQ(tables.rows().edges()[0].v1, 1);
}

// A property dialog shown by the page: fill it, then press OK.
class PropertyDialogScript {
public:
    // The dialog is shown here because ok() uses its visibility to tell whether OK closed it.
    explicit PropertyDialogScript(QDialog& dialog) : m_dialog(dialog) { dialog.show(); }

    template <class T> T* control(int id) const
    {
        T* found = m_dialog.findChild<T*>(QStringLiteral("id%1").arg(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    platform::PropertyGrid& grid() const { return *control<platform::PropertyGrid>(1048); }
    // Grid row 0 is the group of space values, and row picks a value inside that group. The view
    // values sit in group 2.
    void setSpaceValue(int row, Variant value) const { grid().setValue(grid().row(0)->subRow(row), std::move(value)); }
    // click() toggles the box and emits clicked() as a user's press would; setChecked() would not
    // emit it.
    void tick(int id) const { control<QCheckBox>(id)->click(); }
    void type(int id, const char* text) const { control<QLineEdit>(id)->setText(QString::fromLatin1(text)); }
    // Presses OK; the dialog's result (Accepted once it closed with OK).
    int ok() const
    {
        control<QPushButton>(1)->click();
        // When the dialog refuses the input it stays open, and that is reported as Rejected. A
        // script can then correct the field and call ok() again.
        return m_dialog.isVisible() ? QDialog::Rejected : m_dialog.result();
    }

private:
    // Not owned: the script object lives inside the callback, while the dialog is open.
    QDialog& m_dialog;
};

TEST_F(NewSpaceWizardTest, VerticesAreAddedAndEditedThroughTheVertexDialog)
{
    next(5);
    auto& page321 = page<CNewSpaceWizVerticesEdgesPage>(5);
    // A reference to the live table, so each later check sees the rows as they are at that moment.
    const VertexEdgeRows& rows = page321.tables().rows();
    dialogs.push([](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        // The label shows the Id that the first new vertex will get, 0 in an empty table.
        EXPECT_EQ(script.control<QLabel>(1047)->text(), QStringLiteral("0"));
        script.setSpaceValue(0, text(u"a,b \"c\""));
        // Ticking this box makes the count in edit 1049 apply, so one OK adds three equal
        // vertices.
        script.tick(1050);
        script.type(1049, "3");
        return script.ok();
    });
    control<QPushButton>(1043)->click();
    ASSERT_EQ(rows.vertexCount(), 3);
    // Stored texts are grouped as space, graph and view. A text value is wrapped in quotes and its
    // inner quotes are left as they are; the view part holds X, Y, Selected and Fading.
    const ElementValueTexts made{{"\"a,b \"c\"\""}, {}, {"50", "50", "0", "0"}};
    for (const ElementValueTexts& vertex : rows.vertices())
        EXPECT_EQ(vertex, made);
    EXPECT_EQ(page321.tables().vertexTable().text(2, 1), QStringLiteral("\"a,b \"c\"\""));

    // A cancelled dialog must leave the row count at 3.
    dialogs.pushResult(QDialog::Rejected);
    control<QPushButton>(1043)->click();
    EXPECT_EQ(rows.vertexCount(), 3);

    page321.vertexList().selectRow(1);
    dialogs.push([](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        EXPECT_EQ(script.control<QLabel>(1047)->text(), QStringLiteral("1"));
        // Editing concerns one existing row, so the box for adding several is hidden.
        EXPECT_FALSE(script.control<QCheckBox>(1050)->isVisibleTo(&dialog));
        // The value with the separator and the quotes comes back whole.
        EXPECT_EQ(script.grid().row(0)->subRow(0)->value(), text(u"a,b \"c\""));
        EXPECT_EQ(script.grid().row(2)->subRow(0)->value(), Variant::fromInt(50));
        script.setSpaceValue(0, text(u"v1"));
        return script.ok();
    });
    control<QPushButton>(1045)->click();
    EXPECT_EQ(rows.vertices()[1].space, ValueTexts{"\"v1\""});
    EXPECT_EQ(rows.vertices()[0], made);
    EXPECT_TRUE(dialogs.exhausted());
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(NewSpaceWizardTest, EdgesAreAddedInTheThreeWaysThroughTheEdgeDialog)
{
    next(5);
    auto& page321 = page<CNewSpaceWizVerticesEdgesPage>(5);
    const VertexEdgeRows& rows = page321.tables().rows();
    using Ends = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Collects the ends anew on each call, which lets the test compare the whole edge list after
    // each step.
    const auto ends = [&rows] {
        Ends list;
        for (const EdgeRow& edge : rows.edges())
            list.emplace_back(edge.v1, edge.v2);
        return list;
    };
    // Neither box: two new vertices and an edge between them.
    dialogs.push([](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        script.setSpaceValue(0, text(u"e0"));
        return script.ok();
    });
    control<QPushButton>(1046)->click();
    EXPECT_EQ(ends(), (Ends{{0, 1}}));
    EXPECT_EQ(rows.edges()[0].values, (ElementValueTexts{{"\"e0\""}, {}, {"0", "0"}}));
    // Vertices created along with an edge get no value texts at all, not even view defaults.
    EXPECT_EQ(rows.vertices()[1], ElementValueTexts{});

    // Existing vertices: an end past the last row is refused with the range, then corrected.
    dialogs.push([this](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        EXPECT_EQ(script.control<QLabel>(1054)->text(), QStringLiteral("1"));
        script.tick(1051);
        script.type(1052, "1");
        script.type(1053, "2");
        // Two vertices exist, so 2 is one past the last row. The refusal leaves the dialog open
        // with its fields, and changing the second end alone is enough.
        EXPECT_EQ(script.ok(), QDialog::Rejected);
        EXPECT_EQ(messages.shown().size(), 1u);
        script.type(1053, "0");
        return script.ok();
    });
    control<QPushButton>(1046)->click();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Please enter vertex Ids between 0 and 1."));
    EXPECT_EQ(ends(), (Ends{{0, 1}, {1, 0}}));

    // Several: two new vertices for each edge.
    dialogs.push([](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        script.tick(1057);
        script.type(1049, "2");
        return script.ok();
    });
    control<QPushButton>(1046)->click();
    // Two edges with two new vertices each: 2 + 4 = 6 rows, and the new ends are 2-3 and 4-5.
    EXPECT_EQ(rows.vertexCount(), 6);
    EXPECT_EQ(ends(), (Ends{{0, 1}, {1, 0}, {2, 3}, {4, 5}}));

    // Editing an edge: the ends are shown and may be changed to rows that exist.
    page321.edgeList().selectRow(1);
    dialogs.push([this](QDialog& dialog) {
        PropertyDialogScript script(dialog);
        EXPECT_EQ(script.control<QLineEdit>(1052)->text(), QStringLiteral("1"));
        EXPECT_EQ(script.control<QLineEdit>(1053)->text(), QStringLiteral("0"));
        // When an edge is edited, its ends can be changed without ticking a box first.
        EXPECT_TRUE(script.control<QLineEdit>(1053)->isEnabled());
        script.type(1053, "6");
        EXPECT_EQ(script.ok(), QDialog::Rejected);
        // back() picks the newest message, since the refusal from the earlier dialog is still
        // recorded.
        EXPECT_EQ(messages.shown().back().text, QStringLiteral("Please enter vertex Ids between 0 and 5."));
        script.type(1053, "5");
        script.setSpaceValue(0, text(u"e1"));
        return script.ok();
    });
    control<QPushButton>(1048)->click();
    EXPECT_EQ(ends(), (Ends{{0, 1}, {1, 5}, {2, 3}, {4, 5}}));
    EXPECT_EQ(rows.edges()[1].values.space, ValueTexts{"\"e1\""});
    EXPECT_TRUE(dialogs.exhausted());

    next(1);
    EXPECT_EQ(wizard.m_edgeEnds, (Ends{{0, 1}, {1, 5}, {2, 3}, {4, 5}}));
    EXPECT_EQ(wizard.m_edgeRows.space[1], ValueTexts{"\"e1\""});
    EXPECT_EQ(wizard.m_vertexRows.space.size(), 6u);
}

TEST_F(NewSpaceWizardTest, TheFinalPageGivesTheChosenLayout)
{
    struct Case {
        int button;
        int layout;
    };
    // The layout number is the button id less 1060, so 1064 gives 4. Button 1061 is left out
    // because the page hides it, as the script checks.
    for (const Case& c : {Case{1060, 0}, Case{1062, 2}, Case{1063, 3}, Case{1064, 4}}) {
        CNewSpaceWiz sheet(dialogs, messages);
        sheet.AddNewSpacePages();
        platform::ScriptedWizardRunner runner;
        runner.push([&c](QWizard& shown) {
            for (int i = 0; i < 6; ++i)
                shown.next();
            auto* finalPage = shown.currentPage();
            EXPECT_TRUE(finalPage->findChild<QRadioButton*>(QStringLiteral("id1060"))->isChecked());
            EXPECT_FALSE(finalPage->findChild<QRadioButton*>(QStringLiteral("id1061"))->isVisibleTo(finalPage));
            finalPage->findChild<QRadioButton*>(QStringLiteral("id%1").arg(c.button))->setChecked(true);
            // Finishing is what hands the selected button over as m_nLayout, which is read after
            // DoModal returns.
            shown.accept();
            return shown.result();
        });
        ASSERT_EQ(sheet.DoModal(runner), CNewSpaceWiz::ID_WIZFINISH);
        EXPECT_EQ(sheet.m_nLayout, c.layout) << c.button;
    }
}

}  // namespace
