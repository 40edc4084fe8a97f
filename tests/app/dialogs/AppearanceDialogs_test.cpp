/*
 * Drives the vertex and edge appearance dialogs without a modal loop: a test sets m_pView, calls
 * OnInitDialog, changes the class combo or the grid, presses OK and reads m_pNewView. The views
 * come from the fixture's ViewFactories and are compared by pointer, so the checks rest on a
 * factory returning the same object for equal arguments. DescriptionText turns the grid rows into
 * the comma-separated text that the expectations spell out. Errors go to a ScriptedMessageBox,
 * which records them for the test to read.
 */
#include "app/dialogs/CEdgeAppearanceDlg.h"
#include "app/dialogs/CVertexAppearanceDlg.h"

#include "bx/views/CircleDotView.h"
#include "bx/views/EdgeViewFactory.h"
#include "bx/views/IconView.h"
#include "bx/views/VertexViewFactory.h"
#include "bx/views/ViewFactories.h"
#include "platform/framework/PropertyGrid.h"
#include "platform/framework/ScriptedMessageBox.h"

#include "tests/app/WidgetTestApp.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using bx::DotView;
using platform::oleaut::Variant;

class AppearanceDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureWidgetApplication();
        // Registered before a dialog opens; the tests select this class as combo index 2.
        factories.vertexViews().setIconViewSupport(std::make_unique<bx::IconViewClass>());
    }

    bx::VertexView* diamond()
    {
        return factories.vertexViews().getDiamondDotView(true, DotView::Red, DotView::Blue, DotView::N, DotView::S, 12);
    }

    // Controls are named "id" plus their number, so OK, number 1, is "id1". findChild gives null
    // when no such button exists.
    QPushButton* ok(QWidget& dialog) { return dialog.findChild<QPushButton*>(QStringLiteral("id1")); }

    bx::ViewFactories factories;
    platform::ScriptedMessageBox messages;
};

TEST_F(AppearanceDialogs, VertexDialogShowsCurrentValuesAndClassDefaults)
{
    CVertexAppearanceDlg dialog(&messages);
    dialog.m_pView = diamond();
    dialog.OnInitDialog();
    QComboBox& combo = *dialog.m_wndViewClass;
    EXPECT_EQ(combo.objectName(), "id1028");
    EXPECT_EQ(combo.currentText(), "Diamond");
    EXPECT_EQ(dialog.m_nViewClass, 1);
    // The leading number is the argument passed in, 3 here and 1 below. The grid rows follow in
    // order, true being written as -1, and '#' ends the text.
    EXPECT_EQ(CAppearanceDlgBase::DescriptionText(3, *dialog.m_wndPropList), "3,-1,Red,Blue,N,S,12,#");

    struct Step {
        int index;
        const char* description;
    };
    // The order matters: the combo opens at 1, so going to 0 first makes the step to 1 a real
    // change, and Qt signals only changes of index. Coming back to 1 restores the opened diamond's
    // own values, while 0 and 2 show class defaults.
    const Step steps[] = {
        {0, "1,0,Gray,Gray,NE,E,9,#"},
        {1, "1,-1,Red,Blue,N,S,12,#"},
        {2, "1,,,0,-1,32,0,0,0,E,0,0,0,SE,#"},
    };
    for (const Step& step : steps) {
        combo.setCurrentIndex(step.index);
        EXPECT_EQ(dialog.m_nViewClass, step.index);
        EXPECT_EQ(CAppearanceDlgBase::DescriptionText(1, *dialog.m_wndPropList), step.description) << step.index;
    }
}

TEST_F(AppearanceDialogs, OkChoosesTheSharedViewOfTheGrid)
{
    bx::VertexView* current = diamond();
    CVertexAppearanceDlg unchanged(&messages);
    unchanged.m_pView = current;
    unchanged.OnInitDialog();
    ok(unchanged)->click();
    EXPECT_EQ(unchanged.result(), QDialog::Accepted);
    EXPECT_EQ(unchanged.m_pNewView, current);

    CVertexAppearanceDlg resized(&messages);
    resized.m_pView = current;
    resized.OnInitDialog();
    // Changing the class refills the grid with the square's defaults (false, Gray, Gray, NE, E,
    // 9). Rows 5 and 0 are then edited, so the expected view differs from those defaults just in
    // the 12 and the true.
    resized.m_wndViewClass->setCurrentIndex(0);
    platform::PropertyGrid& grid = *resized.m_wndPropList;
    grid.setValue(grid.row(5), Variant::fromI4(12));
    grid.setValue(grid.row(0), Variant::fromBool(true));
    ok(resized)->click();
    EXPECT_EQ(resized.m_pNewView, factories.vertexViews().getSquareDotView(true, DotView::Gray, DotView::Gray,
                                                                           DotView::NE, DotView::E, 12));
    // An accepted OK empties the grid, so row values have to be read before it.
    EXPECT_EQ(resized.m_wndPropList->rowCount(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

TEST_F(AppearanceDialogs, OkIsDisabledWhileNoClassIsChosen)
{
    CVertexAppearanceDlg dialog(&messages);
    // A circle matches no entry of the combo, so the dialog opens with no selection.
    dialog.m_pView =
        factories.vertexViews().getCircleDotView(false, DotView::Gray, DotView::Gray, DotView::NE, DotView::E, 9);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_wndViewClass->currentIndex(), -1);
    EXPECT_EQ(dialog.m_wndPropList->rowCount(), 0);
    EXPECT_FALSE(ok(dialog)->isEnabled());
    // Called directly because click() on a disabled button does nothing; the handler has to refuse
    // by itself.
    EXPECT_FALSE(dialog.OnBnClickedOk());
    EXPECT_EQ(dialog.m_pNewView, nullptr);
    dialog.m_wndViewClass->setCurrentIndex(1);
    EXPECT_TRUE(ok(dialog)->isEnabled());
}

TEST_F(AppearanceDialogs, RefusalsKeepTheDialogOpen)
{
    struct Case {
        const char* name;
        int row;
        Variant value;
        const char* message;
    };
    // A comma inside a text would split one field of the comma-separated description in two. The
    // size 20000 has no such problem and is refused later, when the description is read, so its
    // message continues with a reason and just the start is compared.
    const Case cases[] = {
        {"comma in the file", 0, Variant::fromText(u"icons/a,b.ico"), "The icon's file cannot contain ','"},
        {"comma in the name", 1, Variant::fromText(u"x,y"), "The icon's name cannot contain ','"},
        {"size the reader refuses", 4, Variant::fromI4(20000), "Failed to read the view description: "},
    };
    for (const Case& c : cases) {
        messages.clear();
        CVertexAppearanceDlg dialog(&messages);
        dialog.m_pView = diamond();
        dialog.OnInitDialog();
        dialog.m_wndViewClass->setCurrentIndex(2);
        dialog.m_wndPropList->setValue(dialog.m_wndPropList->row(c.row), c.value);
        EXPECT_FALSE(dialog.OnBnClickedOk()) << c.name;
        // A QDialog's result starts as Rejected, so this shows that the dialog was not accepted.
        // The nine rows checked below show that the grid was not emptied as it is on success.
        EXPECT_EQ(dialog.result(), QDialog::Rejected) << c.name;
        EXPECT_EQ(dialog.m_pNewView, nullptr) << c.name;
        ASSERT_EQ(messages.shown().size(), 1u) << c.name;
        EXPECT_EQ(messages.shown()[0].caption, "Error");
        EXPECT_TRUE(messages.shown()[0].text.startsWith(c.message)) << messages.shown()[0].text.toStdString();
        EXPECT_EQ(dialog.m_wndPropList->rowCount(), 9) << c.name;
    }
}

TEST_F(AppearanceDialogs, EdgeDialogWritesTheColourByName)
{
    // The factory takes the colour as a number, 0 for Blue and 4 for Gray, while the grid and the
    // description carry its name.
    bx::EdgeView* blue = factories.edgeViews().getStraightEdgeView(0);
    CEdgeAppearanceDlg dialog(&messages);
    dialog.m_pView = blue;
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.m_wndViewClass->objectName(), "id1030");
    ASSERT_EQ(dialog.m_wndPropList->rowCount(), 1);
    EXPECT_EQ(dialog.m_wndPropList->row(0)->name(), "Color");
    EXPECT_EQ(CAppearanceDlgBase::DescriptionText(1, *dialog.m_wndPropList), "1,Blue,#");
    dialog.m_wndPropList->setValue(dialog.m_wndPropList->row(0), Variant::fromText(u"Gray"));
    ok(dialog)->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_pNewView, factories.edgeViews().getStraightEdgeView(4));

    // With no view set, no class is chosen: the grid stays empty and OK disabled.
    CEdgeAppearanceDlg none(&messages);
    none.OnInitDialog();
    EXPECT_EQ(none.m_wndPropList->rowCount(), 0);
    EXPECT_FALSE(ok(none)->isEnabled());
}

}  // namespace
